// The update object: the statements that write a dataset's cached rows.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

#include "db/export.h"
#include "value.h"

namespace db {

class Query;

enum class UpdateKind { Modify, Insert, Delete };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The insert, modify and delete statements that write a cached row; :NAME binds the
// field's new value, :OLD_NAME the value as read.
class TAVRO_DB_EXPORT UpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit UpdateSQL(QObject* parent = nullptr) : QObject(parent) {}
    QStringList modifySql, insertSql, deleteSql;
    QStringList& sql(UpdateKind k);
    // Runs the statement of `kind` for one row; the row must be the one written.
    void apply(Query& ds, UpdateKind kind, const QVector<Value>& newValues,
               const QVector<Value>& oldValues);
};

}  // namespace db
