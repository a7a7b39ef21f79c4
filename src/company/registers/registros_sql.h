// The statements of the company's two registers, tax substitutes and ICMS benefit codes:
// the lists of the detail window, their cached update statements, the conflict counts of
// the benefit rule and the searches of the two dialogs. The windows send what these
// return, and the statement corpus test runs the same texts.
#pragma once

#include <QString>
#include <QStringList>

#include "company/list/empresa_sql.h"
#include "ui/translation.h"

namespace company {

// The states in which the company is a tax substitute (:CODIGO_EMPRESA); a row whose
// state does not exist is not listed.
inline QStringList SqlSubstituto() {
    return {QStringLiteral("SELECT /*PRG# 5998*/ SUBSTITUTO_TRIBUTARIO.*,"),
            QStringLiteral("               ESTADO.NOME DESCRICAO_UF"),
            QStringLiteral("   FROM TAVRO_FIS.SUBSTITUTO_TRIBUTARIO,"),
            QStringLiteral("              TAVRO_MAT.ESTADO"),
            QStringLiteral(" WHERE SUBSTITUTO_TRIBUTARIO.UF = ESTADO.UF "),
            QStringLiteral("       AND SUBSTITUTO_TRIBUTARIO.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// The company's ICMS benefit codes by tax situation (:codigo_empresa); an operation left
// empty is shown as both.
inline QStringList SqlEmpresaCST() {
    return {
        QStringLiteral(" SELECT /*PRG# 5998*/ ebi.*, sti.Descricao"),
        QStringLiteral("    , case nvl(ebi.operacao,'A')"),
        QStringLiteral("        when 'I' then'Interna'"),
        QStringLiteral("        when 'F' then'Interestadual'"),
        QStringLiteral("        else"),
        QStringLiteral("         'Ambas'"),
        QStringLiteral("       end  Operacao_Descricao"),
        QStringLiteral("   FROM tavro_fis.empresa_beneficio_icms ebi,"),
        QStringLiteral("        tavro_fis.situacao_tributaria sti"),
        QStringLiteral("  WHERE ebi.codigo_situacao_tributaria = sti.codigo_situacao_tributaria"),
        QStringLiteral("    AND ebi.codigo_empresa             = :codigo_empresa"),
        QStringLiteral("  ORDER BY ebi.codigo_situacao_tributaria")};
}

// The cached update statements of a register's table: the insert writes every column;
// modify and delete touch the row only as it was read, so a row another user changed or
// deleted meanwhile is refused instead of overwritten. A column the list shows otherwise
// than stored (a code cut to its whole part) is compared with the list's field that holds
// it as stored: `comoGravada` pairs such a column with that field.
struct SqlGravacaoRegistro {
    QStringList insere, altera, exclui;
    QString tabela, chave;  // whose rows' changes the company's history keeps
};
inline SqlGravacaoRegistro SqlGravaRegistro(
    const QString& tabela, const QString& chave, const QStringList& colunas, bool alteraChave,
    const QList<QPair<QString, QString>>& comoGravada = {}) {
    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        valores << u':' + c;
        if (alteraChave || c != chave) atribuicoes << c + QStringLiteral(" = :") + c;
    }
    QStringList comoLida = SqlLinhaComoLida(chave, colunas, {});
    for (const auto& [coluna, campo] : comoGravada)
        comoLida.replaceInStrings(QStringLiteral(":OLD_") + coluna,
                                  QStringLiteral(":OLD_") + campo);
    return {
        {QStringLiteral("insert into ") + tabela, u'(' + colunas.join(QStringLiteral(", ")) + u')',
         QStringLiteral("values (") + valores.join(QStringLiteral(", ")) + u')'},
        QStringList{QStringLiteral("update ") + tabela,
                    QStringLiteral("set ") + atribuicoes.join(QStringLiteral(", "))} +
            comoLida,
        QStringList{QStringLiteral("delete from ") + tabela} + comoLida,
        tabela,
        chave};
}

// Upd_Substituto: the state and its registration of the company.
inline SqlGravacaoRegistro SqlGravaSubstituto() {
    return SqlGravaRegistro(
        QStringLiteral("TAVRO_FIS.SUBSTITUTO_TRIBUTARIO"),
        QStringLiteral("ID_SUBSTITUTO_TRIBUTARIO"),
        {QStringLiteral("ID_SUBSTITUTO_TRIBUTARIO"), QStringLiteral("CODIGO_EMPRESA"),
         QStringLiteral("UF"), QStringLiteral("INSCRICAO_ESTADUAL")},
        false);
}

// udsEmpresaCST: all five columns of a benefit code, the key included.
inline SqlGravacaoRegistro SqlGravaEmpresaCST() {
    return SqlGravaRegistro(
        QStringLiteral("tavro_fis.empresa_beneficio_icms"),
        QStringLiteral("id_empresa_beneficio_icms"),
        {QStringLiteral("id_empresa_beneficio_icms"), QStringLiteral("codigo_empresa"),
         QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("codigo_beneficio"),
         QStringLiteral("operacao")},
        true);
}

// The entry CFOPs on which the company is the substituted party; the list shows each code
// cut to its whole part and keeps it as stored in CODIGO_NATUREZA_GRAVADA.
inline SqlGravacaoRegistro SqlGravaCFOPSubstituido() {
    return SqlGravaRegistro(
        QStringLiteral("tavro_fis.cfop_icmsst_substituido"),
        QStringLiteral("id_cfop_icmsst_substituido"),
        {QStringLiteral("id_cfop_icmsst_substituido"), QStringLiteral("codigo_empresa"),
         QStringLiteral("codigo_natureza_operacao")},
        true,
        {{QStringLiteral("codigo_natureza_operacao"), QStringLiteral("CODIGO_NATUREZA_GRAVADA")}});
}

// The bank histories of the company's EFD register 1601.
inline SqlGravacaoRegistro SqlGravaHistoricoBancarioEFD() {
    return SqlGravaRegistro(
        QStringLiteral("tavro_fis.empresa_historico_bancario_efd"),
        QStringLiteral("id_empresa_hist_bancario_efd"),
        {QStringLiteral("id_empresa_hist_bancario_efd"), QStringLiteral("codigo_empresa"),
         QStringLiteral("codigo_historico_bancario")},
        true);
}

// The company's other rows of a tax situation with the same operation
// (:codigo_situacao_tributaria, :operacao, :id_empresa_beneficio_icms, :codigo_empresa).
inline QStringList SqlBeneficioDuplicado() {
    return {QStringLiteral("select count(eb.operacao) qtde"),
            QStringLiteral("    from tavro_fis.empresa_beneficio_icms eb"),
            QStringLiteral("   where eb.codigo_situacao_tributaria = :codigo_situacao_tributaria"),
            QStringLiteral("     and eb.operacao                   = :operacao"),
            QStringLiteral("     and eb.id_empresa_beneficio_icms <> :id_empresa_beneficio_icms"),
            QStringLiteral("     and eb.codigo_empresa             = :codigo_empresa")};
}

// The company's other rows of a tax situation counted by operation: both ("A"), internal
// or interstate, internal ("I"), interstate ("F").
inline QStringList SqlBeneficioPorOperacao() {
    return {QStringLiteral("select count(case when operacao = 'A' then 1 else null end)qtde_a"),
            QStringLiteral(
                "     , count(case when operacao in ('I', 'F') then 1 else null end)qtde_i_f"),
            QStringLiteral("     , count(case when operacao = 'I' then 1 else null end)qtde_i"),
            QStringLiteral("     , count(case when operacao = 'F' then 1 else null end)qtde_f"),
            QStringLiteral("    from tavro_fis.empresa_beneficio_icms eb"),
            QStringLiteral("   where eb.codigo_situacao_tributaria = :codigo_situacao_tributaria"),
            QStringLiteral("     and eb.id_empresa_beneficio_icms <> :id_empresa_beneficio_icms"),
            QStringLiteral("     and eb.codigo_empresa             = :codigo_empresa")};
}

// The states offered by the tax-substitute dialog.
inline QString SqlPesquisaUF() {
    return QStringLiteral("Select uf \"Código\", Nome \"Descrição\" from Tavro_Mat.Estado");
}

// The tax situations offered by the benefit dialog.
inline QString SqlPesquisaCST() {
    return QStringLiteral(
        "SELECT /*PRG #1757*/ Descricao \"Descrição\", Codigo_situacao_tributaria \"Código\"   "
        "FROM TAVRO_FIS.Situacao_Tributaria  ORDER BY Descricao ");
}

// The column titles the two searches above give by their aliases: the search grids
// translate them from the catalog, which takes them from here.
inline const QStringList kTitulosPesquisaRegistros = {ui::tx("Código"), ui::tx("Descrição")};

}  // namespace company
