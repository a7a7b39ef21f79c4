// A company's change history as the code that writes a change records it, in the same
// transaction: one row of TAVRO_FIS.EMPRESA_HISTORICO per stored column whose value the
// change makes different (every column with a value, for an insert or a delete).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "db/query.h"

namespace company {

class ChangeHistory {
public:
    // The history of the rows of `table` (schema and name, "TAVRO_FIS.EMPRESA"), whose
    // company is in the column `companyColumn` and whose key (empty for the company
    // record itself) in `keyColumn`.
    ChangeHistory(QString table, QString companyColumn, QString keyColumn = QString());

    // Records a row that `query` wrote (its fields name the values), through its
    // database's connection.
    void record(db::Query& query, db::UpdateKind kind, const QVector<db::Value>& values,
                const QVector<db::Value>& before) const;
    // Makes `query` record each row its applyUpdates writes.
    void watch(db::Query& query) const;

    // A value as the history keeps it: numbers with a dot, dates yyyy-mm-dd hh:mm:ss; a
    // password's token or an image as "(alterada)", never itself.
    static QString text(const QString& column, const db::Value& v);
    // This workstation's name, as the history records it.
    static QString workstation();

private:
    QString schema_, name_, companyColumn_, keyColumn_;
};

}  // namespace company
