#include "postgres_driver.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <optional>

#include "postgres_renderer.h"

namespace db {

namespace {

// Type OIDs of the server's built-in types (pg_type.dat).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
              kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

// Every statement in a transaction runs in a savepoint of its own, so a failing one is
// undone alone and the transaction goes on, as on Oracle (PostgreSQL would abort it).
constexpr char kStatementSavepoint[] = "tavro_statement";

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

bool failed(const PGresult* res) {
    if (!res) return true;
    ExecStatusType s = PQresultStatus(res);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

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

bool returnsRowsThroughCursor(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|VALUES)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// One command's result in pipeline mode, read up to its end.
Result pipelineResult(PGconn* pg) {
    Result res(PQgetResult(pg));
    if (res)
        while (PGresult* more = PQgetResult(pg)) PQclear(more);
    return res;
}

// The commands that `send` sends, `count` of them, in one round trip (libpq's pipeline
// mode), between the statement's savepoint and its release when one is named: their
// results, or none when the pipeline could not be used. A failure skips what follows it
// and leaves the savepoint for the caller to roll back to; a failed savepoint comes back
// as the first result.
template <typename Send>
std::vector<Result> inOneRoundTrip(PGconn* pg, const QByteArray& savepoint, int count, Send send) {
    std::vector<Result> results;
    if (!PQenterPipelineMode(pg)) return results;
    const auto command = [&](const QByteArray& text) {
        return PQsendQueryParams(pg, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) !=
               0;
    };
    const bool guarded = !savepoint.isEmpty();
    if ((!guarded || command("SAVEPOINT " + savepoint)) && send() &&
        (!guarded || command("RELEASE SAVEPOINT " + savepoint)) && PQpipelineSync(pg)) {
        Result opened = guarded ? pipelineResult(pg) : Result();
        for (int i = 0; i < count; ++i) results.push_back(pipelineResult(pg));
        Result released = guarded ? pipelineResult(pg) : Result();
        Result sync(PQgetResult(pg));
        if (guarded && failed(opened.get())) results.front() = std::move(opened);
    }
    if (!PQexitPipelineMode(pg)) results.clear();
    return results;
}

// Parse and Describe in one round trip: the description, or the failure. The unnamed
// statement is gone at the next command: it is described at once.
Result prepareDescribed(PGconn* pg, const char* name, const QByteArray& sql,
                        const std::vector<Oid>& types, const QByteArray& savepoint) {
    std::vector<Result> results = inOneRoundTrip(pg, savepoint, 2, [&] {
        return PQsendPrepare(pg, name, sql.constData(), int(types.size()),
                             types.empty() ? nullptr : types.data()) &&
               PQsendDescribePrepared(pg, name);
    });
    if (results.size() != 2) return Result();
    return failed(results[0].get()) ? std::move(results[0]) : std::move(results[1]);
}

class PostgresStatement : public Statement {
public:
    PostgresStatement(PostgresConnection* conn, const QString& sql)
        : conn_(conn), sql_(sql.toUtf8()), reading_(returnsRowsThroughCursor(sql)) {
        name_ = "tavro_s" + QByteArray::number(conn->nextStatementId());
        // Binds have no type of their own: the server infers each from where it stands.
        // Where it cannot (the same bind compared with a number and written as a result),
        // the statement is prepared when the values are known, numbers typed as numbers.
        if (!prepareAs({}, true)) {
            deferred_ = true;
            params_.resize(markerCount(sql_));
            formats_.assign(params_.size(), 0);
            bindTypes_.assign(params_.size(), 0);
        }
    }
    ~PostgresStatement() override {
        try {
            close();
        } catch (const DbError&) {
            // Nothing to do about a failed COMMIT of the reading transaction here.
        }
        if (!reading_ && PQstatus(conn_->handle()) == CONNECTION_OK)
            PQclear(PQexec(conn_->handle(), ("DEALLOCATE " + name_).constData()));
    }

    int parameterCount() const override { return int(params_.size()); }
    void bind(int index, const Value& v) override {
        if (index < 1 || index > int(params_.size()))
            throw DbError(QStringLiteral("bind index %1 out of range").arg(index));
        auto& p = params_[index - 1];
        formats_[index - 1] = 0;
        if (deferred_) bindTypes_[index - 1] = typeOf(v);
        switch (v.type()) {
            case ValueType::Null:
                p.reset();
                break;
            case ValueType::Int:
                p = QByteArray::number(v.toInt());
                break;
            case ValueType::Float:
                p = numberText(v.toFloat()).toUtf8();
                break;
            case ValueType::Text:
                // '' is null, as on Oracle.
                if (v.toString().isEmpty())
                    p.reset();
                else
                    p = v.toString().toUtf8();
                break;
            case ValueType::DateTime:
                p = datetime::toIso(v.toDateTime()).toUtf8();
                break;
            case ValueType::Blob:
                p = v.toBlob();
                formats_[index - 1] = 1;
                break;
        }
    }
    void clearBindings() override {
        for (auto& p : params_) p.reset();
    }

    bool step() override {
        if (!started_) start();
        if (!cursor_) return ++row_ < (result_ ? PQntuples(result_.get()) : 0);
        if (++row_ < PQntuples(result_.get())) return true;
        if (done_) return false;
        fetchPage();
        return row_ < PQntuples(result_.get());
    }
    void reset() override { close(); }

    // A statement prepared at its first run is described once its values are bound.
    int columnCount() const override {
        const_cast<PostgresStatement*>(this)->prepareDeferred();
        return int(names_.size());
    }
    QString columnName(int i) const override { return names_.value(i); }
    QString columnDeclType(int i) const override {
        switch (types_[i]) {
            case kDate:
            case kTimestamp:
            case kTimestampTz:
                return QStringLiteral("DATE");
            case kNumeric:
                // typmod: (precision << 16 | scale) + 4, or -1 when the column has none.
                if (modifiers_[i] < 4) return QStringLiteral("NUMBER");
                return QStringLiteral("NUMBER(%1,%2)")
                    .arg((modifiers_[i] - 4) >> 16)
                    .arg((modifiers_[i] - 4) & 0xffff);
            case kBytea:
                return QStringLiteral("BLOB");
            case kVarchar:
            case kBpchar:
                // The edits' maximum length comes from here, as from SQLite's declared type.
                return modifiers_[i] < 4 ? QString()
                                         : QStringLiteral("VARCHAR2(%1)").arg(modifiers_[i] - 4);
            default:
                return QString();
        }
    }
    Value columnValue(int i) const override {
        RawValue r = columnRaw(i);
        switch (r.type) {
            case ValueType::Int:
                return Value::fromInt(r.i);
            case ValueType::Float:
                return Value::fromFloat(r.d);
            case ValueType::Text: {
                QString text = QString::fromUtf8(r.data, r.size);
                if (isDate(i))
                    if (auto d = datetime::fromIso(text)) return Value::fromDateTime(*d);
                return Value::fromText(text);
            }
            case ValueType::Blob:
                return Value::fromBlob(QByteArray(r.data, r.size));
            default:
                return Value();
        }
    }
    RawValue columnRaw(int i) const override;
    qint64 changes() const override { return changes_; }

private:
    // Prepares with those parameter types and reads the description; false when the server
    // could not infer a type.
    bool prepareAs(const std::vector<Oid>& types, bool retryOnTypeError) {
        PGconn* pg = conn_->handle();
        const bool guarded = conn_->serverInTransaction();
        Result res = prepareDescribed(pg, statementName(), sql_, types,
                                      guarded ? QByteArray(kStatementSavepoint) : QByteArray());
        if (failed(res.get())) {
            if (guarded)
                PQclear(PQexec(pg, (QByteArray("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint +
                                    "; RELEASE SAVEPOINT " + kStatementSavepoint)
                                       .constData()));
            const char* state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
            static const QByteArrayList typeErrors = {"42883", "42804", "42P18", "42725"};
            if (retryOnTypeError && state && typeErrors.contains(QByteArray(state))) return false;
            raisePostgres(pg, res.get());
        }
        preparedTypes_ = types;
        describe(res.get());
        return true;
    }
    void describe(const PGresult* desc) {
        params_.resize(PQnparams(desc));
        formats_.assign(params_.size(), 0);
        for (int i = 0; i < PQnfields(desc); ++i) {
            names_ << QString::fromUtf8(PQfname(desc, i));
            types_.push_back(PQftype(desc, i));
            modifiers_.push_back(PQfmod(desc, i));
        }
        cursor_ = !names_.isEmpty() && reading_;
    }
    // A reading statement runs as the text of its cursor: prepared as the unnamed statement
    // only to be checked and described, it leaves nothing on the server to deallocate.
    const char* statementName() const { return reading_ ? "" : name_.constData(); }
    const Oid* preparedTypes() const {
        return preparedTypes_.empty() ? nullptr : preparedTypes_.data();
    }
    // The highest $n outside literals and quoted names.
    static int markerCount(const QByteArray& sql) {
        int most = 0;
        char quote = 0;
        for (qsizetype i = 0; i < sql.size(); ++i) {
            const char c = sql[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '$') {
                int n = 0;
                while (i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9')
                    n = n * 10 + (sql[++i] - '0');
                most = std::max(most, n);
            }
        }
        return most;
    }
    bool isDate(int i) const {
        return types_[i] == kDate || types_[i] == kTimestamp || types_[i] == kTimestampTz;
    }
    void paramArrays(std::vector<const char*>& values, std::vector<int>& lengths) const {
        for (const auto& p : params_) {
            values.push_back(p ? p->constData() : nullptr);
            lengths.push_back(p ? int(p->size()) : 0);
        }
    }
    void prepareDeferred();
    void start();
    void fetchPage();
    void closeCursor();
    void close();

    PostgresConnection* conn_;
    QByteArray sql_;
    bool reading_;
    QByteArray name_;  // of the prepared statement (a writing one) or of the cursor
    std::vector<std::optional<QByteArray>> params_;
    std::vector<int> formats_;
    QStringList names_;
    std::vector<Oid> types_;
    std::vector<int> modifiers_;
    static Oid typeOf(const Value& v) {
        switch (v.type()) {
            case ValueType::Int:
            case ValueType::Float:
                return kNumeric;
            case ValueType::DateTime:
                return kTimestamp;
            case ValueType::Blob:
                return kBytea;
            default:
                return 0;  // the server's choice
        }
    }

    bool deferred_ = false;  // prepared at the first run, with the types of the values
    std::vector<Oid> bindTypes_;
    std::vector<Oid> preparedTypes_;  // what the statement was prepared with (none: inferred)
    bool cursor_ = false;             // reads through a server-side cursor, a page at a time
    bool started_ = false;
    bool cursorOpen_ = false;
    int generation_ = 0;  // the server transaction the cursor lives in
    bool done_ = false;
    int row_ = -1;
    Result result_;
    qint64 changes_ = 0;
    mutable QByteArray blob_;
};

RawValue PostgresStatement::columnRaw(int i) const {
    RawValue r;
    const PGresult* res = result_.get();
    if (!res || row_ < 0 || row_ >= PQntuples(res) || PQgetisnull(res, row_, i)) return r;
    const char* text = PQgetvalue(res, row_, i);
    const int size = PQgetlength(res, row_, i);
    switch (types_[i]) {
        case kBool:
            r.type = ValueType::Int, r.i = text[0] == 't';
            return r;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            r.type = ValueType::Int, r.i = QByteArray(text, size).toLongLong();
            return r;
        case kFloat4:
        case kFloat8:
            r.type = ValueType::Float, r.d = QByteArray(text, size).toDouble();
            return r;
        case kNumeric: {
            QByteArray n(text, size);
            bool ok = false;
            qint64 whole = n.contains('.') ? 0 : n.toLongLong(&ok);
            if (ok)
                r.type = ValueType::Int, r.i = whole;
            else
                r.type = ValueType::Float, r.d = n.toDouble();
            return r;
        }
        case kBytea: {
            size_t n = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
            blob_ = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(n));
            PQfreemem(bytes);
            r.type = ValueType::Blob, r.data = blob_.constData(), r.size = int(blob_.size());
            return r;
        }
        default:
            r.type = ValueType::Text, r.data = text, r.size = size;
            return r;
    }
}

void PostgresStatement::prepareDeferred() {
    if (deferred_) {
        // Binds still untyped (nulls and texts, as in ":v IS NULL") are texts when the
        // server cannot tell.
        if (!prepareAs(bindTypes_, true)) {
            std::vector<Oid> types = bindTypes_;
            for (Oid& t : types)
                if (t == 0) t = kText;
            prepareAs(types, false);
        }
        deferred_ = false;
    }
}

void PostgresStatement::start() {
    PGconn* pg = conn_->handle();
    prepareDeferred();
    std::vector<const char*> values;
    std::vector<int> lengths;
    paramArrays(values, lengths);
    const int n = int(params_.size());
    if (!cursor_) conn_->beforeAutocommitWrite();
    const bool guarded = conn_->serverInTransaction();
    if (cursor_) conn_->cursorOpened();
    const QByteArray text = cursor_ ? "DECLARE " + name_ + " NO SCROLL CURSOR FOR " + sql_ : sql_;
    const auto send = [&] {
        return (reading_ ? PQsendQueryParams(pg, text.constData(), n, preparedTypes(),
                                             values.data(), lengths.data(), formats_.data(), 0)
                         : PQsendQueryPrepared(pg, name_.constData(), n, values.data(),
                                               lengths.data(), formats_.data(), 0)) != 0;
    };
    Result res;
    if (guarded) {
        std::vector<Result> results = inOneRoundTrip(pg, kStatementSavepoint, 1, send);
        if (!results.empty()) res = std::move(results.front());
    } else if (reading_) {
        res.reset(PQexecParams(pg, text.constData(), n, preparedTypes(), values.data(),
                               lengths.data(), formats_.data(), 0));
    } else {
        res.reset(PQexecPrepared(pg, name_.constData(), n, values.data(), lengths.data(),
                                 formats_.data(), 0));
    }
    if (failed(res.get())) {
        try {
            if (guarded)
                conn_->run(QByteArray("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint +
                           "; RELEASE SAVEPOINT " + kStatementSavepoint);
        } catch (const DbError&) {
        }
        if (cursor_) conn_->cursorClosed();
        raisePostgres(pg, res.get());
    }
    cursorOpen_ = cursor_;
    generation_ = conn_->transactionGeneration();
    started_ = true;
    row_ = -1;
    if (cursor_) {
        done_ = false;
        fetchPage();
        row_ = -1;
    } else {
        changes_ = QByteArray(PQcmdTuples(res.get())).toLongLong();
        result_ = std::move(res);
    }
}

void PostgresStatement::fetchPage() {
    const int size = conn_->fetchSize();
    if (generation_ != conn_->transactionGeneration())
        throw DbError(
            QStringLiteral("cursor %1 ended with its transaction").arg(QString::fromUtf8(name_)));
    QByteArray sql = "FETCH FORWARD " + QByteArray::number(size) + " FROM " + name_;
    // A row may fail as it is computed: in the caller's transaction only this page is
    // undone; a reading transaction ends with it.
    const bool guarded = conn_->inTransaction();
    if (guarded) sql = QByteArray("SAVEPOINT ") + kStatementSavepoint + "; " + sql;
    Result res(PQexec(conn_->handle(), sql.constData()));
    if (failed(res.get())) {
        cursorOpen_ = false;
        conn_->readFailed(guarded);
        // The failed cursor outlives the savepoint: drop it, so the statement may run again.
        if (guarded) PQclear(PQexec(conn_->handle(), ("CLOSE " + name_).constData()));
        raisePostgres(conn_->handle(), res.get());
    }
    if (guarded) conn_->run(QByteArray("RELEASE SAVEPOINT ") + kStatementSavepoint);
    const int rows = PQntuples(res.get());
    conn_->countPage(rows);
    result_ = std::move(res);
    row_ = 0;
    if (rows < size) {
        done_ = true;
        closeCursor();
    }
}

void PostgresStatement::closeCursor() {
    if (!cursorOpen_) return;
    cursorOpen_ = false;
    // A cursor whose transaction ended is gone already, and no longer counted.
    if (generation_ != conn_->transactionGeneration()) return;
    conn_->closeCursor(name_);
}

void PostgresStatement::close() {
    closeCursor();
    result_.reset();
    started_ = false;
    done_ = false;
    row_ = -1;
    changes_ = 0;
}

}  // namespace

void raisePostgres(PGconn* pg, const PGresult* res) {
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString message =
        primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    // The SQLSTATE's five characters, read as a base-36 number, are the code.
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    bool ok = false;
    int code = state ? QByteArray(state).toInt(&ok, 36) : 0;
    throw DbError(message, ok ? code : 0);
}

PostgresConnection::PostgresConnection(PGconn* pg, bool owned) : pg_(pg), owned_(owned) {}

PostgresConnection::~PostgresConnection() {
    if (owned_ && pg_) PQfinish(pg_);
}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& uri) {
    QByteArray conninfo = uri.toUtf8();
    PGconn* pg = PQconnectdb(conninfo.constData());
    if (!pg) throw DbError(QStringLiteral("out of memory"));
    if (PQstatus(pg) != CONNECTION_OK) {
        QString message = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
        PQfinish(pg);
        throw DbError(message);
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
                      e.code());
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
    st->bind(2, v.isNull() ? Value::fromText(QString()) : Value::fromText(v.toString()));
    st->step();
}

void PostgresConnection::run(const QByteArray& sql) {
    Result res(PQexec(pg_, sql.constData()));
    if (failed(res.get())) raisePostgres(pg_, res.get());
}

bool PostgresConnection::serverInTransaction() const {
    return PQtransactionStatus(pg_) != PQTRANS_IDLE;
}

void PostgresConnection::cursorOpened() {
    if (!serverInTransaction()) {
        run("BEGIN");
        readingTransaction_ = true;
    }
    ++openCursors_;
}

void PostgresConnection::closeCursor(const QByteArray& name) {
    // The last cursor of the reading transaction ends with it: its COMMIT closes the cursor.
    if (openCursors_ == 1 && readingTransaction_ && !userTransaction_) return cursorClosed();
    PQclear(PQexec(pg_, ("CLOSE " + name).constData()));
    cursorClosed();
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
    return std::make_unique<PostgresStatement>(this, engineSql);
}

void PostgresConnection::execute(const QString& engineSql) {
    countStatement();
    beforeAutocommitWrite();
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

double PostgresConnection::nextSequenceValue(const QString& name) {
    // nextval never follows the caller's transaction: no value is handed out twice.
    auto st = prepare(QStringLiteral("SELECT nextval($1::regclass)::float8"));
    st->bind(1, Value::fromText(QString::fromUtf8(qualifiedName(name))));
    try {
        st->step();
    } catch (const DbError& e) {
        if (e.message().contains(QLatin1String("does not exist")))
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

QStringList PostgresConnection::tableColumns(const QString& engineTable) {
    auto it = columnsCache_.constFind(engineTable.toUpper());
    if (it != columnsCache_.constEnd()) return *it;
    QStringList cols;
    auto st = prepare(
        QStringLiteral("SELECT attname::text FROM pg_attribute WHERE attrelid = to_regclass($1) "
                       "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"));
    st->bind(1, Value::fromText(dialect::PostgresRenderer::serverTableName(engineTable)));
    while (st->step()) cols << st->columnValue(0).toString();
    if (!cols.isEmpty()) columnsCache_.insert(engineTable.toUpper(), cols);
    return cols;
}

Translator& PostgresConnection::translator() {
    return translator_;
}

}  // namespace db
