#include "erpdb.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "db/database.h"
#include "db/dialect/translator.h"
#include "db/executor.h"
#include "db/transaction.h"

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

bool onServer(db::Connection& conn) {
    return conn.driverName() == u"POSTGRESQL";
}

// Reference tables load in any order: keys are checked at the commit.
void deferForeignKeys(db::Connection& conn) {
    conn.execute(onServer(conn) ? QStringLiteral("SET CONSTRAINTS ALL DEFERRED")
                                : QStringLiteral("PRAGMA defer_foreign_keys = ON"));
}

// On a server the ERP's schemas are the server's, its stored routines server functions,
// and the session handshake rows private to the connection that wrote them.
void createServerSchemas(db::Connection& conn) {
    for (const QString& schema : db::Translator::schemas())
        conn.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(db::quotedName(schema)));
}

void createServerRoutines(db::Connection& conn) {
    conn.execute(resource(QStringLiteral(":/erpdb/postgres/routines.sql")));
}

void createServerObjects(db::Connection& conn) {
    conn.execute(resource(QStringLiteral(":/erpdb/postgres/session.sql")));
    createServerRoutines(conn);
}

// What the error texts (and, on a server, the routine that reads them) are made of; row 0
// of TAVRO.MENSAGEM_ERRO keeps the hash of the ones a database holds.
QString errorTextsHash(db::Connection& conn) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(resource(QStringLiteral(":/erpdb/data/mensagem_erro.sql")).toUtf8());
    if (onServer(conn))
        h.addData(resource(QStringLiteral(":/erpdb/postgres/routines.sql")).toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

void writeErrorTexts(db::Connection& conn) {
    runScript(conn, resource(QStringLiteral(":/erpdb/data/mensagem_erro.sql")));
    db::Executor(conn).execute(
        QStringLiteral("INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (0, "
                       "'VERSAO', :hash)"),
        {db::Value::fromText(errorTextsHash(conn))});
}

// A database made by an older program gets this one's error texts and routines, when it
// can be written; read-only, on a full disk, or while another program does the same, it
// keeps the ones it has.
void refreshErrorTexts(db::Connection& conn) {
    const db::Value stored = db::Executor(conn).queryRow(
        QStringLiteral("SELECT MAX(MENSAGEM) FROM TAVRO.MENSAGEM_ERRO WHERE ORDEM = 0"))[0];
    if (stored.toString() == errorTextsHash(conn)) return;
    try {
        db::Transaction t(conn);
        if (onServer(conn)) createServerRoutines(conn);
        writeErrorTexts(conn);
        t.commit();
    } catch (const db::DbError&) {
    }
}

void createSchemaIn(db::Connection& conn) {
    if (onServer(conn)) createServerSchemas(conn);
    runResourceDir(conn, QStringLiteral(":/erpdb/schema"));
    if (onServer(conn)) createServerObjects(conn);
    runScript(conn, resource(QStringLiteral(":/erpdb/data/base.sql")));
    writeErrorTexts(conn);
    runResourceDir(conn, QStringLiteral(":/erpdb/data/reference"));
    db::Executor(conn).execute(
        QStringLiteral(
            "INSERT INTO TAVRO.VERSAO_ESQUEMA (VERSAO, APLICADA_EM) VALUES (:v, SYSDATE)"),
        {db::Value::fromFloat(kSchemaVersion)});
}

void addDemoDataIn(db::Connection& conn) {
    runScript(conn, resource(QStringLiteral(":/erpdb/data/demo.sql")));
}

// The demo data goes only where no company was registered yet.
bool lacksCompanies(db::Connection& conn) {
    return db::Executor(conn)
               .queryRow(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIS.EMPRESA"))[0]
               .toInt() == 0;
}

// What a file holds before anything of ours touches it: SQLite writes nothing when
// opening read-only.
QStringList tablesOf(const QString& path) {
    QStringList tables;
    sqlite3* raw = nullptr;
    int rc = SQLITE_OK;
    QString error;
    try {
        raw = db::SqliteConnection::openHandle(path, SQLITE_OPEN_READONLY);
    } catch (const db::DbError& e) {
        rc = SQLITE_CANTOPEN;
        error = e.message();
    }
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st,
                                nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (raw) error = QString::fromUtf8(sqlite3_errmsg(raw));
    sqlite3_finalize(st);
    sqlite3_close_v2(raw);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw db::DbError(QStringLiteral("O arquivo %1 está em uso por outro programa que não o "
                                         "liberou a tempo; nada foi alterado nele. Tente de novo.")
                              .arg(path),
                          rc, db::DbError::Engine::Sqlite);
    if (rc != SQLITE_DONE)
        throw db::Error(QStringLiteral("O arquivo %1 não pôde ser lido como banco de dados (%2); "
                                       "nada foi alterado nele.")
                            .arg(path, error));
    return tables;
}

// A file of another program is never turned into an ERP database by accident.
void refuseForeignFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0) return;
    const QStringList tables = tablesOf(path);
    static const QStringList ours = {QStringLiteral("DUAL"), QStringLiteral("ORA_SEQUENCES")};
    for (const QString& t : tables)
        if (t.compare(QLatin1String("TAVRO__VERSAO_ESQUEMA"), Qt::CaseInsensitive) == 0) return;
    for (const QString& t : tables)
        if (!ours.contains(t) && !t.startsWith(QLatin1String("sqlite_")))
            throw db::Error(
                QStringLiteral("O arquivo %1 já contém outras tabelas e não é um banco de dados "
                               "do ERP; nada foi alterado nele. Indique um arquivo novo ou vazio.")
                    .arg(path));
}

}  // namespace

