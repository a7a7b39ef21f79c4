#include "connection.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "db/dialect/translator.h"
#include "routines.h"

namespace db {

void refuseNonFinite(const Value& v) {
    if (v.type() == ValueType::Float && !std::isfinite(v.toFloat()))
        throw DbError(QStringLiteral(
            "Valor numérico inválido (infinito ou indefinido): nenhum campo pode guardá-lo."));
}

QString DbError::codeName() const {
    switch (engine_) {
        case Engine::Sqlite:
            return QStringLiteral("SQLITE-") + QString::number(code_);
        case Engine::Postgres:
            return QStringLiteral("SQLSTATE-") +
                   QString::number(code_, 36).toUpper().rightJustified(5, u'0');
        case Engine::None:
            break;
    }
    return QString();
}

QString DbError::codedMessage() const {
    QString name = codeName();
    if (name.isEmpty()) return message();
    if (!subject_.isEmpty()) {
        QJsonObject names;
        const std::pair<const char*, const QString*> parts[] = {
            {"schema", &subject_.schema},
            {"table", &subject_.table},
            {"column", &subject_.column},
            {"constraint", &subject_.constraint}};
        for (const auto& [key, value] : parts)
            if (!value->isEmpty()) names.insert(QLatin1String(key), *value);
        name += u' ' + QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact));
    }
    return name + QStringLiteral(": ") + message();
}

int sqlStateCode(const char* sqlState) {
    bool ok = false;
    const int code = QByteArray(sqlState).toInt(&ok, 36);
    return ok ? code : 0;
}

Connection::~Connection() = default;

std::shared_ptr<const Translation> Connection::translate(const QString& oracleSql) {
    // A routine registered since decides how names read: translate again.
    const int version = RoutineRegistry::instance().version();
    if (version != cacheVersion_) {
        cache_.clear();
        cacheVersion_ = version;
    }
    auto it = cache_.constFind(oracleSql);
    if (it != cache_.constEnd()) return *it;
    auto tr = std::make_shared<const Translation>(translator().translate(oracleSql));
    if (tr->cacheable) {
        // The system's texts are few; a runaway of generated texts must not grow forever.
        if (cache_.size() >= 4096) cache_.clear();
        cache_.insert(oracleSql, tr);
    }
    return tr;
}

void Connection::registerCursor(CursorOwner* owner) {
    if (std::find(cursors_.begin(), cursors_.end(), owner) == cursors_.end())
        cursors_.push_back(owner);
}

void Connection::unregisterCursor(CursorOwner* owner) {
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), owner), cursors_.end());
}

void Connection::suspendCursors() {
    // suspendCursor() unregisters the owner: work on a copy.
    std::vector<CursorOwner*> owners = cursors_;
    for (CursorOwner* o : owners) o->suspendCursor();
    cursors_.clear();
}

}  // namespace db
