/*
 * Runs translated Oracle statements on one Connection. `execute` and `queryRow` first translate
 * the text through the connection, then hand it to `run` or `openQuery`. `run` executes each step
 * through `runStep` and wraps a block in a transaction of its own, or in a savepoint when a
 * transaction is already open. Each statement draws its sequence values just before it is
 * prepared. `bindAll` places the caller's binds first and the sequence values after them.
 */
#include "executor.h"

#include <cmath>

#include "routines.h"

namespace db {

namespace {
const QString kBlockSavepoint = QStringLiteral("ORA_BLOCK");
}

void Executor::bindAll(Statement& st, const Translation& tr, const QVector<Value>& binds,
                       const QVector<Value>& seqValues) {
    // Placeholders are numbered from 1. The first `tr.params.size()` take the caller's binds, or
    // null when fewer were passed. The next ones take the sequence values in order, and any that
    // remain are bound to null. For example, with 2 params, 1 sequence and 3 placeholders:
    // ?1=binds[0], ?2=binds[1], ?3=seqValues[0].
    const int n = st.parameterCount();
    for (int i = 1; i <= n; ++i) {
        int p = i - 1;
        if (p < tr.params.size())
            st.bind(i, p < binds.size() ? binds[p] : Value());
        else if (p - tr.params.size() < seqValues.size())
            st.bind(i, seqValues[p - tr.params.size()]);
        else
            st.bind(i, Value());
    }
}

QVector<Value> Executor::sequenceValues(const Step& step) {
    QVector<Value> out;
    for (const SequenceUse& s : step.sequences) {
        // NEXTVAL stores its value in the session under this per-name key, so a later CURRVAL in
        // the same session reads it back.
        const QString key = QStringLiteral("CURRVAL:") + s.name;
        if (s.next) {
            // A whole number: written into a text column, it reads 7, not 7.0.
            const double d = conn_.nextSequenceValue(s.name);
            // Below 9e15 a double still holds an integer exactly. A whole value such as 7.0
            // becomes the integer 7, while fractional or larger values stay floats.
            const Value v = std::abs(d) < 9e15 && d == std::floor(d) ? Value::fromInt(qint64(d))
                                                                     : Value::fromFloat(d);
            conn_.session().setValue(key, v);
            out << v;
        } else {
            Value v = conn_.session().value(key);
            if (v.isNull())
                throw DbError(
                    QStringLiteral(
                        "ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                        .arg(s.name));
            out << v;
        }
    }
    return out;
}

std::unique_ptr<Statement> Executor::openQuery(const Translation& tr, const QVector<Value>& binds) {
    // Only the first step is prepared and bound, and a translation that returns no rows is
    // refused.
    if (!tr.returnsRows()) throw DbError(QStringLiteral("O comando não é uma consulta"));
    QVector<Value> seq = sequenceValues(tr.steps[0]);
    std::unique_ptr<Statement> st = conn_.prepare(tr.steps[0].sql);
    bindAll(*st, tr, binds, seq);
    return st;
}

qint64 Executor::run(const Translation& tr, const QVector<Value>& binds) {
    if (!tr.block) {
        qint64 changes = 0;
        for (const Step& step : tr.steps) changes += runStep(step, tr, binds);
        return changes;
    }
    // A block is one call: it takes effect whole or not at all, up to its own COMMITs.
    bool own = !conn_.inTransaction();
    if (own)
        conn_.begin();
    else
        conn_.savepoint(kBlockSavepoint);
    bool inSavepoint = !own;
    bool wrote = false;  // since the block's last COMMIT or ROLLBACK: an empty one cannot fail
    qint64 changes = 0;
    try {
        for (const Step& step : tr.steps) {
            // A COMMIT or ROLLBACK inside the block first ends the savepoint, rolling back to it
            // in the ROLLBACK case. It then ends the whole transaction, which includes the
            // caller's work done before the block.
            if (step.kind == Step::Kind::Commit || step.kind == Step::Kind::Rollback) {
                if (inSavepoint) {
                    if (step.kind == Step::Kind::Rollback)
                        conn_.rollbackToSavepoint(kBlockSavepoint);
                    conn_.releaseSavepoint(kBlockSavepoint);
                    inSavepoint = false;
                }
                if (step.kind == Step::Kind::Commit) {
                    conn_.failHere("commit");
                    conn_.commit();
                } else {
                    conn_.rollback();
                }
                // What follows in the block is atomic again on its own.
                conn_.begin();
                own = true;
                wrote = false;
                continue;
            }
            changes += runStep(step, tr, binds);
            wrote = true;
        }
        if (inSavepoint)
            conn_.releaseSavepoint(kBlockSavepoint);
        else if (own) {
            // The commit itself always runs, to close the transaction opened at the start or after
            // the last COMMIT.
            if (wrote) conn_.failHere("commit");
            conn_.commit();
        }
    } catch (...) {
        // Errors while undoing are swallowed so that the original exception is the one rethrown.
        // The `inTransaction` check skips a rollback when the transaction has already ended.
        try {
            if (inSavepoint) {
                conn_.rollbackToSavepoint(kBlockSavepoint);
                conn_.releaseSavepoint(kBlockSavepoint);
            } else if (own && conn_.inTransaction()) {
                conn_.rollback();
            }
        } catch (...) {
        }
        throw;
    }
    return changes;
}

qint64 Executor::runStep(const Step& step, const Translation& tr, const QVector<Value>& binds) {
    switch (step.kind) {
        case Step::Kind::Query:
        case Step::Kind::Exec: {
            QVector<Value> seq = sequenceValues(step);
            std::unique_ptr<Statement> st = conn_.prepare(step.sql);
            bindAll(*st, tr, binds, seq);
            // Every row is stepped through so that the statement completes before `changes()` is
            // read.
            while (st->step()) {
            }
            return st->changes();
        }
        case Step::Kind::Call: {
            QVector<Value> args;
            QVector<Value> seq = sequenceValues(step);
            if (!step.sql.isEmpty()) {
                std::unique_ptr<Statement> st = conn_.prepare(step.sql);
                bindAll(*st, tr, binds, seq);
                // The step's SQL only computes the routine's arguments. Only the first row's
                // columns are passed, and an empty SQL passes no arguments.
                if (st->step())
                    for (int i = 0; i < st->columnCount(); ++i) args << st->columnValue(i);
            }
            RoutineContext ctx(conn_);
            step.routine->body(ctx, args);
            break;
        }
        // Outside a block, COMMIT and ROLLBACK act only when a transaction is open.
        case Step::Kind::Commit:
            if (conn_.inTransaction()) conn_.commit();
            break;
        case Step::Kind::Rollback:
            if (conn_.inTransaction()) conn_.rollback();
            break;
        case Step::Kind::SetRole: {
            const RoleHandler& h = RoutineRegistry::instance().roleHandler();
            if (!h)
                throw DbError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(step.name));
            RoutineContext ctx(conn_);
            h(ctx, step.name, step.password);
            break;
        }
        case Step::Kind::CreateSequence:
            conn_.createSequence(step.name, step.start, step.increment);
            break;
        case Step::Kind::DropSequence:
            conn_.dropSequence(step.name);
            break;
    }
    // Only Query and Exec steps report changed rows; every other kind counts 0.
    return 0;
}

QVector<Value> Executor::queryRow(const QString& oracleSql, const QVector<Value>& binds) {
    auto tr = conn_.translate(oracleSql);
    std::unique_ptr<Statement> st = openQuery(*tr, binds);
    QVector<Value> row;
    // A query with no rows gives an empty vector, and rows after the first are never read.
    if (st->step())
        for (int i = 0; i < st->columnCount(); ++i) row << st->columnValue(i);
    return row;
}

qint64 Executor::execute(const QString& oracleSql, const QVector<Value>& binds) {
    auto tr = conn_.translate(oracleSql);
    return run(*tr, binds);
}

}  // namespace db
