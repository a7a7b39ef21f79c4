// The ERP database stand-in: a fresh database with its schemas, routines, reference and
// demo data, as the module and the host rely on them.
#include "erpdb/erpdb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/executor.h"
#include "db/query.h"
#include "support/company_query.h"
#include "support/erp_database.h"

using db::Value;

namespace {

Value T(const char* s) {
    return Value::fromText(QString::fromUtf8(s));
}
Value N(double d) {
    return Value::fromFloat(d);
}

// Fixture giving each test a fresh ErpDatabase, built with the flag true, and a connection opened
// from it in SetUp; the helpers below run statements through db::Executor on that connection
// unless told otherwise.
class ErpDb : public ::testing::Test {
protected:
    void SetUp() override { conn = erp.open(); }
    // Returns the first row of the query's result, or an empty vector when there is none (the
    // handshake test relies on that); c lets a test read through a second connection of the same
    // database instead of the fixture's.
    QVector<Value> row(const QString& sql, const QVector<Value>& binds = {},
                       db::Connection* c = nullptr) {
        return db::Executor(c ? *c : *conn).queryRow(sql, binds);
    }
    qint64 exec(const QString& sql, const QVector<Value>& binds = {}) {
        return db::Executor(*conn).execute(sql, binds);
    }
    // Hands a raw coded message to the database's own routine tavro.pkg_erro.mensagem_erro, so the
    // tests check the text the database produces, the one the error window shows.
    QString translated(const QString& raw) {
        return row("select tavro.pkg_erro.mensagem_erro(:1) from dual", {Value::fromText(raw)})[0]
            .toString();
    }
    // The message of the statement's error as the error window has it translated.
    QString failure(const QString& sql) {
        // Only db::DbError is caught, so any other exception still fails the test; an empty result
        // means the statement ran, and callers test isEmpty() for success.
        try {
            exec(sql);
        } catch (const db::DbError& e) {
            return e.codedMessage();
        }
        return QString();
    }

    // Declared before conn, so it is destroyed after it: the connection is closed before the
    // database it points to is torn down.
    testsupport::ErpDatabase erp{true};
    std::unique_ptr<db::Connection> conn;
};

TEST_F(ErpDb, ANewDatabaseHasItsSchemaVersionAndReferenceData) {
    EXPECT_EQ(erpdb::schemaVersion(*conn), erpdb::kSchemaVersion);
    // The 27 rows of tavro_mat.estado come with the reference data; situacao_tributaria is only
    // checked for a floor of 15, so rows can be added without breaking this.
    EXPECT_EQ(row("select count(*) from tavro_mat.estado")[0].toInt(), 27);
    EXPECT_EQ(row("select descricao from tavro_fis.pais where codigo_pais = 1058")[0].toString(),
              "Brasil");
    EXPECT_GE(row("select count(*) from tavro_fis.situacao_tributaria")[0].toInt(), 15);
    EXPECT_EQ(row("select operacao from tavro_mat.natureza_operacao where codigo_natureza_operacao "
                  "= 1102")[0]
                  .toString(),
              "E");
    EXPECT_TRUE(
        row("select nome from tavro_fin.banco where codigo_banco = 1")[0].toString().startsWith(
            "Banco do Brasil"));
    // The configuration row turns on the validation of CNPJ and CPF numbers by default.
    EXPECT_EQ(row("select validar_cnpj_cpf from tavro.config_tavro")[0].toInt(), 1);
    // Every CEP belongs to a known city.
    EXPECT_EQ(row("select count(*) from tavro_fin.cep c where not exists (select 1 from "
                  "tavro_fin.cidade d where d.id_cidade = c.codigo_cidade)")[0]
                  .toInt(),
              0);

    // A database of another version is refused, not mixed.
    exec("update tavro.versao_esquema set versao = 99");
    // Setting versao to 99 is enough for ensureSchema to throw instead of upgrading or mixing
    // schemas.
    EXPECT_THROW(erpdb::ensureSchema(*conn), db::Error);
}

TEST(ErpDbFile, AFileOfAnotherProgramIsRefusedAndLeftUntouched) {
    // Only a file-based engine has a file to inspect, so the test is skipped on a server.
    if (testsupport::onServer()) GTEST_SKIP() << "files only";
    QTemporaryDir dir;
    // Reads the whole file, or gives an empty array when it cannot be opened, so the before and
    // after snapshots compare the exact bytes.
    auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString other = dir.filePath("agenda.db");
    {
        sqlite3* raw = nullptr;
        // The raw SQLite API builds a valid database holding only someone else's table, with none
        // of erpdb's schema in it.
        ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "create table contatos (nome text); insert into contatos values ('Ana')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    // A text file that is not a database at all, the second case to be refused.
    const QString text = dir.filePath("notas.db");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é um banco de dados\n");
    }
    for (const QString& path : {other, text}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = bytes(path);
        try {
            // Passing true must throw for both files; reaching the next line means the file was
            // accepted.
            erpdb::openDatabase(path, true);
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            // The refusal must tell the user that nothing was changed, and the two checks after it
            // prove it: same bytes, no write-ahead log started.
            EXPECT_TRUE(e.message().contains("nada foi alterado")) << e.message().toStdString();
        }
        EXPECT_EQ(bytes(path), before);
        EXPECT_FALSE(QFile::exists(path + "-wal"));
    }
    // Asked for on purpose, the schemas go in beside the other tables.
    auto conn = erpdb::openDatabase(other, false, true);
    EXPECT_EQ(erpdb::schemaVersion(*conn), erpdb::kSchemaVersion);
    // The foreign table and its row survive the schemas being added.
    EXPECT_EQ(db::Executor(*conn).queryRow("select nome from contatos")[0].toString(), "Ana");
    // An empty file is a new database.
    QFile(dir.filePath("vazio.db")).open(QIODevice::WriteOnly);
    // The connection opened here lives only until the end of the statement; one call on it is
    // enough to read the version of the file that started empty.
    EXPECT_EQ(erpdb::schemaVersion(*erpdb::openDatabase(dir.filePath("vazio.db"))),
              erpdb::kSchemaVersion);
}

// The file keeps the passwords other programs of the ERP read as typed: a new database,
// its log and its shared memory are their owner's alone, whatever the umask.
TEST(ErpDbFile, ANewDatabaseIsItsOwnersAlone) {
    if (testsupport::onServer()) GTEST_SKIP() << "files only";
    QTemporaryDir dir;
    const QString path = dir.filePath("erp.db");
    // A loose umask that leaves group write on by default, so only the program's own permission
    // setting can explain owner-only files; the previous umask is put back right after the open.
    const mode_t before = umask(0002);
    auto conn = erpdb::openDatabase(path, true);
    umask(before);
    // A write before the check, so the log and shared-memory files exist when their permissions
    // are read.
    db::Executor(*conn).execute("update tavro_fis.empresa set taxa = 1");
    // Group and other read and write bits only; execute bits are not part of the check.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString& file : {path, path + "-wal", path + "-shm"}) {
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions()) << file.toStdString();
    }
}

