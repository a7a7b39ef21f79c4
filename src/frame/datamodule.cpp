/*
 * Owns the module's one database object, registered under the name "Data_Base" that every query
 * here selects, and opened with parameters built from the deployment settings. After the object
 * opens a connection of its own, Database1AfterConnect sets the role, the NLS parameters and the
 * company. LeParametrosSessao reads the handshake rows and then deletes them. The constructor ends
 * by loading grid texts from an ini file beside the program.
 */
#include "datamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "db/query.h"
#include "frame_sql.h"
#include "settings/settings.h"

namespace frame {

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new db::Database(QStringLiteral("Data_Base"), this);
    Database1->setObjectName(QStringLiteral("Database1"));
    const deploy::DeploymentSettings s = deploy::DeploymentSettings::load();
    Database1->setParams(db::Database::shippedParams(s.server, s.user, s.password));
    Database1->afterConnect = [this](db::Database& d) { Database1AfterConnect(d); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Closing only lets go of a lent connection; the module's own is closed.
    Database1->close();
}

QString TDataModule_Library::LeParametrosSessao() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlParametrosSessao());
    q.open();
    QString text;
    // Example: a row with NAME "*BDE*X" and C_VALUE "2" adds "X=2" plus CR LF; remove drops every
    // occurrence of the marker in the name.
    for (q.first(); !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("NAME"))->asString();
        name.remove(QStringLiteral("*BDE*"));
        text += name + u'=' + q.fieldByName(QStringLiteral("C_VALUE"))->asString() +
                QStringLiteral("\r\n");
    }
    q.close();
    // The delete runs only after the read, so each handshake is consumed once, and a second call
    // returns an empty string unless rows are written again.
    q.setSqlText(SqlConsomeParametrosSessao());
    q.execSql();
    return text;
}

void TDataModule_Library::Database1AfterConnect(db::Database& database) {
    db::Query q;
    q.setDatabaseName(database.name());
    const deploy::DeploymentSettings s = deploy::DeploymentSettings::load();
    if (!s.role.isEmpty()) {
        // The role's name and password are deployment settings; the text is never cached
        // nor shown.
        q.setSqlText(SqlSetRole(s.role, s.rolePassword));
        q.execSql();
    }
    q.setSqlText(SqlParametrosNls());
    q.execSql();
    q.setSqlText(SqlSetEmpresa());
    const auto company = db::textToFloat(database.param(QStringLiteral("DEFAULT COMPANY")));
    // A missing or non-numeric DEFAULT COMPANY falls back to company 1; "3" gives 3.
    q.paramByName(QStringLiteral("empresa")).setAsFloat(company ? *company : 1);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlSetEmpresa());
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.execSql();
}

void TDataModule_Library::DataModuleCreate() {
    QFile file(QDir(QCoreApplication::applicationDirPath())
                   .filePath(QStringLiteral("traducaodevexpress.ini")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;  // no file: the built-in texts stay
    // One section per language, in the file's order: the one with index 1, or the last.
    QList<QPair<QString, QHash<QString, QString>>> languages;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        // Blank lines and lines starting with ; or # are skipped. Key lines before the first
        // [section] and lines without "=" are dropped, and the key ends at the first "=", so
        // "a=b=c" maps a to "b=c".
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages.append({line.mid(1, line.size() - 2), {}});
        } else if (!languages.isEmpty() && line.contains(u'=')) {
            languages.last().second.insert(line.section(u'=', 0, 0).trimmed(),
                                           line.section(u'=', 1).trimmed());
        }
    }
    if (languages.isEmpty()) return;
    // With sections [A], [B], [C], the texts of [B] are used; with only [A], those of [A]. A
    // repeated key keeps its last value.
    gridTexts_ = languages.size() > 1 ? languages[1].second : languages.last().second;
    // Set even when the chosen section has no keys.
    translatorActive_ = true;
}

QString TDataModule_Library::gridText(const QString& key, const QString& fallback) const {
    return gridTexts_.value(key, fallback);
}

}  // namespace frame
