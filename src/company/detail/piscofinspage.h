// Sheet "PIS/COFINS" of "Fiscal": the incidence regime with its adjustment code, and the
// adjustment methods of the presumed credit with their automatic launching.
#pragma once

#include <QGroupBox>

#include "detalhepage.h"

namespace company {

class PisCofinsPage : public DetalhePage {
public:
    PisCofinsPage(TF_EmpresaDetalhe* janela, QWidget* tab);

    ui::DBRadioGroup* rdgIncidenciaTributaria;
    QWidget* pnl_ajuste;
    ui::DBLookupComboBox* dbl_codigo_ajuste;
    ui::DBCheckBox* cbxUtilizarMetodos;
    ui::DBEdit* edtAliquotaPisA;
    ui::DBEdit* edtAliquotaCofinsA;
    ui::DBEdit* edtAliquotaPisB;
    ui::DBEdit* edtAliquotaCofinsB;
    ui::DBEdit* edtAliquotaPisC;
    ui::DBEdit* edtAliquotaCofinsC;
    ui::DBCheckBox* cbxLancaAutomatico;
    ui::DBLookupComboBox* cmbTipoCredito;
    ui::DBLookupComboBox* cmbCodigoAjuste;
    ui::DBEdit* edtMotivoMI;
    ui::DBEdit* edtMotivoEX;
    ui::DBEdit* edtAliqPisAut;
    ui::DBEdit* edtAliqCofinsAut;
    db::Query* q_ajuste;
    db::Query* qryTipoCredito;
    db::Query* qryCodigoAjuste;

    // Steps of the show preparation.
    void rdgIncidenciaTributariaClick();
    void habilitaCamposMetodos(bool Situacao);
    void habilitaCamposMetodosAut(bool Situacao);

private:
    QGroupBox* gpbUtilizarMetodos;
    QGroupBox* gpbLancaAutomatico;
    void buildMetodos(QWidget* group);
    void cbxUtilizarMetodosClick();
    void cbxLancaAutomaticoClick();
};

}  // namespace company
