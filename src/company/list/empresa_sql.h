// The statement of the company record as the company list sends it: every company with
// the descriptions of its codes, a 33-table comma join with Oracle's outer-join markers.
// The eight payment and receipt columns hold account numbers, which several companies'
// charts may share: each is described as the accounts dialog describes it (an active
// account with that number), by a subquery that never repeats the company's row.
#pragma once

#include <QString>
#include <QStringList>

namespace company {

inline QString SqlEmpresa() {
    return QStringLiteral(R"(SELECT /*PRG #3611*/ EMPRESA.*,
       CONTA_MULTA.CONTA NUMERO_CONTA_MULTA,
       CONTA_MULTA.DESCRICAO DESCRICAO_MULTA,
       CONTA_DESCONTO.CONTA NUMERO_CONTA_DESCONTO,
       CONTA_DESCONTO.DESCRICAO DESCRICAO_DESCONTO,
       CONTA_ABATIMENTO.CONTA NUMERO_CONTA_ABATIMENTO,
       CONTA_ABATIMENTO.DESCRICAO DESCRICAO_ABATIMENTO,
       CONTA_MORA.CONTA NUMERO_CONTA_MORA,
       CONTA_MORA.DESCRICAO DESCRICAO_MORA,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.PAGAMENTO_ACRESCIMO1 AND C.ATIVA = 1) DESCRICAO_PGTO_ACRES1,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.PAGAMENTO_ACRESCIMO2 AND C.ATIVA = 1) DESCRICAO_PGTO_ACRES2,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.PAGAMENTO_DESCONTO1 AND C.ATIVA = 1) DESCRICAO_PGTO_DESC1,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.PAGAMENTO_DESCONTO2 AND C.ATIVA = 1) DESCRICAO_PGTO_DESC2,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.RECEBIMENTO_ACRESCIMO1 AND C.ATIVA = 1) DESCRICAO_REC_ACRES1,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.RECEBIMENTO_ACRESCIMO2 AND C.ATIVA = 1) DESCRICAO_REC_ACRES2,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.RECEBIMENTO_DESCONTO1 AND C.ATIVA = 1) DESCRICAO_REC_DESC1,
       (SELECT MIN(C.DESCRICAO) FROM TAVRO_FIS.CONTA_CONTABIL C
         WHERE C.CONTA = EMPRESA.RECEBIMENTO_DESCONTO2 AND C.ATIVA = 1) DESCRICAO_REC_DESC2,
       CONTA_INSS.CONTA CONTA_INSS,
       CONTA_INSS.DESCRICAO DESCRICAO_INSS,
       CONTA_PIS.CONTA CONTA_PIS,
       CONTA_PIS.DESCRICAO DESCRICAO_PIS,
       CONTA_IRRF.CONTA CONTA_IRRF,
       CONTA_IRRF.DESCRICAO DESCRICAO_IRRF,
       CONTA_CONFINS.CONTA CONTA_CONFINS,
       CONTA_CONFINS.DESCRICAO DESCRICAO_CONFINS,
       CONTA_ICMS.CONTA CONTA_ICMS,
       CONTA_ICMS.DESCRICAO DESCRICAO_ICMS,
       CONTA_FUNRURAL.CONTA CONTA_FUNRURAL,
       CONTA_FUNRURAL.DESCRICAO DESCRICAO_FUNRURAL,
       CONTA_DESPESA.CONTA NUMERO_CONTA_DESPESA,
       CONTA_DESPESA.DESCRICAO DESCRICAO_DESPESA,
       NATUREZA_DENTRO_EST.NOME DESCRICAO_DENTRO_ESTADO,
       NATUREZA_FORA_EST.NOME DESCRICAO_FORA_ESTADO,
       NATUREZA_EXP.NOME DESCRICAO_EXPORTACAO,
       NATUREZA_FATURA.NOME DESCRICAO_FATURA,
       HISTORICO_PGTO.DESCRICAO DESCRICAO_HIST_PGTO,
       HISTORICO_REC.DESCRICAO DESCRICAO_HIST_REC,
       ESTADO.NOME DESCRICAO_UF,
       TIPO_BAIXA.DESCRICAO DESCRICAO_BAIXA,
       INDICE.DESCRICAO DESCRICAO_INDICE,
       EMPENHO.DESCRICAO DESCRICAO_EMPENHO,
       b.nome "Nome do Banco",
       PAIS.CODIGO_PAIS,
       PAIS.DESCRICAO NOME_PAIS,
       TIPO_IMPOSTO_ISS.DESCRICAO DESC_TIPO_IMPOSTO_ISS,
       TIPO_IMPOSTO_ISS_RETIDO.DESCRICAO DESC_TIPO_IMPOSTO_ISS_RETIDO,
       ELF.RAZAO_SOCIAL RAZAO_EMPRESA_LOCAL_FUNDERSUL,
       ETF.DESCRICAO DESC_ESPECIE_FUNDERSUL,
       ETF.CODIGO_ESPECIE,
       FF.RAZAO_SOCIAL RAZAO_FORNECEDOR_FUNDERSUL,
       CCF.CONTA CONTA_FUNDERSUL,
       CCF.DESCRICAO DESC_CONTA_CONTABIL_FUNDERSUL,
       OCF.DESCRICAO DESC_OBJETO_FUNDERSUL,
       PF.CODIGO CODIGO_NATUREZA_PEFIN,
       PF.DESCRICAO DESCRICAO_NATUREZA_PEFIN,
       HICMS.DESCRICAO_FUNDAMENTACAO_LEGAL DESC_HICMS
  FROM TAVRO_FIS.EMPRESA,
       TAVRO_FIS.CONTA_CONTABIL CONTA_MULTA,
       TAVRO_FIS.CONTA_CONTABIL CONTA_DESCONTO,
       TAVRO_FIS.CONTA_CONTABIL CONTA_ABATIMENTO,
       TAVRO_FIS.CONTA_CONTABIL CONTA_MORA,
       TAVRO_FIS.CONTA_CONTABIL CONTA_INSS,
       TAVRO_FIS.CONTA_CONTABIL CONTA_PIS,
       TAVRO_FIS.CONTA_CONTABIL CONTA_IRRF,
       TAVRO_FIS.CONTA_CONTABIL CONTA_CONFINS,
       TAVRO_FIS.CONTA_CONTABIL CONTA_ICMS,
       TAVRO_FIS.CONTA_CONTABIL CONTA_FUNRURAL,
       TAVRO_FIS.CONTA_CONTABIL CONTA_DESPESA,
       TAVRO_MAT.ESTADO,
       TAVRO_MAT.NATUREZA_OPERACAO NATUREZA_DENTRO_EST,
       TAVRO_MAT.NATUREZA_OPERACAO NATUREZA_FORA_EST,
       TAVRO_MAT.NATUREZA_OPERACAO NATUREZA_EXP,
       TAVRO_MAT.NATUREZA_OPERACAO NATUREZA_FATURA,
       TAVRO_FIN.TIPO_BAIXA,
       TAVRO_FIN.HISTORICO_BANCARIO HISTORICO_PGTO,
       TAVRO_FIN.HISTORICO_BANCARIO HISTORICO_REC,
       TAVRO_FIN.INDICE,
       TAVRO_GER.EMPENHO,
       TAVRO_FIN.BANCO b,
       TAVRO_FIS.PAIS,
       TAVRO_FIS.TIPO_IMPOSTO TIPO_IMPOSTO_ISS,
       TAVRO_FIS.TIPO_IMPOSTO TIPO_IMPOSTO_ISS_RETIDO,
       TAVRO_FIS.EMPRESA ELF,
       TAVRO_FIN.ESPECIE_TITULO ETF,
       TAVRO_MAT.FORNECEDOR FF,
       TAVRO_FIS.CONTA_CONTABIL CCF,
       TAVRO_GER.OBJETO_CUSTO OCF,
       TAVRO_FIN.NATUREZA_PEFIN PF,
       TAVRO_FIS.HISTORICO_ICMS HICMS
 WHERE EMPRESA.UF                             = ESTADO.UF
   AND EMPRESA.CODIGO_INDICE                  = INDICE.CODIGO_INDICE (+)
   AND EMPRESA.EMPENHO_FATURA                 = EMPENHO.CODIGO_EMPENHO (+)
   AND EMPRESA.CODIGO_MULTA                   = CONTA_MULTA.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.CODIGO_DESCONTO                = CONTA_DESCONTO.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.CODIGO_ABATIMENTO              = CONTA_ABATIMENTO.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.CODIGO_MORA_DIARIA             = CONTA_MORA.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.INSS                           = CONTA_INSS.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.PIS                            = CONTA_PIS.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.IRRF                           = CONTA_IRRF.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.CONFINS                        = CONTA_CONFINS.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.ICMS                           = CONTA_ICMS.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.FUNRURAL                       = CONTA_FUNRURAL.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.CODIGO_DESPESA                 = CONTA_DESPESA.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.NATUREZA_DENTRO_ESTADO         = NATUREZA_DENTRO_EST.CODIGO_NATUREZA_OPERACAO (+)
   AND EMPRESA.NATUREZA_FORA_ESTADO           = NATUREZA_FORA_EST.CODIGO_NATUREZA_OPERACAO (+)
   AND EMPRESA.NATUREZA_EXPORTACAO            = NATUREZA_EXP.CODIGO_NATUREZA_OPERACAO (+)
   AND EMPRESA.CODIGO_NATUREZA_FATURA         = NATUREZA_FATURA.CODIGO_NATUREZA_OPERACAO (+)
   AND EMPRESA.CODIGO_TIPO_BAIXA_DEVOLUCAO    = TIPO_BAIXA.CODIGO_TIPO_BAIXA (+)
   AND EMPRESA.CODIGO_HISTORICO               = HISTORICO_PGTO.CODIGO_HISTORICO_BANCARIO (+)
   AND EMPRESA.CODIGO_HISTORICO_RECEBIMENTO   = HISTORICO_REC.CODIGO_HISTORICO_BANCARIO (+)
   AND EMPRESA.CODIGO_BANCO                   = b.codigo_banco(+)
   AND PAIS.ID_PAIS                           = EMPRESA.ID_PAIS
   AND EMPRESA.CODIGO_TIPO_IMPOSTO_ISS        = TIPO_IMPOSTO_ISS.CODIGO_TIPO_IMPOSTO (+)
   AND EMPRESA.CODIGO_TIPO_IMPOSTO_ISS_RETIDO = TIPO_IMPOSTO_ISS_RETIDO.CODIGO_TIPO_IMPOSTO (+)
   AND EMPRESA.EMPRESA_LOCAL_FUNDERSUL        = ELF.CODIGO_EMPRESA (+)
   AND EMPRESA.ESPECIE_FUNDERSUL              = ETF.SEQUENCIAL_ESPECIE_TITULO (+)
   AND EMPRESA.FORNECEDOR_FUNDERSUL           = FF.CODIGO_FORNECEDOR (+)
   AND EMPRESA.CONTA_CONTABIL_FUNDERSUL       = CCF.CODIGO_CONTA_CONTABIL (+)
   AND EMPRESA.OBJETO_CUSTO_FUNDERSUL         = OCF.CODIGO_OBJETO_CUSTO (+)
   AND EMPRESA.NATUREZA_OPERACAO_PEFIN        = PF.CODIGO (+)
   and EMPRESA.ID_HISTORICO_ICMS              = HICMS.ID_HISTORICO_ICMS (+)
 ORDER BY EMPRESA.CODIGO_EMPRESA)");
}

