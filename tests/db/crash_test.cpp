// A program killed in the middle of its saves: the file stays whole, and each company is
// either stored with all its rows or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <random>

#include "db/executor.h"
#include "db/sqlite_driver.h"
#include "db/transaction.h"

namespace {

using db::Value;

constexpr int kRowsPerCompany = 3;

// Saves companies with their rows until it is killed; never returns.
[[noreturn]] void saveUntilKilled(const QString& path) {
    try {
        auto conn = db::SqliteConnection::open(path);
        db::Executor ex(*conn);
        for (;;) {
            db::Transaction t(*conn);
            const double id =
                ex.queryRow("select nvl(max(codigo), 0) + 1 from tavro_fis.crash_empresa")[0]
                    .toFloat();
            ex.execute("insert into tavro_fis.crash_empresa values (:1, :2)",
                       {Value::fromFloat(id), Value::fromText(QString(200, u'x'))});
            for (int r = 0; r < kRowsPerCompany; ++r)
                ex.execute("insert into tavro_fis.crash_registro values (:1, :2, :3)",
                           {Value::fromFloat(id * 10 + r), Value::fromFloat(id),
                            Value::fromText(QString(500, u'y'))});
            t.commit();
        }
    } catch (...) {
    }
    _exit(3);
}

TEST(Crash, AProgramKilledWhileSavingLeavesEachCompanyWholeOrAbsent) {
    QTemporaryDir dir;
    const QString path = dir.filePath("crash.db");
    {
        auto conn = db::SqliteConnection::open(path);
        db::Executor ex(*conn);
        ex.execute(
            "create table tavro_fis.crash_empresa (codigo number primary key, "
            "nome varchar2(200) not null)");
        ex.execute(
            "create table tavro_fis.crash_registro (id number primary key, codigo number "
            "not null references tavro_fis.crash_empresa (codigo), texto varchar2(500))");
        ex.execute("create index crash_registro_codigo on tavro_fis.crash_registro (codigo)");
    }
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> after(1000, 40000);  // microseconds
    const int kills = 60;
    for (int k = 0; k < kills; ++k) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveUntilKilled(path);
        usleep(useconds_t(after(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program stopped by itself at kill " << k;

        auto conn = db::SqliteConnection::open(path);
        db::Executor ex(*conn);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(conn->handle(), "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok")
            << "kill " << k;
        sqlite3_finalize(check);
        EXPECT_EQ(ex.queryRow("select count(*) from tavro_fis.crash_empresa e where (select "
                              "count(*) from tavro_fis.crash_registro r where r.codigo = "
                              "e.codigo) <> :1",
                              {Value::fromInt(kRowsPerCompany)})[0]
                      .toInt(),
                  0)
            << "kill " << k;
        EXPECT_EQ(ex.queryRow("select count(*) from tavro_fis.crash_registro r where not exists "
                              "(select 1 from tavro_fis.crash_empresa e where e.codigo = "
                              "r.codigo)")[0]
                      .toInt(),
                  0)
            << "kill " << k;
    }
    auto conn = db::SqliteConnection::open(path);
    const qint64 saved =
        db::Executor(*conn).queryRow("select count(*) from tavro_fis.crash_empresa")[0].toInt();
    EXPECT_GT(saved, kills);  // the kills came while saving, not before the first save
    std::printf("%d kills survived, %lld companies stored whole\n", kills, saved);
}

}  // namespace
