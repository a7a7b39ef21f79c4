// The PostgreSQL driver against a real server: the one TAVRO_PG_URI names, else a
// throwaway one started by scripts/pg-server. No server is a failure, unless
// TAVRO_PG_OPTIONAL=1 says this machine may go without.
#include "db/postgres/postgres_driver.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "db/database.h"
#include "support/pg_server.h"

namespace {

using testsupport::PgServer;

using db::PostgresConnection;
using db::Value;

class PostgresDriver : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PgServer::up(); }
    static void TearDownTestSuite() { PgServer::down(); }

    void SetUp() override {
        TAVRO_REQUIRE_PG_SERVER();
        conn_ = PostgresConnection::open(PgServer::uri());
        // A schema of its own per test, so a shared server needs no cleaning.
        schema_ = QStringLiteral("t_%1").arg(
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .toLower());
        conn_->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                      "SET search_path = %1")
                           .arg(schema_));
    }

    // The server's URI with this test's schema as the search path.
    QString uri() const {
        return PgServer::uri() + (PgServer::uri().contains(u'?') ? u'&' : u'?') +
               QStringLiteral("options=-csearch_path%3D") + schema_;
    }

    Value scalar(const QString& sql) {
        auto st = conn_->prepare(sql);
        EXPECT_TRUE(st->step()) << sql.toStdString();
        return st->columnValue(0);
    }

    std::unique_ptr<PostgresConnection> conn_;
    QString schema_;
};

TEST_F(PostgresDriver, InsertsWithBindsAndReadsBack) {
    conn_->execute(
        "CREATE TABLE t (id integer PRIMARY KEY, nome varchar(60), valor numeric(15,2), "
        "data timestamp, logo bytea)");
    auto ins = conn_->prepare("INSERT INTO t VALUES ($1, $2, $3, $4, $5)");
    ASSERT_EQ(ins->parameterCount(), 5);
    // A text that would break SQL pasted into the statement travels as a value.
    const QString tricky = QStringLiteral("O'Brien'); DROP TABLE t; --ção");
    const double day = *db::datetime::fromIso(u"2024-02-29 13:45:07");
    const QByteArray bytes("\0\x01\xff'\\", 5);
    ins->bind(1, Value::fromInt(1));
    ins->bind(2, Value::fromText(tricky));
    ins->bind(3, Value::fromFloat(1234.5));
    ins->bind(4, Value::fromDateTime(day));
    ins->bind(5, Value::fromBlob(bytes));
    EXPECT_FALSE(ins->step());
    EXPECT_EQ(ins->changes(), 1);
    ins->reset();
    ins->bind(1, Value::fromInt(2));
    ins->bind(2, Value::fromText(QString()));  // '' is null, as on Oracle
    for (int i = 3; i <= 5; ++i) ins->bind(i, Value());
    ins->step();

    auto sel = conn_->prepare("SELECT id, nome, valor, data, logo FROM t WHERE id = $1");
    sel->bind(1, Value::fromInt(1));
    ASSERT_TRUE(sel->step());
    EXPECT_EQ(sel->columnName(1), u"nome");
    EXPECT_EQ(sel->columnValue(0).toInt(), 1);
    EXPECT_EQ(sel->columnValue(1).toString(), tricky);
    EXPECT_DOUBLE_EQ(sel->columnValue(2).toFloat(), 1234.5);
    EXPECT_EQ(sel->columnValue(3).type(), db::ValueType::DateTime);
    EXPECT_DOUBLE_EQ(sel->columnValue(3).toDateTime(), day);
    EXPECT_EQ(sel->columnValue(4).toBlob(), bytes);
    EXPECT_FALSE(sel->step());
    EXPECT_EQ(scalar("SELECT count(*) FROM t WHERE nome IS NULL").toInt(), 1);
}

TEST_F(PostgresDriver, ReadsPagesLazilyThroughACursor) {
    conn_->execute(
        "CREATE TABLE big AS SELECT g AS id, 'linha ' || g AS nome FROM generate_series(1, "
        "10000) g");
    conn_->setFetchSize(50);
    auto st = conn_->prepare("SELECT id, nome FROM big ORDER BY id");
    const qint64 pages = conn_->pagesFetched(), rows = conn_->rowsFetched();
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnValue(0).toInt(), 1);
    EXPECT_EQ(conn_->pagesFetched() - pages, 1);
    EXPECT_EQ(conn_->rowsFetched() - rows, 50);
    int n = 1;
    while (st->step()) ++n;
    EXPECT_EQ(n, 10000);
    EXPECT_EQ(conn_->rowsFetched() - rows, 10000);
    EXPECT_EQ(conn_->pagesFetched() - pages, 201);  // the last one comes back empty
}