TEST(ErpDbDemo, TheDemoDataComesWholeOrNotAtAllAndLaterWhenAskedFor) {
    // Built without the flag, so the database starts with no demo companies; target() gives the
    // path every open below reuses.
    testsupport::ErpDatabase erp;
    const QString path = erp.target();
    auto companies = [](db::Connection& c) {
        return db::Executor(c).queryRow("select count(*) from tavro_fis.empresa")[0].toInt();
    };
    {
        auto conn = erpdb::open(path);
        EXPECT_EQ(companies(*conn), 0);
        // A row of the user's in a table the demo data also fills: the demo fails whole.
        db::Executor(*conn).execute(
            "insert into tavro_fin.indice (codigo_indice, descricao) values (1, 'Meu índice')");
    }
    // The demo data also writes index code 1, which the user's row already holds, so asking for it
    // fails.
    EXPECT_THROW(erpdb::open(path, true), db::Error);
    {
        auto conn = erpdb::open(path);
        // After the failure nothing of the demo is left: no companies, and the index table holds
        // only the user's row.
        EXPECT_EQ(companies(*conn), 0);
        EXPECT_EQ(db::Executor(*conn).queryRow("select count(*) from tavro_fin.indice")[0].toInt(),
                  1);
        // Removing the conflicting row is what lets the next request for demo data succeed.
        db::Executor(*conn).execute("delete from tavro_fin.indice");
    }
    // Asked for again on the ERP database that lacks it: added.
    auto conn = erpdb::open(path, true);
    // The demo data brings four companies, the count the other tests build on.
    EXPECT_EQ(companies(*conn), 4);
}

TEST_F(ErpDb, TheCompanyListShowsTheDemoCompaniesWithTheirDescriptions) {
    // The module's database, named Data_Base, runs on the fixture's connection.
    db::Database module("Data_Base");
    module.attach(conn.get());
    db::Query q;
    q.setSqlText(sqlcorpus::companyQuery());
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) names << q.fieldByName("RAZAO_SOCIAL")->asString();
    EXPECT_EQ(names.size(), 4);
    // After walking to eof, first() returns to the first company, and the values checked are those
    // of that row as the query orders it.
    q.first();
    EXPECT_EQ(q.fieldByName("DESCRICAO_MULTA")->asString(), "Multas recebidas");
    // 31101 is the fine-penalty account of the first company, the same account
    // AccountsWithChildrenAreSynthetic finds has no children.
    EXPECT_EQ(q.fieldByName("NUMERO_CONTA_MULTA")->asFloat(), 31101);
    EXPECT_EQ(q.fieldByName("DESCRICAO_UF")->asString(), "Mato Grosso do Sul");
    // The column is fetched by its alias, spaces included.
    EXPECT_TRUE(q.fieldByName("Nome do Banco")->asString().startsWith("Banco do Brasil"));
    EXPECT_EQ(q.fieldByName("NOME_PAIS")->asString(), "Brasil");
}

