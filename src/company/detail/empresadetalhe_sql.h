// The statements of the company detail window: its fixed lists, the checks run on leaving
// a field, and the search statement and condition of each lookup. The window sends what
// these return, and the statement corpus test runs the same texts.
#pragma once

#include <QString>
#include <QStringList>

#include "ui/translation.h"

namespace company {

// Branches of activity ("Ramo de Atividade"), sorted by the union.
inline QStringList SqlAtividades() {
    return {QStringLiteral("SELECT 'AGRI' SIGLA, 'AGRICOLA' DESCRICAO FROM DUAL UNION"),
            QStringLiteral("SELECT 'ESCO' SIGLA, 'ESCOLA' DESCRICAO FROM DUAL UNION"),
            QStringLiteral("SELECT 'FRIG' SIGLA, 'FRIGORIFICO' DESCRICAO FROM DUAL UNION"),
            QStringLiteral("SELECT 'OUTR' SIGLA, 'OUTROS' DESCRICAO FROM DUAL UNION"),
            QStringLiteral("SELECT 'SOAP' SIGLA, 'SABAO' DESCRICAO FROM DUAL UNION"),
            QStringLiteral("SELECT 'TRAN' SIGLA, 'TRANSPORTADORA' DESCRICAO FROM DUAL UNION"),
            QStringLiteral("SELECT 'USIN' SIGLA, 'USINA' DESCRICAO FROM DUAL")};
}

// Tax regimes ("Código do Regime Tributário").
inline QStringList SqlRegimesTributarios() {
    return {
        QStringLiteral("SELECT 1 CODIGO, '1 - Simples Nacional' DESCRICAO FROM DUAL UNION"),
        QStringLiteral("SELECT 2 CODIGO, '2 - Simples Nacional -Excesso de sublimite de receita "
                       "bruta' DESCRICAO FROM DUAL UNION"),
        QStringLiteral("SELECT 3 CODIGO, '3 - Regime Normal' DESCRICAO FROM DUAL")};
}

// Publication days of the SERASA reconciliation file, in this order.
inline QStringList SqlPublicacoesSerasa() {
    return {QStringLiteral("SELECT 1 CODIGO, '1º Sábado do Mês' DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 2 CODIGO, '2º Sábado do Mês' DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 3 CODIGO, '3º Sábado do Mês' DESCRICAO FROM DUAL")};
}

// The installation's own CNPJ mask, when it has one.
inline QString SqlMascaraCNPJ() {
    return QStringLiteral("select mascara_cnpj from tavro.config_tavro");
}

// The postal code left in the CEP field (:CEP).
inline QString SqlVerificaCEP() {
    return QStringLiteral(
        "SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO "
        "\"Cidade\", C.UF \"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C   WHERE "
        "CEP.CODIGO_CIDADE = C.ID_CIDADE  AND CEP.CEP = :CEP ");
}

// The postal code search.
inline QString SqlPesquisaCEP() {
    return QStringLiteral(
        "SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO "
        "\"Cidade\", C.UF \"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C  WHERE "
        "CEP.CODIGO_CIDADE = C.ID_CIDADE");
}

// Whether the company has point-of-sale parameters (:CODIGO_EMPRESA).
inline QStringList SqlPontoDeVenda() {
    return {QStringLiteral(" SELECT /*PRG #5998*/ 1             "),
            QStringLiteral("   FROM TAVRO_PDV.PARAMETRO_EMPRESA "),
            QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// The commitment typed for invoicing (:codigo_empenho).
inline QStringList SqlVerificaEmpenho() {
    return {QStringLiteral(
                " Select /*PRG #5998*/ ativo, tipo_empenho_financeiro from tavro_ger.empenho "),
            QStringLiteral("  Where codigo_empenho = :codigo_empenho ")};
}

// ---------------------------------------------------------------------------------------
// Lookups: the word-search statements, and the condition of the account descriptions.

inline QString SqlPesquisaEstado() {
    return QStringLiteral(
        "Select /*PRG #5998*/ uf \"Código\", Nome \"Descrição\" from Tavro_Mat.Estado");
}

inline QString SqlPesquisaPais() {
    return QStringLiteral(
        "Select /*PRG #5998*/ codigo_pais \"Código\", descricao \"Nome\" from Tavro_Fis.Pais");
}

inline QString SqlPesquisaBanco() {
    return QStringLiteral(
        "Select /*PRG #5998*/ CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" from "
        "Tavro_Fin.Banco");
}

// The accounts of the company and of the companies it is a branch of, active only.
inline QString SqlCondicaoContas(qint64 codigoEmpresa) {
    return QStringLiteral(
               "(    (codigo_empresa = %1)"
               "  OR (codigo_empresa IN (SELECT e.codigo_empresa"
               "                           FROM tavro_fis.filial e"
               "                          WHERE e.codigo_empresa_filial = %1))"
               ")"
               "AND Ativa = 1")
        .arg(codigoEmpresa);
}

// Those accounts that are analytic.
inline QString SqlPesquisaConta(qint64 codigoEmpresa) {
    return QStringLiteral(
               "SELECT Conta \"Conta Contábil\", Descricao \"Descrição\""
               "  FROM TAVRO_FIS.Conta_Contabil"
               " WHERE (    (codigo_empresa = %1 )"
               "         OR (codigo_empresa IN (SELECT e.codigo_empresa"
               "                                  FROM tavro_fis.filial e"
               "                                 WHERE e.codigo_empresa_filial = %1 ))"
               "       )"
               "   AND Ativa = 1"
               "   AND tavro_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 ")
        .arg(codigoEmpresa);
}

inline QString SqlPesquisaHistorico() {
    return QStringLiteral(
        "Select /*PRG #5998*/ Codigo_Historico_Bancario \"Código\", Descricao \"Descrição\" "
        "from Tavro_Fin.Historico_Bancario");
}

inline QString SqlPesquisaIndice() {
    return QStringLiteral(
        "Select /*PRG #5998*/ Codigo_Indice \"Código\", Descricao \"Descrição\" from "
        "Tavro_Fin.Indice");
}

inline QString SqlPesquisaNaturezaPefin() {
    return QStringLiteral(
        "Select CODIGO \"Código\", DESCRICAO \"Descrição\" from tavro_fin.natureza_pefin");
}

inline QString SqlPesquisaNatureza() {
    return QStringLiteral(
        "Select /*PRG #5998*/ Codigo_Natureza_Operacao \"Código\", Nome \"Descrição\" from "
        "Tavro_Mat.Natureza_Operacao");
}

inline QString SqlPesquisaTipoBaixa() {
    return QStringLiteral(
        "Select /*PRG #5998*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" from "
        "Tavro_Fin.Tipo_Baixa");
}

// Active financial commitments; with a unified chart of accounts only those that are
// also analytic accounts.
inline QString SqlPesquisaEmpenho(bool planoContasUnificado) {
    QString sql = QStringLiteral(
        " SELECT /*PRG #5998*/ distinct X.* FROM(  Select  Codigo_Empenho \"Código\", "
        "Descricao \"Descrição\" from Tavro_Ger.Empenho  Where ativo = 1  And "
        "tipo_empenho_financeiro = 1  )X    ");
    if (planoContasUnificado)
        sql += QStringLiteral(
            "     ,tavro_fis.conta_contabil cc "
            " WHERE x.\"Código\" = cc.conta "
            "  AND tavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
    return sql;
}

// ---------------------------------------------------------------------------------------
// "Fundersul"

// One account of the company or of its branches with its cost objects: the single one
// when there is exactly one (:conta, :codigo_empresa).
inline QStringList SqlContaContabilFundersul() {
    return {QStringLiteral("SELECT /*PRG# 5998*/ Tmp.*,"),
            QStringLiteral("       o.descricao"),
            QStringLiteral(" FROM("),
            QStringLiteral("SELECT c.conta,"),
            QStringLiteral("       c.possui_centro_custo,"),
            QStringLiteral("       (SELECT COUNT(1) FROM tavro_fis.conta_contabil_objeto_custo co"),
            QStringLiteral("         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) "
                           "possui_objeto_custo,"),
            QStringLiteral(
                "       decode((SELECT COUNT(1) FROM tavro_fis.conta_contabil_objeto_custo co"),
            QStringLiteral(
                "                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),1,"),
            QStringLiteral("              (SELECT co.codigo_objeto_custo FROM "
                           "tavro_fis.conta_contabil_objeto_custo co"),
            QStringLiteral("                WHERE co.codigo_conta_contabil = "
                           "c.codigo_conta_contabil),NULL) codigo_objeto_custo,"),
            QStringLiteral("       c.codigo_conta_contabil"),
            QStringLiteral("  FROM tavro_fis.conta_contabil c"),
            QStringLiteral(" WHERE c.conta = :conta"),
            QStringLiteral("   AND ((c.codigo_empresa = :codigo_empresa) OR"),
            QStringLiteral("               (codigo_empresa IN (SELECT e.codigo_empresa"),
            QStringLiteral("                                     FROM tavro_fis.filial e"),
            QStringLiteral("                                    WHERE e.codigo_empresa_filial = "
                           ":codigo_empresa)))"),
            QStringLiteral(")tmp,"),
            QStringLiteral(" tavro_ger.objeto_custo o"),
            QStringLiteral(" WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)")};
}

// The account left in "Conta Contábil", of any company: the first row decides (:conta).
inline QStringList SqlVerificaContaFundersul() {
    return {QStringLiteral(
                "Select /*PRG# 5998*/ ativa, visivel_financeiro from tavro_fis.conta_contabil "),
            QStringLiteral(" Where conta = :conta ")};
}

// The cost object left in "Objeto Custo" (:codigo_objeto_custo).
inline QStringList SqlVerificaObjetoCusto() {
    return {QStringLiteral("Select /*PRG# 5998*/ Ativo From Tavro_Ger.Objeto_Custo "),
            QStringLiteral(" Where Codigo_Objeto_Custo = :codigo_objeto_custo ")};
}

inline QString SqlPesquisaEmpresaLocal() {
    return QStringLiteral(
        "SELECT /*PRG# 5998*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM "
        "TAVRO_FIS.EMPRESA ");
}

inline QString SqlPesquisaEspecie() {
    return QStringLiteral(
        "SELECT /*PRG# 5998*/ (CODIGO_ESPECIE||' - '||DESCRICAO) \"Descrição\", CODIGO_ESPECIE "
        "\"Código\" FROM TAVRO_FIN.ESPECIE_TITULO");
}

inline QString SqlPesquisaFornecedor() {
    return QStringLiteral(
        "Select /*PRG #5998*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" "
        "from Tavro_mat.fornecedor ");
}

// Accounts of the company and of the companies it is a branch of, analytic, active and
// visible to finance.
inline QString SqlPesquisaContaFundersul(qint64 codigoEmpresa) {
    return QStringLiteral(
               "SELECT /*PRG# 5998*/ cc.Descricao \"Descrição\", cc.conta \"Conta\"                "
               "FROM tavro_fis.conta_contabil cc                                WHERE cc.ativa = 1 "
               "                                                AND cc.visivel_financeiro = 1      "
               "           AND ((cc.codigo_empresa =  %1) OR               "
               "                    (       codigo_empresa IN (SELECT e.codigo_empresa  "
               "                                                 FROM tavro_fis.filial e  "
               "                                                WHERE e.codigo_empresa_filial =  "
               "%1 ))) "
               "                AND "
               "tavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 ")
        .arg(codigoEmpresa);
}

// Every active cost object.
inline QString SqlPesquisaObjetoCusto() {
    return QStringLiteral(
        "SELECT /*PRG# 5998*/ Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" "
        "  FROM TAVRO_GER.OBJETO_CUSTO                              "
        " WHERE Ativo = 1                                           ");
}

// The active cost objects an account allows, in code order.
inline QString SqlPesquisaObjetoCustoConta(qint64 codigoContaContabil) {
    return QStringLiteral(
               "SELECT /*PRG# 5998*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo \"Código\"   "
               "                  FROM TAVRO_GER.OBJETO_CUSTO T                       WHERE "
               "T.ATIVO = 1                                      AND exists (select 1 from "
               "tavro_fis.conta_contabil_objeto_custo co                where "
               "co.codigo_objeto_custo = t.codigo_objeto_custo                  and "
               "co.codigo_conta_contabil = %1"
               " ) ORDER BY \"Código\" ")
        .arg(codigoContaContabil);
}

inline QString SqlPesquisaHistoricoICMS() {
    return QStringLiteral(
        "SELECT HICMS.ID_HISTORICO_ICMS \"Histórico\"      , HICMS.CODIGO_SUBITEM \"Código\"      "
        ", HICMS.DESCRICAO_FUNDAMENTACAO_LEGAL \"Descrição\"   FROM TAVRO_FIS.HISTORICO_ICMS "
        "HICMS");
}

// ---------------------------------------------------------------------------------------
// "Parâmetros Contábeis/Fiscais"

// Every account of the chart, of every company, active or not: the number chosen is
// resolved into its key when the company is saved.
inline QString SqlPesquisaContaFiscal() {
    return QStringLiteral(
        "Select /*PRG #5998*/ conta \"Conta\", Descricao \"Descrição\", classificacao "
        "\"Classificação\" from TAVRO_FIS.Conta_Contabil");
}

inline QString SqlPesquisaTipoImposto() {
    return QStringLiteral(
        "SELECT /*PRG #5998*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Descrição\" "
        "FROM TAVRO_FIS.TIPO_IMPOSTO T ORDER BY T.DESCRICAO");
}

// The PIS/COFINS adjustment codes of the cumulative regime (q_ajuste).
inline QStringList SqlAjustePisCofins() {
    return {QStringLiteral("select /*PRG #5998*/ * from tavro_fis.ajuste_pis_cofins"),
            QStringLiteral("order by codigo_ajuste")};
}

// The adjustment codes of the automatic launching, with code 0 for none (qryCodigoAjuste).
inline QStringList SqlCodigoAjuste() {
    return {QStringLiteral("select /*PRG #5998*/ codigo_ajuste, descricao,"),
            QStringLiteral("       codigo_ajuste || ' - ' || descricao desc_ajuste"),
            QStringLiteral("  from tavro_fis.ajuste_pis_cofins"),
            QStringLiteral("union all"),
            QStringLiteral("select 0, 'Nenhum', 0 || ' - ' || 'Nenhum' from dual"),
            QStringLiteral("order by 1")};
}

// The credit types of the automatic launching, with code 0 for none (qryTipoCredito).
inline QStringList SqlTipoCredito() {
    return {QStringLiteral("select /*PRG #5998*/ codigo_credito,"),
            QStringLiteral("       codigo_credito || ' - ' || descricao codigo_descricao,"),
            QStringLiteral("       descricao"),
            QStringLiteral("  from tavro_fis.tipo_credito_pis_cofins"),
            QStringLiteral("union all"),
            QStringLiteral("select 0, 0 || ' - ' || 'Nenhum', 'Nenhum' from dual"),
            QStringLiteral("order by 1")};
}

// The entry CFOPs on which the company is the substituted party (:codigo_empresa): the code
// shown cut to its whole part, and as stored, which its writes compare.
inline QStringList SqlCFOPSubstituido() {
    return {
        QStringLiteral("select /*PRG# */c.id_cfop_icmsst_substituido"),
        QStringLiteral("    ,  c.codigo_empresa"),
        QStringLiteral("    ,  trunc(c.codigo_natureza_operacao)codigo_natureza_operacao"),
        QStringLiteral("    ,  c.codigo_natureza_operacao codigo_natureza_gravada"),
        QStringLiteral("    ,  n.nome"),
        QStringLiteral("  from tavro_fis.cfop_icmsst_substituido c"),
        QStringLiteral("  inner join tavro_mat.natureza_operacao n"),
        QStringLiteral("          on (c.codigo_natureza_operacao = n.codigo_natureza_operacao)"),
        QStringLiteral(" where c.codigo_empresa = :codigo_empresa")};
}

// The entry natures the company's list does not hold yet.
inline QString SqlPesquisaCFOPSubstituido(qint64 codigoEmpresa) {
    return QStringLiteral(
               "select tmp.codigo_natureza_operacao \"Código\"\n"
               "     , tmp.nome \"Descrição\"\n"
               "  from (select trunc(n.codigo_natureza_operacao) codigo_natureza_operacao\n"
               "             , n.nome\n"
               "          from tavro_mat.natureza_operacao n\n"
               "         where not exists (select 1\n"
               "                             from tavro_fis.cfop_icmsst_substituido c\n"
               "                            where c.codigo_natureza_operacao = "
               "n.codigo_natureza_operacao\n"
               "                              and c.codigo_empresa = %1)\n"
               "           and n.operacao = 'E'\n"
               "         order by n.codigo_natureza_operacao) tmp")
        .arg(codigoEmpresa);
}

// ---------------------------------------------------------------------------------------
// "EFD"

// The bookkeeping forms of the SPED, in this order (Q_FormaEscrituracao).
inline QStringList SqlFormaEscrituracao() {
    return {QStringLiteral("SELECT 'G' CODIGO, 'G - Livro Diário (Completo, sem escrituração "
                           "auxiliar)' DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'R' CODIGO, 'R - Livro Diário com Escrituração Resumida (com "
                           "escrituração auxiliar)' DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'A' CODIGO, 'A - Livro Diário Auxiliar ao Diário com "
                           "Escrituração Resumida' DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'B' CODIGO, 'B - Livro Balancetes Diários e Balanços' "
                           "DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'Z' CODIGO, 'Z - Razão Auxiliar' DESCRICAO FROM DUAL")};
}

// The bank histories of the company's register 1601 (:codigo_empresa).
inline QStringList SqlHistoricoBancarioEFD() {
    return {
        QStringLiteral("select /*PRG# */ e.id_empresa_hist_bancario_efd"),
        QStringLiteral("   ,   e.codigo_empresa"),
        QStringLiteral("   ,   e.codigo_historico_bancario"),
        QStringLiteral("   ,   h.descricao"),
        QStringLiteral("  from tavro_fis.empresa_historico_bancario_efd e"),
        QStringLiteral("  inner join tavro_fin.historico_bancario h"),
        QStringLiteral("          on(e.codigo_historico_bancario = h.codigo_historico_bancario)"),
        QStringLiteral("  where e.codigo_empresa = :codigo_empresa")};
}

// The credit bank histories the company's register does not hold yet.
inline QString SqlPesquisaHistoricoBancarioEFD(qint64 codigoEmpresa) {
    return QStringLiteral(
               "select tmp.codigo_historico_bancario \"Código\"\n"
               "     , tmp.descricao \"Descrição\"\n"
               "  from (select hist.codigo_historico_bancario\n"
               "             , hist.descricao\n"
               "          from tavro_fin.historico_bancario hist\n"
               "          left join tavro_fis.historico h\n"
               "                 on (hist.codigo_historico = h.codigo_historico)\n"
               "          left join tavro_fin.especie_movimento em\n"
               "                 on (hist.codigo_especie_movimento = "
               "em.codigo_especie_movimento)\n"
               "         where not exists (select 1\n"
               "                             from tavro_fis.empresa_historico_bancario_efd efd\n"
               "                            where efd.codigo_historico_bancario = "
               "hist.codigo_historico_bancario\n"
               "                              and efd.codigo_empresa = %1)\n"
               "           and em.tipo = 'C'\n"
               "         order by hist.codigo_historico_bancario) tmp")
        .arg(codigoEmpresa);
}

// The column titles these searches give by their aliases: the search grids translate them
// from the catalog, which takes them from here.
inline const QStringList kTitulosPesquisas = {ui::tx("Código"),
                                              ui::tx("Descrição"),
                                              ui::tx("Nome"),
                                              ui::tx("Nome do Banco"),
                                              ui::tx("Conta Contábil"),
                                              ui::tx("Razão Social"),
                                              ui::tx("Conta"),
                                              ui::tx("Nome do Fornecedor"),
                                              ui::tx("Histórico"),
                                              ui::tx("Classificação"),
                                              ui::tx("CEP"),
                                              ui::tx("Logradouro"),
                                              ui::tx("Cidade"),
                                              ui::tx("Estado")};

}  // namespace company
