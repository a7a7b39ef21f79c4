// The filter builder: the statements it returns, the comparisons its buttons write, the
// test run that catches a wrong criterion and refuses anything but one read.
#include "forms/filtro.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "db/database.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"
#include "support/hostile.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/language.h"

namespace {

// The list's own statement, narrowed by its :EMPRESA parameter. Filtro wraps it as the subquery X,
// so criteria and orderings name its five output columns.
const QString kBase = QStringLiteral(
    "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO FROM "
    "TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE CODIGO_EMPRESA = :EMPRESA");

class Filter : public ::testing::Test {
protected:
    // Each test starts from the same four rows and an open list. Dialogs and errors are captured
    // instead of shown, so every message the form gives can be checked afterwards.
    void SetUp() override {
        conn = erp.open();
        database.attach(conn.get());
        // Company 1 gets three rows: key 100 'NF' on 05/02, key 250 'NFS' on 20/03, and key 40
        // 'O''K' on 29/02. Company 2 gets one 'NF' row with key 7, which the EMPRESA = 1 parameter
        // always hides. Every expected row count below follows from these rows.
        db::Executor(*conn).execute(
            QStringLiteral("begin "
                           "insert into tavro_fis.inconsistencia_contabilizacao values (1, "
                           "to_date('05/02/2024','dd/mm/yyyy'), 100, 'NF', 'A1', 'x'); "
                           "insert into tavro_fis.inconsistencia_contabilizacao values (1, "
                           "to_date('20/03/2024','dd/mm/yyyy'), 250, 'NFS', 'B2', 'x'); "
                           "insert into tavro_fis.inconsistencia_contabilizacao values (1, "
                           "to_date('29/02/2024','dd/mm/yyyy'), 40, 'O''K', 'C3', 'x'); "
                           "insert into tavro_fis.inconsistencia_contabilizacao values (2, "
                           "to_date('01/02/2024','dd/mm/yyyy'), 7, 'NF', 'D4', 'x'); "
                           "end;"));
        // The list Filtro is given. Its EMPRESA parameter is the one the built statement must
        // carry over, as ParametersCount and ParametersValues show.
        list.setDatabaseName("Data_Base");
        list.setSqlText(kBase);
        list.paramByName("EMPRESA").setAsInteger(1);
        list.open();
        // Every dialog's text is recorded in asked. A prompt takes the next queued answer, or is
        // cancelled once answers runs out, which ends any button that asks again. Any other dialog
        // is answered Ok.
        ui::Dialogs::setAnswerer([this](const ui::DialogRequest& q) {
            asked << q.text;
            if (q.kind == ui::DialogRequest::Kind::Prompt) {
                if (answers.isEmpty()) return ui::DialogReply{ui::Answer::Cancel, {}};
                return ui::DialogReply{ui::Answer::Ok, answers.takeFirst()};
            }
            return ui::DialogReply{ui::Answer::Ok, {}};
        });
        // Errors reported through the ui handler land in errors. The handler that was there before
        // is kept so TearDown can put it back.
        previous = ui::setErrorHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        // The answerer captures this fixture, so it is cleared before the fixture is destroyed.
        ui::Dialogs::setAnswerer({});
        ui::setErrorHandler(previous);
        database.detach();
    }
    // The rows the returned statement gives with the list's parameter.
    int rowsOf(const QString& sql) {
        // Runs the statement with EMPRESA = 1, so only company 1's three rows can count. The
        // statement must actually open on the database, not just read right.
        db::Query q;
        q.setDatabaseName("Data_Base");
        q.setSqlText(sql);
        q.paramByName("EMPRESA").setAsInteger(1);
        q.open();
        return q.recordCount();
    }
    // An ASSERT inside this void helper returns only from the helper. The caller carries on after
    // a missing or doubled item, with the failure already recorded.
    void select(QListWidget* list, const QString& name) {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        list->setCurrentItem(items[0]);
    }
    // Counts all four rows, with no parameter. Any other count means a criterion changed the
    // table.
    int rowsInTable() {
        return int(db::Executor(*conn)
                       .queryRow(QStringLiteral(
                           "select count(*) from tavro_fis.inconsistencia_contabilizacao"))[0]
                       .toFloat());
    }

