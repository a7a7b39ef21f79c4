/*
 * Builds the deployment settings, taking each value from its environment variable when that is
 * non-empty and otherwise from the same key of the INI file.
 */
#include "settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace frame {

QString DeploymentSettings::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tavro/tavro.conf");
}

DeploymentSettings DeploymentSettings::load() {
    QSettings file(filePath(), QSettings::IniFormat);
    auto read = [&](const char* env, const char* key) {
        const QString fromEnv = qEnvironmentVariable(env);
        // An environment variable set to the empty string counts as unset, so the file's value
        // wins; a key missing from both reads as an empty string.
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
    return s;
}

}  // namespace frame