TEST_F(PostgresDriver, WriteWhileReadingCommitsAtOnce) {
    conn_->execute("CREATE TABLE t (id integer); INSERT INTO t SELECT generate_series(1, 200)");
    auto reader = conn_->prepare("SELECT id FROM t");
    ASSERT_TRUE(reader->step());
    conn_->execute("INSERT INTO t VALUES (0)");
    EXPECT_FALSE(conn_->inTransaction());
    auto other = PostgresConnection::open(uri());
    auto st = other->prepare("SELECT count(*) FROM t");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnValue(0).toInt(), 201);
}

// A reader the connection asks to let go of its statement.
struct Reader : db::CursorOwner {
    Reader(db::Connection& c, const char* sql) : conn(c), st(c.prepare(sql)) {
        conn.registerCursor(this);
    }
    ~Reader() override { conn.unregisterCursor(this); }
    void suspendCursor() override {
        st->reset();
        ++suspended;
        conn.unregisterCursor(this);
    }
    db::Connection& conn;
    std::unique_ptr<db::Statement> st;
    int suspended = 0;
};

TEST_F(PostgresDriver, ReadersKeepTheirCursorUntilItsTransactionEnds) {
    conn_->execute("CREATE TABLE t (id integer); INSERT INTO t SELECT generate_series(1, 200)");
    Reader reader(*conn_, "SELECT id FROM t ORDER BY id");
    ASSERT_TRUE(reader.st->step());
    // Beginning adopts the reading transaction: the cursor reads on.
    conn_->begin();
    conn_->execute("INSERT INTO t VALUES (0)");
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(reader.st->step());
    EXPECT_EQ(reader.st->columnValue(0).toInt(), 61);
    EXPECT_EQ(reader.suspended, 0);
    conn_->commit();
    EXPECT_EQ(reader.suspended, 1);
    // Run again, it starts over in a transaction of its own.
    ASSERT_TRUE(reader.st->step());
    EXPECT_EQ(reader.st->columnValue(0).toInt(), 0);
    EXPECT_FALSE(conn_->inTransaction());
}

TEST_F(PostgresDriver, RollbackUndoesTheTransaction) {
    conn_->execute("CREATE TABLE t (id integer)");
    conn_->begin();
    EXPECT_TRUE(conn_->inTransaction());
    conn_->execute("INSERT INTO t VALUES (1)");
    EXPECT_EQ(scalar("SELECT count(*) FROM t").toInt(), 1);
    conn_->rollback();
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(scalar("SELECT count(*) FROM t").toInt(), 0);
}

TEST_F(PostgresDriver, SavepointRolledBackInsideACommittedTransaction) {
    conn_->execute("CREATE TABLE t (id integer)");
    conn_->begin();
    conn_->execute("INSERT INTO t VALUES (1)");
    conn_->savepoint("BLOCO");
    conn_->execute("INSERT INTO t VALUES (2)");
    conn_->rollbackToSavepoint("BLOCO");
    conn_->releaseSavepoint("BLOCO");
    conn_->execute("INSERT INTO t VALUES (3)");
    conn_->commit();
    EXPECT_EQ(scalar("SELECT string_agg(id::text, ',' ORDER BY id) FROM t").toString(), u"1,3");
}

