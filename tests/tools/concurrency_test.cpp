// Two programs on one database at once, as two workstations on the ERP's server: saves of
// different companies both land, and of two saves of one row as read, the second finds
// it changed and writes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"

namespace {

QProcess* start(const QString& target, const QString& script) {
    auto* p = new QProcess;
    p->start(QStringLiteral(TAVRO_SQL_BIN), {"--database", target});
    p->write(script.toUtf8());
    p->closeWriteChannel();
    return p;
}

QString finish(QProcess* p) {
    p->waitForFinished(120000);
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    delete p;
    return out;
}

TEST(TwoPrograms, SaveDifferentCompaniesAtOnceAndTheSameRowOnlyOnce) {
    testsupport::ErpDatabase erp{true};
    auto saves = [](int company) {
        QString script;
        for (int i = 1; i <= 40; ++i)
            script += QStringLiteral(
                          "update tavro_fis.empresa set nome_fantasia = 'Versão %1' "
                          "where codigo_empresa = %2;\n")
                          .arg(i)
                          .arg(company);
        return script;
    };
    QProcess* a = start(erp.target(), saves(1));
    QProcess* b = start(erp.target(), saves(2));
    finish(a), finish(b);
    auto conn = erp.open();
    db::Executor ex(*conn);
    for (int company : {1, 2})
        EXPECT_EQ(ex.queryRow(QStringLiteral("select nome_fantasia from tavro_fis.empresa where "
                                             "codigo_empresa = %1")
                                  .arg(company))[0]
                      .toString(),
                  "Versão 40");

    // Both read "Versão 40" and save over it: one write lands, the other matches nothing.
    auto over = [](const char* name) {
        return QStringLiteral(
                   "update tavro_fis.empresa set nome_fantasia = '%1' where "
                   "codigo_empresa = 1 and nome_fantasia = 'Versão 40';\n")
            .arg(QLatin1String(name));
    };
    QProcess* first = start(erp.target(), over("Ana"));
    QProcess* second = start(erp.target(), over("Bia"));
    const QString outs = finish(first) + finish(second);
    EXPECT_EQ(outs.count("(1 linha afetada)"), 1) << outs.toStdString();
    EXPECT_EQ(outs.count("(0 linhas afetadas)"), 1) << outs.toStdString();
    const QString kept =
        ex.queryRow("select nome_fantasia from tavro_fis.empresa where codigo_empresa = 1")[0]
            .toString();
    EXPECT_TRUE(kept == "Ana" || kept == "Bia") << kept.toStdString();
}

}  // namespace

namespace {

// Opening the database, with its checks and first read, while other programs open it and
// write to it: an open waits for the others' locks like any statement and is never refused.
// Each writer is a loop of one-line programs, so the writers' own opens are counted too.
TEST(TwoPrograms, OpensWhileOthersWriteAreNeverRefused) {
    testsupport::ErpDatabase erp{true};
    QTemporaryDir dir;
    const QString stop = dir.filePath(QStringLiteral("stop"));
    auto writer = [&](int company) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(
            QStringLiteral("bash"),
            {"-c",
             "i=0; while [ ! -e \"$1\" ]; do i=$((i+1)); \"$2\" --database \"$3\" -c "
             "\"update tavro_fis.empresa set nome_fantasia = 'Versão $i' where "
             "codigo_empresa = $4\" >/dev/null || echo \"refused at $i\"; done; echo \"$i saves\"",
             "writer", stop, QStringLiteral(TAVRO_SQL_BIN), erp.target(),
             QString::number(company)});
        return p;
    };
    QProcess* a = writer(1);
    QProcess* b = writer(2);
    QStringList refusals;
    int opens = 0;
    // On the server an open is a new session of its own, slower than a file's; fewer do.
    const int count = testsupport::onServer() ? 60 : 300;
    for (; opens < count; ++opens) {
        try {
            auto conn = erpdb::open(erp.target());
            db::Executor(*conn).queryRow(QStringLiteral("select count(*) from tavro_fis.empresa"));
        } catch (const std::exception& e) {
            refusals << QString::fromUtf8(e.what());
        }
    }
    QFile(stop).open(QIODevice::WriteOnly);
    for (QProcess* p : {a, b}) {
        EXPECT_TRUE(p->waitForFinished(60000));
        const QString out = QString::fromUtf8(p->readAll()).trimmed();
        // Both writers saved at least once while the opens ran, and were never refused.
        EXPECT_TRUE(!out.contains(QLatin1String("refused")) &&
                    out.endsWith(QLatin1String(" saves")) && !out.startsWith(u'0'))
            << out.toStdString();
        delete p;
    }
    EXPECT_TRUE(refusals.isEmpty()) << refusals.size() << " of " << opens << ":\n"
                                    << refusals.join('\n').toStdString();
}

}  // namespace
