// The ERP's stored routines as PostgreSQL server functions (src/erpdb/postgres/routines.sql),
// called as the client calls them: untyped parameters, session state in the connection.
// Each test gets a fresh database with the few tables the routines touch, owned by a role
// that is no superuser (only CREATEROLE), and a plain login role. The server is the one
// TAVRO_PG_URI names (its user must create databases and roles, and new roles log in
// without a password), else a throwaway one; no server is a failure unless
// TAVRO_PG_OPTIONAL=1.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <optional>

#include "db/postgres/postgres_driver.h"
#include "support/pg_server.h"

namespace {

using testsupport::PgServer;

using db::PostgresConnection;
using db::Value;

// Wraps a UTF-8 C string as a text Value, so the case tables below can hold accented literals such
// as the CNPJ with "Á".
Value T(const char* s) {
    return Value::fromText(QString::fromUtf8(s));
}
// Numbers go to the routines as floating Values. A company code of 3 is therefore bound as 3.0,
// and the routines must accept it as a numeric argument.
Value N(double d) {
    return Value::fromFloat(d);
}

// Resolves the path against TAVRO_SOURCE_DIR. A file that cannot be opened yields an empty string
// rather than an error, so SetUp catches a missing file through its count and emptiness asserts.
QString readSource(const char* path) {
    QFile f(QStringLiteral(TAVRO_SOURCE_DIR "/") + QLatin1String(path));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The tables the routines use, as the schema files declare them (EMPRESA cut down).
const char* kTables = R"(
CREATE SCHEMA "TAVRO"; CREATE SCHEMA "TAVRO_FIS"; CREATE SCHEMA "TAVRO_MAT";
CREATE SCHEMA "TAVRO_FIN"; CREATE SCHEMA "TAVRO_GER"; CREATE SCHEMA "TAVRO_PDV";
CREATE TABLE "TAVRO"."DIREITO_USUARIO" ("USUARIO" varchar(30) NOT NULL, "NO_INSERT" numeric(1),
    "NO_UPDATE" numeric(1), "NO_DELETE" numeric(1),
    CONSTRAINT "PK_DIREITO_USUARIO" PRIMARY KEY ("USUARIO"));
CREATE TABLE "TAVRO"."PAPEL" ("NOME" varchar(30) NOT NULL, "SENHA_HASH" varchar(200),
    CONSTRAINT "PK_PAPEL" PRIMARY KEY ("NOME"));
CREATE TABLE "TAVRO"."MENSAGEM_ERRO" ("ORDEM" numeric(4) NOT NULL, "PADRAO" varchar(200) NOT NULL,
    "MENSAGEM" varchar(400) NOT NULL, CONSTRAINT "PK_MENSAGEM_ERRO" PRIMARY KEY ("ORDEM"));
CREATE TABLE "TAVRO_FIS"."EMPRESA" ("CODIGO_EMPRESA" numeric(6) NOT NULL,
    "RAZAO_SOCIAL" varchar(60) NOT NULL, "UF" varchar(2),
    "UTILIZA_PROXY" numeric(1) CHECK ("UTILIZA_PROXY" IN (0, 1)),
    CONSTRAINT "PK_EMPRESA" PRIMARY KEY ("CODIGO_EMPRESA"));
CREATE TABLE "TAVRO_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL" numeric(10) NOT NULL,
    "CODIGO_EMPRESA" numeric(6) NOT NULL, "CONTA" numeric(12) NOT NULL,
    "DESCRICAO" varchar(100) NOT NULL, "CODIGO_CONTA_SUPERIOR" numeric(10),
    CONSTRAINT "PK_CONTA_CONTABIL" PRIMARY KEY ("CODIGO_CONTA_CONTABIL"),
    CONSTRAINT "FK_CONTA_EMPRESA" FOREIGN KEY ("CODIGO_EMPRESA")
        REFERENCES "TAVRO_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
    CONSTRAINT "FK_CONTA_SUPERIOR" FOREIGN KEY ("CODIGO_CONTA_SUPERIOR")
        REFERENCES "TAVRO_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL"));