// The common errors of either engine reach the user in Portuguese, told apart by the
// engine's code at the head of the message (SQLITE-n, SQLSTATE-xxxxx, ORA-nnnnn), never by
// its wording; the column named where the engine names it, and what to do said.
TEST_F(ErpDb, EngineErrorsReadInPortugueseByTheirCode) {
    // Picks which of the two expected columns of each case applies.
    const bool server = testsupport::onServer();
    // The engine's own SQL, as no window sends it (a syntax error, a cast).
    auto engine = [&](const QString& sql) {
        try {
            conn->execute(sql);
        } catch (const db::DbError& e) {
            return e.codedMessage();
        }
        return QString();
    };
    auto other = erp.open();
    const QString update = "update tavro_fis.empresa set fax = 'x' where codigo_empresa = 1";
    // The other connection opens a transaction and updates company 1, holding its lock. The
    // fixture's connection waits only 50 ms, so the failing update returns quickly. The message is
    // taken before the rollback releases the lock. The timeouts are then put back (0 on the
    // server, 15000 ms on SQLite), so later statements do not give up early.
    auto busy = [&] {
        other->begin();
        db::Executor(*other).execute(update);
        conn->execute(server ? "SET lock_timeout = '50ms'" : "PRAGMA busy_timeout = 50");
        const QString raw = failure(update);
        other->rollback();
        conn->execute(server ? "SET lock_timeout = 0" : "PRAGMA busy_timeout = 15000");
        return raw;
    };
    auto readOnly = [&] {
        // Query-only mode makes the same update fail as if the database were read-only; it is
        // switched off again at once so the rest of the test can write.
        conn->setQueryOnly(true);
        const QString raw = failure(update);
        conn->setQueryOnly(false);
        return raw;
    };
    // One text for every statement SQLite refuses, since SQLite gives an unknown name and a syntax
    // error the same code.
    const char* const statementRefused =
        "O banco de dados não aceitou o comando: há um nome de campo ou de tabela que não "
        "existe, um erro de escrita ou um texto de busca longo demais. Confira o que foi "
        "digitado (um texto vai entre aspas simples); se o erro continuar, copie as "
        "informações técnicas (botão direito nesta mensagem) e informe o suporte.";
    const char* const typeMismatch =
        "Tipo de valor incompatível com o campo: um número, uma data e um texto não se "
        "misturam. Confira o valor digitado.";
    // One translation case: a trace label, the raw coded message, and the text expected on each
    // engine.
    struct Case {
        const char* what;
        QString raw;
        const char* onSqlite;  // null: the engine has no such error
        const char* onServer;
    };
    // The raw messages are taken in order while the array is built, so busy() and readOnly() run
    // here. The unique and foreign-key cases lean on demo company 1 existing and being referenced.
    // The cases near the end give the coded messages by hand, in the form each engine reports
    // them.
    const Case cases[] = {
        {"unique",
         failure("insert into tavro_fis.empresa (codigo_empresa, razao_social) values "
                 "(1, 'X')"),
         "Registro já cadastrado: já existe um registro com o mesmo valor em "
         "TAVRO_FIS.EMPRESA.CODIGO_EMPRESA. Informe outro valor.",
         "Registro já cadastrado: já existe um registro com o mesmo valor em "
         "TAVRO_FIS.EMPRESA.CODIGO_EMPRESA. Informe outro valor."},
        {"foreign key", failure("delete from tavro_fis.empresa where codigo_empresa = 1"),
         "Operação não permitida: o registro está ligado a outros cadastros (é usado por outros "
         "registros ou aponta para um registro que não existe).",
         "Operação não permitida: o registro está ligado a outros cadastros (é usado por outros "
         "registros ou aponta para um registro que não existe)."},
        {"not null", failure("insert into tavro_fis.empresa (codigo_empresa) values (50)"),
         "Campo obrigatório não informado: TAVRO_FIS.EMPRESA.RAZAO_SOCIAL. Preencha o campo e "
         "grave novamente.",
         "Campo obrigatório não informado: TAVRO_FIS.EMPRESA.RAZAO_SOCIAL. Preencha o campo e "
         "grave novamente."},
        // The server's message names the type's size, not the column.
        {"too long", failure("update tavro_fis.empresa set uf = 'MSX' where codigo_empresa = 1"),
         "Valor maior que o tamanho permitido para o campo UF. Encurte o valor e grave "
         "novamente.",
         "Valor maior que o tamanho permitido para o campo (máximo de 2 caracteres). Encurte o "
         "valor e grave novamente."},
        // NUMBER(7,2): five digits before the separator.
        {"too large",
         failure("update tavro_fis.empresa set taxa = 123456.1 where codigo_empresa = 1"),
         "Valor maior que a precisão permitida para o campo TAXA. Informe um número menor.",
         "Valor maior que a precisão permitida para o campo. Informe um número menor."},
        {"check",
         failure("update tavro_fis.empresa set utiliza_proxy = 7 where codigo_empresa = 1"),
         "Valor não permitido para o campo: UTILIZA_PROXY. Corrija o valor e grave novamente.",
         "Valor não permitido para o campo: TAVRO_FIS.EMPRESA.UTILIZA_PROXY. Corrija o valor e "
         "grave novamente."},
        // SQLite has one code for an unknown name and a syntax error alike.
        {"unknown column",
         failure("select razao_social from tavro_fis.empresa where "
                 "razao_social = cerealista"),
         statementRefused,
         "Campo inexistente no banco de dados: CEREALISTA. Confira o nome do campo; um texto a "
         "comparar vai entre aspas simples."},
        {"unknown table", failure("select * from tavro_fis.nao_existe"), statementRefused,
         "Tabela inexistente no banco de dados: TAVRO_FIS.NAO_EXISTE. Copie as informações "
         "técnicas (botão "
         "direito nesta mensagem) e informe o suporte."},
        {"syntax", engine("select from where"), statementRefused,
         "Erro de escrita no comando (perto de where). Confira o que foi digitado: parênteses, "
         "aspas simples em volta dos textos, E e OU entre as comparações."},
        {"syntax at the end", engine("select 1 +"), statementRefused,
         "Erro de escrita no comando. Confira o que foi digitado: parênteses, aspas simples em "
         "volta dos textos, E e OU entre as comparações."},
        // Oracle's ORA-01722, raised by the dialect's function on both engines.
        {"invalid number", failure("select to_number('abc') from dual"),
         "Número inválido: um valor que devia ser número não é. Confira o valor digitado.",
         "Número inválido: um valor que devia ser número não é. Confira o valor digitado."},
        {"invalid text of a type", server ? engine("select 'abc'::numeric") : QString(), nullptr,
         "Valor inválido (abc): um número, uma data ou um texto fora do formato que o campo "
         "aceita. Confira o valor digitado."},
        {"type mismatch",
         server ? engine("select case when true then 1 else 'a'::text end")
                : engine("create temp table t_tipo (i integer primary key); "
                         "insert into t_tipo values ('x')"),
         typeMismatch, typeMismatch},
        {"division by zero", server ? engine("select 1 / 0") : QString(), nullptr,
         "Divisão por zero: um cálculo dividiu por um valor zero. Confira os valores usados."},
        {"busy", busy(),
         "O banco de dados está ocupado por outro usuário. Aguarde alguns instantes e tente "
         "novamente.",
         "O banco de dados está ocupado por outro usuário. Aguarde alguns instantes e tente "
         "novamente."},
        {"read-only", readOnly(),
         "O banco de dados só pode ser lido: nada foi gravado. Peça permissão de escrita no "
         "arquivo e na pasta do banco de dados.",
         "O banco de dados só pode ser lido: nada foi gravado. Peça permissão de escrita no "
         "arquivo e na pasta do banco de dados."},
        // Codes hard to bring about in a test, as the engines report them.
        {"deadlock",
         server ? "SQLSTATE-40P01: deadlock detected" : "SQLITE-517: database is locked",
         "O banco de dados está ocupado por outro usuário. Aguarde alguns instantes e tente "
         "novamente.",
         "Outro usuário gravava os mesmos registros ao mesmo tempo e esta operação foi desfeita. "
         "Tente novamente."},
        {"disk full",
         server ? "SQLSTATE-53100: could not extend file" : "SQLITE-13: database or disk is full",
         "O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente "
         "novamente.",
         "O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente "
         "novamente."},
        {"an I/O error",
         server ? "SQLSTATE-58030: could not read block" : "SQLITE-778: disk I/O error",
         "Falha ao ler ou gravar o banco de dados. Verifique o disco, a pasta e a conexão e "
         "tente novamente.",
         "Falha ao ler ou gravar o banco de dados. Verifique o disco, a pasta e a conexão e "
         "tente novamente."},
        {"a code without its own text", server ? "SQLSTATE-XX000: internal error" : "SQLITE-15: x",
         "O banco de dados recusou a operação (erro SQLITE-15). Copie as informações técnicas "
         "(botão direito nesta mensagem) e informe o suporte.",
         "O banco de dados recusou a operação (erro SQLSTATE-XX000). Copie as informações "
         "técnicas (botão direito nesta mensagem) e informe o suporte."},
        {"an Oracle code without its own text", "ORA-08002: sequence X.CURRVAL is not yet defined",
         "O banco de dados recusou a operação (erro ORA-08002). Copie as informações técnicas "
         "(botão direito nesta mensagem) e informe o suporte.",
         "O banco de dados recusou a operação (erro ORA-08002). Copie as informações técnicas "
         "(botão direito nesta mensagem) e informe o suporte."},
        // Without a code the wording decides nothing: the client's own messages only.
        {"the wording alone", "UNIQUE constraint failed: TAVRO_FIS__EMPRESA.CODIGO_EMPRESA",
         "UNIQUE constraint failed: TAVRO_FIS__EMPRESA.CODIGO_EMPRESA",
         "UNIQUE constraint failed: TAVRO_FIS__EMPRESA.CODIGO_EMPRESA"},
        {"the client's own", "Falha na gravação: 0 registro(s) afetado(s) em vez de 1",
         "O registro foi alterado ou excluído por outro usuário. Feche a janela, consulte "
         "novamente e refaça a alteração.",
         "O registro foi alterado ou excluído por outro usuário. Feche a janela, consulte "
         "novamente e refaça a alteração."},
        {"unknown", "mensagem desconhecida", "mensagem desconhecida", "mensagem desconhecida"},
    };
    for (const Case& c : cases) {
        const char* expected = server ? c.onServer : c.onSqlite;
        // Server-only errors have no SQLite text and an empty raw on SQLite, so they are skipped
        // there.
        if (!expected) continue;
        SCOPED_TRACE(c.what);
        // An empty raw means the statement ran; checking it here keeps such a case from passing by
        // translating an empty string.
        ASSERT_FALSE(c.raw.isEmpty());
        EXPECT_EQ(translated(c.raw).toStdString(), expected) << c.raw.toStdString();
    }
    // An error that ended the session is read on another.
    if (server) {
        // A fresh connection ends its own server session. The first call fails as the session
        // dies, and the second fails on the dead connection. Both coded messages must read as a
        // lost connection.
        auto lost = erp.open();
        QStringList raws;
        for (int i = 0; i < 2; ++i) {
            try {
                lost->execute("select pg_terminate_backend(pg_backend_pid())");
            } catch (const db::DbError& e) {
                raws << e.codedMessage();
            }
        }
        // Both attempts must have thrown, or the loop below would check fewer messages.
        ASSERT_EQ(raws.size(), 2);
        for (const QString& raw : raws)
            EXPECT_EQ(translated(raw),
                      "A conexão com o banco de dados foi perdida. Verifique a rede e o servidor e "
                      "abra o programa novamente.")
                << raw.toStdString();
    }
}

