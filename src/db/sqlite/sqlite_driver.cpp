#include "sqlite_driver.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "db/routines.h"
#include "sqlite_builtins.h"

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 15000;

}  // namespace

// The windows run the same statements again and again (a save's checks, its update over
// hundreds of columns): compiling them costs more than running them, so the last ones
// used stay prepared. A statement in use is out of the cache; a second user of the same
// text gets a statement of its own.
class SqliteStatementCache {
public:
    ~SqliteStatementCache() { clear(); }

    // The statement kept for this text, if the tables are as they were when it was
    // prepared (schemaVersion): the engine would only notice a change at the first step,
    // after the statement's columns were read.
    sqlite3_stmt* take(const QByteArray& sql, int schemaVersion) {
        if (schemaVersion != schemaVersion_) {
            clear();
            schemaVersion_ = schemaVersion;
            return nullptr;
        }
        return kept_.take(sql).value_or(nullptr);
    }
    void giveBack(sqlite3_stmt* st, int schemaVersion) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        const QByteArray sql(sqlite3_sql(st));
        if (schemaVersion != schemaVersion_ || kept_.contains(sql)) {
            sqlite3_finalize(st);
            return;
        }
        if (auto evicted = kept_.keep(sql, st)) sqlite3_finalize(*evicted);
    }
    void clear() {
        for (sqlite3_stmt* st : kept_.takeAll()) sqlite3_finalize(st);
    }

private:
    static constexpr qsizetype kCapacity = 96;
    dialect::RecentlyUsed<QByteArray, sqlite3_stmt*> kept_{kCapacity};
    int schemaVersion_ = -1;
};

namespace {

class SqliteStatement : public Statement {
public:
    SqliteStatement(SqliteConnection* conn, sqlite3_stmt* st,
                    std::weak_ptr<SqliteStatementCache> cache, int schemaVersion)
        : conn_(conn), st_(st), cache_(std::move(cache)), schemaVersion_(schemaVersion) {
        // Only INSERT, UPDATE and DELETE report rows changed (the engine keeps the last count).
        const char* sql = sqlite3_sql(st);
        while (sql && *sql && (*sql == ' ' || *sql == '\n' || *sql == '\t')) ++sql;
        dml_ = sql &&
               (sqlite3_strnicmp(sql, "INSERT", 6) == 0 ||
                sqlite3_strnicmp(sql, "UPDATE", 6) == 0 || sqlite3_strnicmp(sql, "DELETE", 6) == 0);
    }
    ~SqliteStatement() override {
        if (auto cache = cache_.lock())
            cache->giveBack(st_, schemaVersion_);
        else
            sqlite3_finalize(st_);
    }

