// Grids, Enter navigation, masked edits, pictures and forms bound from their properties,
// on real widgets, headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "db/database.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "ui/dialogs.h"
#include "ui/fieldcaptions.h"
#include "ui/grid.h"
#include "ui/language.h"
#include "ui/tableview.h"
#include "ui_dadosempresa.h"

namespace {

// Widgets are created with new and the window as parent, so Qt deletes them with the window.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erpdb::openDatabase(dir.filePath("erp.db"), true);
        database.attach(conn.get());
        window.setLayout(new QVBoxLayout);
        window.resize(600, 400);
    }
    void show() {
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus and key clicks below need the window to be the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> conn;
    db::Database database{"Data_Base"};
    // Declared last, so the window and its bound widgets are destroyed before the database and
    // connection they read from.
    QWidget window;
};

TEST_F(Widgets, AGridFollowsItsDataSetFetchesAsItScrollsAndMovesItsColumnWithEnter) {
    db::Query ceps;
    ceps.setSqlText(
        "select cep \"Cep\", logradouro \"Logradouro\", bairro from tavro_fin.cep order by cep");
    ceps.open();
    ui::DataSource source;
    source.setDataSet(&ceps);
    auto* grid = new ui::DBGrid(&window);
    grid->setObjectName("DBGrid1");
    window.layout()->addWidget(grid);
    grid->setDataSource(&source);
    // The false on BAIRRO hides that column, which the Enter check at the end relies on.
    grid->setColumns({{"Cep", "Cep", 80, Qt::AlignCenter},
                      {"Logradouro", "Logradouro", 200, Qt::AlignCenter},
                      {"BAIRRO", "Bairro", 0, Qt::AlignCenter, false}});
    int titles = -1, doubles = 0;
    QObject::connect(grid, &ui::DBGrid::titleClicked, [&](int c) { titles = c; });
    QObject::connect(grid, &ui::DBGrid::doubleClicked, [&] { ++doubles; });
    show();
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Logradouro");
    // After showing, only the first batch has been read.
    EXPECT_EQ(ceps.rowsFetched(), db::Query::kFetchBatch);

    // Scrolling to the end fetches more rows, a page at a time.
    grid->scrollToBottom();
    QApplication::processEvents();
    // Setting the scroll bar to its maximum after processing events makes the view reach the end
    // of the loaded rows, which must fetch another batch.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(ceps.rowsFetched(), db::Query::kFetchBatch);

    // The dataset's record and the grid's row go together.
    ceps.setRecNo(3);
    // recNo counts from 1 and rows from 0: record 3 is row 2, and row 5 is record 6.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(grid->model()->index(5, 0));
    EXPECT_EQ(ceps.recNo(), 6);

    // Emits the header's signal directly; titleClicked must pass the section index on.
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(titles, 1);
    // Double-clicks the centre of the cell at row 5, column 1.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(5, 1)).center());
    EXPECT_EQ(doubles, 1);

    // Enter moves to the next visible column, wrapping from the last to the first.
    ui::EnterNavigation nav(&window);
    grid->setFocus();
    // From column 0, Enter goes to 1; from 1 it skips hidden column 2 and wraps to 0.
    grid->setSelectedColumn(0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedColumn(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedColumn(), 0);  // the hidden column is skipped
}

// The second grid kind: bands over the titles that follow the columns as they scroll, an
// editable text cell, a filter of the rows shown, and widths and hidden columns that stay
// when the rows are read again.
TEST_F(Widgets, ATableGridKeepsItsBandsColumnsAndFilter) {
    db::Query ceps;
    ceps.setCachedUpdates(true);
    ceps.setUpdateObject(new db::UpdateSQL(&ceps));
    // The states table is read under the column names the grid expects, uf serving as both Cep and
    // bairro.
    ceps.setSqlText(
        "select uf \"Cep\", nome \"Logradouro\", uf bairro from tavro_mat.estado order by uf");
    ceps.open();
    ui::DataSource source;
    source.setDataSet(&ceps);
    auto* grid = new ui::TableGrid(&window);
    window.layout()->addWidget(grid);
    grid->setDataSource(&source);
    grid->setColumns({{.field = "Cep", .caption = "Cep", .width = 120},
                      {.field = "Logradouro",
                       .caption = "Logradouro",
                       .width = 300,
                       .editable = true,
                       .background = QColor(255, 255, 202)},
                      {.field = "BAIRRO", .caption = "Bairro", .width = 200, .visible = false}});
    grid->setBands({{"Endereço", 0, 2}});
    show();
    // The width is taken after showing; close and open must keep it and the hidden column.
    const int largura = grid->view()->columnWidth(1);
    ceps.close();
    ceps.open();
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->view()->columnWidth(1), largura);
    EXPECT_TRUE(grid->bandRow()->isVisible());

    // Typed into, the row is posted.
    auto* m = grid->dataModel();
    // Only column 1 was marked editable, and it reports its configured background colour.
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 202));
    // Row 1 is record 2; after setRecNo(2) the new value is there and the state is Browse, so
    // setData posted the row instead of leaving it in edit.
    EXPECT_TRUE(m->setData(m->index(1, 1), "Rua Nova", Qt::EditRole));
    ceps.setRecNo(2);
    EXPECT_EQ(ceps.fieldByName("Logradouro")->asString(), "Rua Nova");
    EXPECT_EQ(ceps.state(), db::Query::State::Browse);

    // Keeps even model rows: with 5 rows it shows 0, 2 and 4, that is (5 + 1) / 2 = 3, and the
    // second shown row is 2.
    grid->setRowFilter([](int row) { return row % 2 == 0; });
    const QList<int> pares = grid->shownRows();
    const int linhas = ceps.recordCount();
    EXPECT_GT(linhas, db::Query::kFetchBatch / 2);
    EXPECT_EQ(pares.size(), (linhas + 1) / 2);
    EXPECT_EQ(pares.value(1), 2);
    // An empty function removes the filter, so every row is shown again.
    grid->setRowFilter({});
    EXPECT_EQ(grid->shownRows().size(), linhas);
}

