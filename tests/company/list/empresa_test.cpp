// The company list over the demo companies of the stand-in, driven as the host drives it:
// the clock check of the modal opening, the defaults of a new company, the writes of the
// company record (old code, expressions, scrambled passwords), the delete and the listing.
#include "company/list/empresa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "company/detail/empresadetalhe.h"
#include "company/module_fixture.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "forms/listagem.h"
#include "frame/erro.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

using company::TF_Empresa;

// Fixture for the company list tests. It keeps the clock sources as they were before the test and
// puts them back in TearDown, so a test that swaps relogios().servidor or .local leaves the next
// test with the real clocks.
class Empresa : public ModuleFixture {
protected:
    // The clocks go back before the base TearDown, while the module fixture is still up.
    void TearDown() override {
        company::relogios() = saved;
        ModuleFixture::TearDown();
    }
    // Makes the window the active one and waits for it, so that focus checks and key clicks inside
    // it reach their widgets.
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Copied when the fixture is built, before any test body replaces a clock.
    company::Relogios saved = company::relogios();
};

// The clock values are in days (a second is 1/86400 of one). 2/24 is two hours and 0.125 is three
// hours, so a gap of exactly three hours still opens the list, and three hours plus one second,
// either way, does not.
TEST_F(Empresa, TheModalListOpensOnlyWhenTheClocksAgreeWithinThreeHours) {
    const double server = 46000.5, second = 1.0 / 86400;
    struct {
        double local;
        bool shown;
    } cases[] = {{server - 2.0 / 24, true},        {server + 2.0 / 24, true},
                 {server - 0.125, true},           {server + 0.125, true},
                 {server - 0.125 - second, false}, {server + 0.125 + second, false}};
    // Each case replaces both clock functions. Each lambda captures its value by copy, so it stays
    // valid after the loop moves on.
    for (const auto& c : cases) {
        company::relogios().servidor = [server] { return server; };
        company::relogios().local = [c] { return c.local; };
        // Cleared per case, so the check below counts only this case's message.
        asked.clear();
        QString opened;
        // ex_empresa with 1 opens the list modally. whileModal records the title of the window
        // that comes up, if any.
        whileModal([&](QWidget* w) { opened = w->windowTitle(); }, [] { ex_empresa(0, 1); });
        // On failure this prints the gap in hours, for example 3.0003 for the last case.
        EXPECT_EQ(opened == "Empresa", c.shown) << (c.local - server) * 24;
        EXPECT_EQ(asked.isEmpty(), c.shown) << (c.local - server) * 24;
        if (!c.shown) {
            EXPECT_EQ(asked,
                      QStringList{"Data/hora do servidor é muito diferente do computador local."});
        }
        // Freed in both branches: nothing of it is left with the module.
        EXPECT_TRUE(
            frame::ModuleApplication::instance()->window()->findChildren<TF_Empresa*>().isEmpty());
    }
    // Non-modal: no check, shown at once; closing only hides it, and each call makes another.
    company::relogios().local = [server] { return server + 1; };
    // The local clock is now a whole day ahead, which the modal check would refuse. The empty
    // 'asked' at the end shows that the non-modal path never ran the check.
    asked.clear();
    ex_empresa(0, 0);
    ex_empresa(0, 0);
    const auto windows =
        frame::ModuleApplication::instance()->window()->findChildren<TF_Empresa*>();
    // Two calls give two windows, and the closed one is still a child of the module window
    // afterwards.
    ASSERT_EQ(windows.size(), 2);
    EXPECT_TRUE(windows[0]->isVisible());
    windows[0]->close();
    EXPECT_FALSE(windows[0]->isVisible());
    EXPECT_EQ(frame::ModuleApplication::instance()->window()->findChildren<TF_Empresa*>().size(),
              2);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Empresa, TheListShowsOnlyCompaniesOfAKnownStateAndCountry) {
    // Company 2 gets a state that does not exist and company 3 a country that does not exist. Only
    // the filter on known state and country can drop them.
    db::Executor(*host).execute("update tavro_fis.empresa set uf = 'XX' where codigo_empresa = 2");
    db::Executor(*host).execute(
        "update tavro_fis.empresa set id_pais = 999 where codigo_empresa = 3");
    TF_Empresa w;
    w.show();
    QStringList codes;
    for (w.Q_Empresa->first(); !w.Q_Empresa->eof(); w.Q_Empresa->next())
        codes << w.Q_Empresa->fieldByName("CODIGO_EMPRESA")->asString();
    EXPECT_FALSE(codes.contains("2"));
    EXPECT_FALSE(codes.contains("3"));
    EXPECT_TRUE(codes.contains("1"));
    // Ten grid columns, the same ten the listing test expects as report headers.
    EXPECT_EQ(w.DBGrid1->dataModel()->columnCount(), 10);
    EXPECT_EQ(w.DBGrid1->column(1).title, "Razão Social");
    EXPECT_EQ(w.Q_Empresa->fieldByName("CEP")->editMask, "00000\\-000;1;_");
    EXPECT_EQ(w.Q_Empresa->fieldByName("TAXA")->displayFormat, "##0.00");
    EXPECT_FALSE(w.Permisses1->isVisible());
    EXPECT_TRUE(w.B_Print->isEnabled());
    // Both flags come from the configuration as the list is shown, and the demo configuration
    // holds 0 for both.
    EXPECT_EQ(w.plano_contas_unificado, 0);
    EXPECT_EQ(w.utiliza_fundersul, 0);
}

