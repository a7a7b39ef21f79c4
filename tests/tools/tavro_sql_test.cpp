// tavro-sql as support staff use it: statements from -c or standard input, binds,
// tables or CSV, the engine text, and a failing exit with the message.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code;
    QString out, err;
};

Outcome tavroSql(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QStringLiteral(TAVRO_SQL_BIN), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(TavroSql, RunsStatementsPrintsRowsAndFailsClearly) {
    QTemporaryDir dir;
    const QString db = dir.filePath("x.db");
    Outcome r = tavroSql({"--database", db, "-c", "select sysdate from dual"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"))) << r.out.toStdString();

    r = tavroSql({"--database", db},
                 "create table tavro_fis.t (id number, nome varchar2(20));\n"
                 "insert into tavro_fis.t values (1, 'Ana, a primeira');\n"
                 "begin insert into tavro_fis.t values (2, 'Bia'); commit; end;\n"
                 "select id, nome from tavro_fis.t order by id\n/\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("(2 linhas)")) << r.out.toStdString();

    r = tavroSql({"--database", db, "--csv", "--bind", "id:n=2", "-c", "select nome from tavro_fis.t where id = :id"});
    EXPECT_EQ(r.out, "NOME\nBia\n");
    r = tavroSql({"--database", db, "--csv", "-c", "select nome from tavro_fis.t where id = 1"});
    EXPECT_EQ(r.out, "NOME\n\"Ana, a primeira\"\n");

    r = tavroSql({"--database", db, "--translate", "-c", "select t.nome from tavro_fis.t where t.id = :id(+)"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("(+)")) << r.err.toStdString();
    r = tavroSql({"--database", db, "--translate", "-c", "select nome from tavro_fis.t where nome = ''"});
    EXPECT_TRUE(r.out.contains("FROM \"TAVRO_FIS__T\" AS \"T\"")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("= NULL")) << r.out.toStdString();

    r = tavroSql({"--database", db, "-c", "select nada from tavro_fis.t"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("no such column")) << r.err.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