TEST_F(Widgets, GivenWidthsGrowWithTheFontSoTitlesAndValuesStillFit) {
    db::Query ceps;
    ceps.setSqlText("select cep \"Cep\", cep \"Código\" from tavro_fin.cep order by cep");
    ceps.open();
    ui::DataSource source;
    source.setDataSet(&ceps);
    auto* grid = new ui::DBGrid(&window);
    window.layout()->addWidget(grid);
    grid->setDataSource(&source);
    // As the company list gives them, for its 8-point layout.
    const QList<ui::GridColumn> columns{{"Cep", "Cep", 58}, {"Código", "Código", 46}};
    for (int points : {8, 11, 16}) {
        SCOPED_TRACE(points);
        QFont font = grid->font();
        font.setPointSize(points);
        grid->setFont(font);
        // The header has its own font, which titles are measured with, so it is set as well.
        grid->horizontalHeader()->setFont(font);
        // Columns are set again after each font change so widths are computed from the current
        // font.
        grid->setColumns(columns);
        const QFontMetrics m(font);
        // Each column must fit its widest sample, a postal code or the title "Código", plus 4
        // pixels, and never drop below the given width.
        EXPECT_GE(grid->columnWidth(0), m.horizontalAdvance("79002-000") + 4);
        EXPECT_GE(grid->columnWidth(1), m.horizontalAdvance("Código") + 4);
        EXPECT_GE(grid->columnWidth(0), 58);
    }
}

TEST_F(Widgets, EnterMovesToTheNextControlButLeavesMemosAlone) {
    auto* a = new ui::Edit(&window);
    auto* memo = new ui::Memo(&window);
    auto* b = new ui::Edit(&window);
    for (QWidget* w :
         {static_cast<QWidget*>(a), static_cast<QWidget*>(memo), static_cast<QWidget*>(b)})
        window.layout()->addWidget(w);
    ui::EnterNavigation nav(&window);
    show();
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    QTest::keyClicks(memo, "linha");
    QTest::keyClick(memo, Qt::Key_Return);
    // Enter in a memo inserts a new line and keeps the focus there.
    EXPECT_TRUE(memo->hasFocus());  // a new line
    EXPECT_EQ(memo->toPlainText(), "linha\n");
}