// A database made by an older program gets this one's error texts (and, on a server, the
// routine that reads them) when it is opened; texts of this program stay untouched.
TEST_F(ErpDb, ADatabaseOfAnOlderProgramGetsTheseErrorTexts) {
    const QString unique =
        failure("insert into tavro_fis.empresa (codigo_empresa, razao_social) values (1, 'X')");
    // The translation as this program ships it, kept to compare against after the reopen.
    const QString expected = translated(unique);
    // The duplicate-record text and the row of ordem 0 are overwritten with older texts, as a
    // database left by an older program would have them.
    exec("update tavro.mensagem_erro set mensagem = 'Texto antigo' where padrao = 'DUPLICADO'");
    exec("update tavro.mensagem_erro set mensagem = 'antiga' where ordem = 0");
    // On a server the translating function is dropped too, so the reopen must create it again
    // before translated can work.
    if (testsupport::onServer())
        conn->execute("DROP FUNCTION \"TAVRO\".\"PKG_ERRO__MENSAGEM_ERRO\"(text)");
    // Assigning a new connection closes the old one; opening is what brings the texts back.
    conn = erp.open();
    EXPECT_EQ(translated(unique), expected);
    EXPECT_TRUE(expected.startsWith("Registro já cadastrado")) << expected.toStdString();

    // This time the row of ordem 0 keeps what the reopen wrote, and the edited text survives the
    // next open: only texts of an older program are replaced.
    exec("update tavro.mensagem_erro set mensagem = 'Texto editado' where padrao = 'DUPLICADO'");
    conn = erp.open();
    EXPECT_EQ(translated(unique), "Texto editado");
}

