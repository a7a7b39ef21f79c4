// A list read again after letting its engine read go, while another program changes the
// rows: it shows the database as it is now, each row once and none missing, keeps the
// current record by its key, and keeps what this program has not yet written.
#include <random>

#include "testdb.h"

using namespace testdb;
using db::Query;

namespace {

class Reread : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        exec(
            "create table tavro_fis.item (id number primary key, nome varchar2(20), grupo "
            "number)");
        other = db::openConnection(path);
        upd.modifySql = {"update tavro_fis.item set id = :ID, nome = :NOME where id = :OLD_ID"};
        upd.insertSql = {"insert into tavro_fis.item (id, nome, grupo) values (:ID, :NOME, 1)"};
        upd.deleteSql = {"delete from tavro_fis.item where id = :OLD_ID"};
    }

    // Ids 10, 20, ... 2000, named "Item 1" to "Item 200", all in one group.
    void refill() {
        exec("delete from tavro_fis.item");
        conn().execute(server ? QStringLiteral("INSERT INTO \"TAVRO_FIS\".\"ITEM\" SELECT g * 10, "
                                               "'Item ' || g, 1 FROM generate_series(1, 200) g")
                              : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                               "i + 1 FROM n WHERE i < 200) INSERT INTO "
                                               "TAVRO_FIS__ITEM SELECT i * 10, 'Item ' || i, 1 "
                                               "FROM n"));
    }
    void byOther(const QStringList& statements) {
        for (const QString& s : statements) db::Executor(*other).execute(s);
    }
    // What makes a list let its read go: a save of this program after another one's commit
    // (SQLite's snapshot is then stale; the server's commit ends every cursor).
    void saveHere() {
        ASSERT_TRUE(conn().hasCursors());
        database->startTransaction();
        exec("update tavro_fis.item set nome = nome where id = -1");
        database->commit();
        ASSERT_FALSE(conn().hasCursors());
    }
    void openList(Query& list, const QString& sql, bool withUpdates = true) {
        list.setSqlText(sql);
        if (withUpdates) {
            list.setCachedUpdates(true);
            list.setUpdateObject(&upd);
        }
        list.open();
        list.setRecNo(100);  // two pages held
        list.setRecNo(90);   // "Item 90", id 900
    }
    static std::string joined(const QStringList& l) { return l.join(',').toStdString(); }
    static QStringList shown(Query& list, int column) {
        while (list.canFetchMore()) list.fetchMore();
        QStringList out;
        for (int i = 0; i < list.loadedCount(); ++i) out << list.valueAt(i, column).toString();
        return out;
    }
    QStringList stored(const QString& sql) {
        QStringList out;
        Query q;
        q.setSqlText(sql);
        q.open();
        for (; !q.eof(); q.next()) out << q.field(0)->asString();
        return out;
    }

    std::unique_ptr<db::Connection> other;
    db::UpdateSQL upd;
};

