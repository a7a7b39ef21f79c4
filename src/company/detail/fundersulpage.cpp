// Sheet "Fundersul" of "Fiscal": the levy's rate, the payable title generated for it (local
// company, title kind, supplier, account and cost object) and the ICMS history. The account
// number is resolved into its key here and at save, with the account's cost object rules.
#include "fundersulpage.h"

#include "company/list/empresa.h"
#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

LookupEntry empresaLocal() {
    return {"DBEdit85",
            "b_empresa",
            "DBText28",
            {.codeColumn = QStringLiteral("EMPRESA_LOCAL_FUNDERSUL"),
             .tabela = QStringLiteral("TAVRO_FIS.EMPRESA"),
             .campo = QStringLiteral("RAZAO_SOCIAL"),
             .chave = QStringLiteral("CODIGO_EMPRESA"),
             .descriptionColumn = QStringLiteral("RAZAO_EMPRESA_LOCAL_FUNDERSUL"),
             .search = [](const LookupScope&) { return SqlPesquisaEmpresaLocal(); },
             .resultField = 2,
             .onlyWhenTyped = true}};
}

LookupEntry especie() {
    return {"DBEdit84",
            "B_Especie",
            "DBText27",
            {.codeColumn = QStringLiteral("CODIGO_ESPECIE"),
             .numberKey = false,
             .tabela = QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"),
             .campo = QStringLiteral("(CODIGO_ESPECIE||' - '||DESCRICAO)"),
             .chave = QStringLiteral("CODIGO_ESPECIE"),
             .descriptionColumn = QStringLiteral("DESC_ESPECIE_FUNDERSUL"),
             .search = [](const LookupScope&) { return SqlPesquisaEspecie(); },
             .resultField = 2,
             .onlyWhenTyped = true}};
}

LookupEntry fornecedor() {
    return {"DBEdit87",
            "b_fornecedor",
            "DBText30",
            {.codeColumn = QStringLiteral("FORNECEDOR_FUNDERSUL"),
             .numberKey = false,
             .tabela = QStringLiteral("TAVRO_MAT.FORNECEDOR"),
             .campo = QStringLiteral("RAZAO_SOCIAL"),
             .chave = QStringLiteral("CODIGO_FORNECEDOR"),
             .descriptionColumn = QStringLiteral("RAZAO_FORNECEDOR_FUNDERSUL"),
             .search = [](const LookupScope&) { return SqlPesquisaFornecedor(); }}};
}

// Any company's account is described; the search offers the company's own.
LookupEntry conta() {
    return {
        "DBEdit83",
        "b_contaContabil",
        "DBText26",
        {.codeColumn = QStringLiteral("CONTA_FUNDERSUL"),
         .numberKey = false,
         .tabela = QStringLiteral("TAVRO_FIS.CONTA_CONTABIL"),
         .campo = QStringLiteral("Descricao"),
         .chave = QStringLiteral("CONTA"),
         .descriptionColumn = QStringLiteral("DESC_CONTA_CONTABIL_FUNDERSUL"),
         .search = [](const LookupScope& s) { return SqlPesquisaContaFundersul(s.codigoEmpresa); },
         .resultField = 2,
         .onlyWhenTyped = true}};
}

