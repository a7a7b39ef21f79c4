// Sheet "Nova Gia" of "Fiscal": the settings of the NOVA GIA return and the entry CFOPs on
// which the company is the substituted party of ICMS tax substitution. That list is a
// table of its own, written at once, whatever becomes of the company record afterwards.
#pragma once

#include "detalhepage.h"

namespace company {

class NovaGiaPage : public DetalhePage {
public:
    NovaGiaPage(TF_EmpresaDetalhe* janela, QWidget* tab);

    ui::DBGrid* Grid_CFOPSubstituido;
    ui::SpeedButton* Btn_InserirCFOPSubstituido;
    ui::SpeedButton* Btn_ExcluirCFOPSubstituido;
    db::Query* Qr_CFOP_Substituido;

    void reabreCFOPSubstituido();

private:
    ui::CxDBDateEdit* cxDBDateEdit1;
    ui::CxDBDateEdit* cxDBDateEdit2;
    db::UpdateSQL* Upd_CFOP_Substituido;
    ui::DataSource* DS_CFOP_Substituido;
    void buildCFOPSubstituido(QWidget* group);
    void Qr_CFOP_SubstituidoBeforeOpen(db::Query& q);
    void Qr_CFOP_SubstituidoAfterOpen(db::Query& q);
    void Qr_CFOP_SubstituidoAfterInsert(db::Query& q);
    void Qr_CFOP_SubstituidoAfterPost(db::Query& q);
    void Btn_InserirCFOPSubstituidoClick();
    void Btn_ExcluirCFOPSubstituidoClick();
};

}  // namespace company
