// A transaction for one piece of work. It begins one when none is open and answers for
// whatever transaction is open from then on: committed only when told, rolled back when
// the guard goes out of scope first (an exception on the way).
#pragma once

#include "connection.h"

namespace db {

class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) {
        if (!c_.inTransaction()) c_.begin();
    }
    ~Transaction() {
        if (done_ || !c_.inTransaction()) return;
        try {
            c_.rollback();
        } catch (...) {
            // The engine ends a transaction it cannot roll back; the error that brought
            // us here is the one to report.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // A commit that fails leaves the work to be rolled back with the guard.
    void commit() {
        if (c_.inTransaction()) {
            c_.failHere("commit");
            c_.commit();
        }
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

}  // namespace db