// A Delphi mask is the mask, a flag for saving literals and the blank character, separated by
// semicolons; a flag of 1 gives saves true and 0 gives false.
TEST_F(Widgets, DelphiMasksBecomeQtMasks) {
    struct {
        const char* delphi;
        const char* qt;
        bool saves;
    } cases[] = {
        {"00000\\-000;1;_", "99999-999;_", true},
        {"aa.aaa.aaa/aaaa-aa;0;_", "nn.nnn.nnn/nnnn-nn;_", false},
        {"!(99)0000-0000;0; ", "(00)9999-9999; ", false},
        {">LL;1;_", ">AA;_", true},
    };
    for (const auto& c : cases) {
        ui::EditMask m = ui::EditMask::fromDelphi(c.delphi);
        EXPECT_EQ(m.qtMask, QString::fromLatin1(c.qt)) << c.delphi;
        EXPECT_EQ(m.saveLiterals, c.saves) << c.delphi;
    }
    ui::EditMask cnpj = ui::EditMask::fromDelphi("aa.aaa.aaa/aaaa-aa;0;_");
    // With saveLiterals false the stored value drops the dots, slash and hyphen.
    EXPECT_EQ(cnpj.stored("12.ABC.345/01DE-35"), "12ABC34501DE35");
}

TEST_F(Widgets, AFormLaidOutWithPropertiesIsBoundByOneCall) {
    // Declared before q, so it outlives the query that holds a pointer to it.
    db::UpdateSQL upd;
    // The statement is split across list entries, breaking after a comma; :old_codigo_empresa
    // names the row as it was read.
    upd.modifySql = {
        "update tavro_fis.empresa set cep = :cep, cgc = :cgc, tipo_pessoa = :tipo_pessoa, "
        "utiliza_proxy = :utiliza_proxy,",
        "logotipo = :logotipo where codigo_empresa = :old_codigo_empresa"};
    db::Query q;
    q.setSqlText(
        "select codigo_empresa, cep, cgc, tipo_pessoa, utiliza_proxy, logotipo from "
        "tavro_fis.empresa order by 1");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    ui::DataSource source;
    source.setObjectName("DS_Empresa");
    source.setDataSet(&q);
    // As uic builds a form from its .ui file: the bindings are the controls' properties.
    auto* cep = new ui::DBMaskEdit(&window);
    cep->setObjectName("DBEdit8");
    // The dataSource property names the source by its objectName "DS_Empresa", which bindForm
    // matches against the sources passed to it.
    cep->setProperty("dataSource", "DS_Empresa");
    cep->setProperty("dataField", "CEP");
    cep->setProperty("editMask", "00000\\-000;1;_");
    auto* cgc = new ui::DBMaskEdit(&window);
    cgc->setObjectName("cxDBMaskEdit2");
    cgc->setProperty("dataSource", "DS_Empresa");
    cgc->setProperty("dataField", "CGC");
    cgc->setProperty("editMask", "aa.aaa.aaa/aaaa-aa;0;_");
    auto* tipo = new ui::DBRadioGroup(&window);
    tipo->setObjectName("DBRadioGroup1");
    tipo->setProperty("dataSource", "DS_Empresa");
    tipo->setProperty("dataField", "TIPO_PESSOA");
    tipo->setProperty("items", QStringList{"Física", "Jurídica"});
    tipo->setProperty("values", QStringList{"F", "J"});
    tipo->setProperty("columns", 2);
    auto* proxy = new ui::DBCheckBox(&window);
    proxy->setObjectName("DBCheckBox2");
    proxy->setProperty("dataSource", "DS_Empresa");
    proxy->setProperty("dataField", "UTILIZA_PROXY");
    auto* logo = new ui::DBImage(&window);
    logo->setObjectName("DBImage1");
    logo->setProperty("dataSource", "DS_Empresa");
    logo->setProperty("dataField", "LOGOTIPO");
    // Only direct children are laid out, in creation order.
    for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        window.layout()->addWidget(w);
    ui::bindForm(&window, {&source});
    show();

    // These are the first company row's values as the database is created.
    EXPECT_EQ(cep->text(), "79002-333");
    EXPECT_EQ(cgc->displayText(), "12.345.678/0001-95");
    EXPECT_EQ(tipo->itemIndex(), 1);
    EXPECT_FALSE(proxy->isChecked());

    // A CNPJ typed through the mask is stored without its literals.
    q.edit();
    q.fieldByName("CGC")->clear();
    cgc->setFocus();
    cgc->setCursorPosition(0);
    QTest::keyClicks(cgc, "12ABC34501DE35");
    cep->setFocus();
    // Moving the focus away commits the typed text; the short wait lets that commit run before the
    // field is read.
    QTest::qWait(10);
    EXPECT_EQ(q.fieldByName("CGC")->asString(), "12ABC34501DE35");
    // A half-typed postal code is refused with a message, and kept for correction.
    QStringList messages;
    // Replaces the message boxes with a callback that records each text and returns a default
    // reply; it is reset at the end of this part.
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& r) {
        messages << r.text;
        return ui::DialogReply{};
    });
    cep->selectAll();
    QTest::keyClick(cep, Qt::Key_Delete);
    QTest::keyClicks(cep, "790");
    cgc->setFocus();
    QTest::qWait(20);
    // "790" leaves the mask incomplete, so leaving is refused: focus stays on the postal code and
    // exactly one message is shown.
    EXPECT_TRUE(cep->hasFocus());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Valor incompleto"));
    ui::Dialogs::setAnswerer({});

    // A picture file becomes a BMP in the field.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = dir.filePath("logo.png");
    picture.save(png);
    // The picture is loaded from a PNG file and must reach the field as BMP bytes, marked
    // modified.
    logo->loadFromFile(png);
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(q.fieldByName("LOGOTIPO")->asBytes(), "BMP"));
    EXPECT_TRUE(q.fieldByName("LOGOTIPO")->modified());
    // A file that does not exist raises db::Error.
    EXPECT_THROW(logo->loadFromFile(dir.filePath("nada.bmp")), db::Error);
}

}  // namespace

