// The syntax tree as SQLite's SQL: ERP tables as SCHEMA__NAME in one file, the driver's
// ORA_* functions where Oracle's semantics differ from the engine's.
#pragma once

#include "db/dialect/engine_renderer.h"
#include "db/export.h"

namespace db::dialect {

// Each override returns the SQLite text for one hook that EngineRenderer calls. Most of them wrap
// the fragment they are given in an ORA_* call, so the driver's function computes the result
// instead of the engine's built-in operator.
class TAVRO_DB_EXPORT SqliteRenderer : public EngineRenderer {
public:
    using EngineRenderer::EngineRenderer;

protected:
    // Markers are numbered, so slot 3 gives ?3. A slot written twice refers to the same bound
    // value, because the engine treats equal ?NNN numbers as one parameter.
    QString bindMarker(int slot) const override { return QStringLiteral("?%1").arg(slot); }
    // Gives the table's engine name with nothing after it (no alias), where the statement takes a
    // bare table.
    QString tableOnly(const TableRef& t) const override {
        return engineName(t.engineTable(in_.sql), true);
    }
    const FunctionTable& functions() const override;  // sqlite_functions.cpp
    // A concatenation is opened with ORA_CONCAT( and closed with a single ), so a || b || c can be
    // written as one call of the driver's function.
    QString concatOpening() const override { return QStringLiteral("ORA_CONCAT("); }
    QString concatClosing() const override { return QStringLiteral(")"); }
    // A number used as text goes through ORA_CONCAT with a single argument. The driver's
    // conversion therefore spells the digits, not the engine's own cast.
    QString numberAsText(const QString& number) const override {
        return QLatin1String("ORA_CONCAT(") + number + u')';
    }
    // The engine keeps what it is given: the driver converts and rounds; the column's
    // check refuses what goes beyond its precision.
    QString storedNumber(const QString& value, SqlType, int, int scale) const override {
        // A negative scale means no scale was given and becomes NULL. Scale 2 gives
        // ORA_STORE_NUMBER(v, 2); scale -1 gives ORA_STORE_NUMBER(v, NULL). The type and precision
        // parameters are not used here.
        return scale < 0 ? QLatin1String("ORA_STORE_NUMBER(") + value + QLatin1String(", NULL)")
                         : QStringLiteral("ORA_STORE_NUMBER(%1, %2)").arg(value).arg(scale);
    }
    QString storedDate(const QString& value, SqlType given) const override {
        // A value that is already a date passes through unchanged. Text is parsed by
        // ORA_TEXT_TO_DATE, and every other kind goes through ORA_TO_DATE.
        switch (given) {
            case SqlType::Date:
                return value;
            case SqlType::Text:
                return QLatin1String("ORA_TEXT_TO_DATE(") + value + u')';
            default:  // a bind: a date comes as its stored text
                return QLatin1String("ORA_TO_DATE(") + value + u')';
        }
    }
    QString extractCall(const QString& unit, const QString& date) const override {
        // The unit is written inside quotes as a literal: unit YEAR and date d give
        // ORA_EXTRACT('YEAR', d).
        return QStringLiteral("ORA_EXTRACT('%1', %2)").arg(unit, date);
    }
    QString castNumber(const QString& value, SqlType, int precision, int scale) const override {
        // Scale comes before precision in the call, and each negative one becomes NULL. Precision
        // 10 with scale 2 gives ORA_STORE_NUMBER(v, 2, 10); precision -1 with scale -1 gives
        // ORA_STORE_NUMBER(v, NULL, NULL).
        return QStringLiteral("ORA_STORE_NUMBER(%1, %2, %3)")
            .arg(value, scale < 0 ? QStringLiteral("NULL") : QString::number(scale),
                 precision < 0 ? QStringLiteral("NULL") : QString::number(precision));
    }
    QString castText(const QString& text, int length, bool padded) const override {
        // The padded flag travels as 1 or 0: length 10 with padding gives ORA_CAST_TEXT(t, 10, 1).
        return QStringLiteral("ORA_CAST_TEXT(%1, %2, %3)")
            .arg(text)
            .arg(length)
            .arg(padded ? 1 : 0);
    }
    // The engine's LIMIT takes -1 for all.
    QString rowLimit(const QString& limit, const QString& offset) const override {
        // The engine accepts OFFSET only after a LIMIT, so an offset without a limit still gets
        // LIMIT -1. Offset 5 alone gives " LIMIT -1 OFFSET 5"; with neither value the result is "
        // LIMIT -1".
        QString out = QLatin1String(" LIMIT ") + (limit.isEmpty() ? QStringLiteral("-1") : limit);
        if (!offset.isEmpty()) out += QLatin1String(" OFFSET ") + offset;
        return out;
    }
    QString wholeRows(const QString& n) const override {
        // The count is cast to an integer, which truncates it, and is then floored at zero: 2.7
        // gives 2, and -3 gives 0.
        return QLatin1String("MAX(0, CAST(") + n + QLatin1String(" AS INTEGER))");
    }
    QString listaggCall(const QString& own, const QString& text, const QString& separator,
                        const QStringList& keys, const QString& directions) const override {
        // The call's arguments are the text, the separator, the directions as one quoted literal,
        // and then every ordering key. Keys k1 and k2 with directions d give own(t, s, 'd', k1,
        // k2).
        QString out = own + u'(' + text + QLatin1String(", ") + separator + QLatin1String(", '") +
                      directions + u'\'';
        for (const QString& k : keys) out += QLatin1String(", ") + k;
        return out + u')';
    }
    QString valueArithmetic(const QString& a, bool minus, const QString& b) const override {
        // Addition and subtraction of values go through ORA_PLUS or ORA_MINUS rather than the
        // engine's + and - operators.
        return (minus ? QLatin1String("ORA_MINUS(") : QLatin1String("ORA_PLUS(")) + a +
               QLatin1String(", ") + b + u')';
    }
    QString scalarValue(const QString& item) const override {
        return QLatin1String("ORA_SCALAR(") + item + u')';
    }
    // The engine's numbers are binary doubles: a result keeps the 15 significant digits
    // that are exact.
    QString decimal(const QString& arithmetic) const override {
        return QLatin1String("ORA_NUM(") + arithmetic + u')';
    }
    // The engine's division by zero is null.
    QString divisor(const Expr& e) override {
        // The divisor is rendered with need 0, so it never gets its own parentheses; the
        // ORA_DIVISOR call already groups it.
        return QLatin1String("ORA_DIVISOR(") + expr(e, 0) + u')';
    }
    QString addDays(const QString& date, const QString& days, bool minus) const override {
        // The date comes first and the day count second; the minus flag chooses ORA_SUB_DAYS over
        // ORA_ADD_DAYS.
        return (minus ? QLatin1String("ORA_SUB_DAYS(") : QLatin1String("ORA_ADD_DAYS(")) + date +
               QLatin1String(", ") + days + u')';
    }
    QString daysBetween(const QString& later, const QString& earlier) const override {
        // The later date comes first, so the result is later minus earlier.
        return QLatin1String("ORA_DAYS_BETWEEN(") + later + QLatin1String(", ") + earlier + u')';
    }

    // sqlite_ddl.cpp
    QString ddl(int begin, int end) override;
    QString ddlTable(const QString& schema, const Token& name, bool index) const override;
    QString ddlWord(const QString& word) const override;

private:
    QString columnDefinition(int b, int e);
};

}  // namespace db::dialect
