// Page "Parâmetros Contábeis/Fiscais": the sheets "Contabilidade" (the tax accounts) and
// "Fiscal" (fiscalpage.cpp).
#include "contabeispage.h"

#include <QVBoxLayout>

#include "empresadetalhe_sql.h"
#include "fiscalpage.h"
#include "ui/translation.h"

namespace company {

namespace {

// A tax account: its number is described from any company's chart.
LookupEntry conta(const char* column, const char* edit, const char* button, const char* text,
                  const char* description) {
    // Every account looks up TAVRO_FIS.Conta_Contabil by Conta and shows Descricao. The search
    // ignores its scope and always runs SqlPesquisaContaFiscal.
    return {edit,
            button,
            text,
            {.codeColumn = QLatin1String(column),
             .tabela = QStringLiteral("TAVRO_FIS.Conta_Contabil"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("Conta"),
             .descriptionColumn = QLatin1String(description),
             .search = [](const LookupScope&) { return SqlPesquisaContaFiscal(); }}};
}

struct ContaFiscal {
    QString caption;
    LookupEntry entry;
};

// Six accounts, in the order of their rows and of their lookup entries. The column names are used
// as they stand.
QList<ContaFiscal> contas() {
    return {
        {ui::tx("INSS"), conta("CONTA_INSS", "DBEdit36", "b_inss", "DBText32", "DESCRICAO_INSS")},
        {ui::tx("PIS"), conta("CONTA_PIS", "DBEdit37", "b_pis", "DBText33", "DESCRICAO_PIS")},
        {ui::tx("IRRF"), conta("CONTA_IRRF", "DBEdit38", "b_irrf", "DBText34", "DESCRICAO_IRRF")},
        {ui::tx("COFINS"),
         conta("CONTA_CONFINS", "DBEdit39", "b_confins", "DBText35", "DESCRICAO_CONFINS")},
        {ui::tx("ICMS"), conta("CONTA_ICMS", "DBEdit43", "b_icms", "DBText36", "DESCRICAO_ICMS")},
        {ui::tx("FUNRURAL"),
         conta("CONTA_FUNRURAL", "DBEdit44", "b_funrural", "DBText37", "DESCRICAO_FUNRURAL")}};
}

}  // namespace

// The tax accounts come first, then the fiscal sheet's own entries.
QList<LookupEntry> ContabeisPage::lookupEntries() {
    QList<LookupEntry> all;
    for (const ContaFiscal& c : contas()) all << c.entry;
    return all + FiscalPage::lookupEntries();
}

ContabeisPage::ContabeisPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    QList<QWidget*> outer;
    // outer receives the sheets in the order given: [0] Contabilidade, [1] Fiscal.
    pgcParametrosConFis = pageControl(
        page, "pgcParametrosConFis",
        {{"tabContabilidade", ui::tx("Contabilidade")}, {"tabFiscal", ui::tx("Fiscal")}}, outer);
    (new QVBoxLayout(page))->addWidget(pgcParametrosConFis);
    tabContabilidade = outer[0];
    tabFiscal = outer[1];
    buildContabilidade(tabContabilidade);
    // fiscal_ is set only here, and mostraPrimeirasFolhasFiscais relies on it.
    fiscal_ = new FiscalPage(janela, tabFiscal);
}

void ContabeisPage::buildContabilidade(QWidget* tab) {
    Rows rows(tab);
    for (const ContaFiscal& c : contas()) rows.add(c.caption, builder().lookup(tab, c.entry));
    // One statement each: the order of making is the order of Enter.
    ui::DBEdit* fgts = builder().edit(tab, "DBEdit59", "CODIGO_FGTS");
    ui::DBEdit* cnae = builder().edit(tab, "DBEdit60", "CNAE");
    rows.add(ui::tx("Código FGTS"), fgts, ui::tx("CNAE"), cnae);
    rows.end();
}

void ContabeisPage::mostraPrimeirasFolhasFiscais() {
    // The inner Fiscal sheet is reset first, then the outer control returns to Contabilidade.
    fiscal_->PageControl2->setCurrentIndex(0);
    pgcParametrosConFis->setCurrentIndex(0);
}

}  // namespace company
