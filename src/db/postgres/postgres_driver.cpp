#include "postgres_driver.h"

#include <libpq-fe.h>

#include <QTimeZone>

#include "postgres_internal.h"
#include "postgres_renderer.h"

namespace db {

namespace {

using pg::failed;
using pg::kStatementSavepoint;
using pg::Result;

QByteArray quotedIdent(const QString& name) {
    QString n = name;
    return '"' + n.replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
}

// "TAVRO_FIS.SQ_X" as the server's name: each part upper case and quoted.
QByteArray qualifiedName(const QString& name) {
    QByteArray out;
    for (const QString& part : name.toUpper().split(u'.')) {
        if (!out.isEmpty()) out += '.';
        out += quotedIdent(part);
    }
    return out;
}

}  // namespace

void raisePostgres(PGconn* pg, const PGresult* res) {
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString message =
        primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    // The SQLSTATE's five characters, read as a base-36 number, are the code. libpq's own
    // failures have none: a connection gone is connection_failure.
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    int code = state ? sqlStateCode(state) : 0;
    if (!code && PQstatus(pg) == CONNECTION_BAD) code = sqlStateCode("08006");
    DbError error(message, code, code ? DbError::Engine::Postgres : DbError::Engine::None);
    if (res) {
        const auto field = [res](int which) {
            return QString::fromUtf8(PQresultErrorField(res, which));
        };
        error.setSubject({field(PG_DIAG_SCHEMA_NAME), field(PG_DIAG_TABLE_NAME),
                          field(PG_DIAG_COLUMN_NAME), field(PG_DIAG_CONSTRAINT_NAME)});
    }
    throw error;
}

PostgresConnection::PostgresConnection(PGconn* pg, bool owned)
    : pg_(pg), owned_(owned), shapes_(std::make_unique<pg::ShapeCache>()) {}

PostgresConnection::~PostgresConnection() {
    if (owned_ && pg_) {
        PQfinish(pg_);
        return;
    }
    // A lent connection goes back with nothing of ours left prepared on it.
    shapes_->clear();
    const QByteArrayList dropped = shapes_->dropped();
    if (pg_ && !dropped.isEmpty() && PQstatus(pg_) == CONNECTION_OK &&
        PQtransactionStatus(pg_) != PQTRANS_INERROR)
        PQclear(PQexec(pg_, dropped.join("; ").constData()));
}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& uri) {
    QByteArray conninfo = uri.toUtf8();
    PGconn* pg = PQconnectdb(conninfo.constData());
    if (!pg) throw DbError(QStringLiteral("out of memory"));
    if (PQstatus(pg) != CONNECTION_OK) {
        QString message = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
        PQfinish(pg);
        // sqlclient_unable_to_establish_sqlconnection
        throw DbError(message, sqlStateCode("08001"), DbError::Engine::Postgres);
    }
    // The server's notices (NOTICE: ... skipping) are no concern of the user's.
    PQsetNoticeProcessor(
        pg, [](void*, const char*) {}, nullptr);
    std::unique_ptr<PostgresConnection> c(new PostgresConnection(pg, true));
    c->setUp();
    return c;
}

std::unique_ptr<PostgresConnection> PostgresConnection::adopt(PGconn* handle) {
    std::unique_ptr<PostgresConnection> c(new PostgresConnection(handle, false));
    c->setUp();
    return c;
}

void PostgresConnection::setUp() {
    // Dates travel as "yyyy-mm-dd hh:mm:ss", as the client's values read them; SYSDATE is
    // the client's local clock; DUAL and Oracle's functions come from "ora". No JIT: it
    // compiles for a cursor's whole result when a list reads one page (the company list
    // over 10,000 companies waited seconds for its first page).
    QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zone.isEmpty()) zone = "UTC";
    run("SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, YMD'; SET jit = off; SET TimeZone = "
        "'" +
        zone.replace('\'', "") +
        "'; SELECT set_config('search_path', current_setting('search_path') || ', ora', false)"
        "; SELECT set_config('tavro.sessao', gen_random_uuid()::text, false)");
    installDialect();
    session().setStore(this);
}

void PostgresConnection::installDialect() {
    auto installed = [this] {
        Result res(PQexec(pg_, "SELECT obj_description(to_regnamespace('ora'), 'pg_namespace')"));
        if (failed(res.get())) raisePostgres(pg_, res.get());
        return QByteArray(PQgetvalue(res.get(), 0, 0)) == postgresDialectVersion();
    };
    if (installed()) return;
    // Two programs starting at once on a new database: one installs, the other waits.
    try {
        run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('tavro.ora')); "
            "SET LOCAL check_function_bodies = off");
        if (!installed()) {
            run(postgresDialectSql());
            run(QByteArray("COMMENT ON SCHEMA ora IS '") + postgresDialectVersion() + "'");
        }
        run("COMMIT");
    } catch (const DbError& e) {
        PQclear(PQexec(pg_, "ROLLBACK"));
        throw DbError(QStringLiteral("As funções do dialeto Oracle (esquema ora) não puderam ser "
                                     "instaladas neste banco PostgreSQL: %1")
                          .arg(e.message()),
                      e.code(), e.engine());
    }
}

