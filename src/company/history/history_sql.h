// The statements of a company's change history.
#pragma once

#include <QString>

namespace company {

// One changed value: the company, the table (EMPRESA for the record itself) and the row's
// key in it, the column, the operation (I, U, D), the value before and after as text, the
// workstation; the user and the time are the session's and the database's.
inline QString SqlGravaHistorico() {
    return QStringLiteral(
        "INSERT INTO TAVRO_FIS.EMPRESA_HISTORICO (ID_EMPRESA_HISTORICO, CODIGO_EMPRESA, TABELA, "
        "CHAVE, CAMPO, OPERACAO, VALOR_ANTERIOR, VALOR_NOVO, USUARIO, ESTACAO, DATA_HORA) "
        "VALUES (TAVRO_FIS.SQ_EMPRESA_HISTORICO.NEXTVAL, :EMPRESA, :TABELA, :CHAVE, :CAMPO, "
        ":OPERACAO, :ANTERIOR, :NOVO, USER, :ESTACAO, SYSDATE)");
}

}  // namespace company
