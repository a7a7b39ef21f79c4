// The SQLite engine: one database file (or a handle lent by a host), set up so that the
// system's Oracle-dialect SQL behaves as on Oracle.
#pragma once

#include "db/connection.h"
#include "db/dialect/caches.h"
#include "db/dialect/translator.h"
#include "db/export.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct Routine;
class SqliteStatementCache;

class TAVRO_DB_EXPORT SqliteConnection : public Connection {
public:
    // Opens the database file, creating it when missing.
    static std::unique_ptr<SqliteConnection> open(const QString& path);
    // The engine's handle of a file, opened with `flags`. In a folder this program may not
    // write to, a database is opened read-only as it stands. Raises DbError on failure.
    static sqlite3* openHandle(const QString& path, int flags);
    // Uses a handle opened elsewhere; this object never closes it.
    static std::unique_ptr<SqliteConnection> adopt(sqlite3* handle);
    ~SqliteConnection() override;

    sqlite3* handle() const { return db_; }
    bool ownsHandle() const { return owned_; }

    QString driverName() const override { return QStringLiteral("SQLITE"); }
    DbError::Engine engine() const override { return DbError::Engine::Sqlite; }
    std::unique_ptr<Statement> prepare(const QString& engineSql) override;
    void execute(const QString& engineSql) override;
    void setQueryOnly(bool on) override;
    bool inTransaction() const override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void lockForTransaction(const QString& name) override;
    double nextSequenceValue(const QString& name) override;
    void createSequence(const QString& name, double start, double increment) override;
    void dropSequence(const QString& name) override;
    QStringList tableColumns(const QString& engineTable) override;
    QStringList tableColumnTypes(const QString& engineTable) override;
    Translator& translator() override;

    // The engine's error for the last failed call on this handle.
    [[noreturn]] void raise(int rc) const;
    // Makes sure every routine registered so far is known to this handle.
    void registerRoutines();

private:
    SqliteConnection(sqlite3* db, bool owned);
    void setUp();
    void execOrRaise(const char* sql);

    sqlite3* db_ = nullptr;
    bool owned_ = false;
    int routinesVersion_ = -1;
    Translator translator_{this};
    const dialect::TableColumns& catalogColumns(const QString& engineTable);
    dialect::ColumnsCache columnsCache_;
    // Statements kept prepared for their next run; shared with the statements handed out,
    // which may outlive the connection.
    std::shared_ptr<SqliteStatementCache> statementCache_;
    sqlite3_stmt* schemaVersionStatement_ = nullptr;
    int schemaVersion();
    // User data of the engine's callbacks: the connection and the routine they run.
    std::vector<std::unique_ptr<std::pair<SqliteConnection*, const Routine*>>> routineSlots_;
};

}  // namespace db