Value PostgresConnection::read(const QString& key) {
    auto st = prepare(QStringLiteral("/* session */ SELECT current_setting($1, true)"));
    st->bind(1, Value::fromText(QStringLiteral("tavro.") + key.toLower()));
    st->step();
    return st->columnValue(0);
}

void PostgresConnection::write(const QString& key, const Value& v) {
    auto st = prepare(QStringLiteral("/* session */ SELECT set_config($1, $2, false)"));
    st->bind(1, Value::fromText(QStringLiteral("tavro.") + key.toLower()));
    // A number as the server reads one (the client's own text may have a decimal comma).
    const bool number = v.type() == ValueType::Float || v.type() == ValueType::Int;
    st->bind(2, Value::fromText(number ? numberText(v.toFloat()) : v.toString()));
    st->step();
}

void PostgresConnection::run(const QByteArray& sql) {
    const QByteArrayList owed = takeOwed();
    Result res(
        PQexec(pg_, owed.isEmpty() ? sql.constData() : (owed.join("; ") + "; " + sql).constData()));
    if (failed(res.get())) raisePostgres(pg_, res.get());
}

bool PostgresConnection::serverInTransaction() const {
    return PQtransactionStatus(pg_) != PQTRANS_IDLE;
}

void PostgresConnection::cursorOpened(bool inNewTransaction) {
    if (inNewTransaction) readingTransaction_ = true;
    ++openCursors_;
}

void PostgresConnection::closeCursor(const QByteArray& name) {
    // The last cursor of the reading transaction ends with it: its COMMIT closes the cursor.
    // Any other is closed with the next command sent, at no round trip of its own.
    if (openCursors_ != 1 || !readingTransaction_ || userTransaction_)
        owedCloses_ << "CLOSE " + name;
    cursorClosed();
}

QByteArrayList PostgresConnection::takeOwed() {
    // Nothing runs in a failed transaction but its rollback.
    if (PQtransactionStatus(pg_) == PQTRANS_INERROR) return {};
    QByteArrayList owed = shapes_->dropped();
    owed += owedCloses_;
    owedCloses_.clear();
    return owed;
}

void PostgresConnection::cursorClosed() {
    if (openCursors_ > 0) --openCursors_;
    if (openCursors_ == 0 && readingTransaction_ && !userTransaction_) endReading();
}

void PostgresConnection::endReading() {
    readingTransaction_ = false;
    if (!serverInTransaction()) return;
    ++generation_;
    openCursors_ = 0;
    owedCloses_.clear();  // the COMMIT closes them
    run("COMMIT");
}