// Changes before, at and after the current record, among the rows held and beyond them.
// Only a change among the rows held resets the list (a grid then loses its selection).
TEST_F(Reread, ShowsTheDatabaseAsItIsNowAndKeepsTheCurrentRecord) {
    const struct {
        const char* what;
        QStringList change;
        int current;  // id of the current record after the reading
    } cases[] = {
        {"insert before", {"insert into tavro_fis.item values (15, 'x', 1)"}, 900},
        {"delete before", {"delete from tavro_fis.item where id = 20"}, 900},
        {"many in and out before",
         {"insert into tavro_fis.item select id - 5, 'x', 1 from tavro_fis.item where id < 300",
          "delete from tavro_fis.item where id in (30, 40)"},
         900},
        {"a row moved from before to beyond",
         {"update tavro_fis.item set id = 1995 where id = 20"},
         900},
        {"insert next to the record", {"insert into tavro_fis.item values (905, 'x', 1)"}, 900},
        // Gone: the record in its place becomes current.
        {"delete of the record", {"delete from tavro_fis.item where id = 900"}, 910},
        {"insert after, among the rows held",
         {"insert into tavro_fis.item values (955, 'x', 1)"},
         900},
        {"delete after, among the rows held", {"delete from tavro_fis.item where id = 950"}, 900},
        {"insert beyond the rows held", {"insert into tavro_fis.item values (1505, 'x', 1)"}, 900},
        {"delete beyond the rows held", {"delete from tavro_fis.item where id = 1500"}, 900},
        {"a changed value of the record",
         {"update tavro_fis.item set nome = 'y' where id = 900"},
         900},
        {"every row deleted", {"delete from tavro_fis.item"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        refill();
        Query list;
        openList(list, "select id, nome from tavro_fis.item order by id");
        int resets = 0;
        QObject::connect(&list, &Query::layoutReset, [&] { ++resets; });
        byOther(c.change);
        saveHere();
        const QStringList ids = shown(list, 0);
        const bool beyond = QString(c.what).contains("beyond the rows held");
        EXPECT_EQ(resets, beyond ? 0 : 1);
        EXPECT_EQ(joined(ids), joined(stored("select id from tavro_fis.item order by id")));
        EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size());
        if (c.current) {
            EXPECT_EQ(list.fieldByName("ID")->asInteger(), c.current);
        } else {
            EXPECT_TRUE(list.isEmpty());
            EXPECT_EQ(list.recNo(), 0);
        }
    }
}

// Rounds of random inserts, deletes and moves by another program around a record anywhere
// in the rows held: after each reading the list is the table, the record the same one.
TEST_F(Reread, RandomChangesElsewhereNeverDuplicateNorLoseARow) {
    refill();
    std::mt19937 random(20261218);
    const auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        Query list;
        list.setSqlText("select id, nome from tavro_fis.item order by id");
        list.open();
        list.setRecNo(pick(1, 120));
        const int record = list.fieldByName("ID")->asInteger();
        // One change at least, so that SQLite's snapshot is stale.
        QStringList change{
            QString("insert into tavro_fis.item values (%1, 'x', 1)").arg(3000 + round)};
        for (int i = pick(1, 6); i > 0; --i) {
            const int id = pick(1, 2500);
            switch (pick(0, 2)) {
                case 0:
                    change << QString(
                                  "insert into tavro_fis.item select %1, 'x', 1 from dual "
                                  "where not exists (select 1 from tavro_fis.item where id = "
                                  "%1)")
                                  .arg(id);
                    break;
                case 1:
                    change << QString("delete from tavro_fis.item where id = %1 and id <> %2")
                                  .arg(id)
                                  .arg(record);
                    break;
                default:
                    change << QString(
                                  "update tavro_fis.item set id = %1 where id = (select "
                                  "min(id) from tavro_fis.item where id > %2) and not exists "
                                  "(select 1 from tavro_fis.item where id = %1) and id <> %3")
                                  .arg(id)
                                  .arg(pick(0, 2000))
                                  .arg(record);
            }
        }
        byOther(change);
        saveHere();
        EXPECT_EQ(joined(shown(list, 0)),
                  joined(stored("select id from tavro_fis.item order by id")));
        EXPECT_EQ(list.fieldByName("ID")->asInteger(), record);
    }
}

