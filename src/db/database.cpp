/*
 * Keeps every Database in a process-wide registry, looked up by name without regard to case. Each
 * Database manages one connection, either opened and owned from its SERVER NAME parameter or lent
 * through attach; connection() opens one lazily. Open queries register with their Database, and
 * the Database closes them before it lets go of a connection. A separate helper rewrites a server
 * target without its password, so it can be shown.
 */
#include "database.h"

#include "query.h"

namespace db {

// Read as the server's client library reads it, not as a web address: the user's part
// runs to the first '@' (before any '/'), so a password holding '#' or '?' is still the
// password; parameters follow the first '?' after the hosts, separated by '&'.
QString targetWithoutSecrets(const QString& target) {
    // Targets that are not server targets are returned unchanged.
    if (!isServerTarget(target)) return target;
    const qsizetype start = target.indexOf(QLatin1String("://")) + 3;
    QString out = target.left(start);
    qsizetype i = start;
    while (i < target.size() && target[i] != u'@' && target[i] != u'/') ++i;
    if (i < target.size() && target[i] == u'@') {
        out += target.mid(start, i - start).section(u':', 0, 0) + u'@';
        ++i;
    } else {
        // With no '@' before the first '/', there is no user part, so scanning starts again after
        // "://".
        i = start;
    }
    const qsizetype query = target.indexOf(u'?', i);
    out += target.mid(i, query < 0 ? -1 : query - i);
    if (query < 0) return out;
    QStringList kept;
    // Every parameter named "password" is dropped, whatever its case and surrounding spaces. When
    // nothing is left, the '?' is left out too.
    for (const QString& item : target.mid(query + 1).split(u'&'))
        if (item.section(u'=', 0, 0)
                .trimmed()
                .compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
            kept << item;
    return kept.isEmpty() ? out : out + u'?' + kept.join(u'&');
}

namespace {
QList<Database*>& registry() {
    static QList<Database*> all;
    return all;
}
}  // namespace

Database::Database(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    setObjectName(name);
    registry().append(this);
}

// Closing the datasets here would run their close events, a window's code that may throw,
// and nothing may leave a destructor: they are closed without their events.
Database::~Database() {
    while (!dataSets_.isEmpty()) dataSets_.takeLast()->closeQuietly();
    // Only an owned connection is destroyed; a lent one stays with whoever lent it.
    conn_ = nullptr;
    owned_.reset();
    registry().removeAll(this);
}

Database* Database::find(const QString& name) {
    // Returns the first match in creation order, or null when no Database has that name.
    for (Database* d : registry())
        if (d->name_.compare(name, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

QStringList Database::shippedParams(const QString& server, const QString& user,
                                    const QString& password) {
    return {
        QStringLiteral("SERVER NAME=") + server,
        QStringLiteral("USER NAME=") + user,
        QStringLiteral("PASSWORD=") + password,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QString Database::param(const QString& name) const {
    // Returns the first line whose trimmed name matches without regard to case. The value after
    // '=' is returned untrimmed, lines without '=' are skipped, and the result is empty when no
    // line matches.
    for (const QString& line : params_) {
        int eq = int(line.indexOf(u'='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::attach(Connection* lent) {
    // Detaching first closes the open datasets and destroys any owned connection.
    detach();
    conn_ = lent;
}

void Database::detach() {
    closeDataSets();
    conn_ = nullptr;
    owned_.reset();
}

void Database::open() {
    // An existing connection makes this a no-op, so afterConnect runs once for each connection
    // opened.
    if (conn_) return;
    QString server = param(QStringLiteral("SERVER NAME"));
    if (server.isEmpty())
        throw DbError(QStringLiteral("Parâmetro SERVER NAME não informado para o banco de dados %1")
                          .arg(name_));
    owned_ = openConnection(server);
    conn_ = owned_.get();
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // If afterConnect fails, the new connection is discarded, so the next connection()
            // call tries to open again.
            conn_ = nullptr;
            owned_.reset();
            throw;
        }
    }
}

Connection& Database::connection() {
    if (!conn_) open();
    return *conn_;
}

void Database::startTransaction() {
    Connection& c = connection();
    // Nested transactions are refused rather than passed to the engine.
    if (c.inTransaction()) throw DbError(QStringLiteral("Já existe uma transação ativa"));
    c.begin();
}

void Database::commit() {
    // The fault hook runs before the engine's commit, so a test can make the commit fail.
    connection().failHere("commit");
    connection().commit();
}
void Database::rollback() {
    connection().rollback();
}
bool Database::inTransaction() const {
    // Never opens a connection; with none, there is no transaction.
    return conn_ && conn_->inTransaction();
}

void Database::closeDataSets() {
    // Closing a dataset unregisters it.
    while (!dataSets_.isEmpty()) dataSets_.last()->close();
}

void Database::registerDataSet(Query* q) {
    // A dataset registered twice keeps a single entry.
    if (!dataSets_.contains(q)) dataSets_.append(q);
}

void Database::unregisterDataSet(Query* q) {
    dataSets_.removeAll(q);
}

}  // namespace db
