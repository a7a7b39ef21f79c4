// The dataset's life: its statement and parameters, opening (the statement run, its columns
// made fields, the first page read), closing, and its fields by name. Moving over the rows
// is in query_rows.cpp, editing them in query_edits.cpp.
#include "query.h"

#include <algorithm>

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

}  // namespace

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

namespace {

// The engine refuses writes while a read-only query opens: lifted when the opening is over,
// its events included, or on any failure before.
class QueryOnlyWhileOpening {
public:
    explicit QueryOnlyWhileOpening(Connection* conn) {
        if (!conn) return;
        conn->setQueryOnly(true);
        conn_ = conn;
    }
    ~QueryOnlyWhileOpening() {
        if (conn_) try {
                conn_->setQueryOnly(false);
            } catch (...) {
            }
    }
    QueryOnlyWhileOpening(const QueryOnlyWhileOpening&) = delete;
    QueryOnlyWhileOpening& operator=(const QueryOnlyWhileOpening&) = delete;

private:
    Connection* conn_ = nullptr;
};

}  // namespace

// The result's columns as the engine describes them, before the fields are made of them.
struct Query::Columns {
    QStringList names;
    std::vector<FieldKind> kinds;
    std::vector<int> sizes, scales, precisions;
};

void Query::open() {
    if (active()) return;
    runEvent(beforeOpen);
    Database* db = requireDatabase();
    Connection& conn = db->connection();
    auto tr = translateToOpen(conn);
    QueryOnlyWhileOpening queryOnly(readOnly_ ? &conn : nullptr);
    startCursor(db, conn, std::move(tr));
    Columns columns = describeColumns(*cursor_);
    fetchFirstPage();
    kindsFromFirstPage(columns);
    setFields(columns);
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

std::shared_ptr<const Translation> Query::translateToOpen(Connection& conn) const {
    auto tr = conn.translate(sqlText());
    if (!tr->returnsRows())
        throw DbError(QStringLiteral("O comando de %1 não retorna registros")
                          .arg(objectName().isEmpty() ? QStringLiteral("consulta") : objectName()));
    if (readOnly_ && tr->usesSequences())
        throw DbError(QStringLiteral("O comando de %1 altera o banco de dados (sequência)")
                          .arg(objectName().isEmpty() ? QStringLiteral("consulta") : objectName()));
    return tr;
}

// Runs the statement; the rows of a previous opening go only once it runs.
void Query::startCursor(Database* db, Connection& conn, std::shared_ptr<const Translation> tr) {
    QVector<Value> binds = paramValues(*tr);
    std::unique_ptr<Statement> st = Executor(conn).openQuery(*tr, binds);
    resetData();
    db_ = db;
    conn_ = &conn;
    tr_ = std::move(tr);
    binds_ = std::move(binds);
    cursor_ = std::move(st);
    exhausted_ = false;
    suspended_ = false;
    fetched_ = 0;
}

// Name and kind of each column from the engine; kinds it cannot tell stay Unknown.
Query::Columns Query::describeColumns(const Statement& st) {
    const int n = st.columnCount();
    Columns c;
    c.kinds.resize(size_t(n));
    c.sizes.resize(size_t(n));
    c.scales.assign(size_t(n), -1);
    c.precisions.assign(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        QString decl = st.columnDeclType(i);
        c.kinds[size_t(i)] = kindFromDeclType(decl);
        c.sizes[size_t(i)] = sizeFromDeclType(decl);
        if (c.kinds[size_t(i)] == FieldKind::Float) {
            c.scales[size_t(i)] = scaleFromDeclType(decl);
            c.precisions[size_t(i)] = precisionFromDeclType(decl);
        }
        QString name = st.columnName(i);
        int colon = int(name.indexOf(u':'));
        if (colon > 0) name = name.left(colon);
        // Repeated names get a suffix, as the original component set did.
        QString unique = name;
        for (int k = 1; c.names.contains(unique, Qt::CaseInsensitive); ++k)
            unique = name + QStringLiteral("_%1").arg(k);
        c.names << unique;
    }
    return c;
}

void Query::fetchFirstPage() {
    try {
        fetch(kFetchBatch);
    } catch (...) {
        resetData();
        cursor_.reset();
        conn_ = nullptr;
        throw;
    }
}

// A column the engine cannot type takes the kind of its first value in the first page.
void Query::kindsFromFirstPage(Columns& columns) const {
    for (int i = 0; i < int(columns.kinds.size()); ++i) {
        if (columns.kinds[size_t(i)] != FieldKind::Unknown) continue;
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
        columns.kinds[size_t(i)] = k;
    }
}

// The fields of the last opening stay (with their settings) when the columns are the same.
void Query::setFields(const Columns& columns) {
    const int n = int(columns.kinds.size());
    const QStringList& names = columns.names;
    bool same = int(fields_.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = fields_[size_t(i)]->name_ == names[i] &&
               fields_[size_t(i)]->kind_ == columns.kinds[size_t(i)];
    if (!same) {
        fields_.clear();
        fieldsByName_.clear();
        for (int i = 0; i < n; ++i) {
            fields_.push_back(std::make_unique<Field>(this, i, names[i], columns.kinds[size_t(i)],
                                                      columns.sizes[size_t(i)]));
            // The first of two columns with the same name is the one found.
            const QString key = names[i].toUpper();
            if (!fieldsByName_.contains(key)) fieldsByName_.insert(key, fields_.back().get());
        }
    }
    for (int i = 0; i < n; ++i) {
        fields_[size_t(i)]->decimals_ = columns.scales[size_t(i)];
        fields_[size_t(i)]->precision_ = columns.precisions[size_t(i)];
    }
    kinds_ = columns.kinds;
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
    emit layoutAboutToBeReset();
    try {
        letGo();
    } catch (...) {
        emit layoutReset();  // what failed to go is still there: the grid reads it again
        throw;
    }
    setState(State::Inactive);
    emit layoutReset();
    runEvent(afterClose);
}

// Closing without its events and signals: the statement, the rows and the database go.
void Query::letGo() {
    releaseCursor();
    cursor_.reset();
    resetData();
    if (db_) db_->unregisterDataSet(this);
    conn_ = nullptr;
    tr_.reset();
    for (auto& f : fields_) f->modified_ = false;
}

// For a database being destroyed: its datasets end closed, and nothing leaves (neither the
// engine's failure to end a read nor a slot's), since a destructor is the caller.
void Query::closeQuietly() {
    const bool wasActive = state_ != State::Inactive;
    try {
        if (wasActive) emit layoutAboutToBeReset();
    } catch (...) {
    }
    try {
        letGo();
    } catch (...) {
        cursor_.reset();
        resetData();
        conn_ = nullptr;
        tr_.reset();
    }
    db_ = nullptr;
    if (!wasActive) return;
    state_ = State::Inactive;
    try {
        emit stateChanged();
    } catch (...) {
    }
    try {
        emit layoutReset();  // a grid that heard of the reset hears of its end
    } catch (...) {
    }
}

qint64 Query::execSql() {
    Database* db = requireDatabase();
    Connection& conn = db->connection();
    auto tr = conn.translate(sqlText());
    rowsAffected_ = Executor(conn).run(*tr, paramValues(*tr));
    return rowsAffected_;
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

}  // namespace db