    int parameterCount() const override { return sqlite3_bind_parameter_count(st_); }
    void bind(int i, const Value& v) override {
        refuseNonFinite(v);
        int rc = SQLITE_OK;
        switch (v.type()) {
            case ValueType::Null:
                rc = sqlite3_bind_null(st_, i);
                break;
            case ValueType::Int:
                rc = sqlite3_bind_int64(st_, i, v.toInt());
                break;
            case ValueType::Float:
                rc = sqlite3_bind_double(st_, i, v.toFloat());
                break;
            case ValueType::Text: {
                QByteArray u = v.toString().toUtf8();
                rc = sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case ValueType::DateTime: {
                QByteArray u = datetime::toIso(v.toDateTime()).toUtf8();
                rc = sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case ValueType::Blob: {
                QByteArray b = v.toBlob();
                rc = sqlite3_bind_blob(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) conn_->raise(rc);
    }

    bool step() override {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            stepped_ = true;
            return true;
        }
        if (rc == SQLITE_DONE) {
            changes_ = dml_ ? sqlite3_changes64(conn_->handle()) : 0;
            return false;
        }
        // A writer that meets a stale snapshot held by open readers of this connection:
        // let the readers go and try once more (the busy timeout then waits for others).
        if ((rc & 0xff) == SQLITE_BUSY && !stepped_ && !conn_->inTransaction() &&
            conn_->hasCursors()) {
            sqlite3_reset(st_);
            conn_->suspendCursors();
            rc = sqlite3_step(st_);
            if (rc == SQLITE_ROW) {
                stepped_ = true;
                return true;
            }
            if (rc == SQLITE_DONE) {
                changes_ = dml_ ? sqlite3_changes64(conn_->handle()) : 0;
                return false;
            }
        }
        QString msg = QString::fromUtf8(sqlite3_errmsg(conn_->handle()));
        int code = sqlite3_extended_errcode(conn_->handle());
        sqlite3_reset(st_);
        throw DbError(msg, code ? code : rc, DbError::Engine::Sqlite);
    }
    void reset() override {
        sqlite3_reset(st_);
        stepped_ = false;
    }
    int columnCount() const override { return sqlite3_column_count(st_); }
    QString columnName(int i) const override {
        return QString::fromUtf8(sqlite3_column_name(st_, i));
    }
    QString columnDeclType(int i) const override {
        const char* t = sqlite3_column_decltype(st_, i);
        return t ? QString::fromUtf8(t) : QString();
    }
    Value columnValue(int i) const override {
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_INTEGER:
                return Value::fromInt(sqlite3_column_int64(st_, i));
            case SQLITE_FLOAT:
                return Value::fromFloat(sqlite3_column_double(st_, i));
            case SQLITE_TEXT:
                return Value::fromText(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                      sqlite3_column_bytes(st_, i)));
            case SQLITE_BLOB: {
                const void* p = sqlite3_column_blob(st_, i);
                return Value::fromBlob(
                    QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st_, i)));
            }
            default:
                return Value();
        }
    }
    RawValue columnRaw(int i) const override {
        RawValue r;
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_INTEGER:
                r.type = ValueType::Int, r.i = sqlite3_column_int64(st_, i);
                break;
            case SQLITE_FLOAT:
                r.type = ValueType::Float, r.d = sqlite3_column_double(st_, i);
                break;
            case SQLITE_TEXT:
                r.type = ValueType::Text;
                r.data = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
                r.size = sqlite3_column_bytes(st_, i);
                break;
            case SQLITE_BLOB:
                r.type = ValueType::Blob;
                r.data = static_cast<const char*>(sqlite3_column_blob(st_, i));
                r.size = sqlite3_column_bytes(st_, i);
                break;
            default:
                break;
        }
        return r;
    }
    qint64 changes() const override { return changes_; }

private:
    SqliteConnection* conn_;
    sqlite3_stmt* st_;
    std::weak_ptr<SqliteStatementCache> cache_;
    int schemaVersion_;
    qint64 changes_ = 0;
    bool stepped_ = false;
    bool dml_ = false;
};

}  // namespace

SqliteConnection::SqliteConnection(sqlite3* db, bool owned)
    : db_(db), owned_(owned), statementCache_(std::make_shared<SqliteStatementCache>()) {}

SqliteConnection::~SqliteConnection() {
    // A lent handle goes back to its owner with nothing of ours left prepared on it.
    statementCache_.reset();
    sqlite3_finalize(schemaVersionStatement_);
    if (owned_ && db_) sqlite3_close_v2(db_);
}

namespace {

// Every handle, from its first read on (the checks of an opening included), waits for
// other programs' locks as long as any statement does, instead of failing at once.
void waitForLocks(sqlite3* db) {
    if (!db) return;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// Whether the file's tables can be read as it was opened; false when reading would need to
// write (the log's shared memory of a database in a read-only folder).
bool readable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_finalize(st);
    const int primary = rc & 0xff;
    return primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN;
}

}  // namespace

// The module runs on one thread: the connection needs no lock of its own.
sqlite3* SqliteConnection::openHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    waitForLocks(db);
    const bool plainPath = !path.isEmpty() && path != u":memory:" && !path.startsWith(u"file:");
    if (rc == SQLITE_OK && plainPath && !readable(db)) {
        // In a folder this program may not write to, the engine has no room for its log and
        // shared memory: the file is read as it stands and every write is refused.
        sqlite3_close_v2(db);
        db = nullptr;
        const QByteArray uri =
            "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
            "?immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        waitForLocks(db);
    }
    if (rc != SQLITE_OK) {
        const QString msg =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        if (db) sqlite3_close_v2(db);
        throw DbError(QStringLiteral("%1: %2").arg(msg, path), rc, DbError::Engine::Sqlite);
    }
    return db;
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path) {
    // The file holds passwords that other programs of the ERP read as typed: a new one is
    // its owner's alone, and the engine gives its log and shared-memory files the same
    // permissions.
    const bool plainPath = !path.isEmpty() && path != u":memory:" && !path.startsWith(u"file:");
    if (plainPath && !QFileInfo::exists(path)) {
        QFile created(path);
        created.open(QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
    }
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(db, true));
    c->setUp();
    return c;
}

