// A transaction for one piece of work, the type saying whose it is. `Transaction` begins its
// own and refuses to begin inside another one, whose commit would otherwise be its own to
// make; `TransactionGuard` answers for one its caller already began. Either commits only
// when told and rolls back when it goes out of scope first (an exception on the way).
#pragma once

#include "connection.h"
#include "db/export.h"

namespace db {

class TAVRO_DB_EXPORT TransactionGuard {
public:
    // Raises DbError when no transaction is open.
    explicit TransactionGuard(Connection& c) : c_(c) {
        if (!c_.inTransaction()) throw DbError(QStringLiteral("Não há transação ativa"));
    }
    ~TransactionGuard() {
        if (done_ || !c_.inTransaction()) return;
        try {
            c_.rollback();
        } catch (...) {
            // The engine ends a transaction it cannot roll back; the error that brought
            // us here is the one to report.
        }
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // A commit that fails leaves the work to be rolled back with the guard.
    void commit() {
        if (c_.inTransaction()) {
            c_.failHere("commit");
            c_.commit();
        }
        done_ = true;
    }

protected:
    struct Begun {};
    TransactionGuard(Connection& c, Begun) : c_(c) {}

private:
    Connection& c_;
    bool done_ = false;
};

class TAVRO_DB_EXPORT Transaction : public TransactionGuard {
public:
    // Raises DbError when a transaction is already open.
    explicit Transaction(Connection& c) : TransactionGuard(begun(c), Begun{}) {}

private:
    static Connection& begun(Connection& c) {
        if (c.inTransaction()) throw DbError(QStringLiteral("Já existe uma transação ativa"));
        c.begin();
        return c;
    }
};

}  // namespace db
