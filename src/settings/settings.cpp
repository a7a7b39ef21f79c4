/*
 * Reads the deployment settings, taking each value from its environment variable when that is
 * non-empty and otherwise from the INI settings file. load builds a new struct on every call,
 * reading the file each time. ensureMailKey first asks load for a key and, when none is set, takes
 * a lock file, asks again, then writes a random base64 key into the settings file with owner-only
 * permissions. It reloads the settings to confirm the key was stored, and returns empty on any
 * failure along the way.
 */
#include "settings.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace deploy {

QString DeploymentSettings::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavro/tavro.conf");
}

DeploymentSettings DeploymentSettings::load() {
    QSettings file(filePath(), QSettings::IniFormat);
    // An environment variable that is set but empty falls back to the file, and a key missing from
    // the file reads as an empty string.
    auto read = [&](const char* env, const char* key) {
        const QString fromEnv = qEnvironmentVariable(env);
        return fromEnv.isEmpty() ? file.value(QLatin1String(key)).toString() : fromEnv;
    };
    DeploymentSettings s;
    s.server = read("TAVRO_DB_SERVER", "database/server");
    s.user = read("TAVRO_DB_USER", "database/user");
    s.password = read("TAVRO_DB_PASSWORD", "database/password");
    s.role = read("TAVRO_DB_ROLE", "database/role");
    s.rolePassword = read("TAVRO_DB_ROLE_PASSWORD", "database/role_password");
    s.fiscalUser = read("TAVRO_FISCAL_USER", "fiscal/user");
    s.fiscalPassword = read("TAVRO_FISCAL_PASSWORD", "fiscal/password");
    s.fiscalCaFile = read("TAVRO_FISCAL_CA", "fiscal/ca_file");
    // The default of 30 stays unless the value parses as an integer above zero, and the result is
    // capped at 86400. For example, "0" or "abc" keeps 30, while "100000" becomes 86400.
    bool number = false;
    const int timeout = read("TAVRO_FISCAL_TIMEOUT", "fiscal/timeout").toInt(&number);
    if (number && timeout > 0) s.fiscalTimeoutSeconds = std::min(timeout, 86400);
    // Spaces and case are ignored, so " TRUE " or "Sim" turns it on; any other text, including
    // empty, leaves it off.
    const QString http = read("TAVRO_FISCAL_ALLOW_HTTP", "fiscal/allow_http").trimmed().toLower();
    s.fiscalAllowHttp = http == u"1" || http == u"true" || http == u"yes" || http == u"sim";
    s.mailKey = read("TAVRO_MAIL_KEY", "mail/key");
    return s;
}

QString DeploymentSettings::ensureMailKey() {
    if (QString key = load().mailKey; !key.isEmpty()) return key;
    const QString path = filePath();
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // sodium_init has to succeed before randombytes_buf is called below.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || sodium_init() < 0) return {};
    // Two programs starting together must not each write a key of their own.
    QLockFile lock(path + QStringLiteral(".mailkey.lock"));  // QSettings takes ".lock" itself
    if (!lock.lock()) return {};
    // Checked again under the lock, because another process may have written its key between the
    // first load and taking the lock.
    if (QString key = load().mailKey; !key.isEmpty()) return key;
    // Created owner-only before the key goes in; the settings writer keeps the permissions.
    if (!QFile::exists(path)) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly, ownerOnly)) return {};
    }
    // Applied also to a file that already existed, so its permissions are narrowed before the key
    // is written into it.
    if (!QFile::setPermissions(path, ownerOnly)) return {};
    QByteArray random(32, Qt::Uninitialized);
    randombytes_buf(random.data(), size_t(random.size()));
    // The 32 random bytes become 44 base64 characters.
    const QString key = QString::fromLatin1(random.toBase64());
    sodium_memzero(random.data(), size_t(random.size()));
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("mail/key"), key);
    file.sync();
    // A key that was not kept would leave today's passwords unreadable tomorrow.
    if (file.status() != QSettings::NoError || load().mailKey != key) return {};
    QFile::setPermissions(path, ownerOnly);
    return key;
}

}  // namespace deploy
