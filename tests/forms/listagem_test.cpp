// The listings built from grids: columns, the landscape switch, empty lists, the logo.
#include "forms/listagem.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "db/database.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"
#include "ui/grid.h"
#include "ui/language.h"
#include "ui/tableview.h"

namespace {

using report::Band;
using report::Element;

// One unit as millimetres, at 96 units to the inch. 18 units are about 4.7625 mm.
constexpr double kUnit = 25.4 / 96;

class Listagem : public ::testing::Test {
protected:
    // The cities query is opened once, and both the grid and the table view read it through one
    // data source.
    void SetUp() override {
        conn = erp.open();
        database.attach(conn.get());
        // The company set in the session is the one whose logo a report reads.
        setCompany(1);
        cities.setSqlText(
            "select id_cidade, descricao, uf, codigo_ibge from tavro_fin.cidade order by "
            "id_cidade");
        cities.open();
        source.setDataSet(&cities);
        grid.setDataSource(&source);
        table.setDataSource(&source);
    }
    void TearDown() override { database.detach(); }

    void setCompany(int code) {
        db::Executor(*conn).execute("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;",
                                    {db::Value::fromFloat(code)});
    }
    // An 8 by 4 image of a single colour is saved as BMP into the company's logotipo. Pixel (0,0)
    // then shows which logo a report read.
    void setLogo(int company, QColor colour) {
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(colour);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "BMP");
        db::Executor(*conn).execute(
            "update tavro_fis.empresa set logotipo = :l where codigo_empresa = :e",
            {db::Value::fromBlob(bmp), db::Value::fromFloat(company)});
    }
    // The page's size as the PDF states it, in points.
    static QSizeF pdfPage(const QString& path) {
        QFile f(path);
        // An unreadable file or one with no MediaBox gives QSizeF(), which is -1 by -1, so the
        // orientation checks fail.
        if (!f.open(QIODevice::ReadOnly)) return {};
        const auto m = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                           .match(QString::fromLatin1(f.readAll()));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }

    testsupport::ErpDatabase erp{true};
    std::unique_ptr<db::Connection> conn;
    db::Database database{"Data_Base"};
    db::Query cities;
    ui::DataSource source;
    ui::DBGrid grid;
    ui::TableGrid table;
};

// L, C or R per element of a band: how it aligns its text.
QString alignments(const Band& b) {
    QString out;
    // Right takes precedence over centre. Qt::AlignCenter includes AlignHCenter, so it gives 'C',
    // and anything else gives 'L'.
    for (const Element& e : b.elements)
        out += e.alignment & Qt::AlignRight ? 'R' : e.alignment & Qt::AlignHCenter ? 'C' : 'L';
    return out;
}

