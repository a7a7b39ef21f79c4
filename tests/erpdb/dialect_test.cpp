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
        EXPECT_TRUE(testsupport::caseMatches(got, expected))
            << got.toStdString() << " (expected " << expected.toStdString() << ")";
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

// Date columns in arithmetic, wherever a statement has them: the select list, a
// comparison, an update's new value, a derived table, a correlated subquery, a bind of
// days. What is written is a date, read back as one.
TEST_F(Dialect, DateColumnsTakeOraclesDateArithmetic) {
    db::Executor ex(*conn);
    for (const char* s :
         {"create table tavro_fis.prazo (id number primary key, inicio date, fim date)",
          "insert into tavro_fis.prazo values (1, to_date('01/01/2024', 'DD/MM/YYYY'), "
          "to_date('10/01/2024 06:00', 'DD/MM/YYYY HH24:MI'))",
          "insert into tavro_fis.prazo values (2, to_date('01/06/2023', 'DD/MM/YYYY'), null)"})
        ex.execute(s);
    const auto one = [&](const QString& sql, const QVector<db::Value>& binds = {}) {
        const QVector<db::Value> r = ex.queryRow(sql, binds);
        return r.isEmpty() ? QString("<no row>")
                           : (r[0].isNull() ? QString("<null>") : r[0].toString());
    };
    EXPECT_EQ(one("select to_char(inicio + 30, 'DD/MM/YYYY') from tavro_fis.prazo where id = 1"),
              "31/01/2024");
    EXPECT_EQ(one("select p.fim - p.inicio from tavro_fis.prazo p where id = 1"), "9,25");
    EXPECT_EQ(one("select fim - inicio from tavro_fis.prazo where id = 2"), "<null>");
    EXPECT_EQ(one("select count(*) from tavro_fis.prazo where inicio < to_date('01/06/2024', "
                  "'DD/MM/YYYY') - 365"),
              "1");
    EXPECT_EQ(one("select to_char(inicio - :dias, 'DD/MM/YYYY') from tavro_fis.prazo where id = 1",
                  {db::Value::fromFloat(1)}),
              "31/12/2023");
    // A date bound where a date is taken from is a date; where days are, it is refused.
    const db::Value day = db::Value::fromDateTime(db::datetime::fromDate(2024, 1, 11));
    EXPECT_EQ(one("select :d - inicio from tavro_fis.prazo where id = 1", {day}), "10");
    EXPECT_THROW(one("select inicio - :d from tavro_fis.prazo where id = 1", {day}), db::DbError);
    EXPECT_EQ(one("select max(d) from (select fim - inicio d from tavro_fis.prazo)"), "9,25");
    EXPECT_EQ(one("select to_char(x.i + 1, 'DD/MM/YYYY') from (select inicio i from "
                  "tavro_fis.prazo where id = 2) x"),
              "02/06/2023");
    EXPECT_EQ(one("select count(*) from tavro_fis.prazo a where exists (select 1 from "
                  "tavro_fis.prazo b where b.inicio - a.inicio > 200)"),
              "1");
    ex.execute("update tavro_fis.prazo set fim = inicio + 0.5 where id = 2");
    db::Query q;
    q.setSqlText("select fim from tavro_fis.prazo where id = 2");
    q.open();
    EXPECT_EQ(q.field(0)->kind(), db::FieldKind::DateTime);
    EXPECT_EQ(q.field(0)->asString(), "01/06/2023 12:00:00");
    // Binds alone: their values tell a date and days from numbers.
    const db::Value later = db::Value::fromDateTime(db::datetime::fromDate(2024, 3, 1));
    EXPECT_EQ(one("select to_char(:d + 1, 'DD/MM/YYYY') from dual", {day}), "12/01/2024");
    EXPECT_EQ(one("select :d + 1 - 2 from dual", {db::Value::fromFloat(5)}), "4");
    EXPECT_EQ(one("select :a - :b from dual", {later, day}), "50");
    // Oracle refuses a sum of two dates and a date taken from a number.
    EXPECT_THROW(one("select inicio + fim from tavro_fis.prazo"), db::DbError);
    EXPECT_THROW(one("select 1 - inicio from tavro_fis.prazo"), db::DbError);
}

