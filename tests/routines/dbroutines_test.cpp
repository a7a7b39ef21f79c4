// The helper routines on a demo ERP database reached as "Data_Base".
#include "routines/dbroutines.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <cmath>

#include "db/database.h"
#include "db/executor.h"
#include "db/query.h"
#include "erpdb/erpdb.h"
#include "support/hostile.h"

using db::Value;

namespace {

// Each test gets its own fixture object, so SetUp opens a new database file in a new temporary
// directory. Changes such as the deleted configuration rows in one test therefore never reach
// another.
class Routines : public ::testing::Test {
protected:
    // The routines called in these tests take no connection argument. Attaching the connection to
    // the database object is what lets them reach this file.
    void SetUp() override {
        conn = erpdb::openDatabase(dir.filePath("erp.db"), true);
        database.attach(conn.get());
    }
    // Runs a statement straight on the connection through a fresh Executor, bypassing the routines
    // under test, and returns whatever Executor::execute returns.
    qint64 exec(const QString& sql, const QVector<Value>& binds = {}) {
        return db::Executor(*conn).execute(sql, binds);
    }

    // Declared first, so it is destroyed last, after the connection that keeps a file inside it
    // has gone.
    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> conn;
    // Declared after the connection, so it is destroyed before it and never outlives the
    // connection it was attached to.
    db::Database database{"Data_Base"};
};

TEST_F(Routines, CompanyNameLookupsAndConfiguration) {
    // A company code of zero or below means every company, not a row to look up.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(NomeEmpresa(4), QStringLiteral("JOÃO BATISTA DA SILVA"));
    EXPECT_EQ(NomeEmpresa(999), "");

    // Arguments in order: table, column returned, key column, extra condition (empty for none),
    // key value. A float key of 3 must still find the integer code 3.
    EXPECT_EQ(BuscaCampo("TAVRO_FIN.Historico_Bancario", "Descricao", "Codigo_Historico_Bancario",
                         "", Value::fromFloat(3))
                  .toString(),
              "Recebimento de duplicata");
    EXPECT_TRUE(BuscaCampo("TAVRO_FIN.Historico_Bancario", "Descricao", "Codigo_Historico_Bancario",
                           "", Value::fromFloat(99))
                    .isNull());
    // An absent key gives a null result rather than matching nothing by chance.
    EXPECT_TRUE(BuscaCampo("TAVRO_FIN.Historico_Bancario", "Descricao", "Codigo_Historico_Bancario",
                           "", Value())
                    .isNull());
    EXPECT_EQ(BuscaCampo("TAVRO_MAT.Estado", "Nome", "UF", "", Value::fromText("GO")).toString(),
              "Goiás");
    // The condition is a second line, between "AND (" and ")".
    const QString c1 =
        "(    (codigo_empresa = 1)\n  OR (codigo_empresa IN (SELECT e.codigo_empresa\n"
        "                           FROM tavro_fis.filial e\n                          WHERE "
        "e.codigo_empresa_filial = 1))\n)\nAND Ativa = 1";
    EXPECT_EQ(
        BuscaCampo("TAVRO_FIS.Conta_Contabil", "Descricao", "Conta", c1, Value::fromFloat(51101))
            .toString(),
        "Caixa da filial");
    // The same condition that admitted 51101 must keep this account out, so the condition is
    // really applied and not only parsed.
    EXPECT_TRUE(
        BuscaCampo("TAVRO_FIS.Conta_Contabil", "Descricao", "Conta", c1, Value::fromFloat(31104))
            .isNull());  // inactive
    // A value with a quote is a value, never SQL.
    EXPECT_TRUE(
        BuscaCampo("TAVRO_MAT.Estado", "Nome", "UF", "", Value::fromText("x' or '1'='1")).isNull());

    EXPECT_EQ(ValorConfig("validar_cnpj_cpf").toInt(), 1);
    EXPECT_TRUE(ValorConfig("mascara_cnpj").isNull());
    // Emptying the configuration table makes a key that was set read as null again.
    exec("delete from tavro.config_tavro");
    EXPECT_TRUE(ValorConfig("validar_cnpj_cpf").isNull());
}

// Hostile texts and numbers at their limits as a lookup's key: each is a value found
// nowhere; no statement of its own runs and the table stays as it was.
TEST_F(Routines, HostileKeysAreOnlyValues) {
    // Counts the rows of the state table directly. The count before and after shows that no
    // hostile key inserted or deleted rows.
    const auto states = [this] {
        return db::Executor(*conn).queryRow("select count(*) from tavro_mat.estado")[0].toInt();
    };
    const qint64 before = states();
    const QStringList hostile = testsupport::hostileTexts();
    for (const QString& key : hostile)
        EXPECT_TRUE(BuscaCampo("TAVRO_MAT.Estado", "Nome", "UF", "", Value::fromText(key)).isNull())
            << key.left(40).toStdString();
    // Numbers travel as the key's text: at their limits, and a NaN, they match nothing.
    for (double n : {1e308, -1e308, 9.3e18, -9.3e18, 5e-324, std::nan("")})
        EXPECT_TRUE(BuscaCampo("TAVRO_FIN.Historico_Bancario", "Descricao",
                               "Codigo_Historico_Bancario", "", Value::fromFloat(n))
                        .isNull())
            << n;
    EXPECT_EQ(states(), before);
}

TEST_F(Routines, SessionSequencesAndClock) {
    // An anonymous block sets the session's company, bound as a float. EmpresaAtual must still
    // hand it back typed as an integer.
    exec("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;", {Value::fromFloat(3)});
    EXPECT_EQ(EmpresaAtual().type(), db::ValueType::Int);
    EXPECT_EQ(EmpresaAtual().toInt(), 3);

    // Blanks around the sequence name are ignored. The next call on the bare name must give
    // exactly one more.
    const double a = ProximoSequencial("  TAVRO_FIS.SQ_CFOP_ICMSST_SUBSTITUIDO ");
    EXPECT_EQ(ProximoSequencial("TAVRO_FIS.SQ_CFOP_ICMSST_SUBSTITUIDO"), a + 1);
    try {
        // An unknown sequence must throw. The message names it without the surrounding blanks.
        ProximoSequencial("  TAVRO_FIS.SQ_NADA  ");
        ADD_FAILURE();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), "Sequence TAVRO_FIS.SQ_NADA não existe!");
    }
    // Dates here are counted in days, so 5.0 / 86400 allows the server clock five seconds of drift
    // from the local one.
    EXPECT_NEAR(DataHoraServidor(), db::datetime::now(), 5.0 / 86400);
}