// A stored column as the cached updates write it: a few go through an expression.
inline QString SqlValorGravado(const QString& coluna) {
    if (coluna == u"METODO_AJUS_TIPO_CREDITO" || coluna == u"METODO_AJUS_CODIGO_AJUSTE")
        return QStringLiteral("DECODE(:%1,0,NULL,:%1)").arg(coluna);
    if (coluna == u"GERA_REGISTRO_C197_PCAT66" || coluna == u"GERA_REGISTRO_D197_PCAT66" ||
        coluna == u"GERAR_REGISTRO_D737")
        return QStringLiteral("NVL(:%1,0)").arg(coluna);
    if (coluna == u"CONS_DIF_ALIQUOTA_D737") return QStringLiteral("NVL(:%1,'I')").arg(coluna);
    return u':' + coluna;
}

// The condition of a write over a row read earlier: the key as read, and every other
// column still holding what was read, or what writing that value stores (a 0 stored as
// empty, an empty as 0), so the row stays writable after our own save. A row another
// user changed in the meantime matches nothing and the write is refused. Columns Oracle
// cannot compare with '=' (BLOB, CLOB) are left out: a change to them is not seen.
inline QStringList SqlLinhaComoLida(const QString& chave, const QStringList& colunas,
                                    const QStringList& naoComparaveis) {
    QStringList linhas{QStringLiteral("where ") + chave + QStringLiteral(" = :OLD_") + chave};
    for (const QString& c : colunas) {
        if (c == chave || naoComparaveis.contains(c)) continue;
        const QString lido = QStringLiteral(":OLD_") + c;
        QString igual = QStringLiteral("%1 = %2 OR (%1 IS NULL AND %2 IS NULL)").arg(c, lido);
        QString gravado = SqlValorGravado(c);
        if (gravado != u':' + c) {
            gravado.replace(u':' + c, lido);
            igual += QStringLiteral(" OR %1 = %2 OR (%1 IS NULL AND %2 IS NULL)").arg(c, gravado);
        }
        linhas << QStringLiteral("  and (") + igual + u')';
    }
    return linhas;
}