std::unique_ptr<SqliteConnection> SqliteConnection::adopt(sqlite3* handle) {
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(handle, false));
    c->setUp();
    return c;
}

void SqliteConnection::raise(int rc) const {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)),
                  sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc,
                  DbError::Engine::Sqlite);
}

void SqliteConnection::execOrRaise(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(msg, sqlite3_extended_errcode(db_), DbError::Engine::Sqlite);
    }
}

void SqliteConnection::setUp() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A double-quoted name is a name, never a text literal (as on Oracle).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    execOrRaise("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;");
    if (owned_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &st, nullptr) == SQLITE_OK)
            sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite::registerBuiltins(this);
    // Every database the client opens has DUAL (one row, DUMMY = 'X') and the sequences.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('DUAL', 'ORA_SEQUENCES')",
                       -1, &st, nullptr);
    int present = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (present < 2) {
        execOrRaise(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS \"DUAL\" (\"DUMMY\" VARCHAR2(1));"
            "INSERT INTO \"DUAL\" SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM \"DUAL\");"
            "CREATE TRIGGER IF NOT EXISTS \"DUAL_NO_INSERT\" BEFORE INSERT ON \"DUAL\" "
            "BEGIN SELECT RAISE(ABORT, 'DUAL has exactly one row'); END;"
            "CREATE TRIGGER IF NOT EXISTS \"DUAL_NO_DELETE\" BEFORE DELETE ON \"DUAL\" "
            "BEGIN SELECT RAISE(ABORT, 'DUAL has exactly one row'); END;"
            "CREATE TABLE IF NOT EXISTS \"ORA_SEQUENCES\" (\"NAME\" VARCHAR2(128) PRIMARY KEY, "
            "\"LAST_VALUE\" NUMBER NOT NULL, \"INCREMENT_BY\" NUMBER NOT NULL);"
            "COMMIT;");
    }
    registerRoutines();
}

void SqliteConnection::registerRoutines() {
    RoutineRegistry& reg = RoutineRegistry::instance();
    if (routinesVersion_ == reg.version()) return;
    routineSlots_.clear();
    for (const auto& r : reg.all()) {
        if (r->kind != Routine::Kind::Function) continue;
        auto slot = std::make_unique<std::pair<SqliteConnection*, const Routine*>>(this, r.get());
        QByteArray name = r->engineName().toUtf8();
        sqlite3_create_function_v2(db_, name.constData(), -1, SQLITE_UTF8, slot.get(),
                                   sqlite::callRoutine, nullptr, nullptr, nullptr);
        routineSlots_.push_back(std::move(slot));
    }
    routinesVersion_ = reg.version();
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& engineSql) {
    registerRoutines();
    countStatement();
    QByteArray sql = engineSql.toUtf8();
    const int version = schemaVersion();
    sqlite3_stmt* st = statementCache_->take(sql, version);
    if (!st) {
        int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) raise(rc);
        if (!st) throw DbError(QStringLiteral("Comando vazio"));
    }
    return std::make_unique<SqliteStatement>(this, st, statementCache_, version);
}

// The engine's count of changes to the tables' definitions, read from the database itself.
int SqliteConnection::schemaVersion() {
    if (!schemaVersionStatement_ &&
        sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                           &schemaVersionStatement_, nullptr) != SQLITE_OK)
        raise(sqlite3_errcode(db_));
    const int rc = sqlite3_step(schemaVersionStatement_);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(schemaVersionStatement_, 0) : -1;
    sqlite3_reset(schemaVersionStatement_);
    return version;
}

void SqliteConnection::execute(const QString& engineSql) {
    registerRoutines();
    countStatement();
    QByteArray sql = engineSql.toUtf8();
    execOrRaise(sql.constData());
}