void PostgresConnection::readFailed(bool inStatementSavepoint) {
    if (inStatementSavepoint) {
        PQclear(PQexec(pg_, (QByteArray("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint +
                             "; RELEASE SAVEPOINT " + kStatementSavepoint)
                                .constData()));
        if (openCursors_ > 0) --openCursors_;
        return;
    }
    if (!readingTransaction_ || userTransaction_) return;
    suspendCursors();
    transactionEnded();
    PQclear(PQexec(pg_, "ROLLBACK"));
}

void PostgresConnection::beforeAutocommitWrite() {
    if (userTransaction_ || !readingTransaction_) return;
    // The readers let go (they run again later); the write then commits by itself.
    suspendCursors();
    endReading();
}

std::unique_ptr<Statement> PostgresConnection::prepare(const QString& engineSql) {
    countStatement();
    return pg::makeStatement(this, engineSql);
}

void PostgresConnection::execute(const QString& engineSql) {
    countStatement();
    beforeAutocommitWrite();
    // Whatever it does to the tables, the kept shapes are asked again.
    shapes_->clear();
    const bool guarded = serverInTransaction();
    const QByteArray savepoint = QByteArray(kStatementSavepoint);
    if (guarded) run("SAVEPOINT " + savepoint);
    Result res(PQexec(pg_, engineSql.toUtf8().constData()));
    if (failed(res.get())) {
        if (guarded && PQtransactionStatus(pg_) == PQTRANS_INERROR)
            PQclear(PQexec(
                pg_, ("ROLLBACK TO SAVEPOINT " + savepoint + "; RELEASE SAVEPOINT " + savepoint)
                         .constData()));
        raisePostgres(pg_, res.get());
    }
    if (guarded) run("RELEASE SAVEPOINT " + savepoint);
}

void PostgresConnection::setQueryOnly(bool on) {
    // Inside a transaction the read-only mode lives in a savepoint, undone when it ends;
    // outside one, it holds for the transactions that follow.
    if (on && serverInTransaction()) {
        run("SAVEPOINT tavro_query_only; SET LOCAL transaction_read_only = on");
        queryOnlySavepoint_ = true;
    } else if (on) {
        run("SET default_transaction_read_only = on");
    } else {
        if (queryOnlySavepoint_ && serverInTransaction())
            run("ROLLBACK TO SAVEPOINT tavro_query_only; RELEASE SAVEPOINT tavro_query_only");
        queryOnlySavepoint_ = false;
        run("SET default_transaction_read_only = off");
    }
}

void PostgresConnection::transactionEnded() {
    userTransaction_ = false;
    readingTransaction_ = false;
    openCursors_ = 0;
    owedCloses_.clear();
    ++generation_;
}

void PostgresConnection::begin() {
    if (userTransaction_) throw DbError(QStringLiteral("a transaction is already open"));
    // Cursors being read keep their transaction: it becomes the caller's.
    if (!readingTransaction_) run("BEGIN");
    readingTransaction_ = false;
    userTransaction_ = true;
}

void PostgresConnection::commit() {
    if (!userTransaction_) return;
    // Cursors end with their transaction: the readers let go first and read again later.
    suspendCursors();
    transactionEnded();
    run("COMMIT");
}

void PostgresConnection::rollback() {
    if (!userTransaction_) return;
    suspendCursors();
    transactionEnded();
    run("ROLLBACK");
}

void PostgresConnection::savepoint(const QString& name) {
    run("SAVEPOINT " + quotedIdent(name));
}

void PostgresConnection::releaseSavepoint(const QString& name) {
    run("RELEASE SAVEPOINT " + quotedIdent(name));
}

void PostgresConnection::rollbackToSavepoint(const QString& name) {
    run("ROLLBACK TO SAVEPOINT " + quotedIdent(name));
}

// An advisory lock of the transaction, keyed by the name's hash: the server lets it go
// at the commit or rollback.
void PostgresConnection::lockForTransaction(const QString& name) {
    if (!userTransaction_)
        throw DbError(QStringLiteral("a transaction's lock outside a transaction"));
    auto st = prepare(
        QStringLiteral("/* lock */ SELECT 1 FROM pg_advisory_xact_lock(hashtextextended($1, 0))"));
    st->bind(1, Value::fromText(name));
    st->step();
}

double PostgresConnection::nextSequenceValue(const QString& name) {
    // nextval never follows the caller's transaction: no value is handed out twice.
    auto st = prepare(QStringLiteral("SELECT nextval($1::regclass)::float8"));
    st->bind(1, Value::fromText(QString::fromUtf8(qualifiedName(name))));
    try {
        st->step();
    } catch (const DbError& e) {
        if (e.code() == sqlStateCode("42P01"))  // undefined_table
            throw DbError(
                QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name.toUpper()), 2289);
        throw;
    }
    return st->columnValue(0).toFloat();
}

void PostgresConnection::createSequence(const QString& name, double start, double increment) {
    execute(QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY %3 MINVALUE %4")
                .arg(QString::fromUtf8(qualifiedName(name)), numberText(start),
                     numberText(increment), numberText(std::min(start, 1.0))));
}

void PostgresConnection::dropSequence(const QString& name) {
    execute(QStringLiteral("DROP SEQUENCE %1").arg(QString::fromUtf8(qualifiedName(name))));
}

// Names and declared types of a table's columns, in one question to the catalog.
const dialect::TableColumns& PostgresConnection::catalogColumns(const QString& engineTable) {
    return columnsCache_.columns(engineTable, [&] {
        dialect::TableColumns cols;
        auto st = prepare(QStringLiteral(
            "SELECT attname::text, format_type(atttypid, atttypmod) FROM pg_attribute WHERE "
            "attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped ORDER BY attnum"));
        st->bind(1, Value::fromText(dialect::PostgresRenderer::serverTableName(engineTable)));
        while (st->step()) {
            cols.names << st->columnValue(0).toString();
            cols.types << st->columnValue(1).toString();
        }
        return cols;
    });
}

QStringList PostgresConnection::tableColumns(const QString& engineTable) {
    return catalogColumns(engineTable).names;
}

QStringList PostgresConnection::tableColumnTypes(const QString& engineTable) {
    return catalogColumns(engineTable).types;
}

Translator& PostgresConnection::translator() {
    return translator_;
}

}  // namespace db
