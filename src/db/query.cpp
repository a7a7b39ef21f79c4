#include "query.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "database.h"
#include "db/dialect/translator.h"
#include "executor.h"

namespace db {

namespace {

FieldKind kindFromDeclType(const QString& decl) {
    const QString t = decl.toUpper();
    if (t.isEmpty()) return FieldKind::Unknown;
    if (t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("LONG")))
        return FieldKind::Memo;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")))
        return FieldKind::String;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return FieldKind::DateTime;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("RAW")) ||
        t.contains(QLatin1String("BINARY")))
        return FieldKind::Blob;
    // NUMBER, INTEGER, FLOAT ...: numbers arrive as floating values.
    return FieldKind::Float;
}

int sizeFromDeclType(const QString& decl) {
    int open = int(decl.indexOf(u'('));
    if (open < 0) return 0;
    int close = int(decl.indexOf(u')', open));
    return decl.mid(open + 1, close - open - 1).section(u',', 0, 0).trimmed().toInt();
}

// Digits in all a decimal number column holds: NUMBER(p,s) and NUMBER(p) p, else -1.
int precisionFromDeclType(const QString& decl) {
    const QString t = decl.trimmed().toUpper();
    for (const char* type : {"NUMBER", "NUMERIC", "DECIMAL"})
        if (t.startsWith(QLatin1String(type)) &&
            t.mid(int(strlen(type))).trimmed().startsWith(u'('))
            return sizeFromDeclType(t) > 0 ? sizeFromDeclType(t) : -1;
    return -1;
}

// Digits after the separator a number column holds: NUMBER(p,s) s, NUMBER(p) and INTEGER
// none, a plain NUMBER any (-1).
int scaleFromDeclType(const QString& decl) {
    const QString t = decl.toUpper();
    const int open = int(t.indexOf(u'('));
    if (open < 0) return t.contains(QLatin1String("INT")) ? 0 : -1;
    const int close = int(t.indexOf(u')', open));
    const QString args = t.mid(open + 1, close - open - 1);
    return args.contains(u',') ? args.section(u',', 1, 1).trimmed().toInt() : 0;
}

QString numberText(const Value& v) {
    return v.type() == ValueType::Int ? QString::number(v.toInt()) : db::numberText(v.toFloat());
}