void SqliteConnection::setQueryOnly(bool on) {
    execOrRaise(on ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::begin() {
    // Saves always write: take the write lock now, waiting for other programs.
    char* err = nullptr;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &err);
    if ((rc & 0xff) == SQLITE_BUSY && hasCursors()) {
        sqlite3_free(err);
        err = nullptr;
        suspendCursors();
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &err);
    }
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(msg, rc, DbError::Engine::Sqlite);
    }
}

void SqliteConnection::commit() {
    if (inTransaction()) execOrRaise("COMMIT");
}

void SqliteConnection::rollback() {
    if (inTransaction()) execOrRaise("ROLLBACK");
}

void SqliteConnection::savepoint(const QString& name) {
    execute(QStringLiteral("SAVEPOINT \"%1\"").arg(name));
}

void SqliteConnection::releaseSavepoint(const QString& name) {
    execute(QStringLiteral("RELEASE SAVEPOINT \"%1\"").arg(name));
}

void SqliteConnection::rollbackToSavepoint(const QString& name) {
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT \"%1\"").arg(name));
}

// A transaction here holds the database's write lock from its BEGIN IMMEDIATE: whoever
// else would take this lock is already waiting for the whole database.
void SqliteConnection::lockForTransaction(const QString&) {
    if (!inTransaction())
        throw DbError(QStringLiteral("a transaction's lock outside a transaction"));
}

double SqliteConnection::nextSequenceValue(const QString& name) {
    // Sequences do not follow the caller's fate: outside a transaction the increment
    // commits at once, so two programs never get the same value.
    const bool own = !inTransaction();
    if (own) begin();
    try {
        auto st = prepare(QStringLiteral(
            "UPDATE \"ORA_SEQUENCES\" SET \"LAST_VALUE\" = \"LAST_VALUE\" + \"INCREMENT_BY\" "
            "WHERE \"NAME\" = ?1 RETURNING \"LAST_VALUE\""));
        st->bind(1, Value::fromText(name.toUpper()));
        if (!st->step())
            throw DbError(
                QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name.toUpper()), 2289);
        double v = st->columnValue(0).toFloat();
        while (st->step()) {
        }
        st.reset();
        if (own) commit();
        return v;
    } catch (...) {
        if (own) rollback();
        throw;
    }
}

void SqliteConnection::createSequence(const QString& name, double start, double increment) {
    auto st = prepare(QStringLiteral("INSERT INTO \"ORA_SEQUENCES\" VALUES (?1, ?2, ?3)"));
    st->bind(1, Value::fromText(name.toUpper()));
    st->bind(2, Value::fromFloat(start - increment));
    st->bind(3, Value::fromFloat(increment));
    try {
        st->step();
    } catch (const DbError& e) {
        if ((e.code() & 0xff) == SQLITE_CONSTRAINT)
            throw DbError(
                QStringLiteral("ORA-00955: name is already used by an existing object (%1)")
                    .arg(name.toUpper()),
                955);
        throw;
    }
}

void SqliteConnection::dropSequence(const QString& name) {
    auto st = prepare(QStringLiteral("DELETE FROM \"ORA_SEQUENCES\" WHERE \"NAME\" = ?1"));
    st->bind(1, Value::fromText(name.toUpper()));
    st->step();
    if (st->changes() == 0)
        throw DbError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name.toUpper()),
                      2289);
}

// Names and declared types of a table's columns, in one question to the catalog.
const dialect::TableColumns& SqliteConnection::catalogColumns(const QString& engineTable) {
    return columnsCache_.columns(engineTable, [&] {
        dialect::TableColumns cols;
        auto st = prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
        st->bind(1, Value::fromText(engineTable));
        while (st->step()) {
            cols.names << st->columnValue(0).toString();
            cols.types << st->columnValue(1).toString();
        }
        return cols;
    });
}

QStringList SqliteConnection::tableColumns(const QString& engineTable) {
    return catalogColumns(engineTable).names;
}

QStringList SqliteConnection::tableColumnTypes(const QString& engineTable) {
    return catalogColumns(engineTable).types;
}

Translator& SqliteConnection::translator() {
    return translator_;
}

}  // namespace db
