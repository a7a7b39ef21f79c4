// tavro-sql as support staff use it: statements from -c or standard input, binds,
// tables or CSV, the engine text, and a failing exit with the message.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The exit code and both outputs of one run, with the outputs read only after the run ends.
struct Outcome {
    int code;
    QString out, err;
};

// Closing the write channel after the input tells a program that reads standard input that the
// input has ended. Without it, a run fed by standard input would wait for more until the 60 s
// timeout.
Outcome run(const char* program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

Outcome tavroSql(const QStringList& args, const QByteArray& input = {}) {
    return run(TAVRO_SQL_BIN, args, input);
}

TEST(TavroSql, RunsStatementsPrintsRowsAndFailsClearly) {
    QTemporaryDir dir;
    const QString db = dir.filePath("x.db");
    Outcome r = tavroSql({"--database", db, "-c", "select sysdate from dual"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")))
        << r.out.toStdString();

    // Standard input holds four kinds of statement: a plain one ended by a semicolon, a block with
    // its own commit, and a query ended by a line holding only "/". The query sees both rows,
    // hence "(2 linhas)".
    r = tavroSql({"--database", db},
                 "create table tavro_fis.t (id number, nome varchar2(20));\n"
                 "insert into tavro_fis.t values (1, 'Ana, a primeira');\n"
                 "begin insert into tavro_fis.t values (2, 'Bia'); commit; end;\n"
                 "select id, nome from tavro_fis.t order by id\n/\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("(2 linhas)")) << r.out.toStdString();

    // "id:n=2" binds :id as a number with value 2. In CSV the column name is the header and the
    // row follows it.
    r = tavroSql({"--database", db, "--csv", "--bind", "id:n=2", "-c",
                  "select nome from tavro_fis.t where id = :id"});
    EXPECT_EQ(r.out, "NOME\nBia\n");
    // The value holds a comma, so CSV quotes it.
    r = tavroSql({"--database", db, "--csv", "-c", "select nome from tavro_fis.t where id = 1"});
    EXPECT_EQ(r.out, "NOME\n\"Ana, a primeira\"\n");
    // A bind of a type it does not know, or a number no column holds, runs nothing.
    for (const char* bind : {"id:x=2", "id:n=inf", "id:n=nan"}) {
        // If this delete ran it would remove rows. The count of 2 checked after the loop shows
        // that no bad bind ran it.
        r = tavroSql({"--database", db, "--bind", bind, "-c",
                      "delete from tavro_fis.t where id = :id or :id is null"});
        EXPECT_EQ(r.code, 1) << bind;
        EXPECT_TRUE(r.err.contains("--bind id")) << r.err.toStdString();
    }
    r = tavroSql({"--database", db, "--csv", "-c", "select count(*) n from tavro_fis.t"});
    EXPECT_EQ(r.out, "N\n2\n");

    // Asking for the engine text of a statement with an outer join marked on a bind fails, and the
    // message names the "(+)".
    r = tavroSql({"--database", db, "--translate", "-c",
                  "select t.nome from tavro_fis.t where t.id = :id(+)"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("(+)")) << r.err.toStdString();
    // The engine text turns tavro_fis.t into the single name "TAVRO_FIS__T" with the alias T, and
    // the empty string into NULL.
    r = tavroSql(
        {"--database", db, "--translate", "-c", "select nome from tavro_fis.t where nome = ''"});
    EXPECT_TRUE(r.out.contains("FROM \"TAVRO_FIS__T\" AS \"T\"")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("= NULL")) << r.out.toStdString();

    // An error from the engine exits with 1 and passes the engine's own message through.
    r = tavroSql({"--database", db, "-c", "select nada from tavro_fis.t"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("no such column")) << r.err.toStdString();
}

TEST(TavroCheck, AnswersEachLineAsTheWindowsWouldAndNeverStops) {
    Outcome r =
        run(TAVRO_CHECK_BIN, {},
            "ie;110.042.490.114;SP\nie;28.345.678-8;MS\ncpf;529.982.247-25\ncpf;529/982.247-25\n"
            "cnpj;12.ABC.345/01DE-35\ncnpj;99.999.999/9999-99\nrg;123\nie;1\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "ie;110.042.490.114;SP;0\nie;28.345.678-8;MS;1\ncpf;529.982.247-25;0\ncpf;529/"
              "982.247-25;1\n"
              "cnpj;12.ABC.345/01DE-35;0\ncnpj;99.999.999/9999-99;1\nrg;123;1\nie;1;1\n");
    EXPECT_TRUE(r.err.contains("linha 7")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("linha 8")) << r.err.toStdString();
    // The same check, given as arguments instead of a line of input.
    r = run(TAVRO_CHECK_BIN, {"ie", "ISENTO", "GO"});
    EXPECT_EQ(r.out, "ie;ISENTO;GO;0\n");
}

// Hostile lines: each is read as the plain text it is (its digits, for a number) and
// answered on a line of its own; the program goes on to the next, and nothing crashes it.
TEST(TavroCheck, HostileLinesAreReadAsPlainTextAndNeverStopIt) {
    // Some values are built with explicit lengths. The CPF carries a NUL byte, so it needs its
    // length of 15 to keep the bytes after the NUL; the other built value is 100000 nines.
    const QList<QByteArray> values = {"'",
                                      "1' OR '1'='1",
                                      "12.345.678/0001-95'; DROP TABLE x; --",
                                      "/* 529.982.247-25 */",
                                      ") OR 1=1 --",
                                      QByteArray("529.982\0.247-25", 15),
                                      "\xff\xfe\xc3\x28",
                                      QByteArray(100000, '9'),
                                      "-9223372036854775809",
                                      "1e308"};
    // Each value goes in as a cpf, a cnpj and an ie with UF SP: 10 values give 30 lines. A final
    // valid CPF then shows the program still answers after all of them.
    QByteArray input;
    for (const QByteArray& v : values)
        for (const char* kind : {"cpf;", "cnpj;", "ie;"})
            input += kind + v + (QByteArray(kind) == "ie;" ? ";SP\n" : "\n");
    input += "cpf;529.982.247-25\n";
    const Outcome r = run(TAVRO_CHECK_BIN, {}, input);
    EXPECT_EQ(r.code, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), values.size() * 3 + 1);
    // Every hostile line, the last one excluded, gets an answer of its own.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(";1") || lines[i].endsWith(";0"))
            << i << ": " << lines[i].left(60).toStdString();
    // What is not a number at all is never valid.
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].endsWith(";1")) << lines[i].toStdString();
    EXPECT_EQ(lines.last(), "cpf;529.982.247-25;0");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