// A database of an older schema version gains what the later ones added when a program
// opens it, keeping its data; one of a newer version is refused.
TEST_F(ErpDb, ADatabaseOfAnOlderSchemaVersionGainsWhatTheLaterOnesAdded) {
    const qint64 companies = row("select count(*) from tavro_fis.empresa")[0].toInt();
    ASSERT_GT(companies, 0);
    // Dropping the history table and its sequence and setting the version to 1 leaves the database
    // as version 1 had it.
    exec("drop table tavro_fis.empresa_historico");
    exec("drop sequence tavro_fis.sq_empresa_historico");
    exec("update tavro.versao_esquema set versao = 1");
    ASSERT_EQ(erpdb::schemaVersion(*conn), 1);
    conn = erp.open();
    EXPECT_EQ(erpdb::schemaVersion(*conn), erpdb::kSchemaVersion);
    EXPECT_EQ(row("select count(*) from tavro_fis.empresa_historico")[0].toInt(), 0);
    // The sequence was made anew by the upgrade, so its first value is 1.
    EXPECT_EQ(row("select tavro_fis.sq_empresa_historico.nextval from dual")[0].toInt(), 1);
    EXPECT_EQ(row("select count(*) from tavro_fis.empresa")[0].toInt(), companies);
    // A row of version 99 added next to the current one is enough for the next open to throw.
    exec("insert into tavro.versao_esquema (versao, aplicada_em) values (99, sysdate)");
    EXPECT_THROW(erp.open(), db::Error);
}

