// The lookup dialogs driven by keys and clicks: the statement lines each search and title
// click leave (the list windows rely on them), what comes back, and the later generation.
#include "forms/pesquisa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "../support/model_check.h"
#include "db/database.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"
#include "support/hostile.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

// Tests for the city and postcode lookup dialogs of three generations and for the multi-selection
// report dialog, run against the test ERP database. The Lookup fixture attaches that database
// under the name "Data_Base" and collects reported exceptions in errors. Each Open runs a modal
// loop and only returns once the dialog closes. So each test first schedules a
// QTimer::singleShot(0, ...) lambda, which runs inside that loop, acts on the dialog, copies the
// statement lines into locals and closes the dialog. The assertions then run after Open returns,
// on those copies and on the value Open gave back.
const QString kCities = QStringLiteral(
    "Select id_cidade \"Código\", descricao \"Descrição\" from tavro_fin.cidade order by "
    "descricao");

// Each test gets its own connection and Database. The error handler is swapped in SetUp and put
// back in TearDown, so a message reported by one test never lands in another test's errors.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erp.open();
        database.attach(conn.get());
        // The replaced handler is kept in previous so TearDown can restore it. Every exception the
        // dialogs report through ui ends up as one entry in errors, which the tests then count or
        // check is empty.
        previous = ui::setErrorHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        ui::setErrorHandler(previous);
        // The handler is restored before the database is detached, so anything reported while
        // detaching goes to the earlier handler.
        database.detach();
    }
    // Checks such as hasFocus only hold in the active window. A failed ASSERT here returns from
    // this helper only; the lambda that called it carries on.
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    testsupport::ErpDatabase erp{false};
    std::unique_ptr<db::Connection> conn;
    db::Database database{QStringLiteral("Data_Base")};
    QStringList errors;
    ui::ErrorHandler previous;
};

// The expected pattern for " d'Oeste " shows that the word is trimmed and its quote doubled. With
// the fifth case every quote is doubled, so "x' or '1'='1" stays one literal. Every predicate ends
// in a space.
TEST(Predicado, QuotesTheWordWhateverTheOperator) {
    forms::TF_PesquisaGlobal2 d;
    const char* cases[][3] = {{"Contendo", " d'Oeste ", "LIKE '%d''Oeste%' "},
                              {"Iniciado", "ab", "LIKE 'ab%' "},
                              {"Finalizado", "ab", "LIKE '%ab' "},
                              {"=", "10", "= '10' "},
                              {"<>", "x' or '1'='1", "<> 'x'' or ''1''=''1' "}};
    // Streaming the operator name labels whichever case fails.
    for (const auto& c : cases) EXPECT_EQ(d.Predicado(c[0], c[1]), QString::fromUtf8(c[2])) << c[0];
}