// Each column starts 10 units after the previous one ends. In the first generation, Código takes 0
// to 200, Descrição starts at 210, and UF starts at 520 and ends at 770. In the later one, IBGE
// takes 210 to 290, Descrição starts at 300, and UF starts at 610 and ends at 860. Both are past
// the 718 a portrait page holds.
TEST_F(Listagem, ColumnsFollowTheGridAndAWideListTurnsThePage) {
    // 718 units fit across a portrait page, 1047 across a landscape one.
    // The description's data centred by its column: the first generation follows it.
    grid.setColumns({{"ID_CIDADE", "Código", 200, Qt::AlignCenter},
                     {"CODIGO_IBGE", "IBGE", 80, Qt::AlignLeft, false},
                     {"DESCRICAO", "Descrição", 300, Qt::AlignLeft, true, Qt::AlignCenter},
                     {"UF", "UF", 250},
                     {"DESCRICAO", "Cidade", 400}});
    // The table view's first column has no field and is left out of the listing.
    table.setColumns({{"", "Marca", 24, Qt::AlignLeft, true, true},
                      {"ID_CIDADE", "Código", 200},
                      {"CODIGO_IBGE", "IBGE", 80, Qt::AlignLeft, false},
                      {"DESCRICAO", "Descrição", 300},
                      {"UF", "UF", 250},
                      {"DESCRICAO", "Cidade", 400}});
    struct Case {
        const char* name;
        std::function<std::unique_ptr<report::Report>()> build;
        QStringList captions;
        QStringList fields;
        QList<double> lefts;  // units
        const char* titles;
        const char* data;
        double headerUnits, detailUnits;
    };
    const Case cases[] = {
        {"TF_Listagem",
         [&] {
             auto r = std::make_unique<forms::TF_Listagem>();
             r->CriaRelatorio(&grid);
             return r;
         },
         {"Código", "Descrição", "UF"},
         {"ID_CIDADE", "DESCRICAO", "UF"},
         {0, 210, 520},
         "CLL",
         "RCL",
         18,
         14},
        {"TF_Listagem5 grid",
         [&] {
             auto r = std::make_unique<forms::TF_Listagem5>();
             r->CriaRelatorio(&grid);
             return r;
         },
         {"Código", "IBGE", "Descrição", "UF"},
         {"ID_CIDADE", "CODIGO_IBGE", "DESCRICAO", "UF"},
         {0, 210, 300, 610},
         "RRLL",
         "RRLL",
         20,
         17},
        {"TF_Listagem5 table view",
         [&] {
             auto r = std::make_unique<forms::TF_Listagem5>();
             r->CriaRelatorio(&table);
             return r;
         },
         {"Código", "IBGE", "Descrição", "UF"},
         {"ID_CIDADE", "CODIGO_IBGE", "DESCRICAO", "UF"},
         {0, 210, 300, 610},
         "RRRR",
         "RRRR",
         20,
         17},
    };
    // A report built with no grid stays portrait. It gives the footer positions the landscape ones
    // are measured against.
    forms::TF_Listagem portrait;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = c.build();
        EXPECT_EQ(r->dataSet, &cities);
        const Band& columns = *r->find("ColumnHeaderBand1");
        const Band& detail = *r->find("DetailBand1");
        EXPECT_NEAR(columns.height, c.headerUnits * kUnit, 1e-9);
        EXPECT_NEAR(detail.height, c.detailUnits * kUnit, 1e-9);
        EXPECT_EQ(columns.background, QColor(192, 192, 192));  // silver
        ASSERT_EQ(columns.elements.size(), c.captions.size());
        ASSERT_EQ(detail.elements.size(), c.captions.size());
        for (int i = 0; i < c.captions.size(); ++i) {
            const Element& label = columns.elements[i];
            const Element& text = detail.elements[i];
            EXPECT_EQ(label.text, c.captions[i]);
            EXPECT_TRUE(label.bold && label.transparent);
            EXPECT_NEAR(label.rect.left(), c.lefts[i] * kUnit, 1e-9) << i;
            EXPECT_EQ(text.kind, Element::Kind::DataText);
            EXPECT_EQ(text.field, c.fields[i]);
            EXPECT_EQ(text.rect.left(), label.rect.left());
            EXPECT_EQ(text.rect.width(), label.rect.width());
        }
        EXPECT_EQ(alignments(columns), c.titles);
        EXPECT_EQ(alignments(detail), c.data);

        // The UF column passed the portrait page: landscape, and the footer's groups moved with it.
        EXPECT_EQ(r->orientation, QPageLayout::Landscape);
        // In landscape, the footer's date and page groups sit 328 units further right, while the
        // product label QRLabel4 keeps its place.
        for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            EXPECT_NEAR(r->findElement(name)->rect.left() - portrait.findElement(name)->rect.left(),
                        328 * kUnit, 1e-9)
                << name;
        EXPECT_EQ(r->findElement("QRLabel4")->rect, portrait.findElement("QRLabel4")->rect);
        // A listing draws no rules.
        for (const Band& b : r->bands)
            for (const Element& e : b.elements) EXPECT_NE(e.kind, Element::Kind::Line);

        // A title is set before export, so the check below compares a filled label.
        r->findElement("QRLabel1")->text = "Listagem Cidades";
        const QString pdf = erp.filePath(QString::fromLatin1(c.name) + ".pdf");
        EXPECT_GE(r->exportPdf(pdf), 1);
        const QSizeF page = pdfPage(pdf);
        EXPECT_GT(page.width(), page.height());
        EXPECT_NEAR(r->findElement("QRLabel1")->rect.right(), r->pageWidth(),
                    1e-9);  // the title keeps to the right
    }
}

