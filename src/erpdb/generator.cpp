/*
 * Fills the postal code, company and account tables with large synthetic data sets, letting the
 * engine generate the rows itself from its own SQL. generateLargeData picks the statement set by
 * the connection's driver name, opens one transaction, fills postal codes, then companies, then
 * accounts, and commits all three together. The order matters: accounts are spread over the
 * companies in the table when they are filled, so companies made in the same call receive accounts
 * too. Each fill puts the row count into every {ROWS} of its statement, and on the server then
 * refreshes the planner's statistics.
 */
#include "db/transaction.h"
#include "erpdb.h"

namespace erpdb {

namespace {

// The statements that fill one table, in one engine's own SQL ({ROWS} is the count): the
// engine counts by itself, so a million rows take seconds, not minutes.
struct Filler {
    // The statement as UTF-8 text, read with QString::fromUtf8 so the accented literals in the
    // generated names survive; every {ROWS} in it is replaced by the requested count.
    const char* fill;
    const char* analyze;  // the planner told the table's new size; none where not needed
};

// One Filler per generated table; both engines' sets name the same three tables, and
// generateLargeData runs them in the order ceps, companies, accounts.
struct EngineFillers {
    Filler ceps, companies, accounts;
};

// Codes from 00000-000 up, spread over the reference cities; the few that the reference
// sample already holds are skipped. Companies get a state and the country; accounts are
// spread over the companies, one in twenty inactive.
const EngineFillers kSqlite{
    {"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < {ROWS}), "
     "c(k, id) AS (SELECT ROW_NUMBER() OVER (ORDER BY ID_CIDADE) - 1, ID_CIDADE FROM "
     "TAVRO_FIN__CIDADE) "
     "INSERT INTO TAVRO_FIN__CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) "
     "SELECT printf('%05d-%03d', i / 1000 % 100000, i % 1000), "
     "'Rua ' || (i % 997 + 1) || ' de ' || CASE i % 4 WHEN 0 THEN 'Março' WHEN 1 "
     "THEN 'Maio' WHEN 2 THEN 'Julho' ELSE 'Setembro' END, "
     "'Bairro ' || (i % 89 + 1), (SELECT id FROM c WHERE k = i % (SELECT COUNT(*) FROM c)) "
     "FROM n WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN__CEP e WHERE e.CEP = "
     "printf('%05d-%03d', i / 1000 % 100000, i % 1000))",
     nullptr},
    {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}), "
     "base(b) AS (SELECT IFNULL(MAX(CODIGO_EMPRESA), 0) FROM TAVRO_FIS__EMPRESA), "
     "uf(k, uf) AS (SELECT ROW_NUMBER() OVER (ORDER BY UF) - 1, UF FROM TAVRO_MAT__ESTADO) "
     "INSERT INTO TAVRO_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, UF, "
     "ID_PAIS, CIDADE, TIPO_PESSOA, PARTICIPA_CREDITO_COBRANCA, UTILIZA_PROXY, "
     "INCIDENCIA_TRIB_PIS_COFINS) "
     "SELECT b + i, 'Empresa de Teste ' || (b + i) || ' Ltda', 'Teste ' || (b + i), "
     "(SELECT uf FROM uf WHERE k = i % 27), 1, 'Cidade ' || (i % 500), 'J', 1, 0, 1 "
     "FROM n, base",
     nullptr},
    {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}), "
     "base(b) AS (SELECT IFNULL(MAX(CODIGO_CONTA_CONTABIL), 0) FROM "
     "TAVRO_FIS__CONTA_CONTABIL), "
     "emp(k, e) AS (SELECT ROW_NUMBER() OVER (ORDER BY CODIGO_EMPRESA) - 1, "
     "CODIGO_EMPRESA FROM TAVRO_FIS__EMPRESA) "
     "INSERT INTO TAVRO_FIS__CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, "
     "CONTA, CLASSIFICACAO, DESCRICAO, ATIVA, VISIVEL_FINANCEIRO, POSSUI_CENTRO_CUSTO) "
     "SELECT b + i, (SELECT e FROM emp WHERE k = i % (SELECT COUNT(*) FROM emp)), "
     "900000 + i, '9.' || (i / 1000) || '.' || (i % 1000), 'Conta analítica de teste ' || i, "
     "CASE WHEN i % 20 = 0 THEN 0 ELSE 1 END, 1, 0 FROM n, base",
     nullptr},
};