namespace {

TEST_F(Widgets, AFormFromQtDesignerBindsItsControls) {
    db::Query q;
    db::UpdateSQL upd;
    q.setSqlText(
        "select codigo_empresa, razao_social, tipo_pessoa, utiliza_proxy from tavro_fis.empresa "
        "order by 1");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    ui::DataSource source;
    source.setObjectName("DS_Empresa");
    source.setDataSet(&q);
    QWidget form;
    Ui::DadosEmpresa layout;
    // The form is built by the uic-generated class from its .ui file; bindForm then binds its
    // controls from their properties.
    layout.setupUi(&form);
    ui::bindForm(&form, {&source});
    EXPECT_EQ(layout.DBEdit2->text(), "Tavro Alimentos do Pantanal Ltda");
    EXPECT_EQ(layout.DBRadioGroup1->itemIndex(), 1);
    // On the last row the radio group and check box change with the record.
    q.last();
    EXPECT_EQ(layout.DBRadioGroup1->itemIndex(), 0);
    EXPECT_TRUE(layout.DBCheckBox2->isChecked());
}

// A message names a column as the window shows it: the label of its control (the
// label's buddy may be the row holding the control), a check box's or a group's own
// caption, or a grid's title; qualified or bare, before a full stop or a comma. Anything
// else stays as written.
TEST_F(Widgets, AMessageNamesTheColumnsAsTheWindowShowsThem) {
    db::Query q;
    q.setSqlText(
        "select codigo_empresa, razao_social, uf, utiliza_proxy, tipo_pessoa from "
        "tavro_fis.empresa");
    q.open();
    ui::DataSource source;
    source.setDataSet(&q);
    auto* row = new QWidget(&window);
    auto* razao = new ui::DBEdit(row);
    razao->bind(&source, "RAZAO_SOCIAL");
    auto* label = new QLabel("&Razão Social:", &window);
    // The label's buddy is the row holding the edit, not the edit itself, and its caption drops
    // the & and the colon.
    label->setBuddy(row);
    auto* proxy = new ui::DBCheckBox(&window);
    proxy->setText("Utiliza &Proxy");
    proxy->bind(&source, "UTILIZA_PROXY");
    auto* pessoa = new ui::DBRadioGroup(&window);
    pessoa->setTitle("Tipo de Pessoa");
    pessoa->bind(&source, "TIPO_PESSOA");
    auto* grid = new ui::DBGrid(&window);
    grid->setDataSource(&source);
    grid->setColumns({{"UF", "Estado"}});
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Campo obrigatório não informado: TAVRO_FIS.EMPRESA.RAZAO_SOCIAL.",
         "Campo obrigatório não informado: \"Razão Social\"."},
        {"Valor não permitido para o campo: UTILIZA_PROXY. Corrija.",
         "Valor não permitido para o campo: \"Utiliza Proxy\". Corrija."},
        {"Valores em TAVRO_FIS.EMPRESA.UF, TIPO_PESSOA",
         "Valores em \"Estado\", \"Tipo de Pessoa\""},
        {"Em TAVRO_FIS.CONTA_CONTABIL.CONTA e FAX.", "Em TAVRO_FIS.CONTA_CONTABIL.CONTA e FAX."},
        {"Digite DD/MM/AAAA; X.RAZAO_SOCIAL fica.", "Digite DD/MM/AAAA; X.RAZAO_SOCIAL fica."},
    };
    // Fields with no control in the window, such as CONTA and FAX, stay as written.
    for (const auto& c : cases)
        EXPECT_EQ(ui::withFieldCaptions(QString::fromUtf8(c.text), &window).toStdString(),
                  std::string(c.shown));
    // With no window to search, the text comes back unchanged.
    EXPECT_EQ(ui::withFieldCaptions("RAZAO_SOCIAL", nullptr), "RAZAO_SOCIAL");
}

