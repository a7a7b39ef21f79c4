// The statements of the benefit-code update window: the company's header, the fiscal
// service's address, the local copy of the official table, its refill and its lock, what
// it holds of a state, the divergence list, the codes in force for a choice, the checks
// before a choice is kept, and the two blocks that correct the company's register. The
// window and the statement corpus test send the same texts.
#pragma once

#include <QString>
#include <QStringList>

#include "db/dialect/translator.h"
#include "ui/translation.h"

namespace company {

// The company's name and state (:codigo_empresa).
inline QStringList SqlBeneficioEmpresa() {
    return {QStringLiteral("select e.codigo_empresa ||' '|| e.razao_social descricao_empresa"),
            QStringLiteral("      ,upper(e.uf) uf"), QStringLiteral("      ,e.codigo_empresa"),
            QStringLiteral("  from tavro_fis.empresa e"),
            QStringLiteral(" where e.codigo_empresa = :codigo_empresa")};
}

inline QStringList SqlUrlServicoFiscal() {
    return {QStringLiteral(" select c.url_base_webservice_fiscal "),
            QStringLiteral("   from tavro.config_tavro c         ")};
}

// The local copy is shared by every user: a load replaces the rows of one state (:uf,
// upper case) only, inside the transaction that writes the new ones. Rows an older load
// stored in lower case or with spaces go too.
inline QStringList SqlLimpaBeneficiosWS() {
    return {QStringLiteral("delete from tavro_fis.beneficio_icms_ws cc"),
            QStringLiteral(" where upper(trim(cc.uf)) = :uf")};
}

// The lock a load of a state's rows holds for its transaction, so that two loads of one
// state run one after the other (on a server; SQLite's writers already do).
inline QString TravaBeneficiosWS(const QString& uf) {
    return QStringLiteral("TAVRO_FIS.BENEFICIO_ICMS_WS ") + uf;
}

// What the local copy holds of a state (:uf): its rows and the service's newest stamp.
inline QStringList SqlCopiaBeneficiosWS() {
    return {QStringLiteral("select count(*) qtde, max(ws.data_ultima_atualizacao) atualizacao"),
            QStringLiteral("  from tavro_fis.beneficio_icms_ws ws"),
            QStringLiteral(" where ws.uf = :uf")};
}

inline QStringList SqlBeneficiosWS() {
    return {QStringLiteral("select * from tavro_fis.Beneficio_ICMS_ws")};
}

// The update object of the local copy; a row is known by its code, state and CST.
struct SqlGravacaoBeneficioWS {
    QStringList insere, altera, exclui;
};
inline SqlGravacaoBeneficioWS SqlGravaBeneficiosWS() {
    return {{QStringLiteral("insert into tavro_fis.beneficio_icms_ws"),
             QStringLiteral("  (codigo_beneficio, uf, cst, inicio_vigencia, fim_vigencia,"),
             QStringLiteral("   data_ultima_atualizacao, operacao)"), QStringLiteral("values"),
             QStringLiteral("  (:codigo_beneficio, :uf, :cst, :inicio_vigencia, :fim_vigencia,"),
             QStringLiteral("   :data_ultima_atualizacao, :operacao)")},
            {QStringLiteral("update tavro_fis.beneficio_icms_ws"),
             QStringLiteral("   set inicio_vigencia = :inicio_vigencia,"),
             QStringLiteral("       fim_vigencia = :fim_vigencia,"),
             QStringLiteral("       data_ultima_atualizacao = :data_ultima_atualizacao,"),
             QStringLiteral("       operacao = :operacao"),
             QStringLiteral(" where codigo_beneficio = :old_codigo_beneficio"),
             QStringLiteral("   and uf = :old_uf"), QStringLiteral("   and cst = :old_cst")},
            {QStringLiteral("delete from tavro_fis.beneficio_icms_ws"),
             QStringLiteral(" where codigo_beneficio = :old_codigo_beneficio"),
             QStringLiteral("   and uf = :old_uf"), QStringLiteral("   and cst = :old_cst")}};
}

// The CSTs to include (a code in force, no register row) and the register rows whose code
// has expired (:CODIGO_EMPRESA, twice); the blank columns hold what the user picks. The
// local copy holds every state's table, so both halves read the company's state (:UF) only.
inline QString SqlBeneficioFiscalDivergente() {
    return QStringLiteral(R"(SELECT X.*, DECODE(NVL(X.EXPIRADO,0),0,'Não','Sim') DESC_EXPIRADO
  FROM (
        --INCLUSÃO OS QUE AINDA NÃO ESTÃO
        SELECT S.CODIGO_SITUACAO_TRIBUTARIA CST,
                S.DESCRICAO DESC_CST,
                NULL CODIGO_BENEFICIO_ATUAL,
                NULL OPERACAO_BENEFICIO_ATUAL,
                NULL DESC_OPERACAO_BENEFICIO_ATUAL,
                NULL INICIO_VIGENCIA,
                NULL FIM_VIGENCIA,
                0 EXPIRADO,
                'Incluir' OPERACAO,
                LPAD(' ',30) CODIGO_BENEFICIO_SUGERIDO,
                ' ' OPERACAO_BENEFICIO_SUGERIDO,
                LPAD(' ',20) DESC_OPERACAO_BENEF_SUGERIDO,
                0 APLICAR
          FROM TAVRO_FIS.SITUACAO_TRIBUTARIA S,
                TAVRO_FIS.Beneficio_ICMS_WS   WS
         WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST
           AND WS.UF = :UF
           AND (TRUNC(SYSDATE) >= TRUNC(NVL( WS.INICIO_VIGENCIA, SYSDATE))OR (WS.INICIO_VIGENCIA IS NULL))
           AND (TRUNC(SYSDATE) <= TRUNC(NVL( WS.FIM_VIGENCIA, SYSDATE))  OR ( WS.FIM_VIGENCIA IS NULL))
           AND NOT EXISTS
         (SELECT 1
                  FROM TAVRO_FIS.EMPRESA_BENEFICIO_ICMS E
                 WHERE E.CODIGO_SITUACAO_TRIBUTARIA = WS.CST
                   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA)
         GROUP BY S.CODIGO_SITUACAO_TRIBUTARIA, S.DESCRICAO
        UNION
        --ALTERACAO
        SELECT S.CODIGO_SITUACAO_TRIBUTARIA,
               S.DESCRICAO DESC_SITUACAO_TRIBUTARIA,
               E.CODIGO_BENEFICIO CODIGO_BENEFICIO_ATUAL,
               WS.OPERACAO OPERACAO_BENEFICIO_ATUAL,
               CASE NVL(WS.OPERACAO,'A')
                  WHEN 'I' THEN 'Interna'
                  WHEN 'F' THEN 'Interestadual'
               ELSE
                 'Ambas'
               END DESC_OPERACAO_BENEFICIO_ATUAL,
               WS.INICIO_VIGENCIA,
               WS.FIM_VIGENCIA,
               1 EXPIRADO,
               'Atualizar' OPERACAO,
               LPAD(' ',30) CODIGO_BENEFICIO_SUGERIDO,
               ' ' OPERACAO_BENEFICIO_SUGERIDO,
               LPAD(' ',20) DESC_OPERACAO_BENEF_SUGERIDO,
               0 APLICAR
          FROM TAVRO_FIS.Beneficio_ICMS_WS      WS,
               TAVRO_FIS.SITUACAO_TRIBUTARIA    S,
               TAVRO_FIS.EMPRESA_BENEFICIO_ICMS E
         WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST
           AND E.CODIGO_SITUACAO_TRIBUTARIA = WS.CST
           AND WS.UF = :UF
           AND E.CODIGO_BENEFICIO = WS.CODIGO_BENEFICIO
           AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND WS.FIM_VIGENCIA <= SYSDATE
           AND WS.FIM_VIGENCIA IS NOT NULL
           ) X
 ORDER BY X.CST)");
}

// The codes in force today (whole days) for a CST in a state: the search of a choice.
inline QString SqlBeneficiosVigentes(const QString& uf, const QString& cst) {
    return QStringLiteral(
               " SELECT WS.CODIGO_BENEFICIO \"Código Benefício\",\n"
               "        CASE NVL(WS.OPERACAO,'A')\n"
               "          WHEN 'I' THEN 'Interna'\n"
               "          WHEN 'F' THEN 'Interestadual'\n"
               "        ELSE\n"
               "          'Ambas'\n"
               "        END \"Operação\",\n"
               "        WS.INICIO_VIGENCIA  \"Início Vigência\" ,\n"
               "        WS.FIM_VIGENCIA     \"Fim Vigência\"\n"
               "   FROM TAVRO_FIS.Beneficio_ICMS_WS      WS,\n"
               "        TAVRO_FIS.SITUACAO_TRIBUTARIA    S\n"
               "  WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST\n"
               "    AND (TRUNC(SYSDATE) >= TRUNC(NVL( WS.INICIO_VIGENCIA, SYSDATE))OR "
               "(WS.INICIO_VIGENCIA IS NULL))\n"
               "    AND (TRUNC(SYSDATE) <= TRUNC(NVL( WS.FIM_VIGENCIA, SYSDATE))  OR ( "
               "WS.FIM_VIGENCIA IS NULL))\n"
               "    AND WS.UF  = ") +
           db::quotedLiteral(uf) + QStringLiteral("\n    AND WS.CST = ") + db::quotedLiteral(cst);
}

// The column titles the search above gives by its aliases: the search grid translates them
// from the catalog, which takes them from here.
inline const QStringList kTitulosBeneficiosVigentes = {
    ui::tx("Código Benefício"), ui::tx("Operação"), ui::tx("Início Vigência"),
    ui::tx("Fim Vigência")};

// The operation of a code in force (:codigo, :uf, :cst).
inline QStringList SqlOperacaoBeneficio() {
    return {QStringLiteral("SELECT NVL(WS.OPERACAO,'A')OPERACAO"),
            QStringLiteral("  FROM TAVRO_FIS.BENEFICIO_ICMS_WS WS"),
            QStringLiteral(" WHERE WS.CODIGO_BENEFICIO = :codigo"),
            QStringLiteral("   AND WS.UF = :uf"),
            QStringLiteral("   AND WS.CST = :cst"),
            QStringLiteral("   AND (TRUNC(SYSDATE) >= TRUNC(NVL( WS.INICIO_VIGENCIA, SYSDATE))OR "
                           "(WS.INICIO_VIGENCIA IS NULL))"),
            QStringLiteral("   AND (TRUNC(SYSDATE) <= TRUNC(NVL( WS.FIM_VIGENCIA, SYSDATE))  OR ( "
                           "WS.FIM_VIGENCIA IS NULL))")};
}

// The two checks of a chosen code (:codigo, :uf, :cst), joined to the CSTs: rows of the
// code that ended by now (date and time), and rows of the code at all.
inline QStringList SqlBeneficioExpirado() {
    return {QStringLiteral("SELECT COUNT(*) QTDE"),
            QStringLiteral("  FROM TAVRO_FIS.BENEFICIO_ICMS_WS WS,"),
            QStringLiteral("       TAVRO_FIS.SITUACAO_TRIBUTARIA S"),
            QStringLiteral(" WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST"),
            QStringLiteral("   AND WS.CODIGO_BENEFICIO = :codigo"),
            QStringLiteral("   AND WS.UF = :uf"),
            QStringLiteral("   AND WS.CST = :cst"),
            QStringLiteral("   AND WS.FIM_VIGENCIA IS NOT NULL"),
            QStringLiteral("   AND WS.FIM_VIGENCIA <= SYSDATE")};
}
inline QStringList SqlBeneficioExistente() {
    return {QStringLiteral("SELECT COUNT(*) QTDE"),
            QStringLiteral("  FROM TAVRO_FIS.BENEFICIO_ICMS_WS WS,"),
            QStringLiteral("       TAVRO_FIS.SITUACAO_TRIBUTARIA S"),
            QStringLiteral(" WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST"),
            QStringLiteral("   AND WS.CODIGO_BENEFICIO = :codigo"),
            QStringLiteral("   AND WS.UF = :uf"),
            QStringLiteral("   AND WS.CST = :cst")};
}

// The corrections, each committed by itself.
inline QString SqlAtualizaBeneficioEmpresa() {
    return QStringLiteral(
        " begin\n"
        "   update tavro_fis.empresa_beneficio_icms\n"
        "      set codigo_beneficio = :codigo_beneficio\n"
        "      ,   operacao         = :operacao\n"
        "    where codigo_empresa   = :codigo_empresa\n"
        "      and codigo_situacao_tributaria = :codigo_situacao_tributaria;\n"
        "   commit;\n"
        " end;");
}
inline QString SqlInsereBeneficioEmpresa() {
    return QStringLiteral(
        "begin\n"
        "   insert into tavro_fis.empresa_beneficio_icms\n"
        "     (id_empresa_beneficio_icms,\n"
        "      codigo_empresa,\n"
        "      codigo_situacao_tributaria,\n"
        "      codigo_beneficio,\n"
        "      operacao\n"
        "      )\n"
        "   values\n"
        "     (:id_empresa_beneficio_icms,\n"
        "      :codigo_empresa,\n"
        "      :codigo_situacao_tributaria,\n"
        "      :codigo_beneficio,\n"
        "      :operacao\n"
        "     );\n"
        "   commit;\n"
        "end;");
}

}  // namespace company
