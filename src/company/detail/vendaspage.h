// Page "Parâmetros Vendas": invoicing defaults, the invoicing commitment and its check, and
// the sales natures of operation.
#pragma once

#include <QLabel>

#include "detalhepage.h"

namespace company {

class VendasPage : public DetalhePage {
public:
    VendasPage(TF_EmpresaDetalhe* janela, QWidget* page);
    static QList<LookupEntry> lookupEntries();

    QLabel* Label41;
    ui::DBEdit* DBEdit30;

    // The commitment's caption follows the chart of accounts in use.
    void mostraRotuloEmpenho();

private:
    void verificaEmpenho();
};

}  // namespace company
