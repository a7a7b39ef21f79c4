// The engine side of the client: one connection to a database engine, its statements
// and the per-connection session state the ERP's stored routines keep. SQLite's and
// PostgreSQL's drivers implement it (src/db/sqlite, src/db/postgres).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "db/export.h"
#include "value.h"

namespace db {

struct Translation;
class Translator;

// An error reported by the engine (or by the translation of a statement), with the
// engine's message unchanged: the error window translates it for the user.
class TAVRO_DB_EXPORT DbError : public Error {
public:
    // Whose numbering the code follows: SQLite's extended result codes, PostgreSQL's
    // SQLSTATE (its five characters read in base 36), or none: the client's own errors,
    // those standing for Oracle's with "ORA-nnnnn:" heading the message as Oracle does.
    enum class Engine { None, Sqlite, Postgres };
    DbError(const QString& message, int code = 0, Engine engine = Engine::None)
        : Error(message), code_(code), engine_(engine) {}
    int code() const { return code_; }
    Engine engine() const { return engine_; }
    // What the windows act on, told by the engine's code alone (never by the words, which
    // are in the server's language).
    enum class Kind {
        Other,
        UniqueKey,
        ForeignKey,
        NotNull,
        ValueRejected,    // a check of the column or the table
        TooLongOrTooBig,  // a text over its size, a number over its precision
        InvalidValue,     // a value the column's type cannot read
        RowChanged,       // the row an update or delete read is no longer as it was
        LockOrConflict,   // another session holds the lock, a deadlock, a serialisation
        ReadInterrupted,  // a read ended by a rollback elsewhere on the connection
        ReadOnlyStorage,
        StorageFull,
        StorageFailed,
        ConnectionLost,
        NoPermission,
        StatementRefused,  // a syntax error or an unknown name
    };
    Kind kind() const;
    // The client's own errors have no code: their kind is given.
    void setKind(Kind k) { kind_ = k; }
    // What the engine said the error is about, in no language: the server's names of the
    // schema, table, column and constraint (PostgreSQL gives them with a constraint's
    // refusal), so that no one reads them out of the words of the message.
    struct Subject {
        QString schema, table, column, constraint;
        bool isEmpty() const {
            return schema.isEmpty() && table.isEmpty() && column.isEmpty() && constraint.isEmpty();
        }
    };
    const Subject& subject() const { return subject_; }
    void setSubject(Subject s) { subject_ = std::move(s); }
    // The code as its engine names it ("SQLITE-2067", "SQLSTATE-23505"); empty for none.
    QString codeName() const;
    // The message headed by that name, as Oracle heads its messages with their code: what
    // the error window keeps for support and has the database translate, by the code. The
    // subject, when there is one, follows the name as a JSON object:
    // SQLSTATE-23505 {"constraint":"PK_EMPRESA","schema":"TAVRO_FIS","table":"EMPRESA"}: ...
    QString codedMessage() const;

private:
    int code_;
    Engine engine_;
    Subject subject_;
    Kind kind_ = Kind::Other;
};

// PostgreSQL's SQLSTATE as DbError keeps it.
TAVRO_DB_EXPORT int sqlStateCode(const char* sqlState);

// No column holds an infinity or a NaN: SQLite would store the one and make the other a
// null, the server would store both in a plain NUMERIC. Both drivers refuse them as binds.
TAVRO_DB_EXPORT void refuseNonFinite(const Value& v);

// A statement the dialect translator cannot run; the message names the construct.
class TAVRO_DB_EXPORT TranslationError : public DbError {
public:
    TranslationError(const QString& message, int code = 0, Engine engine = Engine::None)
        : DbError(message, code, engine) {
        setKind(Kind::StatementRefused);
    }
};

// State of one database session (current company, user, roles ...). The ERP's stored
// routines keep theirs here, so it lives exactly as long as the engine connection. On a
// server whose routines run there, the server keeps it: reads and writes go through the
// store; the client's own keys ("CURRVAL:...") always stay here.
class TAVRO_DB_EXPORT Session {
public:
    class Store {
    public:
        virtual ~Store() = default;
        virtual Value read(const QString& key) = 0;
        virtual void write(const QString& key, const Value& v) = 0;
    };

