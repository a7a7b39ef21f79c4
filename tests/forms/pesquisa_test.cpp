// The lookup dialogs driven by keys and clicks: the statement lines each search and title
// click leave (the list windows rely on them), what comes back, and the later generation.
#include "forms/pesquisa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "db/database.h"
#include "erpdb/erpdb.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

const QString kCities = QStringLiteral(
    "Select id_cidade \"Código\", descricao \"Descrição\" from tavro_fin.cidade order by "
    "descricao");

class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erpdb::openDatabase(dir.filePath("erp.db"));
        database.attach(conn.get());
        previous = ui::setErrorHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        ui::setErrorHandler(previous);
        database.detach();
    }
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> conn;
    db::Database database{QStringLiteral("Data_Base")};
    QStringList errors;
    ui::ErrorHandler previous;
};

TEST(Predicado, QuotesTheWordWhateverTheOperator) {
    forms::TF_PesquisaGlobal2 d;
    const char* cases[][3] = {{"Contendo", " d'Oeste ", "LIKE '%d''Oeste%' "},
                              {"Iniciado", "ab", "LIKE 'ab%' "},
                              {"Finalizado", "ab", "LIKE '%ab' "},
                              {"=", "10", "= '10' "},
                              {"<>", "x' or '1'='1", "<> 'x'' or ''1''=''1' "}};
    for (const auto& c : cases) EXPECT_EQ(d.Predicado(c[0], c[1]), QString::fromUtf8(c[2])) << c[0];
    EXPECT_EQ(forms::asciiUpper("naviraí ç"), "NAVIRAí ç");
    EXPECT_EQ(forms::asciiLower("NAVIRAÍ Ç"), "naviraÍ Ç");
}

TEST_F(Lookup, SearchTitleClickAndSearchAgainKeepTheirLinesAndEnterChoosesTheRow) {
    forms::TF_PesquisaGlobal2 d;
    QStringList afterSearch, afterTitle, afterAccented, afterQuote;
    int accentedRows = -1;
    QTimer::singleShot(0, [&] {
        activate(&d);
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_EQ(d.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        QTest::keyClicks(d.Word_Search, "grande");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        afterSearch = d.Query->sql();
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        d.DBGrid1TitleClick(0);
        afterTitle = d.Query->sql();
        // Only a to z become capitals: an accented small letter finds nothing.
        d.Word_Search->setText("naviraí");
        QTest::keyClick(&d, Qt::Key_F3);
        afterAccented = d.Query->sql();
        accentedRows = d.Query->recordCount();
        d.RadioMinuscula->setChecked(true);
        d.Word_Search->setText("D'OESTE");
        d.B_Pesquisa->click();
        afterQuote = d.Query->sql();
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    const db::Value chosen = d.Open(kCities, 1, 2, 1, forms::pgWordSearch);
    const QStringList head{"SELECT * FROM (", kCities, ")", "/* Clausula WHERE */"};
    EXPECT_EQ(afterSearch, head + QStringList({"WHERE Upper(\"Descrição\") LIKE '%GRANDE%' ",
                                               "/* Clausula ORDER BY */"}));
    EXPECT_EQ(afterTitle, afterSearch + QStringList{"ORDER BY \"Código\""});
    EXPECT_EQ(afterAccented,
              head + QStringList({"WHERE Upper(\"Descrição\") LIKE '%NAVIRAí%' ",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
    EXPECT_EQ(accentedRows, 0);
    EXPECT_EQ(afterQuote[4], "WHERE Lower(\"Descrição\") LIKE '%d''oeste%' ");
    EXPECT_EQ(chosen.toString(), "89");  // Santa Bárbara d'Oeste
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(d.Query->active());
}

TEST_F(Lookup, CancelGivesNullAndTheRowsOnlyStyleHasNoSearch) {
    forms::TF_PesquisaGlobal2 d;
    QStringList before, after;
    bool panelShown = true;
    QTimer::singleShot(0, [&] {
        activate(&d);
        panelShown = d.Panel1->isVisible();
        d.Query->last();
        before = d.Query->sql();
        QTest::keyClick(&d, Qt::Key_F3);
        after = d.Query->sql();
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
        localizaWithoutWord = d.B_Localiza->isEnabled();
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        d.RadioIdentico->setChecked(true);
        d.Word_Search->setText("Três");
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
        d.B_Localiza->click();
        current = d.Query->recNo();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));  // ROWID is not shown
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(1));
        d.B_Cancela->click();
    });
    EXPECT_TRUE(d.Open(sql, 2, 3, 3, forms::pgWordSearch, "").isNull());
    EXPECT_EQ(current, 1);
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