QString formatDateTime(const QString& fmt, double days) {
    // Delphi's date tokens: dd mm yyyy yy hh nn ss.
    QDateTime dt = datetime::toQDateTime(std::round(days * 86400.0) / 86400.0);
    QString out;
    const QString f = fmt;
    for (int i = 0; i < f.size();) {
        auto at = [&](const char* tok) {
            return f.mid(i, int(qstrlen(tok))).compare(QLatin1String(tok), Qt::CaseInsensitive) ==
                   0;
        };
        if (at("yyyy"))
            out += QString::number(dt.date().year()).rightJustified(4, u'0'), i += 4;
        else if (at("yy"))
            out += QString::number(dt.date().year() % 100).rightJustified(2, u'0'), i += 2;
        else if (at("dd"))
            out += QString::number(dt.date().day()).rightJustified(2, u'0'), i += 2;
        else if (at("mm"))
            out += QString::number(dt.date().month()).rightJustified(2, u'0'), i += 2;
        else if (at("hh"))
            out += QString::number(dt.time().hour()).rightJustified(2, u'0'), i += 2;
        else if (at("nn"))
            out += QString::number(dt.time().minute()).rightJustified(2, u'0'), i += 2;
        else if (at("ss"))
            out += QString::number(dt.time().second()).rightJustified(2, u'0'), i += 2;
        else
            out += f[i++];
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Field

Field::Field(Query* ds, int index, const QString& name, FieldKind kind, int size)
    : ds_(ds), index_(index), name_(name), kind_(kind), size_(size) {
    displayLabel = name;
}

QString Field::className() const {
    switch (kind_) {
        case FieldKind::String:
            return QStringLiteral("TStringField");
        case FieldKind::Memo:
            return QStringLiteral("TMemoField");
        case FieldKind::Integer:
            return QStringLiteral("TIntegerField");
        case FieldKind::Float:
            return QStringLiteral("TFloatField");
        case FieldKind::DateTime:
            return QStringLiteral("TDateTimeField");
        case FieldKind::Blob:
            return QStringLiteral("TBlobField");
        case FieldKind::Unknown:
            break;
    }
    return QStringLiteral("TField");
}

Value Field::value() const {
    // The hot path of every scan: straight to the stored row.
    const Query& q = *ds_;
    if (q.state_ == Query::State::Browse && q.cur_ >= 0 && q.cur_ < int(q.recs_.size())) {
        const Query::Rec& r = q.recs_[size_t(q.cur_)];
        if (r.delta < 0) return q.convertStored(q.store_.raw(size_t(r.store), index_), index_);
    }
    return q.currentValue(index_);
}
Value Field::oldValue() const {
    return ds_->currentOldValue(index_);
}
QString Field::asString() const {
    return value().toString();
}
double Field::asFloat() const {
    return value().toFloat();
}
qint64 Field::asInteger() const {
    return value().toInt();
}
double Field::asDateTime() const {
    return value().toDateTime();
}
QByteArray Field::asBytes() const {
    return value().toBlob();
}

Value Field::convert(const Value& v) const {
    if (v.isNull()) return v;
    switch (kind_) {
        case FieldKind::String:
        case FieldKind::Memo:
            if (v.isNumber()) return Value::fromText(numberText(v));
            return Value::fromText(v.toString());
        case FieldKind::Float:
            return Value::fromFloat(fitted(v.toFloat()));
        case FieldKind::Integer:
            return Value::fromFloat(fitted(double(v.toInt())));
        case FieldKind::DateTime:
            return Value::fromDateTime(v.toDateTime());
        case FieldKind::Blob:
            return Value::fromBlob(v.toBlob());
        case FieldKind::Unknown:
            break;
    }
    return v;
}

// A number as its column keeps it: rounded to the column's decimals, as the engine rounds
// it on storing, and refused when its whole part has more digits than the column holds.
double Field::fitted(double d) const {
    const QString label = displayLabel.isEmpty() ? name_ : displayLabel;
    if (!std::isfinite(d))
        throw ConversionError(
            QStringLiteral("Valor numérico inválido para o campo %1.").arg(label));
    if (decimals_ >= 0 && decimals_ <= 15) {
        const double scale = std::pow(10.0, decimals_);
        // On the digits the value was typed with: 1,005 is 1.00499999... in binary.
        d = std::round(QString::number(d * scale, 'g', 15).toDouble()) / scale;
    }
    if (precision_ > 0 && decimals_ >= 0 && std::fabs(d) >= std::pow(10.0, precision_ - decimals_))
        throw ConversionError(QStringLiteral("Valor maior que a precisão permitida para o campo "
                                             "%1: no máximo %2 dígitos antes da vírgula.")
                                  .arg(label)
                                  .arg(precision_ - decimals_));
    return d;
}

void Field::setValue(const Value& v) {
    Value converted = convert(v);
    ds_->setCurrentValue(index_, converted);
    if (isBlob()) modified_ = ds_->blobsModified_ = true;
    if (onChange) onChange(*this);
    emit ds_->fieldChanged(this);
}

void Field::setAsString(const QString& s) {
    if (s.isEmpty()) {
        setValue(Value());
        return;
    }
    switch (kind_) {
        case FieldKind::Float:
        case FieldKind::Integer: {
            auto d = textToFloat(s);
            if (!d)
                throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
            setValue(Value::fromFloat(*d));
            return;
        }
        case FieldKind::DateTime: {
            auto d = datetime::fromText(s);
            if (!d) throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(s));
            setValue(Value::fromDateTime(*d));
            return;
        }
        default:
            setValue(Value::fromText(s));
    }
}

QString Field::format(const Value& v) const {
    if (v.isNull()) return QString();
    switch (kind_) {
        case FieldKind::Float:
        case FieldKind::Integer:
            if (!displayFormat.isEmpty() && v.isNumber())
                return formatFloat(displayFormat, v.toFloat());
            return v.toString();
        case FieldKind::DateTime:
            if (!displayFormat.isEmpty() && v.type() == ValueType::DateTime)
                return formatDateTime(displayFormat, v.toDateTime());
            return v.toString();
        case FieldKind::Blob:
            return QStringLiteral("(BLOB)");
        default:
            return v.toString();
    }
}

// ---------------------------------------------------------------------------------------
// Params

Value Param::boundValue() const {
    if (value_.isNull()) return value_;
    switch (type_) {
        case FieldKind::String:
        case FieldKind::Memo:
            return Value::fromText(value_.isNumber() ? numberText(value_) : value_.toString());
        case FieldKind::Float:
            return Value::fromFloat(value_.toFloat());
        case FieldKind::Integer:
            return Value::fromInt(value_.toInt());
        case FieldKind::DateTime:
            return Value::fromDateTime(value_.toDateTime());
        case FieldKind::Blob:
            return Value::fromBlob(value_.toBlob());
        case FieldKind::Unknown:
            break;
    }
    return value_;
}

Param* Params::find(const QString& name) {
    for (Param& p : list_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const Param* Params::find(const QString& name) const {
    for (const Param& p : list_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Params::byName(const QString& name) {
    Param* p = find(name);
    if (!p) throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
    return *p;
}

void Params::rebuild(const QStringList& names) {
    std::vector<Param> next;
    for (const QString& n : names) {
        Param p(n);
        if (const Param* old = find(n)) {
            p.setDataType(old->dataType());
            p.setValue(old->value());
        }
        next.push_back(p);
    }
    list_ = std::move(next);
}

// ---------------------------------------------------------------------------------------
// UpdateSQL

QStringList& UpdateSQL::sql(UpdateKind k) {
    switch (k) {
        case UpdateKind::Modify:
            return modifySql;
        case UpdateKind::Insert:
            return insertSql;
        case UpdateKind::Delete:
            return deleteSql;
    }
    return modifySql;
}

void UpdateSQL::apply(Query& ds, UpdateKind kind, const QVector<Value>& newValues,
                      const QVector<Value>& oldValues) {
    const QString text = sql(kind).join(u'\n');
    if (text.trimmed().isEmpty())
        throw DbError(QStringLiteral("Comando de %1 não definido para %2")
                          .arg(kind == UpdateKind::Modify   ? "alteração"
                               : kind == UpdateKind::Insert ? "inclusão"
                                                            : "exclusão",
                               ds.objectName()));
    Database* db = ds.database();
    if (!db)
        throw DbError(QStringLiteral("Banco de dados '%1' não encontrado").arg(ds.databaseName()));
    Connection& conn = db->connection();
    auto tr = conn.translate(text);
    QVector<Value> binds;
    for (const QString& name : tr->params) {
        bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field* f = ds.findField(old ? name.mid(4) : name);
        if (!f)
            throw DbError(QStringLiteral("Parâmetro :%1 sem campo correspondente em %2")
                              .arg(name, ds.objectName()));
        const QVector<Value>& src = old ? oldValues : newValues;
        binds << (f->index() < src.size() ? src[f->index()] : Value());
    }
    qint64 changed = Executor(conn).run(*tr, binds);
    // Exactly one row is written: anything else means the row changed under us.
    if (changed != 1)
        throw DbError(QStringLiteral("Falha na gravação: %1 registro(s) afetado(s) em vez de 1; o "
                                     "registro pode ter sido "
                                     "alterado ou excluído por outro usuário")
                          .arg(changed));
}

// ---------------------------------------------------------------------------------------
// Query

Query::Query(QObject* parent) : QObject(parent) {}

Query::~Query() {
    if (active()) {
        try {
            releaseCursor();
            if (db_) db_->unregisterDataSet(this);
        } catch (...) {
        }
    }
}

Database* Query::database() const {
    return Database::find(databaseName_);
}

Database* Query::requireDatabase() const {
    Database* db = database();
    if (!db) throw DbError(QStringLiteral("Banco de dados '%1' não encontrado").arg(databaseName_));
    return db;
}

namespace {

// A check run at each save sets the same text again and again: its parameters are read
// once.
QStringList paramNamesOf(const QString& text) {
    thread_local QHash<QString, QStringList> known;
    if (auto it = known.constFind(text); it != known.constEnd()) return *it;
    if (known.size() >= 512) known.clear();
    return *known.insert(text, sqlParamNames(text));
}

}  // namespace

void Query::setSql(const QStringList& lines) {
    close();
    sql_ = lines;
    params_.rebuild(paramNamesOf(sql_.join(u'\n')));
}

void Query::setSqlText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(u'\n');
    if (t.endsWith(u'\n')) lines.removeLast();
    setSql(lines);
}

QString Query::sqlText() const {
    QString out;
    for (const QString& l : sql_) out += l + u'\n';
    return out;
}

QVector<Value> Query::paramValues(const Translation& tr) const {
    QVector<Value> binds;
    for (const QString& name : tr.params) {
        const Param* p = params_.find(name);
        binds << (p ? p->boundValue() : Value());
    }
    return binds;
}

void Query::checkActive() const {
    if (!active())
        throw Error(QStringLiteral("Operação não permitida em conjunto de dados fechado (%1)")
                        .arg(objectName()));
}

void Query::setState(State s) {
    if (state_ == s) return;
    state_ = s;
    emit stateChanged();
}

void Query::open() {
    if (active()) return;
    runEvent(beforeOpen);
    Database* db = requireDatabase();
    Connection& conn = db->connection();
    auto tr = conn.translate(sqlText());
    if (!tr->returnsRows())
        throw DbError(QStringLiteral("O comando de %1 não retorna registros")
                          .arg(objectName().isEmpty() ? QStringLiteral("consulta") : objectName()));
    if (readOnly_ && tr->usesSequences())
        throw DbError(QStringLiteral("O comando de %1 altera o banco de dados (sequência)")
                          .arg(objectName().isEmpty() ? QStringLiteral("consulta") : objectName()));
    // Lifted when the first page is in, or on any failure before.
    struct QueryOnly {
        Connection* conn = nullptr;
        ~QueryOnly() {
            if (conn) try {
                    conn->setQueryOnly(false);
                } catch (...) {
                }
        }
    } queryOnly;
    if (readOnly_) {
        conn.setQueryOnly(true);
        queryOnly.conn = &conn;
    }
    QVector<Value> binds = paramValues(*tr);
    std::unique_ptr<Statement> st = Executor(conn).openQuery(*tr, binds);

    resetData();
    db_ = db;
    conn_ = &conn;
    tr_ = tr;
    binds_ = binds;
    cursor_ = std::move(st);
    exhausted_ = false;
    suspended_ = false;
    cursorRows_ = 0;
    fetched_ = 0;

    // Fields: name and kind from the engine; kinds it cannot tell come from the data.
    const int n = cursor_->columnCount();
    std::vector<FieldKind> kinds(static_cast<size_t>(n));
    std::vector<int> sizes(static_cast<size_t>(n)), scales(static_cast<size_t>(n), -1),
        precisions(static_cast<size_t>(n), -1);
    QStringList names;
    for (int i = 0; i < n; ++i) {
        QString decl = cursor_->columnDeclType(i);
        kinds[size_t(i)] = kindFromDeclType(decl);
        sizes[size_t(i)] = sizeFromDeclType(decl);
        if (kinds[size_t(i)] == FieldKind::Float) {
            scales[size_t(i)] = scaleFromDeclType(decl);
            precisions[size_t(i)] = precisionFromDeclType(decl);
        }
        QString name = cursor_->columnName(i);
        int colon = int(name.indexOf(u':'));
        if (colon > 0) name = name.left(colon);
        // Repeated names get a suffix, as the original component set did.
        QString unique = name;
        for (int k = 1; names.contains(unique, Qt::CaseInsensitive); ++k)
            unique = name + QStringLiteral("_%1").arg(k);
        names << unique;
    }
    try {
        fetch(kFetchBatch);
    } catch (...) {
        resetData();
        cursor_.reset();
        conn_ = nullptr;
        throw;
    }
    for (int i = 0; i < n; ++i) {
        if (kinds[size_t(i)] != FieldKind::Unknown) continue;
        FieldKind k = FieldKind::String;
        for (size_t r = 0; r < store_.size(); ++r) {
            Value v = store_.value(r, i);
            if (v.isNull()) continue;
            if (v.isNumber())
                k = FieldKind::Float;
            else if (v.type() == ValueType::Blob)
                k = FieldKind::Blob;
            else if (datetime::fromIso(v.toString()) && v.toString().size() == 19)
                k = FieldKind::DateTime;
            break;
        }
        kinds[size_t(i)] = k;
    }
    bool same = int(fields_.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same =
            fields_[size_t(i)]->name_ == names[i] && fields_[size_t(i)]->kind_ == kinds[size_t(i)];
    if (!same) {
        fields_.clear();
        fieldsByName_.clear();
        for (int i = 0; i < n; ++i) {
            fields_.push_back(
                std::make_unique<Field>(this, i, names[i], kinds[size_t(i)], sizes[size_t(i)]));
            // The first of two columns with the same name is the one found.
            const QString key = names[i].toUpper();
            if (!fieldsByName_.contains(key)) fieldsByName_.insert(key, fields_.back().get());
        }
    }
    for (int i = 0; i < n; ++i) {
        fields_[size_t(i)]->decimals_ = scales[size_t(i)];
        fields_[size_t(i)]->precision_ = precisions[size_t(i)];
    }
    kinds_ = kinds;
    cur_ = recs_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = recs_.empty();
    setState(State::Browse);
    db->registerDataSet(this);
    emit layoutReset();
    emit currentChanged();
    runEvent(afterOpen);
    runEvent(afterScroll);
}

void Query::resetData() {
    store_.clear();
    recs_.clear();
    deltas_.clear();
    deleted_.clear();
    editBuf_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    dbCount_ = -1;
    localDelta_ = 0;
}

void Query::close() {
    if (!active()) return;
    runEvent(beforeClose);
    releaseCursor();
    cursor_.reset();
    resetData();
    if (db_) db_->unregisterDataSet(this);
    conn_ = nullptr;
    tr_.reset();
    for (auto& f : fields_) f->modified_ = false;
    setState(State::Inactive);
    emit layoutReset();
    runEvent(afterClose);
}

qint64 Query::execSql() {
    Database* db = requireDatabase();
    Connection& conn = db->connection();
    auto tr = conn.translate(sqlText());
    rowsAffected_ = Executor(conn).run(*tr, paramValues(*tr));
    return rowsAffected_;
}

void Query::releaseCursor() {
    if (conn_) conn_->unregisterCursor(this);
    if (cursor_) cursor_->reset();
}

void Query::suspendCursor() {
    // The connection asks us to end our read: remember how far we got.
    if (cursor_ && !exhausted_) {
        cursor_->reset();
        suspended_ = true;
    }
}

namespace {
int gIdleReleaseMs = 2000;
}  // namespace

void Query::setIdleRelease(int ms) {
    gIdleReleaseMs = ms;
}

// A list left open holds its engine read, and an open read keeps SQLite from
// checkpointing its log while others write: a list open all day would let the log grow
// without bound. After a while without fetching the read lets go; the next fetch runs the
// statement again and skips the rows held.
void Query::releaseWhenIdle() {
    if (!QCoreApplication::instance()) return;  // no event loop to wait in
    if (!idle_) {
        idle_ = new QTimer(this);
        idle_->setSingleShot(true);
        connect(idle_, &QTimer::timeout, this, [this] {
            if (!cursor_ || exhausted_ || suspended_) return;
            suspendCursor();
            if (conn_) conn_->unregisterCursor(this);
        });
    }
    idle_->start(gIdleReleaseMs);
}

bool Query::reopenCursor() {
    // Runs the statement again and skips the rows already held.
    cursor_->reset();
    for (qint64 i = 0; i < cursorRows_; ++i)
        if (!cursor_->step()) return false;
    suspended_ = false;
    return true;
}

int Query::fetch(int rows) {
    if (!cursor_ || exhausted_) return 0;
    if (suspended_ && !reopenCursor()) {
        exhausted_ = true;
        releaseCursor();
        return 0;
    }
    conn_->registerCursor(this);
    const int n = cursor_->columnCount();
    const int first = int(recs_.size());
    int got = 0;
    bool retried = false;
    while (got < rows) {
        bool row = false;
        try {
            row = cursor_->step();
        } catch (const DbError& e) {
            // A rollback elsewhere on the connection ended our read: pick it up again.
            if (!retried && e.engine() == DbError::Engine::Sqlite &&
                (e.code() & 0xff) == 4 /* SQLITE_ABORT */) {
                retried = true;
                if (reopenCursor()) continue;
                row = false;
            } else {
                throw;
            }
        }
        if (!row) {
            exhausted_ = true;
            releaseCursor();
            // All is in: what the indexes reserved for more goes back.
            store_.trim();
            recs_.shrink_to_fit();
            break;
        }
        store_.append(*cursor_, n);
        recs_.push_back({qint32(store_.size() - 1), -1});
        ++got;
        ++cursorRows_;
        ++fetched_;
    }
    if (!exhausted_) releaseWhenIdle();
    if (got) emit rowsAppended(first, got);
    return got;
}

void Query::fetchAll() {
    while (canFetchMore()) fetch(4096);
}

void Query::fetchMore(int rows) {
    fetch(rows);
}

Value Query::convertStored(const RawValue& raw, int col) const {
    const FieldKind kind = col < int(kinds_.size()) ? kinds_[size_t(col)] : FieldKind::Unknown;
    switch (raw.type) {
        case ValueType::Null:
            return Value();
        case ValueType::Int:
            if (kind == FieldKind::String || kind == FieldKind::Memo)
                return Value::fromText(QString::number(raw.i));
            if (kind == FieldKind::Unknown) return Value::fromInt(raw.i);
            return Value::fromFloat(double(raw.i));
        case ValueType::Float:
            if (kind == FieldKind::String || kind == FieldKind::Memo)
                return Value::fromText(db::numberText(raw.d));
            return Value::fromFloat(raw.d);
        case ValueType::Text: {
            QString text = QString::fromUtf8(raw.data, raw.size);
            if (kind == FieldKind::DateTime)
                if (auto d = datetime::fromIso(text)) return Value::fromDateTime(*d);
            return Value::fromText(std::move(text));
        }
        case ValueType::Blob:
            return Value::fromBlob(QByteArray(raw.data, raw.size));
        case ValueType::DateTime:
            break;
    }
    return Value();
}

Value Query::recordValue(int rec, int col) const {
    const Rec& r = recs_[size_t(rec)];
    if (r.delta >= 0) return deltas_[size_t(r.delta)].values[col];
    return convertStored(store_.raw(size_t(r.store), col), col);
}

QVector<Value> Query::recordValues(int rec) const {
    QVector<Value> out;
    for (int c = 0; c < fieldCount(); ++c) out << recordValue(rec, c);
    return out;
}

QVector<Value> Query::originalValues(const Rec& r) const {
    if (r.delta >= 0 && !deltas_[size_t(r.delta)].original.isEmpty())
        return deltas_[size_t(r.delta)].original;
    QVector<Value> out;
    if (r.store < 0) {
        out.resize(fieldCount());
        return out;
    }
    for (int c = 0; c < fieldCount(); ++c) out << convertStored(store_.raw(size_t(r.store), c), c);
    return out;
}

Value Query::valueAt(int record, int column) const {
    if ((state_ == State::Edit || state_ == State::Insert) && record == cur_)
        return editBuf_[column];
    return recordValue(record, column);
}

Value Query::currentValue(int col) const {
    if (state_ == State::Edit || state_ == State::Insert) return editBuf_[col];
    if (cur_ < 0 || cur_ >= int(recs_.size())) return Value();
    return recordValue(cur_, col);
}

Value Query::currentOldValue(int col) const {
    if (cur_ < 0 || cur_ >= int(recs_.size())) return Value();
    return originalValues(recs_[size_t(cur_)])[col];
}

void Query::setCurrentValue(int col, const Value& v) {
    if (state_ != State::Edit && state_ != State::Insert)
        throw Error(QStringLiteral("Conjunto de dados não está em modo de edição ou inserção (%1)")
                        .arg(objectName()));
    editBuf_[col] = v;
}

// Looked up by every edit on each change of row: a window of hundreds of columns would
// otherwise spend its time comparing names.
Field* Query::findField(const QString& name) const {
    if (Field* f = fieldsByName_.value(name)) return f;
    return fieldsByName_.value(name.toUpper());
}

Field* Query::fieldByName(const QString& name) const {
    Field* f = findField(name);
    if (!f) throw Error(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), name));
    return f;
}

QStringList Query::fieldNames() const {
    QStringList out;
    for (const auto& f : fields_) out << f->name_;
    return out;
}

void Query::checkBrowseMode() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) post();
}

void Query::scrolled(int from) {
    if (blobsModified_) {
        for (auto& f : fields_) f->modified_ = false;
        blobsModified_ = false;
    }
    if (cur_ != from) emit currentChanged();
    runEvent(afterScroll);
}

void Query::first() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    if (recs_.empty()) fetch(kFetchBatch);
    cur_ = recs_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = recs_.empty();
    scrolled(from);
}