// Qt's own buttons (and its print and file dialogs) speak the session's language once it
// is set: Brazilian Portuguese, Spanish, or Qt's English; a box already open follows.
TEST(QtTexts, StandardButtonsSpeakTheSessionsLanguage) {
    auto& languages = ui::LanguageDispatcher::instance();
    // Created before any language change; it must follow each one once events are processed.
    QDialogButtonBox open(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    const struct {
        int language;
        const char *save, *cancel;
    } cases[] = {{ui::LanguageDispatcher::Portuguese, "Salvar", "Cancelar"},
                 {ui::LanguageDispatcher::Spanish, "Guardar", "Cancelar"},
                 {ui::LanguageDispatcher::English, "Save", "Cancel"},
                 {ui::LanguageDispatcher::Portuguese, "Salvar", "Cancelar"}};
    for (const auto& c : cases) {
        // The cases end on Portuguese, the first language set.
        languages.setLanguage(c.language);
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        auto text = [](QDialogButtonBox& b, QDialogButtonBox::StandardButton which) {
            // The & mnemonic marker is removed before comparing.
            return b.button(which)->text().remove(u'&');
        };
        EXPECT_EQ(text(box, QDialogButtonBox::Save), QString::fromUtf8(c.save)) << c.language;
        EXPECT_EQ(text(box, QDialogButtonBox::Cancel), QString::fromUtf8(c.cancel)) << c.language;
        QApplication::processEvents();  // the language change reaches the open box
        EXPECT_EQ(text(open, QDialogButtonBox::Save), QString::fromUtf8(c.save)) << c.language;
    }
}

}  // namespace