TEST_F(ErpDb, CurrentCompanyAndRightsBelongToTheSession) {
    auto other = erp.open();
    // Each connection sets a different company, 3 and 1, and each reads back only its own.
    exec("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;", {N(3)});
    db::Executor(*other).execute("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;", {N(1)});
    EXPECT_EQ(row("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual")[0].toFloat(), 3);
    EXPECT_EQ(
        row("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual", {}, other.get())[0].toFloat(),
        1);

    // NVL turns a right that is not set into 0; the check after the loop shows the bare call gives
    // null.
    const QString rights =
        "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, "
        "NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE from DUAL";
    // One user name per case with the expected insert, update and delete flags: consulta is barred
    // from all three, OPERADOR only from deleting, ninguem from none.
    struct {
        const char* user;
        int ins, upd, del;
    } cases[] = {{"consulta", 1, 1, 1}, {"OPERADOR", 0, 0, 1}, {"ninguem", 0, 0, 0}};
    for (const auto& c : cases) {
        // The session value USER is what the rights functions read.
        conn->session().setValue("USER", T(c.user));
        QVector<Value> r = row(rights);
        EXPECT_EQ(r[0].toInt(), c.ins) << c.user;
        EXPECT_EQ(r[1].toInt(), c.upd) << c.user;
        EXPECT_EQ(r[2].toInt(), c.del) << c.user;
    }
    conn->session().setValue("USER", T("OPERADOR"));
    // For OPERADOR the bare update flag is null, not 0, so only the NVL of the rights query makes
    // it 0.
    EXPECT_TRUE(row("select tavro.pkg_tavro.get_NO_UPDATE from dual")[0].isNull());
}

