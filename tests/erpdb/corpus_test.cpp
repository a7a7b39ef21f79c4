// Every statement of the windows and routines, taken from the place the window itself
// takes it, built as the window builds it (lookups wrapped by the lookup dialog with a
// search and a title order, descriptions built by BuscaCampo with their conditions), run
// on the ERP stand-in. The lookups come from the windows' own lists: a lookup added to a
// page is in the corpus with no change here.
#include "corpus.h"

#include <map>
#include <set>

#include "company/benefitupdate/beneficiofiscal_sql.h"
#include "company/detail/empresadetalhe.h"
#include "company/detail/empresadetalhe_sql.h"
#include "company/list/empresa.h"
#include "company/list/empresa_sql.h"
#include "company/registers/empresadetalhebeneficiofiscalicms.h"
#include "company/registers/empresadetalhesubstitutotributario.h"
#include "company/registers/pagamentorecebimento.h"
#include "company/registers/pagamentorecebimento_sql.h"
#include "company/registers/registros_sql.h"
#include "forms/forms_sql.h"
#include "frame/frame_sql.h"
#include "routines/routines_sql.h"

namespace corpus {
namespace {

using company::LookupEntry;
using company::LookupScope;

// ---------------------------------------------------------------------------------------
// Lookups

// The search a lookup's entry runs: column (1-based; 0 is the dialog's preselected one),
// operator, word, and whether the column is compared in capitals.
struct Search {
    // 0 means the lookup's own defaultField; any other value is a 1-based index into the field
    // names of the opened statement (see runSearch).
    int column = 0;
    // Defaults used for every lookup missing from searchChecks: contains "A", compared in
    // capitals.
    QString op = QStringLiteral("Contendo");
    QString word = QStringLiteral("A");
    bool upper = true;
};

// What matters of some lookups' searches, by entry name.
const std::map<std::string, std::pair<Search, std::function<void(Query&)>>>& searchChecks() {
    // Function-local static, built once on first call and shared by runSearch and the name test.
    // Keys must equal generated entry names exactly, or the check silently never runs;
    // StatementNames guards that.
    static const std::map<std::string, std::pair<Search, std::function<void(Query&)>>> checks = {
        {"Detail_DBEdit7_Search",  // LIKE is case-sensitive, as on Oracle
         {{2, QStringLiteral("Contendo"), QStringLiteral("paulo"), false},
          [](Query& q) { EXPECT_TRUE(q.isEmpty()); }}},
        {"Detail_DBEdit58_Search",  // a quoted literal against a number column
         {{1, QStringLiteral("="), QStringLiteral("1"), false},
          [](Query& q) {
              EXPECT_TRUE(q.fieldByName("Nome do Banco")->asString().startsWith("Banco do Brasil"));
          }}},
        {"Detail_DBEdit15_Search",  // analytic accounts of the company and its head office
         {{},
          [](Query& q) {
              // column() compares the whole column as numbers, so both the count and the order of
              // rows matter: 3101 then 3102.
              EXPECT_EQ(column(q, "Conta Contábil"), (QVector<double>{3101, 3102}));
          }}},
        {"Detail_DBEdit30_Search_UnifiedChart",  // commitments that are analytic accounts
         {{}, [](Query& q) { EXPECT_EQ(column(q, "Código"), (QVector<double>{3101})); }}},
        {"Payment_DBEdit1_Search",  // the word in capitals
         {{2, QStringLiteral("Contendo"), QStringLiteral("JUROS"), true},
          [](Query& q) { EXPECT_EQ(column(q, "Conta"), (QVector<double>{3102})); }}},
        {"Detail_DBEdit86_Search_OneAccount",  // the account's own cost objects
         {{1, QStringLiteral("Contendo"), QStringLiteral("A"), true},
          [](Query& q) { EXPECT_EQ(column(q, "Código"), (QVector<double>{7})); }}},
        {"Detail_sbPesquisaCEP_Search",
         {{3, QStringLiteral("Contendo"), QStringLiteral("TESTE"), true},
          [](Query& q) { EXPECT_EQ(texts(q, "CEP"), (QStringList{"79999-999"})); }}},
    };
    // Returned by reference; the map lives for the whole program, so iterators taken in runSearch
    // stay valid.
    return checks;
}

// The key a description is looked up with, and what it gives, by entry name.
const std::map<std::string, std::pair<const char*, const char*>>& descriptionChecks() {
    // Each value pairs the key text bound as the statement's parameter "1" with the text expected
    // in the first field. An empty expectation also matches an empty result (see runDescription).
    static const std::map<std::string, std::pair<const char*, const char*>> checks = {
        {"Detail_DBEdit7_Description", {"MS", "Mato Grosso do Sul"}},
        {"Detail_DBEdit21_Description", {"5", "Depósito"}},         // text bound against a number
        {"Detail_DBEdit15_Description", {"3102", "Juros filial"}},  // the head office's account
        {"Detail_DBEdit58_WriteBack", {"1", "1"}},
        {"Detail_DBEdit84_Description", {"ZZ", "ZZ - Teste"}},  // code and description
        {"Detail_DBEdit88_Description", {"1", ""}},             // an alias in the table's text
        {"Payment_DBEdit1_Description", {"3103", ""}},          // inactive
        {"Substitute_DBEdit1_Description", {"GO", "Goiás"}},
        {"Benefit_edtCSTICMS_Description", {"40", "Isenta"}},
    };
    // Same lifetime rule as searchChecks: one static map, looked up by entry name.
    return checks;
}

// The statement as the lookup dialog runs it: opened in the dialog's layout, searched on
// the column, then ordered by a click on the result column's title.
void runSearch(Fixture& f, const std::string& name, const QString& sql, int resultField,
               int defaultField) {
    // The lookup is done once; known is reused both to pick the search and to decide whether to
    // run a check.
    const auto known = searchChecks().find(name);
    // Unknown names get a default Search, so every lookup is at least opened, searched and ordered
    // without error.
    const Search s = known == searchChecks().end() ? Search{} : known->second.first;
    // The statement is first put into the dialog's layout; the column name is only known after
    // that text has been opened once.
    QStringList lines = forms::SqlPesquisa(sql);
    try {
        Query q;
        q.setSql(lines);
        // This first open exists only to learn the field names; the search and the order refer to
        // columns by name.
        q.open();
        const QStringList names = q.fieldNames();
        // resultField and defaultField are both 1-based indexes, so the field count must reach the
        // larger. Example: the CEP search with 1 and 3 needs at least 3 fields. ASSERT returns
        // from runSearch on failure.
        ASSERT_GE(names.size(), std::max(resultField, defaultField));
        // Example: Detail_DBEdit7 searches column 2, so names[1] is used. A default Search has
        // column 0 and takes names[defaultField - 1]. The name is quoted so aliases with spaces or
        // accents stay valid SQL.
        QString target = db::quotedName(names[(s.column ? s.column : defaultField) - 1]);
        // With upper set, the word must itself be in capitals to match, as with Payment_DBEdit1's
        // "JUROS". Detail_DBEdit7 turns this off to show that the comparison keeps case.
        if (s.upper) target = QStringLiteral("Upper(") + target + u')';
        lines = forms::SqlPesquisaBusca(lines, target + u' ' + forms::SqlPredicado(s.op, s.word));
        // Ordering by the result column's title is applied after the search predicate, matching
        // the dialog's click order.
        lines = forms::SqlPesquisaOrdem(lines, names[resultField - 1]);
        // The query is closed before its text is replaced and reopened with the searched and
        // ordered statement.
        q.close();
        q.setSql(lines);
        q.open();
        // Only named lookups compare results; the rest pass if the final statement opens.
        if (known != searchChecks().end()) known->second.second(q);
    } catch (const std::exception& e) {
        // The failure shows the engine's rendering of whatever lines were last built. If the first
        // open threw, that is the layout-wrapped text without search or order.
        ADD_FAILURE() << e.what() << "\n" << f.engineText(lines.join(u'\n'));
    }
}

// A description as BuscaCampo builds and binds it: the code as a number or as the text
// typed (a code that reads as either, since a server compares a number column with
// a number only).
void runDescription(Fixture& f, const std::string& name, const QStringList& sql, bool numberKey) {
    // Names without an expectation bind the key "1", so the description statement is still
    // prepared and run.
    const auto known = descriptionChecks().find(name);
    const QString key = known != descriptionChecks().end() ? QString::fromUtf8(known->second.first)
                                                           : QStringLiteral("1");
    // The key is always bound as text under the parameter name "1", which is the name the built
    // statement uses for its key.
    f.open(sql, {{QStringLiteral("1"), Value::fromText(key)}}, [&](Query& q) {
        if (known == descriptionChecks().end()) return;
        // An empty result is read as an empty string, so an expected "" covers both no row and an
        // empty first field, as in the inactive account 3103.
        EXPECT_EQ(q.isEmpty() ? QString() : q.field(0)->asString(),
                  QString::fromUtf8(known->second.second));
    });
}

// Turns a window's lookup list into entries: up to two searches, an optional write-back lookup and
// a description for each edit, all named window_edit_suffix.
void addLookups(std::vector<Entry>& out, const char* window, const QList<LookupEntry>& entries) {
    // Two scopes are asked for each lookup's search; they differ only in the second member.
    const LookupScope scopes[] = {{1, false}, {1, true}};
    for (const LookupEntry& entry : entries) {
        const std::string base = std::string(window) + '_' + entry.editName;
        const company::LookupDef d = entry.def;
        QStringList searches;
        for (const LookupScope& scope : scopes) {
            const QString sql = d.search(scope);
            // A search text already produced under the other scope is skipped, so a lookup whose
            // search ignores the scope yields a single _Search entry.
            if (searches.contains(sql)) continue;
            // The first distinct text is named _Search; a second, different one is named
            // _Search_UnifiedChart.
            const std::string name =
                base + (searches.isEmpty() ? "_Search" : "_Search_UnifiedChart");
            searches << sql;
            // The captured name, text and definition are copies, so the entry stays valid after
            // this loop ends. true sets the entry's reads flag, placing it in the shared
            // query-only run.
            out.push_back({name,
                           [name, sql, d](Fixture& f) {
                               runSearch(f, name, sql, d.resultField, d.defaultField);
                           },
                           true});
        }
        // The description's condition is built from the first scope only; a definition without
        // condicao gets an empty condition.
        const QString condicao = d.condicao ? d.condicao(scopes[0]) : QString();
        // The write-back entry selects the key column by its own key (campo and chave both
        // d.chave). Detail_DBEdit58's key "1" must therefore come back as "1".
        if (d.writeBack) {
            const std::string name = base + "_WriteBack";
            const QStringList sql = routines::SqlBuscaCampo(d.tabela, d.chave, d.chave, condicao);
            out.push_back(
                {name, [name, sql, d](Fixture& f) { runDescription(f, name, sql, d.numberKey); },
                 true});
        }
        const std::string name = base + "_Description";
        // Every lookup gets a description entry: d.campo from d.tabela where d.chave equals the
        // bound key, under the same condition.
        const QStringList sql = routines::SqlBuscaCampo(d.tabela, d.campo, d.chave, condicao);
        out.push_back({name,
                       [name, sql, d](Fixture& f) { runDescription(f, name, sql, d.numberKey); },
                       true});
    }
}

// ---------------------------------------------------------------------------------------
// The company windows

void addCompanyList(std::vector<Entry>& out) {
    const QString cq = company::SqlEmpresa();
    // Only companies 1 and 4 exist, listed in that order. The first row carries the joined fine,
    // bank, state and country descriptions.
    out.push_back(query("SqlEmpresa", cq, {}, [](Query& q) {
        EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{1, 4}));
        q.first();
        EXPECT_EQ(q.fieldByName("DESCRICAO_MULTA")->asString(), "Multas");
        EXPECT_TRUE(q.fieldByName("Nome do Banco")->asString().startsWith("Banco do Brasil"));
        EXPECT_EQ(q.fieldByName("DESCRICAO_UF")->asString(), "Mato Grosso do Sul");
        EXPECT_EQ(q.fieldByName("NOME_PAIS")->asString(), "Brasil");
        EXPECT_EQ(q.fieldByName("DATA_REGISTRO")->kind(), db::FieldKind::DateTime);
        // The registration date must read back typed as a date and rendered day/month/year.
        EXPECT_EQ(q.fieldByName("DATA_REGISTRO")->asString(), "15/03/2020");
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA")->kind(), db::FieldKind::Float);
        q.next();
        // Company 4 has no fine or bank, yet its row is still listed; the joined columns are null
        // rather than the row missing.
        EXPECT_TRUE(q.fieldByName("DESCRICAO_MULTA")->isNull());
        EXPECT_TRUE(q.fieldByName("Nome do Banco")->isNull());
    }));
    // The record as the cached updates write it: the columns of a company as read, the key
    // or a value changed.
    const company::SqlGravacaoEmpresa grava =
        company::SqlGravaEmpresa(company::TF_Empresa::colunasGravadas());
    // Binds each parameter of a write statement from the same-named column of one stored company.
    // An OLD_ prefix is stripped, so new and old values both start as read; here that prefix match
    // is case-sensitive.
    auto fromCompany = [](Fixture& f, int codigo, const QStringList& sql,
                          const std::function<void(Query&)>& edit) {
        Query source;
        source.setSqlText(
            QStringLiteral("select * from tavro_fis.empresa where codigo_empresa = %1")
                .arg(codigo));
        source.open();
        Query q;
        q.setSql(sql);
        for (int i = 0; i < q.params().count(); ++i) {
            db::Param& p = q.params()[i];
            QString column = p.name();
            if (column.startsWith(QLatin1String("OLD_"))) column = column.mid(4);
            // Parameters with no matching column are left as the statement built them.
            if (db::Field* field = source.findField(column)) p.setValue(field->value());
        }
        // edit runs after all binds, so whatever it sets overrides the value copied from the row.
        edit(q);
        try {
            // A throwing write is recorded as a failure with the engine's text of the statement;
            // the checks that follow then see the table unchanged.
            q.execSql();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << f.engineText(sql.join(u'\n'));
        }
    };
    // A copy of company 1 inserted under key 50: its name must be copied unchanged.
    out.push_back({"SqlGravaEmpresa_Insert", [grava, fromCompany](Fixture& f) {
                       fromCompany(f, 1, grava.insere, [](Query& q) {
                           q.paramByName("CODIGO_EMPRESA").setValue(N(50));
                       });
                       EXPECT_EQ(f.row("select razao_social from tavro_fis.empresa where "
                                       "codigo_empresa = 50")
                                     .value(0)
                                     .toString(),
                                 "Tavro Comércio Ltda");
                   }});
    // Only RAZAO_SOCIAL changes. The OLD_ binds keep the values as read, so the write still finds
    // company 1.
    out.push_back({"SqlGravaEmpresa_Modify", [grava, fromCompany](Fixture& f) {
                       fromCompany(f, 1, grava.altera, [](Query& q) {
                           q.paramByName("RAZAO_SOCIAL").setValue(T("Alterada"));
                       });
                       EXPECT_EQ(f.row("select razao_social from tavro_fis.empresa where "
                                       "codigo_empresa = 1")
                                     .value(0)
                                     .toString(),
                                 "Alterada");
                   }});
    // Company 4 is deleted with all its read values bound, and no row of code 4 may remain
    // afterwards.
    out.push_back({"SqlGravaEmpresa_Delete", [grava, fromCompany](Fixture& f) {
                       fromCompany(f, 4, grava.exclui, [](Query&) {});
                       EXPECT_EQ(f.row("select count(*) from tavro_fis.empresa where "
                                       "codigo_empresa = 4")
                                     .value(0)
                                     .toInt(),
                                 0);
                   }});
    out.push_back(query("SqlValidaConta", company::SqlValidaConta(),
                        {{"numero_conta", N(31)}, {"codigo_empresa", N(1)}}, [](Query& q) {
                            // Account number 31 of company 1 resolves to account 11, which has 3
                            // children.
                            EXPECT_EQ(q.fieldByName("CODIGO_CONTA_CONTABIL")->asFloat(), 11);
                            EXPECT_EQ(q.fieldByName("POSSUI_FILHOS")->asFloat(), 3);
                        }));
    out.push_back(query("SqlContaAtiva", company::SqlContaAtiva(),
                        {{"empresa", N(1)}, {"conta", N(3102)}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVA")->asFloat(), 1); }));
    out.push_back(query("SqlEmpenhoFatura", company::SqlEmpenhoFatura(),
                        {{"CODIGO_EMPENHO", N(3101)}},
                        [](Query& q) { EXPECT_FALSE(q.isEmpty()); }));
    out.push_back(query("SqlObjetoCustoFundersul", company::SqlObjetoCustoFundersul(),
                        {{"codigo_conta_contabil", N(10)}, {"codigo_objeto_custo", N(7)}},
                        [](Query& q) { EXPECT_FALSE(q.isEmpty()); }));
    // Account 3102 must not be offered here, so the result is empty.
    out.push_back(query("SqlContaFundersul", company::SqlContaFundersul(),
                        {{"CONTA", N(3102)}, {"CODIGO_EMPRESA", N(1)}},
                        [](Query& q) { EXPECT_TRUE(q.isEmpty()); }));  // not for finance
}

void addFundersul(std::vector<Entry>& out) {
    out.push_back(query("SqlContaContabilFundersul", company::SqlContaContabilFundersul(),
                        {{"conta", N(3101)}, {"codigo_empresa", N(1)}}, [](Query& q) {
                            EXPECT_EQ(q.fieldByName("POSSUI_OBJETO_CUSTO")->asFloat(), 1);
                            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO")->asFloat(), 7);
                            EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Administração");
                        }));
    // The same statement for account 31, which has no cost object: the row stays, with a zero flag
    // and a null description.
    out.push_back(query("SqlContaContabilFundersul_WithoutCostObjects",
                        company::SqlContaContabilFundersul(),
                        {{"conta", N(31)}, {"codigo_empresa", N(1)}}, [](Query& q) {
                            EXPECT_FALSE(q.isEmpty());  // the outer join keeps the account
                            EXPECT_EQ(q.fieldByName("POSSUI_OBJETO_CUSTO")->asFloat(), 0);
                            EXPECT_TRUE(q.fieldByName("DESCRICAO")->isNull());
                        }));
    // The account is bound as text "3102", not as a number.
    out.push_back(query(
        "SqlVerificaContaFundersul", company::SqlVerificaContaFundersul(), {{"conta", T("3102")}},
        [](Query& q) { EXPECT_EQ(q.fieldByName("VISIVEL_FINANCEIRO")->asFloat(), 0); }));
    out.push_back(query("SqlVerificaObjetoCusto", company::SqlVerificaObjetoCusto(),
                        {{"codigo_objeto_custo", T("7")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVO")->asFloat(), 1); }));
    // The cost-object search for account 10, run as the dialog would, with result and default
    // field both 2. Its check in searchChecks expects only code 7.
    const QString one = company::SqlPesquisaObjetoCustoConta(10);
    out.push_back(
        {"Detail_DBEdit86_Search_OneAccount",
         [one](Fixture& f) { runSearch(f, "Detail_DBEdit86_Search_OneAccount", one, 2, 2); },
         true});
}

// Declared ahead because addFiscalPages uses it before its definition; the default times = 1
// appears only here.
QVector<qint64> writeRow(Fixture& f, const QString& select, const QStringList& sql,
                         const std::function<void(Query&)>& edit, int times = 1);

// The fiscal pages' lists, and the two lists of their own with their writes.
void addFiscalPages(std::vector<Entry>& out) {
    out.push_back(query("SqlAjustePisCofins", company::SqlAjustePisCofins(), {}, [](Query& q) {
        EXPECT_FALSE(q.isEmpty());
        EXPECT_NE(q.findField("DESCRICAO"), nullptr);
        // The codes must come back ascending and exclude 0, which the other adjustment list uses
        // for "Nenhum".
        QVector<double> codes = column(q, "CODIGO_AJUSTE");
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
        EXPECT_FALSE(codes.contains(0));
    }));
    out.push_back(query("SqlCodigoAjuste", company::SqlCodigoAjuste(), {}, [](Query& q) {
        // Code 0, "Nenhum", must be the first row; the composite DESC_AJUSTE is code, " - " and
        // description.
        q.first();
        EXPECT_EQ(q.fieldByName("CODIGO_AJUSTE")->asFloat(), 0);
        EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Nenhum");
        EXPECT_EQ(q.fieldByName("DESC_AJUSTE")->asString(), "0 - Nenhum");
        q.next();
        EXPECT_TRUE(q.fieldByName("DESC_AJUSTE")->asString().startsWith("1 - Ajuste"));
    }));
    out.push_back(query("SqlTipoCredito", company::SqlTipoCredito(), {}, [](Query& q) {
        q.first();
        EXPECT_EQ(q.fieldByName("CODIGO_CREDITO")->asFloat(), 0);
        EXPECT_EQ(q.fieldByName("CODIGO_DESCRICAO")->asString(), "0 - Nenhum");
        EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Nenhum");
        q.next();
        // Every later row must follow the same code-space-dash-space-description rule as the
        // first.
        EXPECT_EQ(q.fieldByName("CODIGO_DESCRICAO")->asString(),
                  q.fieldByName("CODIGO_CREDITO")->asString() + " - " +
                      q.fieldByName("DESCRICAO")->asString());
    }));
    out.push_back(query("SqlCFOPSubstituido", company::SqlCFOPSubstituido(),
                        {{"codigo_empresa", N(1)}}, [](Query& q) {
                            EXPECT_EQ(q.fieldByName("CODIGO_NATUREZA_OPERACAO")->asFloat(), 1403);
                            EXPECT_FALSE(q.fieldByName("NOME")->isNull());
                        }));
    // The search for company 1 excludes codes already in its list (1403), is ordered ascending,
    // and stays below 4000.
    out.push_back(query("SqlPesquisaCFOPSubstituido", company::SqlPesquisaCFOPSubstituido(1), {},
                        [](Query& q) {
                            QVector<double> codes = column(q, "Código");
                            EXPECT_TRUE(codes.contains(1102));
                            EXPECT_FALSE(codes.contains(1403));  // already in the company's list
                            EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
                            EXPECT_LT(codes.last(), 4000);  // entries only
                        }));
    out.push_back(query("SqlPesquisaHistoricoBancarioEFD",
                        company::SqlPesquisaHistoricoBancarioEFD(1), {},
                        [](Query& q) { EXPECT_EQ(column(q, "Código"), (QVector<double>{5})); }));
    out.push_back(query("SqlHistoricoBancarioEFD", company::SqlHistoricoBancarioEFD(),
                        {{"codigo_empresa", N(1)}}, [](Query& q) {
                            EXPECT_NE(q.findField("DESCRICAO"), nullptr);
                            EXPECT_NE(q.findField("ID_EMPRESA_HIST_BANCARIO_EFD"), nullptr);
                        }));
    out.push_back(query("SqlFormaEscrituracao", company::SqlFormaEscrituracao(), {}, [](Query& q) {
        // Order G, R, A, B, Z is not alphabetical, so the statement must keep its own order; the
        // fifth is the auxiliary ledger.
        EXPECT_EQ(texts(q, "CODIGO"), (QStringList{"G", "R", "A", "B", "Z"}));
        EXPECT_EQ(texts(q, "DESCRICAO").value(4), "Z - Razão Auxiliar");
    }));
    // Both lists written through the register writer: inserted, changed as read (again:
    // nothing), deleted.
    struct Lista {
        std::string name;
        company::SqlGravacaoRegistro grava;
        QString tabela, coluna;
        // Stored as double and passed through N() when bound to the column parameter.
        double codigo;     // a row it may refer to
        // Appended to the check query's select list after t.*, so a renamed stored column is also
        // read back.
        QString gravados;  // the list's further fields: columns as stored
    };
    const QList<Lista> listas{
        {"SqlGravaCFOPSubstituido", company::SqlGravaCFOPSubstituido(),
         "tavro_fis.cfop_icmsst_substituido", "codigo_natureza_operacao", 1102.5,
         ", codigo_natureza_operacao codigo_natureza_gravada"},
        {"SqlGravaHistoricoBancarioEFD", company::SqlGravaHistoricoBancarioEFD(),
         "tavro_fis.empresa_historico_bancario_efd", "codigo_historico_bancario", 5, ""}};
    // One entry per list, each capturing copies of its members.
    for (const auto& [name, grava, tabela, coluna, codigo, gravados] : listas)
        out.push_back(
            {name, [grava, tabela, coluna, codigo, gravados](Fixture& f) {
                 // The key parameter's name is read from the insert statement's second line: text
                 // after the first '(' up to the first ','. For example "(id_x, codigo_empresa,"
                 // gives "id_x".
                 const QString key = grava.insere.value(1).section(u'(', 1).section(u',', 0, 0);
                 // The row under test is the one whose key is 90; %3 adds the list's extra
                 // columns.
                 const QString one = QStringLiteral("select t.*%3 from %1 t where %2 = 90")
                                         .arg(tabela, key, gravados);
                 // The source select returns no row, so nothing is bound from it; edit supplies
                 // key 90, company 2 and the referred code.
                 writeRow(f, "select 1 from dual where 1 = 0", grava.insere, [&](Query& q) {
                     q.paramByName(key).setValue(N(90));
                     q.paramByName("codigo_empresa").setValue(N(2));
                     q.paramByName(coluna).setValue(N(codigo));
                 });
                 // ASSERT stops the entry here, since without the inserted row every later count
                 // would be misleading.
                 ASSERT_FALSE(f.row(one).isEmpty());
                 // The update runs twice with the same binds, company changed to 3. The first run
                 // writes 1 row. The second writes 0, because its OLD_ binds still hold company 2,
                 // which the row no longer has.
                 const QVector<qint64> written = writeRow(
                     f, one, grava.altera,
                     [](Query& q) { q.paramByName("codigo_empresa").setValue(N(3)); }, 2);
                 EXPECT_EQ(written, (QVector<qint64>{1, 0}));
                 // Second column of the row read back, expected to hold the new company 3.
                 EXPECT_EQ(f.row(one).value(1).toFloat(), 3);
                 // The delete is bound from the current row, so it removes exactly that one row.
                 EXPECT_EQ(writeRow(f, one, grava.exclui, [](Query&) {}), QVector<qint64>{1});
                 EXPECT_TRUE(f.row(one).isEmpty());
             }});
}

void addDetailWindow(std::vector<Entry>& out) {
    out.push_back(query("SqlAtividades", company::SqlAtividades(), {}, [](Query& q) {
        // The activity codes must come back in this order and number: seven, alphabetical.
        EXPECT_EQ(texts(q, "SIGLA"),
                  (QStringList{"AGRI", "ESCO", "FRIG", "OUTR", "SOAP", "TRAN", "USIN"}));
    }));
    out.push_back(
        query("SqlRegimesTributarios", company::SqlRegimesTributarios(), {}, [](Query& q) {
            EXPECT_EQ(column(q, "CODIGO"), (QVector<double>{1, 2, 3}));
            // Second of the three regimes, with the description exactly as stored, including its
            // spacing.
            EXPECT_EQ(texts(q, "DESCRICAO").value(1),
                      "2 - Simples Nacional -Excesso de sublimite de receita bruta");
        }));
    out.push_back(query("SqlPublicacoesSerasa", company::SqlPublicacoesSerasa(), {}, [](Query& q) {
        EXPECT_EQ(texts(q, "DESCRICAO"),
                  (QStringList{"1º Sábado do Mês", "2º Sábado do Mês", "3º Sábado do Mês"}));
    }));
    out.push_back(query("SqlMascaraCNPJ", company::SqlMascaraCNPJ(), {},
                        [](Query& q) { EXPECT_TRUE(q.fieldByName("MASCARA_CNPJ")->isNull()); }));
    out.push_back(
        query("SqlVerificaCEP", company::SqlVerificaCEP(), {{"CEP", T("79999-999")}},
              [](Query& q) { EXPECT_EQ(q.fieldByName("Cidade")->asString(), "Cidade Teste"); }));
    // Result field 1, default field 3. This entry has no reads flag, so it runs in its own fixture
    // rather than the shared query-only one.
    out.push_back({"Detail_sbPesquisaCEP_Search", [](Fixture& f) {
                       runSearch(f, "Detail_sbPesquisaCEP_Search", company::SqlPesquisaCEP(), 1, 3);
                   }});
    out.push_back(query("SqlPontoDeVenda", company::SqlPontoDeVenda(), {{"CODIGO_EMPRESA", N(1)}},
                        [](Query& q) { EXPECT_FALSE(q.isEmpty()); }));
    out.push_back(query("SqlVerificaEmpenho", company::SqlVerificaEmpenho(),
                        {{"codigo_empenho", T("3101")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVO")->asFloat(), 1); }));
    addLookups(out, "Detail", company::TF_EmpresaDetalhe::lookupEntries());
    addFundersul(out);
    addFiscalPages(out);
}

void addPaymentDialog(std::vector<Entry>& out) {
    out.push_back(query("SqlValidaContaPagamento", company::SqlValidaContaPagamento(),
                        {{"CONTA", T("3103")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVA")->asFloat(), 0); }));
    addLookups(out, "Payment", company::TF_EmpresaDetalhePagamentoRecebimento::lookupEntries());
}

// A register's update statement as its cached updates run it: each :NAME and :OLD_NAME bound
// from the row `select` reads, then changed by `edit`; run `times` times with the same
// binds. The rows written each time.
QVector<qint64> writeRow(Fixture& f, const QString& select, const QStringList& sql,
                         const std::function<void(Query&)>& edit, int times) {
    Query source;
    source.setSqlText(select);
    source.open();
    Query q;
    q.setSql(sql);
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        QString column = p.name();
        // Unlike fromCompany, the OLD_ prefix is matched in any case here, since these registers'
        // statements use lower-case names.
        if (column.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) column = column.mid(4);
        // An empty source, as with "where 1 = 0", binds nothing, leaving edit to supply every
        // value an insert needs.
        if (db::Field* field = source.isEmpty() ? nullptr : source.findField(column))
            p.setValue(field->value());
    }
    edit(q);
    QVector<qint64> written;
    try {
        // Each run's affected-row count is appended. An exception stops further runs, so the
        // returned vector is shorter and comparisons with it fail as well.
        for (int i = 0; i < times; ++i) written << q.execSql();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << f.engineText(sql.join(u'\n'));
    }
    return written;
}

void addSubstitutes(std::vector<Entry>& out) {
    const company::SqlGravacaoRegistro grava = company::SqlGravaSubstituto();
    // Two rows of company 1: one in Goiás, one of a state that does not exist.
    auto insere = [grava](Fixture& f) {
        for (const auto& [id, uf] : {std::pair{1, "GO"}, std::pair{2, "XX"}})
            writeRow(f, "select 1 from dual where 1 = 0", grava.insere, [&](Query& q) {
                q.paramByName("ID_SUBSTITUTO_TRIBUTARIO").setValue(N(id));
                q.paramByName("CODIGO_EMPRESA").setValue(N(1));
                q.paramByName("UF").setValue(T(uf));
                q.paramByName("INSCRICAO_ESTADUAL").setValue(T("109876555"));
            });
    };
    const QString one =
        "select * from tavro_fis.substituto_tributario where "
        "id_substituto_tributario = 1";
    // Only GO is listed: the row with state XX, which matches no state, is left out of the list.
    out.push_back({"SqlSubstituto", [insere](Fixture& f) {
                       insere(f);
                       f.open(company::SqlSubstituto(), {{"CODIGO_EMPRESA", N(1)}}, [](Query& q) {
                           EXPECT_EQ(texts(q, "UF"), QStringList{"GO"});
                           EXPECT_EQ(q.fieldByName("DESCRICAO_UF")->asString(), "Goiás");
                       });
                   }});
    // Written once as read; the same write again finds the row changed and writes nothing.
    out.push_back({"SqlGravaSubstituto_Modify", [insere, grava, one](Fixture& f) {
                       insere(f);
                       const QVector<qint64> written = writeRow(
                           f, one, grava.altera,
                           [](Query& q) { q.paramByName("UF").setValue(T("SP")); }, 2);
                       EXPECT_EQ(written, (QVector<qint64>{1, 0}));
                       // Third column of row 1 is read back and must now be "SP".
                       EXPECT_EQ(f.row(one).value(2).toString(), "SP");
                   }});
    out.push_back({"SqlGravaSubstituto_Delete", [insere, grava, one](Fixture& f) {
                       insere(f);
                       EXPECT_EQ(writeRow(f, one, grava.exclui, [](Query&) {}), QVector<qint64>{1});
                       EXPECT_TRUE(f.row(one).isEmpty());
                   }});
    addLookups(out, "Substitute", company::TF_EmpresaDetalheSubstitutoTributario::lookupEntries());
}

void addBenefits(std::vector<Entry>& out) {
    out.push_back(
        query("SqlEmpresaCST", company::SqlEmpresaCST(), {{"codigo_empresa", N(1)}}, [](Query& q) {
            // Company 1's row is for internal operations, read through the operation description
            // column.
            EXPECT_EQ(q.fieldByName("OPERACAO_DESCRICAO")->asString(), "Interna");
            EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Tributada integralmente");
        }));
    // Company 1 holds one row of CST 00, for internal operations.
    out.push_back(query("SqlBeneficioDuplicado", company::SqlBeneficioDuplicado(),
                        {{"codigo_situacao_tributaria", T("00")},
                         {"operacao", T("I")},
                         {"id_empresa_beneficio_icms", N(99)},
                         {"codigo_empresa", N(1)}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("QTDE")->asFloat(), 1); }));
    out.push_back(query("SqlBeneficioPorOperacao", company::SqlBeneficioPorOperacao(),
                        {{"codigo_situacao_tributaria", T("00")},
                         {"id_empresa_beneficio_icms", N(99)},
                         {"codigo_empresa", N(1)}},
                        [](Query& q) {
                            EXPECT_EQ(q.fieldByName("QTDE_A")->asFloat(), 0);
                            EXPECT_EQ(q.fieldByName("QTDE_I_F")->asFloat(), 1);
                            EXPECT_EQ(q.fieldByName("QTDE_I")->asFloat(), 1);
                            EXPECT_EQ(q.fieldByName("QTDE_F")->asFloat(), 0);
                        }));
    const company::SqlGravacaoRegistro grava = company::SqlGravaEmpresaCST();
    const QString one =
        "select * from tavro_fis.empresa_beneficio_icms where "
        "id_empresa_beneficio_icms = 1";
    // The source select returns no row, so all five values come from edit; the stored operation
    // must be F.
    out.push_back({"SqlGravaEmpresaCST_Insert", [grava](Fixture& f) {
                       writeRow(f, "select * from tavro_fis.empresa_beneficio_icms where 1 = 0",
                                grava.insere, [](Query& q) {
                                    q.paramByName("id_empresa_beneficio_icms").setValue(N(2));
                                    q.paramByName("codigo_empresa").setValue(N(1));
                                    q.paramByName("codigo_situacao_tributaria").setValue(T("00"));
                                    q.paramByName("codigo_beneficio").setValue(T("MS800002"));
                                    q.paramByName("operacao").setValue(T("F"));
                                });
                       EXPECT_EQ(f.row("select operacao from tavro_fis.empresa_beneficio_icms "
                                       "where id_empresa_beneficio_icms = 2")
                                     .value(0)
                                     .toString(),
                                 "F");
                   }});
    out.push_back(
        {"SqlGravaEmpresaCST_Modify", [grava, one](Fixture& f) {
             // Same twice-run rule as the fiscal lists: 1 row, then 0 once the row no longer holds
             // the values read. The fourth column holds the new code.
             const QVector<qint64> written = writeRow(
                 f, one, grava.altera,
                 [](Query& q) { q.paramByName("codigo_beneficio").setValue(T("MS800009")); }, 2);
             EXPECT_EQ(written, (QVector<qint64>{1, 0}));
             EXPECT_EQ(f.row(one).value(3).toString(), "MS800009");
         }});
    out.push_back({"SqlGravaEmpresaCST_Delete", [grava, one](Fixture& f) {
                       // A single delete of row 1 removes one row and leaves none with that id.
                       EXPECT_EQ(writeRow(f, one, grava.exclui, [](Query&) {}), QVector<qint64>{1});
                       EXPECT_TRUE(f.row(one).isEmpty());
                   }});
    addLookups(out, "Benefit", company::TF_EmpresaDetalheBeneficioFiscalICMS::lookupEntries());
}

// ---------------------------------------------------------------------------------------
// The form framework, the module frame and the helper routines

void addForms(std::vector<Entry>& out) {
    const QString cq = company::SqlEmpresa();
    // For the rights of the current user: insert is denied and update and delete are allowed; the
    // lower-case alias is matched as written.
    out.push_back(query("SqlDireitos", forms::SqlDireitos(), {}, [](Query& q) {
        EXPECT_EQ(q.fieldByName("NO_INSERT")->asFloat(), 1);
        EXPECT_EQ(q.fieldByName("NO_UPDATE")->asFloat(), 0);
        EXPECT_EQ(q.fieldByName("no_delete")->asFloat(), 0);
    }));
    // A quoted column descending then an unquoted one, as the filter dialog builds orders.
    const QString ordem =
        forms::SqlFiltroOrdem(QStringLiteral("\"CODIGO_EMPRESA\" desc,RAZAO_SOCIAL"));
    // With the last argument true the filter is only tried, so the result must be empty whatever
    // the condition matches.
    out.push_back(query("SqlFiltro_TestRun",
                        forms::SqlFiltro(cq, QStringLiteral("(\"UF\" = 'MS')"), ordem, true), {},
                        [](Query& q) { EXPECT_TRUE(q.isEmpty()); }));
    // The real run applies the condition and the descending order, giving 4 then 1.
    out.push_back(
        query("SqlFiltro_Result",
              forms::SqlFiltro(cq, QStringLiteral("(\"UF\" = 'SP' OR \"CODIGO_EMPRESA\" >= 1)"),
                               ordem, false),
              {}, [](Query& q) {
                  EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{4, 1}));
              }));
    // A date range written with TO_DATE on day-month-year text; only company 1, registered on
    // 15/03/2020, falls inside March.
    out.push_back(query(
        "SqlFiltro_DatePeriod",
        forms::SqlFiltro(QStringLiteral("select * from tavro_fis.empresa"),
                         QStringLiteral("( \"DATA_REGISTRO\" BETWEEN TO_DATE('01/03/2020', "
                                        "'DD-MM-YYYY') AND TO_DATE('31/03/2020', 'DD-MM-YYYY'))"),
                         {}, false),
        {}, [](Query& q) { EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{1})); }));
    const QString razao = QStringLiteral("\"RAZAO_SOCIAL\"");
    // The title order is applied twice to the same column, and the result must still list 1 then
    // 4.
    out.push_back(query("SqlOrdemTitulo",
                        forms::SqlOrdemTitulo(forms::SqlOrdemTitulo(cq, razao), razao), {},
                        [](Query& q) {
                            EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{1, 4}));
                        }));
    // Reloads one record by its key bound as pChaveUnica: only company 4 comes back.
    out.push_back(query(
        "SqlAtualizaRegistro", forms::SqlAtualizaRegistro(cq, QStringLiteral("CODIGO_EMPRESA")),
        {{"pChaveUnica", N(4)}},
        [](Query& q) { EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{4})); }));
    // The statement must execute, and the session must still answer a plain select on dual
    // afterwards.
    out.push_back(
        exec("SqlSemAlteracao", forms::SqlSemAlteracao(), {}, "select dummy from dual", T("X")));
    // As the error window lists them: recorded first.
    out.push_back({"SqlInconsistencias", [](Fixture& f) {
                       // The inconsistency is recorded in the same database before the list is
                       // opened, since the list reads only what was written.
                       db::Executor(*f.owned).execute(frame::SqlGravaInconsistencia().join(u'\n'));
                       f.open(forms::SqlInconsistencias(), {}, [](Query& q) {
                           EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Conta sem rateio");
                       });
                   }});
    out.push_back({"SqlPesquisaRelatorio", [](Fixture& f) {
                       f.open(forms::SqlPesquisaRelatorio(company::SqlPesquisaBanco()), {},
                              [](Query& q) { EXPECT_FALSE(q.isEmpty()); });
                   }});
}

void addFrame(std::vector<Entry>& out) {
    out.push_back(query("SqlParametrosSessao", frame::SqlParametrosSessao(), {}, [](Query& q) {
        QStringList names;
        // All rows are walked; exactly these two names, in this order, must be present.
        for (q.first(); !q.eof(); q.next()) names << q.fieldByName("NAME")->asString();
        EXPECT_EQ(names, (QStringList{"*BDE*SERVER NAME", "*BDE*LANGUAGE"}));
    }));
    // After the parameters are consumed, one session row remains.
    out.push_back(exec("SqlConsomeParametrosSessao", frame::SqlConsomeParametrosSessao(), {},
                       "select count(*) from tavro.tavro_session", N(1)));
    // The company is set through the package, then read back through its getter: 7.
    out.push_back(exec("SqlSetEmpresa", frame::SqlSetEmpresa(), {{"empresa", N(7)}},
                       "select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual", N(7)));
    // The role enabled with its password exactly as set, quotes and all.
    out.push_back({"SqlSetRole", [](Fixture& f) {
                       // The password holds a space, an at-sign and both quote kinds; it must
                       // reach the role unchanged for the role to be enabled.
                       db::Executor(*f.owned).execute(
                           "BEGIN TAVRO.PKG_SEGURANCA.DEFINE_SENHA_PAPEL('TAVRO_USER', 's3nh@ "
                           "\"forte'); END;");
                       f.exec({frame::SqlSetRole(QStringLiteral("TAVRO_USER"),
                                                 QStringLiteral("s3nh@ \"forte"))},
                              {}, QStringLiteral("select 1 from dual"), N(1));
                       EXPECT_EQ(f.owned->session().value("ROLE").toString(), "TAVRO_USER");
                   }});
    // After the session settings, a date with no format renders as day/month/year; 29 February
    // shows the leap day survives.
    out.push_back(exec("SqlParametrosNls", frame::SqlParametrosNls(), {},
                       "select to_char(to_date('2024-02-29', 'YYYY-MM-DD')) from dual",
                       T("29/02/2024")));
    // The raw error text is bound to parameter "1" and must map to the translated message.
    out.push_back(query("SqlMensagemErro", routines::SqlMensagemErro(),
                        {{"1", T("ORA-01722: invalid number")}}, [](Query& q) {
                            EXPECT_EQ(q.fieldByName("mensagem")->asString(),
                                      "Número inválido: um valor que devia ser número não é. "
                                      "Confira o valor digitado.");
                        }));
    out.push_back(exec("SqlGravaInconsistencia", frame::SqlGravaInconsistencia(), {},
                       "select count(*) from tavro_fis.inconsistencia_contabilizacao", N(1)));
    // Clearing leaves no inconsistency rows.
    out.push_back(exec("SqlZeraInconsistencia", frame::SqlZeraInconsistencia(), {},
                       "select count(*) from tavro_fis.inconsistencia_contabilizacao", N(0)));
}

void addRoutines(std::vector<Entry>& out) {
    out.push_back(query(
        "SqlNomeEmpresa", routines::SqlNomeEmpresa(), {{"empresa", N(1)}},
        [](Query& q) { EXPECT_EQ(q.fieldByName("NOME")->asString(), "Tavro Comércio Ltda"); }));
    out.push_back(query("SqlLogotipoEmpresa", routines::SqlLogotipoEmpresa(), {}, [](Query& q) {
        EXPECT_EQ(q.fieldByName("LOGOTIPO")->kind(), db::FieldKind::Blob);
    }));
    out.push_back(
        query("SqlValorConfig", routines::SqlValorConfig(QStringLiteral("validar_cnpj_cpf")), {},
              [](Query& q) { EXPECT_EQ(q.fieldByName("validar_cnpj_cpf")->asFloat(), 1); }));
    out.push_back(query("SqlEmpresaAtual", routines::SqlEmpresaAtual(), {},
                        [](Query& q) { EXPECT_NE(q.findField("EMPRESA"), nullptr); }));
    // Drawing a sequence's value is a write.
    Entry sequence = query(
        "SqlProximoSequencial",
        routines::SqlProximoSequencial(QStringLiteral("TAVRO_FIS.SQ_CFOP_ICMSST_SUBSTITUIDO")), {},
        [](Query& q) { EXPECT_EQ(q.fieldByName("SEQUENCIAL")->asFloat(), 1); });
    // Drawing from a sequence advances it, so this entry leaves the query-only run. In its own
    // fixture the sequence yields 1.
    sequence.reads = false;
    out.push_back(std::move(sequence));
    out.push_back(query("SqlDataHoraServidor", routines::SqlDataHoraServidor(), {}, [](Query& q) {
        EXPECT_EQ(q.fieldByName("Data")->kind(), db::FieldKind::DateTime);
        // Dates are in days, so 10.0 / 86400 allows ten seconds between the server's time and the
        // local one.
        EXPECT_NEAR(q.fieldByName("Data")->asDateTime(), db::datetime::now(), 10.0 / 86400);
    }));
    // A CNPJ of all zeros must be rejected, "N".
    out.push_back(query("SqlValidaCNPJ", routines::SqlValidaCNPJ(),
                        {{"cnpj", T("00.000.000/0000-00")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("valido")->asString(), "N"); }));
}

// The benefit-code update window: its header, the service's address, the local copy of
// the official table and its refill, the divergence list, a choice's search and checks,
// and the two correction blocks.
void addBenefitUpdate(std::vector<Entry>& out) {
    out.push_back(query("SqlBeneficioEmpresa", company::SqlBeneficioEmpresa(),
                        {{"codigo_empresa", N(1)}}, [](Query& q) {
                            EXPECT_EQ(q.fieldByName("DESCRICAO_EMPRESA")->asString(),
                                      "1 Tavro Comércio Ltda");
                            EXPECT_EQ(q.fieldByName("UF")->asString(), "MS");
                        }));
    out.push_back(query("SqlUrlServicoFiscal", company::SqlUrlServicoFiscal(), {}, [](Query& q) {
        EXPECT_EQ(q.field(0)->asString(), "http://localhost:8080");
    }));
    // The UF bind is passed as well as the company; the rows and order checked match the pending
    // copy.
    out.push_back(query("SqlBeneficioFiscalDivergente", company::SqlBeneficioFiscalDivergente(),
                        {{"CODIGO_EMPRESA", N(1)}, {"UF", T("MS")}}, [](Query& q) {
                            q.first();
                            EXPECT_EQ(q.fieldByName("CST")->asString(), "00");
                            EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "Atualizar");
                            EXPECT_EQ(q.fieldByName("DESC_EXPIRADO")->asString(), "Sim");
                            EXPECT_EQ(q.fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString().size(),
                                      30);
                            q.next();
                            EXPECT_EQ(q.fieldByName("CST")->asString(), "10");
                            EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "Incluir");
                            EXPECT_EQ(q.fieldByName("DESC_EXPIRADO")->asString(), "Não");
                        }));
    out.push_back(query("SqlBeneficiosVigentes",
                        company::SqlBeneficiosVigentes(QStringLiteral("MS"), QStringLiteral("10")),
                        {}, [](Query& q) {
                            EXPECT_EQ(q.fieldByName("Operação")->asString(), "Ambas");
                            EXPECT_EQ(q.fieldByName("Início Vigência")->kind(),
                                      db::FieldKind::DateTime);
                        }));
    // A code without an operation is for both; an expired one has none.
    out.push_back(query("SqlOperacaoBeneficio", company::SqlOperacaoBeneficio(),
                        {{"codigo", T("MS800002")}, {"uf", T("MS")}, {"cst", T("10")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "A"); }));
    out.push_back(query("SqlOperacaoBeneficio_Expired", company::SqlOperacaoBeneficio(),
                        {{"codigo", T("MS800001")}, {"uf", T("MS")}, {"cst", T("00")}},
                        [](Query& q) { EXPECT_TRUE(q.isEmpty()); }));
    out.push_back(query("SqlBeneficioExpirado", company::SqlBeneficioExpirado(),
                        {{"codigo", T("MS800001")}, {"uf", T("MS")}, {"cst", T("00")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("QTDE")->asFloat(), 1); }));
    out.push_back(query("SqlBeneficioExistente", company::SqlBeneficioExistente(),
                        {{"codigo", T("MS800002")}, {"uf", T("MS")}, {"cst", T("00")}},
                        [](Query& q) { EXPECT_EQ(q.fieldByName("QTDE")->asFloat(), 0); }));
    out.push_back(exec("SqlAtualizaBeneficioEmpresa", company::SqlAtualizaBeneficioEmpresa(),
                       {{"codigo_beneficio", T("MS800009")},
                        {"operacao", T("A")},
                        {"codigo_empresa", N(1)},
                        {"codigo_situacao_tributaria", T("00")}},
                       "select codigo_beneficio from tavro_fis.empresa_beneficio_icms where "
                       "id_empresa_beneficio_icms = 1",
                       T("MS800009")));
    // The operation is bound as empty text; exactly one register row must then have a null
    // operation.
    out.push_back(exec("SqlInsereBeneficioEmpresa", company::SqlInsereBeneficioEmpresa(),
                       {{"id_empresa_beneficio_icms", N(2)},
                        {"codigo_empresa", N(1)},
                        {"codigo_situacao_tributaria", T("10")},
                        {"codigo_beneficio", T("MS800002")},
                        {"operacao", T("")}},
                       "select count(*) from tavro_fis.empresa_beneficio_icms where operacao "
                       "is null",
                       N(1)));
    // Only the state's rows go, in whatever case they were stored; another state's stay.
    out.push_back(
        {"SqlLimpaBeneficiosWS", [](Fixture& f) {
             // The SP row and a lower-case 'ms' row are added directly before the clearing
             // statement runs.
             db::Executor(*f.owned).execute(
                 "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst) "
                 "values ('SP800001', 'SP', '00')");
             db::Executor(*f.owned).execute(
                 "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst) "
                 "values ('MS800009', 'ms', '00')");
             // After clearing MS, no row in any case of MS remains. The total of 1 shows the SP
             // row was kept and every MS row went.
             f.exec(company::SqlLimpaBeneficiosWS(), {{"uf", T("MS")}},
                    "select count(*) from tavro_fis.beneficio_icms_ws where upper(uf) = 'MS'",
                    N(0));
             EXPECT_EQ(
                 f.row("select count(*) from tavro_fis.beneficio_icms_ws").value(0).toString(),
                 "1");
         }});
    // Copying MS reports two rows and a non-null date-time of the update.
    out.push_back(query(
        "SqlCopiaBeneficiosWS", company::SqlCopiaBeneficiosWS(), {{"uf", T("MS")}}, [](Query& q) {
            EXPECT_EQ(q.fieldByName("QTDE")->asFloat(), 2);
            EXPECT_EQ(q.fieldByName("ATUALIZACAO")->kind(), db::FieldKind::DateTime);
            EXPECT_FALSE(q.fieldByName("ATUALIZACAO")->isNull());
        }));
    out.push_back(query("SqlBeneficiosWS", company::SqlBeneficiosWS(), {},
                        [](Query& q) { EXPECT_EQ(q.fieldCount(), 7); }));
    const company::SqlGravacaoBeneficioWS grava = company::SqlGravaBeneficiosWS();
    const QString ms1 =
        "select * from tavro_fis.beneficio_icms_ws where codigo_beneficio = 'MS800001'";
    // The source select returns no row, so only edit's values are bound; the SP row must store
    // operation I.
    out.push_back({"SqlGravaBeneficiosWS_Insert", [grava](Fixture& f) {
                       writeRow(f, "select * from tavro_fis.beneficio_icms_ws where 1 = 0",
                                grava.insere, [](Query& q) {
                                    q.paramByName("codigo_beneficio").setValue(T("SP800001"));
                                    q.paramByName("uf").setValue(T("SP"));
                                    q.paramByName("cst").setValue(T("00"));
                                    q.paramByName("operacao").setValue(T("I"));
                                });
                       EXPECT_EQ(f.row("select operacao from tavro_fis.beneficio_icms_ws where "
                                       "uf = 'SP'")
                                     .value(0)
                                     .toString(),
                                 "I");
                   }});
    out.push_back({"SqlGravaBeneficiosWS_Modify", [grava, ms1](Fixture& f) {
                       // MS800001's row is read, its operation changed to F, and the stored value
                       // checked.
                       writeRow(f, ms1, grava.altera,
                                [](Query& q) { q.paramByName("operacao").setValue(T("F")); });
                       EXPECT_EQ(f.row("select operacao from tavro_fis.beneficio_icms_ws where "
                                       "codigo_beneficio = 'MS800001'")
                                     .value(0)
                                     .toString(),
                                 "F");
                   }});
    out.push_back(
        {"SqlGravaBeneficiosWS_Delete", [grava, ms1](Fixture& f) {
             // Deleting MS800001 leaves one row in the official table.
             writeRow(f, ms1, grava.exclui, [](Query&) {});
             EXPECT_EQ(
                 f.row("select count(*) from tavro_fis.beneficio_icms_ws").value(0).toString(),
                 "1");
         }});
}

// Every call builds a new list, so entries moved out by writingStatements do not affect later
// callers.
std::vector<Entry> statements() {
    std::vector<Entry> out;
    addCompanyList(out);
    addDetailWindow(out);
    addPaymentDialog(out);
    addSubstitutes(out);
    addBenefits(out);
    addBenefitUpdate(out);
    addForms(out);
    addFrame(out);
    addRoutines(out);
    return out;
}

std::vector<Entry> writingStatements() {
    std::vector<Entry> out;
    // Entries are moved out of the temporary list; only those whose reads flag is false are kept.
    for (Entry& e : statements())
        if (!e.reads) out.push_back(std::move(e));
    return out;
}

// A statement that writes gets a fresh database of its own.
class Statements : public ::testing::TestWithParam<Entry> {
protected:
    // A fixture per test instance, so each writing entry starts from its own database.
    Fixture f;
};

TEST_P(Statements, RunsAndAnswersAsItsWindowExpects) {
    GetParam().run(f);
}

// One test per writing entry, named by testName from the entry's name.
INSTANTIATE_TEST_SUITE_P(Corpus, Statements, ::testing::ValuesIn(writingStatements()), testName);

// The statements that only read share one database in one program, opened query-only: a
// statement that writes fails here rather than change what the next one reads.
TEST(CorpusReads, ReadingStatements) {
    Fixture f;
    // Query-only mode makes any write fail here, so one entry cannot change what the next one
    // reads in this shared database.
    f.owned->setQueryOnly(true);
    int ran = 0;
    for (const Entry& e : statements()) {
        if (!e.reads) continue;
        // The entry's name tags every failure raised while it runs, since all reading entries
        // share one test.
        SCOPED_TRACE(e.name);
        e.run(f);
        ++ran;
    }
    // Guards against the list, or its reads flags, leaving this test with nothing to run.
    EXPECT_GT(ran, 0);
}

// Every entry of the lists above is checked: an expectation whose name matches no entry
// would check nothing.
TEST(StatementNames, EveryExpectationNamesAnEntry) {
    std::set<std::string> names;
    // insert(...).second is false on a repeated name, so a duplicate entry name fails and is
    // reported.
    for (const Entry& e : statements()) EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // Every searchChecks key must be a generated entry name; otherwise its check would never run.
    for (const auto& [name, check] : searchChecks()) EXPECT_TRUE(names.count(name)) << name;
    for (const auto& [name, check] : descriptionChecks()) EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
}  // namespace corpus