// The cached update statements of the company record over its stored columns; modify and
// delete touch the row only as it was read.
struct SqlGravacaoEmpresa {
    QStringList insere, altera, exclui;
};
inline SqlGravacaoEmpresa SqlGravaEmpresa(const QStringList& colunas) {
    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        valores << SqlValorGravado(c);
        if (c != u"CODIGO_EMPRESA") atribuicoes << c + QStringLiteral(" = ") + SqlValorGravado(c);
    }
    const QStringList comoLida =
        SqlLinhaComoLida(QStringLiteral("CODIGO_EMPRESA"), colunas, {QStringLiteral("LOGOTIPO")});
    return {{QStringLiteral("insert /*PRG #3611*/ into TAVRO_FIS.EMPRESA"),
             u'(' + colunas.join(QStringLiteral(", ")) + u')',
             QStringLiteral("values (") + valores.join(QStringLiteral(", ")) + u')'},
            QStringList{QStringLiteral("update /*PRG #3611*/ TAVRO_FIS.EMPRESA"),
                        QStringLiteral("set ") + atribuicoes.join(QStringLiteral(", "))} +
                comoLida,
            QStringList{QStringLiteral("delete /*PRG #3611*/ from TAVRO_FIS.EMPRESA")} + comoLida};
}

// An account number typed on the record, resolved into its key among the accounts of the
// company and of the companies it is a branch of (:numero_conta, :codigo_empresa).
inline QStringList SqlValidaConta() {
    return {
        QStringLiteral("SELECT  /* PRG # 3611 */"),
        QStringLiteral("       c.codigo_conta_contabil,"),
        QStringLiteral("       tavro_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) "
                       "possui_filhos"),
        QStringLiteral("  FROM tavro_fis.conta_contabil c"),
        QStringLiteral(" WHERE c.conta              = :numero_conta"),
        QStringLiteral("   AND (    (codigo_empresa = :codigo_empresa)"),
        QStringLiteral("          OR (codigo_empresa IN (SELECT e.codigo_empresa"),
        QStringLiteral("                                   FROM tavro_fis.filial e"),
        QStringLiteral("                                  WHERE e.codigo_empresa_filial = "
                       ":codigo_empresa))"),
        QStringLiteral("        )")};
}

