// Page "Parâmetros Agrícolas": load, activity code, CAT ordinance and inspection service.
#pragma once

#include "detalhepage.h"

namespace company {

class AgricolasPage : public DetalhePage {
public:
    AgricolasPage(TF_EmpresaDetalhe* janela, QWidget* page);
};

}  // namespace company
