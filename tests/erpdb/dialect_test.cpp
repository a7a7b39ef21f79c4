// The dialect's cases on the engine this program runs on: the same answers on SQLite and
// on PostgreSQL, nulls sorted as Oracle sorts them, a number compared with a bind.
#include <gtest/gtest.h>

#include "db/database.h"
#include "db/executor.h"
#include "db/query.h"
#include "support/dialect_cases.h"
#include "support/erp_database.h"

namespace {

class Dialect : public ::testing::Test {
protected:
    void SetUp() override {
        conn = erp.open();
        database.attach(conn.get());
        db::Executor(*conn).execute("BEGIN TAVRO.SET_NLS_PARAMETERS; END;");
    }
    QStringList column(const QString& sql) {
        QStringList out;
        db::Query q;
        q.setSqlText(sql);
        q.open();
        for (; !q.eof(); q.next()) out << q.field(0)->asString();
        return out;
    }

    testsupport::ErpDatabase erp;
    std::unique_ptr<db::Connection> conn;
    db::Database database{"Data_Base"};
};

TEST_F(Dialect, EveryCaseGivesOraclesAnswer) {
    for (const auto& [expr, expected] : testsupport::dialectCases()) {
        SCOPED_TRACE(expr.toStdString());
        QString got;
        try {
            const QVector<db::Value> r =
                db::Executor(*conn).queryRow("select " + expr + " from dual");
            got = r.isEmpty() ? QString("<no row>")
                              : (r[0].isNull() ? QString("<null>") : r[0].toString());
        } catch (const db::DbError& e) {
            got = "<error> " + e.message();
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_F(Dialect, NullsSortAsOnOracleAndBindsMeetNumbers) {
    db::Executor ex(*conn);
    for (const char* s :
         {"create table t (n number, s varchar2(5))", "insert into t values (2, 'b')",
          "insert into t values (null, 'n')", "insert into t values (1, 'a')"})
        ex.execute(s);
    EXPECT_EQ(column("select s from t order by n"), (QStringList{"a", "b", "n"}));
    EXPECT_EQ(column("select s from t order by n desc"), (QStringList{"n", "b", "a"}));
    // A number typed into a code edit arrives as text; DECODE compares it with numbers.
    EXPECT_EQ(ex.queryRow("select s from t where n = :n", {db::Value::fromText("2")})[0].toString(),
              "b");
    const QString stored = "select decode(:v, 0, null, :v) from dual";
    EXPECT_TRUE(ex.queryRow(stored, {db::Value::fromFloat(0)})[0].isNull());
    EXPECT_EQ(ex.queryRow(stored, {db::Value::fromFloat(7)})[0].toInt(), 7);
    // Fixed choices listed with UNION come sorted.
    EXPECT_EQ(column("select 'b' from dual union select 'a' from dual union select 'c' from dual"),
              (QStringList{"a", "b", "c"}));
}

}  // namespace
