// Statements, queries and Oracle's functions for PostgreSQL. DDL is in postgres_ddl.cpp.
#include "postgres_renderer.h"

#include <limits>

#include "db/dialect/tokenizer.h"
#include "db/routines.h"

namespace db::dialect {

namespace {

constexpr int kMany = 99;
constexpr int kAny = std::numeric_limits<int>::max();

const FunctionTable& postgresTable() {
    using F = FunctionForm;
    static const FunctionTable table = {
        {"SYSDATE", 0, 0, F::Bare, "ora.sysdate()"},
        {"CURRENT_DATE", 0, 0, F::Bare, "ora.sysdate()"},
        {"SYSTIMESTAMP", 0, 0, F::Bare, "ora.sysdate()"},
        {"USER", 0, 0, F::Bare, "ora.session_user()"},
        {"COUNT", 1, 1, F::Aggregate, "COUNT"},
        {"SUM", 1, 1, F::Aggregate, "SUM"},
        {"AVG", 1, 1, F::Aggregate, "AVG"},
        {"MIN", 1, 1, F::Aggregate, "MIN"},
        {"MAX", 1, 1, F::Aggregate, "MAX"},
        {"NVL", 2, 2, F::Call, "COALESCE"},
        {"NVL2", 3, 3, F::Nvl2, ""},
        {"DECODE", 3, kAny, F::Decode, ""},
        {"COALESCE", 2, kMany, F::Call, "COALESCE"},
        {"NULLIF", 2, 2, F::Call, "NULLIF"},
        {"ABS", 1, 1, F::Call, "ABS"},
        {"SIGN", 1, 1, F::Call, "SIGN"},
        {"FLOOR", 1, 1, F::Call, "FLOOR"},
        {"CEIL", 1, 1, F::Call, "CEIL"},
        {"LENGTH", 1, 1, F::Call, "ora.length"},
        {"INSTR", 2, 2, F::Call, "ora.instr"},
        {"REPLACE", 2, 3, F::Call, "ora.replace"},
        {"ROUND", 1, 2, F::Call, "ora.round"},
        {"TRUNC", 1, 2, F::Call, "ora.trunc"},
        {"SUBSTR", 2, 3, F::Call, "ora.substr"},
        {"LPAD", 2, 3, F::Call, "ora.lpad"},
        {"RPAD", 2, 3, F::Call, "ora.rpad"},
        {"UPPER", 1, 1, F::Call, "ora.upper"},
        {"LOWER", 1, 1, F::Call, "ora.lower"},
        {"TRIM", 1, 1, F::Call, "ora.trim"},
        {"LTRIM", 1, 2, F::Call, "ora.ltrim"},
        {"RTRIM", 1, 2, F::Call, "ora.rtrim"},
        {"TO_DATE", 1, 2, F::Call, "ora.to_date"},
        {"TO_CHAR", 1, 2, F::Call, "ora.to_char"},
        {"TO_NUMBER", 1, 1, F::Call, "ora.to_number"},
        {"MOD", 2, 2, F::Call, "ora.mod"},
        {"ADD_MONTHS", 2, 2, F::Call, "ora.add_months"},
        {"LAST_DAY", 1, 1, F::Call, "ora.last_day"},
        {"GREATEST", 2, kMany, F::Strict, "GREATEST"},
        {"LEAST", 2, kMany, F::Strict, "LEAST"},
    };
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
QString PostgresRenderer::concatPart(const Expr& e) {
    if (e.k == Expr::K::Str || e.k == Expr::K::Null) return expr(e, 0);
    return QLatin1String("ora.txt(") + expr(e, 0) + u')';
}

}  // namespace db::dialect
