// EXTRACT and CAST, whose arguments are words of the statement (the unit, the type): the
// parser keeps the word as a text argument.
#include <QRegularExpression>

#include "engine_renderer.h"
#include "tokenizer.h"

namespace db::dialect {

namespace {

// What EXTRACT reads from a TIMESTAMP only: Oracle refuses it of a DATE (ORA-30076).
bool isTimestamp(const Expr& e) {
    if (e.k != Expr::K::Func) return false;
    if (e.text == u"SYSTIMESTAMP" || e.text == u"TO_TIMESTAMP") return true;
    return e.text == u"CAST" && e.args.size() == 2 &&
           e.args[1]->text.startsWith(QLatin1String("TIMESTAMP"));
}

}  // namespace

QString EngineRenderer::extract(const Expr& e) {
    const QString& unit = e.args[0]->text;
    static const QSet<QString> units = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    if (!units.contains(unit))
        fail(
            QStringLiteral("EXTRACT de %1 não é suportado (%2)").arg(unit, around(in_.sql, e.pos)));
    const Expr& value = *e.args[1];
    const SqlType type = typeOf(value);
    if (type == SqlType::Number || type == SqlType::Text)
        fail(QStringLiteral("ORA-30076: invalid extract field for extract source (%1)")
                 .arg(around(in_.sql, e.pos)));
    const bool ofTime = unit == u"HOUR" || unit == u"MINUTE" || unit == u"SECOND";
    if (ofTime && !isTimestamp(value))
        fail(QStringLiteral("ORA-30076: invalid extract field for extract source (%1)")
                 .arg(around(in_.sql, e.pos)));
    return extractCall(unit, expr(value, 0));
}

// CAST to a number, a text or a date, as Oracle converts: a text read as a number or a
// date (in the session's format), a number rounded to the scale and refused beyond the
// precision, a text refused beyond the length; a number and a date not into each other.
QString EngineRenderer::cast(const Expr& e) {
    const Expr& value = *e.args[0];
    const QString& target = e.args[1]->text;
    static const QRegularExpression shape(
        QStringLiteral("^([A-Z0-9_]+)(?:\\((-?\\d+)(?:,(-?\\d+))?\\))?$"));
    const auto m = shape.match(target);
    const QString type = m.captured(1);
    const bool sized = m.capturedLength(2) > 0;
    const int size = m.captured(2).toInt();
    const SqlType given = value.k == Expr::K::Bind ? SqlType::Unknown : typeOf(value);
    const auto refuse = [&](const char* expected, const char* got) {
        fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2 (%3)")
                 .arg(QLatin1String(expected), QLatin1String(got), around(in_.sql, e.pos)));
    };
    if (type == u"NUMBER" || type == u"NUMERIC" || type == u"DECIMAL" || type == u"INTEGER" ||
        type == u"INT") {
        if (given == SqlType::Date) refuse("NUMBER", "DATE");
        const bool whole = type.startsWith(u'I');
        return castNumber(
            expr(value, 0), given, whole ? 38 : (sized ? size : -1),
            whole ? 0 : (m.capturedLength(3) ? m.captured(3).toInt() : (sized ? 0 : -1)));
    }
    if (type == u"VARCHAR2" || type == u"VARCHAR" || type == u"CHAR" || type == u"NVARCHAR2" ||
        type == u"NCHAR") {
        const bool padded = type == u"CHAR" || type == u"NCHAR";
        if (!sized && !padded)
            fail(QStringLiteral("ORA-00906: missing left parenthesis (%1)")
                     .arg(around(in_.sql, e.pos)));
        return castText(asText(value, 0), sized ? size : 1, padded);
    }
    if (type == u"DATE" || type == u"TIMESTAMP") {
        if (given == SqlType::Number) refuse("DATE", "NUMBER");
        return given == SqlType::Text ? storedDate(expr(value, 0), SqlType::Text) : expr(value, 0);
    }
    fail(QStringLiteral("CAST para %1 não é suportado (%2)").arg(target, around(in_.sql, e.pos)));
}

}  // namespace db::dialect
