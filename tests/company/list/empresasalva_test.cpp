// Saving a company through the detail window: the rules of the record as a whole, each
// refusal with its message and what the row holds after it, the order in which two
// failing rules are met, and the keys a saved row stores for what was typed.
#include <gtest/gtest.h>

#include "company/detalhe_fixture.h"
#include "db/executor.h"

namespace {

using company::TF_EmpresaDetalhe;
using db::Value;

// Wraps a number as a float Value, so flags, codes and keys all compare as floats; in
// metodoPresumido, N(true) gives 1 and N(false) gives 0.
Value N(double v) {
    return Value::fromFloat(v);
}
// Text is decoded from UTF-8 so that typed codes such as "DM" reach the field exactly as written.
Value T(const char* v) {
    return Value::fromText(QString::fromUtf8(v));
}
// A default Value. In `typed` it blanks a field, and in `after` it expects an empty column.
const Value Null;

using Columns = QList<QPair<QString, Value>>;

// Company 1 of the demo data, with `typed` set in the window, saved with the two flags.
struct SaveCase {
    // This also becomes the gtest instance name through the generator at the instantiation, so
    // each name must be unique and a valid identifier.
    std::string name;
    // The pairs are applied to the query in order, so a later pair for the same column overrides
    // an earlier one. The `<<` appends in the title and presumed-method cases rely on this.
    Columns typed;
    QStringList messages;  // the dialogs shown, in order; none: the row is written
    Columns after;         // what the row holds afterwards
    // Passed with `fundersul` to flags() before the window opens. Cases that omit them get 0 for
    // both.
    int plano = 0;
    int fundersul = 0;
};
// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// The messages are compared in full, including trailing spaces and punctuation, so each constant
// must match the shown dialog character for character.
const QString kMultaUltimoNivel =
    QStringLiteral("A conta contábil multa (aba Parametros Financeiros) não é do último nível !");
const QString kMultaInativa = QStringLiteral(
    "ATENÇÃO: A conta contábil Multa (aba Parametros Financeiros) não está ativa. Por Favor, "
    "selecione outra.");
// Shared by the title cases with and without the unified chart. The same refusal comes whichever
// title field is missing.
const QString kTitulo = QStringLiteral(
    "Quando marcar o campo \"Gerar Título a Pagar\" na aba Fundersul, é necessário informar os "
    "campos: Alíquota Fundersul, Empresa Local, Espécie, Fornecedor e Conta Contábil! ");
const QString kMotivoMI = QStringLiteral(
    "ATENÇÃO: É necessário informar o Motivo do Ajuste MI do ajuste automático. Por favor "
    "verifique!");

// Every rate of the presumed-profit methods filled.
Columns metodoPresumido(bool automatico) {
    // N(automatico) turns the bool into 1 or 0, switching the automatic adjustment rules on or
    // off.
    Columns c{{"UTILIZA_METODO_AJUS_PRESUMIDO", N(1)},
              {"METODO_AJUS_LANC_AUTOMATICO", N(automatico)}};
    // All six rates are filled with 0.65, so a case can blank one by appending it afterwards. For
    // example, zeroing COFINS_B and PIS_C gives only the COFINS B message, which is the earlier in
    // this order.
    for (const char* m : {"PIS_A", "COFINS_A", "PIS_B", "COFINS_B", "PIS_C", "COFINS_C"})
        c.append({QStringLiteral("METODO_AJUS_ALIQUOTA_") + QLatin1String(m), N(0.65)});
    return c;
}

// The title fields of "Fundersul", all filled.
Columns titulo(double aliquota) {
    // A rate of 0 leaves the title incomplete, which the case without the unified chart uses to
    // draw kTitulo. A rate of 2.5 completes it.
    return {{"GERAR_TITULO_PAGAR_FUNDERSUL", N(1)}, {"ALIQUOTA_FUNDERSUL", N(aliquota)},
            {"EMPRESA_LOCAL_FUNDERSUL", N(1)},      {"CODIGO_ESPECIE", T("DM")},
            {"FORNECEDOR_FUNDERSUL", N(1)},         {"CONTA_FUNDERSUL", N(21307)},
            {"OBJETO_CUSTO_FUNDERSUL", N(1)}};
}

// The list is built once by ValuesIn, and each element becomes one test instance.
std::vector<SaveCase> saveCases() {
    return {
        {"FinancialAccountZeroOrEmptyHasNoKey",
         {{"NUMERO_CONTA_MULTA", N(0)}, {"CODIGO_MULTA", N(18)}, {"NUMERO_CONTA_MORA", Null}},
         {},
         {{"CODIGO_MULTA", Null}, {"CODIGO_MORA_DIARIA", Null}}},
        {"FinancialAccountsBecomeTheirKeys",
         {{"NUMERO_CONTA_MULTA", N(31101)}, {"NUMERO_CONTA_DESPESA", N(41103)}},
         {},
         {{"CODIGO_MULTA", N(18)}, {"CODIGO_DESPESA", N(26)}}},
        {"UnknownAccountIsNotActive", {{"NUMERO_CONTA_MULTA", N(99999)}}, {kMultaInativa}, {}},
        {"InactiveAccountIsNotActive",
         {{"NUMERO_CONTA_DESPESA", N(31104)}},
         {QStringLiteral("ATENÇÃO: A conta contábil despesa (aba Parametros Financeiros) não está "
                         "ativa. Por Favor, selecione outra.")},
         {}},
        {"ActiveAccountWithChildrenIsNotOfTheLastLevel",
         {{"NUMERO_CONTA_MULTA", N(31)}},
         {kMultaUltimoNivel},
         {}},
        {"TheFirstFailingRuleSpeaksAndTheEarlierKeysStay",
         {{"NUMERO_CONTA_MULTA", N(31101)},
          {"NUMERO_CONTA_MORA", N(3)},
          {"INCIDENCIA_TRIB_PIS_COFINS", N(2)},
          {"CODIGO_AJUSTE_PIS_COFINS", N(0)}},
         {QStringLiteral("A conta contábil mora diária (aba Parametros Financeiros) não é do "
                         "último nível !")},
         {{"CODIGO_MULTA", N(18)}}},
        {"CumulativeIncidenceNeedsTheAdjustmentCode",
         {{"INCIDENCIA_TRIB_PIS_COFINS", N(2)}, {"CODIGO_AJUSTE_PIS_COFINS", N(0)}},
         {QStringLiteral("A Incidencia Tributaria é Comulativa por isso é necessario informar o "
                         "Código Ajuste na aba Parâmetros Contábeis - Fiscais - PIS/COFINS! Por "
                         "favor verifique ")},
         {}},
        {"NonCumulativeIncidenceTakesAnyCode",
         {{"INCIDENCIA_TRIB_PIS_COFINS", N(1)}, {"CODIGO_AJUSTE_PIS_COFINS", N(0)}},
         {},
         {}},
        {"TaxAccountsAndCountryBecomeKeysUnknownOnesNull",
         {{"CONTA_INSS", N(99999)}, {"CONTA_PIS", N(21302)}, {"CODIGO_PAIS", N(639)}},
         {},
         {{"INSS", Null}, {"PIS", N(10)}, {"ID_PAIS", N(2)}}},
        {"SpeciesBecomesItsKey", {{"CODIGO_ESPECIE", T("NP")}}, {}, {{"ESPECIE_FUNDERSUL", N(3)}}},
        {"CommitmentMustBeAFinancialAnalyticAccount",
         {{"EMPENHO_FATURA", N(41101)}},
         {QStringLiteral("Conta Contábil Título Faturamento inválida  ou não pertence ao Módulo "
                         "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ")},
         {},
         1},
        {"FundersulAccountNeedsItsCostObject",
         {{"CONTA_FUNDERSUL", N(41103)}, {"OBJETO_CUSTO_FUNDERSUL", Null}},
         {QStringLiteral("É necessário informar o Objeto de Custo na Aba Fundersul! ")},
         {{"CONTA_CONTABIL_FUNDERSUL", N(26)}},
         1,
         1},
        {"FundersulCostObjectMustBeTheAccounts",
         {{"CONTA_FUNDERSUL", N(41103)}, {"OBJETO_CUSTO_FUNDERSUL", N(4)}},
         {QStringLiteral("Objeto de Custo Fundersul não permitido para esta Conta Contábil! "
                         "Verificar Tabela de Rateio! ")},
         {},
         1,
         1},
        {"FundersulAccountMustBeVisibleToFinance",
         {{"CONTA_FUNDERSUL", N(41104)}},
         {QStringLiteral("Conta Contábil Fundersul inválida, não pertencente á empresa ou não "
                         "visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                         "Plano de Contas! ")},
         {},
         1,
         1},
        {"FundersulSingleCostObjectIsTakenAndTheTitleSaved",
         titulo(2.5),
         {},
         {{"CONTA_CONTABIL_FUNDERSUL", N(15)},
          {"OBJETO_CUSTO_FUNDERSUL", N(1)},
          {"ESPECIE_FUNDERSUL", N(1)}},
         1,
         1},
        {"WithoutTheUnifiedChartTheTitleIsStillCheckedButNotTheCommitment",
         titulo(0) << QPair<QString, Value>{"EMPENHO_FATURA", N(41101)},
         {kTitulo},
         {},
         0,
         1},
        {"TitleNeedsEveryField",
         titulo(2.5) << QPair<QString, Value>{"FORNECEDOR_FUNDERSUL", Null},
         {kTitulo},
         {},
         1,
         1},
        {"PresumedMethodNeedsItsRatesInOrder",
         metodoPresumido(false) << QPair<QString, Value>{"METODO_AJUS_ALIQUOTA_COFINS_B", N(0)}
                                << QPair<QString, Value>{"METODO_AJUS_ALIQUOTA_PIS_C", N(0)},
         {QStringLiteral("ATENÇÃO: É necessário informar a Alíquota COFINS do Método B. Por favor "
                         "verifique!")},
         {}},
        {"PresumedMethodWithoutAutomaticAdjustmentNeedsNoMore", metodoPresumido(false), {}, {}},
        {"AutomaticAdjustmentMotiveOfBlanksIsEmpty",
         metodoPresumido(true) << QPair<QString, Value>{"METODO_AJUS_TIPO_CREDITO", N(101)}
                               << QPair<QString, Value>{"METODO_AJUS_CODIGO_AJUSTE", N(1)}
                               << QPair<QString, Value>{"METODO_AJUS_MOTIVO_MI", T("   ")},
         {kMotivoMI},
         {}},
        {"Register1601TakesTheReceivables",
         {{"GERAR_REGISTRO_1601", N(1)}, {"MOV_RECEBER_1601", N(0)}},
         {},
         {{"MOV_RECEBER_1601", N(1)}}},
    };
}

class SaveRules : public DetalheFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveRules, RefusesWithItsMessageOrWritesTheKeys) {
    const SaveCase& c = GetParam();
    // The flags are set before inDetail so the window sees them from its opening.
    flags(c.plano, c.fundersul);
    bool editing = false, open = false;
    Columns held;
    // All window state is read inside the callback, and only plain copies leave it for the checks
    // below.
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        for (const auto& [column, value] : c.typed)
            lista->Q_Empresa->fieldByName(column)->setValue(value);
        // Drops dialogs recorded while the window opened, so `asked` holds only those of this
        // save.
        asked.clear();
        d->B_Grava->click();
        // Lets events queued by the click run before the query state and visibility are read.
        QApplication::processEvents();
        editing = lista->Q_Empresa->state() == db::Query::State::Edit;
        open = d->isVisible();
        // Read from the query, not the table, so refused cases also check what stays in memory.
        // For example, CODIGO_MULTA stays 18 after the mora account fails later.
        for (const auto& [column, value] : c.after)
            held.append({column, lista->Q_Empresa->fieldByName(column)->value()});
    });
    // No case may reach the error window. Refusals come only as dialogs.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(asked, c.messages);
    EXPECT_EQ(editing, !c.messages.isEmpty());
    EXPECT_EQ(open, !c.messages.isEmpty());
    // `held` was filled in the same order as `after`, so index i pairs each expected value with
    // its read.
    for (qsizetype i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(held[i].second, c.after[i].second) << held[i].first.toStdString();
        if (c.messages.isEmpty()) {  // and written
            // Only a written row is looked up in the table, by the same column name, for company
            // 1.
            EXPECT_EQ(cell("select " + c.after[i].first +
                           " from tavro_fis.empresa where codigo_empresa = 1"),
                      c.after[i].second)
                << c.after[i].first.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Empresa, SaveRules, ::testing::ValuesIn(saveCases()),
                         [](const auto& info) { return info.param.name; });

class Salva : public DetalheFixture {
protected:
    // The automatic E110 adjustment on, and the two targets it proposes turned off again.
    void ajusteE110SemAlvos() {
        // With the adjustment on and both proposed targets off, the save is refused with the E110
        // message. The EFD and password tests start from that refusal.
        field("GERA_AJUSTE_DIFAL_E110")->setAsInteger(1);
        field("GERA_OUTROS_CRED_DIFAL_E110")->setAsInteger(0);
        field("GERA_EXTRA_APURACAO_DIFAL_E110")->setAsInteger(0);
    }
};

// No message of its own: the conversion error reaches the error window once.
TEST_F(Salva, AnUnknownSpeciesStopsTheSaveWithTheConversionError) {
    // Read before the save, so it can prove the name typed in the same window was not stored.
    const db::Value nome =
        cell("select razao_social from tavro_fis.empresa where codigo_empresa = 1");
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // A species code the save cannot convert to a key.
        field("CODIGO_ESPECIE")->setAsString("ZZZ");
        field("RAZAO_SOCIAL")->setAsString("Nome novo");
        d->B_Grava->click();
        QApplication::processEvents();
        // The failure keeps the query in edit instead of posting or cancelling.
        EXPECT_EQ(lista->Q_Empresa->state(), db::Query::State::Edit);
    });
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    // Exactly one error, and it must name the typed code.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("ZZZ")) << errors[0].toStdString();
    EXPECT_EQ(cell("select razao_social from tavro_fis.empresa where codigo_empresa = 1"), nome);
}

