// The syntax tree as PostgreSQL's SQL: the ERP's schemas are the server's schemas, binds
// are $n, Oracle's functions are the server's or those of the schema "ora" that the
// driver installs (postgres_dialect.cpp), stored routines are server functions.
#pragma once

#include "db/dialect/engine_renderer.h"
#include "db/export.h"

namespace db::dialect {

class TAVRO_DB_EXPORT PostgresRenderer : public EngineRenderer {
public:
    using EngineRenderer::EngineRenderer;
    bool callsOnServer() const override { return true; }

    // "TAVRO.PKG_TAVRO.GET_EMPRESA" as the server knows it: "TAVRO"."PKG_TAVRO__GET_EMPRESA".
    static QString serverRoutineName(const QString& oracleName);
    // "TAVRO_FIS__EMPRESA" (the client's engine name of an ERP table) as "TAVRO_FIS"."EMPRESA".
    static QString serverTableName(const QString& engineTable);

protected:
    QString bindMarker(int slot) const override { return QStringLiteral("$%1").arg(slot); }
    QString tableOnly(const TableRef& t) const override;
    const FunctionTable& functions() const override;
    QString routineCall(const Expr& e) override;
    QString callArgs(const Stmt& s) override;
    QString concatOpening() const override { return QStringLiteral("NULLIF(CONCAT("); }
    QString concatClosing() const override { return QStringLiteral("), '')"); }
    QString concatPart(const Expr& e) override;
    // A bind has no type of its own: the functions' arguments give it one.
    QString addDays(const QString& date, const QString& days, bool minus) const override {
        return (minus ? QLatin1String("ora.sub_days(") : QLatin1String("ora.add_days(")) + date +
               QLatin1String(", ") + days + u')';
    }
    QString daysBetween(const QString& later, const QString& earlier) const override {
        return QLatin1String("ora.days_between(") + later + QLatin1String(", ") + earlier + u')';
    }
    // An ON clause sees only the tables of its own join: the inner ones join explicitly.
    QString innerJoinSeparator() const override { return QStringLiteral(" CROSS JOIN "); }
    bool sortsUnions() const override { return true; }
    // The row's place in its table, as text: it identifies the row until it changes.
    QString rowId(const QString& qualifier) const override {
        return (qualifier.isEmpty() ? QString() : qualifier + u'.') + QLatin1String("ctid::text");
    }
    // IS NULL gives a bind no type: every bind whose uses give it one is cast to it. A
    // text one goes through a function that takes only texts, so that a number bound
    // against a text column stays the server's refusal rather than a comparison of texts.
    bool typesBinds() const override { return true; }
    QString typedBind(const QString& marker, SqlType type) const override {
        switch (type) {
            case SqlType::Number:
                return QLatin1String("CAST(") + marker + QLatin1String(" AS NUMERIC)");
            case SqlType::Date:
                return QLatin1String("CAST(") + marker + QLatin1String(" AS TIMESTAMP)");
            case SqlType::Text:
                return QLatin1String("ora.text_bind(") + marker + u')';
            default:
                return marker;
        }
    }
    QString noLikeEscape() const override { return QStringLiteral(" ESCAPE ''"); }
    // The server's to_char writes the format's elements as Oracle does, told each one.
    QString toCharCall(const QString& value, const QString& format, bool number) const override;
    QString dateAsText(const QString& date) const override {
        return QLatin1String("ora.to_char(") + date + u')';
    }
    // The server's NUMERIC rounds to its scale and refuses beyond its precision; a text
    // is read as Oracle reads it, not as the server's own types do.
    QString storedNumber(const QString& value, SqlType given, int, int) const override {
        return given == SqlType::Text ? QLatin1String("ora.to_number(") + value + u')' : value;
    }
    QString storedDate(const QString& value, SqlType given) const override {
        return given == SqlType::Text ? QLatin1String("ora.to_date(") + value + u')' : value;
    }
    QString extractCall(const QString& unit, const QString& date) const override {
        return QStringLiteral("trunc(EXTRACT(%1 FROM %2))").arg(unit, date);
    }
    QString castNumber(const QString& value, SqlType given, int precision,
                       int scale) const override {
        const QString number =
            given == SqlType::Text ? QLatin1String("ora.to_number(") + value + u')' : value;
        return precision < 0 ? QLatin1String("CAST(") + number + QLatin1String(" AS NUMERIC)")
                             : QStringLiteral("CAST(%1 AS NUMERIC(%2, %3))")
                                   .arg(number)
                                   .arg(precision)
                                   .arg(std::max(scale, 0));
    }
    QString castText(const QString& text, int length, bool padded) const override {
        return QStringLiteral("ora.cast_text(%1, %2, %3)")
            .arg(text)
            .arg(length)
            .arg(padded ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QString listaggCall(const QString&, const QString& text, const QString& separator,
                        const QStringList& keys, const QString& directions) const override;
    QString rowLock(const QString& how) const override {
        return how == u"UPDATE" ? QStringLiteral(" FOR UPDATE")
                                : QLatin1String(" FOR UPDATE ") + how;
    }
    // The server picks ora.plus or ora.minus by the types of the values bound: a number
    // written beside them has no type either, so that the server waits for the values.
    QString numberOfValueArithmetic(const QString& n) const override { return u'\'' + n + u'\''; }
    QString valueArithmetic(const QString& a, bool minus, const QString& b) const override {
        return (minus ? QLatin1String("ora.minus(") : QLatin1String("ora.plus(")) + a +
               QLatin1String(", ") + b + u')';
    }
    QString numberAsText(const QString& number) const override {
        return QLatin1String("ora.txt(") + number + u')';
    }
    QString nullSafeEquals(const QString& a, const QString& b) const override {
        return a + QLatin1String(" IS NOT DISTINCT FROM ") + b;
    }
    // A bind has no type of its own: the server takes the first it is given.
    QString comparedWithNumber(const Expr& e) override {
        return e.k == Expr::K::Bind
                   ? QLatin1String("CAST(") + expr(e, 0) + QLatin1String(" AS NUMERIC)")
                   : expr(e, PCmp + 1);
    }

    // postgres_ddl.cpp
    QString ddl(int begin, int end) override;
    QString ddlTable(const QString& schema, const Token& name, bool index) const override;
    QString ddlWord(const QString& word) const override;
};

}  // namespace db::dialect
