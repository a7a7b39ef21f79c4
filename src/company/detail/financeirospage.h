// Page "Parâmetros Financeiros": the inner pages "Conta Contábil" (bank, ledger accounts,
// histories, currency) and "Crédito e Cobrança" (CISP and SERASA).
#pragma once

#include <QTabWidget>

#include "detalhepage.h"

namespace company {

class FinanceirosPage : public DetalhePage {
public:
    FinanceirosPage(TF_EmpresaDetalhe* janela, QWidget* page);
    static QList<LookupEntry> lookupEntries();

    QTabWidget* pgParam;
    ui::SpeedButton* b_pgto_receb;
    db::Query* Q_PublicacaoSerasa;

private:
    QTabWidget* PGCredCob;
    void buildContaContabil(QTabWidget* tabs);
    void buildCreditoCobranca(QTabWidget* tabs);
};

}  // namespace company