// Steps 9 and 10 turn the window to the page of the failing field.
TEST_F(Salva, EfdRefusalsTurnToTheirPage) {
    QStringList pages;
    // Joins the current tab of the four nested page controls with '>', so one string says where
    // the window turned.
    auto current = [](TF_EmpresaDetalhe* d) {
        return QStringList{
            d->PageControl1->tabText(d->PageControl1->currentIndex()),
            d->contabeis()->pgcParametrosConFis->tabText(
                d->contabeis()->pgcParametrosConFis->currentIndex()),
            d->fiscal()->PageControl2->tabText(d->fiscal()->PageControl2->currentIndex()),
            d->efd()->PageControl3->tabText(d->efd()->PageControl3->currentIndex())}
            .join('>');
    };
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // The first save is refused by the E110 rule; its page is recorded next.
        ajusteE110SemAlvos();
        d->B_Grava->click();
        pages << current(d);
        // Turning on one target clears the E110 refusal, and turning on the D197 register brings
        // the two PCAT66 code checks.
        field("GERA_OUTROS_DEB_DIFAL_E110")->setAsInteger(1);
        field("GERA_REGISTRO_D197_PCAT66")->setAsInteger(1);
        // Moves back to the first tab before saving, so the recorded page shows the save turned
        // the window, not that it stayed.
        d->PageControl1->setCurrentIndex(0);
        d->B_Grava->click();
        pages << current(d);
        // Filling the first code moves the refusal to the ST code. This third save's page is not
        // recorded.
        field("COD_AJUSTE_ISENTAS_OUT_PCAT66")->setAsString("MS10000001");
        d->B_Grava->click();
    });
    EXPECT_EQ(asked,
              QStringList({"ATENÇÃO: Quando marcar o campo \"Gera ajuste automático E110\" na aba "
                           "Diferencial de Alíquota, é necessário marcar em quais campos devemos "
                           "gerar valor no \"Registro E110\"!",
                           "ATENÇÃO: É necessário informar o campo \"Código Ajuste Isentas/Não "
                           "tributadas e Outras\".!",
                           "ATENÇÃO: É necessário informar o campo \"Código Ajuste ICMS ST na "
                           "Condição de Substituído\".!"}));
    const QString efd = "Parâmetros Contábeis/Fiscais>Fiscal>EFD>";
    EXPECT_EQ(pages, QStringList({efd + "Diferencial de Alíquota", efd + "Portaria CAT 66/2018"}));
}