// The list is shown without its detail window, which is built once the list is painted
// (or at the first opening, if that comes sooner).
TEST_F(Empresa, TheDetailWindowIsBuiltAfterTheListIsPainted) {
    {
        // Kept in its own block, so that destroying the list can be seen to clear the global
        // detail pointer afterwards.
        TF_Empresa w;
        w.show();
        // Showing the list alone does not build the detail window.
        EXPECT_EQ(company::F_EmpresaDetalhe, nullptr);
        w.repaint();
        // QTRY_VERIFY keeps the event loop running until the build that follows the paint has
        // happened.
        QTRY_VERIFY(company::F_EmpresaDetalhe != nullptr);
        EXPECT_EQ(company::F_EmpresaDetalhe, w.detalhe());
        EXPECT_EQ(company::F_EmpresaDetalhe->DBEdit1->text(),
                  w.Q_Empresa->fieldByName("CODIGO_EMPRESA")->asString());
    }
    EXPECT_EQ(company::F_EmpresaDetalhe, nullptr);
    // This list is never shown or painted. detalhe() still hands back the window that the global
    // now points to.
    TF_Empresa hidden;
    EXPECT_EQ(hidden.detalhe(), company::F_EmpresaDetalhe);
}

TEST_F(Empresa, ANewCompanyStartsWithItsDefaultsAndAnEmptyBlocoKDateStopsIt) {
    TF_Empresa w;
    w.show();
    QMap<QString, QString> seen;
    // The defaults are read while the detail window for the new record is open. When that window
    // closes unsaved, the insert is cancelled.
    whileModal(
        [&](QWidget*) {
            for (const char* c :
                 {"TIPO_PESSOA", "UTILIZA_PROXY", "PARTICIPA_CREDITO_COBRANCA",
                  "PERIODICIDADE_REMESSA_SERASA", "PUBLICACAO_CONCILIA_SERASA",
                  "DIAS_CONCILIA_SERASA", "NATUREZA_OPERACAO_PEFIN", "TIPO_INSPECAO",
                  "GERA_BLOCO_1010_EFD_FISCAL", "GERA_REGISTRO_E116_DIFAL",
                  "INCIDENCIA_TRIB_PIS_COFINS", "GRAVAR_SENHA_PDV", "CONS_DIF_ALIQUOTA_D737",
                  "DATA_VIGENCIA_BLOCO_K", "CODIGO_EMPRESA", "INSS"})
                seen[c] = w.Q_Empresa->fieldByName(c)->asString();
        },
        [&] { w.B_Novo->click(); });
    const QMap<QString, QString> expected{{"TIPO_PESSOA", "F"},
                                          {"UTILIZA_PROXY", "1"},
                                          {"PARTICIPA_CREDITO_COBRANCA", "1"},
                                          {"PERIODICIDADE_REMESSA_SERASA", "M"},
                                          {"PUBLICACAO_CONCILIA_SERASA", "2"},
                                          {"DIAS_CONCILIA_SERASA", "10"},
                                          {"NATUREZA_OPERACAO_PEFIN", "NF"},
                                          {"TIPO_INSPECAO", "SIF"},
                                          {"GERA_BLOCO_1010_EFD_FISCAL", "1"},
                                          {"GERA_REGISTRO_E116_DIFAL", "1"},
                                          {"INCIDENCIA_TRIB_PIS_COFINS", "1"},
                                          {"GRAVAR_SENHA_PDV", "0"},
                                          {"CONS_DIF_ALIQUOTA_D737", "I"},
                                          {"DATA_VIGENCIA_BLOCO_K", "01/01/2017"},
                                          {"CODIGO_EMPRESA", ""},
                                          {"INSS", "0"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(w.Q_Empresa->state(), db::Query::State::Browse);  // closed without saving: cancelled
    // With no Bloco K start date in the configuration, the new record is refused before any window
    // opens, and the one error names the missing column.
    db::Executor(*host).execute("update tavro.config_tavro set data_vigencia_bloco_k = null");
    bool shown = false;
    whileModal([&](QWidget*) { shown = true; }, [&] { w.B_Novo->click(); });
    EXPECT_FALSE(shown);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("DATA_VIGENCIA_BLOCO_K")) << errors[0].toStdString();
}

TEST_F(Empresa, AStoredCompanysCodeCannotBeTypedAndTheExpressionsStoreTheirValues) {
    TF_Empresa w;
    w.show();
    // Company 4 is opened for change, so its code field is read-only.
    ASSERT_TRUE(w.Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(4)));
    whileModal(
        [&](QWidget* d) {
            activate(d);
            auto* det = company::F_EmpresaDetalhe;
            EXPECT_TRUE(det->DBEdit2->hasFocus());  // the code is read-only
            // These keys go to the read-only code edit. The count of 0 for code 44 below shows
            // they never reach the record.
            det->DBEdit1->setFocus();
            det->DBEdit1->selectAll();
            QTest::keyClicks(det->DBEdit1, "44");
            det->DBEdit2->setFocus();
            det->DBEdit2->selectAll();
            QTest::keyClicks(det->DBEdit2, "Joao Batista da Silva ME");
            // Zeros in these two fields are stored as NULL.
            for (const char* c : {"METODO_AJUS_TIPO_CREDITO", "METODO_AJUS_CODIGO_AJUSTE"})
                w.Q_Empresa->fieldByName(c)->setAsInteger(0);
            // These cleared fields are stored as "0", or as "I" for CONS_DIF_ALIQUOTA_D737.
            for (const char* c : {"GERA_REGISTRO_C197_PCAT66", "GERA_REGISTRO_D197_PCAT66",
                                  "GERAR_REGISTRO_D737", "CONS_DIF_ALIQUOTA_D737"})
                w.Q_Empresa->fieldByName(c)->clear();
            // Setting this flag is what stores 1 in mov_receber_1601.
            w.Q_Empresa->fieldByName("GERAR_REGISTRO_1601")->setAsInteger(1);
            det->B_Grava->click();
        },
        [&] { w.B_Altera->click(); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(cell("select count(*) from tavro_fis.empresa where codigo_empresa = 44").toInt(), 0);
    const QVector<db::Value> row = db::Executor(*host).queryRow(
        "select razao_social, metodo_ajus_tipo_credito, metodo_ajus_codigo_ajuste, "
        "gera_registro_c197_pcat66, "
        "gera_registro_d197_pcat66, gerar_registro_d737, cons_dif_aliquota_d737, mov_receber_1601 "
        "from tavro_fis.empresa where codigo_empresa = 4");
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[0].toString(), "Joao Batista da Silva ME");
    EXPECT_TRUE(row[1].isNull());
    EXPECT_TRUE(row[2].isNull());
    EXPECT_EQ(row[3].toString(), "0");
    EXPECT_EQ(row[4].toString(), "0");
    EXPECT_EQ(row[5].toString(), "0");
    EXPECT_EQ(row[6].toString(), "I");
    EXPECT_EQ(row[7].toString(), "1");  // register 1601 takes the receivables
    EXPECT_EQ(w.Q_Empresa->fieldByName("CODIGO_EMPRESA")->asString(), "4");
}

TEST_F(Empresa, MailboxPasswordsAreScrambledAtRestReadableInEditAndScrambledOnce) {
    // Both passwords are written unscrambled, straight into the table.
    db::Executor(*host).execute(
        "update tavro_fis.empresa set senha_financ = 'antiga', senha_faturamento = 'fatura' where "
        "codigo_empresa = 1");
    TF_Empresa w;
    w.show();
    ASSERT_TRUE(w.Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(1)));
    db::Query* q = w.Q_Empresa;
    q->edit();
    EXPECT_EQ(q->fieldByName("SENHA_FINANC")->asString(),
              "antiga");  // a value stored plain is kept
    // The semicolon checks that the value comes back whole after scrambling.
    q->fieldByName("SENHA_AUTENTICACAO")->setAsString("compras;123");
    // Refused by the database (a name longer than the column): nothing written, readable again.
    q->fieldByName("RAZAO_SOCIAL")->setAsString(QString(101, 'x'));
    // The save runs without the detail window on screen: its MainTable points at the list's query,
    // and Grava is called directly.
    auto* det = w.detalhe();
    det->MainTable = q;
    // The refused write throws, and the checks that follow show that the record is still being
    // edited and that both passwords are still readable. A second save therefore starts from the
    // plain texts and scrambles them only once.
    EXPECT_ANY_THROW(det->Grava());
    EXPECT_EQ(q->state(), db::Query::State::Edit);
    EXPECT_EQ(q->fieldByName("SENHA_AUTENTICACAO")->asString(), "compras;123");
    EXPECT_EQ(q->fieldByName("SENHA_FINANC")->asString(), "antiga");
    q->fieldByName("RAZAO_SOCIAL")->setAsString("Tavro Alimentos do Pantanal Ltda");
    // The same edit, now with a valid name, is written.
    det->Grava();
    const QString compras =
        cell("select senha_autenticacao from tavro_fis.empresa where codigo_empresa = 1")
            .toString();
    const QString financ =
        cell("select senha_financ from tavro_fis.empresa where codigo_empresa = 1").toString();
    EXPECT_FALSE(compras.contains("compras"));
    EXPECT_EQ(frame::Decrypt(compras), "compras;123");  // scrambled exactly once
    EXPECT_EQ(frame::Decrypt(financ), "antiga");
    // senha_faturamento comes back exactly as it was stored, not scrambled on this save.
    EXPECT_EQ(
        cell("select senha_faturamento from tavro_fis.empresa where codigo_empresa = 1").toString(),
        "fatura");
    // Opening the record for edit again shows the password as typed. The cancel leaves the row
    // unchanged.
    q->edit();
    EXPECT_EQ(q->fieldByName("SENHA_AUTENTICACAO")->asString(), "compras;123");
    q->cancel();
}