// Return in the column box and the keypad Enter in the operator box must both start a search. The
// default capitals mode turns "grande" into GRANDE.
TEST_F(Lookup, EnterInTheFieldOrTheOperatorBoxSearchesToo) {
    forms::TF_PesquisaGlobal2 d;
    QStringList byField, byOperator;
    QTimer::singleShot(0, [&] {
        activate(&d);
        d.Word_Search->setText("grande");
        d.ComboBox1->setFocus();
        QTest::keyClick(d.ComboBox1, Qt::Key_Return);
        // sql() gives the statement as a list of lines. Four head lines wrap the statement, so
        // index 4 is the WHERE line.
        byField = d.Query->sql();
        d.ComboBox2->setFocus();
        QTest::keyClick(d.ComboBox2, Qt::Key_Down);  // "Iniciado"
        QTest::keyClick(d.ComboBox2, Qt::Key_Enter);
        byOperator = d.Query->sql();
        d.reject();
    });
    d.Open(kCities, 1, 2, 1, forms::pgWordSearch);
    // Six lines: the four head lines, the WHERE line and the ORDER BY marker, with no ordering
    // line yet.
    ASSERT_EQ(byField.size(), 6);
    EXPECT_EQ(byField[4], "WHERE Upper(\"Descrição\") LIKE '%GRANDE%' ");
    ASSERT_EQ(byOperator.size(), 6);
    EXPECT_EQ(byOperator[4], "WHERE Upper(\"Descrição\") LIKE 'GRANDE%' ");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Lookup, SearchTitleClickAndSearchAgainKeepTheirLinesAndEnterChoosesTheRow) {
    forms::TF_PesquisaGlobal2 d;
    QStringList afterSearch, afterTitle, afterAccented, afterQuote;
    int accentedRows = -1;
    QTimer::singleShot(0, [&] {
        activate(&d);
        // On show the word field has focus, and the column and operator boxes hold their defaults.
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_EQ(d.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        QTest::keyClicks(d.Word_Search, "grande");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        afterSearch = d.Query->sql();
        // After a search with Return, focus moves to the grid, so a second Return there chooses a
        // row instead of searching again.
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        d.DBGrid1TitleClick(0);
        afterTitle = d.Query->sql();
        // Accented small letters become capitals too, and find the city.
        d.Word_Search->setText("naviraí");
        QTest::keyClick(&d, Qt::Key_F3);
        afterAccented = d.Query->sql();
        accentedRows = d.Query->recordCount();
        // In small-letters mode both the column and the word go to lower case: "D'OESTE" becomes
        // 'd''oeste', with its quote doubled.
        d.RadioMinuscula->setChecked(true);
        d.Word_Search->setText("D'OESTE");
        d.B_Pesquisa->click();
        afterQuote = d.Query->sql();
        d.DBGrid1->setFocus();
        // Return in the grid chooses the current row of the last search, which closes the dialog.
        // Open then returns that row's code.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    const db::Value chosen = d.Open(kCities, 1, 2, 1, forms::pgWordSearch);
    // The caller's statement is wrapped as a subquery, so WHERE and ORDER BY lines can follow the
    // markers whatever order by the statement carries itself.
    const QStringList head{"SELECT * FROM (", kCities, ")", "/* Clausula WHERE */"};
    EXPECT_EQ(afterSearch, head + QStringList({"WHERE Upper(\"Descrição\") LIKE '%GRANDE%' ",
                                               "/* Clausula ORDER BY */"}));
    EXPECT_EQ(afterTitle, afterSearch + QStringList{"ORDER BY \"Código\""});
    EXPECT_EQ(afterAccented,
              head + QStringList({"WHERE Upper(\"Descrição\") LIKE '%NAVIRAÍ%' ",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
    EXPECT_EQ(accentedRows, 1);
    EXPECT_EQ(afterQuote[4], "WHERE Lower(\"Descrição\") LIKE '%d''oeste%' ");
    EXPECT_EQ(chosen.toString(), "89");  // Santa Bárbara d'Oeste
    EXPECT_TRUE(errors.isEmpty());
    // The query is closed by the time Open has returned.
    EXPECT_FALSE(d.Query->active());
}

// Brazilian names hold accented letters: in capitals or small letters the word finds the
// rows whatever the case it was typed in, because both the word and the column change the
// case of every letter; "Idêntico" compares as typed.
TEST_F(Lookup, AccentedWordsFindTheirRowsInCapitalsAndSmallLetters) {
    forms::TF_PesquisaGlobal2 d;
    struct Case {
        const char* word;
        // A pointer to a member radio button, so each case can check its own mode through
        // d.*c.radio.
        QRadioButton* forms::TF_PesquisaGlobal2::*radio;
        const char* line;
        QStringList found;
    };
    using P = forms::TF_PesquisaGlobal2;
    // In "Idêntico" mode the stored capitals must match: "goiânia" finds nothing and "Goiânia"
    // finds both cities.
    const Case cases[] = {
        {"goiânia",
         &P::RadioMaiuscula,
         "WHERE Upper(\"Descrição\") LIKE '%GOIÂNIA%' ",
         {"Aparecida de Goiânia", "Goiânia"}},
        {"CUIABÁ", &P::RadioMinuscula, "WHERE Lower(\"Descrição\") LIKE '%cuiabá%' ", {"Cuiabá"}},
        {"são paulo",
         &P::RadioMaiuscula,
         "WHERE Upper(\"Descrição\") LIKE '%SÃO PAULO%' ",
         {"São Paulo"}},
        {"ÁGUAS LINDAS",
         &P::RadioMinuscula,
         "WHERE Lower(\"Descrição\") LIKE '%águas lindas%' ",
         {"Águas Lindas de Goiás"}},
        {"goiânia", &P::RadioIdentico, "WHERE \"Descrição\" LIKE '%goiânia%' ", {}},
        {"Goiânia",
         &P::RadioIdentico,
         "WHERE \"Descrição\" LIKE '%Goiânia%' ",
         {"Aparecida de Goiânia", "Goiânia"}},
    };
    QTimer::singleShot(0, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.word);
            (d.*c.radio)->setChecked(true);
            d.Word_Search->setText(QString::fromUtf8(c.word));
            d.B_Pesquisa->click();
            // value(4) yields an empty string when there are fewer lines, so a short statement
            // fails the comparison instead of crashing.
            EXPECT_EQ(d.Query->sql().value(4), QString::fromUtf8(c.line));
            QStringList found;
            // The rows are read in result order, which kCities sets by description, so the
            // expected lists are alphabetical.
            for (d.Query->first(); !d.Query->eof(); d.Query->next())
                found << d.Query->fieldByName("Descrição")->asString();
            EXPECT_EQ(found, c.found);
        }
        d.reject();
    });
    d.Open(kCities, 1, 2, 1, forms::pgWordSearch);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

// Ctrl+End goes to the statement's last row, past the rows fetched so far (pages of 50), in
// both grid kinds; the rows are read once, and Ctrl+Home comes back to the first.
TEST_F(Lookup, CtrlEndGoesToTheLastRowOfTheStatementNotOfThePageFetched) {
    const QString ceps = "select cep \"Cep\", logradouro \"Logradouro\" from tavro_fin.cep";
    const QVector<db::Value> all =
        db::Executor(*conn).queryRow("select count(*), max(cep) from tavro_fin.cep");
    const int count = int(all[0].toInt());
    // More than three fetch batches means the last row lies well past anything fetched at opening.
    ASSERT_GT(count, 3 * db::Query::kFetchBatch);
    auto ctrl = [](QWidget* grid, Qt::Key key) {
        grid->setFocus();
        QTest::keyClick(grid, key, Qt::ControlModifier);
    };

    forms::TF_PesquisaGlobal2 d;
    int atEnd = 0, rowAtEnd = 0, atHome = 0;
    qint64 fetched = 0;
    QTimer::singleShot(0, [&] {
        activate(&d);
        ctrl(d.DBGrid1, Qt::Key_End);
        // recNo counts from 1, while the grid row counts from 0. After Ctrl+End they read count
        // and count - 1.
        atEnd = d.Query->recNo();
        rowAtEnd = d.DBGrid1->currentIndex().row();
        fetched = d.Query->rowsFetched();
        ctrl(d.DBGrid1, Qt::Key_Home);
        atHome = d.Query->recNo();
        // Ctrl+End is pressed again after Home, so that Return chooses the last row.
        ctrl(d.DBGrid1, Qt::Key_End);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    const db::Value chosen = d.Open(ceps + " order by cep", 1, 1, 1, forms::pgSingle);
    EXPECT_EQ(atEnd, count);
    EXPECT_EQ(rowAtEnd, count - 1);
    EXPECT_EQ(fetched, count);
    EXPECT_EQ(atHome, 1);
    EXPECT_EQ(chosen.toString(), all[1].toString());

    // The report dialog takes its statement from parametrosPesquisa, set before Open. Ordering by
    // descending cep checks the position only, not which row is last.
    forms::TF_PesquisaGlobal5Report r;
    r.parametrosPesquisa.Sql = ceps + " order by cep desc";
    r.parametrosPesquisa.DefaultField = 1;
    atEnd = 0;
    QTimer::singleShot(0, [&] {
        QCoreApplication::processEvents();  // the first search runs once the dialog shows
        ctrl(r.cxGrid1->view(), Qt::Key_End);
        atEnd = r.Query->recNo();
        rowAtEnd = r.cxGrid1->view()->currentIndex().row();
        r.reject();
    });
    r.Open();
    EXPECT_EQ(atEnd, count);
    EXPECT_EQ(rowAtEnd, count - 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

// Hostile words with every operator, over columns whose names are hostile too, then each
// title clicked: a word finds the rows whose name holds it and nothing else, a name stays
// a name, and the table is untouched.
TEST_F(Lookup, HostileWordsColumnsAndTitlesAreOnlyTextAndNames) {
    // Two column aliases: one contains a doubled double quote and a comment marker, the other a
    // quote and a drop statement. Both must reach the grid and the ORDER BY line as plain names.
    const QString kHostileColumns = QStringLiteral(
        "Select id_cidade \"x\"\" OR 1=1 --\", descricao \"D'; drop table tavro_fin.cidade; "
        "--\" from tavro_fin.cidade");
    // The descriptions are read through a separate query before the dialog opens. They serve as
    // the reference rows for the expected counts and for the final row count.
    QStringList names;
    db::Query all;
    all.setDatabaseName("Data_Base");
    all.setSqlText("select descricao from tavro_fin.cidade");
    for (all.open(); !all.eof(); all.next()) names << all.field(0)->asString();
    forms::TF_PesquisaGlobal2 d;
    int tried = 0;
    QTimer::singleShot(0, [&] {
        activate(&d);
        // The column box shows the alias as written, with no quoting added.
        EXPECT_EQ(d.ComboBox1->currentText(), "D'; drop table tavro_fin.cidade; --");
        for (const QString& word : testsupport::hostileTexts()) {
            SCOPED_TRACE(word.left(40).toStdString());
            // Each hostile word is tried with each operator the box offers.
            for (int op = 0; op < d.ComboBox2->count(); ++op) {
                d.ComboBox2->setCurrentIndex(op);
                d.Word_Search->setText(word);
                d.B_Pesquisa->click();
                ++tried;
                if (word.contains(QChar(0))) {  // no engine keeps it: refused, with a message
                    // Each refused word reports exactly one message. Clearing errors lets the next
                    // search start from an empty list.
                    EXPECT_EQ(errors.size(), 1);
                    EXPECT_TRUE(errors.value(0).startsWith("Caractere nulo"))
                        << errors.value(0).toStdString();
                    errors.clear();
                    continue;
                }
                EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
                errors.clear();
                // The orderings of texts are the engine's collation; the rest is exact.
                const QString o = d.ComboBox2->currentText(), upper = word.toUpper();
                qsizetype expected = 0;
                for (const QString& n : names) {
                    const QString u = n.toUpper();
                    // Each bool adds 0 or 1. An operator not listed here counts 0, which only the
                    // looser branch below accepts.
                    expected += o == "Contendo"     ? u.contains(upper)
                                : o == "Iniciado"   ? u.startsWith(upper)
                                : o == "Finalizado" ? u.endsWith(upper)
                                : o == "="          ? u == upper
                                : o == "<>"         ? u != upper
                                                    : 0;
                }
                // The three named operators and = / <> must match exactly. The other operators,
                // all two characters or fewer, depend on how the engine orders text, so they are
                // only held to at most every row.
                if (o.size() > 2 || o == "=" || o == "<>")
                    EXPECT_EQ(d.Query->recordCount(), expected) << o.toStdString();
                else
                    EXPECT_LE(d.Query->recordCount(), names.size());
            }
        }
        // Each column title is clicked in turn. The last line must name the second alias, quoted
        // as one identifier.
        for (int column : {0, 1}) d.DBGrid1TitleClick(column);
        EXPECT_EQ(d.Query->sql().last(), "ORDER BY \"D'; drop table tavro_fin.cidade; --\"");
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        d.reject();
    });
    d.Open(kHostileColumns, 1, 2, 1, forms::pgWordSearch);
    // The city table has as many rows after every search as before them.
    EXPECT_EQ(db::Executor(*conn).queryRow("select count(*) from tavro_fin.cidade")[0].toInt(),
              names.size());
    std::printf("lookup: %d hostile searches\n", tried);
}

TEST_F(Lookup, CancelGivesNullAndTheRowsOnlyStyleHasNoSearch) {
    forms::TF_PesquisaGlobal2 d;
    QStringList before, after;
    bool panelShown = true;
    QTimer::singleShot(0, [&] {
        activate(&d);
        // In pgSingle style the search panel is hidden.
        panelShown = d.Panel1->isVisible();
        // Moving to the last row, then pressing F3, must leave the statement as it was: this style
        // has no search.
        d.Query->last();
        before = d.Query->sql();
        QTest::keyClick(&d, Qt::Key_F3);
        after = d.Query->sql();
        // Escape cancels, and Open returns a null value.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(d.Open(kCities, 1, 2, 1, forms::pgSingle).isNull());
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(before, after);
    // A search the database rejects reaches the error window and leaves the dialog open.
    QTimer::singleShot(0, [&] {
        d.ComboBox1->setCurrentIndex(-1);
        d.Word_Search->setText("x");
        d.B_Pesquisa->click();
        panelShown = d.isVisible();
        d.B_Cancela->click();
    });
    EXPECT_TRUE(d.Open(kCities, 1, 9, 1, forms::pgWordSearch).isNull());
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(Lookup, TheLaterGenerationChoosesASingleRowAtOnceAndHidesTheRowIdentifier) {
    forms::TF_PesquisaGlobal5 d;
    QStringList columns, first;
    bool localizaWithoutWord = true;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < d.ComboBox1->count(); ++i) columns << d.ComboBox1->itemText(i);
        first = d.Query->sql();
        d.Word_Search->clear();
        // With an empty word, B_Localiza is disabled.
        localizaWithoutWord = d.B_Localiza->isEnabled();
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        d.RadioIdentico->setChecked(true);
        d.Word_Search->setText("Três");
        // "Três" in "Idêntico" mode matches a single row, which is chosen at once and closes the
        // dialog. If it stays open, the failure prints the statement, the row count and the
        // errors, then rejects so that Open returns.
        d.B_Localiza->click();
        if (d.isVisible()) {  // never left waiting when the row was not chosen
            ADD_FAILURE() << d.Query->sqlText().toStdString() << " rows " << d.Query->recordCount()
                          << " " << errors.join('|').toStdString();
            d.reject();
        }
    });
    const QString sql =
        "select rowid, id_cidade \"Código\", descricao \"Descrição\" from tavro_fin.cidade";
    const db::Value chosen = d.Open(sql, 2, 3, 3, forms::pgWordSearch, " Descrição ");
    EXPECT_EQ(chosen.toString(), "3");
    EXPECT_EQ(columns, QStringList({"Código", "Descrição"}));
    EXPECT_FALSE(localizaWithoutWord);
    EXPECT_EQ(first.last(), "ORDER BY \"Descrição\"");
    // Several rows: the first is current and the dialog stays.
    int current = 0;
    QTimer::singleShot(0, [&] {
        d.Word_Search->setText("Campo");
        // "Campo" matches several rows, so nothing is chosen: the first row becomes current and
        // the dialog waits.
        d.B_Localiza->click();
        current = d.Query->recNo();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));  // ROWID is not shown
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(1));
        d.B_Cancela->click();
    });
    // Cancelling after several matches gives a null value.
    EXPECT_TRUE(d.Open(sql, 2, 3, 3, forms::pgWordSearch, "").isNull());
    EXPECT_EQ(current, 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Lookup, TheFirstGenerationSearchesThroughItsParameterAndTogglesTheTitleOrder) {
    forms::TF_PesquisaGlobal d;
    const QString sql =
        "select id_cidade \"Código\", descricao \"Descrição\" from tavro_fin.cidade where "
        "upper(descricao) like :WordSearch order by descricao";
    // The first generation takes its statement directly on Query. The search word goes in through
    // the :WordSearch parameter, not through added WHERE lines.
    d.Query->setSqlText(sql);
    d.WordSearch = true;
    d.ResultField = 1;
    d.Word_Search->setText("antiga");
    QString wordAtShow = "?", asc, desc;
    int rows = 0, firstAsc = 0, firstDesc = 0, accented = 0;
    QTimer::singleShot(0, [&] {
        activate(&d);
        wordAtShow = d.Word_Search->text();
        EXPECT_TRUE(d.Word_Search->hasFocus());
        d.Word_Search->setText("goiânia");  // its accented letter becomes a capital too
        d.B_Pesquisa->click();
        accented = d.Query->recordCount();
        d.Word_Search->clear();
        d.Word_Search->setFocus();
        // With "Finalizado", " lagoas " is trimmed and put in capitals. It finds the two cities
        // whose names end in LAGOAS.
        d.RadioFinalizado->setChecked(true);
        QTest::keyClicks(d.Word_Search, " lagoas ");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        rows = d.Query->recordCount();
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        d.DBGrid1TitleClick(0);
        asc = d.Query->sql().join(u'\n');
        // The first row's code after each click: 3 in ascending order, 116 in descending order.
        firstAsc = int(d.Query->field(0)->asInteger());
        d.DBGrid1TitleClick(0);
        desc = d.Query->sql().join(u'\n');
        firstDesc = int(d.Query->field(0)->asInteger());
        // Return chooses the current row, the first in descending order, so Open gives 116. The
        // reject only runs if the choice failed to close the dialog.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        if (d.isVisible()) d.reject();
    });
    const db::Value chosen = d.Open();
    EXPECT_EQ(wordAtShow, "");
    EXPECT_EQ(accented, 2);  // Goiânia and Aparecida de Goiânia
    EXPECT_EQ(rows, 2);      // Três Lagoas and Sete Lagoas
    const QString head =
        "select id_cidade \"Código\", descricao \"Descrição\" from tavro_fin.cidade where "
        "upper(descricao) like :WordSearch order by \"Código\"";
    EXPECT_EQ(asc, head + " ASC /* ORDER ASC */");
    EXPECT_EQ(desc, head + " DESC /* ORDER DESC */");
    EXPECT_EQ(firstAsc, 3);
    EXPECT_EQ(firstDesc, 116);
    EXPECT_EQ(chosen.toString(), "116");
    // GetResults reads the chosen row by column number, counting from 1: column 2 is the
    // description. The statement has only two columns, so number 3 gives null.
    EXPECT_EQ(d.GetResults(2).toString(), "Sete Lagoas");
    EXPECT_TRUE(d.GetResults(3).isNull());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Lookup, TitleSortLeavesOffTheOrderItHadAndComesBackFromAStatementTheDatabaseRefuses) {
    QStringList asked;
    // The answerer stands in for message boxes: it records each text and answers Ok, so no box
    // blocks the test.
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& q) {
        asked << q.text;
        return ui::DialogReply{ui::Answer::Ok, {}};
    });
    db::Query q;
    q.setDatabaseName("Data_Base");
    q.setSqlText(
        "select descricao from tavro_fin.cidade WHERE id_cidade < :ATE Order By \"DESCRICAO\"");
    // The parameter survives the reopen: ids below 4 give 3 rows.
    q.paramByName("ATE").setAsInteger(4);
    q.open();
    forms::toggleTitleSort(q, "DESCRICAO");
    EXPECT_EQ(q.sql(),
              QStringList{"select descricao from tavro_fin.cidade where id_cidade < :ATE"});
    EXPECT_EQ(q.recordCount(), 3);  // the parameter went along
    const QStringList before = q.sql();
    // A column the database does not know is refused: "Erro no filtro!" is shown, then db::Abort
    // is thrown. The statement, the open state and the rows are as they were before.
    EXPECT_THROW(forms::toggleTitleSort(q, "NAO_EXISTE"), db::Abort);
    EXPECT_EQ(asked, QStringList{"Erro no filtro!"});
    EXPECT_EQ(q.sql(), before);
    EXPECT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 3);
    // The default answerer is put back so other tests get real dialogs again.
    ui::Dialogs::setAnswerer({});
}

// SEL is the mark column and ATIVO is id parity. Ids 1 to 6 give three active rows (1, 3, 5) and
// three inactive rows (2, 4, 6).
const QString kMarked = QStringLiteral(
    "Select 0 SEL, id_cidade \"Código\", descricao \"Descrição\", mod(id_cidade, 2) ATIVO "
    "from tavro_fin.cidade where id_cidade <= 6 order by id_cidade");

TEST_F(Lookup, TheMultiSelectionDialogMarksRowsFiltersActiveOnesAndReturnsTheMarkedCodes) {
    QStringList asked;
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& q) {
        asked << q.text;
        return ui::DialogReply{ui::Answer::Ok, {}};
    });
    forms::TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = kMarked;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.DefaultField = 3;
    QStringList columns, activeSql, inactiveSql;
    QList<bool> hidden;
    int actives = 0, inactives = -1, afterRefusal = -1, markedAll = 0, markedAfterInvert = -1;
    QColor activeColour, inactiveColour;
    // Counts the rows whose SEL is 1, over every record through valueAt, without moving the
    // current record.
    auto marked = [&d] {
        int n = 0;
        for (int r = 0; r < d.Query->recordCount(); ++r) n += d.Query->valueAt(r, 0).toFloat() == 1;
        return n;
    };
    QTimer::singleShot(0, [&] {
        QCoreApplication::processEvents();  // the first search runs once the dialog shows
        for (int i = 0; i < d.ComboBox1->count(); ++i) columns << d.ComboBox1->itemText(i);
        activeSql = d.Query->sql();
        actives = d.Query->recordCount();
        // One hidden flag per grid position. The expected list has 11 entries: the check box and
        // two visible columns, then the active state and the empty positions.
        for (int i = 0; i < forms::TF_PesquisaGlobal5Report::kGridPositions; ++i)
            hidden << d.cxGrid1->isColumnHidden(i);
        auto* model = d.cxGrid1->dataModel();
        activeColour = model->data(model->index(0, 2), Qt::ForegroundRole).value<QColor>();
        // Unchecking "Ativos" leaves neither situation checked. The dialog refuses with one
        // message and keeps its three rows.
        d.chkAtivos->click();  // neither situation: refused, nothing runs
        afterRefusal = d.Query->recordCount();
        // Checking "Inativos" instead runs the search again, and the last line changes to ATIVO =
        // 0.
        d.chkInativos->click();
        inactiveSql = d.Query->sql();
        inactives = d.Query->recordCount();
        inactiveColour = model->data(model->index(0, 2), Qt::ForegroundRole).value<QColor>();
        // Record 2 is made current first, to check that "select all" returns to it after marking
        // every row.
        d.Query->setRecNo(2);
        d.b_SelecionarTodos->click();
        markedAll = marked();
        EXPECT_EQ(d.Query->recNo(), 2);  // back where the walk started
        d.b_InverterSelecao->click();
        markedAfterInvert = marked();
        d.cxGrid1->view()->setFocus();
        // Inversion left every row unmarked. Record 2 is still current, so Space marks it and
        // setData marks row index 2; these are the codes 4 and 6 that OK returns.
        QTest::keyClick(d.cxGrid1->view(), Qt::Key_Space);                    // row 2: Corumbá (4)
        model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);  // Naviraí (6)
        d.B_OK->click();
        if (d.isVisible()) d.reject();
    });
    const std::optional<QStringList> chosen = d.Open();
    EXPECT_EQ(columns, QStringList({"Código", "Descrição"}));
    // An empty word gives LIKE '%%'. The situation filter is the line after the ORDER BY marker.
    EXPECT_EQ(activeSql, QStringList({"SELECT T.*  FROM (", kMarked, ") T ", "/* Clausula WHERE */",
                                      "WHERE Upper(\"Descrição\") LIKE '%%' ",
                                      "/* Clausula ORDER BY */", " AND ATIVO = 1 "}));
    EXPECT_EQ(actives, 3);
    // The check box, two columns; the active state and the empty positions hidden.
    EXPECT_EQ(hidden,
              QList<bool>({false, false, false, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(activeColour, QColor(Qt::black));
    EXPECT_EQ(asked, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(afterRefusal, 3);
    EXPECT_EQ(inactiveSql.last(), " AND ATIVO = 0 ");
    EXPECT_EQ(inactives, 3);
    EXPECT_EQ(inactiveColour, QColor(Qt::red));
    EXPECT_EQ(markedAll, 3);
    EXPECT_EQ(markedAfterInvert, 0);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList({"4", "6"}));
    // Open hands back the parameters reset: an empty statement, single selection and DefaultField
    // 2.
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());  // ready for the next caller
    EXPECT_FALSE(d.parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(d.parametrosPesquisa.DefaultField, 2);
    EXPECT_TRUE(errors.isEmpty());
    ui::Dialogs::setAnswerer({});
}

// Both grids of the lookups under Qt's checks of a model, through what the dialogs do to
// their rows: searches, a title click and Ctrl+End in the data grid; the first search, marks
// set on one row and on all, and a search again in the multi-selection's grid. After each,
// Qt found nothing and the grid counts the rows its dataset holds.
TEST_F(Lookup, BothGridsKeepQtsModelContractThroughSearchesOrderingAndMarks) {
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // After each step, processEvents delivers queued model signals. Then the model checker must
    // report no failures, and the grid's row count must equal the rows the query has loaded.
    auto walk = [](testsupport::ModelCheck& check, QAbstractItemModel* model, db::Query* q,
                   const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.run();
            QCoreApplication::processEvents();
            EXPECT_EQ(check.takeFailures(), "");
            EXPECT_EQ(model->rowCount(), q->loadedCount());
        }
    };
    {
        forms::TF_PesquisaGlobal2 d;
        testsupport::ModelCheck check(d.DBGrid1->model());
        QTimer::singleShot(0, [&] {
            activate(&d);
            walk(check, d.DBGrid1->model(), d.Query,
                 {{"opening", [] {}},
                  {"search",
                   [&] {
                       d.Word_Search->setText("o");
                       d.B_Pesquisa->click();
                       // "o" matches more rows than one fetch, so rows are still left to load.
                       EXPECT_TRUE(d.Query->canFetchMore());
                   }},
                  {"fetch more", [&] { d.DBGrid1->model()->fetchMore({}); }},
                  {"title click", [&] { d.DBGrid1->titleClicked(1); }},
                  {"Ctrl+End",
                   [&] {
                       d.DBGrid1->setFocus();
                       QTest::keyClick(d.DBGrid1, Qt::Key_End, Qt::ControlModifier);
                       // After Ctrl+End, every row is loaded and nothing is left to fetch.
                       EXPECT_FALSE(d.Query->canFetchMore());
                   }},
                  {"search that finds nothing", [&] {
                       d.Word_Search->setText("nenhuma cidade");
                       d.B_Pesquisa->click();
                   }}});
            d.reject();
        });
        d.Open(kCities, 1, 2, 1, forms::pgWordSearch);
        EXPECT_EQ(check.takeFailures(), "");
        // Once the dialog closes, its query is closed and the grid shows no rows.
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);  // closed with the dialog
    }
    {
        forms::TF_PesquisaGlobal5Report d;
        d.parametrosPesquisa.Sql = kMarked;
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        d.parametrosPesquisa.DefaultField = 3;
        auto* model = d.cxGrid1->dataModel();
        testsupport::ModelCheck check(model);
        QTimer::singleShot(0, [&] {
            walk(check, model, d.Query,
                 {{"first search", [] { QCoreApplication::processEvents(); }},
                  {"mark of one row",
                   [&] {
                       // Setting a check state in column 0 must be accepted, so setData returns
                       // true.
                       EXPECT_TRUE(
                           model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
                   }},
                  {"all marked", [&] { d.b_SelecionarTodos->click(); }},
                  {"marks inverted", [&] { d.b_InverterSelecao->click(); }},
                  {"search again", [&] { d.chkInativos->click(); }}});
            d.reject();
        });
        d.Open();
        EXPECT_EQ(check.takeFailures(), "");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(Lookup, TheMultiSelectionDialogInSingleModeGivesTheWholeRowOrNothing) {
    forms::TF_PesquisaGlobal5Report d;
    const QString sql =
        "select id_cidade \"Código\", descricao \"Descrição\", uf \"UF\", mod(id_cidade, 2) "
        "ATIVO from tavro_fin.cidade";
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    // Unlike the first generation, this dialog keeps a word set before Open. "ponta por" matches
    // one active row, which is chosen at once.
    d.Word_Search->setText("ponta por");  // the word stays from the previous search
    bool panel = false, checks = true;
    QTimer::singleShot(0, [&] {
        QCoreApplication::processEvents();
        // Still visible means the single match was not chosen on its own.
        if (d.isVisible()) {
            ADD_FAILURE() << "one active row found: chosen at once";
            d.reject();
        }
    });
    std::optional<QStringList> chosen = d.Open();
    ASSERT_TRUE(chosen.has_value());
    // In single mode every column of the row comes back as text, including ATIVO.
    EXPECT_EQ(*chosen, QStringList({"5", "Ponta Porã", "MS", "1"}));
    // Cancelled: nothing, and the parameters start over.
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    QTimer::singleShot(0, [&] {
        QCoreApplication::processEvents();
        // EscondeCheckAtivoInativo hides the two check boxes while their panel stays visible.
        panel = d.pnlAtivo->isVisible();
        checks = d.chkAtivos->isVisible();
        EXPECT_TRUE(d.cxGrid1->isColumnHidden(0));  // no check box in single mode
        EXPECT_FALSE(d.cxGrid1->isColumnHidden(1));
        EXPECT_TRUE(d.cxGrid1->isColumnHidden(4));  // the active state
        QTest::keyClick(&d, Qt::Key_Escape);
        if (d.isVisible()) d.reject();
    });
    d.Word_Search->setText("campo");
    EXPECT_FALSE(d.Open().has_value());
    EXPECT_TRUE(panel);
    EXPECT_FALSE(checks);
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(d.parametrosPesquisa.EscondeCheckAtivoInativo);
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