// The query returns no rows. The two columns take 60 + 10 + 300 = 370 units, so both reports stay
// portrait.
TEST_F(Listagem, AnEmptyListPrintsOnlyInTheLaterGeneration) {
    cities.setSqlText("select id_cidade, descricao from tavro_fin.cidade where 1 = 0");
    cities.open();
    grid.setColumns({{"ID_CIDADE", "Código", 60}, {"DESCRICAO", "Descrição", 300}});
    forms::TF_Listagem first;
    first.CriaRelatorio(&grid);
    forms::TF_Listagem5 later;
    later.CriaRelatorio(&grid);
    for (report::Report* r : std::initializer_list<report::Report*>{&first, &later}) {
        EXPECT_EQ(r->find("ColumnHeaderBand1")->elements.size(), 2);
        EXPECT_EQ(r->orientation, QPageLayout::Portrait);  // everything fits
    }
    // The first generation prints no page for an empty list. The later one still prints one page,
    // with header and footer.
    EXPECT_EQ(first.exportPdf(erp.filePath("first.pdf")), 0);
    EXPECT_EQ(later.exportPdf(erp.filePath("later.pdf")), 1);  // the header and the footer alone
    const QSizeF page = pdfPage(erp.filePath("later.pdf"));
    EXPECT_LT(page.width(), page.height());

    // A grid without data builds nothing.
    ui::DBGrid bare;
    forms::TF_Listagem none;
    none.CriaRelatorio(&bare);
    EXPECT_EQ(none.dataSet, nullptr);
    EXPECT_TRUE(none.find("ColumnHeaderBand1")->elements.isEmpty());
}

TEST_F(Listagem, TheTwoGenerationsDifferInProductTitleAndEmptyPrinting) {
    forms::TF_Relatorio_Default first;
    forms::TF_Relatorio_Default5 later;
    struct Case {
        report::Report* r;
        const char* product;
        bool printIfEmpty;
        const char* title;
    };
    // The later generation's product label has a leading space, prints when the list is empty, and
    // carries a preview title. Everything else is checked to be the same.
    for (const Case& c : {Case{&first, "TAVRO - Sistemas Corporativos", false, ""},
                          Case{&later, " TAVRO - Sistemas Corporativos", true, "Visualização"}}) {
        SCOPED_TRACE(c.title);
        report::Report& r = *c.r;
        EXPECT_EQ(r.findElement("QRLabel4")->text, c.product);
        EXPECT_EQ(r.printIfEmpty, c.printIfEmpty);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, QPageLayout::Portrait);
        EXPECT_EQ(r.margins, QMarginsF(10, 10, 10, 10));
        EXPECT_TRUE(r.pageHeaderOnFirstPageOnly && r.pageFooterOnLastPageOnly);
        EXPECT_EQ(r.findElement("QRLabel1")->text, "Título do Relatório");
        EXPECT_TRUE(r.findElement("QRLabel1")->alignment & Qt::AlignRight);
        EXPECT_EQ(r.find("QRBand2")->find("QRImage1")->kind, Element::Kind::Image);
        EXPECT_EQ(r.find("QRBand4")->find("QRSysData1")->kind, Element::Kind::PrintDate);
        EXPECT_EQ(r.find("QRBand4")->find("QRSysData2")->kind, Element::Kind::PageNumber);
        EXPECT_TRUE(r.find("QRBand4")->find("QRSysData2")->alignment & Qt::AlignRight);
        EXPECT_EQ(r.findElement("QRLabel5")->text, "Emissão:");
        EXPECT_EQ(r.findElement("QRLabel6")->text, "Página:");
        // The footer's last element ends on the right margin.
        EXPECT_NEAR(r.findElement("QRSysData2")->rect.right(), r.pageWidth(), 0.1);
    }
}

