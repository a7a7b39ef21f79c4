// Storage that cannot be written: a read-only database file, a read-only folder and a full
// disk. A session still starts and reads; a save is refused with a Portuguese message and
// nothing already stored is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"
#include "support/full_disk.h"

namespace {

using db::Value;

constexpr uid_t kNobody = 65534;

// The checks every session on unwritable storage passes; 0 when all hold, else the first
// that failed.
int sessionOn(const QString& path, const char* refusal) {
    try {
        auto conn = erpdb::open(path);
        db::Executor ex(*conn);
        if (ex.queryRow("select count(*) from tavro_fis.empresa")[0].toInt() != 4) return 1;
        // The host's handshake and the module's reading of it.
        ex.execute("insert into tavro.tavro_session (name, c_value, n_value) values (:n, :v, 1)",
                   {Value::fromText("*BDE*LANGUAGE"), Value::fromText("1")});
        if (ex.queryRow("select c_value from tavro.tavro_session where name like '*BDE*%'")[0]
                .toString() != "1")
            return 2;
        ex.execute("delete tavro.tavro_session where name like '*BDE*%'");
        try {
            ex.execute("update tavro_fis.empresa set fax = 'x' where codigo_empresa = 1");
            return 3;
        } catch (const db::DbError& e) {
            const QString shown = ex.queryRow("select tavro.pkg_erro.mensagem_erro(:1) from dual",
                                              {Value::fromText(e.codedMessage())})[0]
                                      .toString();
            if (!shown.startsWith(QString::fromUtf8(refusal))) {
                std::fprintf(stderr, "shown: %s\n", shown.toUtf8().constData());
                return 4;
            }
        }
        if (ex.queryRow("select count(*) from tavro_fis.empresa where fax = 'x'")[0].toInt() != 0)
            return 5;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 6;
    }
}

// Runs `check` as a user without the rights the current one has over the files: itself,
// unless it is root, whom no permission stops; then a child process under an unprivileged
// user. Gives the check's result, or -1 when no such user can be taken.
int withoutRights(const QString& dir, const std::function<int()>& check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(255);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return 100;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

const char* const kReadOnly = "O banco de dados só pode ser lido: nada foi gravado.";

TEST(Armazenamento, AReadOnlyFileOrFolderIsReadAndRefusesSavesInPortuguese) {
    if (testsupport::onServer()) GTEST_SKIP() << "files only";
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        QTemporaryDir base;
        const QString dir = base.filePath("erp"), path = dir + "/erp.db";
        erpdb::open(path, true);  // created and closed: no log left beside it
        ASSERT_FALSE(QFile::exists(path + "-wal"));
        if (geteuid() == 0) {
            chmod(base.path().toUtf8().constData(), 0755);
            for (const QString& p : {dir, path})
                ASSERT_EQ(chown(p.toUtf8().constData(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(path.toUtf8().constData(), folder ? 0600 : 0400), 0);
        ASSERT_EQ(chmod(dir.toUtf8().constData(), folder ? 0500 : 0700), 0);
        const int result = withoutRights(dir, [&] { return sessionOn(path, kReadOnly); });
        chmod(dir.toUtf8().constData(), 0700);
        if (result == -1) GTEST_SKIP() << "no unprivileged user to run as";
        EXPECT_EQ(result, 0);
    }
}

TEST(Armazenamento, OnAFullDiskASessionStartsAndReadsAndASaveWaitsForRoom) {
    if (testsupport::onServer()) GTEST_SKIP() << "files only";
    testsupport::FullDisk::install();
    QTemporaryDir base;
    const QString path = base.filePath("erp.db");
    erpdb::open(path, true);
    const QString stored =
        db::Executor(*erpdb::open(path))
            .queryRow("select razao_social from tavro_fis.empresa where codigo_empresa = 1")[0]
            .toString();
    testsupport::FullDisk::full() = true;
    EXPECT_EQ(sessionOn(path, "O disco do banco de dados está cheio: nada foi gravado."), 0);
    testsupport::FullDisk::full() = false;
    // With room again, the same connection saves, and nothing stored was lost.
    auto conn = erpdb::open(path);
    db::Executor ex(*conn);
    testsupport::FullDisk::full() = true;
    EXPECT_THROW(ex.execute("update tavro_fis.empresa set fax = 'y' where codigo_empresa = 1"),
                 db::DbError);
    testsupport::FullDisk::full() = false;
    EXPECT_EQ(ex.execute("update tavro_fis.empresa set fax = 'y' where codigo_empresa = 1"), 1);
    EXPECT_EQ(ex.queryRow("select razao_social from tavro_fis.empresa where codigo_empresa = 1")[0]
                  .toString(),
              stored);
    EXPECT_EQ(ex.queryRow("select count(*) from tavro_fis.empresa")[0].toInt(), 4);
}

}  // namespace
