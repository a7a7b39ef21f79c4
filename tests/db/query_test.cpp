// Datasets: states and events, the silent abort, cached updates through the update
// object, lazy fetching, and the connection rules (lent handle, rollback, snapshots).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>

#include "testdb.h"

using namespace testdb;
using db::Query;
using db::Value;

namespace {

class Dataset : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        script({
            "create table tavro_fis.empresa (codigo_empresa number primary key, razao_social "
            "varchar2(60) not null, "
            "uf varchar2(2), taxa number, data_registro date, logotipo blob)",
            "create table tavro_fis.filial (codigo_empresa number references tavro_fis.empresa "
            "(codigo_empresa), "
            "codigo_empresa_filial number)",
            "insert into tavro_fis.empresa values (1, 'Alfa', 'MS', 1.5, to_date('01/02/2024', "
            "'DD/MM/YYYY'), null)",
            "insert into tavro_fis.empresa values (2, 'Beta', 'SP', null, null, null)",
            "insert into tavro_fis.empresa values (3, 'Gama', 'GO', 0, null, null)",
            "insert into tavro_fis.filial values (1, 3)",
        });
        upd.modifySql = QStringList{
            "update /*PRG #3611*/ TAVRO_FIS.EMPRESA", "set CODIGO_EMPRESA = :CODIGO_EMPRESA,",
            " RAZAO_SOCIAL = :RAZAO_SOCIAL, UF = :UF, TAXA = :TAXA, DATA_REGISTRO = :DATA_REGISTRO",
            "where CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"};
        upd.insertSql = QStringList{
            "insert /*PRG #3611*/ into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, TAXA)",
            "values (:CODIGO_EMPRESA, :RAZAO_SOCIAL, :UF, NVL(:TAXA, 0))"};
        upd.deleteSql = QStringList{"delete /*PRG #3611*/ from TAVRO_FIS.EMPRESA",
                                    "where CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"};
        q.setObjectName("Q_Empresa");
        q.setSql({"SELECT EMPRESA.* FROM TAVRO_FIS.EMPRESA", "ORDER BY EMPRESA.CODIGO_EMPRESA"});
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    QStringList names() {
        QStringList out;
        for (q.first(); !q.eof(); q.next()) out << q.fieldByName("razao_social")->asString();
        return out;
    }
    // Many rows at once, in the engine's own SQL.
    void fill(int n) {
        conn().execute(
            server
                ? QStringLiteral("INSERT INTO \"TAVRO_FIS\".\"ITEM\" SELECT generate_series(1, %1)")
                      .arg(n)
                : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                 "FROM n WHERE i < %1) INSERT INTO TAVRO_FIS__ITEM SELECT i "
                                 "FROM n")
                      .arg(n));
    }
    QString dbNames() {
        QStringList out;
        db::Query r;
        r.setSqlText("select razao_social from tavro_fis.empresa order by codigo_empresa");
        r.open();
        for (; !r.eof(); r.next()) out << r.field(0)->asString();
        return out.join(",");
    }

    db::UpdateSQL upd;
    Query q;
};

TEST_F(Dataset, StatesEventsAndTheSilentAbort) {
    QStringList log;
    q.afterOpen = [&](Query&) { log << "afterOpen"; };
    q.afterInsert = [&](Query& d) {
        log << "afterInsert";
        d.fieldByName("UF")->setAsString("MS");  // a default
    };
    q.afterEdit = [&](Query&) { log << "afterEdit"; };
    q.beforePost = [&](Query& d) {
        log << "beforePost";
        if (d.fieldByName("RAZAO_SOCIAL")->isNull()) throw db::Abort();
    };
    q.afterPost = [&](Query&) { log << "afterPost"; };
    q.open();
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(q.fieldByName("codigo_empresa")->kind(), db::FieldKind::Float);
    EXPECT_EQ(q.fieldByName("DATA_REGISTRO")->className(), "TDateTimeField");
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL")->className(), "TStringField");
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL")->size(), 60);
    EXPECT_THROW(q.fieldByName("RAZAO_SOCIAL")->setAsString("x"), db::Error);  // not editing

    q.insert();
    EXPECT_EQ(q.state(), Query::State::Insert);
    EXPECT_EQ(q.fieldByName("UF")->asString(), "MS");
    EXPECT_THROW(q.post(), db::Abort);
    EXPECT_EQ(q.state(), Query::State::Insert);  // the rule left the row being inserted
    q.fieldByName("CODIGO_EMPRESA")->setAsFloat(9);
    q.fieldByName("RAZAO_SOCIAL")->setAsString("Nova");
    q.post();
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(log,
              (QStringList{"afterOpen", "afterInsert", "beforePost", "beforePost", "afterPost"}));

    // Oracle's empty text is null, in fields as in parameters.
    q.edit();
    q.fieldByName("UF")->setAsString("");
    EXPECT_TRUE(q.fieldByName("UF")->isNull());
    q.cancel();
    EXPECT_EQ(q.fieldByName("UF")->asString(), "MS");
    // Cancelling a new row: whoever hears of the state change reads the row now current.
    QStringList seen;
    QObject listener;
    QObject::connect(&q, &Query::stateChanged, &listener,
                     [&] { seen << q.fieldByName("RAZAO_SOCIAL")->asString(); });
    q.first();
    q.insert();
    q.cancel();
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.last(), q.fieldByName("RAZAO_SOCIAL")->asString());
    Query p;
    p.setSqlText("select count(*) n from tavro_fis.empresa where :v is null");
    p.paramByName("v").setAsString("");
    p.open();
    EXPECT_EQ(p.fieldByName("N")->asFloat(), 3);
}