    Value value(const QString& key) const {
        if (store_ && !clientKey(key)) return store_->read(key.toUpper());
        return values_.value(key.toUpper());
    }
    void setValue(const QString& key, const Value& v) {
        if (store_ && !clientKey(key))
            store_->write(key.toUpper(), v);
        else
            values_.insert(key.toUpper(), v);
    }
    void clear() { values_.clear(); }
    void setStore(Store* store) { store_ = store; }

private:
    static bool clientKey(const QString& key) {
        return key.startsWith(QLatin1String("CURRVAL:"), Qt::CaseInsensitive);
    }
    QHash<QString, Value> values_;
    Store* store_ = nullptr;
};

// The session key that moves SYSDATE by a number of days (a float) on either engine, so
// that a test sets the database clock it needs; unset, SYSDATE is the local clock.
inline constexpr const char* kSysdateOffset = "SYSDATE_OFFSET";

// A column of the current row as the engine holds it; pointers live until the next step.
struct TAVRO_DB_EXPORT RawValue {
    ValueType type = ValueType::Null;  // Null, Int, Float, Text (UTF-8) or Blob
    qint64 i = 0;
    double d = 0;
    const char* data = nullptr;
    int size = 0;
};

class TAVRO_DB_EXPORT Statement {
public:
    virtual ~Statement() = default;
    virtual int parameterCount() const = 0;
    virtual void bind(int index, const Value& v) = 0;  // 1-based
    // Advances to the next row; false when the statement is done.
    virtual bool step() = 0;
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    // The declared type of the column when the engine knows it ("VARCHAR2(60)", "DATE").
    virtual QString columnDeclType(int i) const = 0;
    virtual Value columnValue(int i) const = 0;
    virtual RawValue columnRaw(int i) const = 0;
    // Rows changed by the last step of a write statement.
    virtual qint64 changes() const = 0;
};

// Something reading rows from a statement of the connection: the connection may ask it
// to let go of its statement (a rollback or a new snapshot ends the engine's reads);
// the reader re-runs its statement later and skips the rows it already has.
class TAVRO_DB_EXPORT CursorOwner {
public:
    virtual ~CursorOwner() = default;
    virtual void suspendCursor() = 0;
};

class TAVRO_DB_EXPORT Connection {
public:
    virtual ~Connection();

    virtual QString driverName() const = 0;
    // Which engine this is: what the dialect's renderer is chosen by.
    virtual DbError::Engine engine() const = 0;
    // Engine SQL in, prepared statement out; raises DbError.
    virtual std::unique_ptr<Statement> prepare(const QString& engineSql) = 0;
    // Runs engine SQL that returns no rows (may hold several statements).
    virtual void execute(const QString& engineSql) = 0;

    // While on, the engine refuses every write, also those made by functions a query calls.
    virtual void setQueryOnly(bool on) = 0;

    virtual bool inTransaction() const = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void savepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;
    virtual void rollbackToSavepoint(const QString& name) = 0;
    // Takes the lock called `name` until the open transaction ends, waiting while another
    // connection's transaction holds it: work on one shared thing runs one at a time.
    // Raises DbError outside a transaction.
    virtual void lockForTransaction(const QString& name) = 0;

    // Next value of a sequence ("TAVRO_FIS.SQ_X"), never handed out twice.
    virtual double nextSequenceValue(const QString& name) = 0;
    virtual void createSequence(const QString& name, double start, double increment) = 0;
    virtual void dropSequence(const QString& name) = 0;

    // Column names of an engine table, for the translator; empty when unknown.
    virtual QStringList tableColumns(const QString& engineTable) = 0;
    // Their declared types, in the same order.
    virtual QStringList tableColumnTypes(const QString& engineTable) = 0;

    // Translation of the system's Oracle-dialect text for this engine, cached.
    std::shared_ptr<const Translation> translate(const QString& oracleSql);
    virtual Translator& translator() = 0;

    Session& session() { return session_; }

    void registerCursor(CursorOwner* owner);
    void unregisterCursor(CursorOwner* owner);
    // Asks every reader to let go of its statement.
    void suspendCursors();
    bool hasCursors() const { return !cursors_.empty(); }

    // Statements prepared or run on the engine since the connection opened: what an action
    // costs in round trips (benchmarks).
    quint64 statementsSent() const { return sent_; }

    // The engine failing on purpose, to prove that a failure anywhere loses nothing: the
    // hook runs before each statement is sent ("statement") and before each commit of a
    // piece of work ("commit"), and what it throws is that step's failure.
    using FaultHook = std::function<void(const char* step)>;
    void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
    void failHere(const char* step) {
        if (faultHook_) faultHook_(step);
    }

protected:
    void countStatement() {
        ++sent_;
        failHere("statement");
    }

private:
    quint64 sent_ = 0;
    FaultHook faultHook_;
    Session session_;
    std::vector<CursorOwner*> cursors_;
    QHash<QString, std::shared_ptr<const Translation>> cache_;
    int cacheVersion_ = -1;
};

}  // namespace db