// The window narrows the search to the account's cost objects when the button is pressed.
LookupEntry objetoCusto() {
    return {"DBEdit86",
            "B_Objeto_Custo",
            "DBText29",
            {.codeColumn = QStringLiteral("OBJETO_CUSTO_FUNDERSUL"),
             .numberKey = false,
             .tabela = QStringLiteral("TAVRO_GER.OBJETO_CUSTO"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("CODIGO_OBJETO_CUSTO"),
             .descriptionColumn = QStringLiteral("DESC_OBJETO_FUNDERSUL"),
             .search = [](const LookupScope&) { return SqlPesquisaObjetoCusto(); },
             .resultField = 2,
             .onlyWhenTyped = true}};
}

LookupEntry historicoICMS() {
    return {"DBEdit88",
            "b_historico_ICMS",
            "DBText31",
            {.codeColumn = QStringLiteral("ID_HISTORICO_ICMS"),
             .numberKey = false,
             .tabela = QStringLiteral("TAVRO_FIS.HISTORICO_ICMS HICMS"),
             .campo = QStringLiteral("DESCRICAO_FUNDAMENTACAO_LEGAL"),
             .chave = QStringLiteral("ID_HISTORICO_ICMS"),
             .descriptionColumn = QStringLiteral("DESC_HICMS"),
             .search = [](const LookupScope&) { return SqlPesquisaHistoricoICMS(); }}};
}

// The five fields of the payable title.
QList<LookupEntry> titulo() {
    return {empresaLocal(), especie(), fornecedor(), conta(), objetoCusto()};
}

void colore(QWidget* w, bool on) {
    w->setEnabled(on);
    fundo(w, on);
}

}  // namespace

QList<LookupEntry> FundersulPage::lookupEntries() {
    return titulo() << historicoICMS();
}

// Lays out the rate, the "Gerar Título Pagar" switch, the five title lookups and the ICMS history.
// It then takes the account and cost object lookups back from the window by their code column, so
// their exit checks and the cost object search can be hooked.
FundersulPage::FundersulPage(TF_EmpresaDetalhe* janela, QWidget* tab, QTabWidget* sheets)
    : DetalhePage(janela), TabSheet12(tab), sheets_(sheets) {
    PageBuilder& b = builder();
    Rows rows(tab);
    // The rate edit shares its row with a "%" label.
    DBEdit82 = b.edit(tab, "DBEdit82", "ALIQUOTA_FUNDERSUL");
    rows.add(ui::tx("Alíquota"), inRow(tab, {DBEdit82, new QLabel(QStringLiteral("%"))}));
    AdrockDBCheckBox2 = b.check(tab, "AdrockDBCheckBox2", ui::tx("Gerar Título Pagar"),
                                "GERAR_TITULO_PAGAR_FUNDERSUL");
    // Checking the switch enables the title fields; unchecking it clears and disables them.
    AdrockDBCheckBox2->onClick = [this](QWidget*) { AdrockDBCheckBox2Click(); };
    rows.wide(AdrockDBCheckBox2);
    const QString captions[] = {ui::tx("Empresa Local"), ui::tx("Espécie"), ui::tx("Fornecedor"),
                                ui::tx("Conta Contábil"), ui::tx("Objeto Custo")};
    const QList<LookupEntry> entries = titulo();
    // The captions follow the order of titulo() by index. captions holds five entries, so any
    // entry added to titulo() needs a caption here as well.
    for (qsizetype i = 0; i < entries.size(); ++i) rows.add(captions[i], b.lookup(tab, entries[i]));
    rows.add(ui::tx("Histórico ICMS"), b.lookup(tab, historicoICMS()));
    rows.end();

    // DBEdit83Exit runs as the account lookup's after-exit step.
    LookupField* account = janela->lookup(QStringLiteral("CONTA_FUNDERSUL"));
    DBEdit83 = account->edit();
    account->setAfterExit([this] { DBEdit83Exit(); });
    LookupField* object = janela->lookup(QStringLiteral("OBJETO_CUSTO_FUNDERSUL"));
    DBEdit86 = object->edit();
    B_Objeto_Custo = object->button();
    object->setAfterExit([this] { DBEdit86Exit(); });
    // This search replaces the plain search set in objetoCusto(). With the unified chart it can
    // narrow the list to the account's own cost objects.
    object->setSearch([this] { return B_Objeto_CustoSearch(); });

    // The page owns this query. verifica_conta_contabil reopens it for each account, and
    // B_Objeto_CustoSearch reads the fields it leaves open.
    Q_ContaContabil = new db::Query(this);
    Q_ContaContabil->setObjectName(QStringLiteral("Q_ContaContabil"));
    Q_ContaContabil->setDatabaseName(QStringLiteral("Data_Base"));
    Q_ContaContabil->setSql(SqlContaContabilFundersul());
}