void Query::next() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    if (cur_ + 1 >= int(recs_.size())) fetch(kFetchBatch);
    if (cur_ + 1 < int(recs_.size())) {
        ++cur_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
    scrolled(from);
}

void Query::prior() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    if (cur_ > 0) {
        --cur_;
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
    scrolled(from);
}

void Query::last() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    fetchAll();
    cur_ = int(recs_.size()) - 1;
    eof_ = true;
    bof_ = recs_.empty();
    scrolled(from);
}

void Query::moveBy(int n) {
    for (; n > 0 && !eof_; --n) next();
    for (; n < 0 && !bof_; ++n) prior();
}

bool Query::isEmpty() const {
    return recs_.empty() && !(cursor_ && !exhausted_);
}

void Query::setRecNo(int n) {
    checkBrowseMode();
    while (n > int(recs_.size()) && canFetchMore()) fetch(kFetchBatch);
    if (n < 1 || n > int(recs_.size())) return;
    int from = cur_;
    cur_ = n - 1;
    bof_ = eof_ = false;
    scrolled(from);
}

int Query::recordCount() {
    checkActive();
    if (!canFetchMore()) return int(recs_.size());
    if (dbCount_ < 0) {
        // Count on the engine over the same statement and binds; the rows stay there.
        auto st = conn_->prepare(QStringLiteral("SELECT COUNT(*) FROM (") + tr_->steps[0].sql +
                                 QStringLiteral(") AS COUNTED"));
        const int np = st->parameterCount();
        for (int i = 1; i <= np; ++i) {
            int p = i - 1;
            st->bind(i, p < binds_.size() ? binds_[p] : Value());
        }
        dbCount_ = st->step() ? int(st->columnValue(0).toInt()) : 0;
        // Changes still in the cache are not in the engine's count; later ones adjust it.
        localDelta_ = -int(deleted_.size());
        for (const Rec& r : recs_)
            if (r.delta >= 0 && deltas_[size_t(r.delta)].status == UpdateStatus::Inserted)
                ++localDelta_;
    }
    return dbCount_ + localDelta_;
}

