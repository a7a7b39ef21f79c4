// Sheet "Portaria CAT 66/2018" of "EFD": registers C197 and D197 of the ordinance and their
// adjustment codes.
#include "portariacat66page.h"

#include "ui/translation.h"

namespace company {

// Both boxes are stacked with their two code edits below.
PortariaCat66Page::PortariaCat66Page(TF_EmpresaDetalhe* janela, QWidget* tab)
    : DetalhePage(janela) {
    const PageBuilder& b = builder();
    Rows rows(tab);
    CkB_GeraRegistroC197PortariaCAT =
        b.check(tab, "CkB_GeraRegistroC197PortariaCAT",
                ui::tx("Gera Registro C197 - Portaria CAT 66/2018"), "GERA_REGISTRO_C197_PCAT66");
    CkB_GeraRegistroD197PortariaCAT =
        b.check(tab, "CkB_GeraRegistroD197PortariaCAT",
                ui::tx("Gera Registro D197 - Portaria CAT 66/2018"), "GERA_REGISTRO_D197_PCAT66");
    // Both boxes share one rule, since the codes depend on the pair rather than on either box
    // alone.
    for (ui::DBCheckBox* c : {CkB_GeraRegistroC197PortariaCAT, CkB_GeraRegistroD197PortariaCAT}) {
        c->onClick = [this](QWidget*) { habilitaCamposPortariaCAT66(); };
        rows.wide(c);
    }
    Edit_CodigoAjusteIsentasPortairaCat66 =
        b.edit(tab, "Edit_CodigoAjusteIsentasPortairaCat66", "COD_AJUSTE_ISENTAS_OUT_PCAT66");
    Edit_CodigoAjusteICMS_ST_Subistituido =
        b.edit(tab, "Edit_CodigoAjusteICMS_ST_Subistituido", "COD_AJUSTE_ICMS_ST_PCAT66");
    // The edits start disabled and force upper case. Only habilitaCamposPortariaCAT66 enables
    // them, so they stay locked until it runs, whatever the record holds.
    for (ui::DBEdit* e :
         {Edit_CodigoAjusteIsentasPortairaCat66, Edit_CodigoAjusteICMS_ST_Subistituido}) {
        e->setCharCase(ui::DBEdit::CharCase::Upper);
        e->setEnabled(false);
    }
    rows.add(ui::tx("Código Ajuste Isentas/Não tributadas e Outras"),
             Edit_CodigoAjusteIsentasPortairaCat66);
    rows.add(ui::tx("Código Ajuste ICMS ST na Condição de Substituído"),
             Edit_CodigoAjusteICMS_ST_Subistituido);
    rows.end();
}

// The codes are asked for while either register is generated; typed codes stay.
void PortariaCat66Page::habilitaCamposPortariaCAT66() {
    // Example: C197 checked and D197 unchecked gives on, so both code edits are enabled. Both
    // unchecked gives off, and the edits are disabled and greyed, not cleared.
    const bool on = CkB_GeraRegistroC197PortariaCAT->isChecked() ||
                    CkB_GeraRegistroD197PortariaCAT->isChecked();
    for (ui::DBEdit* e :
         {Edit_CodigoAjusteIsentasPortairaCat66, Edit_CodigoAjusteICMS_ST_Subistituido}) {
        e->setEnabled(on);
        fundo(e, on);
    }
}

}  // namespace company
