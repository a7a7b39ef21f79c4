// Transactions of a piece of work: one begun by `Transaction` itself, or the caller's
// adopted by `TransactionGuard`; committed when told, rolled back otherwise.
#include "db/transaction.h"

#include <functional>

#include "testdb.h"

using namespace testdb;

namespace {

class Transactions : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        exec("create table tavro_fis.obra (n number)");
    }
    void insert() { exec("insert into tavro_fis.obra values (1)"); }
    qint64 rows() { return row("select count(*) from tavro_fis.obra")[0].toInt(); }
};

// How the work ends: told to commit, left at the end of its scope, or an exception on the way.
struct Ending {
    const char* name;
    std::function<void(db::TransactionGuard&)> end;
    qint64 rowsKept;
};

const Ending kEndings[] = {
    {"commit", [](db::TransactionGuard& t) { t.commit(); }, 1},
    {"scope exit", [](db::TransactionGuard&) {}, 0},
    {"exception", [](db::TransactionGuard&) { throw db::Error("falha"); }, 0},
};

TEST_F(Transactions, AnOwnTransactionCommitsWhenToldAndRollsBackOtherwise) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.name);
        exec("delete from tavro_fis.obra");
        try {
            db::Transaction t(conn());
            EXPECT_TRUE(conn().inTransaction());
            insert();
            e.end(t);
        } catch (const db::Error&) {
        }
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(rows(), e.rowsKept);
    }
}

TEST_F(Transactions, AnOwnTransactionRefusesToBeginInsideAnother) {
    conn().begin();
    insert();
    EXPECT_THROW(db::Transaction t(conn()), db::DbError);
    // The caller's transaction is left as it was: still open, its work still there.
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(rows(), 1);
    conn().rollback();
    EXPECT_EQ(rows(), 0);
}

TEST_F(Transactions, AGuardCommitsOrRollsBackTheCallersTransaction) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.name);
        exec("delete from tavro_fis.obra");
        conn().begin();
        insert();
        try {
            db::TransactionGuard g(conn());
            insert();
            e.end(g);
        } catch (const db::Error&) {
        }
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(rows(), 2 * e.rowsKept);
    }
}

TEST_F(Transactions, AGuardRefusesWhenNoTransactionIsOpen) {
    EXPECT_THROW(db::TransactionGuard g(conn()), db::DbError);
    EXPECT_FALSE(conn().inTransaction());
}

}  // namespace
