#include "erp_database.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "db/postgres/postgres_driver.h"
#include "erpdb/erpdb.h"

namespace testsupport {

namespace {

QString serverUri() {
    const QString uri = qEnvironmentVariable("TAVRO_PG_URI");
    if (uri.isEmpty())
        throw std::runtime_error(
            "TAVRO_TEST_ENGINE=postgresql needs TAVRO_PG_URI: the test server's URI "
            "(scripts/test starts one)");
    return uri;
}

QString withDatabase(const QString& uri, const QString& name) {
    return uri + (uri.contains(u'?') ? u'&' : u'?') + QStringLiteral("dbname=") + name;
}

// The schema files, routines and the client's dialect: a template is made again when
// any of them changes.
QString computeSchemaHash() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files;
    QDirIterator it(QStringLiteral(":/erpdb"), QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) h.addData(f.toUtf8() + file.readAll());
    }
    h.addData(QByteArray(db::postgresDialectSql()));
    return QString::fromLatin1(h.result().toHex().left(12));
}

QString schemaHash() {
    static const QString hash = computeSchemaHash();
    return hash;
}

// The stand-in's code that builds the demo data: a new build of it makes new templates.
QString erpdbBuild() {
    Dl_info info{};
    std::unique_ptr<db::Connection> (*opener)(const QString&, bool, bool) = erpdb::open;
    if (!dladdr(reinterpret_cast<void*>(opener), &info) || !info.dli_fname) return {};
    const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
    return QStringLiteral("%1_%2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

// A database file made once per schema and build, copied for each test: building the
// schemas and the demo data is most of a small test's time.
QString sqliteTemplate(bool demo) {
    const QString dir = QDir::temp().filePath(QStringLiteral("tavro-test-templates"));
    QDir().mkpath(dir);
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash((schemaHash() + erpdbBuild()).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    const QString path = QStringLiteral("%1/erp_%2_%3.db").arg(dir).arg(demo ? 1 : 0).arg(key);
    if (QFile::exists(path)) return path;
    // Made aside and renamed into place, so that a test program running beside this one
    // never copies half a file; whichever finishes first gives the template.
    QTemporaryDir work(dir + QStringLiteral("/new-XXXXXX"));
    if (!work.isValid()) throw std::runtime_error("no folder for the test databases' template");
    const QString made = work.filePath(QStringLiteral("erp.db"));
    erpdb::open(made, demo);
    QFile::rename(made, path);
    if (!QFile::exists(path)) throw std::runtime_error("the test databases' template is missing");
    return path;
}

bool exists(db::Connection& admin, const QString& name) {
    auto st = admin.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"));
    st->bind(1, db::Value::fromText(name));
    return st->step();
}

// Made once per server, under a lock: test programs run side by side.
QString makeTemplate(db::Connection& admin, const QString& uri, bool demo) {
    const QString name = QStringLiteral("tavro_tpl_%1_%2").arg(demo ? 1 : 0).arg(schemaHash());
    admin.execute(QStringLiteral("SELECT pg_advisory_lock(hashtext('tavro.template'))"));
    try {
        if (!exists(admin, name)) {
            admin.execute(QStringLiteral("CREATE DATABASE %1_new").arg(name));
            { auto conn = erpdb::open(withDatabase(uri, name + QStringLiteral("_new")), demo); }
            admin.execute(QStringLiteral("ALTER DATABASE %1_new RENAME TO %1").arg(name));
        }
    } catch (...) {
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1_new WITH (FORCE)").arg(name));
        admin.execute(QStringLiteral("SELECT pg_advisory_unlock(hashtext('tavro.template'))"));
        throw;
    }
    admin.execute(QStringLiteral("SELECT pg_advisory_unlock(hashtext('tavro.template'))"));
    return name;
}

// A test program makes and drops its databases through one connection of its own, and
// asks for each template once: a connection to the server costs more than the statement.
std::mutex adminMutex;

db::Connection& admin() {
    static std::unique_ptr<db::Connection> conn = db::PostgresConnection::open(serverUri());
    return *conn;
}

QString templateFor(bool demo) {
    static std::optional<QString> made[2];
    std::lock_guard lock(adminMutex);
    auto& name = made[demo ? 1 : 0];
    if (!name) name = makeTemplate(admin(), serverUri(), demo);
    return *name;
}

}  // namespace

bool onServer() {
    return qEnvironmentVariable("TAVRO_TEST_ENGINE")
               .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

ServerDatabase::ServerDatabase(const QString& templateName) {
    static std::atomic<int> counter{0};
    const QString uri = serverUri();
    name_ = QStringLiteral("tavro_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    std::lock_guard lock(adminMutex);
    admin().execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    QString create = QStringLiteral("CREATE DATABASE %1").arg(name_);
    // A file copy of a small template is faster than replaying it through the WAL.
    if (!templateName.isEmpty())
        create += QStringLiteral(" TEMPLATE %1 STRATEGY = FILE_COPY").arg(templateName);
    admin().execute(create);
    uri_ = withDatabase(uri, name_);
}

ServerDatabase::~ServerDatabase() {
    try {
        std::lock_guard lock(adminMutex);
        admin().execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (const std::exception&) {
        // The throwaway server goes away with everything on it.
    }
}

ErpDatabase::ErpDatabase(bool demo) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    if (!onServer()) {
        target_ = dir_.filePath(QStringLiteral("erp.db"));
        if (!QFile::copy(sqliteTemplate(demo), target_))
            throw std::runtime_error("the test database could not be copied");
        QFile(target_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return;
    }
    server_.emplace(templateFor(demo));
    target_ = server_->uri();
}

ErpDatabase::~ErpDatabase() = default;

std::unique_ptr<db::Connection> ErpDatabase::open() const {
    return erpdb::open(target_);
}

}  // namespace testsupport