TEST_F(Dataset, CachedUpdatesWriteThroughTheUpdateObject) {
    q.open();
    ASSERT_TRUE(q.locate("CODIGO_EMPRESA", N(2)));
    q.edit();
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL")->oldValue().toString(), "Beta");
    q.fieldByName("RAZAO_SOCIAL")->setAsString("Beta Ltda");
    q.fieldByName("TAXA")->setAsString("2,75");
    q.fieldByName("DATA_REGISTRO")->setAsString("29/02/2024");
    q.post();
    EXPECT_EQ(dbNames(), "Alfa,Beta,Gama");  // posting changes only the cache
    q.first();
    q.deleteRecord();  // Alfa: referenced by a branch
    q.append();
    q.fieldByName("CODIGO_EMPRESA")->setAsFloat(4);
    q.fieldByName("RAZAO_SOCIAL")->setAsString("Delta");
    q.post();
    EXPECT_EQ(names(), (QStringList{"Beta Ltda", "Gama", "Delta"}));

    // The database refuses the delete: the transaction rolls back, nothing is lost.
    database->startTransaction();
    EXPECT_THROW(q.applyUpdates(), db::DbError);
    database->rollback();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(dbNames(), "Alfa,Beta,Gama");

    exec("delete from tavro_fis.filial");
    database->startTransaction();
    q.applyUpdates();
    database->commit();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(dbNames(), "Beta Ltda,Gama,Delta");
    QVector<Value> r =
        row("select taxa, data_registro from tavro_fis.empresa where codigo_empresa = 2");
    EXPECT_EQ(r[0].toFloat(), 2.75);
    EXPECT_EQ(r[1].toDateTime(), *db::datetime::fromIso(u"2024-02-29 00:00:00"));
    EXPECT_EQ(row("select taxa from tavro_fis.empresa where codigo_empresa = 4")[0].toFloat(), 0);

    // A changed key is written under the key as read (:OLD_CODIGO_EMPRESA); the row stays
    // in the buffer with its values, nothing is read again.
    ASSERT_TRUE(q.locate("RAZAO_SOCIAL", T("Gama")));
    q.edit();
    q.fieldByName("CODIGO_EMPRESA")->setAsFloat(30);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(row("select count(*) from tavro_fis.empresa where codigo_empresa = 30")[0].toInt(),
              1);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA")->asFloat(), 30);

    // A row changed under us: the modify touches no row and the write is refused.
    exec("delete from tavro_fis.empresa where codigo_empresa = 4");
    ASSERT_TRUE(q.locate("RAZAO_SOCIAL", T("Delta")));
    q.edit();
    q.fieldByName("UF")->setAsString("RJ");
    q.post();
    EXPECT_THROW(q.applyUpdates(), db::DbError);

    // Cancelling the cache restores the rows as read.
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_TRUE(q.fieldByName("UF")->isNull());
}

TEST_F(Dataset, CancelUpdatesBringsBackDeletedAndDropsInsertedRows) {
    q.open();
    q.first();
    q.deleteRecord();
    q.insert();
    q.fieldByName("CODIGO_EMPRESA")->setAsFloat(8);
    q.fieldByName("RAZAO_SOCIAL")->setAsString("Oito");
    q.post();
    ASSERT_TRUE(q.locate("RAZAO_SOCIAL", T("Gama")));
    q.edit();
    q.fieldByName("RAZAO_SOCIAL")->setAsString("Gama 2");
    q.post();
    EXPECT_EQ(names(), (QStringList{"Oito", "Beta", "Gama 2"}));
    q.cancelUpdates();
    EXPECT_EQ(names(), (QStringList{"Alfa", "Beta", "Gama"}));
}