// A refused save leaves the passwords readable: the one written is scrambled once.
TEST_F(Salva, ASaveRefusedThenCorrectedStoresEachPasswordScrambledOnce) {
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // Typed in plain text. The save scrambles them before they are written.
        field("SENHA_AUTENTICACAO")->setAsString("compras");
        field("SENHA_FINANC")->setAsString("financeiro");
        ajusteE110SemAlvos();
        // Refused by E110. The passwords must still read as typed afterwards.
        d->B_Grava->click();
        // Turning the adjustment off lets the second click write the row.
        field("GERA_AJUSTE_DIFAL_E110")->setAsInteger(0);
        d->B_Grava->click();
    });
    // A single dialog means the second save wrote.
    ASSERT_EQ(asked.size(), 1);
    // A single Decrypt must give back the typed text, so the stored value was scrambled exactly
    // once despite two clicks.
    EXPECT_EQ(frame::Decrypt(
                  cell("select senha_autenticacao from tavro_fis.empresa where codigo_empresa = 1")
                      .toString()),
              "compras");
    EXPECT_EQ(
        frame::Decrypt(
            cell("select senha_financ from tavro_fis.empresa where codigo_empresa = 1").toString()),
        "financeiro");
    QString senha;
    // Opened again, the window shows the password in plain text.
    inDetail(1, [&](TF_EmpresaDetalhe*) { senha = field("SENHA_FINANC")->asString(); });
    EXPECT_EQ(senha, "financeiro");
}

