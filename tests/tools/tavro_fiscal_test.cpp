// tavro-fiscal refuses to start on settings it cannot serve, and says where the fault is.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each case starts tavro-fiscal with arguments it must refuse. The program must exit with code 2,
// name the fault on standard error, and print nothing on standard output.
TEST(TavroFiscal, RefusesToStartOnMissingCredentialsOrABrokenTableAndNamesTheFault) {
    QTemporaryDir dir;
    int tables = 0;
    auto table = [&](const QByteArray& text) {
        QFile f(dir.filePath(QString("t%1.txt").arg(++tables)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# comment\n\nMS;00;MS800001;I;2019-04-01;;2019-04-01\n" + text);
        return f.fileName();
    };
    // The first case has neither of these, so it is refused as lacking the required options. Every
    // other case has them, so only its own fault is left to report.
    const QStringList auth = {"--user", "u", "--password-hash", "h"};
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--port", "0"}, "obrigatórios"},
        {auth + QStringList{"--certificate", "c.pem"}, "juntos"},
        {auth + QStringList{"--port", "x"}, "opção inválida"},
        {auth + QStringList{"--table", table("MS;00;MS8;I;2019-02-30;;\n")},
         "linha 4: data inválida"},
        {auth + QStringList{"--table", table("MS;00;MS8;I;today+x;;\n")},
         "linha 4: data inválida: today+x"},
        {auth + QStringList{"--table", table("MS;00;MS8;I;today;tomorrow;\n")},
         "linha 4: data inválida: tomorrow"},
        {auth + QStringList{"--table", table("MS;00;MS8;I;today-1 25:00:00;;\n")},
         "linha 4: data inválida"},
        {auth + QStringList{"--today", "2031-02-30"}, "opção inválida: --today"},
        {auth + QStringList{"--table", table("MS;00;MS800001;I;;;\n")}, "linha 4: código repetido"},
        {auth + QStringList{"--table", table("MS;00;MS8;X;;;\n")}, "linha 4: operação inválida"},
        {auth + QStringList{"--table", table("Mato Grosso;00;MS8;I;;;\n")}, "linha 4: UF inválida"},
        {auth + QStringList{"--table", table("MS;00;MS8;I;;\n")}, "linha 4: 7 ou 8 campos"},
        {auth + QStringList{"--table", dir.filePath("nenhuma.txt")}, "nenhuma.txt"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.start(TAVRO_FISCAL_BIN, c.args);
        // A run still going after 20 s stops the whole test instead of hanging it, with the case's
        // expected message as the trace.
        ASSERT_TRUE(p.waitForFinished(20000)) << c.says;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 2) << c.says;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << c.says;
    }
}

}  // namespace
