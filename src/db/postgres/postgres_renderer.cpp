// Statements, queries and Oracle's functions for PostgreSQL. DDL is in postgres_ddl.cpp.
#include "postgres_renderer.h"

#include "db/dialect/tokenizer.h"
#include "db/oracle_format.h"
#include "db/routines.h"

namespace db::dialect {

namespace {

// What the server writes for each of the dialect's list of Oracle's functions
// (functions.cpp): ora.* are those of the schema the driver installs.
const FunctionTable& postgresTable() {
    static const FunctionTable table({
        .own = [](const char* name) -> QString {
            return QLatin1String("ora.") + QString::fromLatin1(name).toLower();
        },
        // The server has no INSTR, and its LENGTH gives 0 for ''.
        .alsoOwn = {"LENGTH"},
        .spelled = {{"SYSDATE", "ora.sysdate()"},
                    {"CURRENT_DATE", "ora.sysdate()"},
                    {"SYSTIMESTAMP", "ora.sysdate()"},
                    {"USER", "ora.session_user()"},
                    {"ROWNUM", "ROW_NUMBER() OVER ()"},
                    {"NVL", "COALESCE"}},
        .skipNulls = {"GREATEST", "LEAST"},
    });
    return table;
}

}  // namespace

QString PostgresRenderer::serverRoutineName(const QString& oracleName) {
    QStringList parts = oracleName.toUpper().split(u'.');
    const QString schema = parts.takeFirst();
    return quotedName(schema) + u'.' + quotedName(parts.join(QLatin1String("__")));
}

QString PostgresRenderer::serverTableName(const QString& engineTable) {
    const int sep = int(engineTable.indexOf(QLatin1String("__")));
    if (sep > 0 && Translator::isSchema(engineTable.left(sep)))
        return quotedName(engineTable.left(sep).toUpper()) + u'.' +
               quotedName(engineTable.mid(sep + 2));
    return quotedName(engineTable);
}

const FunctionTable& PostgresRenderer::functions() const {
    return postgresTable();
}

QString PostgresRenderer::tableOnly(const TableRef& t) const {
    // Validates the schema; the server's own schemas hold the tables.
    const QString engine = t.engineTable(in_.sql);
    if (t.schema.isEmpty()) return engineName(engine, true);
    return quotedName(t.schema.toUpper()) + u'.' + engineName(t.name, t.nameQuoted);
}

QString PostgresRenderer::routineCall(const Expr& e) {
    return serverRoutineName(e.routine->name) + u'(' + args(e) + u')';
}

// A procedure is a server function returning nothing. The comment in front keeps the
// driver from reading it through a cursor: it returns no rows worth a page.
QString PostgresRenderer::callArgs(const Stmt& s) {
    QStringList vals;
    const bool saved = singleRow_;
    singleRow_ = true;
    for (const ExprP& v : s.callArgs) vals << expr(*v, 0);
    singleRow_ = saved;
    return QLatin1String("/* call */ SELECT ") + serverRoutineName(s.routine->name) + u'(' +
           vals.join(QLatin1String(", ")) + u')';
}

// CONCAT takes values of any type, but a bind has none of its own: ora.txt gives every
// part Oracle's text of it (numbers without trailing zeros).
QString PostgresRenderer::toCharCall(const QString& value, const QString& format,
                                     bool number) const {
    if (number) {
        // The session's numeric characters are ".,", whatever the server's locale says.
        QString f = format;
        for (QChar& c : f) {
            if (c == u'D' || c == u'd') c = u'.';
            if (c == u'G' || c == u'g') c = u',';
        }
        return QLatin1String("ora.to_char_number(") + value + QLatin1String(", ") +
               quotedLiteral(f) + u')';
    }
    return QLatin1String("ora.to_char_date(") + value + QLatin1String(", ") +
           quotedLiteral(oracle::serverDateFormat(format)) + u')';
}

QString PostgresRenderer::listaggCall(const QString&, const QString& text, const QString& separator,
                                      const QStringList& keys, const QString& directions) const {
    QStringList order;
    for (int i = 0; i < keys.size(); ++i)
        order << keys[i] + QLatin1String(directions[2 * i] == u'D' ? " DESC" : " ASC") +
                     QLatin1String(directions[2 * i + 1] == u'F' ? " NULLS FIRST" : " NULLS LAST");
    return QLatin1String("ora.listagg_checked(string_agg(") + text + QLatin1String(", ") +
           separator + QLatin1String("::text ORDER BY ") + order.join(QLatin1String(", ")) +
           QLatin1String("))");
}

QString PostgresRenderer::concatPart(const Expr& e) {
    if (e.k == Expr::K::Str || e.k == Expr::K::Null) return expr(e, 0);
    return QLatin1String("ora.txt(") + expr(e, 0) + u')';
}

}  // namespace db::dialect
