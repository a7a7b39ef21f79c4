// Page "Parâmetros Financeiros": the inner pages "Conta Contábil" (bank, ledger accounts,
// histories, currency) and "Crédito e Cobrança" (CISP and SERASA).
#include "financeirospage.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "empresadetalhe_sql.h"
#include "ui/translation.h"

namespace company {

namespace {

// The bank lookup matches the company's CODIGO_BANCO against CODIGO_BANCO of TAVRO_FIN.BANCO and
// shows NOME. It is the only entry on this page that sets f3 to false, and it shares writeBack
// with the PEFIN nature alone.
LookupEntry banco() {
    return {"DBEdit58",
            "SpeedButton1",
            "DBText22",
            {.codeColumn = QStringLiteral("CODIGO_BANCO"),
             .tabela = QStringLiteral("TAVRO_FIN.BANCO"),
             .campo = QStringLiteral("NOME"),
             .chave = QStringLiteral("CODIGO_BANCO"),
             .writeBack = true,
             .descriptionColumn = QStringLiteral("Nome do Banco"),
             .search = [](const LookupScope&) { return SqlPesquisaBanco(); },
             .f3 = false}};
}

// An account of the company or of a company it is a branch of: any active one is
// described, the search offers the analytic ones.
struct Conta {
    // Row caption, read only when the Conta Contábil sheet is built; lookupEntries takes just the
    // entry.
    QString caption;
    LookupEntry entry;
};
// All five accounts share the table, key, described column, condition and search. The condition
// and the search are both built from the scope's codigoEmpresa. Only the company column, the three
// widget names and the description column vary per call.
Conta conta(const QString& caption, const char* column, const char* edit, const char* button,
            const char* text, const char* description) {
    return {caption,
            {edit,
             button,
             text,
             {.codeColumn = QLatin1String(column),
              .tabela = QStringLiteral("TAVRO_FIS.Conta_Contabil"),
              .campo = QStringLiteral("Descricao"),
              .chave = QStringLiteral("Conta"),
              .condicao = [](const LookupScope& s) { return SqlCondicaoContas(s.codigoEmpresa); },
              .descriptionColumn = QLatin1String(description),
              .search = [](const LookupScope& s) { return SqlPesquisaConta(s.codigoEmpresa); }}}};
}

// Both lookupEntries and buildContaContabil iterate this list, so its order fixes the order of
// rows on the sheet and of the registered entries. Each call builds a fresh list of fresh entries.
QList<Conta> contas() {
    return {conta(ui::tx("Multa"), "NUMERO_CONTA_MULTA", "DBEdit15", "b_multa", "DBText2",
                  "DESCRICAO_MULTA"),
            conta(ui::tx("Mora Diária"), "NUMERO_CONTA_MORA", "DBEdit16", "b_mora", "DBText3",
                  "DESCRICAO_MORA"),
            conta(ui::tx("Desconto"), "NUMERO_CONTA_DESCONTO", "DBEdit17", "b_desconto", "DBText4",
                  "DESCRICAO_DESCONTO"),
            conta(ui::tx("Abatimento"), "NUMERO_CONTA_ABATIMENTO", "DBEdit18", "b_abatimento",
                  "DBText5", "DESCRICAO_ABATIMENTO"),
            conta(ui::tx("Despesa"), "NUMERO_CONTA_DESPESA", "DBEdit19", "b_despesa", "DBText6",
                  "DESCRICAO_DESPESA")};
}

// Payment and receipt histories share TAVRO_FIN.Historico_Bancario, its key, its described column
// and one search. They differ only in the company column, the widget names and the description
// column.
LookupEntry historico(const char* column, const char* edit, const char* button, const char* text,
                      const char* description) {
    return {edit,
            button,
            text,
            {.codeColumn = QLatin1String(column),
             .tabela = QStringLiteral("TAVRO_FIN.Historico_Bancario"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("Codigo_Historico_Bancario"),
             .descriptionColumn = QLatin1String(description),
             .search = [](const LookupScope&) { return SqlPesquisaHistorico(); }}};
}
LookupEntry historicoPagamento() {
    return historico("CODIGO_HISTORICO", "DBEdit21", "b_historico_pgto", "DBText7",
                     "DESCRICAO_HIST_PGTO");
}
// Bound to a separate company column from the payment history, so the two can point at different
// histories.
LookupEntry historicoRecebimento() {
    return historico("CODIGO_HISTORICO_RECEBIMENTO", "DBEdit22", "b_historico_rec", "DBText8",
                     "DESCRICAO_HIST_REC");
}

// The index lookup, shown on the sheet under the caption Moeda Pagamento.
LookupEntry indice() {
    return {"DBEdit23",
            "b_indice",
            "DBText9",
            {.codeColumn = QStringLiteral("CODIGO_INDICE"),
             .tabela = QStringLiteral("TAVRO_FIN.Indice"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("Codigo_Indice"),
             .descriptionColumn = QStringLiteral("DESCRICAO_INDICE"),
             .search = [](const LookupScope&) { return SqlPesquisaIndice(); }}};
}

// The only entry that sets numberKey to false; the page also forces its edit to upper case. Like
// the bank, it sets writeBack, and it alone sets focusOnlyWhenPossible.
LookupEntry naturezaPefin() {
    return {"edtNaturezaOperacao",
            "btnNaturezaPEFIN",
            "txtNaturezaPEFIN",
            {.codeColumn = QStringLiteral("NATUREZA_OPERACAO_PEFIN"),
             .numberKey = false,
             .tabela = QStringLiteral("TAVRO_FIN.NATUREZA_PEFIN"),
             .campo = QStringLiteral("DESCRICAO"),
             .chave = QStringLiteral("CODIGO"),
             .writeBack = true,
             .descriptionColumn = QStringLiteral("DESCRICAO_NATUREZA_PEFIN"),
             .search = [](const LookupScope&) { return SqlPesquisaNaturezaPefin(); },
             .focusOnlyWhenPossible = true}};
}

}  // namespace

// Rebuilds the same ten entries the page builds, in this order: bank, the five accounts from
// contas(), payment history, receipt history, index, PEFIN nature. It is static, so it needs no
// page instance.
QList<LookupEntry> FinanceirosPage::lookupEntries() {
    QList<LookupEntry> entries{banco()};
    for (const Conta& c : contas()) entries << c.entry;
    return entries << historicoPagamento() << historicoRecebimento() << indice() << naturezaPefin();
}

FinanceirosPage::FinanceirosPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    // The list of the SERASA publication days.
    Q_PublicacaoSerasa = builder().fixedList(this, "Q_PublicacaoSerasa", SqlPublicacoesSerasa());
    auto* box = new QVBoxLayout(page);
    pgParam = new QTabWidget(page);
    pgParam->setObjectName(QStringLiteral("pgParam"));
    box->addWidget(pgParam);
    // Conta Contábil is added first and so becomes the first tab. buildCreditoCobranca binds a
    // combo to Q_PublicacaoSerasa, which is why the query is made above, before either builder
    // runs.
    buildContaContabil(pgParam);
    buildCreditoCobranca(pgParam);
}

void FinanceirosPage::buildContaContabil(QTabWidget* tabs) {
    const PageBuilder& b = builder();
    auto* tab = new QWidget(tabs);
    tab->setObjectName(QStringLiteral("TabContaContabil"));
    tabs->addTab(tab, ui::tx("Conta Contábil"));
    auto* outer = new QVBoxLayout(tab);
    auto* group = new QGroupBox(tab);
    group->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(group);
    Rows rows(group);
    // Agency and current account go in one row, because add receives two caption and widget pairs
    // here. The same form is used again for Índice Preço Prazo with ISS and for the check box with
    // the button.
    ui::DBEdit* agencia = b.edit(group, "DBEdit61", "AGENCIA");
    ui::DBEdit* corrente = b.edit(group, "DBEdit62", "CONTA_CORRENTE");
    rows.add(ui::tx("Agência"), agencia, ui::tx("Conta corrente"), corrente);
    rows.add(ui::tx("Banco"), builder().lookup(group, banco()));
    rows.add(ui::tx("Conta Contábil DAF"), b.edit(group, "DBEdit63", "CODIGO_CONTA_CONTABIL_DAF"));
    for (const Conta& c : contas()) rows.add(c.caption, builder().lookup(group, c.entry));
    rows.add(ui::tx("Taxa (Calc. Mora Diária)"), b.edit(group, "DBEdit20", "TAXA"));
    rows.add(ui::tx("Histórico Pagamento"), builder().lookup(group, historicoPagamento()));
    rows.add(ui::tx("Histórico Recebimento"), builder().lookup(group, historicoRecebimento()));
    rows.add(ui::tx("Moeda Pagamento"), builder().lookup(group, indice()));
    ui::DBEdit* indicePrazo = b.edit(group, "DBEdit64", "INDICE_PRECO_PRAZO");
    // inRow joins the ISS edit and its % label so the pair fills the second slot of the row as one
    // widget.
    auto* iss = inRow(
        group, {b.edit(group, "DBEdit24", "PERCENTUAL_ISS"), new QLabel(QStringLiteral("%"))});
    rows.add(ui::tx("Índice Preço Prazo"), indicePrazo, ui::tx("ISS"), iss);
    ui::DBCheckBox* representante =
        b.check(group, "DBCheckBox1", ui::tx("Utiliza Representante"), "UTILIZA_REPRESENTANTE");
    // Kept in a public member, unlike the other widgets of this sheet, and set to show text only.
    b_pgto_receb = b.button(group, "b_pgto_receb", ui::tx("Pagamentos/Recebimentos"));
    b_pgto_receb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Empty captions, since the check box carries its own text.
    rows.add({}, representante, {}, b_pgto_receb);
    rows.end();
}

void FinanceirosPage::buildCreditoCobranca(QTabWidget* tabs) {
    const PageBuilder& b = builder();
    auto* credito = new QWidget(tabs);
    credito->setObjectName(QStringLiteral("TabCreditoCobranca"));
    tabs->addTab(credito, ui::tx("Crédito e Cobrança"));
    auto* cbox = new QVBoxLayout(credito);
    // The participation check box sits above the inner CISP and SERASA tabs, outside them.
    cbox->addWidget(b.check(credito, "DBCheckBox4", ui::tx("Participa Crédito Cobrança"),
                            "PARTICIPA_CREDITO_COBRANCA"));
    PGCredCob = new QTabWidget(credito);
    PGCredCob->setObjectName(QStringLiteral("PGCredCob"));
    // Stretch 1 gives the inner tabs all the height left under the check box.
    cbox->addWidget(PGCredCob, 1);
    auto* cisp = new QWidget(PGCredCob);
    PGCredCob->addTab(cisp, ui::tx("CISP"));
    Rows cispRows(cisp);
    cispRows.add(ui::tx("Número Associado CISP"),
                 b.edit(cisp, "DBEdit76", "NUMERO_ASSOCIADO_CISP"));
    cispRows.end();
    auto* serasa = new QWidget(PGCredCob);
    PGCredCob->addTab(serasa, ui::tx("SERASA"));
    Rows serasaRows(serasa);
    // Captions and stored values pair by position, so Diária stores D, Semanal S, Quinzenal Q and
    // Mensal M in PERIODICIDADE_REMESSA_SERASA. Reorder both lists together.
    serasaRows.wide(b.radioGroup(
        serasa, "rdgPerd", ui::tx("Periodicidade SERASA"),
        {ui::tx("Diária"), ui::tx("Semanal"), ui::tx("Quinzenal"), ui::tx("Mensal")},
        {QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("Q"), QStringLiteral("M")},
        "PERIODICIDADE_REMESSA_SERASA"));
    auto* remessa = new QGroupBox(ui::tx("Remessa Conciliação"), serasa);
    Rows remessaRows(remessa);
    // The combo takes its items from the Q_PublicacaoSerasa query made in the constructor, using
    // its CODIGO and DESCRICAO columns, and is bound to PUBLICACAO_CONCILIA_SERASA.
    ui::DBLookupComboBox* dia = b.lookupCombo(remessa, "dbComboDiaPubl", Q_PublicacaoSerasa,
                                              "CODIGO", "DESCRICAO", "PUBLICACAO_CONCILIA_SERASA");
    remessaRows.add(ui::tx("Dia publicação arquivo"), dia,
                    ui::tx("Dias para retorno da conciliação"),
                    b.edit(remessa, "dbDiasConc", "DIAS_CONCILIA_SERASA"));
    serasaRows.wide(remessa);
    auto* pefin = new QGroupBox(ui::tx("SERASA PEFIN"), serasa);
    Rows pefinRows(pefin);
    LookupField* natureza = builder().lookup(pefin, naturezaPefin());
    // Typing is forced to upper case for the PEFIN nature, the one lookup built with numberKey
    // false.
    natureza->edit()->setCharCase(ui::DBEdit::CharCase::Upper);
    pefinRows.add(ui::tx("Natureza Operação PEFIN"), natureza);
    serasaRows.wide(pefin);
    serasaRows.end();
}

}  // namespace company
