// Page "Parâmetros Vendas": invoicing defaults, the invoicing commitment and its check, and
// the sales natures of operation.
#include "vendaspage.h"

#include <QGroupBox>

#include "company/list/empresa.h"
#include "empresadetalhe_sql.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// All four natures search the same table, show Nome and key on Codigo_Natureza_Operacao. They
// differ only in the record column, the widget names and the description column. Their search
// ignores the scope.
LookupEntry natureza(const char* column, const char* edit, const char* button, const char* text,
                     const char* description) {
    return {edit,
            button,
            text,
            {.codeColumn = QLatin1String(column),
             .tabela = QStringLiteral("TAVRO_MAT.Natureza_Operacao"),
             .campo = QStringLiteral("Nome"),
             .chave = QStringLiteral("Codigo_Natureza_Operacao"),
             .descriptionColumn = QLatin1String(description),
             .search = [](const LookupScope&) { return SqlPesquisaNatureza(); }}};
}
LookupEntry fatura() {
    return natureza("CODIGO_NATUREZA_FATURA", "DBEdit28", "b_fatura", "DBText10",
                    "DESCRICAO_FATURA");
}
LookupEntry dentroEstado() {
    return natureza("NATUREZA_DENTRO_ESTADO", "DBEdit31", "b_dentro_estado", "DBText13",
                    "DESCRICAO_DENTRO_ESTADO");
}
LookupEntry foraEstado() {
    return natureza("NATUREZA_FORA_ESTADO", "DBEdit32", "b_fora_estado", "DBText14",
                    "DESCRICAO_FORA_ESTADO");
}
LookupEntry exportacao() {
    return natureza("NATUREZA_EXPORTACAO", "DBEdit33", "b_exportacao", "DBText15",
                    "DESCRICAO_EXPORTACAO");
}

// The devolution write-off type is looked up in the finance write-off table by its code.
LookupEntry tipoBaixa() {
    return {"DBEdit29",
            "b_baixa",
            "DBText11",
            {.codeColumn = QStringLiteral("CODIGO_TIPO_BAIXA_DEVOLUCAO"),
             .tabela = QStringLiteral("TAVRO_FIN.Tipo_Baixa"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("Codigo_Tipo_Baixa"),
             .descriptionColumn = QStringLiteral("DESCRICAO_BAIXA"),
             .search = [](const LookupScope&) { return SqlPesquisaTipoBaixa(); }}};
}

// This is the only entry whose search depends on the scope: the unified chart of accounts flag is
// passed to SqlPesquisaEmpenho.
LookupEntry empenho() {
    return {"DBEdit30",
            "b_empenho",
            "DBText12",
            {.codeColumn = QStringLiteral("EMPENHO_FATURA"),
             .tabela = QStringLiteral("TAVRO_GER.Empenho"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("Codigo_Empenho"),
             .descriptionColumn = QStringLiteral("DESCRICAO_EMPENHO"),
             .search = [](const LookupScope& s) {
                 return SqlPesquisaEmpenho(s.planoContasUnificado);
             }}};
}

}  // namespace

// Lists the same six entries, in the same order, as the fields the constructor builds.
QList<LookupEntry> VendasPage::lookupEntries() {
    return {fatura(), tipoBaixa(), empenho(), dentroEstado(), foraEstado(), exportacao()};
}

VendasPage::VendasPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    Rows rows(page);
    rows.add(ui::tx("Natureza Operação Fatura"), builder().lookup(page, fatura()));
    rows.add(ui::tx("Tipo Baixa Devolução"), builder().lookup(page, tipoBaixa()));
    // The commitment field is kept apart so that leaving it runs verificaEmpenho. Its edit and
    // label are stored for that check and for mostraRotuloEmpenho.
    LookupField* commitment = builder().lookup(page, empenho());
    commitment->setAfterExit([this] { verificaEmpenho(); });
    DBEdit30 = commitment->edit();
    Label41 = rows.add(ui::tx("Empenho Título Faturamento"), commitment).first;
    Label41->setObjectName(QStringLiteral("Label41"));
    auto* vendas = new QGroupBox(ui::tx("Vendas"), page);
    Rows vendasRows(vendas);
    vendasRows.add(ui::tx("Dentro do Estado"), builder().lookup(vendas, dentroEstado()));
    vendasRows.add(ui::tx("Fora do Estado"), builder().lookup(vendas, foraEstado()));
    vendasRows.add(ui::tx("Exportação"), builder().lookup(vendas, exportacao()));
    rows.wide(vendas);
    rows.end();
}

void VendasPage::mostraRotuloEmpenho() {
    // A nonzero plano_contas_unificado in the list's state changes the caption to the ledger
    // account form. Zero keeps the commitment caption.
    Label41->setText(lista()->plano_contas_unificado != 0
                         ? ui::tx("Conta Contábil Título Faturamento")
                         : ui::tx("Empenho Título Faturamento"));
}

// Leaving the invoicing commitment: it must be active and enabled for finance.
void VendasPage::verificaEmpenho() {
    // An empty code is accepted without a query. Otherwise the two flags are tested in order, so
    // an inactive commitment is reported before the finance one. Example: ATIVO 1 and
    // TIPO_EMPENHO_FINANCEIRO 0 give the second warning. Each refusal puts the focus back on
    // DBEdit30 and throws db::Abort to stop the exit.
    if (DBEdit30->text().isEmpty()) return;
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(SqlVerificaEmpenho());
    q.paramByName(QStringLiteral("codigo_empenho")).setAsString(DBEdit30->text());
    q.open();
    if (q.fieldByName(QStringLiteral("ATIVO"))->asFloat() == 0) {
        ui::Dialogs::warning(ui::tx("Empenho Desativado!!"));
        ui::ExitRefusal::focusInstead(DBEdit30);
        throw db::Abort();
    }
    if (q.fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->asFloat() == 0) {
        ui::Dialogs::warning(ui::tx("Empenho não ativado para Financeiro!!"));
        ui::ExitRefusal::focusInstead(DBEdit30);
        throw db::Abort();
    }
}

}  // namespace company