// Where Oracle raises an error the engine raises one too: a division by zero, a subquery
// read as one value that gives more than one row.
TEST_F(Dialect, ErrorsOracleRaisesAreRaised) {
    db::Executor ex(*conn);
    for (const char* s : {"create table t (n number, z number, s varchar2(5))",
                          "insert into t values (1, 0, 'a')", "insert into t values (2, 0, 'b')"})
        ex.execute(s);
    const auto first = [&](const QString& sql) { return ex.queryRow(sql)[0].toString(); };
    for (const char* sql :
         {"select 1/0 from dual", "select n / z from t", "select 10 / (n - n) from t",
          "select (select s from t) from dual", "select 1 from dual where 'a' = (select s from t)",
          "select (select t2.s from t t2 where t2.z = t.z) from t"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(first(sql), db::DbError);
    }
    // One row, none, an aggregate, a correlated lookup: Oracle's answers.
    EXPECT_EQ(first("select (select s from t where n = 2) from dual"), "b");
    EXPECT_EQ(first("select nvl((select s from t where n = 3), 'nenhuma') from dual"), "nenhuma");
    EXPECT_EQ(first("select (select max(s) from t) from dual"), "b");
    EXPECT_EQ(first("select (select count(*) from t) * 2 from dual"), "4");
    EXPECT_EQ(column("select (select t2.s from t t2 where t2.n = t.n) from t order by n"),
              (QStringList{"a", "b"}));
    EXPECT_EQ(first("select 5 / nullif(z, 0) from t where n = 1"), "");
}

// The optional-filter idioms of the windows' lists, with text, number and date binds, null
// and not: a null bind keeps every row, a value keeps its rows.
TEST_F(Dialect, OptionalFilterBindsOfEveryType) {
    db::Executor ex(*conn);
    for (const char* s : {"create table t (n number, s varchar2(5), d date)",
                          "insert into t values (1, 'a', to_date('01/01/2024', 'DD/MM/YYYY'))",
                          "insert into t values (2, 'b', to_date('02/01/2024', 'DD/MM/YYYY'))"})
        ex.execute(s);
    const db::Value day = db::Value::fromDateTime(db::datetime::fromDate(2024, 1, 2));
    const struct {
        const char* column;
        db::Value value;
    } binds[] = {{"n", db::Value::fromFloat(2)}, {"s", db::Value::fromText("b")}, {"d", day}};
    for (const auto& b : binds) {
        for (const QString& idiom :
             {QString("(:p is null or %1 = :p)"), QString("%1 = decode(:p, null, %1, :p)"),
              QString("%1 = nvl(:p, %1)")}) {
            const QString sql =
                "select count(*) from t where " + idiom.arg(b.column) + " order by 1";
            SCOPED_TRACE(sql.toStdString());
            EXPECT_EQ(ex.queryRow(sql, {db::Value()})[0].toInt(), 2);
            EXPECT_EQ(ex.queryRow(sql, {b.value})[0].toInt(), 1);
        }
    }
    // DECODE compares a null with a null and a text with a text.
    EXPECT_EQ(column("select decode(s, null, 'nulo', 'a', 'um', 'outro') from t order by n"),
              (QStringList{"um", "outro"}));
    EXPECT_EQ(column("select decode(null, s, 'igual', 'diferente') from t where n = 1"),
              (QStringList{"diferente"}));
}

// A number written into a text column reads as Oracle writes it: a sequence's value, a
// calculation, in an insert and in an update.
TEST_F(Dialect, NumbersWrittenIntoTextColumnsReadAsOracleWritesThem) {
    db::Executor ex(*conn);
    for (const char* s :
         {"create sequence seq_nota start with 7",
          "create table nota (id number, codigo varchar2(10))",
          "insert into nota (id, codigo) values (seq_nota.nextval, seq_nota.currval)",
          "insert into nota values (seq_nota.nextval, 20 * 2)"})
        ex.execute(s);
    EXPECT_EQ(column("select codigo from nota order by id"), (QStringList{"7", "40"}));
    ex.execute("update nota set codigo = id * 2 where id = 7");
    EXPECT_EQ(column("select codigo from nota order by id"), (QStringList{"14", "40"}));
    db::Query q;
    q.setSqlText("select id from nota order by id");
    q.open();
    EXPECT_EQ(q.field(0)->kind(), db::FieldKind::Float);
    EXPECT_EQ(q.field(0)->asInteger(), 7);
}

// Each column holds its declared type, whoever writes it and however: a text read as a
// number or as a date in the session's format, a number rounded to the column's scale,
// what does not convert or does not fit refused.
TEST_F(Dialect, ColumnsHoldTheirDeclaredTypes) {
    db::Executor ex(*conn);
    ex.execute("create table t (id number, v number(7,2), n number, d date, s varchar2(10))");
    ex.execute("insert into t (id, v, n, d) values (1, '12.5', ' 3 ', '05/06/2021')");
    ex.execute("insert into t (id, v) values (2, 1.005)");
    ex.execute("insert into t (id, v, d) select 3, 2.675, d from t where id = 1");
    ex.execute("update t set n = v * 3, s = d where id = 1");
    db::Query q;
    q.setSqlText("select v, n, d, s from t order by id");
    q.open();
    EXPECT_EQ(q.field(0)->kind(), db::FieldKind::Float);
    EXPECT_EQ(q.field(2)->kind(), db::FieldKind::DateTime);
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << QStringList{q.field(0)->asString(), q.field(1)->asString(), q.field(2)->asString(),
                            q.field(3)->asString()}
                    .join(u'|');
    EXPECT_EQ(rows.join(" / ").toStdString(),
              "12,5|37,5|05/06/2021|05/06/2021 / 1,01||| / 2,68||05/06/2021|");
    for (const char* sql :
         {"insert into t (id, v) values (9, 'abc')", "insert into t (id, d) values (9, 'abc')",
          "insert into t (id, d) values (9, '2021-06-05')", "update t set v = 123456.7",
          "update t set v = 99999.996", "update t set d = 5", "update t set n = d",
          "insert into t (id, n) select 9, s from t where id = 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(ex.execute(sql), db::DbError);
    }
}

// Columns of one type met by values of another, as the lists' filters and lookups write
// them: Oracle reads the text as a number or a date, writes the number as a text.
TEST_F(Dialect, ColumnsMetByValuesOfAnotherTypeAreConvertedAsOracleConverts) {
    db::Executor ex(*conn);
    for (const char* s : {"create table t (id number, s varchar2(5), d date)",
                          "insert into t values (1, '007', to_date('01/03/2015', 'DD/MM/YYYY'))",
                          "insert into t values (2, '7', to_date('03/03/2015', 'DD/MM/YYYY'))",
                          "insert into t values (3, null, null)"})
        ex.execute(s);
    const auto count = [&](const QString& where) {
        return ex.queryRow("select count(*) from t where " + where)[0].toInt();
    };
    EXPECT_EQ(count("s = 7"), 2);
    EXPECT_EQ(count("s in (7, 8)"), 2);
    EXPECT_EQ(count("d > '02/03/2015'"), 1);
    EXPECT_EQ(count("d between '01/03/2015' and '02/03/2015'"), 1);
    EXPECT_EQ(count("id like '2%'"), 1);
    EXPECT_EQ(count("nvl(s, 0) = '0'"), 1);
    EXPECT_EQ(column("select greatest(s, 10) from t where id = 2"), (QStringList{"7"}));
    EXPECT_THROW(count("d > 'amanhã'"), db::DbError);
    EXPECT_THROW(count("id = 'um'"), db::DbError);
}

// SELECT ... FOR UPDATE keeps the rows it reads for its transaction: on the server a row
// lock that another transaction meets (NOWAIT refuses, SKIP LOCKED passes the row by); on
// the file the transaction holds the write lock from its start, which another program
// waits for before it can change anything.
TEST_F(Dialect, SelectForUpdateKeepsTheRowsForTheTransaction) {
    db::Executor ex(*conn);
    for (const char* s : {"create table tavro_fis.trava (id number primary key, v number)",
                          "insert into tavro_fis.trava values (1, 10)",
                          "insert into tavro_fis.trava values (2, 20)"})
        ex.execute(s);
    conn->begin();
    EXPECT_EQ(ex.queryRow("select v from tavro_fis.trava where id = 1 for update")[0].toInt(), 10);
    EXPECT_EQ(
        ex.queryRow("select v from tavro_fis.trava where id = 2 for update nowait")[0].toInt(), 20);
    if (testsupport::onServer()) {
        auto other = erp.open();
        db::Executor ex2(*other);
        other->begin();
        EXPECT_EQ(ex2.queryRow("select id from tavro_fis.trava order by id for update skip locked")
                      .size(),
                  0);
        EXPECT_THROW(ex2.queryRow("select v from tavro_fis.trava where id = 1 for update nowait"),
                     db::DbError);
        other->rollback();
        conn->rollback();
        other->begin();
        EXPECT_EQ(
            ex2.queryRow("select id from tavro_fis.trava order by id for update skip locked")[0]
                .toInt(),
            1);
        other->rollback();
    } else {
        conn->rollback();
    }
    for (const char* sql : {"select v from tavro_fis.trava for update of v",
                            "select v from tavro_fis.trava for update wait 5"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(ex.queryRow(sql), db::TranslationError);
    }
}

}  // namespace
