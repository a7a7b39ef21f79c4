#include "erpdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/executor.h"
#include "db/translator.h"

namespace erpdb {

namespace {

QString resource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Arquivo interno ausente: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

void runResourceDir(db::Connection& conn, const QString& dir) {
    QStringList files = QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) runScript(conn, resource(dir + u'/' + f));
}

void inTransaction(db::Connection& conn, const std::function<void()>& work) {
    conn.begin();
    try {
        // Reference tables load in any order: keys are checked at the commit.
        conn.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        work();
        conn.commit();
    } catch (...) {
        conn.rollback();
        throw;
    }
}

}  // namespace

void runScript(db::Connection& conn, const QString& script) {
    db::Executor ex(conn);
    for (const QString& statement : db::splitStatements(script)) {
        try {
            ex.execute(statement);
        } catch (const db::DbError& e) {
            throw db::DbError(
                QStringLiteral("%1\n%2").arg(e.message(), statement.trimmed().left(300)), e.code());
        }
    }
}

int schemaVersion(db::Connection& conn) {
    try {
        return int(db::Executor(conn)
                       .queryRow(QStringLiteral("SELECT MAX(VERSAO) FROM TAVRO.VERSAO_ESQUEMA"))[0]
                       .toInt());
    } catch (const db::DbError&) {
        return 0;  // no ERP schema here
    }
}

void createSchema(db::Connection& conn) {
    registerRoutines();
    inTransaction(conn, [&] {
        runResourceDir(conn, QStringLiteral(":/erpdb/schema"));
        runScript(conn, resource(QStringLiteral(":/erpdb/data/base.sql")));
        runResourceDir(conn, QStringLiteral(":/erpdb/data/reference"));
        db::Executor(conn).execute(
            QStringLiteral(
                "INSERT INTO TAVRO.VERSAO_ESQUEMA (VERSAO, APLICADA_EM) VALUES (:v, SYSDATE)"),
            {db::Value::fromFloat(kSchemaVersion)});
    });
}

void addDemoData(db::Connection& conn) {
    registerRoutines();
    inTransaction(conn,
                  [&] { runScript(conn, resource(QStringLiteral(":/erpdb/data/demo.sql"))); });
}

void ensureSchema(db::Connection& conn, bool demo) {
    registerRoutines();
    const int version = schemaVersion(conn);
    if (version == kSchemaVersion) return;
    if (version != 0)
        throw db::Error(
            QStringLiteral(
                "O banco de dados está na versão %1 do esquema; este programa usa a versão %2.")
                .arg(version)
                .arg(kSchemaVersion));
    createSchema(conn);
    if (demo) addDemoData(conn);
}

std::unique_ptr<db::SqliteConnection> openDatabase(const QString& path, bool demo) {
    registerRoutines();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw db::Error(QStringLiteral("Não foi possível criar a pasta %1").arg(dir));
    auto conn = db::SqliteConnection::open(path);
    ensureSchema(*conn, demo);
    return conn;
}

}  // namespace erpdb