bool Query::locate(const QString& fieldName, const Value& v, bool caseInsensitive, bool partial) {
    checkBrowseMode();
    Field* f = fieldByName(fieldName);
    auto matches = [&](const Value& x) {
        if (x.isNull() || v.isNull()) return x.isNull() && v.isNull();
        if (x.isNumber() && !partial) {
            try {
                return x.toFloat() == v.toFloat();
            } catch (const ConversionError&) {
                return false;
            }
        }
        QString a = x.toString(), b = v.toString();
        Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    };
    for (int i = 0;; ++i) {
        if (i >= int(recs_.size()) && !fetch(kFetchBatch)) return false;
        if (matches(recordValue(i, f->index()))) {
            runEvent(beforeScroll);
            int from = cur_;
            cur_ = i;
            bof_ = eof_ = false;
            scrolled(from);
            return true;
        }
    }
}

void Query::checkCanModify() const {
    if (!cachedUpdates_ && !updateObject_)
        throw Error(
            QStringLiteral("Não é possível modificar um conjunto de dados somente leitura (%1)")
                .arg(objectName()));
}

void Query::edit() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) return;
    if (recs_.empty()) {
        if (!fetch(1)) {
            insert();
            return;
        }
        cur_ = 0;
    }
    checkCanModify();
    runEvent(beforeEdit);
    editBuf_ = recordValues(cur_);
    setState(State::Edit);
    emit rowChanged(cur_);
    runEvent(afterEdit);
}

