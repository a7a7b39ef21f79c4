// The PostgreSQL server of a test program that talks to the server directly: the one
// TAVRO_PG_URI names, else a throwaway one started by scripts/pg-server for the program's
// tests and stopped after them. No server fails the tests, unless TAVRO_PG_OPTIONAL=1 says
// this machine may go without.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class PgServer {
public:
    // From SetUpTestSuite and TearDownTestSuite.
    static void up() {
        uri_ = qEnvironmentVariable("TAVRO_PG_URI");
        if (!uri_.isEmpty()) return;
        QProcess p;
        p.start(QStringLiteral(TAVRO_SOURCE_DIR "/scripts/pg-server"), {});
        p.waitForFinished(120000);
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        if (p.exitCode() != 0 || lines.size() < 2) {
            error_ = QString::fromUtf8(p.readAllStandardError());
            return;
        }
        dir_ = lines[0], uri_ = lines[1];
    }
    static void down() {
        if (dir_.isEmpty()) return;
        QProcess::execute(QStringLiteral(TAVRO_SOURCE_DIR "/scripts/pg-server"),
                          {QStringLiteral("stop"), dir_});
        dir_.clear(), uri_.clear();
    }
    static const QString& uri() { return uri_; }
    static bool optional() { return qEnvironmentVariable("TAVRO_PG_OPTIONAL") == u"1"; }
    static std::string error() { return error_.toStdString(); }

private:
    static inline QString uri_, dir_, error_;
};

}  // namespace testsupport

// In a test's SetUp: skips or fails the test when there is no server.
#define TAVRO_REQUIRE_PG_SERVER()                                                 \
    if (testsupport::PgServer::uri().isEmpty()) {                                 \
        if (testsupport::PgServer::optional())                                    \
            GTEST_SKIP() << "no PostgreSQL server (TAVRO_PG_OPTIONAL=1): "        \
                         << testsupport::PgServer::error();                       \
        FAIL() << "PostgreSQL did not start: " << testsupport::PgServer::error(); \
    }
