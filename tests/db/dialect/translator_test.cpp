// The dialect translator: tokens, Oracle semantics on the engine, outer joins, blocks,
// and the constructs it refuses by name.
#include "db/dialect/translator.h"

#include <QScopeGuard>

#include "db/routines.h"
#include "db/testdb.h"
#include "support/clock.h"
#include "support/dialect_cases.h"

using namespace testdb;
using db::Value;

TEST(Tokenizer, LiteralsNamesCommentsAndBinds) {
    auto toks = db::tokenize(
        "select 'it''s :x' \"Có\"\"digo\", :1, :OLD_NAME -- :comment\n /* :block */ from t");
    ASSERT_GE(toks.size(), 8u);
    EXPECT_EQ(toks[1].kind, db::TokenKind::String);
    EXPECT_EQ(toks[1].text, "it's :x");
    EXPECT_EQ(toks[2].kind, db::TokenKind::QuotedIdent);
    EXPECT_EQ(toks[2].text, "Có\"digo");
    EXPECT_EQ(db::sqlParamNames("select :a, :1, :A, :OLD_NAME, ':b' from dual where x = :a -- :c"),
              (QStringList{"a", "1", "OLD_NAME"}));
    EXPECT_THROW(db::tokenize("select 'open"), db::TranslationError);
    EXPECT_THROW(db::tokenize("select 1 /* open"), db::TranslationError);
    // A NUL would end the text where the engine reads it, inside a literal or outside.
    for (const QString& cut : {QString("select 'a") + QChar(0) + "' from dual",
                               QString("select 1 from dual") + QChar(0) + "; delete from t"})
        EXPECT_THROW(db::tokenize(cut), db::TranslationError);
}

class Translate : public Fixture {
protected:
    QString one(const QString& expr) {
        QVector<Value> r = row("select " + expr + " from dual");
        return r.isEmpty() ? QString("<no row>")
                           : (r[0].isNull() ? QString("<null>") : r[0].toString());
    }
};

TEST_F(Translate, OracleSemanticsOnTheEngine) {
    exec("BEGIN TAVRO.SET_NLS_PARAMETERS; END;");
    const auto& cases = testsupport::dialectCases();
    for (const auto& [expr, expected] : cases) {
        SCOPED_TRACE(expr.toStdString());
        QString got;
        try {
            got = one(expr);
        } catch (const db::DbError& e) {
            got = "<error> " + e.message();
        }
        EXPECT_TRUE(testsupport::caseMatches(got, expected))
            << got.toStdString() << " (expected " << expected.toStdString() << ")";
    }
    // Nulls sort last ascending and first descending, as on Oracle.
    script({"create table t (n number, s varchar2(5))", "insert into t values (2, 'b')",
            "insert into t values (null, 'n')", "insert into t values (1, 'a')"});
    QStringList asc, desc;
    db::Query q;
    q.setSqlText("select s from t order by n");
    q.open();
    for (; !q.eof(); q.next()) asc << q.field(0)->asString();
    q.setSqlText("select s from t order by n desc");
    q.open();
    for (; !q.eof(); q.next()) desc << q.field(0)->asString();
    EXPECT_EQ(asc, (QStringList{"a", "b", "n"}));
    EXPECT_EQ(desc, (QStringList{"n", "b", "a"}));
    // A double-quoted text is a name: unknown names fail instead of becoming constants.
    EXPECT_THROW(row("select 1 from t order by \"Descrição\""), db::DbError);
    EXPECT_THROW(row("select \"x\" from dual"), db::DbError);
}