TEST_F(Listagem, TheFooterAndTitlesAreInTheLanguageOfTheMomentItIsBuilt) {
    auto& languages = ui::LanguageDispatcher::instance();
    struct Case {
        int language;
        QStringList texts;  // title, report title, footer
    };
    // Portuguese comes last, so the tests that follow find it set again.
    for (const Case& c :
         {Case{ui::LanguageDispatcher::English,
               {"Preview", "Report Title", " TAVRO - Corporate Systems", "Issued:", "Page:"}},
          Case{ui::LanguageDispatcher::Spanish,
               {"Vista previa", "Título del Informe", " TAVRO - Sistemas Corporativos",
                "Emisión:", "Página:"}},
          Case{ui::LanguageDispatcher::Portuguese,
               {"Visualização", "Título do Relatório", " TAVRO - Sistemas Corporativos",
                "Emissão:", "Página:"}}}) {
        // Texts are fixed when the report is constructed. Changing the language afterwards would
        // not change this report.
        languages.setLanguage(c.language);
        forms::TF_Listagem5 r;
        QStringList texts{r.title};
        for (const char* name : {"QRLabel1", "QRLabel4", "QRLabel5", "QRLabel6"})
            texts << r.findElement(name)->text;
        EXPECT_EQ(texts, c.texts) << c.language;
    }
}

TEST_F(Listagem, TheLogoIsReadOncePerReport) {
    grid.setColumns({{"DESCRICAO", "Descrição", 300}});
    auto pixel = [](report::Report& r) {
        const QImage& image = r.findElement("QRImage1")->image;
        return image.isNull() ? QColor() : image.pixelColor(0, 0);
    };
    // Company 1's logo is dark blue until it is replaced below.
    setLogo(1, Qt::darkBlue);
    forms::TF_Listagem shown;
    shown.CriaRelatorio(&grid);
    // Building the report does not read the logo. Exporting it does, and sets QRImage1Tag to 1.
    EXPECT_TRUE(shown.findElement("QRImage1")->image.isNull());  // until printed
    EXPECT_GE(shown.exportPdf(erp.filePath("1.pdf")), 1);
    EXPECT_EQ(pixel(shown), QColor(Qt::darkBlue));
    EXPECT_EQ(shown.QRImage1Tag, 1);

    // The same report printed again keeps what it read; a new one reads again.
    setLogo(1, Qt::darkRed);
    EXPECT_GE(shown.exportPdf(erp.filePath("2.pdf")), 1);
    EXPECT_EQ(pixel(shown), QColor(Qt::darkBlue));
    forms::TF_Listagem5 again;
    again.CriaRelatorio(&grid);
    again.exportPdf(erp.filePath("3.pdf"));
    EXPECT_EQ(pixel(again), QColor(Qt::darkRed));

    // Switched off, nothing is read; a company without a logo leaves the picture empty.
    forms::TF_Listagem off;
    // With the image disabled, nothing is read: the tag stays 0 and the image null.
    off.QRImage1Enabled = false;
    off.exportPdf(erp.filePath("4.pdf"));
    EXPECT_EQ(off.QRImage1Tag, 0);
    EXPECT_FALSE(pixel(off).isValid());
    // Company 2 has no logo stored here. The report marks the logo as read (tag 1), but the
    // picture stays empty.
    setCompany(2);
    forms::TF_Listagem5 without;
    without.CriaRelatorio(&grid);
    EXPECT_GE(without.exportPdf(erp.filePath("5.pdf")), 1);
    EXPECT_EQ(without.QRImage1Tag, 1);
    EXPECT_FALSE(pixel(without).isValid());
}

}  // namespace
