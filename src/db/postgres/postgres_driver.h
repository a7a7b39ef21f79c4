// The PostgreSQL engine on libpq: a server database reached by a connection URI (or a
// connection lent by a host), behind the same interface as SQLite.
#pragma once

#include "db/connection.h"
#include "db/dialect/caches.h"
#include "db/dialect/translator.h"
#include "db/export.h"

struct pg_conn;
struct pg_result;

namespace db {

namespace pg {
class ShapeCache;
}

class TAVRO_DB_EXPORT PostgresConnection : public Connection, private Session::Store {
public:
    // Connects to "postgresql://..." (any libpq connection string); raises DbError.
    static std::unique_ptr<PostgresConnection> open(const QString& uri);
    // Uses a connection opened elsewhere; this object never closes it.
    static std::unique_ptr<PostgresConnection> adopt(pg_conn* handle);
    ~PostgresConnection() override;

    pg_conn* handle() const { return pg_; }
    bool ownsHandle() const { return owned_; }

    QString driverName() const override { return QStringLiteral("POSTGRESQL"); }
    DbError::Engine engine() const override { return DbError::Engine::Postgres; }
    // Engine text with numbered parameters $1..$n.
    std::unique_ptr<Statement> prepare(const QString& engineSql) override;
    void execute(const QString& engineSql) override;
    void setQueryOnly(bool on) override;
    bool inTransaction() const override { return userTransaction_; }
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

    // Rows a reading statement asks of the server at a time.
    int fetchSize() const { return fetchSize_; }
    void setFetchSize(int rows) { fetchSize_ = rows > 0 ? rows : 1; }
    // What the reading statements asked of the server so far (pages and rows).
    qint64 pagesFetched() const { return pagesFetched_; }
    qint64 rowsFetched() const { return rowsFetched_; }

    // ---- for the driver's statements
    // Runs one command; raises DbError with the server's message.
    void run(const QByteArray& sql);
    // A cursor lives in a transaction: outside the caller's own, in one the driver opens
    // for reading and ends when the last cursor closes or before a write that commits.
    void cursorOpened(bool inNewTransaction);
    void cursorClosed();
    // Closes a cursor opened with cursorOpened (with the next command sent, or by ending
    // the reading transaction), then counts it closed.
    void closeCursor(const QByteArray& name);
    // The commands owed to the server (cursors closed, prepared statements dropped), to be
    // sent ahead of the next one; none while the transaction has failed.
    QByteArrayList takeOwed();
    pg::ShapeCache& shapes() { return *shapes_; }
    // A page failed on the server: undoes its statement savepoint, or ends the reading
    // transaction it broke.
    void readFailed(bool inStatementSavepoint);
    // A statement that must commit at once: ends the reading transaction first.
    void beforeAutocommitWrite();
    int nextStatementId() { return ++statementIds_; }
    void countPage(int rows) { ++pagesFetched_, rowsFetched_ += rows; }
    // Counts the server transactions ended: a cursor lives only in the one it was made in.
    int transactionGeneration() const { return generation_; }
    // Whether a transaction block (ours or the reading one) is open on the server.
    bool serverInTransaction() const;

private:
    PostgresConnection(pg_conn* pg, bool owned);
    void setUp();
    void installDialect();
    // The session's state as the server's settings "tavro.<key>", read by its routines.
    Value read(const QString& key) override;
    void write(const QString& key, const Value& v) override;
    void endReading();
    void transactionEnded();

    pg_conn* pg_ = nullptr;
    bool owned_ = false;
    bool userTransaction_ = false;
    bool readingTransaction_ = false;
    bool queryOnlySavepoint_ = false;
    int openCursors_ = 0;
    int statementIds_ = 0;
    int generation_ = 0;
    int fetchSize_ = 50;
    qint64 pagesFetched_ = 0;
    qint64 rowsFetched_ = 0;
    Translator translator_{this};
    const dialect::TableColumns& catalogColumns(const QString& engineTable);
    dialect::ColumnsCache columnsCache_;
    std::unique_ptr<pg::ShapeCache> shapes_;
    QByteArrayList owedCloses_;
};

// The server's error of a failed result (its primary message, unchanged).
[[noreturn]] void raisePostgres(pg_conn* pg, const pg_result* res);

// The server schema "ora": Oracle's functions with Oracle's semantics (postgres_dialect.cpp).
TAVRO_DB_EXPORT const char* postgresDialectSql();
TAVRO_DB_EXPORT const char* postgresDialectVersion();

}  // namespace db