CREATE UNIQUE INDEX "UK_CONTA" ON "TAVRO_FIS"."CONTA_CONTABIL" ("CODIGO_EMPRESA", "CONTA");
CREATE TABLE "TAVRO_FIS"."INCONSISTENCIA_CONTABILIZACAO" ("CODIGO_EMPRESA" numeric(6),
    "DATA" timestamp(0), "CHAVE" numeric(12), "ESPECIE" varchar(10), "DOCUMENTO" varchar(30),
    "DESCRICAO_ERRO" varchar(4000));
)";

// Each test runs against its own database and roles on a server that is shared for the whole
// suite. The roles and the database are named after the process id, so parallel runs on one server
// do not collide.
class PostgresRoutines : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PgServer::up(); }
    static void TearDownTestSuite() { PgServer::down(); }

    // The order matters: leftovers are dropped first, then the roles and the database are created.
    // After that the tables, error texts and routines are installed over the owner's connection,
    // so the owner owns them all.
    void SetUp() override {
        TAVRO_REQUIRE_PG_SERVER();
        // Roles belong to the whole server: names of this process only.
        const QString tag = QString::number(QCoreApplication::applicationPid());
        // With pid 4321 this gives tavro_rotinas_4321, tavro_dono_4321, tavro_login_4321 and
        // TAVRO_USER_4321.
        database_ = QStringLiteral("tavro_rotinas_") + tag;
        owner_ = QStringLiteral("tavro_dono_") + tag;
        login_ = QStringLiteral("tavro_login_") + tag;
        // Only this name has upper-case letters, so it is double-quoted wherever it appears in
        // SQL; unquoted, PostgreSQL would fold it to lower case. No statement here creates it;
        // dropAll removes it whenever it exists.
        erpRole_ = QStringLiteral("TAVRO_USER_") + tag;
        // The admin connection stays on the server's default database. This is what lets it drop
        // the test database while other sessions are still in it.
        admin_ = PostgresConnection::open(PgServer::uri());
        // A run with the same pid that never reached TearDown would leave the database and roles
        // behind, and the CREATE statements below would then fail. The IF EXISTS forms make this
        // call a no-op on a clean server.
        dropAll();
        // CREATEROLE without superuser, so the routines get installed and run with only the rights
        // an ordinary owner has.
        admin_->execute(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE").arg(owner_));
        admin_->execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(login_));
        admin_->execute(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database_, owner_));

        // Connecting as the owner makes the schemas, tables and functions created next belong to
        // it, not to the admin user.
        conn_ = PostgresConnection::open(uriFor(owner_));
        conn_->execute(QString::fromUtf8(kTables));
        // The error texts as the ERP installs them.
        const QString base = readSource("src/erpdb/data/mensagem_erro.sql");
        // The data file's insert lines name the table and columns unquoted. PostgreSQL would fold
        // those names to lower case and miss the quoted upper-case table, so the prefix of each
        // matching line is replaced by a quoted one. Lines without the prefix, such as blank
        // lines, are skipped.
        const QString oracle =
            QStringLiteral("INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES");
        int texts = 0;
        for (const QString& line : base.split(u'\n')) {
            if (!line.startsWith(oracle)) continue;
            conn_->execute(QString(line).replace(
                oracle, QStringLiteral("INSERT INTO \"TAVRO\".\"MENSAGEM_ERRO\" (\"ORDEM\", "
                                       "\"PADRAO\", \"MENSAGEM\") VALUES")));
            ++texts;
        }
        // Fails when the file is missing or no longer starts its lines with the expected prefix.
        // Either way the count stays at 0.
        ASSERT_GT(texts, 10);
        const QString routines = readSource("src/erpdb/postgres/routines.sql");
        ASSERT_FALSE(routines.isEmpty());
        conn_->execute(routines);
        // Installing a second time over the first makes every statement in the script prove it can
        // be repeated. A statement that cannot be repeated fails SetUp here.
        conn_->execute(routines);  // runs again over itself
    }

    // The test connections are closed before the database is dropped. admin_ is null only when
    // SetUp stopped before opening it, and then there is nothing to drop.
    void TearDown() override {
        conn_.reset(), login_conn_.reset();
        if (admin_) dropAll();
    }

    void dropAll() {
        // The database goes first. A role that still owns a database cannot be dropped, and FORCE
        // ends any session still connected to it.
        admin_->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
        // The ERP role is quoted to keep its upper case; the other two names are lower case
        // already.
        for (const QString& role : {QStringLiteral("\"%1\"").arg(erpRole_), login_, owner_})
            admin_->execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }

    // The test's database, as another user.
    QString uriFor(const QString& user) const {
        if (PgServer::uri().startsWith(QLatin1String("postgres")))
            return PgServer::uri() + (PgServer::uri().contains(u'?') ? u'&' : u'?') +
                   QStringLiteral("user=%1&dbname=%2").arg(user, database_);
        return PgServer::uri() + QStringLiteral(" user=%1 dbname=%2").arg(user, database_);
    }

    // The first column of the first row, all rows read (the cursor closes).
    static Value call(PostgresConnection& c, const QString& sql, const QVector<Value>& binds = {}) {
        // Parameters are bound from 1, matching $1, $2, … in the SQL.
        auto st = c.prepare(sql);
        for (int i = 0; i < binds.size(); ++i) st->bind(i + 1, binds[i]);
        Value v;
        // With no rows, the default Value comes back; the tests read it as null.
        if (st->step()) v = st->columnValue(0);
        // Steps through any remaining rows so the statement's result is fully consumed before the
        // next statement runs on the same connection.
        while (st->step()) {
        }
        return v;
    }
    Value call(const QString& sql, const QVector<Value>& binds = {}) {
        return call(*conn_, sql, binds);
    }
    // The server's message of a failing statement, or empty.
    static QString failure(PostgresConnection& c, const QString& sql,
                           const QVector<Value>& binds = {}) {
        // An empty string means the statement succeeded. Only DbError is caught; other exceptions
        // still fail the test.
        try {
            call(c, sql, binds);
        } catch (const db::DbError& e) {
            // The plain message, without the SQLSTATE prefix, so a routine's own "ORA-…" text can
            // be compared exactly.
            return e.message();
        }
        return QString();
    }
    // As the error window has it translated: the SQLSTATE at its head.
    static QString codedFailure(PostgresConnection& c, const QString& sql) {
        try {
            call(c, sql);
        } catch (const db::DbError& e) {
            // Unlike failure, this keeps the state code at the front, for example "SQLSTATE-23505:
            // …". The translation routine decides by that prefix.
            return e.codedMessage();
        }
        return QString();
    }
    QString translated(const QString& raw) {
        // The translation always runs on the owner's connection, whichever connection produced the
        // raw text.
        return call("SELECT \"TAVRO\".\"PKG_ERRO__MENSAGEM_ERRO\"($1)", {Value::fromText(raw)})
            .toString();
    }
    bool loginIsMember() {
        // Asked over the admin session, so the answer reflects what other sessions can see, not
        // the login's own uncommitted state. The names are passed as text in their exact case, and
        // the CASE turns the boolean into 1 or 0 for toInt.
        return call(*admin_,
                    QStringLiteral("SELECT CASE WHEN pg_has_role('%1', '%2', 'MEMBER') THEN 1 "
                                   "ELSE 0 END")
                        .arg(login_, erpRole_))
                   .toInt() == 1;
    }

    // login_conn_ is opened only by the role test; TearDown resets all three regardless.
    std::unique_ptr<PostgresConnection> admin_, conn_, login_conn_;
    QString database_, owner_, login_, erpRole_;
};

