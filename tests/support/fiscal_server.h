// tavro-fiscal started for a test on a free loopback port, with a user and password of the
// test's own, stopped when the object goes. The client side's settings (TAVRO_FISCAL_USER,
// TAVRO_FISCAL_PASSWORD) are set to match; a test that wants other ones sets them after.
// The program's path comes from TAVRO_FISCAL_BIN.
#pragma once

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <csignal>

class FiscalServer {
public:
    static constexpr const char* user = "fiscal-teste";
    static constexpr const char* password = "s3nh@ de teste";

    // `extra`: more options of the program (--table, --answer, --certificate, --key).
    explicit FiscalServer(const QStringList& extra = {}) {
        process_.setProgram(QStringLiteral(TAVRO_FISCAL_BIN));
        process_.setArguments(QStringList{"--user", user, "--password-hash", hash()} + extra);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        // A test program that dies takes its service with it.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process_.start();
        while (!process_.canReadLine() && process_.waitForReadyRead(20000)) {
        }
        if (!process_.canReadLine()) {
            ADD_FAILURE() << "tavro-fiscal did not start: "
                          << process_.readAllStandardError().toStdString();
            return;
        }
        base_ = QString::fromUtf8(process_.readLine()).trimmed();
        qputenv("TAVRO_FISCAL_USER", user);
        qputenv("TAVRO_FISCAL_PASSWORD", password);
    }
    ~FiscalServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    FiscalServer(const FiscalServer&) = delete;
    FiscalServer& operator=(const FiscalServer&) = delete;

    // "http://127.0.0.1:PORT" (https with a certificate).
    QString base() const { return base_; }
    quint16 port() const { return quint16(QUrl(base_).port()); }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

    // The hash of `password`, made once by the program's own --hash-password.
    static QString hash() {
        static const QString made = [] {
            QProcess p;
            p.start(QStringLiteral(TAVRO_FISCAL_BIN), {"--hash-password"});
            p.write(QByteArray(password) + "\n");
            p.closeWriteChannel();
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        }();
        return made;
    }

private:
    QProcess process_;
    QString base_;
};
