// The system's own SQL, as the windows send it, run through the client against a small
// ERP-shaped schema: every statement must translate, prepare and give what its window
// expects.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "db/database.h"
#include "db/executor.h"
#include "db/query.h"
#include "erpdb/erpdb.h"
#include "support/company_query.h"

using db::Query;
using db::Value;

namespace {

Value T(const char* s) {
    return Value::fromText(QString::fromUtf8(s));
}
Value N(double d) {
    return Value::fromFloat(d);
}

// The rows each statement is checked against, over the stand-in's reference data.
const QStringList kData = {
    // 1: complete; 2: unknown state; 3: unknown country; 4: nothing to join but state and country
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais, cep, data_registro) "
    "values (1, 'Tavro Comércio Ltda', 'MS', 1, '79002-000', to_date('15/03/2020', 'DD/MM/YYYY'))",
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) values (2, 'Sem "
    "estado', 'XX', 1)",
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) values (3, 'Sem "
    "país', 'SP', 99)",
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) values (4, 'Filial "
    "Paulista', 'SP', 1)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo) values (11, 1, 31, 'Receitas', 1, 1, '3.1', 0)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo, codigo_conta_superior) values (10, 1, 3101, 'Multas', 1, "
    "1, '3.1.01', 1, 11)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo, codigo_conta_superior) values (12, 2, 3102, 'Juros "
    "filial', 1, 0, '3.1.02', 0, 11)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo, codigo_conta_superior) values (13, 1, 3103, 'Inativa', 0, "
    "1, '3.1.03', 0, 11)",
    "update tavro_fis.empresa set codigo_multa = 10, codigo_banco = 1 where codigo_empresa = 1",
    "insert into tavro_fis.filial (codigo_empresa, codigo_empresa_filial) values (2, 1)",
    "insert into tavro_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) "
    "values (3101, 'Empenho multas', 1, 1)",
    "insert into tavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (7, "
    "'Administração', 1)",
    "insert into tavro_fis.conta_contabil_objeto_custo (codigo_conta_contabil, "
    "codigo_objeto_custo) values (10, 7)",
    "insert into tavro_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values "
    "(1, 'Crédito', 'C')",
    "insert into tavro_fis.historico (codigo_historico, descricao) values (1, 'Movimento')",
    "insert into tavro_fin.historico_bancario (codigo_historico_bancario, descricao, "
    "codigo_historico, codigo_especie_movimento) "
    "values (5, 'Depósito', 1, 1)",
    "insert into tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
    "values (99, 'ZZ', 'Teste')",
    "update tavro.config_tavro set url_base_webservice_fiscal = 'http://localhost:8080'",
    "insert into tavro.tavro_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 2)",
    "insert into tavro.tavro_session (name, c_value, n_value) values ('*BDE*SERVER NAME', 'erp', "
    "1)",
    "insert into tavro.tavro_session (name, c_value, n_value) values ('OUTRO', 'x', 0)",
    "insert into tavro.direito_usuario (usuario, no_insert, no_update, no_delete) values ('ANA', "
    "1, null, 0)",
    "insert into tavro_fis.empresa_beneficio_icms (id_empresa_beneficio_icms, codigo_empresa, "
    "codigo_situacao_tributaria, "
    "codigo_beneficio, operacao) values (1, 1, '00', 'MS800001', 'I')",
    "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst, inicio_vigencia, "
    "fim_vigencia, data_ultima_atualizacao, "
    "operacao) values ('MS800001', 'MS', '00', to_date('01/01/2020','DD/MM/YYYY'), "
    "to_date('01/01/2021','DD/MM/YYYY'), sysdate, 'I')",
    "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst, inicio_vigencia, "
    "fim_vigencia, data_ultima_atualizacao, "
    "operacao) values ('MS800002', 'MS', '10', to_date('01/01/2020','DD/MM/YYYY'), null, sysdate, "
    "null)",
    "insert into tavro_fin.cidade (id_cidade, descricao, uf, codigo_ibge) values (9999, 'Cidade "
    "Teste', 'MS', null)",
    "insert into tavro_fin.cep (cep, logradouro, bairro, codigo_cidade) values ('79999-999', 'Rua "
    "de Teste', 'Centro', 9999)",
    "insert into tavro_pdv.parametro_empresa (codigo_empresa) values (1)",
    "insert into tavro_fis.cfop_icmsst_substituido (id_cfop_icmsst_substituido, codigo_empresa, "
    "codigo_natureza_operacao) "
    "values (1, 1, 1403)",
};

struct Case {
    const char* name;
    QString sql;
    QVector<QPair<QString, Value>> binds;
    std::function<void(Query&)> check;  // for queries; statements check through `after`
    QString after = {};                 // a query whose first value is compared with `expected`
    Value expected = {};
};

