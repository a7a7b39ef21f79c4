// The toolkit layer on real widgets, headless: the guard, exit handling that refuses and
// abandons the click, data-aware controls following and writing their field, and the
// switching of a panel between editable and read-only.
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "db/database.h"
#include "db/engines.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "routines/enablecontrols.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

struct DialogLog {
    QStringList messages;
    DialogLog() {
        ui::Dialogs::setAnswerer([this](const ui::DialogRequest& r) {
            messages << r.text;
            return ui::DialogReply{ui::Answer::Ok, {}};
        });
    }
    ~DialogLog() { ui::Dialogs::setAnswerer({}); }
};

TEST(Guard, SilentAbortEndsQuietlyOtherErrorsReachTheHandler) {
    QStringList seen;
    ui::ErrorHandler previous =
        ui::setErrorHandler([&](const std::exception& e) { seen << QString::fromUtf8(e.what()); });
    EXPECT_FALSE(ui::guarded([] { throw db::Abort(); }));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(ui::guarded([] { throw db::DbError("UNIQUE constraint failed: X"); }));
    EXPECT_TRUE(ui::guarded([] {}));
    EXPECT_EQ(seen, QStringList{"UNIQUE constraint failed: X"});
    ui::setErrorHandler(previous);
}

class Form : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erpdb::openDatabase(dir.filePath("erp.db"), true);
        database.attach(conn.get());
        upd.modifySql = {
            "update tavro_fis.empresa set razao_social = :razao_social, utiliza_proxy = "
            ":utiliza_proxy,",
            "tipo_pessoa = :tipo_pessoa where codigo_empresa = :old_codigo_empresa"};
        q.setSqlText(
            "select codigo_empresa, razao_social, utiliza_proxy, tipo_pessoa, percentual_iss from "
            "tavro_fis.empresa order by 1");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
        source.setDataSet(&q);
        window.setLayout(new QVBoxLayout);
    }
    template <class W>
    W* add(const QString& name) {
        auto* w = new W(&window);
        w->setObjectName(name);
        window.layout()->addWidget(w);
        return w;
    }
    void show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> conn;
    db::Database database{"Data_Base"};
    db::UpdateSQL upd;
    db::Query q;
    ui::DataSource source;
    QWidget window;
};

TEST_F(Form, AnEditWritesItsFieldOnExitAndARefusedExitAbandonsTheClick) {
    DialogLog log;
    auto* edit = add<ui::DBEdit>("DBEdit2");
    auto* other = add<QLineEdit>("Other");
    auto* button = add<QPushButton>("B_OK");
    edit->bind(&source, "RAZAO_SOCIAL");
    EXPECT_EQ(edit->text(), "Tavro Alimentos do Pantanal Ltda");
    int clicks = 0, exits = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    edit->onExit = [&](QWidget*) {
        ++exits;
        if (q.fieldByName("RAZAO_SOCIAL")->asString() == "ruim") {
            ui::Dialogs::error("Razão social inválida");
            throw db::Abort();
        }
    };
    show();
    edit->setFocus();
    QTest::qWait(20);
    edit->selectAll();
    QTest::keyClicks(edit, "ruim");
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(clicks, 0);  // the click that moved the focus went nowhere
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(log.messages, QStringList{"Razão social inválida"});
    EXPECT_EQ(q.state(), db::Query::State::Edit);

    edit->selectAll();
    QTest::keyClicks(edit, "Boa");
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL")->asString(), "Boa");
    // Leaving by the keyboard runs the exit as well; an unchanged text writes nothing.
    edit->setFocus();
    QTest::qWait(20);
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(exits, 3);
    // Esc gives the field's value back.
    edit->setFocus();
    QTest::keyClicks(edit, "xyz");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "Boa");
}

// A lookup's list that is read again while the combo box loads it (another program changed
// its rows and the list had let its read go) is loaded anew: each row once.
TEST_F(Form, ALookupListReadAgainWhileLoadingHoldsEachRowOnce) {
    const QString sql =
        "select c.cep || e.uf as chave, c.logradouro from tavro_fin.cep c, tavro_mat.estado e "
        "where e.uf in ('GO', 'MS', 'MT', 'SP') order by 1";
    db::Query list;
    list.setSqlText(sql);
    list.open();
    ASSERT_TRUE(list.canFetchMore());
    db::Executor(*db::openConnection(dir.filePath("erp.db")))
        .execute(
            "insert into tavro_fin.cep (cep, logradouro, bairro, codigo_cidade) values "
            "('00009-000', 'Rua Um', 'Centro', 1)");
    conn->suspendCursors();  // as a save of this program after the other's does
    auto* combo = add<ui::DBLookupComboBox>("Lista");
    combo->setList(&list, "CHAVE", "LOGRADOURO");
    const int rows =
        int(db::Executor(*conn).queryRow("select count(*) from (" + sql + ")")[0].toInt());
    EXPECT_EQ(combo->count(), rows);
    EXPECT_EQ(combo->itemText(0), "Rua Um");
}

