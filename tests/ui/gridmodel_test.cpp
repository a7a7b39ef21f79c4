// The models of both grid kinds under Qt's own checks (QAbstractItemModelTester) through
// every change a dataset makes to its rows, and the grids leaving the dataset's record
// where the dataset alone would put it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "../support/model_check.h"
#include "db/database.h"
#include "db/engines.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "ui/grid.h"
#include "ui/tableview.h"

namespace {

// Four states' worth of postal codes: pages enough to be read a page at a time.
QString ceps(const QString& condition = QStringLiteral("1 = 1")) {
    // The condition is spliced into the where clause as raw SQL: "1 = 1" keeps every row and "1 =
    // 0" opens the same three columns with no rows. The two tables have no join condition, so each
    // postal code appears once per listed state, four rows each. The order by cep then uf gives a
    // fixed row order, so row indexes can be compared across passes.
    return "select c.cep, c.logradouro, e.uf from tavro_fin.cep c, tavro_mat.estado e "
           "where e.uf in ('GO', 'MS', 'MT', 'SP') and " +
           condition + " order by c.cep, e.uf";
}

// None opens the dataset with no grid at all; the second test takes that pass as the outcome every
// grid must match.
enum class Kind { None, Data, Table };

const char* name(Kind k) {
    return k == Kind::Data ? "DBGrid" : k == Kind::Table ? "TableGrid" : "no grid";
}

// The idle release is every dataset's: it goes back to its default whatever the test does.
struct IdleRelease {
    // The setting is static on db::Query, so it reaches every dataset, including ones the test
    // does not name.
    explicit IdleRelease(int ms) { db::Query::setIdleRelease(ms); }
    // Restores 2000 ms when the enclosing block ends, so a short release never leaks into the next
    // step or test.
    ~IdleRelease() { db::Query::setIdleRelease(2000); }
};

class GridModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own database file in a fresh temporary directory.
        conn = erpdb::openDatabase(dir.filePath("erp.db"), true);
        database.attach(conn.get());
    }

    // A dataset with cached changes, as the windows' lists have them.
    static void prepare(db::Query& q, const QString& sql) {
        q.setCachedUpdates(true);
        // Without an update object the cached changes made by the steps (post, delete,
        // cancelUpdates) would have nothing to apply them.
        q.setUpdateObject(new db::UpdateSQL(&q));
        q.setSqlText(sql);
    }

    // A window showing `source` in a grid of `kind`: its model and its table view.
    struct Shown {
        std::unique_ptr<QWidget> window;
        ui::DataSetModel* model = nullptr;
        QTableView* view = nullptr;
    };
    // beforeData runs after the grid's model exists but before setDataSource, so a checker
    // attached there sees every signal from the first binding on.
    static Shown show(Kind kind, ui::DataSource& source,
                      const std::function<void(QAbstractItemModel*)>& beforeData = {}) {
        Shown s;
        s.window = std::make_unique<QWidget>();
        s.window->setLayout(new QVBoxLayout);
        s.window->resize(500, 300);
        if (kind == Kind::Data) {
            auto* grid = new ui::DBGrid(s.window.get());
            s.window->layout()->addWidget(grid);
            // A DBGrid is its own view, so model and view both come from the grid itself.
            s.model = grid->dataModel();
            s.view = grid;
            if (beforeData) beforeData(s.model);
            grid->setDataSource(&source);
        } else {
            auto* grid = new ui::TableGrid(s.window.get());
            s.window->layout()->addWidget(grid);
            // A TableGrid wraps its table view, which view() returns; its columns are set after
            // the data source, with only LOGRADOURO editable.
            s.model = grid->dataModel();
            s.view = grid->view();
            if (beforeData) beforeData(s.model);
            grid->setDataSource(&source);
            grid->setColumns({{.field = "CEP", .caption = "Cep"},
                              {.field = "LOGRADOURO", .caption = "Logradouro", .editable = true},
                              {.field = "UF", .caption = "UF"}});
        }
        s.window->show();
        // Lets the window lay out and handle pending events before the caller makes the first
        // change.
        QApplication::processEvents();
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> conn;
    // Members are destroyed in reverse order: database goes first, then the connection, then the
    // directory holding the file.
    db::Database database{"Data_Base"};
};

