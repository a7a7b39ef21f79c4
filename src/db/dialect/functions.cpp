// Oracle's built-in functions in any engine: the list of them with the arguments each
// takes, the engine's table made from what the engine says of them, and the forms that
// are more than a call of an engine function.
#include <QRegularExpression>
#include <limits>

#include "db/connection.h"
#include "db/oracle_format.h"
#include "engine_renderer.h"
#include "tokenizer.h"

namespace db::dialect {

namespace {

constexpr int kMany = 99;
constexpr int kAny = std::numeric_limits<int>::max();

struct Signature {
    const char* name;
    int minArgs;
    int maxArgs;
    FunctionForm form = FunctionForm::Call;
    // No engine's standard function behaves as Oracle's: each engine brings its own.
    bool own = false;
};

// Oracle's functions the system writes.
const Signature kOracleFunctions[] = {
    {"SYSDATE", 0, 0, FunctionForm::Bare},
    {"CURRENT_DATE", 0, 0, FunctionForm::Bare},
    {"SYSTIMESTAMP", 0, 0, FunctionForm::Bare},
    {"USER", 0, 0, FunctionForm::Bare},
    // The number of the row as the query produces it, before ORDER BY.
    {"ROWNUM", 0, 0, FunctionForm::Bare},
    {"COUNT", 1, 1, FunctionForm::Aggregate},
    {"SUM", 1, 1, FunctionForm::Aggregate},
    {"AVG", 1, 1, FunctionForm::Aggregate},
    {"MIN", 1, 1, FunctionForm::Aggregate},
    {"MAX", 1, 1, FunctionForm::Aggregate},
    {"NVL", 2, 2},
    {"NVL2", 3, 3, FunctionForm::Nvl2},
    {"DECODE", 3, kAny, FunctionForm::Decode},
    {"COALESCE", 2, kMany},
    {"NULLIF", 2, 2},
    {"ABS", 1, 1},
    {"SIGN", 1, 1},
    {"FLOOR", 1, 1},
    {"CEIL", 1, 1},
    {"LENGTH", 1, 1},
    {"INSTR", 2, 4, FunctionForm::Call, true},
    {"INITCAP", 1, 1, FunctionForm::Call, true},
    {"CHR", 1, 1, FunctionForm::Call, true},
    {"CONCAT", 2, 2},
    {"MONTHS_BETWEEN", 2, 2, FunctionForm::Call, true},
    {"GREATEST", 2, kMany},
    {"LEAST", 2, kMany},
    {"REPLACE", 2, 3, FunctionForm::Call, true},
    {"ROUND", 1, 2, FunctionForm::Call, true},
    {"TRUNC", 1, 2, FunctionForm::Call, true},
    {"SUBSTR", 2, 3, FunctionForm::Call, true},
    {"LPAD", 2, 3, FunctionForm::Call, true},
    {"RPAD", 2, 3, FunctionForm::Call, true},
    {"UPPER", 1, 1, FunctionForm::Call, true},
    {"LOWER", 1, 1, FunctionForm::Call, true},
    {"TRIM", 1, 1, FunctionForm::Call, true},
    {"LTRIM", 1, 2, FunctionForm::Call, true},
    {"RTRIM", 1, 2, FunctionForm::Call, true},
    {"TO_DATE", 1, 2, FunctionForm::Call, true},
    {"TO_CHAR", 1, 2, FunctionForm::Call, true},
    {"TO_NUMBER", 1, 2, FunctionForm::Call, true},
    {"MOD", 2, 2, FunctionForm::Call, true},
    {"ADD_MONTHS", 2, 2, FunctionForm::Call, true},
    {"LAST_DAY", 1, 1, FunctionForm::Call, true},
    {"TO_TIMESTAMP", 1, 2, FunctionForm::Call, true},
    {"ROW_NUMBER", 0, 0, FunctionForm::Analytic},
    {"RANK", 0, 0, FunctionForm::Analytic},
    {"DENSE_RANK", 0, 0, FunctionForm::Analytic},
    {"NTILE", 1, 1, FunctionForm::Analytic},
    {"LAG", 1, 3, FunctionForm::Analytic},
    {"LEAD", 1, 3, FunctionForm::Analytic},
    {"FIRST_VALUE", 1, 1, FunctionForm::Analytic},
    {"LAST_VALUE", 1, 1, FunctionForm::Analytic},
    {"LISTAGG", 1, 2, FunctionForm::Listagg, true},
    {"REGEXP_LIKE", 2, 3, FunctionForm::Call, true},
    {"REGEXP_SUBSTR", 2, 6, FunctionForm::Call, true},
    {"REGEXP_INSTR", 2, 7, FunctionForm::Call, true},
    {"REGEXP_REPLACE", 2, 6, FunctionForm::Call, true},
    {"REGEXP_COUNT", 2, 4, FunctionForm::Call, true},
    // Written their own way (casts.cpp).
    {"EXTRACT", 2, 2},
    {"CAST", 2, 2},
};

}  // namespace

FunctionTable::FunctionTable(const EngineFunctions& engine) {
    for (const Signature& s : kOracleFunctions) {
        const QString name = QString::fromLatin1(s.name);
        OracleFunction f{s.name, s.minArgs, s.maxArgs, s.form, name};
        if (engine.spelled.contains(name))
            f.engine = engine.spelled.value(name);
        else if (s.own || engine.alsoOwn.contains(name))
            f.engine = engine.own(s.name);
        if (engine.skipNulls.contains(name)) f.form = FunctionForm::Strict;
        index_.insert(name, functions_.size());
        functions_.push_back(std::move(f));
    }
}

const OracleFunction* FunctionTable::find(const QString& name) const {
    auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &functions_[*it];
}

// e.negated marks a function written without parentheses.
QString EngineRenderer::function(const Expr& e) {
    const QString& f = e.text;
    if (f.contains(u'.'))
        fail(QStringLiteral("Função desconhecida: %1 (%2)").arg(f, around(in_.sql, e.pos)));
    const OracleFunction* rule = functions().find(f);
    if (!rule || (rule->form == FunctionForm::Bare) != e.negated)
        fail(QStringLiteral("Função não suportada: %1 (%2)").arg(f, around(in_.sql, e.pos)));
    arity(e, rule->minArgs, rule->maxArgs);
    learnBindsOf(e);
    if (e.over) return analytic(e, *rule);
    if (rule->form == FunctionForm::Analytic)
        fail(QStringLiteral("ORA-30484: missing window (OVER) for this function (%1)")
                 .arg(around(in_.sql, e.pos)));
    if (f.startsWith(QLatin1String("REGEXP_"))) matchParameter(e);
    if (f == u"EXTRACT") return extract(e);
    if (f == u"CAST") return cast(e);
    if (f == u"TO_CHAR" || f == u"TO_DATE" || f == u"TO_NUMBER" || f == u"TO_TIMESTAMP") {
        if (e.args.size() == 2 && e.args[1]->k == Expr::K::Str) return formatted(e);
    }
    // CONCAT is the concatenation that ignores nulls, as ||.
    if (f == u"CONCAT")
        return concatOpening() + concatPart(*e.args[0]) + QLatin1String(", ") +
               concatPart(*e.args[1]) + concatClosing();
    switch (rule->form) {
        case FunctionForm::Bare:
            return rule->engine;
        case FunctionForm::Aggregate:
            return aggregate(e);
        case FunctionForm::Nvl2:
            return nvl2(e);
        case FunctionForm::Decode:
            return decode(e);
        case FunctionForm::Strict:
            return strict(e, rule->engine);
        case FunctionForm::Listagg:
            return listagg(e, *rule);
        case FunctionForm::Call:
        case FunctionForm::Analytic:
            break;
    }
    return rule->engine + u'(' + args(e) + u')';
}

// A format written in the statement is checked here, so that each engine refuses the same
// formats before it runs; the engine may write it its own way.
QString EngineRenderer::formatted(const Expr& e) {
    const QString& format = e.args[1]->text;
    const bool number =
        e.text == u"TO_NUMBER" || (e.text == u"TO_CHAR" && oracle::isNumberFormat(format));
    try {
        if (number)
            oracle::checkNumberFormat(format);
        else
            oracle::checkDateFormat(format, e.text != u"TO_CHAR");
    } catch (const DbError& err) {
        fail(QStringLiteral("%1 (%2)").arg(err.message(), around(in_.sql, e.pos)));
    }
    if (e.text == u"TO_CHAR") return toCharCall(expr(*e.args[0], 0), format, number);
    return functions().find(e.text)->engine + u'(' + args(e) + u')';
}

// The match parameter of a REGEXP_ function: "i" and "c" mean the same on every engine;
// the others ("n", "m", "x") do not, and are refused.
void EngineRenderer::matchParameter(const Expr& e) const {
    static const QHash<QString, size_t> at = {{"REGEXP_LIKE", 2},
                                              {"REGEXP_SUBSTR", 4},
                                              {"REGEXP_INSTR", 5},
                                              {"REGEXP_REPLACE", 5},
                                              {"REGEXP_COUNT", 3}};
    const size_t i = at.value(e.text);
    if (i >= e.args.size()) return;
    const Expr& m = *e.args[i];
    static const QRegularExpression known(QStringLiteral("^[ic]*$"));
    if (m.k != Expr::K::Str || !known.match(m.text).hasMatch())
        fail(QStringLiteral("%1 com parâmetro de busca que não seja 'i' ou 'c' escrito no comando "
                            "não é suportado (%2)")
                 .arg(e.text, around(in_.sql, e.pos)));
}

void EngineRenderer::arity(const Expr& e, int lo, int hi) const {
    int n = int(e.args.size());
    if (n < lo || n > hi)
        fail(QStringLiteral("%1 com %2 argumento(s) não é suportado (%3)")
                 .arg(e.text)
                 .arg(n)
                 .arg(around(in_.sql, e.pos)));
}

QString EngineRenderer::aggregate(const Expr& e, const QString& over) {
    QString call;
    if (e.args[0]->k == Expr::K::Star) {
        if (e.text != u"COUNT") fail(QStringLiteral("%1(*) não existe").arg(e.text));
        call = QStringLiteral("COUNT(*)");
    } else {
        call = e.text + u'(' + (e.distinct ? QLatin1String("DISTINCT ") : QLatin1String("")) +
               args(e) + u')';
    }
    call += over;
    if (e.text == u"SUM" || e.text == u"AVG") {
        if (QString exact = decimal(call); !exact.isEmpty()) return exact;
    }
    return call;
}

// An aggregate or analytic function over a window of rows: OVER (PARTITION BY ... ORDER
// BY ... ROWS|RANGE ...), nulls sorted as Oracle sorts them.
QString EngineRenderer::analytic(const Expr& e, const OracleFunction& rule) {
    if (rule.form != FunctionForm::Aggregate && rule.form != FunctionForm::Analytic)
        fail(QStringLiteral("%1 não é uma função analítica (%2)")
                 .arg(e.text, around(in_.sql, e.pos)));
    if (e.distinct)
        fail(QStringLiteral("%1(DISTINCT) com OVER não é suportado (%2)")
                 .arg(e.text, around(in_.sql, e.pos)));
    QStringList parts;
    if (!e.over->partition.empty()) {
        QStringList by;
        for (const ExprP& p : e.over->partition) by << expr(*p, 0);
        parts << QLatin1String("PARTITION BY ") + by.join(QLatin1String(", "));
    }
    if (!e.over->order.empty()) parts << orderBy(e.over->order).mid(1);
    if (!e.over->frame.isEmpty()) parts << e.over->frame;
    const QString over = QLatin1String(" OVER (") + parts.join(u' ') + u')';
    if (rule.form == FunctionForm::Aggregate) return aggregate(e, over);
    return rule.engine + u'(' + args(e) + u')' + over;
}

// LISTAGG: the values (nulls left out) joined in the order given, null when none; Oracle
// refuses a result longer than a text column holds (ORA-01489).
QString EngineRenderer::listagg(const Expr& e, const OracleFunction& rule) {
    if (!e.within)
        fail(QStringLiteral("LISTAGG sem WITHIN GROUP (ORDER BY ...) não é suportado (%1)")
                 .arg(around(in_.sql, e.pos)));
    if (e.over || e.distinct)
        fail(QStringLiteral("LISTAGG com OVER ou DISTINCT não é suportado (%1)")
                 .arg(around(in_.sql, e.pos)));
    const QString separator = e.args.size() > 1 ? expr(*e.args[1], 0) : QStringLiteral("NULL");
    QStringList keys;
    QString directions;
    for (const OrderItem& o : e.within->order) {
        keys << expr(*o.e, 0);
        const int nulls = o.nulls ? o.nulls : (o.desc ? 1 : 2);
        directions += QLatin1String(o.desc ? "D" : "A") + QLatin1String(nulls == 1 ? "F" : "L");
    }
    return listaggCall(rule.engine, asText(*e.args[0], 0), separator, keys, directions);
}

// NVL2(a, b, c): c is converted to b's type, as Oracle converts it.
QString EngineRenderer::nvl2(const Expr& e) {
    return QLatin1String("CASE WHEN ") + expr(*e.args[0], PCmp) +
           QLatin1String(" IS NOT NULL THEN ") + expr(*e.args[1], 0) + QLatin1String(" ELSE ") +
           likeFirst(*e.args[2], *e.args[1]) + QLatin1String(" END");
}

// A value converted to the type of another, where Oracle converts to the first one's:
// to a text, or from a text to a number or a date.
QString EngineRenderer::likeFirst(const Expr& value, const Expr& first) {
    const SqlType t = first.k == Expr::K::Bind ? SqlType::Unknown : typeOf(first);
    if (t == SqlType::Text) return asText(value, 0);
    return t == SqlType::Unknown ? expr(value, 0) : convertedTo(value, t, 0);
}

QString EngineRenderer::decode(const Expr& e) {
    const size_t n = e.args.size();
    const bool hasDefault = (n - 1) % 2 == 1;
    const size_t pairsEnd = hasDefault ? n - 1 : n;
    bool nullSearch = false;
    for (size_t i = 1; i < pairsEnd; i += 2)
        nullSearch = nullSearch || e.args[i]->k == Expr::K::Null;
    bool numberSearch = false;
    for (size_t i = 1; i < pairsEnd; i += 2)
        numberSearch = numberSearch || e.args[i]->k == Expr::K::Num;
    const QString base = numberSearch ? comparedWithNumber(*e.args[0]) : expr(*e.args[0], PCmp + 1);
    // The results take the first one's type, as Oracle converts them.
    const auto result = [&](size_t i) {
        return i == 2 ? expr(*e.args[i], 0) : likeFirst(*e.args[i], *e.args[2]);
    };
    QString out;
    if (nullSearch) {
        // DECODE matches a null with a null: a searched CASE with IS.
        out = QStringLiteral("CASE");
        for (size_t i = 1; i < pairsEnd; i += 2)
            out += QLatin1String(" WHEN ") + nullSafeEquals(base, expr(*e.args[i], PCmp + 1)) +
                   QLatin1String(" THEN ") + result(i + 1);
    } else {
        out = QLatin1String("CASE ") + base;
        for (size_t i = 1; i < pairsEnd; i += 2)
            out += QLatin1String(" WHEN ") + expr(*e.args[i], 0) + QLatin1String(" THEN ") +
                   result(i + 1);
    }
    if (hasDefault) out += QLatin1String(" ELSE ") + result(n - 1);
    return out + QLatin1String(" END");
}

// Oracle's GREATEST and LEAST are null when any argument is; some engines skip nulls.
QString EngineRenderer::strict(const Expr& e, const QString& engine) {
    QStringList tests;
    for (const ExprP& a : e.args) tests << expr(*a, PCmp + 1) + QLatin1String(" IS NULL");
    return QLatin1String("CASE WHEN ") + tests.join(QLatin1String(" OR ")) +
           QLatin1String(" THEN NULL ELSE ") + engine + u'(' + args(e) + QLatin1String(") END");
}

}  // namespace db::dialect