QVector<double> column(Query& q, const QString& field) {
    QVector<double> out;
    for (q.first(); !q.eof(); q.next()) out << q.fieldByName(field)->asFloat();
    return out;
}

class Corpus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        owned = erpdb::openDatabase(dir.filePath("erp.db"));
        database = std::make_unique<db::Database>("Data_Base");
        database->attach(owned.get());
        for (const QString& s : kData) db::Executor(*owned).execute(s);
        owned->session().setValue("USER", T("ANA"));
        erpdb::stageInconsistency(*owned, 1, 10, "NF", "123", "Conta sem rateio");
    }
    db::Connection& conn() { return *owned; }
    QVector<Value> row(const QString& sql) { return db::Executor(*owned).queryRow(sql); }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> owned;
    std::unique_ptr<db::Database> database;
};

// Each statement of the windows, with what its window relies on.
TEST_F(Corpus, EveryStatementRunsAndAnswersAsItsWindowExpects) {
    const QString cq = sqlcorpus::companyQuery();
    const QVector<Case> cases = {
        {"company list: inner joins on state and country, outer joins keep empty keys",
         cq,
         {},
         [](Query& q) {
             EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{1, 4}));
             q.first();
             EXPECT_EQ(q.fieldByName("DESCRICAO_MULTA")->asString(), "Multas");
             EXPECT_TRUE(q.fieldByName("Nome do Banco")->asString().startsWith("Banco do Brasil"));
             EXPECT_EQ(q.fieldByName("DESCRICAO_UF")->asString(), "Mato Grosso do Sul");
             EXPECT_EQ(q.fieldByName("NOME_PAIS")->asString(), "Brasil");
             EXPECT_EQ(q.fieldByName("DATA_REGISTRO")->kind(), db::FieldKind::DateTime);
             EXPECT_EQ(q.fieldByName("DATA_REGISTRO")->asString(), "15/03/2020");
             EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA")->kind(), db::FieldKind::Float);
             q.next();
             EXPECT_TRUE(q.fieldByName("DESCRICAO_MULTA")->isNull());
             EXPECT_TRUE(q.fieldByName("Nome do Banco")->isNull());
         }},
        {"filter builder test run of the company list",
         "SELECT * FROM ( " + cq +
             ") X where (\"UF\" = 'MS') and 1 = 0/* Clausula ORDER BY */ order by "
             "\"CODIGO_EMPRESA\" desc,RAZAO_SOCIAL",
         {},
         [](Query& q) { EXPECT_TRUE(q.isEmpty()); }},
        {"filter builder result with ordering",
         "SELECT * FROM ( " + cq +
             ") X where (\"UF\" = 'SP' OR \"CODIGO_EMPRESA\" >= 1)/* Clausula ORDER BY */ order by "
             "\"CODIGO_EMPRESA\" desc,RAZAO_SOCIAL",
         {},
         [](Query& q) {
             EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{4, 1}));
         }},
        {"title click wraps and orders",
         "SELECT * FROM (" + cq +
             "\n) X\n/* Clausula ORDER BY */\nORDER BY \"RAZAO_SOCIAL\" DESC /* ORDER DESC */",
         {},
         [](Query& q) {
             EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{1, 4}));
         }},
        {"refresh of one record",
         "SELECT * FROM ( " + cq + " )\n WHERE CODIGO_EMPRESA = :pChaveUnica",
         {{"pChaveUnica", N(4)}},
         [](Query& q) { EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{4})); }},
        {"account validation",
         "SELECT  /* PRG # 3611 */\n       c.codigo_conta_contabil,\n       "
         "tavro_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) possui_filhos\n  "
         "FROM tavro_fis.conta_contabil c\n WHERE c.conta              = :numero_conta\n   AND (   "
         " (codigo_empresa = :codigo_empresa)\n          OR (codigo_empresa IN (SELECT "
         "e.codigo_empresa\n                                   FROM tavro_fis.filial e\n           "
         "                       WHERE e.codigo_empresa_filial = :codigo_empresa))\n        )",
         {{"numero_conta", N(31)}, {"codigo_empresa", N(1)}},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("CODIGO_CONTA_CONTABIL")->asFloat(), 11);
             EXPECT_EQ(q.fieldByName("POSSUI_FILHOS")->asFloat(), 3);
         }},
        {"active analytic account of a branch",
         "SELECT Ativa\nFROM TAVRO_FIS.Conta_Contabil\nWHERE (\n(codigo_empresa = :empresa)\nOR "
         "(codigo_empresa IN (SELECT e.codigo_empresa\nFROM tavro_fis.filial e\nWHERE "
         "e.codigo_empresa_filial = :empresa)))\nAND Ativa = 1\nAND conta = :conta\nAND "
         "tavro_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0",
         {{"empresa", N(1)}, {"conta", N(3102)}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVA")->asFloat(), 1); }},
        {"user rights, null grants",
         "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, "
         "NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, NVL(tavro.pkg_tavro.get_NO_DELETE,0) "
         "NO_DELETE from DUAL",
         {},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("NO_INSERT")->asFloat(), 1);
             EXPECT_EQ(q.fieldByName("NO_UPDATE")->asFloat(), 0);
             EXPECT_EQ(q.fieldByName("no_delete")->asFloat(), 0);
         }},
        {"handshake rows in N_VALUE order",
         "select * from tavro.tavro_session where name like '*BDE*%' order by n_value",
         {},
         [](Query& q) {
             QStringList names;
             for (q.first(); !q.eof(); q.next()) names << q.fieldByName("NAME")->asString();
             EXPECT_EQ(names, (QStringList{"*BDE*SERVER NAME", "*BDE*LANGUAGE"}));
         }},
        {"handshake consumed",
         "delete tavro.tavro_session where name like '*BDE*%'",
         {},
         nullptr,
         "select count(*) from tavro.tavro_session",
         N(1)},
        {"current company set",
         "BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;",
         {{"empresa", N(7)}},
         nullptr,
         "select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual",
         N(7)},
        {"national-language settings",
         "BEGIN TAVRO.SET_NLS_PARAMETERS; END;",
         {},
         nullptr,
         "select to_char(to_date('2024-02-29', 'YYYY-MM-DD')) from dual",
         T("29/02/2024")},
        {"error translation",
         "select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {{"1", T("UNIQUE constraint failed: X")}},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("mensagem")->asString(),
                       "Registro já cadastrado: já existe um registro com o mesmo valor em X.");
         }},
        {"accounting inconsistencies recorded",
         "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         {},
         nullptr,
         "select count(*) from tavro_fis.inconsistencia_contabilizacao",
         N(1)},
        {"inconsistency list",
         "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from "
         "tavro_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie",
         {},
         [](Query& q) { EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Conta sem rateio"); }},
        {"accounting clean-up",
         "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
         "TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {},
         nullptr,
         "select count(*) from tavro_fis.inconsistencia_contabilizacao",
         N(0)},
        {"company name",
         "select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         {{"empresa", N(1)}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("NOME")->asString(), "Tavro Comércio Ltda"); }},
        {"company logo of the current company",
         "SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
         "TAVRO.PKG_TAVRO.GET_EMPRESA",
         {},
         [](Query& q) { EXPECT_EQ(q.fieldByName("LOGOTIPO")->kind(), db::FieldKind::Blob); }},
        {"single-value lookup binds text against a number",
         "SELECT Descricao FROM TAVRO_FIN.Historico_Bancario WHERE Codigo_Historico_Bancario = :1",
         {{"1", T("5")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Depósito"); }},
        {"lookup with the branch condition",
         "SELECT Descricao FROM TAVRO_FIS.Conta_Contabil WHERE Conta = :1\nAND ((    "
         "(codigo_empresa = 1)\n  OR (codigo_empresa IN (SELECT e.codigo_empresa\n                 "
         "          FROM tavro_fis.filial e\n                          WHERE "
         "e.codigo_empresa_filial = 1))\n)\nAND Ativa = 1)",
         {{"1", T("3102")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Juros filial"); }},
        {"configuration value",
         "SELECT validar_cnpj_cpf FROM TAVRO.CONFIG_TAVRO",
         {},
         [](Query& q) { EXPECT_EQ(q.fieldByName("validar_cnpj_cpf")->asFloat(), 1); }},
        {"CNPJ mask",
         "select mascara_cnpj from tavro.config_tavro",
         {},
         [](Query& q) { EXPECT_TRUE(q.fieldByName("MASCARA_CNPJ")->isNull()); }},
        {"next sequence value",
         "SELECT TAVRO_FIS.SQ_CFOP_ICMSST_SUBSTITUIDO.NEXTVAL SEQUENCIAL FROM DUAL",
         {},
         [](Query& q) { EXPECT_EQ(q.fieldByName("SEQUENCIAL")->asFloat(), 1); }},
        {"server clock",
         "SELECT SYSDATE \"Data\" FROM DUAL",
         {},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("Data")->kind(), db::FieldKind::DateTime);
             EXPECT_NEAR(q.fieldByName("Data")->asDateTime(), db::datetime::now(), 10.0 / 86400);
         }},
        {"CNPJ through the database",
         "select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual",
         {{"cnpj", T("00.000.000/0000-00")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("valido")->asString(), "N"); }},
        {"lookup dialog: word search in capitals",
         "SELECT * FROM (\nSelect distinct(Conta) \"Conta\", Descricao \"Descrição\" from "
         "Tavro_Fis.Conta_Contabil where ativa = 1 order by conta\n)\n/* Clausula WHERE */\nWHERE "
         "Upper(\"Descrição\") LIKE '%JUROS%' \n/* Clausula ORDER BY */\nORDER BY \"Conta\"",
         {},
         [](Query& q) { EXPECT_EQ(column(q, "Conta"), (QVector<double>{3102})); }},
        {"lookup dialog: quoted literal against a number column",
         "SELECT * FROM (\nSelect /*PRG #5998*/ CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" "
         "from Tavro_Fin.Banco\n)\n/* Clausula WHERE */\nWHERE \"Código\" = '1' \n/* Clausula "
         "ORDER BY */",
         {},
         [](Query& q) {
             EXPECT_TRUE(q.fieldByName("Nome do Banco")->asString().startsWith("Banco do Brasil"));
         }},
        {"lookup search is case-sensitive like Oracle",
         "SELECT * FROM (\nSelect /*PRG #5998*/ uf \"Código\", Nome \"Descrição\" from "
         "Tavro_Mat.Estado\n)\n/* Clausula WHERE */\nWHERE \"Descrição\" LIKE '%paulo%' \n/* "
         "Clausula ORDER BY */",
         {},
         [](Query& q) { EXPECT_TRUE(q.isEmpty()); }},
        {"filter period on a date column",
         "SELECT * FROM ( select * from tavro_fis.empresa) X where ( \"DATA_REGISTRO\" BETWEEN "
         "TO_DATE('01/03/2020', 'DD-MM-YYYY') AND TO_DATE('31/03/2020', 'DD-MM-YYYY'))",
         {},
         [](Query& q) { EXPECT_EQ(column(q, "CODIGO_EMPRESA"), (QVector<double>{1})); }},
        {"commitments that are analytic accounts",
         " SELECT /*PRG #5998*/ distinct X.* FROM(  Select  Codigo_Empenho \"Código\", Descricao "
         "\"Descrição\" from Tavro_Ger.Empenho  Where ativo = 1  And tipo_empenho_financeiro = 1  "
         ")X    \n     ,tavro_fis.conta_contabil cc \n WHERE x.\"Código\" = cc.conta \n  AND "
         "tavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0",
         {},
         [](Query& q) { EXPECT_EQ(column(q, "Código"), (QVector<double>{3101})); }},
        {"postal code check",
         "SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO "
         "\"Cidade\", C.UF \"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C   WHERE "
         "CEP.CODIGO_CIDADE = C.ID_CIDADE  AND CEP.CEP = :CEP ",
         {{"CEP", T("79999-999")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("Cidade")->asString(), "Cidade Teste"); }},
        {"point-of-sale parameters",
         " SELECT /*PRG #5998*/ 1             \n   FROM TAVRO_PDV.PARAMETRO_EMPRESA \n  WHERE "
         "CODIGO_EMPRESA = :CODIGO_EMPRESA",
         {{"CODIGO_EMPRESA", N(1)}},
         [](Query& q) { EXPECT_FALSE(q.isEmpty()); }},
        {"commitment check",
         " Select /*PRG #5998*/ ativo, tipo_empenho_financeiro from tavro_ger.empenho \n  Where "
         "codigo_empenho = :codigo_empenho ",
         {{"codigo_empenho", T("3101")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVO")->asFloat(), 1); }},
        {"fixed list from DUAL, sorted by the union",
         "SELECT 'USIN' SIGLA, 'USINA' DESCRICAO FROM DUAL UNION SELECT 'AGRI' SIGLA, 'AGRICOLA' "
         "DESCRICAO FROM DUAL UNION SELECT 'ESCO', 'ESCOLA' FROM DUAL",
         {},
         [](Query& q) {
             QStringList s;
             for (q.first(); !q.eof(); q.next()) s << q.fieldByName("SIGLA")->asString();
             EXPECT_EQ(s, (QStringList{"AGRI", "ESCO", "USIN"}));
         }},
        {"adjustment codes with the row 'Nenhum'",
         "select codigo_ajuste, descricao, codigo_ajuste || ' - ' || descricao desc_ajuste from "
         "tavro_fis.ajuste_pis_cofins union all select 0, 'Nenhum', 0 || ' - ' || 'Nenhum' from "
         "dual order by 1",
         {},
         [](Query& q) {
             q.first();
             EXPECT_EQ(q.fieldByName("DESC_AJUSTE")->asString(), "0 - Nenhum");
             q.next();
             EXPECT_TRUE(q.fieldByName("DESC_AJUSTE")->asString().startsWith("1 - Ajuste"));
         }},
        {"CFOP list with ANSI join",
         "select /*PRG# */c.id_cfop_icmsst_substituido\n    ,  c.codigo_empresa\n    ,  "
         "trunc(c.codigo_natureza_operacao)codigo_natureza_operacao\n    ,  n.nome\n  from "
         "tavro_fis.cfop_icmsst_substituido c\n  inner join tavro_mat.natureza_operacao n\n        "
         "  on (c.codigo_natureza_operacao = n.codigo_natureza_operacao)\n where c.codigo_empresa "
         "= :codigo_empresa",
         {{"codigo_empresa", N(1)}},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("CODIGO_NATUREZA_OPERACAO")->asFloat(), 1403);
             EXPECT_FALSE(q.fieldByName("NOME")->isNull());
         }},
        {"CFOP search, ordered derived table",
         "select tmp.codigo_natureza_operacao \"Código\"\n     , tmp.nome \"Descrição\"\n  from "
         "(select trunc(n.codigo_natureza_operacao) codigo_natureza_operacao\n             , "
         "n.nome\n          from tavro_mat.natureza_operacao n\n         where not exists (select "
         "1\n                             from tavro_fis.cfop_icmsst_substituido c\n               "
         "             where c.codigo_natureza_operacao = n.codigo_natureza_operacao\n             "
         "                 and c.codigo_empresa = 1)\n           and n.operacao = 'E'\n         "
         "order by n.codigo_natureza_operacao) tmp",
         {},
         [](Query& q) {
             QVector<double> codes = column(q, "Código");
             EXPECT_TRUE(codes.contains(1102));
             EXPECT_FALSE(codes.contains(1403));  // already in the company's list
             EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
             EXPECT_LT(codes.last(), 4000);  // entries only
         }},
        {"tax substitutes",
         "SELECT /*PRG# 5998*/ SUBSTITUTO_TRIBUTARIO.*,\n               ESTADO.NOME DESCRICAO_UF\n "
         "  FROM TAVRO_FIS.SUBSTITUTO_TRIBUTARIO,\n              TAVRO_MAT.ESTADO\n WHERE "
         "SUBSTITUTO_TRIBUTARIO.UF = ESTADO.UF \n       AND SUBSTITUTO_TRIBUTARIO.CODIGO_EMPRESA = "
         ":CODIGO_EMPRESA",
         {{"CODIGO_EMPRESA", N(1)}},
         [](Query& q) {
             EXPECT_TRUE(q.isEmpty());
             EXPECT_NE(q.findField("DESCRICAO_UF"), nullptr);
         }},
        {"ICMS benefits of the company",
         " SELECT /*PRG# 5998*/ ebi.*, sti.Descricao\n    , case nvl(ebi.operacao,'A')\n        "
         "when 'I' then'Interna'\n        when 'F' then'Interestadual'\n        else\n         "
         "'Ambas'\n       end  Operacao_Descricao\n   FROM tavro_fis.empresa_beneficio_icms ebi,\n "
         "       tavro_fis.situacao_tributaria sti\n  WHERE ebi.codigo_situacao_tributaria = "
         "sti.codigo_situacao_tributaria\n    AND ebi.codigo_empresa             = "
         ":codigo_empresa\n  ORDER BY ebi.codigo_situacao_tributaria",
         {{"codigo_empresa", N(1)}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("OPERACAO_DESCRICAO")->asString(), "Interna"); }},
        {"benefit conflict counts",
         "select count(eb.operacao) qtde\n    from tavro_fis.empresa_beneficio_icms eb\n   where "
         "eb.codigo_situacao_tributaria = :codigo_situacao_tributaria\n     and eb.operacao        "
         "           = :operacao\n     and eb.id_empresa_beneficio_icms <> "
         ":id_empresa_beneficio_icms\n     and eb.codigo_empresa             = :codigo_empresa",
         {{"codigo_situacao_tributaria", T("00")},
          {"operacao", T("I")},
          {"id_empresa_beneficio_icms", N(99)},
          {"codigo_empresa", N(1)}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("QTDE")->asFloat(), 1); }},
        {"benefit conflict counts by operation",
         "select count(case when operacao = 'A' then 1 else null end)qtde_a, count(case when "
         "operacao in ('I', 'F') then 1 else null end)qtde_i_f from "
         "tavro_fis.empresa_beneficio_icms eb where eb.codigo_situacao_tributaria = "
         ":codigo_situacao_tributaria and eb.id_empresa_beneficio_icms <> "
         ":id_empresa_beneficio_icms and eb.codigo_empresa = :codigo_empresa",
         {{"codigo_situacao_tributaria", T("00")},
          {"id_empresa_beneficio_icms", N(99)},
          {"codigo_empresa", N(1)}},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("QTDE_A")->asFloat(), 0);
             EXPECT_EQ(q.fieldByName("QTDE_I_F")->asFloat(), 1);
         }},
        {"Fundersul account with its single cost object",
         "SELECT /*PRG# 5998*/ Tmp.*,\n       o.descricao\n FROM(\nSELECT c.conta,\n       "
         "c.possui_centro_custo,\n       (SELECT COUNT(1) FROM "
         "tavro_fis.conta_contabil_objeto_custo co\n         WHERE co.codigo_conta_contabil = "
         "c.codigo_conta_contabil) possui_objeto_custo,\n       decode((SELECT COUNT(1) FROM "
         "tavro_fis.conta_contabil_objeto_custo co\n                WHERE co.codigo_conta_contabil "
         "= c.codigo_conta_contabil),1,\n              (SELECT co.codigo_objeto_custo FROM "
         "tavro_fis.conta_contabil_objeto_custo co\n                WHERE co.codigo_conta_contabil "
         "= c.codigo_conta_contabil),NULL) codigo_objeto_custo,\n       c.codigo_conta_contabil\n  "
         "FROM tavro_fis.conta_contabil c\n WHERE c.conta = :conta\n   AND ((c.codigo_empresa = "
         ":codigo_empresa) OR\n               (codigo_empresa IN (SELECT e.codigo_empresa\n        "
         "                             FROM tavro_fis.filial e\n                                   "
         " WHERE e.codigo_empresa_filial = :codigo_empresa)))\n)tmp,\n tavro_ger.objeto_custo o\n "
         "WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)",
         {{"conta", N(3101)}, {"codigo_empresa", N(1)}},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("POSSUI_OBJETO_CUSTO")->asFloat(), 1);
             EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO")->asFloat(), 7);
             EXPECT_EQ(q.fieldByName("DESCRICAO")->asString(), "Administração");
         }},
        {"Fundersul account without cost objects keeps its row",
         "SELECT /*PRG# 5998*/ Tmp.*,\n       o.descricao\n FROM(\nSELECT c.conta, "
         "c.codigo_conta_contabil, decode((SELECT COUNT(1) FROM "
         "tavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = "
         "c.codigo_conta_contabil),1,(SELECT co.codigo_objeto_custo FROM "
         "tavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = "
         "c.codigo_conta_contabil),NULL) codigo_objeto_custo FROM tavro_fis.conta_contabil c WHERE "
         "c.conta = :conta)tmp,\n tavro_ger.objeto_custo o\n WHERE tmp.codigo_objeto_custo = "
         "o.codigo_objeto_custo (+)",
         {{"conta", N(31)}},
         [](Query& q) {
             EXPECT_FALSE(q.isEmpty());
             EXPECT_TRUE(q.fieldByName("DESCRICAO")->isNull());
         }},
        {"invoicing commitment must be an analytic account",
         " SELECT /*PRG #4049*/ E.CODIGO_EMPENHO \n   FROM TAVRO_GER.EMPENHO E, "
         "TAVRO_FIS.CONTA_CONTABIL CC \n  WHERE E.ATIVO                   = 1 \nAnd "
         "tipo_empenho_financeiro = 1 \n    AND E.CODIGO_EMPENHO = CC.CONTA \n       AND "
         "TAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0       \n    AND "
         "E.CODIGO_EMPENHO = :CODIGO_EMPENHO ",
         {{"CODIGO_EMPENHO", N(3101)}},
         [](Query& q) { EXPECT_FALSE(q.isEmpty()); }},
        {"cost object allowed for the account",
         "SELECT /*PRG# 4049*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" "
         "FROM TAVRO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 \n   AND EXISTS (SELECT 1 FROM "
         "tavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_objeto_custo = "
         "o.codigo_objeto_custo \n                  AND co.codigo_conta_contabil = "
         ":codigo_conta_contabil)\n   AND O.codigo_objeto_custo = :codigo_objeto_custo",
         {{"codigo_conta_contabil", N(10)}, {"codigo_objeto_custo", N(7)}},
         [](Query& q) { EXPECT_FALSE(q.isEmpty()); }},
        {"Fundersul account visible to finance",
         " SELECT /*PRG# 4049*/ CC.CONTA  \n    FROM TAVRO_FIS.CONTA_CONTABIL CC   \n   WHERE "
         "CC.ATIVA                   = 1    \n     AND CC.VISIVEL_FINANCEIRO      = 1     \n     "
         "AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR  \n            (       CODIGO_EMPRESA IN "
         "(SELECT E.CODIGO_EMPRESA  \n                                         FROM "
         "TAVRO_FIS.FILIAL E   \n                                        WHERE "
         "E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) \n     AND "
         "TAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0           \n    "
         "AND CC.CONTA = :CONTA    ",
         {{"CONTA", N(3102)}, {"CODIGO_EMPRESA", N(1)}},
         [](Query& q) { EXPECT_TRUE(q.isEmpty()); }},
        {"cost objects of one account, ordered by an alias",
         "SELECT /*PRG# 5998*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo \"Código\"         "
         "            FROM TAVRO_GER.OBJETO_CUSTO T                       WHERE T.ATIVO = 1        "
         "                              AND exists (select 1 from "
         "tavro_fis.conta_contabil_objeto_custo co                where co.codigo_objeto_custo = "
         "t.codigo_objeto_custo                  and co.codigo_conta_contabil = 10\n ) ORDER BY "
         "\"Código\" ",
         {},
         [](Query& q) { EXPECT_EQ(column(q, "Código"), (QVector<double>{7})); }},
        {"title kind description",
         "SELECT (CODIGO_ESPECIE||' - '||DESCRICAO) FROM TAVRO_FIN.ESPECIE_TITULO WHERE "
         "Codigo_especie = :1",
         {{"1", T("ZZ")}},
         [](Query& q) { EXPECT_EQ(q.field(0)->asString(), "ZZ - Teste"); }},
        {"ICMS history lookup with an alias in the table text",
         "SELECT DESCRICAO_FUNDAMENTACAO_LEGAL FROM TAVRO_FIS.HISTORICO_ICMS HICMS WHERE "
         "ID_HISTORICO_ICMS = :1",
         {{"1", T("1")}},
         [](Query& q) { EXPECT_TRUE(q.isEmpty()); }},
        {"bank histories for register 1601",
         "select tmp.codigo_historico_bancario \"Código\"\n     , tmp.descricao \"Descrição\"\n  "
         "from (select hist.codigo_historico_bancario\n             , hist.descricao\n          "
         "from tavro_fin.historico_bancario hist\n          left join tavro_fis.historico h\n      "
         "           on (hist.codigo_historico = h.codigo_historico)\n          left join "
         "tavro_fin.especie_movimento em\n                 on (hist.codigo_especie_movimento = "
         "em.codigo_especie_movimento)\n         where not exists (select 1\n                      "
         "       from tavro_fis.empresa_historico_bancario_efd efd\n                            "
         "where efd.codigo_historico_bancario = hist.codigo_historico_bancario\n                   "
         "           and efd.codigo_empresa = 1)\n           and em.tipo = 'C'\n         order by "
         "hist.codigo_historico_bancario) tmp",
         {},
         [](Query& q) { EXPECT_EQ(column(q, "Código"), (QVector<double>{5})); }},
        {"account check on exit",
         "Select /*PRG# 5998*/ ativa, visivel_financeiro from tavro_fis.conta_contabil \n Where "
         "conta = :conta ",
         {{"conta", T("3102")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("VISIVEL_FINANCEIRO")->asFloat(), 0); }},
        {"payment accounts check",
         "SELECT ATIVA\n  FROM TAVRO_FIS.CONTA_CONTABIL\n WHERE CONTA = :CONTA",
         {{"CONTA", T("3103")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("ATIVA")->asFloat(), 0); }},
        {"benefit update header",
         "select e.codigo_empresa ||' '|| e.razao_social descricao_empresa\n      ,upper(e.uf) "
         "uf\n      ,e.codigo_empresa\n  from tavro_fis.empresa e\n where e.codigo_empresa = "
         ":codigo_empresa",
         {{"codigo_empresa", N(1)}},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("DESCRICAO_EMPRESA")->asString(), "1 Tavro Comércio Ltda");
         }},
        {"fiscal service address",
         " select c.url_base_webservice_fiscal \n   from tavro.config_tavro c         ",
         {},
         [](Query& q) { EXPECT_EQ(q.field(0)->asString(), "http://localhost:8080"); }},
        {"divergent benefit codes",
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
             q.first();
             EXPECT_EQ(q.fieldByName("CST")->asString(), "00");
             EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "Atualizar");
             EXPECT_EQ(q.fieldByName("DESC_EXPIRADO")->asString(), "Sim");
             EXPECT_EQ(q.fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString().size(), 30);
             q.next();
             EXPECT_EQ(q.fieldByName("CST")->asString(), "10");
             EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "Incluir");
             EXPECT_EQ(q.fieldByName("DESC_EXPIRADO")->asString(), "Não");
         }},
        {"codes in force for a CST",
         " SELECT WS.CODIGO_BENEFICIO \"Código Benefício\",\n        CASE NVL(WS.OPERACAO,'A')\n   "
         "       WHEN 'I' THEN 'Interna'\n          WHEN 'F' THEN 'Interestadual'\n        ELSE\n  "
         "        'Ambas'\n        END \"Operação\",\n        WS.INICIO_VIGENCIA  \"Início "
         "Vigência\" ,\n        WS.FIM_VIGENCIA     \"Fim Vigência\"\n   FROM "
         "TAVRO_FIS.Beneficio_ICMS_WS      WS,\n        TAVRO_FIS.SITUACAO_TRIBUTARIA    S\n  "
         "WHERE S.CODIGO_SITUACAO_TRIBUTARIA = WS.CST\n    AND (TRUNC(SYSDATE) >= TRUNC(NVL( "
         "WS.INICIO_VIGENCIA, SYSDATE))OR (WS.INICIO_VIGENCIA IS NULL))\n    AND (TRUNC(SYSDATE) "
         "<= TRUNC(NVL( WS.FIM_VIGENCIA, SYSDATE))  OR ( WS.FIM_VIGENCIA IS NULL))\n    AND WS.UF  "
         "= 'MS'\n    AND WS.CST = '10'",
         {},
         [](Query& q) {
             EXPECT_EQ(q.fieldByName("Operação")->asString(), "Ambas");
             EXPECT_EQ(q.fieldByName("Início Vigência")->kind(), db::FieldKind::DateTime);
         }},
        {"operation of a benefit code",
         "SELECT NVL(WS.OPERACAO,'A')OPERACAO FROM TAVRO_FIS.BENEFICIO_ICMS_WS WS WHERE "
         "WS.CODIGO_BENEFICIO = :codigo AND WS.UF = 'MS' AND WS.CST = '00'",
         {{"codigo", T("MS800001")}},
         [](Query& q) { EXPECT_EQ(q.fieldByName("OPERACAO")->asString(), "I"); }},
        {"correction: update the register",
         " begin\n   update tavro_fis.empresa_beneficio_icms\n      set codigo_beneficio = "
         ":codigo_beneficio\n      ,   operacao         = :operacao\n    where codigo_empresa   = "
         ":codigo_empresa\n      and codigo_situacao_tributaria = :codigo_situacao_tributaria;\n   "
         "commit;\n end;",
         {{"codigo_beneficio", T("MS800009")},
          {"operacao", T("A")},
          {"codigo_empresa", N(1)},
          {"codigo_situacao_tributaria", T("00")}},
         nullptr,
         "select codigo_beneficio from tavro_fis.empresa_beneficio_icms where "
         "id_empresa_beneficio_icms = 1",
         T("MS800009")},
        {"correction: insert into the register",
         "begin\n   insert into tavro_fis.empresa_beneficio_icms\n     "
         "(id_empresa_beneficio_icms,\n      codigo_empresa,\n      codigo_situacao_tributaria,\n  "
         "    codigo_beneficio,\n      operacao\n      )\n   values\n     "
         "(:id_empresa_beneficio_icms,\n      :codigo_empresa,\n      "
         ":codigo_situacao_tributaria,\n      :codigo_beneficio,\n      :operacao\n     );\n   "
         "commit;\nend;",
         {{"id_empresa_beneficio_icms", N(2)},
          {"codigo_empresa", N(1)},
          {"codigo_situacao_tributaria", T("10")},
          {"codigo_beneficio", T("MS800002")},
          {"operacao", T("")}},
         nullptr,
         "select count(*) from tavro_fis.empresa_beneficio_icms where operacao is null",
         N(1)},
        {"official table emptied",
         "begin\n   delete from tavro_fis.beneficio_icms_ws cc;\n   commit;\nend;",
         {},
         nullptr,
         "select count(*) from tavro_fis.beneficio_icms_ws",
         N(0)},
        {"local copy of the official table",
         "select * from tavro_fis.Beneficio_ICMS_ws",
         {},
         [](Query& q) { EXPECT_EQ(q.fieldCount(), 7); }},
        {"refresh writes nothing",
         "UPDATE DUAL SET DUMMY = DUMMY",
         {},
         nullptr,
         "select dummy from dual",
         T("X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query q;
        q.setSqlText(c.sql);
        for (const auto& [name, v] : c.binds) q.paramByName(name).setValue(v);
        try {
            if (c.check) {
                q.open();
                c.check(q);
                q.close();
            } else {
                q.execSql();
                QVector<Value> r = row(c.after);
                ASSERT_FALSE(r.isEmpty());
                EXPECT_EQ(r[0].toString(), c.expected.toString());
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n"
                          << conn().translate(c.sql)->engineText().toStdString();
        }
    }
}

}  // namespace