// An error keeps the server's own words for support, in the server's language, and carries
// its state and the names it is about apart from them: nothing reads the words.
TEST_F(PostgresDriver, EngineErrorsCarryTheirStateAndNamesBesideTheServersWords) {
    conn_->execute("CREATE TABLE t (id integer PRIMARY KEY, nome varchar(3) NOT NULL)");
    conn_->execute("INSERT INTO t VALUES (1, 'a')");
    const QString schema = scalar("SELECT current_schema()").toString();
    struct Case {
        const char* sql;
        const char* state;
        db::DbError::Subject subject;
        const char* inWords;  // a name any language's message repeats
    } cases[] = {
        {"INSERT INTO t VALUES (1, 'b')", "23505", {schema, "t", "", "t_pkey"}, "t_pkey"},
        {"INSERT INTO t VALUES (2, NULL)", "23502", {schema, "t", "nome", ""}, "nome"},
        {"INSERT INTO t VALUES (2, 'abcd')", "22001", {}, "(3)"},
        {"SELECT * FROM nada", "42P01", {}, "nada"},
        {"SELECT 1 / 0", "22012", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        for (bool prepared : {true, false}) {
            try {
                if (prepared)
                    conn_->prepare(QString::fromUtf8(c.sql))->step();
                else
                    conn_->execute(QString::fromUtf8(c.sql));
                ADD_FAILURE() << "no error";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.codeName(), QStringLiteral("SQLSTATE-") + c.state);
                EXPECT_EQ(e.subject().schema, c.subject.schema);
                EXPECT_EQ(e.subject().table, c.subject.table);
                EXPECT_EQ(e.subject().column, c.subject.column);
                EXPECT_EQ(e.subject().constraint, c.subject.constraint);
                EXPECT_FALSE(e.message().isEmpty());
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.inWords)))
                    << e.message().toStdString();
                // The words follow the code, and the names the code, as the error window
                // hands them to the database's translation.
                const QString coded = e.codedMessage();
                EXPECT_TRUE(coded.startsWith(e.codeName()) && coded.endsWith(": " + e.message()))
                    << coded.toStdString();
                EXPECT_EQ(coded.contains(u'{'), !c.subject.isEmpty()) << coded.toStdString();
            }
        }
    }
}

TEST_F(PostgresDriver, AFailedStatementLeavesTheTransactionGoing) {
    // As on Oracle: the failed statement is undone alone, the rest of the transaction lands.
    conn_->execute("CREATE TABLE t (id integer PRIMARY KEY)");
    conn_->begin();
    conn_->execute("INSERT INTO t VALUES (1)");
    EXPECT_THROW(conn_->execute("INSERT INTO t VALUES (1)"), db::DbError);
    auto st = conn_->prepare("INSERT INTO t VALUES ($1)");
    st->bind(1, Value::fromInt(1));
    EXPECT_THROW(st->step(), db::DbError);
    // A statement refused as it is prepared, and a reading one failing as it starts.
    EXPECT_THROW(conn_->prepare("SELECT nenhuma FROM t"), db::DbError);
    auto reading = conn_->prepare("SELECT 1 / (id - 1) FROM t");
    EXPECT_THROW(reading->step(), db::DbError);
    conn_->execute("INSERT INTO t VALUES (2)");
    conn_->commit();
    EXPECT_EQ(scalar("SELECT count(*) FROM t").toInt(), 2);
}

TEST_F(PostgresDriver, ARowFailingInALaterPageBreaksNothingElse) {
    conn_->execute("CREATE TABLE t (id integer)");
    const char* failing = "SELECT 1 / (g - 120) FROM generate_series(1, 200) g";
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "reading alone");
        if (inTransaction) conn_->begin();
        conn_->execute("INSERT INTO t VALUES (1)");
        auto st = conn_->prepare(failing);
        for (int run = 0; run < 2; ++run) {  // and the statement may run again
            st->reset();
            int rows = 0;
            try {
                while (st->step()) ++rows;
                ADD_FAILURE() << "no error";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.codeName(), u"SQLSTATE-22012");  // division_by_zero
            }
            EXPECT_EQ(rows, 100);  // the two pages before the failing one
        }
        conn_->execute("INSERT INTO t VALUES (2)");
        if (inTransaction) conn_->commit();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM t").toInt(), 4);
}

TEST_F(PostgresDriver, SequencesAreTheServersOwn) {
    conn_->execute("DROP SCHEMA IF EXISTS \"TESTE_SEQ\" CASCADE; CREATE SCHEMA \"TESTE_SEQ\"");
    const QString seq = QStringLiteral("teste_seq.sq_teste");  // names fold to upper case
    conn_->createSequence(seq, 10, 5);
    EXPECT_EQ(conn_->nextSequenceValue(seq), 10);
    conn_->begin();
    EXPECT_EQ(conn_->nextSequenceValue(seq), 15);
    conn_->rollback();  // a value handed out is never handed out again
    EXPECT_EQ(conn_->nextSequenceValue(seq), 20);
    conn_->dropSequence(seq);
    EXPECT_THROW(conn_->nextSequenceValue(seq), db::DbError);
}

