// Deployment settings: the server, user and password of a connection of the module's
// own, the database role and its password, the fiscal web service's credentials, time
// limit, extra CA file and leave to use plain HTTP, the secret the mailbox passwords are
// scrambled with. Read from the environment (TAVRO_*) or from the settings file in the
// user's configuration folder (~/.config/tavro/tavro.conf); never built into the program,
// never logged.
#pragma once

#include <QString>

namespace deploy {

struct DeploymentSettings {
    QString server, user, password;
    QString role, rolePassword;
    QString fiscalUser, fiscalPassword;
    QString fiscalCaFile;  // PEM certificates trusted besides the system's, for the service
    int fiscalTimeoutSeconds = 30;  // a call of the service that takes longer has failed
    // The credentials may go over plain HTTP to an address that is not the loopback (a
    // trusted network only); off, such a call is refused before anything is sent.
    bool fiscalAllowHttp = false;
    QString mailKey;

    static DeploymentSettings load();
    // Where the settings file lives.
    static QString filePath();
    // The mail key (TAVRO_MAIL_KEY or mail/key); when there is none, a random one is
    // written to the settings file (readable by its owner only) so the passwords stored
    // today can still be read tomorrow. Empty when it cannot be kept.
    static QString ensureMailKey();
};

}  // namespace deploy
