/*
 * Writes a per-column change history for the rows a db::Query applies. watch hooks a copy of the
 * object into the query's afterApplyRow callback, which calls record for each applied row. record
 * matches the table's stored columns against the query's field names case-insensitively and
 * renders old and new values as text. It then executes SqlGravaHistorico once for each column that
 * is logged. Columns whose names start with SENHA, and blobs, are logged as "(alterada)" instead
 * of their values.
 */
#include "changehistory.h"

#include <QSysInfo>

#include "db/database.h"
#include "db/dialect/translator.h"
#include "db/executor.h"
#include "history_sql.h"

namespace company {

namespace {

const QString kHidden = QStringLiteral("(alterada)");

// Matches any column name that begins with SENHA, in any case.
bool secret(const QString& column) {
    return column.startsWith(QLatin1String("SENHA"), Qt::CaseInsensitive);
}

}  // namespace

// Splits "schema.table" at the first dot, both parts upper-cased: "fis.empresa" gives schema "FIS"
// and name "EMPRESA". Without a dot, the schema is the whole text and the name is empty.
ChangeHistory::ChangeHistory(QString table, QString companyColumn, QString keyColumn)
    : schema_(table.section(u'.', 0, 0).toUpper()),
      name_(table.section(u'.', 1).toUpper()),
      companyColumn_(std::move(companyColumn)),
      keyColumn_(std::move(keyColumn)) {}

QString ChangeHistory::text(const QString& column, const db::Value& v) {
    // A null value renders as empty text, so null and an empty string compare equal in record.
    if (v.isNull()) return QString();
    if (secret(column)) return kHidden;
    switch (v.type()) {
        case db::ValueType::Int:
            return QString::number(v.toInt());
        case db::ValueType::Float:
            return db::numberText(v.toFloat());
        case db::ValueType::DateTime:
            return db::datetime::toIso(v.toDateTime());
        case db::ValueType::Blob:
            return kHidden;
        default:
            return v.toString();
    }
}

QString ChangeHistory::workstation() {
    const QString name = QSysInfo::machineHostName();
    // An empty host name is logged as "?".
    return name.isEmpty() ? QStringLiteral("?") : name;
}

void ChangeHistory::record(db::Query& query, db::UpdateKind kind, const QVector<db::Value>& values,
                           const QVector<db::Value>& before) const {
    db::Connection& conn = query.database()->connection();
    // The stored columns only: the statement's descriptions of codes are not the table's.
    const QStringList stored = conn.tableColumns(db::Translator::engineTableName(schema_, name_));
    QHash<QString, int> places;
    const QStringList names = query.fieldNames();
    for (int i = 0; i < names.size(); ++i) places.insert(names[i].toUpper(), i);
    const auto at = [&](const QString& column) { return places.value(column.toUpper(), -1); };
    // A delete has no new values, so the company and key are read from before.
    const QVector<db::Value>& current = kind == db::UpdateKind::Delete ? before : values;
    const int companyAt = at(companyColumn_);
    // Without the company column in the query, nothing is recorded.
    if (companyAt < 0) return;
    const db::Value company = current.value(companyAt);
    const QString key =
        keyColumn_.isEmpty() ? QString() : text(keyColumn_, current.value(at(keyColumn_)));
    const QString operation = kind == db::UpdateKind::Insert   ? QStringLiteral("I")
                              : kind == db::UpdateKind::Modify ? QStringLiteral("U")
                                                               : QStringLiteral("D");
    db::Executor ex(conn);
    const QString sql = SqlGravaHistorico();
    for (const QString& column : stored) {
        const int i = at(column);
        if (i < 0) continue;
        const QString was =
            kind == db::UpdateKind::Insert ? QString() : text(column, before.value(i));
        const QString now =
            kind == db::UpdateKind::Delete ? QString() : text(column, values.value(i));
        // A password's token changes with every scrambling: its text says whether it did.
        const bool changed = secret(column) ? before.value(i) != values.value(i) : was != now;
        // A modify logs only changed columns. An insert or delete skips columns that are empty on
        // both sides.
        if (kind == db::UpdateKind::Modify ? !changed : (was.isEmpty() && now.isEmpty())) continue;
        ex.execute(sql, {company, db::Value::fromText(name_), db::Value::fromText(key),
                         db::Value::fromText(column.toUpper()), db::Value::fromText(operation),
                         db::Value::fromText(was), db::Value::fromText(now),
                         db::Value::fromText(workstation())});
    }
}

void ChangeHistory::watch(db::Query& query) const {
    // The lambda holds its own copy of this object, so it does not depend on the caller keeping it
    // alive. Assigning replaces any callback already set on the query.
    query.afterApplyRow = [history = *this](db::Query& q, db::UpdateKind kind,
                                            const QVector<db::Value>& values,
                                            const QVector<db::Value>& before) {
        history.record(q, kind, values, before);
    };
}

}  // namespace company
