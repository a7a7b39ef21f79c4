// The report engine: pages, bands on the right pages, empty data, and printing without a
// printer.
#include "forms/report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "db/database.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"
#include "ui/dialogs.h"

namespace {

// Each test gets a fresh connection, an open cities query and a report with three bands: a
// right-aligned "Cidades" label in a 12-unit page header, two data columns in a 5-unit detail
// band, and a page number in an 8-unit footer.
class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erp.open();
        database.attach(conn.get());
        // Ordering by id keeps the rows, and so the page breaks, the same on every run.
        cities.setSqlText(
            "select id_cidade, descricao, uf from tavro_fin.cidade order by id_cidade");
        cities.open();
        using report::Band;
        using report::Element;
        r.dataSet = &cities;
        Band& header = r.band(Band::Kind::PageHeader);
        header.height = 12;
        header.add({Element::Kind::Label,
                    "QRLabel1",
                    QRectF(0, 0, r.pageWidth(), 8),
                    "Cidades",
                    {},
                    Qt::AlignRight,
                    true,
                    12});
        Band& detail = r.band(Band::Kind::Detail);
        detail.height = 5;
        detail.add({Element::Kind::DataText, "cidade", QRectF(0, 0, 80, 5), {}, "DESCRICAO"});
        // The UF cell starts at the left position the band gives after the 80-wide description
        // cell, so the two never overlap.
        detail.add({Element::Kind::DataText, "uf", QRectF(detail.nextLeft(), 0, 10, 5), {}, "UF"});
        Band& footer = r.band(Band::Kind::PageFooter);
        footer.height = 8;
        // The page number takes the rightmost 20 units of the page width, 1 unit below the top of
        // the footer.
        footer.add({Element::Kind::PageNumber, "QRSysData2", QRectF(r.pageWidth() - 20, 1, 20, 5)});
    }

    testsupport::ErpDatabase erp{true};
    std::unique_ptr<db::Connection> conn;
    db::Database database{"Data_Base"};
    db::Query cities;
    report::Report r;
};

TEST_F(Reports, DetailRowsFlowOverPagesAndTheDatasetKeepsItsRecord) {
    // Moving the cursor off the first record lets the test check that exporting, which walks every
    // row, puts the cursor back on record 5.
    cities.setRecNo(5);
    const int pages = r.exportPdf(erp.filePath("cidades.pdf"));
    EXPECT_GE(pages, 3);  // 158 cities at 5 mm each
    EXPECT_EQ(cities.recNo(), 5);
    EXPECT_GT(QFileInfo(erp.filePath("cidades.pdf")).size(), 2000);
    // Header on the first page only and footer on the last: the same rows need no more pages.
    r.pageHeaderOnFirstPageOnly = true;
    // Both flags only take bands off some pages, so the same rows cannot need more pages; that is
    // why the check is LE and not EQ.
    r.pageFooterOnLastPageOnly = true;
    EXPECT_LE(r.exportPdf(erp.filePath("cidades2.pdf")), pages);
}

TEST_F(Reports, AnEmptyListPrintsOnlyWhenAsked) {
    // `where 1 = 0` returns no rows but still has the DESCRICAO and UF columns that the detail
    // band reads.
    cities.setSqlText("select descricao, uf from tavro_fin.cidade where 1 = 0");
    cities.open();
    EXPECT_EQ(r.exportPdf(erp.filePath("vazio.pdf")), 0);
    r.printIfEmpty = true;
    // With printIfEmpty set, the same empty set now gives exactly one page.
    EXPECT_EQ(r.exportPdf(erp.filePath("vazio.pdf")), 1);
}

TEST_F(Reports, WithoutAPrinterTheUserIsToldAndMaySaveAPdf) {
    // The test relies on there being no default printer, so it skips rather than fails on a
    // machine that has one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is configured here";
    QStringList asked;
    const QString target = erp.filePath("impresso");
    bool answerYes = false;
    // The answerer records every dialog text. It answers a save-file request with `target` and any
    // other question with Yes or No, depending on answerYes.
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& q) {
        asked << q.text;
        if (q.kind == ui::DialogRequest::Kind::SaveFile)
            return ui::DialogReply{ui::Answer::Ok, target};
        return ui::DialogReply{answerYes ? ui::Answer::Yes : ui::Answer::No, {}};
    });
    r.print(nullptr);
    // Answering No ends the print after the single "no printer" question: no save dialog is asked,
    // and no file is written.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Nenhuma impressora"));
    EXPECT_FALSE(QFileInfo::exists(target + ".pdf"));
    answerYes = true;
    r.print(nullptr);
    // Answering Yes leads to the save dialog, and the report is written to the chosen name with
    // ".pdf" added.
    EXPECT_TRUE(QFileInfo::exists(target + ".pdf"));
    // The answerer captures locals by reference, so it is cleared before they go out of scope.
    ui::Dialogs::setAnswerer({});
}

TEST_F(Reports, ThePreviewOpensModallyOnTheFirstPage) {
    QString title;
    // preview() blocks in a modal loop. The outer timer only fires once that loop is running, and
    // the inner one waits 200 ms more before closing the window, which lets preview() return.
    QTimer::singleShot(0, [&] {
        // The preview renders lazily; give it the event loop, then close it.
        QTimer::singleShot(200, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                title = w->windowTitle();
                w->close();
            }
        });
    });
    r.title = "Listagem Cidades";
    r.preview(nullptr);
    // If no modal widget was found, title stays empty and this check fails.
    EXPECT_EQ(title, "Listagem Cidades");
    EXPECT_GE(r.pageCount(), 3);
}

}  // namespace