// Two sessions of the same user set different companies and each reads back its own, so the value
// is kept per connection, not in a table.
TEST_F(PostgresRoutines, CurrentCompanyAndLanguageSettingsBelongToTheSession) {
    auto other = PostgresConnection::open(uriFor(owner_));
    const QString get = "SELECT \"TAVRO\".\"PKG_TAVRO__GET_EMPRESA\"()";
    const QString set = "SELECT \"TAVRO\".\"PKG_TAVRO__SET_EMPRESA\"($1)";
    EXPECT_TRUE(call(get).isNull());
    call(set, {N(3)});
    call(*other, set, {N(1)});
    EXPECT_EQ(call(get).toFloat(), 3);
    EXPECT_EQ(call(*other, get).toFloat(), 1);
    // A null company reads back as 0, not null.
    call(set, {Value()});  // as the client's numbers read a null
    EXPECT_FALSE(call(get).isNull());
    EXPECT_EQ(call(get).toFloat(), 0);

    call("SELECT \"TAVRO\".\"SET_NLS_PARAMETERS\"()");
    // SET_NLS_PARAMETERS leaves its values in custom session settings that current_setting can
    // read.
    EXPECT_EQ(call("SELECT current_setting('tavro.nls_date_format')").toString(), "DD/MM/YYYY");
    EXPECT_EQ(call("SELECT current_setting('tavro.nls_numeric_characters')").toString(), ".,");
}

