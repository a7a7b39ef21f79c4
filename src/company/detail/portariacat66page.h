// Sheet "Portaria CAT 66/2018" of "EFD": registers C197 and D197 of the ordinance and their
// adjustment codes.
#pragma once

#include "detalhepage.h"

namespace company {

class PortariaCat66Page : public DetalhePage {
public:
    PortariaCat66Page(TF_EmpresaDetalhe* janela, QWidget* tab);

    ui::DBCheckBox* CkB_GeraRegistroC197PortariaCAT;
    ui::DBCheckBox* CkB_GeraRegistroD197PortariaCAT;
    ui::DBEdit* Edit_CodigoAjusteIsentasPortairaCat66;
    ui::DBEdit* Edit_CodigoAjusteICMS_ST_Subistituido;

    void habilitaCamposPortariaCAT66();
};

}  // namespace company
