// Sheet "Registro 1601" of "EFD": the bank movements the register may draw on and the bank
// histories it takes, a list of the company's own written at once.
#pragma once

#include "detalhepage.h"

namespace company {

class Registro1601Page : public DetalhePage {
public:
    Registro1601Page(TF_EmpresaDetalhe* janela, QWidget* tab);

    ui::DBCheckBox* chkRegistro1601;
    ui::DBCheckBox* CkB_Movimanto_Manual;
    ui::DBCheckBox* CkB_Movimanto_ContaReceber;
    ui::DBCheckBox* CkB_Movimanto_ContraPartida;
    ui::DBCheckBox* CkB_Movimanto_ExtratoBancario;
    ui::SpeedButton* BtnInserirRegistro1601;
    ui::SpeedButton* BtnExcluirRegistro1601;
    db::Query* Qr_HistoricoBancarioEFD;

    void HabilitaCamposRegistro1601(bool Situacao);

private:
    ui::DBGrid* Grid_EmpresaHistoricoBancarioEfd;
    db::UpdateSQL* Upd_HistoricoBancarioEFD;
    ui::DataSource* DS_HistoricoBancarioEFD;
    void buildHistoricoBancarioEfd(QWidget* tab);
    void chkRegistro1601Click();
    void habilitaExclusaoRegistro1601();
    void Qr_HistoricoBancarioEFDBeforeOpen(db::Query& q);
    void Qr_HistoricoBancarioEFDAfterInsert(db::Query& q);
    void Qr_HistoricoBancarioEFDAfterPost(db::Query& q);
    void BtnInserirRegistro1601Click();
    void BtnExcluirRegistro1601Click();
};

}  // namespace company
