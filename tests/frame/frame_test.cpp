// The module as the host drives it: DBSync against the host's real connection, the
// session handshake, the module's own connection when none is lent, and the host
// program end to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "db/executor.h"
#include "db/query.h"
#include "erpdb/erpdb.h"
#include "frame/erro.h"
#include "frame/module.h"
#include "support/erp_database.h"
#include "ui/language.h"

using db::Value;

namespace {

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        path = erp.target();
        host = erp.open();
        frame::ModuleApplication::startUp();
    }
    void TearDown() override { LibExit(); }
    void handshake(const QVector<QPair<QString, QString>>& rows, db::Connection* c = nullptr) {
        int n = int(rows.size());
        for (const auto& [name, value] : rows)  // written in reverse: N_VALUE decides the order
            db::Executor(c ? *c : *host)
                .execute(
                    "insert into tavro.tavro_session (name, c_value, n_value) values (:n, :v, :o)",
                    {Value::fromText(name), Value::fromText(value), Value::fromFloat(n--)});
    }
    qint64 count(const QString& sql) { return db::Executor(*host).queryRow(sql)[0].toInt(); }
    void sync(db::Connection* c) { DBSync(0, reinterpret_cast<quintptr>(c), 0); }

    testsupport::ErpDatabase erp{true};
    QString path;
    std::unique_ptr<db::Connection> host;
};

TEST_F(Frame, DBSyncTurnsTheHandshakeIntoParametersAndConsumesIt) {
    handshake({{"*BDE*LANGUAGE", "3"},
               {"*BDE*SERVER NAME", "erp"},
               {"*BDE*A*BDE*B", "ab"},
               {"OUTRO", "fica"}});
    sync(host.get());
    db::Database* d = frame::DataModule_Library->Database1;
    EXPECT_EQ(d->params(), (QStringList{"A"
                                        "B=ab",
                                        "SERVER NAME=erp", "LANGUAGE=3"}));
    EXPECT_TRUE(d->isLent());
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 3);
    EXPECT_EQ(count("select count(*) from tavro.tavro_session where name like '*BDE*%'"), 0);
    EXPECT_EQ(count("select count(*) from tavro.tavro_session"),
              1);  // other rows are not the module's

    // The module's queries run in the host's session.
    db::Executor(*host).execute("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;",
                                {Value::fromFloat(3)});
    db::Query q;
    q.setSqlText("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual");
    q.open();
    EXPECT_EQ(q.fieldByName("EMPRESA")->asFloat(), 3);

    // A second DBSync closes the module's datasets and binds it to the new handle.
    auto second = erpdb::open(path);
    handshake({{"*BDE*LANGUAGE", "x"}}, second.get());
    sync(second.get());
    EXPECT_FALSE(q.active());
    EXPECT_EQ(d->params(), QStringList{"LANGUAGE=x"});
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 1);
    // Nothing to read: an empty list and Portuguese.
    sync(second.get());
    EXPECT_TRUE(d->params().isEmpty());

    // A failing handshake leaves the list and the language as they were.
    handshake({{"*BDE*LANGUAGE", "2"}});
    sync(host.get());
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 2);
    // (On a server the handshake is a view of the connection's own rows; on a file, the
    // connection's own table hides the file's, and both go.)
    for (int i = testsupport::onServer() ? 1 : 0; i < 2; ++i)
        db::Executor(*second).execute(testsupport::onServer() ? "drop view tavro.tavro_session"
                                                              : "drop table tavro.tavro_session");
    EXPECT_THROW(sync(second.get()), db::DbError);
    EXPECT_EQ(d->params(), QStringList{"LANGUAGE=2"});
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), 2);

    // The host's connections outlive the module.
    LibExit();
    EXPECT_EQ(db::Executor(*host).queryRow("select 1 from dual")[0].toInt(), 1);
    EXPECT_EQ(db::Executor(*second).queryRow("select 1 from dual")[0].toInt(), 1);
}