TEST_F(PostgresRoutines, RightsAreThoseOfTheSessionsLogin) {
    // The table stores user names in upper case, and OPERADOR's NO_UPDATE is stored as NULL.
    conn_->execute(
        "INSERT INTO \"TAVRO\".\"DIREITO_USUARIO\" VALUES ('CONSULTA', 1, 1, 1), "
        "('OPERADOR', 0, NULL, 1)");
    // A nullopt right means the routine must return null. This happens for a stored NULL, an
    // unknown user and an empty user name.
    struct {
        const char* user;
        std::optional<int> ins, upd, del;
    } cases[] = {{"consulta", 1, 1, 1},
                 {"OPERADOR", 0, std::nullopt, 1},
                 {"ninguem", std::nullopt, std::nullopt, std::nullopt},
                 {"", std::nullopt, std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        // false makes the setting last for the session rather than only the current transaction,
        // as the client would set it.
        call("SELECT set_config('tavro.user', $1, false)", {Value::fromText(c.user)});
        const QString rights[] = {"NO_INSERT", "NO_UPDATE", "NO_DELETE"};
        const std::optional<int> expected[] = {c.ins, c.upd, c.del};
        for (int i = 0; i < 3; ++i) {
            const Value v = call("SELECT \"TAVRO\".\"PKG_TAVRO__GET_" + rights[i] + "\"()");
            if (expected[i])
                EXPECT_EQ(v.toInt(), *expected[i]) << c.user << " " << rights[i].toStdString();
            else
                EXPECT_TRUE(v.isNull()) << c.user << " " << rights[i].toStdString();
        }
    }
}

TEST_F(PostgresRoutines, ServerErrorsReadByTheirStateWithTheColumnsTheyName) {
    // A company and an account are in place, so the statements below collide with existing keys
    // and references.
    conn_->execute(
        "INSERT INTO \"TAVRO_FIS\".\"EMPRESA\" VALUES (1, 'Empresa', 'MS', 0); "
        "INSERT INTO \"TAVRO_FIS\".\"CONTA_CONTABIL\" VALUES (10, 1, 31, 'Receitas', NULL)");
    struct {
        const char* statement;
        const char* expected;
    } cases[] = {
        {"INSERT INTO \"TAVRO_FIS\".\"EMPRESA\" VALUES (1, 'X', NULL, NULL)",
         "Registro já cadastrado: já existe um registro com o mesmo valor em "
         "TAVRO_FIS.EMPRESA.CODIGO_EMPRESA. Informe outro valor."},
        // A unique index that is no constraint names its columns too.
        {"INSERT INTO \"TAVRO_FIS\".\"CONTA_CONTABIL\" VALUES (11, 1, 31, 'Outra', NULL)",
         "Registro já cadastrado: já existe um registro com o mesmo valor em "
         "TAVRO_FIS.CONTA_CONTABIL.CODIGO_EMPRESA, TAVRO_FIS.CONTA_CONTABIL.CONTA. Informe outro "
         "valor."},
        {"DELETE FROM \"TAVRO_FIS\".\"EMPRESA\"",
         "Operação não permitida: o registro está ligado a outros cadastros (é usado por outros "
         "registros ou aponta para um registro que não existe)."},
        {"INSERT INTO \"TAVRO_FIS\".\"CONTA_CONTABIL\" VALUES (12, 9, 32, 'Sem empresa', NULL)",
         "Operação não permitida: o registro está ligado a outros cadastros (é usado por outros "
         "registros ou aponta para um registro que não existe)."},
        {"INSERT INTO \"TAVRO_FIS\".\"EMPRESA\" (\"CODIGO_EMPRESA\") VALUES (2)",
         "Campo obrigatório não informado: TAVRO_FIS.EMPRESA.RAZAO_SOCIAL. Preencha o campo e "
         "grave novamente."},
        {"UPDATE \"TAVRO_FIS\".\"EMPRESA\" SET \"UF\" = 'MSX'",
         "Valor maior que o tamanho permitido para o campo (máximo de 2 caracteres). Encurte o "
         "valor e grave novamente."},
        {"UPDATE \"TAVRO_FIS\".\"EMPRESA\" SET \"UTILIZA_PROXY\" = 7",
         "Valor não permitido para o campo: TAVRO_FIS.EMPRESA.UTILIZA_PROXY. Corrija o valor e "
         "grave novamente."},
        {"SELECT \"CEREALISTA\" FROM \"TAVRO_FIS\".\"EMPRESA\"",
         "Campo inexistente no banco de dados: CEREALISTA. Confira o nome do campo; um texto a "
         "comparar vai entre aspas simples."},
    };
    // codedFailure returns empty when a statement unexpectedly succeeds. The ASSERT then stops the
    // loop instead of comparing an empty translation.
    for (const auto& c : cases) {
        const QString raw = codedFailure(*conn_, QString::fromUtf8(c.statement));
        ASSERT_TRUE(raw.startsWith("SQLSTATE-")) << c.statement << " " << raw.toStdString();
        EXPECT_EQ(translated(raw), QString::fromUtf8(c.expected)) << raw.toStdString();
    }

    // The code decides, whatever the words: a server's message without it is left as it is,
    // as is another engine's code; an Oracle code a routine raised comes first.
    struct {
        const char* raw;
        const char* expected;
    } texts[] = {
        {"SQLSTATE-23505: duplicate key value violates unique constraint \"NAO_EXISTE\"",
         "Registro já cadastrado: já existe um registro com o mesmo valor em NAO_EXISTE. Informe "
         "outro valor."},
        {"SQLSTATE-23505: outras palavras, \"PK_EMPRESA\"",
         "Registro já cadastrado: já existe um registro com o mesmo valor em "
         "TAVRO_FIS.EMPRESA.CODIGO_EMPRESA. Informe outro valor."},
        {"duplicate key value violates unique constraint \"PK_EMPRESA\"",
         "duplicate key value violates unique constraint \"PK_EMPRESA\""},
        {"SQLSTATE-P0001: ORA-01979: missing or invalid password for role 'X'",
         "Senha do papel do banco de dados inválida."},
        {"SQLSTATE-08006: server closed the connection unexpectedly",
         "A conexão com o banco de dados foi perdida. Verifique a rede e o servidor e abra o "
         "programa novamente."},
        {"SQLSTATE-40001: could not serialize access",
         "Outro usuário gravava os mesmos registros ao mesmo tempo e esta operação foi desfeita. "
         "Tente novamente."},
        {"SQLITE-2067: UNIQUE constraint failed: X", "SQLITE-2067: UNIQUE constraint failed: X"},
        {"Falha na gravação: 0 registro(s) afetado(s) em vez de 1",
         "O registro foi alterado ou excluído por outro usuário. Feche a janela, consulte "
         "novamente e refaça a alteração."},
        {"mensagem desconhecida", "mensagem desconhecida"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(translated(QString::fromUtf8(t.raw)), QString::fromUtf8(t.expected)) << t.raw;
    // A null message stays null.
    EXPECT_TRUE(call("SELECT \"TAVRO\".\"PKG_ERRO__MENSAGEM_ERRO\"($1)", {Value()}).isNull());
}

TEST_F(PostgresRoutines, StagedInconsistenciesAreRecordedUntilCleared) {
    const QString pkg = "\"TAVRO_FIS\".\"PKG_INCONSISTENCIA_CONTABIL__";
    const QString grava = "SELECT " + pkg + "GRAVA_INCONSISTENCIA\"()";
    const QString count = "SELECT count(*) FROM \"TAVRO_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"";
    // Taken before staging, in whole seconds and as text, to be the lower bound for the recorded
    // DATA values.
    const QString before = call("SELECT date_trunc('second', localtimestamp)::text").toString();
    // REGISTRA_PENDENTE only stages its rows. Nothing reaches the table until GRAVA_INCONSISTENCIA
    // runs.
    call("SELECT " + pkg + "REGISTRA_PENDENTE\"($1, $2, $3, $4, $5)",
         {N(1), N(10), T("NF"), T("123"), T("Conta sem rateio")});
    // A null company is recorded as 0. A null species and document stay null, and concat_ws skips
    // them, which gives "0|12|Sem empresa".
    call("SELECT " + pkg + "REGISTRA_PENDENTE\"($1, $2, $3, $4, $5)",
         {Value(), N(12), Value(), Value(), T("Sem empresa")});
    call(grava);
    EXPECT_EQ(call(count).toInt(), 2);
    EXPECT_EQ(call("SELECT string_agg(concat_ws('|', \"CODIGO_EMPRESA\", \"CHAVE\", \"ESPECIE\", "
                   "\"DOCUMENTO\", \"DESCRICAO_ERRO\"), ';' ORDER BY \"CHAVE\") FROM "
                   "\"TAVRO_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"")
                  .toString(),
              "1|10|NF|123|Conta sem rateio;0|12|Sem empresa");
    // The local clock in whole seconds, as SYSDATE.
    EXPECT_EQ(call("SELECT count(*) FROM \"TAVRO_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\" WHERE "
                   "\"DATA\" = date_trunc('second', \"DATA\") AND \"DATA\" >= $1::timestamp AND "
                   "\"DATA\" <= localtimestamp",
                   {Value::fromText(before)})
                  .toInt(),
              2);

    // What the client stages (compact JSON) is read the same way.
    call(
        "SELECT set_config('tavro.ctb_pendentes', $1, false)",
        {T(R"([{"empresa":1,"chave":11,"especie":"DP","documento":"77","descricao":"Histórico"}])")});
    call(grava);
    EXPECT_EQ(call(count).toInt(), 3);

    // After ZERA_INCONSISTENCIA a further GRAVA adds nothing, and the rows already written stay.
    call("SELECT " + pkg + "ZERA_INCONSISTENCIA\"()");
    call(grava);
    EXPECT_EQ(call(count).toInt(), 3);
    // A setting that is not valid JSON makes GRAVA add no rows without raising an error; call
    // would otherwise throw here.
    call("SELECT set_config('tavro.ctb_pendentes', 'não é JSON', false)");
    call(grava);
    EXPECT_EQ(call(count).toInt(), 3);
}

TEST_F(PostgresRoutines, AccountsWithChildrenAreSynthetic) {
    // Account 10 is the parent of 11 and 12.
    conn_->execute(
        "INSERT INTO \"TAVRO_FIS\".\"EMPRESA\" VALUES (1, 'Empresa', 'MS', 0); "
        "INSERT INTO \"TAVRO_FIS\".\"CONTA_CONTABIL\" VALUES (10, 1, 3, 'Receitas', NULL), "
        "(11, 1, 31, 'Vendas', 10), (12, 1, 32, 'Multas', 10)");
    const QString children = "SELECT \"TAVRO_FIS\".\"PKG_CONTA_CONTABIL__POSSUI_FILHOS\"($1)";
    // Returns the number of direct children: 2 for account 10, 0 for a leaf, and 0 rather than
    // null for a null code.
    EXPECT_EQ(call(children, {N(10)}).toInt(), 2);
    EXPECT_EQ(call(children, {N(11)}).toInt(), 0);
    EXPECT_EQ(call(children, {Value()}).toInt(), 0);
}

TEST_F(PostgresRoutines, CnpjNumericAndAlphanumeric) {
    struct {
        const char* cnpj;
        const char* expected;
    } cases[] = {
        {"12.345.678/0001-95", "S"},
        {"12345678000195", "S"},
        {"12.345.678/0001-96", "N"},
        {"12.ABC.345/01DE-35", "S"},
        {"12ABC34501DE35", "S"},
        {"12abc34501de35", "S"},
        {" 12 ABC 345 01DE 35 ", "S"},
        {"12.ABC.345/01DE-36", "N"},
        {"12ABC34501DE3A", "N"},
        {"11.111.111/1111-11", "N"},
        {"00.000.000/0000-00", "N"},
        {"1234567800019", "N"},
        {"", "N"},
        {"99.999.999/9999-99", "N"},
        {"((((((((((((((", "N"},
        {"12.ÁBC.345/01DE-35", "N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call("SELECT \"TAVRO_MAT\".\"CNPJ\"($1)", {T(c.cnpj)}).toString(),
                  QString::fromLatin1(c.expected))
            << c.cnpj;
}

// A plain login enters an ERP role only with its password, and keeps no way back in.
TEST_F(PostgresRoutines, RolesAreEnteredOnlyWithTheirPassword) {
    const QString define = "SELECT \"TAVRO\".\"PKG_SEGURANCA__DEFINE_SENHA_PAPEL\"($1, $2)";
    const QString ativa = "SELECT \"TAVRO\".\"PKG_SEGURANCA__ATIVA_PAPEL\"($1, $2)";
    const QString solta = "SELECT \"TAVRO\".\"PKG_SEGURANCA__SOLTA_PAPEL\"($1)";
    // The routines get the name in lower case, while SET ROLE later uses the exact quoted name, so
    // the routines must fold it to upper case themselves.
    const Value role = Value::fromText(erpRole_.toLower());  // names are upper case
    const QString setRole = QStringLiteral("SET ROLE \"%1\"").arg(erpRole_);

    // The routine raises its own ORA-20010 text when either the role or the password is null.
    EXPECT_EQ(failure(*conn_, define, {role, Value()}),
              "ORA-20010: papel e senha são obrigatórios");
    EXPECT_EQ(failure(*conn_, define, {Value(), T("x")}),
              "ORA-20010: papel e senha são obrigatórios");
    call(define, {role, T("s3nh@ forte")});
    call(define, {role, T("s3nh@ forte")});  // again: the same role, a new hash
    // The first row's hash must have the "$2" prefix of a bcrypt hash and must not contain the
    // password text.
    const QString hash = call("SELECT \"SENHA_HASH\" FROM \"TAVRO\".\"PAPEL\"").toString();
    EXPECT_TRUE(hash.startsWith("$2")) << hash.toStdString();
    EXPECT_FALSE(hash.contains("s3nh@"));
    // A company row, so that the role, once entered, has something to count.
    conn_->execute("INSERT INTO \"TAVRO_FIS\".\"EMPRESA\" VALUES (1, 'Empresa', 'MS', 0)");

    login_conn_ = PostgresConnection::open(uriFor(login_));
    PostgresConnection& login = *login_conn_;
    // Before activation the login has neither the membership nor the right to SET ROLE.
    EXPECT_FALSE(loginIsMember());
    EXPECT_FALSE(failure(login, setRole).isEmpty());

    struct {
        Value role, password;
        QString error;
    } refused[] = {
        {T("TAVRO_NINGUEM"), T("s3nh@ forte"), "ORA-01919: role 'TAVRO_NINGUEM' does not exist"},
        {role, T("errada"),
         QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(erpRole_)},
        {role, T("S3NH@ FORTE"),
         QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(erpRole_)},
        {role, Value(),
         QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(erpRole_)},
    };
    // For each refusal: an unknown role, a wrong password, the right password in another case, or
    // a null password, the exact error must come back. No membership may be left behind, and SET
    // ROLE must still be refused.
    for (const auto& r : refused) {
        EXPECT_EQ(failure(login, ativa, {r.role, r.password}), r.error);
        EXPECT_FALSE(loginIsMember()) << r.error.toStdString();
        EXPECT_FALSE(failure(login, setRole).isEmpty());
    }

    // With the right password ATIVA_PAPEL succeeds. The membership is visible from the admin
    // session, and tavro.role holds the role's exact name.
    EXPECT_EQ(failure(login, ativa, {role, T("s3nh@ forte")}), QString());
    EXPECT_TRUE(loginIsMember());
    EXPECT_EQ(call(login, "SELECT current_setting('tavro.role')").toString(), erpRole_);
    // The order matters. The role has to be entered with SET ROLE while the membership still
    // exists; SOLTA_PAPEL then revokes it.
    login.execute(setRole);
    call(login, solta, {role});
    EXPECT_FALSE(loginIsMember());
    // The session keeps acting as the role after the revoke, with its table rights, such as
    // reading EMPRESA.
    EXPECT_EQ(call(login, "SELECT current_user").toString(), erpRole_);
    EXPECT_EQ(call(login, "SELECT count(*) FROM \"TAVRO_FIS\".\"EMPRESA\"").toInt(), 1);
    // 42501 is PostgreSQL's insufficient-privilege state. The role cannot read PAPEL and so cannot
    // see the password hashes.
    const QString denied = codedFailure(login, "SELECT count(*) FROM \"TAVRO\".\"PAPEL\"");
    EXPECT_TRUE(denied.startsWith("SQLSTATE-42501") && denied.contains("PAPEL"))  // no privilege
        << denied.toStdString();
    // Once reset, the login cannot return to the role without a new ATIVA_PAPEL, because the
    // membership is gone.
    login.execute("RESET ROLE");
    EXPECT_FALSE(failure(login, setRole).isEmpty());

    // In one transaction no other session ever sees the membership.
    login.begin();
    call(login, ativa, {role, T("s3nh@ forte")});
    login.execute(setRole);
    call(login, solta, {role});
    login.commit();
    EXPECT_EQ(call(login, "SELECT current_user").toString(), erpRole_);
    EXPECT_FALSE(loginIsMember());

    // A membership the login had before is left alone.
    admin_->execute(QStringLiteral("GRANT \"%1\" TO %2").arg(erpRole_, login_));
    call(login, ativa, {role, T("s3nh@ forte")});
    call(login, solta, {role});
    EXPECT_TRUE(loginIsMember());
}

}  // namespace