void Query::insert() {
    checkBrowseMode();
    checkCanModify();
    runEvent(beforeInsert);
    int at = cur_ < 0 ? 0 : cur_;
    if (recs_.empty() && fetch(1)) at = 0;
    recs_.insert(recs_.begin() + at, Rec{-1, -1});
    cur_ = at;
    editBuf_ = QVector<Value>(fieldCount());
    for (auto& f : fields_) f->modified_ = false;
    setState(State::Insert);
    emit rowInserted(at);
    emit currentChanged();
    runEvent(afterInsert);
}

void Query::append() {
    checkBrowseMode();
    checkCanModify();
    fetchAll();
    runEvent(beforeInsert);
    int at = int(recs_.size());
    recs_.push_back(Rec{-1, -1});
    cur_ = at;
    eof_ = true;
    editBuf_ = QVector<Value>(fieldCount());
    for (auto& f : fields_) f->modified_ = false;
    setState(State::Insert);
    emit rowInserted(at);
    emit currentChanged();
    runEvent(afterInsert);
}

int Query::newDelta(UpdateStatus status, QVector<Value> values, QVector<Value> original) {
    Delta d;
    d.status = status;
    d.values = std::move(values);
    d.original = std::move(original);
    d.seq = ++changeSeq_;
    deltas_.push_back(std::move(d));
    return int(deltas_.size()) - 1;
}

