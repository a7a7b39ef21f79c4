// Page "Parâmetros Materiais": purchasing limits.
#pragma once

#include "detalhepage.h"

namespace company {

class MateriaisPage : public DetalhePage {
public:
    MateriaisPage(TF_EmpresaDetalhe* janela, QWidget* page);
};

}  // namespace company
