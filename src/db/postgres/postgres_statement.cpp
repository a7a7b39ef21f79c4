// A statement on the server. Its shape (parameters, columns) is asked of the server once
// per text and kept; a writing statement stays prepared on the server with it. A reading
// one runs as the text of a cursor read a page at a time, and the cursor is declared and
// its first page fetched in one round trip.
#include <QRegularExpression>
#include <optional>

#include "postgres_internal.h"

namespace db::pg {

namespace {

// Type OIDs of the server's built-in types (pg_type.dat).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
              kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

bool returnsRowsThroughCursor(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|VALUES)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Statements whose shape may be kept. Any other (DDL, SET, a role change) may change what
// the kept ones mean: they are forgotten once it has run.
bool keepsShape(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|VALUES|INSERT|UPDATE|DELETE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

void undoStatement(PGconn* pg, bool guarded) {
    if (guarded)
        PQclear(PQexec(pg, (QByteArray("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint +
                            "; RELEASE SAVEPOINT " + kStatementSavepoint)
                               .constData()));
}

// The first failed result of a round trip, or none when all went well.
const PGresult* firstFailure(const std::vector<Result>& results, size_t expected) {
    if (results.size() != expected) return results.empty() ? nullptr : results.front().get();
    for (const Result& r : results)
        if (failed(r.get())) return r.get();
    return nullptr;
}

// Parse and Describe in one round trip: the description, or the failure. The unnamed
// statement is gone at the next command: it is described at once.
Result prepareDescribed(PostgresConnection* conn, const QByteArray& name, const QByteArray& sql,
                        const std::vector<Oid>& types, const QByteArray& savepoint) {
    PGconn* pg = conn->handle();
    std::vector<Result> results = inOneRoundTrip(pg, conn->takeOwed(), savepoint, 2, [&] {
        return PQsendPrepare(pg, name.constData(), sql.constData(), int(types.size()),
                             types.empty() ? nullptr : types.data()) &&
               PQsendDescribePrepared(pg, name.constData());
    });
    if (results.size() != 2) return Result();
    return failed(results[0].get()) ? std::move(results[0]) : std::move(results[1]);
}

class PostgresStatement : public Statement {
public:
    PostgresStatement(PostgresConnection* conn, const QString& sql)
        : conn_(conn),
          sql_(sql.toUtf8()),
          reading_(returnsRowsThroughCursor(sql)),
          keepsShape_(keepsShape(sql)) {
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
    }

    int parameterCount() const override { return int(params_.size()); }
    void bind(int index, const Value& v) override {
        if (index < 1 || index > int(params_.size()))
            throw DbError(QStringLiteral("bind index %1 out of range").arg(index));
        refuseNonFinite(v);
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
                // Sent as a C string, a NUL would silently cut the text short.
                if (p && p->contains('\0'))
                    throw DbError(
                        QStringLiteral("Texto com caractere nulo (código 0): o servidor "
                                       "de banco de dados não guarda esse caractere."));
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
        return shape_ ? int(shape_->names.size()) : 0;
    }
    QString columnName(int i) const override { return shape_->names.value(i); }
    QString columnDeclType(int i) const override {
        const int modifier = shape_->modifiers[i];
        switch (shape_->types[i]) {
            case kDate:
            case kTimestamp:
            case kTimestampTz:
                return QStringLiteral("DATE");
            case kNumeric:
                // typmod: (precision << 16 | scale) + 4, or -1 when the column has none.
                if (modifier < 4) return QStringLiteral("NUMBER");
                return QStringLiteral("NUMBER(%1,%2)")
                    .arg((modifier - 4) >> 16)
                    .arg((modifier - 4) & 0xffff);
            case kBytea:
                return QStringLiteral("BLOB");
            case kVarchar:
            case kBpchar:
                // The edits' maximum length comes from here, as from SQLite's declared type.
                return modifier < 4 ? QString() : QStringLiteral("VARCHAR2(%1)").arg(modifier - 4);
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
    bool prepareAs(const std::vector<Oid>& types, bool retryOnTypeError);
    std::shared_ptr<const Shape> describe(const QByteArray& key, const std::vector<Oid>& types,
                                          bool retryOnTypeError);
    void use(std::shared_ptr<const Shape> shape, const std::vector<Oid>& types) {
        shape_ = std::move(shape);
        preparedTypes_ = types;
        params_.resize(shape_->params);
        formats_.assign(params_.size(), 0);
        cursor_ = !shape_->names.isEmpty() && reading_;
    }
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
        const Oid t = shape_->types[i];
        return t == kDate || t == kTimestamp || t == kTimestampTz;
    }
    void paramArrays(std::vector<const char*>& values, std::vector<int>& lengths) const {
        for (const auto& p : params_) {
            values.push_back(p ? p->constData() : nullptr);
            lengths.push_back(p ? int(p->size()) : 0);
        }
    }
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
    void prepareDeferred();
    void start();
    void openCursor();
    void runWrite();
    void fetchPage();
    void takePage(Result page);
    void closeCursor();
    void close();

    PostgresConnection* conn_;
    QByteArray sql_;
    bool reading_;
    bool keepsShape_;
    std::shared_ptr<const Shape> shape_;
    QByteArray cursorName_;
    std::vector<std::optional<QByteArray>> params_;
    std::vector<int> formats_;
    std::vector<const char*> values_;
    std::vector<int> lengths_;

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
    switch (shape_->types[i]) {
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

// Takes the shape for those parameter types, kept or asked of the server; false when the
// server cannot infer a type.
bool PostgresStatement::prepareAs(const std::vector<Oid>& types, bool retryOnTypeError) {
    QByteArray key = sql_;
    if (!types.empty())
        key += QByteArray(reinterpret_cast<const char*>(types.data()),
                          qsizetype(types.size() * sizeof(Oid)));
    std::shared_ptr<const Shape> shape = keepsShape_ ? conn_->shapes().find(key) : nullptr;
    // The last try asks the server again, for its error.
    if (!shape || (shape->untyped && !retryOnTypeError))
        shape = describe(key, types, retryOnTypeError);
    if (shape->untyped) return false;
    use(std::move(shape), types);
    return true;
}

std::shared_ptr<const Shape> PostgresStatement::describe(const QByteArray& key,
                                                         const std::vector<Oid>& types,
                                                         bool retryOnTypeError) {
    auto shape = std::make_shared<Shape>();
    // A writing statement whose shape is kept stays prepared on the server; any other is
    // prepared as the unnamed statement, only to be checked and described.
    if (keepsShape_ && !reading_)
        shape->serverName = "tavro_p" + QByteArray::number(conn_->nextStatementId());
    PGconn* pg = conn_->handle();
    const bool guarded = conn_->serverInTransaction();
    Result res = prepareDescribed(conn_, shape->serverName, sql_, types,
                                  guarded ? QByteArray(kStatementSavepoint) : QByteArray());
    if (failed(res.get())) {
        undoStatement(pg, guarded);
        const char* state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
        static const QByteArrayList typeErrors = {"42883", "42804", "42P18", "42725"};
        if (!retryOnTypeError || !state || !typeErrors.contains(QByteArray(state)))
            raisePostgres(pg, res.get());
        shape->untyped = true;
        shape->serverName.clear();
    } else {
        shape->params = PQnparams(res.get());
        for (int i = 0; i < PQnfields(res.get()); ++i) {
            shape->names << QString::fromUtf8(PQfname(res.get(), i));
            shape->types.push_back(PQftype(res.get(), i));
            shape->modifiers.push_back(PQfmod(res.get(), i));
        }
    }
    if (keepsShape_) conn_->shapes().keep(key, shape);
    return shape;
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
    prepareDeferred();
    values_.clear();
    lengths_.clear();
    paramArrays(values_, lengths_);
    if (cursor_)
        openCursor();
    else
        runWrite();
    // A statement that is not a plain read or write may have changed what the kept
    // shapes describe.
    if (!keepsShape_) conn_->shapes().clear();
    started_ = true;
}

void PostgresStatement::runWrite() {
    PGconn* pg = conn_->handle();
    const int n = int(params_.size());
    conn_->beforeAutocommitWrite();
    const QByteArray& name = shape_->serverName;
    const auto send = [&] {
        return (name.isEmpty()
                    ? PQsendQueryParams(pg, sql_.constData(), n, preparedTypes(), values_.data(),
                                        lengths_.data(), formats_.data(), 0)
                    : PQsendQueryPrepared(pg, name.constData(), n, values_.data(), lengths_.data(),
                                          formats_.data(), 0)) != 0;
    };
    const bool guarded = conn_->serverInTransaction();
    Result res;
    if (guarded) {
        std::vector<Result> results =
            inOneRoundTrip(pg, conn_->takeOwed(), kStatementSavepoint, 1, send);
        if (!results.empty()) res = std::move(results.front());
    } else if (name.isEmpty()) {
        // Alone, outside any transaction: a command such as VACUUM runs only so.
        res.reset(PQexecParams(pg, sql_.constData(), n, preparedTypes(), values_.data(),
                               lengths_.data(), formats_.data(), 0));
    } else {
        res.reset(PQexecPrepared(pg, name.constData(), n, values_.data(), lengths_.data(),
                                 formats_.data(), 0));
    }
    if (failed(res.get())) {
        undoStatement(pg, guarded);
        raisePostgres(pg, res.get());
    }
    row_ = -1;
    changes_ = QByteArray(PQcmdTuples(res.get())).toLongLong();
    result_ = std::move(res);
}

void PostgresStatement::openCursor() {
    PGconn* pg = conn_->handle();
    const int n = int(params_.size());
    // A cursor outside the caller's transaction lives in a reading one, begun with it.
    const bool begins = !conn_->serverInTransaction();
    // A fresh name at each run: the previous cursor's CLOSE may still be owed.
    cursorName_ = "tavro_c" + QByteArray::number(conn_->nextStatementId());
    const QByteArray declare = "DECLARE " + cursorName_ + " NO SCROLL CURSOR FOR " + sql_;
    const QByteArray fetch =
        "FETCH FORWARD " + QByteArray::number(conn_->fetchSize()) + " FROM " + cursorName_;
    QByteArrayList lead = conn_->takeOwed();
    if (begins) lead << "BEGIN";
    std::vector<Result> results =
        inOneRoundTrip(pg, lead, begins ? QByteArray() : QByteArray(kStatementSavepoint), 2, [&] {
            return PQsendQueryParams(pg, declare.constData(), n, preparedTypes(), values_.data(),
                                     lengths_.data(), formats_.data(), 0) &&
                   PQsendQueryParams(pg, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr,
                                     0);
        });
    if (const PGresult* bad = firstFailure(results, 2); bad || results.size() != 2) {
        if (begins)
            PQclear(PQexec(pg, "ROLLBACK"));
        else
            undoStatement(pg, true);
        raisePostgres(pg, bad);
    }
    conn_->cursorOpened(begins);
    cursorOpen_ = true;
    generation_ = conn_->transactionGeneration();
    done_ = false;
    // The kept shape must still be the cursor's: another program may have altered a table.
    const PGresult* page = results[1].get();
    bool same = PQnfields(page) == int(shape_->types.size());
    for (int i = 0; same && i < PQnfields(page); ++i) same = PQftype(page, i) == shape_->types[i];
    if (!same) {
        conn_->shapes().clear();
        closeCursor();
        throw DbError(
            QStringLiteral("As colunas da consulta mudaram no banco de dados depois que "
                           "ela foi preparada. Abra a consulta novamente."));
    }
    takePage(std::move(results[1]));
    row_ = -1;
}

void PostgresStatement::fetchPage() {
    PGconn* pg = conn_->handle();
    if (generation_ != conn_->transactionGeneration())
        throw DbError(QStringLiteral("cursor %1 ended with its transaction")
                          .arg(QString::fromUtf8(cursorName_)));
    const QByteArray fetch =
        "FETCH FORWARD " + QByteArray::number(conn_->fetchSize()) + " FROM " + cursorName_;
    // A row may fail as it is computed: in the caller's transaction only this page is
    // undone; a reading transaction ends with it.
    const bool guarded = conn_->inTransaction();
    std::vector<Result> results = inOneRoundTrip(
        pg, conn_->takeOwed(), guarded ? QByteArray(kStatementSavepoint) : QByteArray(), 1, [&] {
            return PQsendQueryParams(pg, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr,
                                     0) != 0;
        });
    if (const PGresult* bad = firstFailure(results, 1); bad || results.empty()) {
        cursorOpen_ = false;
        // Read the message before anything else runs on the connection.
        Result kept = results.empty() ? Result() : std::move(results.front());
        try {
            conn_->readFailed(guarded);
            // The failed cursor outlives the savepoint: drop it, so the statement may run again.
            if (guarded) PQclear(PQexec(pg, ("CLOSE " + cursorName_).constData()));
        } catch (const DbError&) {
        }
        raisePostgres(pg, kept.get());
    }
    takePage(std::move(results.front()));
}

void PostgresStatement::takePage(Result page) {
    const int rows = PQntuples(page.get());
    conn_->countPage(rows);
    result_ = std::move(page);
    row_ = 0;
    if (rows < conn_->fetchSize()) {
        done_ = true;
        closeCursor();
    }
}

void PostgresStatement::closeCursor() {
    if (!cursorOpen_) return;
    cursorOpen_ = false;
    // A cursor whose transaction ended is gone already, and no longer counted.
    if (generation_ != conn_->transactionGeneration()) return;
    conn_->closeCursor(cursorName_);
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

std::unique_ptr<Statement> makeStatement(PostgresConnection* conn, const QString& engineSql) {
    return std::make_unique<PostgresStatement>(conn, engineSql);
}

}  // namespace db::pg