    testsupport::ErpDatabase erp{false};
    std::unique_ptr<db::Connection> conn;
    db::Database database{QStringLiteral("Data_Base")};
    db::Query list;
    // Filtro takes the list by pointer.
    db::Query* table = &list;
    QStringList asked, answers, errors;
    ui::ErrorHandler previous;
};

// With true as the second argument, no dialog is shown. The statement is built from the fields set
// beforehand, and nothing is asked, as the last check confirms.
TEST_F(Filter, TheStatementReturnedForEachCombinationOfCriterionExtraConditionAndOrdering) {
    const QString base = "SELECT * FROM ( " + kBase + ") X";
    struct {
        const char* criterion;
        const char* extra;
        QStringList ordering;
        QString expected;
        int rows;
    } cases[] = {
        {"", "", {}, base, 3},
        {"  ", "CHAVE > 50", {}, base + " where (CHAVE > 50)", 2},
        {"ESPECIE = 'NF'", "", {}, base + " where (ESPECIE = 'NF')", 1},
        {"ESPECIE like 'NF%'",
         "CHAVE > 150",
         {},
         base + " where (ESPECIE like 'NF%') AND (CHAVE > 150)",
         1},
        {"",
         "",
         {"CODIGO_EMPRESA desc", "DOCUMENTO"},
         base + "/* Clausula ORDER BY */ order by \"CODIGO_EMPRESA\" desc,DOCUMENTO",
         3},
    };
    for (const auto& c : cases) {
        // A new form for each case, so no criterion, extra condition or ordering carries over.
        forms::TF_FiltroGlobal f;
        f.SQL_MAINTABLE = kBase;
        f.CONDICAO_EXTRA = QString::fromUtf8(c.extra);
        f.MemoWhere->setPlainText(QString::fromUtf8(c.criterion));
        f.ListFieldOrderSelect->addItems(c.ordering);
        const QString sql = f.Filtro(table, true);
        EXPECT_EQ(sql, c.expected);
        EXPECT_EQ(rowsOf(sql), c.rows) << c.criterion;
        EXPECT_EQ(f.ParametersCount, 1);
        EXPECT_EQ(f.ParametersValues[0].name, "EMPRESA");
    }
    EXPECT_TRUE(asked.isEmpty());
}

// Filtro with false runs the dialog modally. The single shot fires once its event loop runs, and
// clicks the buttons as a user would.
TEST_F(Filter, TheOperatorButtonsWriteQuotedComparisonsByTheColumnsKind) {
    forms::TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    QTimer::singleShot(0, [&] {
        select(f.ListFieldWhere, "CHAVE");
        // Each comparison button prompts for a value and appends ` "COLUMN" op value`. The AND and
        // OR buttons append their word between comparisons.
        answers = {"100"};
        f.SpeedButton15->click();
        f.SpeedButton9->click();
        select(f.ListFieldWhere, "ESPECIE");
        // The contains button trims the answer and doubles its quote, giving like '%O''K%'. The
        // equality button on the next lines keeps the trailing space: = 'O''K '.
        answers = {"  O'K "};
        f.SpeedButton11->click();
        f.SpeedButton8->click();
        answers = {"O'K "};
        f.SpeedButton3->click();
        f.SpeedButton9->click();
        // A number column given something else than a number gets a literal.
        select(f.ListFieldWhere, "CHAVE");
        answers = {"1 or 1=1"};
        f.SpeedButton6->click();
        f.SpeedButton9->click();
        select(f.ListFieldWhere, "DATA");
        // The between button prompts twice, once per bound, and writes each bound through TO_DATE
        // with a DD-MM-YYYY mask.
        answers = {"1/2/2024", "29/02/2024"};
        f.SpeedButton12->click();
        const QString built = f.MemoWhere->toPlainText();
        // An invalid date appends nothing.
        answers = {"31/02/2024"};
        f.SpeedButton3->click();
        EXPECT_EQ(f.MemoWhere->toPlainText(), built);
        // OK runs the criterion on the database before closing. "CHAVE" <> '1 or 1=1' is refused
        // there, so the form shows its message and stays open.
        f.B_OK->click();
        // The number column compared with that text is refused, as Oracle refuses it
        // (ORA-01722): the filter says so and stays open.
        if (f.isVisible()) f.B_Cancela->click();
    });
    // A cancelled filter returns the list's statement unchanged. The criterion text is left in
    // MemoWhere for the check below.
    EXPECT_EQ(f.Filtro(table, false), table->sqlText());  // cancelled: the list stays
    EXPECT_EQ(f.MemoWhere->toPlainText(),
              " \"CHAVE\" >= 100 AND  \"ESPECIE\" like '%O''K%' OR  \"ESPECIE\" = 'O''K ' AND  "
              "\"CHAVE\" <> '1 or 1=1' AND "
              " \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', "
              "'DD-MM-YYYY')");
    EXPECT_TRUE(errors.isEmpty());
    // The refusal is shown to the user as a message dialog. It does not reach the error handler.
    EXPECT_TRUE(asked.last().startsWith("Erro no filtro!")) << asked.last().toStdString();
    // Without the two comparisons that exclude every row, the dates find February's.
    EXPECT_EQ(rowsOf("SELECT * FROM ( " + kBase +
                     ") X where \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
                     "TO_DATE('29/02/2024', 'DD-MM-YYYY')"),
              2);
}

// Hostile values through the comparison buttons of a text and a number column: each
// finds the rows that hold it (none, or the one with a quote) or is refused with the
// filter's message, and the table stays as it was.
TEST_F(Filter, HostileValuesAreComparedAsValuesOnly) {
    // Company 1's ESPECIE values, from which the expected matches are counted.
    const QStringList especies = {"NF", "NFS", "O'K"};  // company 1's
    int tried = 0;
    for (const QString& value : testsupport::hostileTexts()) {
        SCOPED_TRACE(value.left(40).toStdString());
        // Each value is tried on a text column and a number column, through both the equality
        // button (SpeedButton3) and the contains button (SpeedButton11).
        for (const char* column : {"ESPECIE", "CHAVE"}) {
            for (const bool contendo : {false, true}) {
                // Cleared on every try, so asked.last() belongs to this try's dialog.
                asked.clear();
                forms::TF_FiltroGlobal f;
                f.SQL_MAINTABLE = kBase;
                bool refused = false;
                QTimer::singleShot(0, [&] {
                    select(f.ListFieldWhere, column);
                    answers = {value};
                    (contendo ? f.SpeedButton11 : f.SpeedButton3)->click();
                    f.B_OK->click();
                    // A form still visible after OK means the check refused the criterion.
                    refused = f.isVisible();
                    if (refused) f.B_Cancela->click();
                });
                const QString sql = f.Filtro(table, false);
                ++tried;
                if (refused) {
                    EXPECT_TRUE(asked.last().startsWith("Erro no filtro!"))
                        << asked.last().toStdString();
                    // Only a NUL, or a number column compared with a text that is no number
                    // (as Oracle, every engine refuses to read it as one).
                    EXPECT_TRUE(value.contains(QChar(0)) || QLatin1String(column) == "CHAVE");
                    continue;
                }
                // For ESPECIE, contains counts the values holding the trimmed text, and equality
                // counts exact matches with the text untrimmed. For example, "K" contained gives 1
                // ("O'K"), and "NF" compared for equality gives 1. For CHAVE, a value that passes
                // must find no row.
                qsizetype expected = 0;
                if (QLatin1String(column) == "ESPECIE")
                    for (const QString& e : especies)
                        expected += contendo ? e.contains(value.trimmed()) : e == value;
                try {
                    EXPECT_EQ(rowsOf(sql), expected) << column << (contendo ? " contendo" : " =");
                } catch (const db::DbError& e) {
                    // SQLite's patterns stop at 50,000 characters: the user reads that the
                    // database did not take the statement (SQLite gives that no code of its
                    // own).
                    EXPECT_TRUE(contendo && value.size() > 50000) << e.what();
                    // The coded message goes through the database's own error translation, which
                    // must give the Portuguese sentence the user reads.
                    EXPECT_TRUE(db::Executor(*conn)
                                    .queryRow("select tavro.pkg_erro.mensagem_erro(:1) from dual",
                                              {db::Value::fromText(e.codedMessage())})[0]
                                    .toString()
                                    .startsWith("O banco de dados não aceitou o comando"))
                        << e.what();
                }
            }
        }
    }
    // No value changed the table: all four seeded rows remain.
    EXPECT_EQ(rowsInTable(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    // Reports how many tries were made: each hostile text times two columns times two buttons.
    std::printf("filter: %d hostile values\n", tried);
}

// No column is selected in the list of fields.
TEST_F(Filter, ButtonsWithoutAColumnSaySoAndAppendNothing) {
    forms::TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    QTimer::singleShot(0, [&] {
        // The equality button still prompts for its value and takes "1". Together, the three
        // clicks give one error through the handler and the two "Selecione" messages.
        answers = {"1"};
        f.SpeedButton3->click();
        f.SpeedButton12->click();
        f.SpeedButton7->click();
        f.B_Cancela->click();
    });
    // Cancelled, so the list's statement comes back unchanged. The empty MemoWhere shows that none
    // of the three clicks wrote anything.
    EXPECT_EQ(f.Filtro(table, false), list.sqlText());
    EXPECT_EQ(asked, QStringList({"Valor igual a", "Selecione um campo disponível!",
                                  "Selecione um campo disponível!"}));
    EXPECT_EQ(errors, QStringList{"Nenhum campo foi selecionado !"});
    EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
}

TEST_F(Filter, AWrongCriterionOrAnythingButOneReadIsCaughtBeforeTheDialogCloses) {
    // The sequence is read before the attempts. Only this read and the one after may advance it.
    const QString before =
        db::Executor(*conn)
            .queryRow("select tavro_fis.sq_empresa_hist_bancario_efd.nextval from dual")[0]
            .toString();
    // Each criterion must fail the check on OK. That covers a syntax error, a second statement, a
    // subquery that would take a sequence value, and an unknown column.
    const char* refused[] = {
        "CHAVE >",                                                                     // not SQL
        "CHAVE = 1); delete from tavro_fis.inconsistencia_contabilizacao; select (1",  // a second
                                                                                       // statement
        "CHAVE = (select tavro_fis.sq_empresa_hist_bancario_efd.nextval from dual)",   // takes a
                                                                                       // sequence
                                                                                       // value
        "NAO_EXISTE = 1",
    };
    // Each criterion is tried once with the dialog shown and once hidden.
    for (const char* criterion : refused) {
        asked.clear();
        forms::TF_FiltroGlobal f;
        f.SQL_MAINTABLE = kBase;
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            f.MemoWhere->setPlainText(QString::fromUtf8(criterion));
            f.B_OK->click();
            stayedOpen = f.isVisible();
            f.B_Cancela->click();
        });
        EXPECT_EQ(f.Filtro(table, false), list.sqlText()) << criterion;
        EXPECT_TRUE(stayedOpen) << criterion;
        // One message per criterion, headed by the fixed text, with the database's detail after
        // it.
        ASSERT_EQ(asked.size(), 1) << criterion;
        EXPECT_TRUE(asked[0].startsWith(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"))
            << asked[0].toStdString();
        // Hidden, the same message and a silent stop the caller sees as an abort.
        f.MemoWhere->setPlainText(QString::fromUtf8(criterion));
        // A hidden run shows the same message, then throws db::Abort so the caller stops without
        // another error.
        EXPECT_THROW(f.Filtro(table, true), db::Abort);
    }
    EXPECT_EQ(rowsInTable(), 4);
    const double next =
        db::Executor(*conn)
            .queryRow("select tavro_fis.sq_empresa_hist_bancario_efd.nextval from dual")[0]
            .toFloat();
    // If before read 10, next must be 11. Neither check evaluated the nextval criterion, and no
    // statement deleted rows.
    EXPECT_EQ(next, before.toDouble() + 1);
    EXPECT_TRUE(errors.isEmpty());
}

// The user reads why the database refused the criterion in Portuguese, never in the
// engine's words: a word that is no column of the list (a text typed without its quotes, or
// a name misspelt) is named, with what to do; other refusals in the database's wording.
TEST_F(Filter, ARefusedCriterionIsExplainedInPortugueseWithWhatToDo) {
    // The fixed head every refusal starts with. The explanation for the case follows it directly.
    const QString head = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";
    struct Case {
        const char* criterion;
        const char* said;  // null: as the engine allows it, nothing to say
    };
    const Case cases[] = {
        {"ESPECIE = CEREALISTA",
         "CEREALISTA não é um campo da lista. Um texto a comparar vai entre aspas simples: "
         "'CEREALISTA'. Se for um campo, confira o nome em \"Campos disponíveis\"."},
        {"especie = 'NF' and upper(documnto) like 'A%'",
         "documnto não é um campo da lista. Um texto a comparar vai entre aspas simples: "
         "'documnto'. Se for um campo, confira o nome em \"Campos disponíveis\"."},
        {"\"ESPECIES\" = 'NF'",
         "ESPECIES não é um campo da lista. Um texto a comparar vai entre aspas simples: "
         "'ESPECIES'. Se for um campo, confira o nome em \"Campos disponíveis\"."},
        // A word is no number: the database's words for it.
        {"CHAVE = 'cem'",
         "Número inválido: um valor que devia ser número não é. Confira o valor digitado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        asked.clear();
        forms::TF_FiltroGlobal f;
        f.SQL_MAINTABLE = kBase;
        QTimer::singleShot(0, [&] {
            f.MemoWhere->setPlainText(QString::fromUtf8(c.criterion));
            f.B_OK->click();
            if (f.isVisible()) f.B_Cancela->click();
        });
        f.Filtro(table, false);
        // A null said expects no message at all.
        if (!c.said) {
            EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
            continue;
        }
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], head + QString::fromUtf8(c.said));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(Filter, InEnglishItsCaptionsPromptsAndMessagesAreEnglish) {
    auto& languages = ui::LanguageDispatcher::instance();
    // Set before the form is built, so its captions and prompts come out in English. Portuguese is
    // restored after Filtro returns, for the tests that follow.
    languages.setLanguage(ui::LanguageDispatcher::English);
    forms::TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    QStringList captions;
    QTimer::singleShot(0, [&] {
        captions << f.windowTitle() << f.PageControl1->tabText(0) << f.B_Cancela->text()
                 << f.SpeedButton9->text() << f.SpeedButton3->toolTip();
        select(f.ListFieldWhere, "CHAVE");
        answers = {"100"};
        // The greater-than prompt is the first message asked. Its comparison is then overwritten
        // by the broken criterion, so OK gives the second message.
        f.SpeedButton16->click();
        f.MemoWhere->setPlainText("CHAVE >");
        f.B_OK->click();
        f.B_Cancela->click();
    });
    f.Filtro(table, false);
    languages.setLanguage(ui::LanguageDispatcher::Portuguese);
    EXPECT_EQ(captions, (QStringList{"Filter", "Selection Criteria", "&Cancel", "AND", "Equal"}));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], "Greater than");
    // The fixed part is translated, the database's detail follows as it came.
    EXPECT_TRUE(asked[1].startsWith("Filter error!\rCheck the SELECTION CRITERIA for errors.\r"))
        << asked[1].toStdString();
    EXPECT_GT(asked[1].size(),
              QString("Filter error!\rCheck the SELECTION CRITERIA for errors.\r").size());
}

TEST_F(Filter, TheOrderingPageOffersEachColumnOnce) {
    forms::TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    // fromCommaText keeps a quoted item whole, space included. The ordering starts with "CHAVE
    // desc" and DOCUMENTO already chosen.
    f.ListFieldOrderSelect->addItems(forms::fromCommaText("\"CHAVE desc\",DOCUMENTO"));
    QStringList offered, afterAdd, afterRemove;
    auto items = [](QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    };
    QTimer::singleShot(0, [&] {
        // Of the five columns, CHAVE and DOCUMENTO are already in the ordering, so only the other
        // three are offered.
        offered = items(f.ListFieldOrder);
        select(f.ListFieldOrder, "ESPECIE");
        // With desc checked, the added column is written as "ESPECIE desc".
        f.ckDesc->setChecked(true);
        f.B_adiciona->click();
        afterAdd = items(f.ListFieldOrderSelect);
        // Row 2 is the "ESPECIE desc" just added. Removing it returns ESPECIE to the available
        // list without the desc, leaving the first two orderings for the statement.
        f.ListFieldOrderSelect->setCurrentRow(2);
        f.B_Remove->click();
        afterRemove = items(f.ListFieldOrder);
        f.B_OK->click();
    });
    f.Filtro(table, false);
    EXPECT_EQ(offered, QStringList({"CODIGO_EMPRESA", "DATA", "ESPECIE"}));
    EXPECT_EQ(afterAdd, QStringList({"CHAVE desc", "DOCUMENTO", "ESPECIE desc"}));
    EXPECT_EQ(afterRemove, QStringList({"CODIGO_EMPRESA", "DATA", "ESPECIE"}));
    EXPECT_TRUE(
        f.ResultCommand.endsWith("/* Clausula ORDER BY */ order by \"CHAVE\" desc,DOCUMENTO"));
    // Items holding a space are quoted and the others are left bare. The round trip keeps embedded
    // quotes and an empty item.
    EXPECT_EQ(forms::commaText(afterAdd), "\"CHAVE desc\",DOCUMENTO,\"ESPECIE desc\"");
    EXPECT_EQ(forms::fromCommaText(forms::commaText({"a \"b\"", "", "c"})),
              QStringList({"a \"b\"", "", "c"}));
}

TEST_F(Filter, TheLaterBaseClosesOnlyWhenTheFocusedControlLetsGo) {
    // The focused control's onExit throws db::Abort while refuse is set, which must stop the close
    // button from closing.
    forms::TFilter5 f;
    auto* edit = new ui::Edit(&f);
    f.body()->addWidget(edit);
    bool refuse = true;
    edit->onExit = [&](QWidget*) {
        if (refuse) throw db::Abort();
    };
    int result = -1;
    QTimer::singleShot(0, [&] {
        // The window must be active for setFocus to take, as the hasFocus check right after
        // confirms.
        QApplication::setActiveWindow(&f);
        edit->setFocus();
        EXPECT_TRUE(edit->hasFocus());
        // The edit refuses to let go, so this first click leaves the dialog open.
        f.SpeedButton2->click();
        const bool open = f.isVisible();
        refuse = false;
        edit->setFocus();
        // Now the edit lets go, so the second click accepts and ends exec.
        f.SpeedButton2->click();
        EXPECT_TRUE(open);
    });
    result = f.exec();
    EXPECT_EQ(result, QDialog::Accepted);
}

}  // namespace
