#include "db/executor.h"
#include "db/transaction.h"
#include "erpdb.h"

namespace erpdb {

namespace {

void engine(db::Connection& conn, const QString& sql, qint64 rows) {
    // Recursive counting in the engine itself: a million rows take seconds, not minutes.
    conn.execute(QString(sql).replace(QLatin1String("{ROWS}"), QString::number(rows)));
}

}  // namespace

void generateLargeData(db::Connection& conn, const LargeData& sizes) {
    if (conn.driverName() != QLatin1String("SQLITE"))
        throw db::Error(QStringLiteral("O gerador de dados grandes só existe para o SQLite"));
    db::Transaction t(conn);
    if (sizes.ceps > 0) {
        // Codes from 00000-000 up, spread over the reference cities; the few that the
        // reference sample already holds are skipped.
        engine(conn,
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < "
               "{ROWS}), "
               "c(k, id) AS (SELECT ROW_NUMBER() OVER (ORDER BY ID_CIDADE) - 1, ID_CIDADE FROM "
               "TAVRO_FIN__CIDADE) "
               "INSERT INTO TAVRO_FIN__CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) "
               "SELECT printf('%05d-%03d', i / 1000 % 100000, i % 1000), "
               "'Rua ' || (i % 997 + 1) || ' de ' || CASE i % 4 WHEN 0 THEN 'Março' WHEN 1 "
               "THEN 'Maio' WHEN 2 THEN 'Julho' ELSE 'Setembro' END, "
               "'Bairro ' || (i % 89 + 1), (SELECT id FROM c WHERE k = i % (SELECT COUNT(*) "
               "FROM c)) FROM n "
               "WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN__CEP e WHERE e.CEP = "
               "printf('%05d-%03d', i / 1000 % 100000, i % 1000))",
               sizes.ceps);
    }
    if (sizes.companies > 0) {
        engine(conn,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}), "
               "base(b) AS (SELECT IFNULL(MAX(CODIGO_EMPRESA), 0) FROM TAVRO_FIS__EMPRESA), "
               "uf(k, uf) AS (SELECT ROW_NUMBER() OVER (ORDER BY UF) - 1, UF FROM "
               "TAVRO_MAT__ESTADO) "
               "INSERT INTO TAVRO_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, UF, "
               "ID_PAIS, CIDADE, "
               "TIPO_PESSOA, PARTICIPA_CREDITO_COBRANCA, UTILIZA_PROXY, "
               "INCIDENCIA_TRIB_PIS_COFINS) "
               "SELECT b + i, 'Empresa de Teste ' || (b + i) || ' Ltda', 'Teste ' || (b + i), "
               "(SELECT uf FROM uf WHERE k = i % 27), 1, 'Cidade ' || (i % 500), 'J', 1, 0, 1 "
               "FROM n, base",
               sizes.companies);
    }
    if (sizes.accounts > 0) {
        engine(conn,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}), "
               "base(b) AS (SELECT IFNULL(MAX(CODIGO_CONTA_CONTABIL), 0) FROM "
               "TAVRO_FIS__CONTA_CONTABIL), "
               "emp(k, e) AS (SELECT ROW_NUMBER() OVER (ORDER BY CODIGO_EMPRESA) - 1, "
               "CODIGO_EMPRESA FROM TAVRO_FIS__EMPRESA) "
               "INSERT INTO TAVRO_FIS__CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, "
               "CONTA, CLASSIFICACAO, "
               "DESCRICAO, ATIVA, VISIVEL_FINANCEIRO, POSSUI_CENTRO_CUSTO) "
               "SELECT b + i, (SELECT e FROM emp WHERE k = i % (SELECT COUNT(*) FROM emp)), "
               "900000 + i, "
               "'9.' || (i / 1000) || '.' || (i % 1000), 'Conta analítica de teste ' || i, "
               "CASE WHEN i % 20 = 0 THEN 0 ELSE 1 END, 1, 0 FROM n, base",
               sizes.accounts);
    }
    t.commit();
}

}  // namespace erpdb
