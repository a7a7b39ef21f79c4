/*
 * Implements the shared, non-virtual part of the engine layer. It names and classifies engine
 * error codes, packs SQLSTATEs into integers and refuses non-finite binds. It also keeps each
 * Connection's translation cache and its list of cursor owners. A DbError's kind is worked out on
 * every call from its engine and code; a PostgreSQL code is first turned back into its
 * five-character text by codeName. The translation cache is dropped whenever the routine
 * registry's version changes, and all registered readers are told to suspend at once.
 */
#include "connection.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "db/dialect/translator.h"
#include "routines.h"

namespace db {

// Only Float values are checked; every other type, including Null, passes.
void refuseNonFinite(const Value& v) {
    if (v.type() == ValueType::Float && !std::isfinite(v.toFloat()))
        throw DbError(QStringLiteral(
            "Valor numérico inválido (infinito ou indefinido): nenhum campo pode guardá-lo."));
}

// A PostgreSQL code is stored as the SQLSTATE read in base 36, so it is printed back in base 36.
// An int loses leading zeros, so rightJustified restores them: "08006" is stored as the number for
// "8006", which is printed as "8006" and padded back to "08006".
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

namespace {

DbError::Kind sqliteKind(int code) {
    using K = DbError::Kind;
    // Extended codes come first because their low byte is the primary code: 2067 & 0xff is 19,
    // which the second switch would report only as ValueRejected.
    switch (code) {  // extended result codes
        case 2067:   // SQLITE_CONSTRAINT_UNIQUE
        case 1555:   // SQLITE_CONSTRAINT_PRIMARYKEY
            return K::UniqueKey;
        case 787:  // SQLITE_CONSTRAINT_FOREIGNKEY
            return K::ForeignKey;
        case 1299:  // SQLITE_CONSTRAINT_NOTNULL
            return K::NotNull;
        case 3091:  // SQLITE_CONSTRAINT_DATATYPE
            return K::InvalidValue;
    }
    switch (code & 0xff) {
        case 1:  // SQLITE_ERROR: an unknown name or a syntax error alike
            return K::StatementRefused;
        case 4:  // SQLITE_ABORT
            return K::ReadInterrupted;
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return K::LockOrConflict;
        case 8:  // SQLITE_READONLY
            return K::ReadOnlyStorage;
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
            return K::StorageFailed;
        case 13:  // SQLITE_FULL
            return K::StorageFull;
        case 18:  // SQLITE_TOOBIG
            return K::TooLongOrTooBig;
        case 19:  // SQLITE_CONSTRAINT: the checks
            return K::ValueRejected;
        case 20:  // SQLITE_MISMATCH
            return K::InvalidValue;
        case 23:  // SQLITE_AUTH
            return K::NoPermission;
    }
    return K::Other;
}

DbError::Kind postgresKind(const QString& state) {
    using K = DbError::Kind;
    static const QHash<QString, K> exact = {
        {QStringLiteral("23505"), K::UniqueKey},
        {QStringLiteral("23503"), K::ForeignKey},
        {QStringLiteral("23502"), K::NotNull},
        {QStringLiteral("22001"), K::TooLongOrTooBig},
        {QStringLiteral("22003"), K::TooLongOrTooBig},
        {QStringLiteral("40001"), K::LockOrConflict},
        {QStringLiteral("40P01"), K::LockOrConflict},
        {QStringLiteral("55P03"), K::LockOrConflict},
        {QStringLiteral("55006"), K::LockOrConflict},
        {QStringLiteral("25006"), K::ReadOnlyStorage},
        {QStringLiteral("53100"), K::StorageFull},
        {QStringLiteral("58030"), K::StorageFailed},
        {QStringLiteral("57P01"), K::ConnectionLost},
        {QStringLiteral("57P02"), K::ConnectionLost},
        {QStringLiteral("57P03"), K::ConnectionLost},
        {QStringLiteral("42501"), K::NoPermission},
    };
    // Exact codes win; any other code falls back to its two-character class, so "23514", which is
    // not in the table, gives ValueRejected.
    if (const auto it = exact.constFind(state); it != exact.constEnd()) return *it;
    const QStringView cls = QStringView(state).left(2);
    if (cls == u"23") return K::ValueRejected;
    if (cls == u"22") return K::InvalidValue;
    if (cls == u"08") return K::ConnectionLost;
    if (cls == u"42") return K::StatementRefused;
    return K::Other;
}

}  // namespace

DbError::Kind DbError::kind() const {
    switch (engine_) {
        case Engine::Sqlite:
            return sqliteKind(code_);
        case Engine::Postgres:
            // mid(9) strips the nine characters of "SQLSTATE-" and leaves the five-character code
            // for postgresKind.
            return postgresKind(codeName().mid(9));
        case Engine::None:
            break;
    }
    // With no engine, the kind is the one given by setKind, or Other when none was given.
    return kind_;
}

// An error without an engine code gives its bare message. The subject's JSON holds only its
// non-empty names, and QJsonObject writes keys in sorted order.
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

// Reads the SQLSTATE as a base-36 number, which fits an int for five characters. A text that is
// not base 36 gives 0.
int sqlStateCode(const char* sqlState) {
    bool ok = false;
    const int code = QByteArray(sqlState).toInt(&ok, 36);
    return ok ? code : 0;
}

Connection::~Connection() = default;

std::shared_ptr<const Translation> Connection::translate(const QString& oracleSql) {
    // A routine registered since decides how names read: translate again.
    const int version = RoutineRegistry::instance().version();
    // cacheVersion_ starts at -1, so the first call always adopts the registry's version.
    if (version != cacheVersion_) {
        cache_.clear();
        cacheVersion_ = version;
    }
    auto it = cache_.constFind(oracleSql);
    // Callers hold a shared pointer, so a translation they got stays valid after the cache is
    // cleared.
    if (it != cache_.constEnd()) return *it;
    auto tr = std::make_shared<const Translation>(translator().translate(oracleSql));
    // A translation that is not cacheable is still returned, but it is translated anew on every
    // call.
    if (tr->cacheable) {
        // The system's texts are few; a runaway of generated texts must not grow forever.
        if (cache_.size() >= 4096) cache_.clear();
        cache_.insert(oracleSql, tr);
    }
    return tr;
}

void Connection::registerCursor(CursorOwner* owner) {
    // Registering an owner twice keeps one entry; unregisterCursor removes every copy.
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
    // Clearing after the loop leaves the list empty even for an owner that did not unregister
    // itself.
    cursors_.clear();
}

}  // namespace db
