// The statements of the module frame: the session handshake with the host, the session
// settings after connecting, and the error window's clean-up (its translation is
// routines::SqlMensagemErro, which the filter's message also uses). The frame
// sends what these return, and the statement corpus test runs the same texts.
#pragma once

#include <QString>
#include <QStringList>

#include "db/routines.h"

namespace frame {

// The host's session-parameter rows, in the order it wrote them.
inline QString SqlParametrosSessao() {
    return QStringLiteral(
        "select * from tavro.tavro_session where name like '*BDE*%' order by n_value");
}
// The handshake rows consumed once read.
inline QString SqlConsomeParametrosSessao() {
    return QStringLiteral("delete tavro.tavro_session where name like '*BDE*%'");
}
// The deployment's database role; its password is never cached nor shown.
inline QString SqlSetRole(const QString& role, const QString& password) {
    return db::setRoleSql(role, password);
}
inline QString SqlParametrosNls() {
    return QStringLiteral("BEGIN TAVRO.SET_NLS_PARAMETERS; END;");
}
// The current company of the database session (:empresa).
inline QString SqlSetEmpresa() {
    return QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;");
}
// The inconsistencies of a failed online accounting posting, recorded to be listed.
inline QStringList SqlGravaInconsistencia() {
    return {QStringLiteral("BEGIN"),
            QStringLiteral("  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
            QStringLiteral("END;")};
}
// Cleared once listed, whatever happened.
inline QStringList SqlZeraInconsistencia() {
    return {QStringLiteral("BEGIN"),
            QStringLiteral("  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
            QStringLiteral("  DELETE TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;"),
            QStringLiteral("END;")};
}

}  // namespace frame