void runScript(db::Connection& conn, const QString& script) {
    db::Executor ex(conn);
    for (const QString& statement : db::splitStatements(script)) {
        try {
            ex.execute(statement);
        } catch (const db::DbError& e) {
            db::DbError located(
                QStringLiteral("%1\n%2").arg(e.message(), statement.trimmed().left(300)), e.code(),
                e.engine());
            located.setSubject(e.subject());
            throw located;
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
    db::Transaction t(conn);
    deferForeignKeys(conn);
    createSchemaIn(conn);
    t.commit();
}

void addDemoData(db::Connection& conn) {
    registerRoutines();
    db::Transaction t(conn);
    deferForeignKeys(conn);
    addDemoDataIn(conn);
    t.commit();
}

// What each version added, for a database of an older one: the scripts that create it.
const QHash<int, QStringList>& upgrades() {
    static const QHash<int, QStringList> steps = {
        {2, {QStringLiteral(":/erpdb/schema/070_tavro_fis_historico.sql")}},
    };
    return steps;
}

// A database of an older version gains what the later ones added, each version in turn,
// all in one transaction. One that cannot be written (read-only, a full disk) keeps its
// version: it is read as it is.
int upgradeSchema(db::Connection& conn, int version) {
    try {
        db::Transaction t(conn);
        // Another program may be doing the same: the one that waited finds it done. The
        // file's transaction holds its write lock already; the server is told.
        if (onServer(conn))
            conn.execute(
                QStringLiteral("LOCK TABLE \"TAVRO\".\"VERSAO_ESQUEMA\" IN EXCLUSIVE MODE"));
        version = schemaVersion(conn);
        for (int v = version + 1; v <= kSchemaVersion; ++v) {
            for (const QString& script : upgrades().value(v)) runScript(conn, resource(script));
            db::Executor(conn).execute(
                QStringLiteral(
                    "INSERT INTO TAVRO.VERSAO_ESQUEMA (VERSAO, APLICADA_EM) VALUES (:v, SYSDATE)"),
                {db::Value::fromFloat(v)});
        }
        t.commit();
        return kSchemaVersion;
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbError::Kind::ReadOnlyStorage ||
            e.kind() == db::DbError::Kind::StorageFull)
            return version;
        throw;
    }
}

void ensureSchema(db::Connection& conn, bool demo) {
    registerRoutines();
    int version = schemaVersion(conn);
    if (version != 0 && version < kSchemaVersion) version = upgradeSchema(conn, version);
    if (version > kSchemaVersion)
        throw db::Error(
            QStringLiteral(
                "O banco de dados está na versão %1 do esquema; este programa usa a versão %2.")
                .arg(version)
                .arg(kSchemaVersion));
    if (version != 0) refreshErrorTexts(conn);
    if (version != 0 && !(demo && lacksCompanies(conn))) return;
    // All or nothing: a database is never left with its schemas and without the demo data
    // asked for.
    db::Transaction t(conn);
    deferForeignKeys(conn);
    if (version == 0) createSchemaIn(conn);
    if (demo && lacksCompanies(conn)) addDemoDataIn(conn);
    t.commit();
}

std::unique_ptr<db::Connection> open(const QString& target, bool demo, bool intoOtherFile) {
    if (!db::isServerTarget(target)) return openDatabase(target, demo, intoOtherFile);
    registerRoutines();
    auto conn = db::openConnection(target);
    ensureSchema(*conn, demo);
    return conn;
}

std::unique_ptr<db::SqliteConnection> openDatabase(const QString& path, bool demo,
                                                   bool intoOtherFile) {
    registerRoutines();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw db::Error(QStringLiteral("Não foi possível criar a pasta %1").arg(dir));
    if (!intoOtherFile) refuseForeignFile(path);
    auto conn = db::SqliteConnection::open(path);
    ensureSchema(*conn, demo);
    // The session handshake belongs to the connection, as on a server: a temporary table of
    // the same name hides the file's, so starting a session writes nothing into the file
    // (which may be read-only, or on a full disk).
    const QString handshake = db::quotedName(
        db::Translator::engineTableName(QStringLiteral("TAVRO"), QStringLiteral("TAVRO_SESSION")));
    conn->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 AS SELECT * FROM main.%1 "
                                 "WHERE 0")
                      .arg(handshake));
    return conn;
}

void writeSessionHandshake(db::Connection& conn, const QString& target, const QString& user,
                           int language, int company) {
    const QStringList params = {QStringLiteral("SERVER NAME=") + db::targetWithoutSecrets(target),
                                QStringLiteral("USER NAME=") + user,
                                QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
                                QStringLiteral("ENABLE BCD=FALSE"),
                                QStringLiteral("ENABLE INTEGERS=FALSE"),
                                QStringLiteral("LANGUAGE=%1").arg(language),
                                QStringLiteral("DEFAULT COMPANY=%1").arg(company)};
    db::Executor ex(conn);
    int n = 0;
    for (const QString& p : params) {
        ex.execute(
            QStringLiteral(
                "insert into tavro.tavro_session (name, c_value, n_value) values (:n, :v, :o)"),
            {db::Value::fromText(QStringLiteral("*BDE*") + p.section(u'=', 0, 0)),
             db::Value::fromText(p.section(u'=', 1)), db::Value::fromFloat(++n)});
    }
}

}  // namespace erpdb
