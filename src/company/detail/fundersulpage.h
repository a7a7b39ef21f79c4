// Sheet "Fundersul" of "Fiscal": the levy's rate, the payable title generated for it (local
// company, title kind, supplier, account and cost object) and the ICMS history. The account
// number is resolved into its key here and at save, with the account's cost object rules.
#pragma once

#include <QTabWidget>

#include "detalhepage.h"

namespace company {

class FundersulPage : public DetalhePage {
public:
    // `sheets` is the page control that holds the sheet: it shows it only where the levy is
    // in use.
    FundersulPage(TF_EmpresaDetalhe* janela, QWidget* tab, QTabWidget* sheets);
    static QList<LookupEntry> lookupEntries();

    ui::DBCheckBox* AdrockDBCheckBox2;
    ui::DBEdit* DBEdit83;
    ui::DBEdit* DBEdit86;
    ui::SpeedButton* B_Objeto_Custo;
    db::Query* Q_ContaContabil;

    // Resolves the account number into its key and applies the account's cost object rules;
    // Q_ContaContabil keeps the account read.
    void verifica_conta_contabil(double conta);
    // Shown only where the levy is in use; an existing company's account is resolved at once.
    void preparaFundersul();

private:
    QWidget* TabSheet12;
    ui::DBEdit* DBEdit82;
    void habilitaTituloFundersul(bool on);
    void habilitaObjetoCusto(bool on);
    void AdrockDBCheckBox2Click();
    void DBEdit83Exit();
    QString B_Objeto_CustoSearch();
    void DBEdit86Exit();
    QTabWidget* sheets_;
};

}  // namespace company
