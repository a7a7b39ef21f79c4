// Statements of the windows still to be made (the fiscal pages, the EFD registers, the
// benefit-code update): the client's contract for them until each moves to its window's
// statement header, when its window is made, and is dropped from here.
#include "corpus.h"

namespace corpus {
namespace {

// Builds the pending entries. Each query(...) entry carries a name, the statement text, its binds
// and a check run on the opened result. Each exec(...) entry carries a name, the statement, its
// binds, then a select run afterwards and the single value that select must return.
std::vector<Entry> pending() {
    // The two correction blocks touch company 1's register. The update moves CST 00 (row id 1) to
    // MS800009. The insert binds operacao as empty text, and its check expects exactly one row
    // whose operation is null. The delete block must leave the official table with zero rows,
    // while the plain select over that table must expose seven columns.
    return {
        query(
            "benefit update header",
            "select e.codigo_empresa ||' '|| e.razao_social descricao_empresa\n      ,upper(e.uf) "
            "uf\n      ,e.codigo_empresa\n  from tavro_fis.empresa e\n where e.codigo_empresa = "
            ":codigo_empresa",
            {{"codigo_empresa", N(1)}},
            [](Query& q) {
                // The description is the code, a space and the company name joined with ||, so
                // company 1 reads "1 " followed by its name.
                EXPECT_EQ(q.fieldByName("DESCRICAO_EMPRESA")->asString(), "1 Tavro Comércio Ltda");
            }),
        query("fiscal service address",
              " select c.url_base_webservice_fiscal \n   from tavro.config_tavro c         ", {},
              [](Query& q) { EXPECT_EQ(q.field(0)->asString(), "http://localhost:8080"); }),
        query("divergent benefit codes",
              R"(SELECT X.*, DECODE(NVL(X.EXPIRADO,0),0,'Não','Sim') DESC_EXPIRADO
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
           AND E.CODIGO_BENEFICIO = WS.CODIGO_BENEFICIO
           AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND WS.FIM_VIGENCIA <= SYSDATE
           AND WS.FIM_VIGENCIA IS NOT NULL
           ) X
 ORDER BY X.CST)",
              {{"CODIGO_EMPRESA", N(1)}},
              [](Query& q) {
                  // The union of the 'Incluir' and 'Atualizar' branches is ordered by X.CST.
                  // Company 1's expired CST 00 code therefore comes first, and the CST 10 code
                  // missing from its register comes second. first() makes the starting row
                  // explicit before reading.
                  q.first();
                  EXPECT_EQ(q.fieldByName("CST")->asString(), "00");
                  EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "Atualizar");
                  EXPECT_EQ(q.fieldByName("DESC_EXPIRADO")->asString(), "Sim");
                  // CODIGO_BENEFICIO_SUGERIDO is LPAD(' ',30), thirty blanks. The check asserts
                  // that the padding reaches the client as 30 characters rather than being trimmed
                  // to empty.
                  EXPECT_EQ(q.fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString().size(), 30);
                  q.next();
                  EXPECT_EQ(q.fieldByName("CST")->asString(), "10");
                  EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "Incluir");
                  // The 'Incluir' branch sets EXPIRADO to 0, which the outer DECODE turns into
                  // 'Não'. The 'Atualizar' branch's 1 became 'Sim' on the first row.
                  EXPECT_EQ(q.fieldByName("DESC_EXPIRADO")->asString(), "Não");
              }),
        query("codes in force for a CST",
              " SELECT WS.CODIGO_BENEFICIO \"Código Benefício\",\n        CASE "
              "NVL(WS.OPERACAO,'A')\n   "
              "       WHEN 'I' THEN 'Interna'\n          WHEN 'F' THEN 'Interestadual'\n        "
              "ELSE\n  "
              "        'Ambas'\n        END \"Operação\",\n        WS.INICIO_VIGENCIA  \"Início "
              "Vigência\" ,\n        WS.FIM_VIGENCIA     \"Fim Vigência\"\n   FROM "
              "TAVRO_FIS.Beneficio_ICMS_WS      WS,\n        TAVRO_FIS.SITUACAO_TRIBUTARIA    S\n  "
              "WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST\n    AND (TRUNC(SYSDATE) >= TRUNC(NVL( "
              "WS.INICIO_VIGENCIA, SYSDATE))OR (WS.INICIO_VIGENCIA IS NULL))\n    AND "
              "(TRUNC(SYSDATE) "
              "<= TRUNC(NVL( WS.FIM_VIGENCIA, SYSDATE))  OR ( WS.FIM_VIGENCIA IS NULL))\n    AND "
              "WS.UF  "
              "= 'MS'\n    AND WS.CST = '10'",
              {},
              [](Query& q) {
                  // The aliases are quoted and carry accents and spaces, so fieldByName must match
                  // them exactly. An operation that is null or 'A' falls to the ELSE branch and
                  // reads 'Ambas'.
                  EXPECT_EQ(q.fieldByName("Operação")->asString(), "Ambas");
                  // Start of validity must come back typed as a date-time, not as text, since the
                  // window reads it as a date.
                  EXPECT_EQ(q.fieldByName("Início Vigência")->kind(), db::FieldKind::DateTime);
              }),
        query("operation of a benefit code",
              "SELECT NVL(WS.OPERACAO,'A')OPERACAO FROM TAVRO_FIS.BENEFICIO_ICMS_WS WS WHERE "
              "WS.CODIGO_BENEFICIO = :codigo AND WS.UF = 'MS' AND WS.CST = '00'",
              {{"codigo", T("MS800001")}},
              [](Query& q) { EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "I"); }),
        exec("correction: update the register",
             " begin\n   update tavro_fis.empresa_beneficio_icms\n      set codigo_beneficio = "
             ":codigo_beneficio\n      ,   operacao         = :operacao\n    where codigo_empresa  "
             " = "
             ":codigo_empresa\n      and codigo_situacao_tributaria = "
             ":codigo_situacao_tributaria;\n   "
             "commit;\n end;",
             {{"codigo_beneficio", T("MS800009")},
              {"operacao", T("A")},
              {"codigo_empresa", N(1)},
              {"codigo_situacao_tributaria", T("00")}},
             "select codigo_beneficio from tavro_fis.empresa_beneficio_icms where "
             "id_empresa_beneficio_icms = 1",
             T("MS800009")),
        exec("correction: insert into the register",
             "begin\n   insert into tavro_fis.empresa_beneficio_icms\n     "
             "(id_empresa_beneficio_icms,\n      codigo_empresa,\n      "
             "codigo_situacao_tributaria,\n  "
             "    codigo_beneficio,\n      operacao\n      )\n   values\n     "
             "(:id_empresa_beneficio_icms,\n      :codigo_empresa,\n      "
             ":codigo_situacao_tributaria,\n      :codigo_beneficio,\n      :operacao\n     );\n   "
             "commit;\nend;",
             {{"id_empresa_beneficio_icms", N(2)},
              {"codigo_empresa", N(1)},
              {"codigo_situacao_tributaria", T("10")},
              {"codigo_beneficio", T("MS800002")},
              {"operacao", T("")}},
             "select count(*) from tavro_fis.empresa_beneficio_icms where operacao is null", N(1)),
        exec("official table emptied",
             "begin\n   delete from tavro_fis.beneficio_icms_ws cc;\n   commit;\nend;", {},
             "select count(*) from tavro_fis.beneficio_icms_ws", N(0)),
        query("local copy of the official table", "select * from tavro_fis.Beneficio_ICMS_ws", {},
              [](Query& q) { EXPECT_EQ(q.fieldCount(), 7); })};
}

// Deriving from Fixture gives each parameterised test instance its own fixture, so a writing entry
// here cannot affect the next entry.
class PendingStatements : public Fixture {};

// Each entry runs its statement against this fixture and applies its own check; the test name
// comes from the entry.
TEST_P(PendingStatements, RunsAndAnswersAsItsWindowWillExpect) {
    GetParam().run(*this);
}

// ValuesIn(pending()) makes one test per entry, named through testName from the entry's name.
INSTANTIATE_TEST_SUITE_P(Corpus, PendingStatements, ::testing::ValuesIn(pending()), testName);

}  // namespace
}  // namespace corpus
