// Page "Substituto Tributário": the states in which the company is an ICMS tax substitute,
// a register of its own table written at once through its dialog.
#pragma once

#include "detalhepage.h"

namespace company {

class TF_EmpresaDetalheSubstitutoTributario;

class SubstitutoPage : public DetalhePage {
public:
    SubstitutoPage(TF_EmpresaDetalhe* janela, QWidget* page);
    ~SubstitutoPage() override;

    ui::Button* b_adiciona;
    ui::Button* b_modifica;
    ui::Button* b_exclui;
    ui::DBGrid* DBGrid1;
    db::Query* Q_Substituto;

    // The list of the company being shown.
    void abre() const { abreRegistro(Q_Substituto); }

private:
    QWidget* TabSheet8;
    db::UpdateSQL* Upd_Substituto;
    ui::DataSource* DS_Substituto;
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void Q_SubstitutoAfterInsert(db::Query& q);
    TF_EmpresaDetalheSubstitutoTributario* substitutos_ = nullptr;
};

}  // namespace company
