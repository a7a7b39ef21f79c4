// A cell typed into in a grid of the second kind whose value the row refuses: the refusal's
// message is a real modal box answered as a user does, and whatever ends the typing (Enter,
// Tab, an arrow, a click on another row or on another control) leaves the editor open with
// what was typed, the focus in it, the row and the stored value as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "db/database.h"
#include "erpdb/erpdb.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/tableview.h"

namespace {

const QString kRecusa = QStringLiteral("Código recusado");

class CellEditor : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erpdb::openDatabase(dir.filePath("erp.db"), true);
        database.attach(conn.get());
        estados.setCachedUpdates(true);
        estados.setUpdateObject(new db::UpdateSQL(&estados));
        estados.setSqlText("select uf, nome from tavro_mat.estado order by uf");
        // A name beginning with X is refused after its message, as a window's rule does.
        estados.beforePost = [](db::Query& q) {
            if (q.fieldByName("NOME")->asString().startsWith(u'X')) {
                ui::Dialogs::warning(kRecusa);
                throw db::Abort();
            }
        };
        estados.open();
        source.setDataSet(&estados);
        window.setLayout(new QVBoxLayout);
        window.resize(600, 400);
        grid = new ui::TableGrid(&window);
        window.layout()->addWidget(grid);
        grid->setDataSource(&source);
        grid->setColumns({{.field = "UF", .caption = "UF", .width = 60},
                          {.field = "NOME", .caption = "Nome", .width = 300, .editable = true}});
        grid->view()->setEditTriggers(QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::AnyKeyPressed);
        next = new QLineEdit(&window);
        window.layout()->addWidget(next);
        nav = new ui::EnterNavigation(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The real message box, answered with Enter once it has the focus.
        QObject::connect(&answer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) return;
            shown << box->text();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        answer.start(10);
    }
    void TearDown() override { answer.stop(); }
    QModelIndex cell(int row) { return grid->dataModel()->index(row, 1); }
    // Starts typing into the name of `row` and types `text` over it.
    QLineEdit* type(int row, const QString& text) {
        QTableView* v = grid->view();
        v->setFocus();
        v->setCurrentIndex(cell(row));
        v->edit(cell(row));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    // Lets queued commits, messages and focus changes run; the window is active again
    // after a message, as a window manager makes it.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
            if (!QApplication::activeModalWidget()) QApplication::setActiveWindow(&window);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString stored(int row) {
        return estados.valueAt(row, estados.fieldByName("NOME")->index()).toString();
    }
    // Still typing into `row`, with `text`, after the refusal.
    void expectStillTyping(int row, const QString& text, const QString& before) {
        EXPECT_EQ(shown, QStringList{kRecusa});
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr)
            << "the focus left the editor: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none")
            << " " << grid->view()->cellEditor();
        EXPECT_EQ(editor->text(), text);
        EXPECT_EQ(grid->view()->currentIndex().row(), row);
        EXPECT_EQ(estados.currentIndex(), row);
        EXPECT_EQ(stored(row), before);
        EXPECT_EQ(estados.state(), db::Query::State::Browse);
    }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> conn;
    db::Database database{"Data_Base"};
    db::Query estados;
    ui::DataSource source;
    QWidget window;
    ui::TableGrid* grid = nullptr;
    QLineEdit* next = nullptr;
    ui::EnterNavigation* nav = nullptr;
    QTimer answer;
    QStringList shown;
};

TEST_F(CellEditor, EveryKeyThatEndsTheTypingKeepsARefusedCellOpen) {
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Down", Qt::Key_Down}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        shown.clear();
        const QString before = stored(2);
        QLineEdit* editor = type(2, "XMS999999");
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, k.key);
        settle();
        expectStillTyping(2, "XMS999999", before);
        // Esc gives up the typing; the grid has the focus again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), grid->view());
        EXPECT_EQ(stored(2), before);
    }
}

TEST_F(CellEditor, AClickElsewhereAfterARefusedCellGoesNowhere) {
    int clicked = 0;
    auto* button = new QPushButton("Outro", &window);
    window.layout()->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    settle();
    const QString before = stored(3);
    QLineEdit* editor = type(3, "Xingu");
    ASSERT_NE(editor, nullptr);
    QTableView* v = grid->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell(6)).center());
    settle();
    expectStillTyping(3, "Xingu", before);
    shown.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    expectStillTyping(3, "Xingu", before);
    EXPECT_EQ(clicked, 0);
}

TEST_F(CellEditor, AnAcceptedCellIsStoredAndEnterGoesBackToTheGrid) {
    QLineEdit* editor = type(1, "Xapuri");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    ASSERT_EQ(shown.size(), 1);
    // Corrected, the same Enter stores it.
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("Acre Novo");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(stored(1), "Acre Novo");
    EXPECT_EQ(QApplication::focusWidget(), grid->view());
    EXPECT_EQ(grid->view()->currentIndex().row(), 1);
    EXPECT_EQ(shown.size(), 1);
}

}  // namespace
