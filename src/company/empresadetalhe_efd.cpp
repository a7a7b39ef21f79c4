// Sheet "EFD" of "Fiscal": the company's digital tax bookkeeping settings. Its steps of the
// show preparation run in their places among the other pages' steps.
#include "empresadetalhe.h"

namespace company {

// The EFD's fixed lists, reopened with the window's other lists.
void TF_EmpresaDetalhe::reabreListasEfd() {}

// Which of the C197, D197 and D737 options may be set.
void TF_EmpresaDetalhe::preparaOpcoesEfd() {}

// Register 1601, the first sheet of the EFD registers and the E110 adjustment.
void TF_EmpresaDetalhe::preparaRegistro1601Efd() {
    PageControl3->setCurrentIndex(0);
}

// The codes of the CAT 66/2018 ordinance.
void TF_EmpresaDetalhe::preparaPortariaEfd() {}

}  // namespace company