TEST_F(Dataset, ParametersKeepTheirValuesAcrossSqlChangesAndFieldsAreFoundInAnyCase) {
    Query p;
    p.setSqlText(
        "select codigo_empresa, razao_social \"Razão\", razao_social from tavro_fis.empresa where "
        "uf = :UF");
    p.paramByName("uf").setAsString("SP");
    p.setSqlText(
        "select codigo_empresa, razao_social \"Razão\", razao_social, razao_social from "
        "tavro_fis.empresa where uf = :uf order by 1");
    p.open();
    EXPECT_EQ(p.fieldByName("Razão")->asString(), "Beta");
    EXPECT_EQ(p.fieldNames(),
              (QStringList{"CODIGO_EMPRESA", "Razão", "RAZAO_SOCIAL", "RAZAO_SOCIAL_1"}));
    EXPECT_EQ(p.fieldByName("codigo_EMPRESA")->asFloat(), 2);
    EXPECT_EQ(p.recordCount(), 1);
    EXPECT_THROW(p.fieldByName("NADA"), db::Error);
    EXPECT_THROW(p.paramByName("nada"), db::Error);
}

TEST_F(Dataset, OpensAMillionRowsByFetchingOnlyItsFirstPage) {
    exec(
        "create table tavro_fin.cep (cep varchar2(9) primary key, logradouro varchar2(100), "
        "codigo_cidade number)");
    conn().execute(
        server ? QStringLiteral(
                     "INSERT INTO \"TAVRO_FIN\".\"CEP\" SELECT to_char(i / 1000, 'FM00000') || "
                     "'-' || to_char(i % 1000, 'FM000'), 'Rua ' || i, i % 5000 "
                     "FROM generate_series(0, 999999) i")
               : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 999999) INSERT INTO TAVRO_FIN__CEP SELECT "
                                "printf('%05d-%03d', i / 1000, i % 1000), 'Rua ' || i, "
                                "i % 5000 FROM n"));
    Query cep;
    cep.setSqlText(
        "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\" FROM TAVRO_FIN.CEP ORDER BY "
        "CEP.CEP");
    cep.open();
    EXPECT_EQ(cep.rowsFetched(), Query::kFetchBatch);
    for (int i = 0; i < 60; ++i) cep.next();
    EXPECT_EQ(cep.fieldByName("CEP")->asString(), "00000-060");
    EXPECT_EQ(cep.rowsFetched(), 2 * Query::kFetchBatch);
    EXPECT_EQ(cep.recordCount(), 1000000);  // counted by the engine
    EXPECT_EQ(cep.rowsFetched(), 2 * Query::kFetchBatch);
    EXPECT_LT(cep.storeBytes(), 256u * 1024);  // a page of rows, not a million

    // The count follows the rows cached but not yet written, before and after it is taken.
    Query edited;
    db::UpdateSQL none;
    edited.setSqlText("SELECT CEP.CEP \"CEP\" FROM TAVRO_FIN.CEP");
    edited.setCachedUpdates(true);
    edited.setUpdateObject(&none);
    edited.open();
    edited.insert();
    edited.fieldByName("CEP")->setAsString("99999-999");
    edited.post();
    EXPECT_EQ(edited.recordCount(), 1000001);
    edited.deleteRecord();
    edited.deleteRecord();
    EXPECT_EQ(edited.recordCount(), 999999);
}

TEST_F(Dataset, AListBeingReadSurvivesAFailedSaveElsewhere) {
    exec("create table tavro_fis.item (id number primary key)");
    fill(1000);
    Query list;
    list.setSqlText("select id from tavro_fis.item order by id");
    list.open();
    ASSERT_EQ(list.rowsFetched(), Query::kFetchBatch);

    database->startTransaction();
    exec("insert into tavro_fis.item values (5000)");
    EXPECT_THROW(exec("insert into tavro_fis.item values (1)"), db::DbError);
    database->rollback();

    int n = 0;
    double last = 0;
    for (list.first(); !list.eof(); list.next()) ++n, last = list.field(0)->asFloat();
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(last, 1000);
}

TEST_F(Dataset, AWriteMeetsAnotherProgramsCommitWhileAListIsOpen) {
    exec("create table tavro_fis.item (id number primary key)");
    fill(500);
    Query list;
    list.setSqlText("select id from tavro_fis.item where id <= 500 order by id");
    list.open();  // holds a read snapshot

    auto other = db::openConnection(path);
    db::Executor(*other).execute("insert into tavro_fis.item values (9000)");

    // Our snapshot is stale: the write lets the list go and goes through.
    exec("insert into tavro_fis.item values (9001)");
    database->startTransaction();
    exec("insert into tavro_fis.item values (9002)");
    database->commit();
    EXPECT_EQ(row("select count(*) from tavro_fis.item")[0].toInt(), 503);

    int n = 0;
    for (list.first(); !list.eof(); list.next()) ++n;
    EXPECT_EQ(n, 500);
}