TEST_F(Empresa, DeleteAsksAndAReferencedCompanyIsRefusedWithTheTranslation) {
    // Company 9 has no rows referring to it, so the database lets it be deleted.
    db::Executor(*host).execute(
        "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) "
        "values (9, 'Empresa sem movimento', 'MS', 1)");
    TF_Empresa w;
    w.show();
    ASSERT_TRUE(w.Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(9)));
    // "No" to the confirmation: the row stays.
    answers = {ui::Answer::No};
    w.B_Exclui->click();
    EXPECT_EQ(cell("select count(*) from tavro_fis.empresa where codigo_empresa = 9").toInt(), 1);
    answers = {ui::Answer::Yes};
    w.B_Exclui->click();
    EXPECT_EQ(cell("select count(*) from tavro_fis.empresa where codigo_empresa = 9").toInt(), 0);
    EXPECT_TRUE(errors.isEmpty());
    // Company 1 has fiscal benefits: the database refuses, the error window tells why.
    ui::setErrorHandler([](const std::exception& e) { frame::F_Erro->Translate(nullptr, e); });
    ASSERT_TRUE(w.Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(1)));
    answers = {ui::Answer::Yes};
    QString shown;
    // Records the text of the error window that comes up during the delete.
    whileModal([&](QWidget* e) { shown = static_cast<frame::TF_Erro*>(e)->Memo1->toPlainText(); },
               [&] { w.B_Exclui->click(); });
    EXPECT_TRUE(shown.startsWith("Operação não permitida")) << shown.toStdString();
    EXPECT_TRUE(w.Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(1)));
    EXPECT_EQ(cell("select count(*) from tavro_fis.empresa where codigo_empresa = 1").toInt(), 1);
}