TEST_F(PostgresDriver, ALentConnectionIsNeverClosed) {
    PGconn* lent = PQconnectdb(uri().toUtf8().constData());
    ASSERT_EQ(PQstatus(lent), CONNECTION_OK);
    {
        auto conn = PostgresConnection::adopt(lent);
        EXPECT_FALSE(conn->ownsHandle());
        conn->execute("CREATE TABLE lent (id integer)");
        conn->prepare("INSERT INTO lent VALUES (1)")->step();
    }
    EXPECT_EQ(PQstatus(lent), CONNECTION_OK);
    // It goes back with nothing of ours left prepared on it.
    PGresult* res = PQexec(lent, "SELECT count(*) FROM lent, pg_prepared_statements");
    ASSERT_EQ(PQresultStatus(res), PGRES_TUPLES_OK);
    EXPECT_EQ(QByteArray(PQgetvalue(res, 0, 0)), "0");
    PQclear(res);
    PQfinish(lent);
}

}  // namespace

// A bind whose type the server cannot infer (compared with a number, and the result too)
// is typed by its value; a failed inference inside a transaction leaves it going.
TEST_F(PostgresDriver, BindsTheServerCannotTypeTakeTheirValuesType) {
    conn_->execute("CREATE TABLE t (a numeric)");
    conn_->begin();
    for (const Value& v : {Value::fromFloat(0), Value::fromFloat(7)}) {
        auto st = conn_->prepare("INSERT INTO t VALUES (CASE $1 WHEN 0 THEN NULL ELSE $1 END)");
        ASSERT_EQ(st->parameterCount(), 1);
        st->bind(1, v);
        st->step();
        EXPECT_EQ(st->changes(), 1);
    }
    conn_->commit();
    EXPECT_EQ(scalar("SELECT count(*) FROM t WHERE a IS NULL").toInt(), 1);
    EXPECT_EQ(scalar("SELECT sum(a) FROM t").toInt(), 7);
}

// The same for a reading statement: its cursor is declared with those types.
TEST_F(PostgresDriver, AReadingStatementsBindsTakeTheirValuesTypeToo) {
    for (double v : {0.0, 7.0}) {
        auto st = conn_->prepare("SELECT CASE $1 WHEN 0 THEN NULL ELSE $1 END");
        st->bind(1, Value::fromFloat(v));
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->columnValue(0).toInt(), v);
        EXPECT_EQ(st->columnValue(0).isNull(), v == 0);
    }
}

// A writing statement stays prepared on the server once, however often it runs and across
// rollbacks; a reading one leaves nothing there. A change of the tables on the connection
// drops what it kept, with the next command.
TEST_F(PostgresDriver, WritingStatementsArePreparedOnceUntilTheTablesChange) {
    conn_->execute("CREATE TABLE t (id integer); INSERT INTO t VALUES (1)");
    const auto prepared = [this] {
        return scalar("SELECT count(*) FROM pg_prepared_statements").toInt();
    };
    for (int i = 2; i <= 4; ++i) {
        if (i == 3) conn_->begin();
        auto write = conn_->prepare("INSERT INTO t VALUES ($1)");
        write->bind(1, Value::fromInt(i));
        write->step();
        if (i == 3) conn_->rollback();
        auto read = conn_->prepare("SELECT id FROM t");
        ASSERT_TRUE(read->step());
    }
    EXPECT_EQ(prepared(), 1);
    EXPECT_EQ(scalar("SELECT string_agg(id::text, ',' ORDER BY id) FROM t").toString(), u"1,2,4");
    conn_->execute("ALTER TABLE t ADD COLUMN nome text");
    EXPECT_EQ(prepared(), 0);
}

