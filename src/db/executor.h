// Runs translated statements on a connection: binds, sequence values, PL/SQL blocks.
#pragma once

#include <QVector>
#include <memory>

#include "connection.h"
#include "db/dialect/translator.h"
#include "db/export.h"

namespace db {

class TAVRO_DB_EXPORT Executor {
public:
    explicit Executor(Connection& c) : conn_(c) {}

    // Prepares and binds the single query of a translation; the caller steps it.
    std::unique_ptr<Statement> openQuery(const Translation& tr, const QVector<Value>& binds);
    // Runs a translation that returns no rows (a block atomically); rows changed.
    qint64 run(const Translation& tr, const QVector<Value>& binds);

    // Oracle text with positional binds (in order of first appearance).
    QVector<Value> queryRow(const QString& oracleSql, const QVector<Value>& binds = {});
    qint64 execute(const QString& oracleSql, const QVector<Value>& binds = {});

private:
    void bindAll(Statement& st, const Translation& tr, const QVector<Value>& binds,
                 const QVector<Value>& seqValues);
    // The step's sequence values, drawn now: each statement of a block draws its own.
    QVector<Value> sequenceValues(const Step& step);
    qint64 runStep(const Step& step, const Translation& tr, const QVector<Value>& binds);

    Connection& conn_;
};

}  // namespace db
