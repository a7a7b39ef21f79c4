// A fresh database per test with a small ERP-shaped schema, reached as "Data_Base": a file,
// or an empty database on the test server when the tests run on PostgreSQL.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "db/database.h"
#include "db/dialect/translator.h"
#include "db/executor.h"
#include "db/query.h"
#include "db/routines.h"
#include "db/sqlite/sqlite_driver.h"
#include "support/erp_database.h"

namespace testdb {

// T and N build text and float values; text is read as UTF-8 so accented literals survive.
inline db::Value T(const char* s) {
    return db::Value::fromText(QString::fromUtf8(s));
}
inline db::Value N(double d) {
    return db::Value::fromFloat(d);
}

// Stand-ins of the ERP's stored routines, enough for the client's own tests.
inline void registerRoutines() {
    using db::Routine;
    using db::RoutineContext;
    using db::Value;
    // The registry is one shared instance and every Fixture::SetUp calls this function.
    // GET_EMPRESA is added in the same call as all the others, so finding it means the whole set
    // is already there.
    auto& reg = db::RoutineRegistry::instance();
    if (reg.find("TAVRO.PKG_TAVRO.GET_EMPRESA")) return;
    // SET_EMPRESA and GET_EMPRESA share state only through the session's EMPRESA value: what one
    // stores, the other returns.
    reg.add({"TAVRO.PKG_TAVRO.SET_EMPRESA", Routine::Kind::Procedure, 1, 1,
             [](RoutineContext& c, const QVector<Value>& a) {
                 c.session().setValue("EMPRESA", a[0]);
                 return Value();
             }});
    reg.add(
        {"TAVRO.PKG_TAVRO.GET_EMPRESA", Routine::Kind::Function, 0, 0,
         [](RoutineContext& c, const QVector<Value>&) { return c.session().value("EMPRESA"); }});
    // Registers GET_NO_INSERT, GET_NO_UPDATE and GET_NO_DELETE. Each reads its NO_ column of
    // TAVRO.DIREITO for the session's USER, or gives an empty Value when no row matches. col is
    // captured by value so each closure keeps its own column name.
    for (const char* right : {"INSERT", "UPDATE", "DELETE"}) {
        QString col = QStringLiteral("NO_%1").arg(right);
        reg.add({QStringLiteral("TAVRO.PKG_TAVRO.GET_NO_%1").arg(right), Routine::Kind::Function, 0,
                 0, [col](RoutineContext& c, const QVector<Value>&) {
                     QVector<Value> r = c.query(
                         QStringLiteral("SELECT %1 FROM TAVRO.DIREITO WHERE USUARIO = :u").arg(col),
                         {c.session().value("USER")});
                     return r.isEmpty() ? Value() : r[0];
                 }});
    }
    reg.add({"TAVRO.SET_NLS_PARAMETERS", Routine::Kind::Procedure, 0, 0,
             [](RoutineContext& c, const QVector<Value>&) {
                 c.session().setValue("NLS_DATE_FORMAT", Value::fromText("DD/MM/YYYY"));
                 return Value();
             }});
    // Only a text containing UNIQUE becomes the fixed message; any other argument is returned as
    // given.
    reg.add({"TAVRO.PKG_ERRO.MENSAGEM_ERRO", Routine::Kind::Function, 1, 1,
             [](RoutineContext&, const QVector<Value>& a) {
                 QString raw = a[0].toString();
                 if (raw.contains("UNIQUE")) return Value::fromText("Registro já cadastrado.");
                 return a[0];
             }});
    reg.add({"TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", Routine::Kind::Procedure,
             0, 0, [](RoutineContext& c, const QVector<Value>&) {
                 c.execute(
                     "insert into tavro_fis.inconsistencia_contabilizacao (codigo_empresa, data, "
                     "chave, especie, "
                     "documento, descricao_erro) values (1, sysdate, 10, 'NF', '123', 'Conta sem "
                     "rateio')");
                 return Value();
             }});
    reg.add({"TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", Routine::Kind::Procedure,
             0, 0, [](RoutineContext&, const QVector<Value>&) { return Value(); }});
    // Returns the single value of the count(*) row, so an account without children gives zero
    // rather than nothing.
    reg.add({"TAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", Routine::Kind::Function, 1, 1,
             [](RoutineContext& c, const QVector<Value>& a) {
                 return c.query(
                     "select count(*) from tavro_fis.conta_contabil where codigo_conta_pai = :1",
                     {a[0]})[0];
             }});
    reg.add({"TAVRO_MAT.CNPJ", Routine::Kind::Function, 1, 1,
             [](RoutineContext&, const QVector<Value>& a) {
                 return Value::fromText(a[0].toString().contains("00.000.000/0000-00") ? "N" : "S");
             }});
    // Every call throws a DbError with this text.
    reg.add({"FALHA.PROC", Routine::Kind::Procedure, 0, 1,
             [](RoutineContext&, const QVector<Value>&) -> Value {
                 throw db::DbError("ORA-20001: falha de teste");
             }});
}

// Each test gets its own temporary directory, and on a server run its own server database, so
// nothing passes between tests.
class Fixture : public ::testing::Test {
protected:
    // Routines are registered before the database is opened. The path first names a file in dir
    // and, on a server run, is replaced by the server database's URI. Schemas are created only on
    // the server, whose database starts empty.
    void SetUp() override {
        registerRoutines();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("erp.db");
        if (testsupport::onServer()) {
            server.emplace();
            path = server->uri();
        }
        database = std::make_unique<db::Database>("Data_Base");
        database->setParams({"SERVER NAME=" + path});
        if (server)
            for (const QString& schema : db::Translator::schemas())
                conn().execute("CREATE SCHEMA " + db::quotedName(schema));
    }
    // The database is reset before the server so its connection closes before the server database
    // it points at is released.
    void TearDown() override {
        database.reset();
        server.reset();
    }

    db::Connection& conn() { return database->connection(); }
    // Each helper wraps the current connection in a fresh Executor; exec returns what
    // Executor::execute returns.
    qint64 exec(const QString& sql, const QVector<db::Value>& binds = {}) {
        return db::Executor(conn()).execute(sql, binds);
    }
    QVector<db::Value> row(const QString& sql, const QVector<db::Value>& binds = {}) {
        return db::Executor(conn()).queryRow(sql, binds);
    }
    void script(const QStringList& statements) {
        for (const QString& s : statements) exec(s);
    }

    // Declared first, dir is destroyed last, after the database that uses the file in it.
    QTemporaryDir dir;
    std::optional<testsupport::ServerDatabase> server;
    QString path;  // the file, or the server database's URI
    std::unique_ptr<db::Database> database;
};

}  // namespace testdb