// When utiliza_fundersul is not 1, the sheet is hidden and nothing else is touched. Otherwise the
// title fields follow the stored flag, where only the value 1 enables them. With the unified
// chart, a record in Edit state that has a positive account gets its account resolved.
void FundersulPage::preparaFundersul() {
    const bool usa = lista()->utiliza_fundersul == 1;
    sheets_->setTabVisible(sheets_->indexOf(TabSheet12), usa);
    if (!usa) return;
    habilitaTituloFundersul(
        row()->fieldByName(QStringLiteral("GERAR_TITULO_PAGAR_FUNDERSUL"))->asFloat() == 1);
    const double conta = row()->fieldByName(QStringLiteral("CONTA_FUNDERSUL"))->asFloat();
    if (row()->state() == db::Query::State::Edit && lista()->plano_contas_unificado == 1 &&
        conta > 0)
        verifica_conta_contabil(conta);
}

// Each lookup is found through the code column of its entry. This keeps enabling in step with
// titulo(): a sixth entry there would be enabled and disabled too.
void FundersulPage::habilitaTituloFundersul(bool on) {
    for (const LookupEntry& e : titulo()) {
        LookupField* l = janela()->lookup(e.def.codeColumn);
        colore(l->edit(), on);
        l->button()->setEnabled(on);
    }
}

void FundersulPage::habilitaObjetoCusto(bool on) {
    colore(DBEdit86, on);
    B_Objeto_Custo->setEnabled(on);
}

// Clearing only happens for an active row while the window is visible. The fields are disabled in
// every unchecked case.
void FundersulPage::AdrockDBCheckBox2Click() {
    if (AdrockDBCheckBox2->isChecked()) {
        habilitaTituloFundersul(true);
        return;
    }
    // A record loaded while the window is hidden only changes the enabling.
    if (row()->active() && janela()->isVisible()) {
        // Editing is tested again after edit(), so the fields are cleared only once the row is
        // actually being edited.
        if (!ds()->editing()) row()->edit();
        if (ds()->editing())
            for (const char* c :
                 {"EMPRESA_LOCAL_FUNDERSUL", "RAZAO_EMPRESA_LOCAL_FUNDERSUL", "ESPECIE_FUNDERSUL",
                  "CODIGO_ESPECIE", "DESC_ESPECIE_FUNDERSUL", "FORNECEDOR_FUNDERSUL",
                  "RAZAO_FORNECEDOR_FUNDERSUL", "CONTA_FUNDERSUL", "DESC_CONTA_CONTABIL_FUNDERSUL",
                  "OBJETO_CUSTO_FUNDERSUL", "DESC_OBJETO_FUNDERSUL", "CONTA_CONTABIL_FUNDERSUL"})
                row()->fieldByName(QLatin1String(c))->clear();
    }
    habilitaTituloFundersul(false);
}

// The account is looked up for this company. Its key goes into CONTA_CONTABIL_FUNDERSUL, and the
// cost object fields are then set from the two POSSUI_ flags. For example, POSSUI_CENTRO_CUSTO 1
// with POSSUI_OBJETO_CUSTO 3 takes the middle branch: the field is enabled for a choice.
void FundersulPage::verifica_conta_contabil(double conta) {
    db::Query* q = Q_ContaContabil;
    // The query is closed first, so open() reads again with the new parameters.
    q->close();
    q->paramByName(QStringLiteral("conta")).setAsFloat(conta);
    q->paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat());
    q->open();
    // The row must be editing here, because the cost object fields are written below even when
    // conta is 0.
    if (!ds()->editing()) row()->edit();
    if (conta > 0)  // 0 when the company and its branches have no such account
        row()
            ->fieldByName(QStringLiteral("CONTA_CONTABIL_FUNDERSUL"))
            ->setAsFloat(q->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->asFloat());
    const double centro = q->fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->asFloat();
    const double objetos = q->fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->asFloat();
    db::Field* objeto = row()->fieldByName(QStringLiteral("OBJETO_CUSTO_FUNDERSUL"));
    db::Field* descricao = row()->fieldByName(QStringLiteral("DESC_OBJETO_FUNDERSUL"));
    // The code and description come from the account's own row in Q_ContaContabil.
    if (centro == 1 && objetos == 1) {  // the one cost object allowed: nothing to choose
        objeto->setValue(q->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->value());
        descricao->setValue(q->fieldByName(QStringLiteral("DESCRICAO"))->value());
        habilitaObjetoCusto(false);
    } else if (centro != 0) {
        // A cost centre is present but several objects are possible, so the user chooses one, and
        // the field is left as it is.
        habilitaObjetoCusto(true);
    } else {
        // The account takes no cost centre, so any object chosen earlier is removed.
        objeto->clear();
        descricao->clear();
        habilitaObjetoCusto(false);
    }
}