void Query::post() {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    runEvent(beforePost);
    Rec& r = recs_[size_t(cur_)];
    const bool inserting = state_ == State::Insert;
    if (!cachedUpdates_) {
        // Written at once through the update object.
        QVector<Value> old = inserting ? QVector<Value>(fieldCount()) : originalValues(r);
        updateObject_->apply(*this, inserting ? UpdateKind::Insert : UpdateKind::Modify, editBuf_,
                             old);
        if (r.delta < 0)
            r.delta = newDelta(UpdateStatus::Unmodified, editBuf_, editBuf_);
        else
            deltas_[size_t(r.delta)].values = deltas_[size_t(r.delta)].original = editBuf_;
        if (inserting) ++localDelta_;
    } else if (r.delta < 0) {
        r.delta = newDelta(inserting ? UpdateStatus::Inserted : UpdateStatus::Modified, editBuf_,
                           inserting ? QVector<Value>() : originalValues(r));
        if (inserting) ++localDelta_;
    } else {
        Delta& d = deltas_[size_t(r.delta)];
        d.values = editBuf_;
        if (d.status == UpdateStatus::Unmodified) {
            d.status = UpdateStatus::Modified;
            d.seq = ++changeSeq_;
        }
    }
    editBuf_.clear();
    for (auto& f : fields_) f->modified_ = false;
    setState(State::Browse);
    emit rowChanged(cur_);
    runEvent(afterPost);
}