// Without the unified chart a typed Fundersul account still becomes the stored key: the
// account of the company (or its head office) with that number.
TEST_F(Salva, WithoutTheUnifiedChartATypedFundersulAccountBecomesItsKey) {
    // Unified chart off, Fundersul on.
    flags(0, 1);
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // Typed as a number. The stored key 15 matches the one the title case reaches with the
        // chart on.
        field("CONTA_FUNDERSUL")->setAsFloat(21307);
        d->B_Grava->click();
    });
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(
        cell("select conta_contabil_fundersul from tavro_fis.empresa where codigo_empresa = 1"),
        N(15));
}

// An account that neither the company nor its head office has is refused by name on its
// sheet, never stored as no account: company 2 may not use company 1's 11101.
TEST_F(Salva, WithoutTheUnifiedChartAnAccountOfAnotherCompanyIsRefused) {
    flags(0, 1);
    // Gives company 2 a complete title with key 84, so the typed account is the only thing to
    // refuse. The unchanged 84 at the end shows nothing was stored.
    exec(
        "update tavro_fis.empresa set gerar_titulo_pagar_fundersul = 1, aliquota_fundersul = "
        "2.5, empresa_local_fundersul = 2, especie_fundersul = 1, fornecedor_fundersul = 1, "
        "conta_contabil_fundersul = 84 where codigo_empresa = 2");
    // Reopened so the list reads the row updated behind its back.
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    bool aberta = false, naFolha = false;
    inDetail(2, [&](TF_EmpresaDetalhe* d) {
        // The Fundersul sheet is shown so the editor can take typing and focus like a user's.
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Fundersul"});
        type(d->fundersul()->DBEdit83, "11101");
        // Leaving the editor hands its text to the field before the save.
        leave(d->fundersul()->DBEdit83);
        // Moving away first means naFolha proves that the save itself turned back to the sheet and
        // focused the editor.
        d->PageControl1->setCurrentIndex(0);
        d->B_Grava->click();
        aberta = d->isVisible();
        naFolha = d->fundersul()->DBEdit83->isVisible() && d->fundersul()->DBEdit83->hasFocus();
    });
    EXPECT_EQ(asked.join('|').toStdString(),
              "A Conta Contábil Fundersul 11101 não é da empresa nem da sua matriz! Informe uma "
              "conta do plano de contas da empresa.");
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(naFolha);
    EXPECT_EQ(
        cell("select conta_contabil_fundersul from tavro_fis.empresa where codigo_empresa = 2"),
        N(84));
}