// Each step is a change of the rows as a window makes it; after each, Qt's checks found
// nothing, the model counts the rows the dataset holds and the view's row is the record's.
TEST_F(GridModel, BothKindsPassQtsChecksThroughEveryChangeOfTheRows) {
    // Each kind gets a fresh query, source and window, but the database file is shared, so rows
    // inserted in the Data pass are still there in the Table pass.
    for (Kind kind : {Kind::Data, Kind::Table}) {
        SCOPED_TRACE(name(kind));
        db::Query q;
        prepare(q, ceps());
        ui::DataSource source;
        source.setDataSet(&q);
        std::unique_ptr<testsupport::ModelCheck> check;
        // check is captured by reference and filled inside show through the beforeData hook,
        // before the model is bound to the source.
        Shown grid = show(kind, source, [&](QAbstractItemModel* m) {
            check = std::make_unique<testsupport::ModelCheck>(m);
        });
        // Writes through the current record's field, so it is used only right after insert, edit
        // or append.
        auto set = [&q](const char* field, const QString& v) {
            q.fieldByName(field)->setAsString(v);
        };
        struct Step {
            const char* what;
            std::function<void()> run;
        };
        // The steps run in order and build on each other: each cancel undoes the step just before
        // it, and "edit and post" edits record 5 left current by "edit".
        const Step steps[] = {
            {"open", [&] { q.open(); }},
            {"fetch more", [&] { grid.model->fetchMore({}); }},
            {"read on after the read was let go",
             [&] {
                 {
                     // A 1 ms release makes the dataset let go of its read cursor almost at once
                     // after this fetch.
                     IdleRelease soon(1);
                     grid.model->fetchMore({});
                 }
                 // Waits up to 5 s for the connection to report no open cursor, which shows the
                 // read really was released.
                 ASSERT_TRUE(QTest::qWaitFor([&] { return !conn->hasCursors(); }, 5000));
                 const int before = q.loadedCount();
                 // The next fetch must open a new cursor and add exactly one batch, continuing
                 // where the released read stopped.
                 grid.model->fetchMore({});
                 EXPECT_TRUE(conn->hasCursors());
                 EXPECT_EQ(q.loadedCount(), before + db::Query::kFetchBatch);
             }},
            {"read again after another program added rows before the record",
             [&] {
                 // Ten rows before the last loaded one; its CEP and UF are kept to check that the
                 // record survives the re-read.
                 q.setRecNo(q.loadedCount() - 10);
                 const QString cep = q.fieldByName("CEP")->asString();
                 const QString uf = q.fieldByName("UF")->asString();
                 // Before every postal code, and before the one the last grid kind added.
                 const QString first = kind == Kind::Data ? "00009-000" : "00008-000";
                 // A second connection to the same file makes the insert from outside this
                 // dataset's connection, as another program would.
                 db::Executor(*db::openConnection(dir.filePath("erp.db")))
                     .execute(
                         "insert into tavro_fin.cep (cep, logradouro, bairro, "
                         "codigo_cidade) values (:1, 'Rua Um', 'Centro', 1)",
                         {db::Value::fromText(first)});
                 {
                     IdleRelease soon(1);
                     grid.model->fetchMore({});
                 }
                 ASSERT_TRUE(QTest::qWaitFor([&] { return !conn->hasCursors(); }, 5000));
                 grid.model->fetchMore({});
                 // The new code crossed with four states puts four rows ahead of the record, yet
                 // the current record still has the remembered CEP and UF.
                 EXPECT_EQ(q.valueAt(0, 0).toString(), first);
                 EXPECT_EQ(q.fieldByName("CEP")->asString(), cep);
                 EXPECT_EQ(q.fieldByName("UF")->asString(), uf);
             }},
            {"delete of the last row read, more to come",
             [&] {
                 ASSERT_TRUE(q.canFetchMore());
                 // recNo counts from 1, so loadedCount() is the last row read; canFetchMore above
                 // proves unread rows remain after it.
                 q.setRecNo(q.loadedCount());
                 q.deleteRecord();
             }},
            {"insert",
             [&] {
                 // Record 3 is model row 2.
                 q.setRecNo(3);
                 q.insert();
             }},
            {"cancel of the insert", [&] { q.cancel(); }},
            {"insert and post",
             [&] {
                 q.insert();
                 set("CEP", "00000-001");
                 q.post();
             }},
            {"edit",
             [&] {
                 q.setRecNo(5);
                 q.edit();
                 set("LOGRADOURO", "Rua Nova");
             }},
            {"cancel of the edit", [&] { q.cancel(); }},
            {"edit and post",
             [&] {
                 q.edit();
                 set("LOGRADOURO", "Rua Nova");
                 q.post();
             }},
            {"delete",
             [&] {
                 q.setRecNo(2);
                 q.deleteRecord();
             }},
            {"cancel of the cached changes", [&] { q.cancelUpdates(); }},
            {"refresh",
             [&] {
                 // Closing and reopening reads the rows again from the first batch.
                 q.close();
                 q.open();
             }},
            {"append", [&] { q.append(); }},
            {"post of the appended row",
             [&] {
                 set("CEP", "99999-999");
                 q.post();
             }},
            {"delete of the last row",
             [&] {
                 q.last();
                 q.deleteRecord();
             }},
            {"fetch with nothing left", [&] { grid.model->fetchToEnd(); }},
            {"close", [&] { q.close(); }},
            {"open empty",
             [&] {
                 // Same columns, no rows: the following steps exercise inserts into an empty
                 // model.
                 q.setSqlText(ceps("1 = 0"));
                 q.open();
             }},
            {"insert into the empty dataset", [&] { q.insert(); }},
            {"cancel of that insert", [&] { q.cancel(); }},
            {"insert into it again and post",
             [&] {
                 q.insert();
                 set("CEP", "00000-002");
                 q.post();
             }},
            {"delete of its only row", [&] { q.deleteRecord(); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.run();
            // Lets queued updates reach the model and view before they are checked.
            QApplication::processEvents();
            // takeFailures returns the collected failures as text; an empty string means Qt's
            // checks found nothing.
            EXPECT_EQ(check->takeFailures(), "");
            // A closed dataset must show no rows; an open one exactly the rows read so far.
            EXPECT_EQ(grid.model->rowCount(), q.active() ? q.loadedCount() : 0);
            // The view's row is compared only when there is a current record, which an empty
            // dataset lacks.
            if (q.active() && q.currentIndex() >= 0) {
                EXPECT_EQ(grid.view->currentIndex().row(), q.currentIndex());
            }
        }
        // The last step deletes the only row of the empty dataset, so nothing is left.
        EXPECT_TRUE(q.isEmpty());
    }
}

// What a dataset does to its rows and its record is the same with a grid of either kind
// showing it: the grid's view follows the dataset, it never moves the record on its own
// while the rows change under it.
TEST_F(GridModel, AGridLeavesTheRecordAndTheRowsWhereTheDataSetAlonePutsThem) {
    struct Case {
        const char* what;
        QString sql;
        std::function<void(db::Query&)> act;
    };
    // Each case carries its own SQL so the empty-dataset insert can start with no rows.
    const Case cases[] = {
        {"delete of a row in the middle", ceps(),
         [](db::Query& q) {
             q.setRecNo(5);
             q.deleteRecord();
         }},
        {"delete of the last row read, more to come", ceps(),
         [](db::Query& q) {
             q.setRecNo(q.loadedCount());
             q.deleteRecord();
         }},
        {"delete of the last row", ceps(),
         [](db::Query& q) {
             q.last();
             q.deleteRecord();
         }},
        {"cancel of an insert", ceps(),
         [](db::Query& q) {
             q.setRecNo(3);
             q.insert();
             q.cancel();
         }},
        {"cancel of an appended row", ceps(),
         [](db::Query& q) {
             q.append();
             q.cancel();
         }},
        {"insert into an empty dataset", ceps("1 = 0"),
         [](db::Query& q) {
             q.insert();
             q.fieldByName("CEP")->setAsString("00000-001");
             q.post();
         }},
        {"cancel of the cached changes", ceps(),
         [](db::Query& q) {
             q.setRecNo(4);
             q.deleteRecord();
             q.insert();
             q.post();
             // The delete, insert and post are all cached; cancelUpdates discards them, so rows
             // and record must return as if none had happened.
             q.cancelUpdates();
         }},
    };
    struct Outcome {
        int recNo, loaded;
        QString cep;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled by the first pass, Kind::None, and compared with each grid pass after it.
        std::optional<Outcome> alone;
        for (Kind kind : {Kind::None, Kind::Data, Kind::Table}) {
            SCOPED_TRACE(name(kind));
            db::Query q;
            prepare(q, c.sql);
            ui::DataSource source;
            source.setDataSet(&q);
            Shown grid;
            // For None the Shown stays empty with null model and view; that pass continues before
            // they would be used.
            if (kind != Kind::None) grid = show(kind, source);
            q.open();
            QApplication::processEvents();
            c.act(q);
            QApplication::processEvents();
            // The record number, rows read and current CEP are what a grid could disturb while the
            // rows change.
            const Outcome now{q.recNo(), q.loadedCount(), q.fieldByName("CEP")->asString()};
            if (!alone) {
                alone = now;
                continue;
            }
            EXPECT_EQ(now.recNo, alone->recNo);
            EXPECT_EQ(now.cep.toStdString(), alone->cep.toStdString());
            EXPECT_EQ(now.loaded, alone->loaded);
            EXPECT_EQ(grid.model->rowCount(), q.loadedCount());
            // The view's 0-based row must match the dataset's current index.
            EXPECT_EQ(grid.view->currentIndex().row(), q.currentIndex());
        }
    }
}

}  // namespace
