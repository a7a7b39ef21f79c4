// Page "Parâmetros Contábeis/Fiscais": the sheets "Contabilidade" (the tax accounts) and
// "Fiscal" (FiscalPage).
#pragma once

#include <QTabWidget>

#include "detalhepage.h"

namespace company {

class FiscalPage;

class ContabeisPage : public DetalhePage {
public:
    ContabeisPage(TF_EmpresaDetalhe* janela, QWidget* page);
    static QList<LookupEntry> lookupEntries();

    QTabWidget* pgcParametrosConFis;
    FiscalPage* fiscal() const { return fiscal_; }

    // Each opening starts on the first sheets.
    void mostraPrimeirasFolhasFiscais();

private:
    QWidget* tabContabilidade;
    QWidget* tabFiscal;
    void buildContabilidade(QWidget* tab);
    FiscalPage* fiscal_;
};

}  // namespace company