void Query::cancel() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    runEvent(beforeCancel);
    const bool inserting = state_ == State::Insert;
    const int at = cur_;
    // The new row goes before anyone hears of the browse state: it has nothing stored.
    if (inserting) {
        recs_.erase(recs_.begin() + at);
        if (cur_ >= int(recs_.size())) cur_ = int(recs_.size()) - 1;
        eof_ = recs_.empty();
    }
    editBuf_.clear();
    for (auto& f : fields_) f->modified_ = false;
    setState(State::Browse);
    if (inserting) {
        emit rowRemoved(at);
        emit currentChanged();
    } else {
        emit rowChanged(cur_);
    }
    runEvent(afterCancel);
}

void Query::deleteRecord() {
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit) cancel();
    if (recs_.empty())
        throw Error(QStringLiteral("Não é possível excluir: conjunto de dados vazio (%1)")
                        .arg(objectName()));
    checkCanModify();
    runEvent(beforeDelete);
    Rec r = recs_[size_t(cur_)];
    if (!cachedUpdates_) {
        updateObject_->apply(*this, UpdateKind::Delete, recordValues(cur_), originalValues(r));
    } else {
        bool insertedHere =
            r.delta >= 0 && deltas_[size_t(r.delta)].status == UpdateStatus::Inserted;
        if (!insertedHere) {
            if (r.delta < 0)
                r.delta = newDelta(UpdateStatus::Deleted, recordValues(cur_), originalValues(r));
            Delta& d = deltas_[size_t(r.delta)];
            if (d.original.isEmpty()) d.original = originalValues(Rec{r.store, -1});
            d.status = UpdateStatus::Deleted;
            d.seq = ++changeSeq_;
            deleted_.push_back({cur_, r});
        }
    }
    --localDelta_;
    int at = cur_;
    recs_.erase(recs_.begin() + at);
    if (cur_ >= int(recs_.size())) {
        fetch(kFetchBatch);
        if (cur_ >= int(recs_.size())) cur_ = int(recs_.size()) - 1;
    }
    eof_ = recs_.empty();
    emit rowRemoved(at);
    emit currentChanged();
    runEvent(afterDelete);
}