// The account must be active and visible to finance, whichever company's it is.
void FundersulPage::DBEdit83Exit() {
    // The resolving happens before the checks. The key and the cost object rules are therefore
    // applied even to an account that is then refused.
    if (lista()->plano_contas_unificado == 1)
        verifica_conta_contabil(row()->fieldByName(QStringLiteral("CONTA_FUNDERSUL"))->asFloat());
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(SqlVerificaContaFundersul());
    // The parameter is the text in the edit, not the stored field value.
    q.paramByName(QStringLiteral("conta")).setAsString(DBEdit83->text());
    q.open();
    QString refusal;
    // Deactivation is tested first. An account that is both inactive and hidden from finance
    // reports "Conta Desativada!!".
    if (q.fieldByName(QStringLiteral("ATIVA"))->asFloat() == 0)
        refusal = ui::tx("Conta Desativada!!");
    else if (q.fieldByName(QStringLiteral("VISIVEL_FINANCEIRO"))->asFloat() == 0)
        refusal = ui::tx("Conta não permitida para Financeiro!!");
    if (refusal.isEmpty()) return;
    ui::Dialogs::warning(refusal);
    // Focus goes back to the account edit. The handler then ends by throwing db::Abort instead of
    // returning.
    ui::ExitRefusal::focusInstead(DBEdit83);
    throw db::Abort();
}

// With the unified chart, only the account's own cost objects when it allows several.
QString FundersulPage::B_Objeto_CustoSearch() {
    // Without the unified chart, every cost object is offered.
    if (lista()->plano_contas_unificado != 1) return SqlPesquisaObjetoCusto();
    // Resolving refreshes Q_ContaContabil for the current account. It may also fill or clear the
    // cost object fields as a side effect.
    verifica_conta_contabil(row()->fieldByName(QStringLiteral("CONTA_FUNDERSUL"))->asFloat());
    // With 0 or 1 objects the general search is used. With 3, for example, the list is narrowed to
    // the objects of CODIGO_CONTA_CONTABIL.
    if (Q_ContaContabil->fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->asFloat() <= 1)
        return SqlPesquisaObjetoCusto();
    return SqlPesquisaObjetoCustoConta(
        Q_ContaContabil->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->asInteger());
}

// A cost object passes when ATIVO is non-zero. Otherwise a warning is shown, focus returns to the
// edit, and db::Abort is thrown.
void FundersulPage::DBEdit86Exit() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(SqlVerificaObjetoCusto());
    q.paramByName(QStringLiteral("codigo_objeto_custo"))
        .setAsString(row()->fieldByName(QStringLiteral("OBJETO_CUSTO_FUNDERSUL"))->asString());
    q.open();
    if (q.fieldByName(QStringLiteral("ATIVO"))->asFloat() != 0) return;
    ui::Dialogs::warning(ui::tx("Objeto de Custo não está Ativo!!"));
    ui::ExitRefusal::focusInstead(DBEdit86);
    throw db::Abort();
}

}  // namespace company