// Typed as a new user would, saved, and found again when the list is read anew; made a
// branch of company 1, it takes that company's accounts.
TEST_F(Salva, ANewCompanyIsFoundInTheListWithEveryKeyResolved) {
    // Reopens and moves to company 50, returning whether it was found. The row stays current for
    // field().
    auto releia = [&] {
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
        return lista->Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(50));
    };
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        typeNewCompany(d);
        d->B_Grava->click();
    });
    // The first save produced company 50 from what typeNewCompany entered.
    ASSERT_TRUE(releia());
    // Makes 50 a branch of 1, so its accounts are found in company 1's chart and take the same
    // keys, 18 and 26.
    exec("insert into tavro_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 50)");
    inDetail(50, [&](TF_EmpresaDetalhe* d) {
        // Tab 1 holds the financial account lookups, typed through their editors.
        d->PageControl1->setCurrentIndex(1);
        type(d->lookup("NUMERO_CONTA_MULTA")->edit(), "31101");
        type(d->lookup("NUMERO_CONTA_DESPESA")->edit(), "41103");
        // Leaving the last editor hands its text to the field before the save.
        leave(d->lookup("NUMERO_CONTA_DESPESA")->edit());
        d->B_Grava->click();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    ASSERT_TRUE(releia());
    EXPECT_EQ(field("UF")->asString(), "GO");
    EXPECT_EQ(field("ID_PAIS")->asFloat(), 1);
    EXPECT_EQ(field("CODIGO_PAIS")->asFloat(), 1058);
    EXPECT_EQ(field("CODIGO_MULTA")->asFloat(), 18);
    EXPECT_EQ(field("NUMERO_CONTA_MULTA")->asFloat(), 31101);
    // The description is filled from the looked-up account, not typed.
    EXPECT_EQ(field("DESCRICAO_MULTA")->asString(), "Multas recebidas");
    EXPECT_EQ(field("CODIGO_DESPESA")->asFloat(), 26);
}

}  // namespace

