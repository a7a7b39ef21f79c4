// The statements of the helper routines, each built in one place: the routines send what
// these return, and the statement corpus test runs the same texts.
#pragma once

#include <QString>
#include <QStringList>

namespace routines {

// NomeEmpresa: the company's name (:empresa).
inline QStringList SqlNomeEmpresa() {
    return {QStringLiteral(
        "select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
}
// LogotipoEmpresa: the logo of the session's current company.
inline QStringList SqlLogotipoEmpresa() {
    return {QStringLiteral("SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA")};
}
// BuscaCampo: `campo` of the row of `tabela` whose `chave` equals :1, with the extra
// condition when there is one.
inline QStringList SqlBuscaCampo(const QString& tabela, const QString& campo, const QString& chave,
                                 const QString& condicao) {
    QStringList lines{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
                      QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty()) lines << QStringLiteral("AND (") + condicao + u')';
    return lines;
}
// ValorConfig: one column of the configuration row.
inline QStringList SqlValorConfig(const QString& coluna) {
    return {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TAVRO.CONFIG_TAVRO")};
}
// EmpresaAtual: the current company of the database session.
inline QStringList SqlEmpresaAtual() {
    return {QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual")};
}
// ProximoSequencial: the next value of a sequence.
inline QStringList SqlProximoSequencial(const QString& sequencia) {
    return {QStringLiteral("SELECT ") + sequencia +
            QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")};
}
// DataHoraServidor: the server's clock.
inline QStringList SqlDataHoraServidor() {
    return {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")};
}
// The database's wording of a raw error message (:1) for the user.
inline QString SqlMensagemErro() {
    return QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual");
}
// ValidaCNPJ: the database's check of a CNPJ as shown (:cnpj); "N" when invalid.
inline QString SqlValidaCNPJ() {
    return QStringLiteral("select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual");
}

}  // namespace routines
