// A program killed in the middle of its saves: the file stays whole, and each company is
// either stored with all its rows or not at all.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "db/executor.h"
#include "db/sqlite/sqlite_driver.h"
#include "db/transaction.h"
#include "support/loop_length.h"

namespace {

using db::Value;

// Each company gets exactly this many rows; the checks at 562 compare against it.
constexpr int kRowsPerCompany = 3;

// Saves companies with their rows until it is killed, writing a byte to `progress` after each
// commit; never returns.
[[noreturn]] void saveUntilKilled(const QString& path, int progress) {
    // Each pass reads the next code as the largest stored code plus one (1 on an empty table,
    // through nvl). After codes 1 to 4 it inserts company 5 with rows 50, 51 and 52. The byte is
    // written only after the commit, so the parent knows that at least one company is stored.
    // Codes go on from the largest stored one across kills.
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
            if (write(progress, "s", 1) != 1) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the saving program failed: %s\n", e.what());
    }
    // _exit leaves the forked copy without running gtest or exit handlers. Code 3 is reached only
    // if the loop breaks or throws, and the parent counts that as a failure because the child was
    // not killed by a signal.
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
    // The fixed seed makes the kill delays the same on every run.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> after(0, 20000);  // microseconds
    // Each kill lands at a random point of a save; 20 still cover the commit's steps.
    const int kills = testsupport::loopLength(20, 60);
    for (int k = 0; k < kills; ++k) {
        int progress[2];
        // A new pipe each round. The child keeps only the write end and the parent keeps only the
        // read end.
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            saveUntilKilled(path, progress[1]);
        }
        close(progress[1]);
        // The kill comes at a random moment after the first save, however slow the machine.
        pollfd firstSave{progress[0], POLLIN, 0};
        // poll returns 1 when the first byte arrives or when the child's end closes. A timeout
        // after 60 seconds returns 0 and makes saving false.
        const bool saving = poll(&firstSave, 1, 60000) == 1;
        usleep(useconds_t(after(random)));
        // SIGKILL cannot be caught, so the child does no cleanup. The file stays exactly as the
        // kill left it, journal included.
        kill(child, SIGKILL);
        close(progress[0]);
        int status = 0;
        // The child is reaped before the file is reopened, so no second writer is left. The new
        // connection's first access rolls back any half-written transaction, as SQLite does.
        waitpid(child, &status, 0);
        ASSERT_TRUE(saving && WIFSIGNALED(status))
            << "the saving program stopped by itself at kill " << k;

        auto conn = db::SqliteConnection::open(path);
        db::Executor ex(*conn);
        sqlite3_stmt* check = nullptr;
        // The first row of integrity_check reads "ok" only when SQLite finds no damage.
        sqlite3_prepare_v2(conn->handle(), "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok")
            << "kill " << k;
        sqlite3_finalize(check);
        // No company may have a row count other than three.
        EXPECT_EQ(ex.queryRow("select count(*) from tavro_fis.crash_empresa e where (select "
                              "count(*) from tavro_fis.crash_registro r where r.codigo = "
                              "e.codigo) <> :1",
                              {Value::fromInt(kRowsPerCompany)})[0]
                      .toInt(),
                  0)
            << "kill " << k;
        // No row may lack its company. Together with the check at 562, this means each company is
        // whole or absent.
        EXPECT_EQ(ex.queryRow("select count(*) from tavro_fis.crash_registro r where not exists "
                              "(select 1 from tavro_fis.crash_empresa e where e.codigo = "
                              "r.codigo)")[0]
                      .toInt(),
                  0)
            << "kill " << k;
    }
    // Every round is killed only after at least one commit, so at least one company is stored per
    // round.
    auto conn = db::SqliteConnection::open(path);
    const qint64 saved =
        db::Executor(*conn).queryRow("select count(*) from tavro_fis.crash_empresa")[0].toInt();
    EXPECT_GE(saved, kills);
    std::printf("%d kills survived, %lld companies stored whole\n", kills, saved);
}

}  // namespace