void Query::setCachedUpdates(bool on) {
    if (cachedUpdates_ == on) return;
    if (on == false && updatesPending())
        throw Error(QStringLiteral("Há alterações pendentes em %1").arg(objectName()));
    cachedUpdates_ = on;
}

void Query::applyUpdates() {
    checkBrowseMode();
    if (!updatesPending()) return;
    if (!updateObject_)
        throw Error(QStringLiteral("%1 não tem objeto de atualização").arg(objectName()));
    struct Pending {
        quint64 seq;
        UpdateKind kind;
        const Delta* d;
        Rec rec;
    };
    std::vector<Pending> todo;
    for (const Rec& r : recs_) {
        if (r.delta < 0) continue;
        const Delta& d = deltas_[size_t(r.delta)];
        if (d.status == UpdateStatus::Modified)
            todo.push_back({d.seq, UpdateKind::Modify, &d, r});
        else if (d.status == UpdateStatus::Inserted)
            todo.push_back({d.seq, UpdateKind::Insert, &d, r});
    }
    for (const Deleted& del : deleted_) {
        const Delta& d = deltas_[size_t(del.rec.delta)];
        todo.push_back({d.seq, UpdateKind::Delete, &d, del.rec});
    }
    // In the order the changes were made: a key deleted and inserted again stays valid.
    std::sort(todo.begin(), todo.end(),
              [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    for (const Pending& p : todo) {
        QVector<Value> old =
            p.kind == UpdateKind::Insert ? QVector<Value>(fieldCount()) : originalValues(p.rec);
        updateObject_->apply(*this, p.kind, p.d->values, old);
    }
}

void Query::commitUpdates() {
    for (Rec& r : recs_) {
        if (r.delta < 0) continue;
        Delta& d = deltas_[size_t(r.delta)];
        if (d.status == UpdateStatus::Modified || d.status == UpdateStatus::Inserted) {
            d.status = UpdateStatus::Unmodified;
            d.original = d.values;
        }
    }
    deleted_.clear();
}

void Query::cancelUpdates() {
    if (state_ == State::Edit || state_ == State::Insert) cancel();
    std::vector<Rec> restored;
    restored.reserve(recs_.size() + deleted_.size());
    for (Rec r : recs_) {
        if (r.delta >= 0) {
            Delta& d = deltas_[size_t(r.delta)];
            if (d.status == UpdateStatus::Inserted) {
                --localDelta_;
                continue;
            }
            if (d.status == UpdateStatus::Modified) {
                d.values = d.original;
                d.status = UpdateStatus::Unmodified;
            }
        }
        restored.push_back(r);
    }
    // Deleted rows come back where they were, the latest deletion first undone.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Rec r = it->rec;
        Delta& d = deltas_[size_t(r.delta)];
        d.values = d.original;
        d.status = UpdateStatus::Unmodified;
        int at = std::min<int>(it->position, int(restored.size()));
        restored.insert(restored.begin() + at, r);
        ++localDelta_;
    }
    deleted_.clear();
    recs_ = std::move(restored);
    if (cur_ >= int(recs_.size())) cur_ = int(recs_.size()) - 1;
    if (cur_ < 0 && !recs_.empty()) cur_ = 0;
    eof_ = recs_.empty();
    emit layoutReset();
    emit currentChanged();
}

bool Query::updatesPending() const {
    if (!deleted_.empty()) return true;
    for (const Rec& r : recs_)
        if (r.delta >= 0 && deltas_[size_t(r.delta)].status != UpdateStatus::Unmodified)
            return true;
    return false;
}

UpdateStatus Query::updateStatus() const {
    if (cur_ < 0 || cur_ >= int(recs_.size())) return UpdateStatus::Unmodified;
    const Rec& r = recs_[size_t(cur_)];
    return r.delta < 0 ? UpdateStatus::Unmodified : deltas_[size_t(r.delta)].status;
}

}  // namespace db