TEST_F(ErpDb, AFailedPostingRecordsItsInconsistenciesUntilTheyAreCleared) {
    // One inconsistency is staged through the package and one through erpdb::stageInconsistency;
    // grava_inconsistencia writes both, hence the count of 2.
    exec(
        "BEGIN TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_PENDENTE(1, 10, 'NF', '123', 'Conta "
        "sem rateio'); END;");
    erpdb::stageInconsistency(*conn, 1, 11, "DP", "77", "Histórico inexistente");
    exec("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(row("select count(*) from tavro_fis.inconsistencia_contabilizacao")[0].toInt(), 2);
    // zera_inconsistencia clears what was staged and the DELETE empties the table; the grava after
    // it writes nothing, proving nothing stayed staged.
    exec(
        "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(row("select count(*) from tavro_fis.inconsistencia_contabilizacao")[0].toInt(), 0);
    exec("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(row("select count(*) from tavro_fis.inconsistencia_contabilizacao")[0].toInt(), 0);
}

TEST_F(ErpDb, AccountsWithChildrenAreSynthetic) {
    // Gives possui_filhos for company 1's account with the given number: above zero for an account
    // with children, zero for a leaf.
    auto children = [&](double conta) {
        return row("select tavro_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) from "
                   "tavro_fis.conta_contabil "
                   "where codigo_empresa = 1 and conta = :c",
                   {N(conta)})[0]
            .toInt();
    };
    // Account 31 has children (31101 among them); 31101 has none.
    EXPECT_GT(children(31), 0);
    EXPECT_EQ(children(31101), 0);
}

// Formatted and bare forms give the same answer, and lowercase letters are accepted. A wrong check
// digit, a letter in a check-digit place, repeated digits, 13 characters or an empty string give
// N.
TEST_F(ErpDb, CnpjNumericAndAlphanumeric) {
    struct {
        const char* cnpj;
        const char* expected;
    } cases[] = {
        {"12.345.678/0001-95", "S"}, {"12345678000195", "S"}, {"12.345.678/0001-96", "N"},
        {"12.ABC.345/01DE-35", "S"}, {"12ABC34501DE35", "S"}, {"12abc34501de35", "S"},
        {"12.ABC.345/01DE-36", "N"}, {"12ABC34501DE3A", "N"}, {"11.111.111/1111-11", "N"},
        {"00.000.000/0000-00", "N"}, {"1234567800019", "N"},  {"", "N"},
        {"99.999.999/9999-99", "N"},
    };
    // The function answers with the text S or N, compared as Latin-1.
    for (const auto& c : cases)
        EXPECT_EQ(
            row("select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual", {T(c.cnpj)})[0]
                .toString(),
            QString::fromLatin1(c.expected))
            << c.cnpj;
}

TEST_F(ErpDb, RolesAreEnabledOnlyWithTheirPassword) {
    // Before any password is set, enabling the role fails with ORA-01919.
    EXPECT_TRUE(failure("SET ROLE TAVRO_USER IDENTIFIED BY qualquer").contains("ORA-01919"));
    exec("BEGIN TAVRO.PKG_SEGURANCA.DEFINE_SENHA_PAPEL(:papel, :senha); END;",
         {T("TAVRO_USER"), T("s3nh@ forte")});
    // The stored hash must not contain the password typed.
    EXPECT_FALSE(
        row("select senha_hash from tavro.papel where nome = 'TAVRO_USER'")[0].toString().contains(
            "s3nh@"));
    // A wrong password fails with ORA-01979. The right one, in double quotes because of its space,
    // succeeds, and the session records the role.
    EXPECT_TRUE(failure("SET ROLE TAVRO_USER IDENTIFIED BY errada").contains("ORA-01979"));
    EXPECT_TRUE(failure("SET ROLE TAVRO_USER IDENTIFIED BY \"s3nh@ forte\"").isEmpty());
    EXPECT_EQ(conn->session().value("ROLE").toString(), "TAVRO_USER");
}

}  // namespace

namespace {

TEST_F(ErpDb, GeneratesLargeDataSetsAfterTheRowsAlreadyThere) {
    // The existing postal codes are counted first, since the generated ones come after them.
    const qint64 ceps = row("select count(*) from tavro_fin.cep")[0].toInt();
    // As the checks below read them: 2000 postal codes, 30 companies and 300 accounts numbered
    // above 900000.
    erpdb::generateLargeData(*conn, {2000, 30, 300});
    EXPECT_EQ(row("select count(*) from tavro_fin.cep")[0].toInt(), ceps + 2000);
    EXPECT_EQ(row("select count(*) from tavro_fis.empresa")[0].toInt(), 4 + 30);
    EXPECT_EQ(row("select count(*) from tavro_fis.conta_contabil where conta > 900000")[0].toInt(),
              300);
    // Generated companies are complete enough for the company list.
    EXPECT_EQ(row("select count(*) from tavro_fis.empresa e, tavro_mat.estado s, tavro_fis.pais p "
                  "where e.uf = s.uf and p.id_pais = e.id_pais")[0]
                  .toInt(),
              34);
    // The same rows on either engine.
    const std::pair<const char*, const char*> samples[] = {
        {"select logradouro || '/' || bairro from tavro_fin.cep where cep = '00001-001'",
         "Rua 5 de Maio/Bairro 23"},
        {"select razao_social || '/' || nome_fantasia || '/' || uf from tavro_fis.empresa "
         "where codigo_empresa = (select max(codigo_empresa) - 29 from tavro_fis.empresa)",
         "Empresa de Teste 5 Ltda/Teste 5/AL"},
        {"select classificacao || '/' || descricao || '/' || ativa from tavro_fis.conta_contabil "
         "where conta = 900020",
         "9.0.20/Conta analítica de teste 20/0"},
    };
    for (const auto& [sql, expected] : samples)
        EXPECT_EQ(row(QString::fromUtf8(sql))[0].toString().toStdString(), expected) << sql;
    // On a server the planner knows the new sizes at once: a first page over a million
    // postal codes is planned for a million.
    if (!testsupport::onServer()) return;
    // Each table's name as the server stores it, quoted and in upper case, for to_regclass.
    const std::pair<const char*, const char*> tables[] = {
        {"tavro_fin.cep", "\"TAVRO_FIN\".\"CEP\""},
        {"tavro_fis.empresa", "\"TAVRO_FIS\".\"EMPRESA\""},
        {"tavro_fis.conta_contabil", "\"TAVRO_FIS\".\"CONTA_CONTABIL\""}};
    // The planner's row estimate in pg_class must match count(*) exactly, so the generation has to
    // leave the statistics current.
    for (const auto& [table, serverName] : tables) {
        // The placeholder is $1 and the bind is 1-based.
        auto st = conn->prepare(
            QStringLiteral("SELECT reltuples::bigint FROM pg_class WHERE oid = to_regclass($1)"));
        st->bind(1, Value::fromText(QString::fromLatin1(serverName)));
        ASSERT_TRUE(st->step()) << table;
        EXPECT_EQ(st->columnValue(0).toInt(),
                  row(QStringLiteral("select count(*) from ") + QLatin1String(table))[0].toInt())
            << table;
    }
}

}  // namespace

namespace {

// Every search list of the company windows, as the lookup dialog wraps and orders it,
// on the demo data.
TEST_F(ErpDb, EverySearchListOpensInsideTheLookupDialog) {
    db::Database module("Data_Base");
    module.attach(conn.get());
    // The branch companies of company 1, spacing included, shared by the accounting-account search
    // built from it.
    const QString branches =
        "(codigo_empresa IN (SELECT e.codigo_empresa\n                                  FROM "
        "tavro_fis.filial e\n"
        "                                 WHERE e.codigo_empresa_filial = 1 ))";
    // Each search as a window sends it, comments and spacing included.
    const QStringList searches = {
        "Select /*PRG #5998*/ uf \"Código\", Nome \"Descrição\" from Tavro_Mat.Estado",
        "Select /*PRG #5998*/ codigo_pais \"Código\", descricao \"Nome\" from Tavro_Fis.Pais",
        "Select /*PRG #5998*/ CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" from Tavro_Fin.Banco",
        "SELECT Conta \"Conta Contábil\", Descricao \"Descrição\"\n  FROM "
        "TAVRO_FIS.Conta_Contabil\n WHERE (    (codigo_empresa = 1 )\n"
        "         OR " +
            branches +
            "\n       )\n   AND Ativa = 1\n"
            "   AND tavro_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 ",
        "Select /*PRG #5998*/ Codigo_Historico_Bancario \"Código\", Descricao \"Descrição\" from "
        "Tavro_Fin.Historico_Bancario",
        "Select /*PRG #5998*/ Codigo_Indice \"Código\", Descricao \"Descrição\" from "
        "Tavro_Fin.Indice",
        "Select CODIGO \"Código\", DESCRICAO \"Descrição\" from tavro_fin.natureza_pefin",
        "Select /*PRG #5998*/ Codigo_Natureza_Operacao \"Código\", Nome \"Descrição\" from "
        "Tavro_Mat.Natureza_Operacao",
        "Select /*PRG #5998*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" from "
        "Tavro_Fin.Tipo_Baixa",
        " SELECT /*PRG #5998*/ distinct X.* FROM(  Select  Codigo_Empenho \"Código\", Descricao "
        "\"Descrição\" from Tavro_Ger.Empenho  "
        "Where ativo = 1  And tipo_empenho_financeiro = 1  )X    ",
        "SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO "
        "\"Cidade\", C.UF \"Estado\"  FROM TAVRO_FIN.CEP, "
        "TAVRO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        "Select distinct(Conta) \"Conta\", Descricao \"Descrição\" from Tavro_Fis.Conta_Contabil "
        "where ativa = 1 order by conta",
        "SELECT conta \"Conta\", Descricao \"Descrição\", classificacao \"Classificação\" FROM "
        "TAVRO_FIS.Conta_Contabil",
        "SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Descrição\" FROM "
        "TAVRO_FIS.TIPO_IMPOSTO T ORDER BY T.DESCRICAO",
        "Select uf \"Código\", Nome \"Descrição\" from Tavro_Mat.Estado",
        "SELECT /*PRG #1757*/ Descricao \"Descrição\", Codigo_situacao_tributaria \"Código\"   "
        "FROM TAVRO_FIS.Situacao_Tributaria  ORDER BY Descricao ",
        "SELECT /*PRG# 5998*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM "
        "TAVRO_FIS.EMPRESA ",
        "SELECT /*PRG# 5998*/ (CODIGO_ESPECIE||' - '||DESCRICAO) \"Descrição\", CODIGO_ESPECIE "
        "\"Código\" FROM TAVRO_FIN.ESPECIE_TITULO",
        "Select /*PRG #5998*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" "
        "from Tavro_mat.fornecedor ",
        "SELECT /*PRG# 5998*/ cc.Descricao \"Descrição\", cc.conta \"Conta\"                FROM "
        "tavro_fis.conta_contabil cc"
        "                                WHERE cc.ativa = 1                                        "
        "         AND cc.visivel_financeiro = 1"
        "                 AND ((cc.codigo_empresa =  1) OR               \n                    (   "
        "    codigo_empresa IN (SELECT e.codigo_empresa  \n"
        "                                                 FROM tavro_fis.filial e  \n              "
        "                                  WHERE e.codigo_empresa_filial =  1 ))) \n"
        "                AND tavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) "
        "= 0 ",
        "SELECT /*PRG# 5998*/ Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" \n  FROM "
        "TAVRO_GER.OBJETO_CUSTO                              \n"
        " WHERE Ativo = 1                                           ",
        "SELECT HICMS.ID_HISTORICO_ICMS \"Histórico\"      , HICMS.CODIGO_SUBITEM \"Código\"      "
        ", HICMS.DESCRICAO_FUNDAMENTACAO_LEGAL "
        "\"Descrição\"   FROM TAVRO_FIS.HISTORICO_ICMS HICMS",
        "select codigo_credito, codigo_credito || ' - ' || descricao codigo_descricao, descricao "
        "from tavro_fis.tipo_credito_pis_cofins "
        "union select 0, 0 || ' - ' || 'Nenhum', 'Nenhum' from dual order by 1",
        "select 1 codigo, '1º Sábado do Mês' descricao from dual union all select 2, '2º Sábado do "
        "Mês' from dual "
        "union all select 3, '3º Sábado do Mês' from dual",
        "select 1 codigo, '1 - Simples Nacional' descricao from dual union select 2, '2 - Simples "
        "Nacional -Excesso de sublimite "
        "de receita bruta' from dual union select 3, '3 - Regime Normal' from dual",
    };
    for (const QString& search : searches) {
        SCOPED_TRACE(search.toStdString());
        db::Query q;
        // Wraps the search the way the lookup dialog does: in a subquery, with comment lines where
        // a WHERE and an ORDER BY clause get placed.
        q.setSql(
            {"SELECT * FROM (", search, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"});
        try {
            q.open();
            // The demo data must give every list at least one row.
            EXPECT_FALSE(q.isEmpty());
            // A title click orders by the first column.
            const QString first = q.field(0)->fieldName();
            QStringList lines = q.sql();
            lines << "ORDER BY \"" + first + "\"";
            q.setSql(lines);
            q.open();
            EXPECT_FALSE(q.isEmpty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace

// On a server, two host programs starting at once never read each other's handshake:
// each connection sees, and the module consumes, only the rows it wrote.
TEST_F(ErpDb, HandshakeRowsBelongToTheConnectionThatWroteThem) {
    auto other = erp.open();
    const QString write =
        "insert into tavro.tavro_session (name, c_value, n_value) values (:n, :v, 1)";
    // Both connections write a row of the same name, and each reads back only its own value.
    exec(write, {T("*BDE*USER NAME"), T("ANA")});
    db::Executor(*other).execute(write, {T("*BDE*USER NAME"), T("BIA")});
    const QString read = "select c_value from tavro.tavro_session where name = '*BDE*USER NAME'";
    EXPECT_EQ(row(read)[0].toString(), "ANA");
    EXPECT_EQ(row(read, {}, other.get())[0].toString(), "BIA");
    // The delete on the fixture's connection removes only its own rows: its read then finds none,
    // while the other connection still sees BIA.
    exec("delete tavro.tavro_session where name like '*BDE*%'");
    EXPECT_TRUE(row(read).isEmpty());
    EXPECT_EQ(row(read, {}, other.get())[0].toString(), "BIA");
}