// The same rows on the server; the lists to spread over are read once into an array.
const EngineFillers kPostgres{
    {"INSERT INTO \"TAVRO_FIN\".\"CEP\" (\"CEP\", \"LOGRADOURO\", \"BAIRRO\", \"CODIGO_CIDADE\") "
     "SELECT format('%s-%s', lpad((i / 1000 % 100000)::text, 5, '0'), "
     "lpad((i % 1000)::text, 3, '0')), "
     "'Rua ' || (i % 997 + 1) || ' de ' || CASE i % 4 WHEN 0 THEN 'Março' WHEN 1 "
     "THEN 'Maio' WHEN 2 THEN 'Julho' ELSE 'Setembro' END, "
     "'Bairro ' || (i % 89 + 1), c.id[i % cardinality(c.id) + 1] "
     "FROM generate_series(0, {ROWS} - 1) i, "
     "(SELECT array_agg(\"ID_CIDADE\" ORDER BY \"ID_CIDADE\") id FROM \"TAVRO_FIN\".\"CIDADE\") c "
     "ON CONFLICT (\"CEP\") DO NOTHING",
     "ANALYZE \"TAVRO_FIN\".\"CEP\""},
    {"INSERT INTO \"TAVRO_FIS\".\"EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\", "
     "\"NOME_FANTASIA\", \"UF\", \"ID_PAIS\", \"CIDADE\", \"TIPO_PESSOA\", "
     "\"PARTICIPA_CREDITO_COBRANCA\", \"UTILIZA_PROXY\", \"INCIDENCIA_TRIB_PIS_COFINS\") "
     "SELECT b + i, 'Empresa de Teste ' || (b + i) || ' Ltda', 'Teste ' || (b + i), "
     "uf.uf[i % 27 + 1], 1, 'Cidade ' || (i % 500), 'J', 1, 0, 1 "
     "FROM generate_series(1, {ROWS}) i, "
     "(SELECT COALESCE(MAX(\"CODIGO_EMPRESA\"), 0)::bigint b FROM \"TAVRO_FIS\".\"EMPRESA\") base, "
     "(SELECT array_agg(\"UF\" ORDER BY \"UF\") uf FROM \"TAVRO_MAT\".\"ESTADO\") uf",
     "ANALYZE \"TAVRO_FIS\".\"EMPRESA\""},
    {"INSERT INTO \"TAVRO_FIS\".\"CONTA_CONTABIL\" (\"CODIGO_CONTA_CONTABIL\", "
     "\"CODIGO_EMPRESA\", \"CONTA\", \"CLASSIFICACAO\", \"DESCRICAO\", \"ATIVA\", "
     "\"VISIVEL_FINANCEIRO\", \"POSSUI_CENTRO_CUSTO\") "
     "SELECT b + i, emp.e[i % cardinality(emp.e) + 1], 900000 + i, "
     "'9.' || (i / 1000) || '.' || (i % 1000), 'Conta analítica de teste ' || i, "
     "CASE WHEN i % 20 = 0 THEN 0 ELSE 1 END, 1, 0 "
     "FROM generate_series(1, {ROWS}) i, "
     "(SELECT COALESCE(MAX(\"CODIGO_CONTA_CONTABIL\"), 0)::bigint b "
     "FROM \"TAVRO_FIS\".\"CONTA_CONTABIL\") base, "
     "(SELECT array_agg(\"CODIGO_EMPRESA\" ORDER BY \"CODIGO_EMPRESA\") e "
     "FROM \"TAVRO_FIS\".\"EMPRESA\") emp",
     "ANALYZE \"TAVRO_FIS\".\"CONTA_CONTABIL\""},
};

// Matches the driver name exactly and case-sensitively against "SQLITE" and "POSTGRESQL"; any
// other engine throws db::Error before any transaction is opened, so nothing is written.
const EngineFillers& fillersOf(db::Connection& conn) {
    const QString engine = conn.driverName();
    if (engine == u"SQLITE") return kSqlite;
    if (engine == u"POSTGRESQL") return kPostgres;
    throw db::Error(
        QStringLiteral("O gerador de dados grandes não conhece o banco %1").arg(engine));
}

// A zero or negative count skips the table entirely, which lets a LargeData fill only some tables,
// for example {0, 0, 5000} for accounts alone.
void fill(db::Connection& conn, const Filler& filler, qint64 rows) {
    if (rows <= 0) return;
    conn.execute(
        QString::fromUtf8(filler.fill).replace(QLatin1String("{ROWS}"), QString::number(rows)));
    // Only the server's fillers carry an ANALYZE; on SQLite the pointer is null and only the
    // insert runs.
    if (filler.analyze) conn.execute(QString::fromUtf8(filler.analyze));
}

}  // namespace

void generateLargeData(db::Connection& conn, const LargeData& sizes) {
    const EngineFillers& fillers = fillersOf(conn);
    // All three fills share this transaction; a throw from any of them leaves commit unreached, so
    // the tables are committed together or not at all.
    db::Transaction t(conn);
    // A counter i from 0 becomes the code: i = 123456 gives 123456 / 1000 = 123 and 123456 % 1000
    // = 456, hence 00123-456. Codes already in the table are skipped, so fewer rows than asked may
    // be added.
    fill(conn, fillers.ceps, sizes.ceps);
    // Keys continue after the current maximum code: with 12 as the highest and 3 rows requested,
    // the new codes are 13, 14 and 15. States are taken by i % 27 from the states sorted by UF.
    fill(conn, fillers.companies, sizes.companies);
    // Account i goes to company number i % n in code order, where n is the company count; its
    // CONTA is 900000 + i, its CLASSIFICACAO for i = 1234 is 9.1.234, and every twentieth account
    // (i = 20, 40, ...) is inactive.
    fill(conn, fillers.accounts, sizes.accounts);
    t.commit();
}

}  // namespace erpdb