TEST_F(Frame, TheLookupDialogsAreMadeAtTheirFirstUseAndLiveUntilLibExit) {
    LibExit();
    frame::ModuleApplication::startUp();
    // Start-up builds none of them.
    EXPECT_FALSE(frame::F_PesquisaGlobal.made() || frame::F_PesquisaGlobal2.made() ||
                 frame::F_PesquisaGlobal5.made() || frame::F_PesquisaGlobal5Report.made() ||
                 frame::F_Erro.made());
    ASSERT_TRUE(frame::F_PesquisaGlobal && frame::F_PesquisaGlobal2 && frame::F_PesquisaGlobal5 &&
                frame::F_PesquisaGlobal5Report);
    EXPECT_EQ(frame::F_PesquisaGlobal2->objectName(), "F_PesquisaGlobal2");
    // The same dialog serves every search: a second start-up makes no others.
    forms::TF_PesquisaGlobal2* before = frame::F_PesquisaGlobal2;
    frame::ModuleApplication::startUp();
    EXPECT_EQ(frame::F_PesquisaGlobal2.get(), before);
    QPointer<QWidget> report = frame::F_PesquisaGlobal5Report.get();
    QPointer<QWidget> lookup = before;
    LibExit();
    EXPECT_FALSE(frame::F_PesquisaGlobal || frame::F_PesquisaGlobal2 || frame::F_PesquisaGlobal5 ||
                 frame::F_PesquisaGlobal5Report || frame::F_Erro);
    EXPECT_TRUE(lookup.isNull());
    EXPECT_TRUE(report.isNull());
    frame::ModuleApplication::startUp();
}

TEST_F(Frame, WithoutALentConnectionTheModuleOpensItsOwnAndSetsTheDefaultCompany) {
    struct {
        const char* company;
        double expected;
    } cases[] = {{"7", 7}, {"", 1}, {"abc", 1}};
    for (const auto& c : cases) {
        LibExit();
        frame::ModuleApplication::startUp();
        db::Database* d = frame::DataModule_Library->Database1;
        QStringList params = db::Database::shippedParams(path);
        params.replaceInStrings(QRegularExpression("^DEFAULT COMPANY=.*"),
                                QStringLiteral("DEFAULT COMPANY=") + c.company);
        d->setParams(params);
        db::Query q;
        q.setSqlText("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual");
        q.open();
        EXPECT_FALSE(d->isLent());
        EXPECT_EQ(q.fieldByName("EMPRESA")->asFloat(), c.expected) << c.company;
    }
    frame::DataModule_Library->SetEmpresa(4);
    db::Query q;
    q.setSqlText("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual");
    q.open();
    EXPECT_EQ(q.fieldByName("EMPRESA")->asFloat(), 4);
}

TEST(Host, LoadsTheModuleLendsItsConnectionAndKeepsIt) {
    testsupport::ErpDatabase erp;
    const QString db = erp.target();
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TAVRO_HOST_BIN), {"--database", db, "--demo", "--user", "ana",
                                                "--language", "3", "--quit-after", "300"});
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    auto conn = erpdb::open(db);
    EXPECT_EQ(db::Executor(*conn).queryRow("select count(*) from tavro.tavro_session")[0].toInt(),
              0);
    EXPECT_EQ(db::Executor(*conn).queryRow("select count(*) from tavro_fis.empresa")[0].toInt(), 4);
}

TEST(Language, WindowsShowTheCaptionsOfTheActiveLanguageOrThePortugueseOnes) {
    QWidget window;
    window.setObjectName("TF_DetailGrid2");
    auto* novo = new QPushButton("&Novo", &window);
    novo->setObjectName("Novo1");
    // A caption no catalog holds: only the table could translate it.
    auto* grava = new QPushButton("&Regrava", &window);
    grava->setObjectName("Grava1");
    auto& d = ui::LanguageDispatcher::instance();
    d.setLanguage(1);
    d.attach(&window, {{"Novo1", {"&Nuevo", "&New"}}, {"Grava1", {"", ""}}});
    EXPECT_EQ(novo->text(), "&Novo");
    d.setLanguage(3);
    EXPECT_EQ(novo->text(), "&New");
    EXPECT_EQ(grava->text(), "&Regrava");  // no English text: the Portuguese stays

    d.setLanguage(2);
    EXPECT_EQ(novo->text(), "&Nuevo");
    d.setLanguage(9);
    EXPECT_EQ(d.language(), 1);
    EXPECT_EQ(novo->text(), "&Novo");
}

TEST(DataModule, TheGridTextsComeFromTheFileBesideTheProgram) {
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini");
    QFile::remove(file);
    {
        frame::TDataModule_Library dm;
        EXPECT_FALSE(dm.translatorActive());  // no file: nothing happens
        EXPECT_EQ(dm.gridText("Total", "Total:"), "Total:");
    }
    {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Portugues]\nTotal=Total:\n[English]\nTotal=Sum:\n");
    }
    {
        frame::TDataModule_Library dm;
        EXPECT_TRUE(dm.translatorActive());
        EXPECT_EQ(dm.gridText("Total", "?"),
                  "Sum:");  // the entry with index 1, in the file's order
    }
    QFile::remove(file);
}

}  // namespace