// Each of Oracle's functions the dialect knows, as each engine writes it: the cases of
// every function the shared cases above leave out.
TEST_F(Translate, EveryOracleFunctionRunsOnTheEngine) {
    const QString pair = "(select 1 x from dual union all select 2 from dual)";
    const QVector<QPair<QString, QString>> cases = {
        {"case when sysdate is not null and current_date is not null and systimestamp is not "
         "null then 'sim' end",
         "sim"},
        {"nvl(user, 'ninguém')", "ninguém"},
        {"(select sum(x) from " + pair + ")", "3"},
        {"(select avg(x) from " + pair + ")", "1,5"},
        {"(select min(x) from " + pair + ")", "1"},
        {"nvl(null, 2)", "2"},
        {"nvl2('a', 'x', 'y')", "x"},
        {"coalesce(null, '', 'c')", "c"},
        {"nullif(1, 1)", "<null>"},
        {"abs(-2.5)", "2,5"},
        {"sign(-3)", "-1"},
        {"floor(-1.5)", "-2"},
        {"ceil(1.2)", "2"},
        {"length('ação')", "4"},
        {"length('')", "<null>"},
        {"length(12.5)", "4"},
        {"instr('abcb', 'b')", "2"},
        {"replace('abcb', 'b')", "ac"},
        {"replace('abc', 'b', 'x')", "axc"},
        {"ltrim('xxa', 'x')", "a"},
        {"rtrim('a  ')", "a"},
        {"to_char(last_day(to_date('10/02/2024', 'DD/MM/YYYY')))", "29/02/2024"},
        {"greatest(1, null)", "<null>"},
        {"least(3, 1, 2)", "1"},
        {"least(1, null)", "<null>"},
    };
    for (const auto& [expr, expected] : cases) {
        SCOPED_TRACE(expr.toStdString());
        QString got;
        try {
            got = one(expr);
        } catch (const db::DbError& e) {
            got = "<error> " + e.message();
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_F(Translate, OuterJoinsKeepTheRowsOnlyAnOuterJoinKeeps) {
    script({
        "create table tavro_fis.a (id number primary key, b_id number, nome varchar2(10))",
        "create table tavro_fis.b (id number primary key, c_id number, tipo varchar2(1), descr "
        "varchar2(10))",
        "create table tavro_fis.c (id number primary key, obs varchar2(10))",
        "insert into tavro_fis.a values (1, 10, 'um')",
        "insert into tavro_fis.a values (2, 20, 'dois')",  // b 20 missing
        "insert into tavro_fis.a values (3, null, 'três')",
        "insert into tavro_fis.b values (10, 100, 'X', 'dez')",
        "insert into tavro_fis.c values (100, 'cem')",
    });
    auto ids = [&](const QString& sql) {
        db::Query q;
        q.setSqlText(sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << (q.field(i)->isNull() ? "-" : q.field(i)->asString());
            out << cells.join(":");
        }
        return out;
    };
    // Chained outer joins, written in any FROM order.
    EXPECT_EQ(ids("select a.id, b.descr, c.obs from tavro_fis.c, tavro_fis.b, tavro_fis.a "
                  "where a.b_id = b.id (+) and b.c_id = c.id (+) order by a.id"),
              (QStringList{"1:dez:cem", "2:-:-", "3:-:-"}));
    // A filter on the outer table written with the marker belongs to the join ...
    EXPECT_EQ(ids("select a.id, b.descr from tavro_fis.a, tavro_fis.b where a.b_id = b.id(+) and "
                  "b.tipo(+) = 'Y' order by a.id"),
              (QStringList{"1:-", "2:-", "3:-"}));
    // ... one without it filters the joined rows.
    EXPECT_EQ(ids("select a.id, b.descr from tavro_fis.a, tavro_fis.b where a.b_id = b.id(+) and "
                  "b.tipo = 'X'"),
              (QStringList{"1:dez"}));
    // Unqualified columns are qualified from the catalog.
    EXPECT_EQ(ids("select nome, descr from tavro_fis.a, tavro_fis.b where b_id = tavro_fis.b.id "
                  "(+) and nome = 'dois'"),
              (QStringList{"dois:-"}));
    // The outer table written first, the inner table last.
    EXPECT_EQ(ids("select a.id, b.descr from tavro_fis.b, tavro_fis.a where b.id (+) = a.b_id "
                  "order by 1"),
              (QStringList{"1:dez", "2:-", "3:-"}));
}

TEST_F(Translate, RefusesWhatItCannotCarryOverByName) {
    script({"create table tavro_fis.a (id number, b_id number)",
            "create table tavro_fis.b (id number, x number)",
            "create table tavro_fis.c (id number)"});
    const QVector<QPair<QString, QString>> cases = {
        {"select * from tavro_fis.a, tavro_fis.b where a.b_id = b.id(+) or a.id = 1", "OR"},
        {"select * from tavro_fis.a, tavro_fis.b, tavro_fis.c where a.b_id + c.id = b.id(+) + "
         "c.id(+)",
         "uma tabela externa"},
        {"select * from tavro_fis.a join tavro_fis.b on a.b_id = b.id, tavro_fis.c where c.id = "
         "a.id(+)",
         "ANSI"},
        {"select * from tavro_fis.a join tavro_fis.b on a.b_id = b.id(+)",
         "fora de uma junção por vírgula"},
        {"select soundex('x') from dual", "SOUNDEX"},
        {"select * from tavro_fis.a where rownum <= 2 or id = 1", "ROWNUM nesta posição"},
        {"select id from tavro_fis.a where rownum <= 2 order by id", "ROWNUM com ORDER BY"},
        {"select level from tavro_fis.a", "LEVEL"},
        {"select * from tavro_fis.a connect by prior id = b_id", "CONNECT BY"},
        {"select tavro_fis.sq_x.nextval from tavro_fis.a", "NEXTVAL"},
        {"select * from erp.t", "Esquema desconhecido: ERP"},
        {"declare x number; begin null; end;", "DECLARE"},
        {"begin null; exception when others then null; end;", "EXCEPTION"},
        {"begin tavro.pkg_nada.faz; end;", "TAVRO.PKG_NADA.FAZ"},
        {"select tavro.pkg_tavro.get_empresa(1) from dual", "argumento"},
        {"merge into t using s on (1=1)", "comando desconhecido"},
        {"select x from tavro_fis.a@remoto", "database links"},
    };
    for (const auto& [sql, construct] : cases) {
        SCOPED_TRACE(sql.toStdString());
        try {
            conn().translate(sql);
            ADD_FAILURE() << "translated";
        } catch (const db::TranslationError& e) {
            EXPECT_TRUE(e.message().contains(construct, Qt::CaseInsensitive))
                << e.message().toStdString();
        }
    }
}

// However deep the input nests, the translator answers with a translation or a refusal
// by name, never by exhausting the stack.
TEST_F(Translate, RefusesNestingBeyondItsLimit) {
    auto nested = [](int n) -> QStringList {
        auto times = [n](const char* s) { return QString(s).repeated(n); };
        return {
            "select " + times("(") + "1" + times(")") + " from dual",
            "select 1 from dual where " + times("not ") + "1 = 1",
            "select " + times("- ") + "1 from dual",
            "select " + times("(select ") + "1" + times(" from dual)") + " from dual",
            "select " + times("case when 1 = 1 then ") + "1" + times(" end") + " from dual",
            "select " + times("nvl(") + "1" + times(", 2)") + " from dual",
            "select * from " + times("(select * from ") + "dual" + times(")"),
            "select * from " + times("(dual join ") + "dual" + times(" on 1 = 1)"),
            "select * from dual" + times(" join dual d on 1 = 1"),
            "begin delete dual where dummy = " + times("(") + "1" + times(")") + "; end;",
        };
    };
    for (int n : {2000, 100000}) {
        for (const QString& sql : nested(n)) {
            SCOPED_TRACE(sql.left(50).toStdString());
            try {
                db::Translator(&conn()).translate(sql);
                ADD_FAILURE() << "translated";
            } catch (const db::TranslationError& e) {
                EXPECT_TRUE(e.message().startsWith("Comando SQL complexo demais"))
                    << e.message().toStdString();
            }
        }
    }
    // Sensible nesting passes.
    const QString hundred = QString("(").repeated(100) + "1" + QString(")").repeated(100);
    EXPECT_EQ(row("select " + hundred + " from dual")[0].toInt(), 1);
}

// A long run of one operator is a list, not a nesting: a user's long OR list runs.
TEST_F(Translate, LongRunsOfOneOperatorAreTranslated) {
    const QString ors = QString("dummy = 'Y' or ").repeated(499) + "dummy = 'X'";
    EXPECT_EQ(row("select count(*) from dual where " + ors)[0].toInt(), 1);
    EXPECT_EQ(row("select 0" + QString(" + 1").repeated(500) + " from dual")[0].toInt(), 500);
    for (int n : {2000, 100000}) {
        const QStringList runs = {
            "select 1" + QString(" + 1").repeated(n) + " from dual",
            "select 'a'" + QString(" || 'a'").repeated(n) + " from dual",
            "select 1" + QString(" / 2").repeated(n) + " from dual",
            "select 1 from dual where 1 = 1" + QString(" or 1 = 1").repeated(n),
            "select 1 from dual where 1 = 1" + QString(" and 1 = 1").repeated(n),
        };
        for (const QString& sql : runs)
            EXPECT_NO_THROW(db::Translator(&conn()).translate(sql)) << sql.left(40).toStdString();
    }
}

TEST_F(Translate, BlocksRunAtomicallyUpToTheirCommit) {
    script(
        {"create table tavro_fis.t (id number primary key)", "insert into tavro_fis.t values (1)"});
    // A failing statement undoes the block's earlier ones.
    EXPECT_THROW(
        exec("begin insert into tavro_fis.t values (2); insert into tavro_fis.t values (1); end;"),
        db::DbError);
    EXPECT_EQ(row("select count(*) from tavro_fis.t")[0].toInt(), 1);
    // A failing procedure too.
    EXPECT_THROW(exec("begin delete tavro_fis.t; falha.proc; end;"), db::DbError);
    EXPECT_EQ(row("select count(*) from tavro_fis.t")[0].toInt(), 1);
    // What was committed before the failure stays.
    EXPECT_THROW(exec("begin insert into tavro_fis.t values (3); commit; insert into tavro_fis.t "
                      "values (1); end;"),
                 db::DbError);
    EXPECT_EQ(row("select count(*) from tavro_fis.t")[0].toInt(), 2);
    // Inside the caller's transaction the block is undone alone, the transaction goes on.
    database->startTransaction();
    exec("insert into tavro_fis.t values (4)");
    EXPECT_THROW(
        exec("begin insert into tavro_fis.t values (5); insert into tavro_fis.t values (1); end;"),
        db::DbError);
    EXPECT_TRUE(database->inTransaction());
    database->commit();
    EXPECT_EQ(row("select count(*) from tavro_fis.t")[0].toInt(), 3);
    EXPECT_EQ(row("select count(*) from tavro_fis.t where id = 5")[0].toInt(), 0);
    // Aliases in UPDATE and DELETE, and a DELETE without FROM.
    EXPECT_EQ(exec("update tavro_fis.t x set x.id = x.id + 10 where x.id = 4"), 1);
    EXPECT_EQ(exec("delete tavro_fis.t tt where tt.id = 14"), 1);
}

// Each statement of a block draws its own value; within one statement every NEXTVAL and
// CURRVAL of a sequence is the one value that statement draws, as on Oracle.
TEST_F(Translate, EachStatementOfABlockDrawsItsOwnSequenceValue) {
    script({"create sequence tavro_fis.sq_teste",
            "create table tavro_fis.t (id number primary key, par number)"});
    exec(
        "begin insert into tavro_fis.t values (tavro_fis.sq_teste.nextval, "
        "tavro_fis.sq_teste.currval); insert into tavro_fis.t values (tavro_fis.sq_teste.nextval, "
        "tavro_fis.sq_teste.nextval); end;");
    EXPECT_EQ(row("select count(*), min(id), max(id), sum(id - par) from tavro_fis.t"),
              (QVector<Value>{N(2), N(1), N(2), N(0)}));
    // CURRVAL in a later statement of the block reads the latest value drawn.
    exec(
        "begin insert into tavro_fis.t values (tavro_fis.sq_teste.nextval, null); insert into "
        "tavro_fis.t values (100, tavro_fis.sq_teste.currval); end;");
    EXPECT_EQ(row("select par from tavro_fis.t where id = 100"), (QVector<Value>{N(3)}));
    QVector<Value> r =
        row("select tavro_fis.sq_teste.currval, tavro_fis.sq_teste.nextval from dual");
    EXPECT_EQ(r[0].toFloat(), 4);
    EXPECT_EQ(r[1].toFloat(), 4);
}

// Blocks ended by END; and a line holding only '/', as such scripts are written: each
// '/' ends the statement before it and nothing more.
TEST_F(Translate, ScriptsWithSlashLinesRunEveryStatement) {
    exec("create table tavro_fis.t (id number primary key)");
    const QString script =
        "begin\n  insert into tavro_fis.t values (1);\nend;\n/\n"
        "BEGIN\n  insert into tavro_fis.t values (2);\n  insert into tavro_fis.t values (3);\n"
        "END;\n  /  \n"
        "insert into tavro_fis.t values (4);\n/\n"
        "insert into tavro_fis.t values (5)\n/\n"
        "insert into tavro_fis.t values (6)";
    const QStringList statements = db::splitStatements(script);
    ASSERT_EQ(statements.size(), 5) << statements.join("|").toStdString();
    EXPECT_TRUE(statements[1].trimmed().endsWith("END;"));
    for (const QString& s : statements) exec(s);
    EXPECT_EQ(row("select count(*), sum(id) from tavro_fis.t"), (QVector<Value>{N(6), N(21)}));
}

TEST_F(Translate, SetRoleGoesToTheDatabaseAndIsNeverCached) {
    QString seenRole, seenPassword;
    db::RoutineRegistry::instance().setRoleHandler(
        [&](db::RoutineContext&, const QString& role, const QString& password) {
            seenRole = role;
            seenPassword = password;
            if (password != "certa")
                throw db::DbError("ORA-01979: missing or invalid password for role");
        });
    exec("SET ROLE tavro_user IDENTIFIED BY certa");
    EXPECT_EQ(seenRole, "TAVRO_USER");
    EXPECT_EQ(seenPassword, "certa");
    EXPECT_THROW(exec("SET ROLE TAVRO_USER IDENTIFIED BY errada"), db::DbError);
    auto tr = conn().translate("SET ROLE TAVRO_USER IDENTIFIED BY certa");
    EXPECT_FALSE(tr->cacheable);
    EXPECT_FALSE(tr->engineText().contains("certa"));
    db::RoutineRegistry::instance().setRoleHandler(nullptr);
}

// A role or password from the settings stays exactly itself, whatever it holds.
TEST_F(Translate, SetRoleCarriesAnyRoleAndPasswordUnchanged) {
    QString seenRole, seenPassword;
    db::RoutineRegistry::instance().setRoleHandler(
        [&](db::RoutineContext&, const QString& role, const QString& password) {
            seenRole = role;
            seenPassword = password;
        });
    const auto restore =
        qScopeGuard([] { db::RoutineRegistry::instance().setRoleHandler(nullptr); });
    const QStringList texts = {"certa",       "as\"pas", "O'Brien",
                               "barra\\n",    "a; DROP", "\" IDENTIFIED BY x; --",
                               "'; select 1", "x\"\"y"};
    for (const QString& role : texts)
        for (const QString& password : texts) {
            SCOPED_TRACE((role + " / " + password).toStdString());
            seenRole.clear();
            seenPassword.clear();
            exec(db::setRoleSql(role, password));
            EXPECT_EQ(seenRole, role.toUpper());
            EXPECT_EQ(seenPassword, password);
        }
}

TEST_F(Translate, TranslationsAreCachedByText) {
    const QString sql = "select sysdate from dual";
    EXPECT_EQ(conn().translate(sql).get(), conn().translate(sql).get());
    // SYSDATE is the same everywhere in one statement.
    QVector<Value> r = row("select sysdate a, sysdate b from dual");
    EXPECT_EQ(r[0].toString(), r[1].toString());
}

// A test sets the database clock it needs: SYSDATE, and all that compares with it, follows
// the session's offset on either engine; without one it is the local clock.
TEST_F(Translate, SysdateReadsTheClockATestSets) {
    const double noon = db::datetime::fromDate(2031, 1, 15) + 0.5;
    testsupport::setDatabaseClock(conn(), noon);
    EXPECT_NEAR(row("select sysdate from dual")[0].toDateTime(), noon, 5.0 / 86400);
    EXPECT_EQ(one("to_char(trunc(sysdate), 'DD/MM/YYYY HH24:MI')"), "15/01/2031 00:00");
    EXPECT_EQ(one("case when sysdate > to_date('15/01/2031 11:59', 'DD/MM/YYYY HH24:MI') then "
                  "'depois' end"),
              "depois");
    conn().session().setValue(QLatin1String(db::kSysdateOffset), Value());
    EXPECT_NEAR(row("select sysdate from dual")[0].toDateTime(), db::datetime::now(), 5.0 / 86400);
}

TEST_F(Translate, SequencesNeverRepeatAcrossPrograms) {
    exec("create sequence tavro_fis.sq_teste");
    auto other = db::openConnection(path);
    QSet<double> seen;
    for (int i = 0; i < 20; ++i) {
        double a = row("select tavro_fis.sq_teste.nextval from dual")[0].toFloat();
        double b = db::Executor(*other)
                       .queryRow("select TAVRO_FIS.SQ_TESTE.NEXTVAL from dual")[0]
                       .toFloat();
        EXPECT_FALSE(seen.contains(a));
        seen.insert(a);
        EXPECT_FALSE(seen.contains(b));
        seen.insert(b);
    }
    EXPECT_EQ(seen.size(), 40);
    EXPECT_EQ(row("select tavro_fis.sq_teste.currval from dual")[0].toFloat(),
              *std::max_element(seen.begin(), seen.end()) - 1);
    EXPECT_THROW(row("select tavro_fis.sq_nada.nextval from dual"), db::DbError);
    // DUAL keeps its one row.
    EXPECT_EQ(exec("UPDATE DUAL SET DUMMY = DUMMY"), 1);
    EXPECT_THROW(exec("insert into dual values ('Y')"), db::DbError);
    EXPECT_THROW(exec("delete from dual"), db::DbError);
}