// Each tuple is (id, company, account, description, active, parent id). Account 88003 is the
// parent of 88004, which makes 88003 not last-level.
TEST_F(Empresa, AnActiveAccountIsOneOfTheLastLevelOfTheCompanyOrOfItsHeadOffice) {
    db::Executor ex(*host);
    const char* accounts[] = {"(900001, 1, 88001, 'Analítica ativa', 1, null)",
                              "(900002, 1, 88002, 'Analítica inativa', 0, null)",
                              "(900003, 1, 88003, 'Sintética', 1, null)",
                              "(900004, 1, 88004, 'Filha da sintética', 1, 900003)",
                              "(900005, 3, 88005, 'De outra empresa', 1, null)"};
    for (const char* a : accounts)
        ex.execute(QStringLiteral("insert into tavro_fis.conta_contabil (codigo_conta_contabil, "
                                  "codigo_empresa, conta, "
                                  "descricao, ativa, codigo_conta_superior) values ") +
                   a);
    // Company 1 becomes the head office of company 2, so company 2 also sees company 1's accounts.
    ex.execute(
        "insert into tavro_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 2)");
    TF_Empresa w;
    w.show();
    struct {
        int empresa;
        double conta;
        bool ativa;
    } cases[] = {{1, 88001, true},  {1, 88002, false}, {1, 88003, false}, {1, 88004, true},
                 {1, 88005, false}, {2, 88001, true},  {1, 77777, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(w.Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(c.empresa)));
        // ContaAtiva works on the list's current row, so each case first moves to its company.
        EXPECT_EQ(w.ContaAtiva(c.conta), c.ativa) << c.empresa << " " << c.conta;
    }
}

TEST_F(Empresa, TheListingHasTheTenColumnsOfTheGrid) {
    TF_Empresa w;
    w.show();
    forms::TF_Listagem r;
    // The report is built from the grid, so its column headers follow the grid's titles.
    r.CriaRelatorio(w.DBGrid1);
    QStringList titles;
    for (const report::Element& e : r.band(report::Band::Kind::ColumnHeader).elements)
        titles << e.text;
    // The name column is 190 wide, scaled the way the grid scales its widths.
    EXPECT_EQ(w.DBGrid1->columnWidth(1), ui::scaledWidth(w.DBGrid1, 190));
    EXPECT_EQ(titles, QStringList({"Código", "Razão Social", "Endereço", "Número", "Bairro",
                                   "Cidade", "Uf", "Cep", "Fone", "Fax"}));
    QString preview;
    // Printing opens a modal print preview, and its class name is recorded.
    whileModal([&](QWidget* p) { preview = p->metaObject()->className(); },
               [&] { w.B_Print->click(); });
    EXPECT_EQ(preview, "QPrintPreviewDialog");
}

}  // namespace
