// Deployment settings: the server, user and password of a connection of the module's
// own, the database role and its password, the fiscal web service's credentials. Read
// from the environment (TAVRO_*) or from the settings file in the user's configuration
// folder (~/.config/tavro/tavro.conf); never built into the program, never logged.
#pragma once

#include <QString>

namespace frame {

struct DeploymentSettings {
    QString server, user, password;
    QString role, rolePassword;
    QString fiscalUser, fiscalPassword;

    static DeploymentSettings load();
    // Where the settings file lives.
    static QString filePath();
};

}  // namespace frame