// Rows changed, inserted and deleted in the cache, and the record being edited, stay as
// this program has them; saved afterwards, they write what was typed.
TEST_F(Reread, KeepsWhatThisProgramHasNotWrittenYet) {
    refill();
    Query list;
    openList(list, "select id, nome from tavro_fis.item order by id");
    auto at = [&](int id) { ASSERT_TRUE(list.locate("ID", db::Value::fromInt(id))); };
    at(110);
    list.edit();
    list.fieldByName("NOME")->setAsString("Mudado");
    list.post();
    at(210);
    list.insert();  // before 210
    list.fieldByName("ID")->setAsInteger(205);
    list.fieldByName("NOME")->setAsString("Novo");
    list.post();
    at(300);
    list.deleteRecord();
    at(900);
    list.edit();
    list.fieldByName("NOME")->setAsString("Em edição");

    byOther({"insert into tavro_fis.item values (5, 'x', 1)",
             "delete from tavro_fis.item where id in (100, 120, 200)",
             "update tavro_fis.item set nome = 'Outro' where id = 110"});
    saveHere();

    const QStringList ids = shown(list, 0);
    QStringList expected = stored("select id from tavro_fis.item order by id");
    expected.removeOne("300");
    expected.insert(expected.indexOf("210"), "205");  // its row before it went: still here
    EXPECT_EQ(joined(ids), joined(expected));
    EXPECT_EQ(list.state(), Query::State::Edit);
    EXPECT_EQ(list.fieldByName("ID")->asInteger(), 900);
    EXPECT_EQ(list.fieldByName("NOME")->asString(), "Em edição");
    EXPECT_EQ(list.valueAt(int(ids.indexOf("110")), 1).toString(), "Mudado");

    list.post();
    database->startTransaction();
    list.applyUpdates();
    database->commit();
    list.commitUpdates();
    EXPECT_EQ(joined(stored("select nome from tavro_fis.item where id in (110, 205, 900) order "
                            "by id")),
              "Mudado,Novo,Em edição");
    EXPECT_TRUE(stored("select id from tavro_fis.item where id = 300").isEmpty());
}

// A record being edited that another program deleted stays the record edited: its save is
// refused as a changed row, never written onto the record now in its place.
TEST_F(Reread, ARecordEditedAndDeletedElsewhereIsNeverSavedOntoAnother) {
    refill();
    Query list;
    openList(list, "select id, nome from tavro_fis.item order by id");
    list.setCachedUpdates(false);
    list.edit();
    list.fieldByName("NOME")->setAsString("Em edição");
    byOther({"delete from tavro_fis.item where id = 900"});
    saveHere();
    shown(list, 0);
    EXPECT_EQ(list.fieldByName("ID")->asInteger(), 900);
    try {
        list.post();
        ADD_FAILURE() << "saved";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::RowChanged) << e.message().toStdString();
    }
    EXPECT_EQ(joined(stored("select nome from tavro_fis.item where id = 910")), "Item 91");
}

// Cached deletions undone after a reading come back once; rows inserted here go.
TEST_F(Reread, ChangesUndoneAfterAReadingLeaveTheDatabasesRows) {
    refill();
    Query list;
    openList(list, "select id, nome from tavro_fis.item order by id");
    ASSERT_TRUE(list.locate("ID", db::Value::fromInt(300)));
    list.deleteRecord();
    list.insert();
    list.fieldByName("ID")->setAsInteger(305);
    list.post();
    byOther({"insert into tavro_fis.item values (5, 'x', 1)"});
    saveHere();
    shown(list, 0);
    list.cancelUpdates();
    EXPECT_EQ(joined(shown(list, 0)), joined(stored("select id from tavro_fis.item order by id")));
}

// Rows whose order values tie come in the engine's order of the moment: a row another
// program wrote again moves among them. The list is one run of the statement, so each row
// is there once; the current record, without a key of its own, is found by all its values.
TEST_F(Reread, AStatementWithoutAUniqueOrderShowsEachRowOnce) {
    refill();
    const QString sql = "select grupo, nome from tavro_fis.item order by grupo";
    Query list;
    openList(list, sql, false);
    const QString current = list.fieldByName("NOME")->asString();
    ASSERT_EQ(list.valueAt(0, 1).toString(), "Item 1");
    byOther({"delete from tavro_fis.item where id = 10",
             "insert into tavro_fis.item values (2010, 'Item 1', 1)"});
    saveHere();
    ASSERT_NE(stored("select nome from tavro_fis.item order by grupo").indexOf("Item 1"), 0)
        << "the engine kept the rewritten row in its place: nothing moved";

    QStringList names = shown(list, 1);
    QStringList expected = stored("select nome from tavro_fis.item");
    names.sort();
    expected.sort();
    EXPECT_EQ(joined(names), joined(expected));
    EXPECT_EQ(list.fieldByName("NOME")->asString(), current);
}

}  // namespace