TEST_F(Routines, TheLogoOfTheCurrentCompanyOrNone) {
    exec("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;", {Value::fromFloat(1)});
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    // An 8×4 picture is encoded as BMP into memory and stored as the company's logo. Reading it
    // back must decode it to the same size.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    exec("update tavro_fis.empresa set logotipo = :l where codigo_empresa = 1",
         {Value::fromBlob(bmp)});
    auto loaded = LogotipoEmpresa();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->size(), QSize(8, 4));
    // A blob that is not a picture gives no logo rather than an error.
    exec("update tavro_fis.empresa set logotipo = :l where codigo_empresa = 1",
         {Value::fromBlob("not a picture")});
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    database.detach();  // no connection that can be opened: still no exception
    database.setParams({});
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

// DataSetAlterado must compare each field with its old value, not just look at the record's state.
// Entering edit, or putting a value back, is no change. A blob field counts. On an inserted
// record, even setting a code to zero counts as a change.
TEST_F(Routines, PendingChangesOfARecord) {
    db::UpdateSQL upd;
    db::Query q;
    q.setSqlText("select codigo_empresa, razao_social, logotipo from tavro_fis.empresa order by 1");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    EXPECT_FALSE(DataSetAlterado(nullptr));
    EXPECT_FALSE(DataSetAlterado(&q));  // closed
    q.open();
    EXPECT_FALSE(DataSetAlterado(&q));  // browsing
    q.edit();
    EXPECT_FALSE(DataSetAlterado(&q));
    q.fieldByName("RAZAO_SOCIAL")->setAsString("Outra");
    EXPECT_TRUE(DataSetAlterado(&q));
    q.fieldByName("RAZAO_SOCIAL")->setValue(q.fieldByName("RAZAO_SOCIAL")->oldValue());
    EXPECT_FALSE(DataSetAlterado(&q));
    q.fieldByName("LOGOTIPO")->setAsBytes("x");
    EXPECT_TRUE(DataSetAlterado(&q));
    q.cancel();
    q.insert();
    EXPECT_FALSE(DataSetAlterado(&q));
    q.fieldByName("CODIGO_EMPRESA")->setAsFloat(0);
    EXPECT_TRUE(DataSetAlterado(&q));
}

}  // namespace