TEST_F(Form, CheckBoxHandlersRunOnEveryChangeRadioGroupsOnlyOnClicks) {
    auto* box = add<ui::DBCheckBox>("DBCheckBox2");
    box->setText("Utiliza Proxy");
    auto* group = add<ui::DBRadioGroup>("DBRadioGroup1");
    group->setItems({"Física", "Jurídica"}, 2);
    group->values = QStringList{"F", "J"};
    int boxClicks = 0, groupClicks = 0;
    box->onClick = [&](QWidget*) { ++boxClicks; };
    group->onClick = [&](QWidget*) { ++groupClicks; };
    box->bind(&source, "UTILIZA_PROXY");
    group->bind(&source, "TIPO_PESSOA");
    show();
    EXPECT_FALSE(box->isChecked());  // company 1 does not use a proxy
    EXPECT_EQ(group->itemIndex(), 1);

    q.next();  // company 2 uses one: the handler runs for the new value
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(boxClicks, 1);
    q.last();  // company 4 is a person
    EXPECT_EQ(group->itemIndex(), 0);
    EXPECT_EQ(groupClicks, 0);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(q.fieldByName("UTILIZA_PROXY")->asString(), "0");
    EXPECT_EQ(q.state(), db::Query::State::Edit);
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    EXPECT_EQ(q.fieldByName("TIPO_PESSOA")->asString(), "J");
    EXPECT_EQ(groupClicks, 1);
    q.fieldByName("UTILIZA_PROXY")->setAsString("1");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(boxClicks, 3);
}

TEST_F(Form, ANumberEditTakesOnlyWhatItsFieldCanHold) {
    DialogLog log;
    struct {
        const char* column;
        const char* typed;
        const char* shown;
    } cases[] = {{"CODIGO_EMPRESA", "a-1b2,5.6", "-1256"},  // whole numbers: digits, sign
                 {"PERCENTUAL_ISS", "x2,5y", "2,5"},        // decimals: the comma too
                 {"RAZAO_SOCIAL", "a1,b", "a1,b"}};         // text takes anything
    for (const auto& c : cases) {
        auto* edit = add<ui::DBEdit>(c.column);
        edit->bind(&source, c.column);
    }
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto* edit = window.findChild<ui::DBEdit*>(c.column);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown);
    }
    EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('|').toStdString();
    // What is typed but still no number is refused on leaving, as before.
    auto* iss = window.findChild<ui::DBEdit*>("PERCENTUAL_ISS");
    iss->setFocus();
    iss->selectAll();
    QTest::keyClicks(iss, "1-2");
    window.findChild<ui::DBEdit*>("RAZAO_SOCIAL")->setFocus();
    QApplication::processEvents();  // the focus comes back once the change is over
    EXPECT_EQ(log.messages, QStringList{"'1-2' não é um valor numérico válido"});
    EXPECT_TRUE(iss->hasFocus());
}

TEST_F(Form, APanelSwitchesBetweenEditableAndReadOnly) {
    auto* panel = add<QWidget>("Panel1");
    auto* edit = new ui::DBEdit(panel);
    edit->setObjectName("DBEdit1");
    auto* memo = new ui::DBMemo(panel);
    memo->setObjectName("DBMemo1");
    auto* button = new ui::SpeedButton(panel);
    button->setObjectName("b_uf");
    auto* single = new QWidget(panel);
    single->setObjectName("PanelUm");
    auto* alone = new ui::DBEdit(single);
    alone->setObjectName("DBEditSozinho");
    auto* pair = new QWidget(panel);
    pair->setObjectName("PanelDois");
    auto* first = new ui::Edit(pair);
    first->setObjectName("Edit1");
    auto* second = new ui::Edit(pair);
    second->setObjectName("Edit2");
    auto* derived = new ui::CxDBDateEdit(panel);
    derived->setObjectName("cxDBDateEdit1");
    auto* masked = new ui::DBMaskEdit(panel);
    masked->setObjectName("DBEdit8");
    masked->setEditMask("00000\\-000;1;_");
    auto* after = add<QLineEdit>("Depois");
    show();

    HabilitaControles(panel, 0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(masked->isReadOnly());
    EXPECT_NE(masked->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(edit->isEnabled());  // read-only text can still be selected and copied
    // Off the Tab order, yet a click still puts the cursor in it to select and copy.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    QTest::mouseClick(masked, Qt::LeftButton);
    EXPECT_TRUE(masked->hasFocus());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_NE(memo->focusPolicy(), Qt::NoFocus);  // the memo keeps its tab stop
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(alone->isReadOnly());  // a panel holding one control is not descended into
    EXPECT_TRUE(first->isReadOnly());
    EXPECT_TRUE(second->isReadOnly());
    EXPECT_TRUE(derived->isReadOnly());
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::white));

    HabilitaControles(panel, 1);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(masked->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(first->isReadOnly());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));

    // Only the exact kinds: a control of a kind derived from an edit is left as it is.
    class MyEdit : public ui::DBEdit {
    public:
        using ui::DBEdit::DBEdit;
    };
    MyEdit mine;
    HabilitaControle(&mine, 0);
    EXPECT_FALSE(mine.isReadOnly());
}

}  // namespace