// Whether an account is an active analytic account of the company or of a company it is
// a branch of (:empresa, :conta).
inline QString SqlContaAtiva() {
    return QStringLiteral(
        "SELECT Ativa      FROM TAVRO_FIS.Conta_Contabil      WHERE (      (codigo_empresa = "
        ":empresa)      OR "
        "(codigo_empresa IN (SELECT e.codigo_empresa      FROM tavro_fis.filial e      WHERE "
        "e.codigo_empresa_filial = :empresa)))      AND Ativa = 1      AND conta = :conta      AND "
        "tavro_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0");
}

// The invoicing commitment, active, financial and an analytic account (:CODIGO_EMPENHO).
inline QStringList SqlEmpenhoFatura() {
    return {QStringLiteral(" SELECT /*PRG #4049*/ E.CODIGO_EMPENHO "),
            QStringLiteral("   FROM TAVRO_GER.EMPENHO E, TAVRO_FIS.CONTA_CONTABIL CC "),
            QStringLiteral("  WHERE E.ATIVO                   = 1 "),
            QStringLiteral("And tipo_empenho_financeiro = 1 "),
            QStringLiteral("    AND E.CODIGO_EMPENHO = CC.CONTA "),
            QStringLiteral(
                "       AND TAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = "
                "0       "),
            QStringLiteral("    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO ")};
}

// The Fundersul cost object, active and allowed for the account
// (:codigo_conta_contabil, :codigo_objeto_custo).
inline QStringList SqlObjetoCustoFundersul() {
    return {
        QStringLiteral("SELECT /*PRG# 4049*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO "
                       "\"Descrição\" FROM TAVRO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM tavro_fis.conta_contabil_objeto_custo co "
                       "WHERE co.codigo_objeto_custo = o.codigo_objeto_custo "),
        QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
        QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo")};
}

// The Fundersul account: active, visible to finance, analytic, of the company or of a
// company it is a branch of (:CONTA, :CODIGO_EMPRESA).
inline QStringList SqlContaFundersul() {
    return {QStringLiteral(" SELECT /*PRG# 4049*/ CC.CONTA  "),
            QStringLiteral("    FROM TAVRO_FIS.CONTA_CONTABIL CC   "),
            QStringLiteral("   WHERE CC.ATIVA                   = 1    "),
            QStringLiteral("     AND CC.VISIVEL_FINANCEIRO      = 1     "),
            QStringLiteral("     AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR  "),
            QStringLiteral("            (       CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA  "),
            QStringLiteral("                                         FROM TAVRO_FIS.FILIAL E   "),
            QStringLiteral("                                        WHERE E.CODIGO_EMPRESA_FILIAL "
                           "= :CODIGO_EMPRESA))) "),
            QStringLiteral(
                "     AND TAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
                "          "),
            QStringLiteral("    AND CC.CONTA = :CONTA    ")};
}

}  // namespace company