// Another program altered a table after the connection described a statement of it: the
// statement is refused once, never read with columns out of place, then described anew.
TEST_F(PostgresDriver, ATableAlteredElsewhereIsDescribedAgain) {
    conn_->execute("CREATE TABLE t (id integer, nome text); INSERT INTO t VALUES (1, 'um')");
    const char* sql = "SELECT * FROM t";
    EXPECT_EQ(conn_->prepare(sql)->columnCount(), 2);
    PostgresConnection::open(uri())->execute("ALTER TABLE t DROP COLUMN id");
    auto stale = conn_->prepare(sql);
    try {
        stale->step();
        ADD_FAILURE() << "read with the columns it was described with";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(u"Abra a consulta novamente"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(conn_->serverInTransaction());
    auto fresh = conn_->prepare(sql);
    ASSERT_EQ(fresh->columnCount(), 1);
    ASSERT_TRUE(fresh->step());
    EXPECT_EQ(fresh->columnValue(0).toString(), u"um");
}

// A cursor read to its end is closed with the next command: before a savepoint it was
// opened in is rolled back, which would take it away.
TEST_F(PostgresDriver, ACursorReadToItsEndIsClosedBeforeItsSavepointGoes) {
    conn_->execute("CREATE TABLE t (id integer); INSERT INTO t VALUES (1)");
    conn_->begin();
    conn_->savepoint("BLOCO");
    {
        auto read = conn_->prepare("SELECT id FROM t");
        ASSERT_TRUE(read->step());
        EXPECT_FALSE(read->step());
    }
    conn_->rollbackToSavepoint("BLOCO");
    conn_->execute("INSERT INTO t VALUES (2)");
    conn_->commit();
    EXPECT_EQ(scalar("SELECT count(*) FROM t").toInt(), 2);
}

// A statement the server refuses for a type it cannot find is refused every time, also
// once its text is known.
TEST_F(PostgresDriver, AnUnknownFunctionIsRefusedEveryTime) {
    for (int i = 0; i < 2; ++i) {
        try {
            auto st = conn_->prepare("SELECT funcao_que_nao_existe(1)");
            st->step();
            ADD_FAILURE() << "ran";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains("funcao_que_nao_existe")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar("SELECT 1").toInt(), 1);
}

// Closing a cursor while another reads leaves that one reading; the last one closed ends
// the reading transaction.
TEST_F(PostgresDriver, TheLastCursorClosedEndsTheReadingTransaction) {
    conn_->execute("CREATE TABLE t (id integer); INSERT INTO t SELECT generate_series(1, 200)");
    conn_->setFetchSize(50);
    auto first = conn_->prepare("SELECT id FROM t ORDER BY id");
    auto second = conn_->prepare("SELECT id FROM t ORDER BY id DESC");
    ASSERT_TRUE(first->step());
    ASSERT_TRUE(second->step());
    first->reset();
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(second->step());
    EXPECT_EQ(second->columnValue(0).toInt(), 140);
    EXPECT_TRUE(conn_->serverInTransaction());
    second->reset();
    EXPECT_FALSE(conn_->serverInTransaction());
    // Run again, the first starts over.
    ASSERT_TRUE(first->step());
    EXPECT_EQ(first->columnValue(0).toInt(), 1);
}

// A list reads a page of a cursor planned for its whole result: compiling that plan would
// cost more than the page.
TEST_F(PostgresDriver, ListsAreNeverJitCompiled) {
    EXPECT_EQ(scalar("SELECT current_setting('jit')").toString(), "off");
}

// A server's URI is shown and recorded without its password.
TEST(ServerTarget, PasswordsNeverLeaveTheUri) {
    EXPECT_TRUE(db::isServerTarget("postgresql://ana@/erp?host=/run/pg"));
    EXPECT_FALSE(db::isServerTarget("/home/ana/erp.db"));
    // As the client library reads them: a '#' or '?' in the password is the password's.
    const char* cases[][2] = {
        {"postgresql://ana:segredo@servidor/erp", "postgresql://ana@servidor/erp"},
        {"postgresql://ana@servidor/erp?password=segredo&sslmode=require",
         "postgresql://ana@servidor/erp?sslmode=require"},
        {"postgresql://ana:se#gre?do@servidor:5433/erp?host=/run/pg&password=se#gredo",
         "postgresql://ana@servidor:5433/erp?host=/run/pg"},
        {"postgres://servidor/erp?PASSWORD=segredo", "postgres://servidor/erp"},
        {"postgresql://ana@/erp?host=/run/pg", "postgresql://ana@/erp?host=/run/pg"}};
    for (const auto& c : cases) EXPECT_EQ(db::targetWithoutSecrets(c[0]), c[1]) << c[0];
}