// A list left open lets its read go after a while, so that the engine's log is
// checkpointed while others write; the list then reads on where it stopped.
TEST_F(Dataset, AListLeftOpenDoesNotStopTheLogFromBeingCheckpointed) {
    if (server) GTEST_SKIP() << "the write-ahead log is SQLite's";
    char name[] = "db_tests";
    char* argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication app(argc, argv);  // the release waits in the event loop
    exec("create table tavro_fis.item (id number primary key)");
    fill(500);
    db::Query::setIdleRelease(100);
    Query list;
    list.setSqlText("select id from tavro_fis.item where id <= 500 order by id");
    list.open();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA wal_autocheckpoint = 50; CREATE TABLE outro (t TEXT)", nullptr,
                 nullptr, nullptr);
    const QByteArray insert = "INSERT INTO outro VALUES ('" + QByteArray(20000, 'x') + "')";
    auto write = [&](int transactions) {
        for (int i = 0; i < transactions; ++i)
            ASSERT_EQ(sqlite3_exec(other, insert.constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
    };
    const auto logSize = [&] { return QFileInfo(path + "-wal").size(); };
    write(100);  // about 2 MB, while the list holds its read
    const qint64 held = logSize();
    EXPECT_GT(held, 1'500'000);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    write(100);
    write(100);
    // Checkpointed again and again from the start of the log: it grew no further.
    EXPECT_LT(logSize(), held + 200'000);
    sqlite3_close(other);

    QList<int> ids;
    for (list.first(); !list.eof(); list.next()) ids << list.field(0)->asInteger();
    ASSERT_EQ(ids.size(), 500);
    for (int i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], i + 1);
    db::Query::setIdleRelease(2000);
}

TEST_F(Dataset, ALentConnectionIsNeverClosed) {
    auto host = db::SqliteConnection::open(path);
    {
        db::Database module("Modulo");
        module.attach(host.get());
        EXPECT_TRUE(module.isLent());
        Query m;
        m.setDatabaseName("MODULO");
        m.setSqlText("select count(*) from tavro_fis.empresa");
        m.open();
        EXPECT_EQ(m.field(0)->asFloat(), 3);
        module.detach();
        EXPECT_FALSE(m.active());  // detaching closes the module's datasets
        module.attach(host.get());
    }  // the module's object is gone
    EXPECT_EQ(db::Executor(*host).queryRow("select count(*) from tavro_fis.empresa")[0].toInt(), 3);

    // A raw engine handle lent to the client stays open as well.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    {
        auto adopted = db::SqliteConnection::adopt(raw);
        EXPECT_EQ(db::Executor(*adopted).queryRow("select upper('ç') from dual")[0].toString(),
                  "Ç");
    }
    EXPECT_EQ(sqlite3_exec(raw, "select 1", nullptr, nullptr, nullptr), SQLITE_OK);
    // Nothing of the client's stays prepared on it: its owner can close it at once.
    EXPECT_EQ(sqlite3_next_stmt(raw, nullptr), nullptr);
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);
}