// The engine failing at each statement of a save in turn, and at its commit: nothing of
// that save is stored, the window still holds what the user typed, in edit, one message
// tells of it, and saving again goes through.
TEST_F(Salva, AFailureAtAnyStepOfTheSaveLosesNothing) {
    // Joins both typed columns so one cell compares them together.
    const QString stored =
        "select razao_social || '|' || nome_fantasia from tavro_fis.empresa "
        "where codigo_empresa = 1";
    int failed = 0, commits = 0;
    // k picks the step at which the fault fires. The loop ends at the first k the save never
    // reaches.
    for (int k = 1; k < 500; ++k) {
        const QString typed = QString("Razão %1").arg(k);
        const db::Value before = cell(stored);
        // Both history counts are taken before the attempt: the failed save must add nothing, and
        // the retry must add two.
        const qint64 history = cell("select count(*) from tavro_fis.empresa_historico").toInt();
        const qint64 typedHistory = cell(
                                        "select count(*) from tavro_fis.empresa_historico where "
                                        "campo in ('RAZAO_SOCIAL', 'NOME_FANTASIA')")
                                        .toInt();
        int seen = 0;
        bool fired = false;
        inDetail(1, [&](TF_EmpresaDetalhe* d) {
            field("RAZAO_SOCIAL")->setAsString(typed);
            field("NOME_FANTASIA")->setAsString(typed);
            // The host calls this at each step of the save. It counts the steps, throws at the
            // k-th, and notes whether that step was the commit.
            host->setFaultHook([&](const char* step) {
                if (++seen != k) return;
                fired = true;
                commits += QByteArray(step) == "commit";
                throw db::DbError("disk I/O error");
            });
            // Both lists are cleared so that exactly one message from this save is counted.
            asked.clear();
            errors.clear();
            d->B_Grava->click();
            QApplication::processEvents();
            // Removed before the checks and the retry, so the second click runs without faults.
            host->setFaultHook(nullptr);
            if (!fired) return;
            SCOPED_TRACE(k);
            EXPECT_EQ(asked.size() + errors.size(), 1) << (asked + errors).join('|').toStdString();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(lista->Q_Empresa->state(), db::Query::State::Edit);
            EXPECT_EQ(field("RAZAO_SOCIAL")->asString(), typed);
            EXPECT_EQ(field("NOME_FANTASIA")->asString(), typed);
            EXPECT_EQ(cell(stored), before);
            // A failed save leaves no history either.
            EXPECT_EQ(cell("select count(*) from tavro_fis.empresa_historico").toInt(), history);
            // The retry must write the row and close the window.
            d->B_Grava->click();
            QApplication::processEvents();
            EXPECT_FALSE(d->isVisible());
        });
        // Faulted or not, the row ends with the typed text in both columns.
        EXPECT_EQ(cell(stored).toString(), typed + "|" + typed);
        // The save that went through recorded its two typed values.
        EXPECT_EQ(cell("select count(*) from tavro_fis.empresa_historico where campo in "
                       "('RAZAO_SOCIAL', 'NOME_FANTASIA')")
                      .toInt(),
                  typedHistory + 2);
        // No fault fired, so every step has been tried.
        if (!fired) break;
        ++failed;
    }
    EXPECT_GT(failed, 15);  // each of the save's 18 to 28 statements, and its commit
    // Each k faults only one step, and exactly one of them is the commit.
    EXPECT_EQ(commits, 1);
    // No failure leaves a transaction open.
    EXPECT_FALSE(host->inTransaction());
    std::printf("company save: %d injected failures, each lost nothing\n", failed);
}