// Statements run again are kept prepared: the same text read twice at once, a table changed
// between two runs and a statement outliving its connection each still behave as new.
// A number field holds what its column holds: rounded to the column's decimals as the
// engine rounds them, refused with the field's name when its whole part is too long, and
// never an infinity or a NaN, typed or computed. The engine refuses the same.
TEST_F(Dataset, ANumberFieldHoldsWhatItsColumnHolds) {
    script({"create table tavro_fis.aliquota (id number primary key, taxa number(7,2))",
            "insert into tavro_fis.aliquota values (1, 0)"});
    Query a;
    a.setSqlText("select id, taxa from tavro_fis.aliquota");
    a.setCachedUpdates(true);
    a.open();
    a.edit();
    db::Field* taxa = a.fieldByName("TAXA");
    EXPECT_EQ(taxa->precision(), 7);
    EXPECT_EQ(taxa->decimals(), 2);
    const struct {
        const char* typed;
        double kept;
    } fits[] = {{"1,005", 1.01}, {"-99999,994", -99999.99}, {"2.675", 2.68}, {"12,3", 12.3}};
    for (const auto& c : fits) {
        taxa->setAsString(c.typed);
        EXPECT_DOUBLE_EQ(taxa->asFloat(), c.kept) << c.typed;
    }
    for (const char* typed : {"123456,1", "99999,995", "inf", "-inf", "nan", "infinity"}) {
        try {
            taxa->setAsString(typed);
            ADD_FAILURE() << typed << " was taken";
        } catch (const db::ConversionError& e) {
            if (QByteArray(typed).startsWith("9") || QByteArray(typed).startsWith("1")) {
                EXPECT_EQ(e.message(),
                          "Valor maior que a precisão permitida para o campo TAXA: no máximo 5 "
                          "dígitos antes da vírgula.");
            }
        }
        EXPECT_DOUBLE_EQ(taxa->asFloat(), 12.3) << typed;
    }
    EXPECT_THROW(taxa->setAsFloat(std::nan("")), db::ConversionError);
    EXPECT_THROW(taxa->setAsFloat(HUGE_VAL), db::ConversionError);

    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_THROW(exec("update tavro_fis.aliquota set taxa = :t", {N(bad)}), db::DbError);
    EXPECT_THROW(exec("update tavro_fis.aliquota set taxa = 123456.1"), db::DbError);
    EXPECT_EQ(row("select taxa from tavro_fis.aliquota")[0].toFloat(), 0);
}

TEST_F(Dataset, AStatementRunAgainBehavesAsANewOne) {
    const char* sql = "select codigo_empresa from tavro_fis.empresa order by codigo_empresa";
    Query a, b;
    a.setSqlText(sql);
    b.setSqlText(sql);
    a.open();
    a.next();
    b.open();
    EXPECT_EQ(a.field(0)->asFloat(), 2);
    EXPECT_EQ(b.field(0)->asFloat(), 1);
    a.close();
    b.close();
    a.open();
    EXPECT_EQ(a.field(0)->asFloat(), 1);
    a.close();

    Query all;
    all.setSqlText("select * from tavro_fis.empresa order by codigo_empresa");
    all.open();
    const int before = all.fieldCount();
    all.close();
    exec("alter table tavro_fis.empresa add nova_coluna varchar2(10)");
    exec("update tavro_fis.empresa set nova_coluna = 'x'");
    all.open();
    ASSERT_EQ(all.fieldCount(), before + 1);
    EXPECT_EQ(all.fieldByName("NOVA_COLUNA")->asString(), "x");

    if (server) return;
    std::unique_ptr<db::Statement> st;
    {
        auto own = db::SqliteConnection::open(path);
        st = own->prepare("select 1");
        ASSERT_TRUE(st->step());
    }
    st.reset();  // freed after its connection, as a reader may be
}

// A dataset's close events are a window's code and may throw, and nothing may leave a
// destructor: a database destroyed with a list open, halfway read, closes it without them.
TEST_F(Dataset, ADatabaseDestroyedClosesItsDatasetsWithoutTheirEvents) {
    exec("create table tavro_fis.item (id number primary key)");
    fill(200);
    for (Query::Event Query::*event : {&Query::beforeClose, &Query::afterClose}) {
        auto own = std::make_unique<db::Database>("Proprio");
        own->setParams({"SERVER NAME=" + path});
        Query list;
        list.setDatabaseName("Proprio");
        list.setSqlText("select id from tavro_fis.item order by id");
        int ran = 0;
        list.*event = [&](Query&) {
            ++ran;
            throw db::Error("falha ao fechar");
        };
        list.open();
        ASSERT_TRUE(list.canFetchMore());
        own.reset();
        EXPECT_FALSE(list.active());
        EXPECT_FALSE(list.canFetchMore());
        EXPECT_EQ(ran, 0);
    }
}

TEST_F(Dataset, StandaloneConnectionOpensOnFirstUseAndRunsItsHook) {
    db::Database own("Proprio");
    own.setParams({"SERVER NAME=" + path, "DEFAULT COMPANY=7"});
    int hooks = 0;
    own.afterConnect = [&](db::Database& d) {
        ++hooks;
        db::Executor(d.connection())
            .execute("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;",
                     {N(d.param("default company").toDouble())});
    };
    EXPECT_FALSE(own.connected());
    Query e;
    e.setDatabaseName("proprio");
    e.setSqlText("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual");
    e.open();
    EXPECT_EQ(e.fieldByName("EMPRESA")->asFloat(), 7);
    e.close();
    e.open();
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(own.isLent());

    db::Database broken("SemServidor");
    Query x;
    x.setDatabaseName("SemServidor");
    x.setSqlText("select 1 from dual");
    EXPECT_THROW(x.open(), db::DbError);
}

}  // namespace
