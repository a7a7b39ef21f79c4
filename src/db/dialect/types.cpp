// What type an expression has, as far as the statement and the catalog tell: enough for
// Oracle's date arithmetic (a date plus a number of days is a date, a date minus a date is
// a number of days), which no engine does on its own.
#include <QRegularExpression>

#include "db/connection.h"
#include "engine_renderer.h"
#include "tokenizer.h"

namespace db::dialect {

namespace {

SqlType typeOfDeclared(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.isEmpty()) return SqlType::Unknown;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIMESTAMP")))
        return SqlType::Date;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
        t.contains(QLatin1String("CLOB")))
        return SqlType::Text;
    for (const char* number : {"NUMBER", "NUMERIC", "INT", "FLOAT", "DOUBLE", "DECIMAL", "REAL"})
        if (t.contains(QLatin1String(number))) return SqlType::Number;
    return SqlType::Unknown;
}

// NUMBER(p,s) as written; -1 where the type does not say (NUMBER, FLOAT).
NumberShape numberShape(const QString& declared) {
    static const QRegularExpression shape(
        QStringLiteral(
            "^\\s*(?:NUMBER|NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(declared);
    if (m.hasMatch())
        return {m.captured(1).toInt(), m.capturedLength(2) ? m.captured(2).toInt() : 0};
    const QString t = declared.trimmed().toUpper();
    if (t == u"INTEGER" || t == u"INT" || t == u"SMALLINT") return {38, 0};
    return {};
}

SqlType firstKnown(std::initializer_list<SqlType> types) {
    for (SqlType t : types)
        if (t != SqlType::Unknown) return t;
    return SqlType::Unknown;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// The tables a column may come from while a query core or a statement is rendered.
EngineRenderer::Scope::Scope(EngineRenderer& r, std::vector<const TableRef*> tables) : r_(r) {
    r_.scopes_.push_back(std::move(tables));
}

EngineRenderer::Scope::~Scope() {
    r_.scopes_.pop_back();
}

std::vector<const TableRef*> EngineRenderer::tablesOf(const std::vector<TableP>& from) {
    std::vector<const TableRef*> out;
    std::vector<const TableRef*> todo;
    for (auto it = from.rbegin(); it != from.rend(); ++it) todo.push_back(it->get());
    while (!todo.empty()) {
        const TableRef* t = todo.back();
        todo.pop_back();
        if (t->k == TableRef::K::Join) {
            todo.push_back(t->right.get());
            todo.push_back(t->left.get());
        } else {
            out.push_back(t);
        }
    }
    return out;
}

SqlType EngineRenderer::typeOf(const Expr& e) {
    Nesting level(depth_);
    switch (e.k) {
        case Expr::K::Str:
            return e.text.isEmpty() ? SqlType::Unknown : SqlType::Text;
        case Expr::K::Num:
            return SqlType::Number;
        case Expr::K::Column:
            return columnType(e);
        case Expr::K::Func:
            return functionType(e);
        case Expr::K::Seq:
            return SqlType::Number;
        case Expr::K::Unary:
            return e.text == u"NOT" ? SqlType::Unknown : SqlType::Number;
        case Expr::K::Binary:
            if (e.ops.contains(QStringLiteral("||"))) return SqlType::Text;
            if (e.ops.front() == u"*" || e.ops.front() == u"/") return SqlType::Number;
            if (e.ops.front() == u"+" || e.ops.front() == u"-") return runType(e);
            return SqlType::Unknown;
        case Expr::K::Case: {
            size_t i = e.hasBase ? 1 : 0;
            const size_t end = e.args.size() - (e.hasElse ? 1 : 0);
            for (; i + 1 < end + 1 && i < end; i += 2)
                if (SqlType t = typeOf(*e.args[i + 1]); t != SqlType::Unknown) return t;
            return e.hasElse ? typeOf(*e.args.back()) : SqlType::Unknown;
        }
        case Expr::K::Subquery:
            return e.sub ? selectType(*e.sub, 0) : SqlType::Unknown;
        default:
            return SqlType::Unknown;
    }
}

// A run of + and -, left to right: date ± number is a date, date - date a number.
SqlType EngineRenderer::runType(const Expr& e) {
    SqlType acc = typeOf(*e.args[0]);
    for (int i = 0; i < e.ops.size(); ++i) {
        const SqlType right = typeOf(*e.args[size_t(i) + 1]);
        if (acc == SqlType::Date && right == SqlType::Date)
            acc = SqlType::Number;
        else if (acc == SqlType::Date || (right == SqlType::Date && e.ops[i] == u"+"))
            acc = SqlType::Date;
        else
            acc = SqlType::Number;
    }
    return acc;
}

SqlType EngineRenderer::functionType(const Expr& e) {
    const QString& f = e.text;
    static const QSet<QString> dates = {"SYSDATE",  "CURRENT_DATE", "SYSTIMESTAMP",
                                        "TO_DATE",  "ADD_MONTHS",   "LAST_DAY",
                                        "NEXT_DAY", "TO_TIMESTAMP"};
    static const QSet<QString> texts = {
        "TO_CHAR", "SUBSTR", "LPAD",    "RPAD",          "UPPER",         "LOWER",
        "TRIM",    "LTRIM",  "RTRIM",   "REPLACE",       "USER",          "CHR",
        "INITCAP", "CONCAT", "LISTAGG", "REGEXP_SUBSTR", "REGEXP_REPLACE"};
    // The type of their arguments: the first that is known.
    static const QSet<QString> ofArgs = {"NVL",  "COALESCE",    "GREATEST",  "LEAST", "NULLIF",
                                         "MIN",  "MAX",         "TRUNC",     "ROUND", "LAG",
                                         "LEAD", "FIRST_VALUE", "LAST_VALUE"};
    if (f == u"CAST" && e.args.size() == 2) {
        const QString& target = e.args[1]->text;
        if (target.startsWith(QLatin1String("DATE")) ||
            target.startsWith(QLatin1String("TIMESTAMP")))
            return SqlType::Date;
        return target.contains(QLatin1String("CHAR")) ? SqlType::Text : SqlType::Number;
    }
    if (dates.contains(f)) return SqlType::Date;
    if (texts.contains(f)) return SqlType::Text;
    if (f == u"NVL2" && e.args.size() == 3)
        return firstKnown({typeOf(*e.args[1]), typeOf(*e.args[2])});
    if (f == u"DECODE") {
        for (size_t i = 2; i < e.args.size(); i += 2)
            if (SqlType t = typeOf(*e.args[i]); t != SqlType::Unknown) return t;
        return e.args.size() % 2 == 0 ? typeOf(*e.args.back()) : SqlType::Unknown;
    }
    if (ofArgs.contains(f)) {
        if ((f == u"TRUNC" || f == u"ROUND") && !e.args.empty())
            return typeOf(*e.args[0]) == SqlType::Date ? SqlType::Date : SqlType::Number;
        for (const ExprP& a : e.args)
            if (SqlType t = typeOf(*a); t != SqlType::Unknown) return t;
        return SqlType::Unknown;
    }
    return functions().find(f) ? SqlType::Number : SqlType::Unknown;
}

// The type of the n-th column of a query.
// The type of a column of a query: of the first of its UNION's queries that tells it.
SqlType EngineRenderer::selectType(const Select& s, int column) {
    for (const Core& c : s.cores)
        if (const SqlType t = coreType(c, column); t != SqlType::Unknown) return t;
    return SqlType::Unknown;
}

SqlType EngineRenderer::coreType(const Core& c, int column) {
    if (column >= int(c.items.size()) || !c.items[size_t(column)].e) return SqlType::Unknown;
    Scope scope(*this, tablesOf(c.from));
    return typeOf(*c.items[size_t(column)].e);
}

// The queries of a UNION (INTERSECT, MINUS) give each column one type: Oracle refuses a
// number over a text or a date (ORA-01790), where an engine would mix them.
void EngineRenderer::checkSetTypes(const Select& s) {
    if (s.cores.size() < 2) return;
    const size_t columns = s.cores.front().items.size();
    for (size_t i = 0; i < columns; ++i) {
        SqlType seen = SqlType::Unknown;
        for (const Core& c : s.cores) {
            const SqlType t = coreType(c, int(i));
            if (t == SqlType::Unknown) continue;
            if (seen != SqlType::Unknown && t != seen)
                fail(QStringLiteral("ORA-01790: expression must have same datatype as "
                                    "corresponding expression (%1)")
                         .arg(around(in_.sql, c.items[i].e->pos)));
            seen = t;
        }
    }
}

// A column found in the innermost query that has it, as the engine finds it.
SqlType EngineRenderer::columnType(const Expr& e) {
    const int from = e.parts.size() == 3 && Translator::isSchema(e.parts[0]) ? 1 : 0;
    const QString column = e.parts.last();
    const QString qualifier = e.parts.size() - from == 2 ? e.parts[from] : QString();
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        for (const TableRef* t : *scope) {
            if (!qualifier.isEmpty() && !sameName(t->exposedName(), qualifier)) continue;
            bool found = false;
            const SqlType type = columnTypeIn(*t, column, found);
            if (found || !qualifier.isEmpty()) return type;
        }
    }
    return SqlType::Unknown;
}

SqlType EngineRenderer::columnTypeIn(const TableRef& t, const QString& column, bool& found) {
    if (const Select::With* w = namedQuery(t)) {
        if (w == defining_) return SqlType::Unknown;  // a recursive query's own rows
        for (size_t i = 0; i < w->columns.size(); ++i)
            if (sameName(w->columns[i].quoted ? w->columns[i].text : w->columns[i].text.toUpper(),
                         column)) {
                found = true;
                return selectType(*w->query, int(i));
            }
        if (!w->columns.empty()) return SqlType::Unknown;
        TableRef derived;
        derived.k = TableRef::K::Derived;
        derived.sub = w->query;
        return columnTypeIn(derived, column, found);
    }
    if (t.k == TableRef::K::Derived) {
        const Core& c = t.sub->cores.front();
        for (int i = 0; i < int(c.items.size()); ++i) {
            const Item& it = c.items[size_t(i)];
            const QString name = !it.alias.isEmpty()                  ? it.alias
                                 : it.e && it.e->k == Expr::K::Column ? it.e->parts.last()
                                                                      : it.defaultName;
            if (it.e && sameName(name, column)) {
                found = true;
                return selectType(*t.sub, i);
            }
        }
        return SqlType::Unknown;
    }
    if (t.k != TableRef::K::Named || !in_.catalog) return SqlType::Unknown;
    const QString engine = t.engineTable(in_.sql);
    const QStringList names = in_.catalog->tableColumns(engine);
    for (int i = 0; i < names.size(); ++i) {
        if (!sameName(names[i], column)) continue;
        found = true;
        const QStringList types = in_.catalog->tableColumnTypes(engine);
        return i < types.size() ? typeOfDeclared(types[i]) : SqlType::Unknown;
    }
    return SqlType::Unknown;
}

// The declared type of a column of a named table, as its engine's catalog gives it; empty
// when unknown.
QString EngineRenderer::declaredType(const TableRef& t, const QString& column) {
    if (t.k != TableRef::K::Named || !in_.catalog) return QString();
    const QString engine = t.engineTable(in_.sql);
    const QStringList names = in_.catalog->tableColumns(engine);
    for (int i = 0; i < names.size(); ++i) {
        if (!sameName(names[i], column)) continue;
        const QStringList types = in_.catalog->tableColumnTypes(engine);
        return i < types.size() ? types[i] : QString();
    }
    return QString();
}

// A value written into a column, converted as Oracle converts it to the column's type: a
// number or a date into a text column as Oracle writes them, a text into a number or date
// column read as one, a number rounded to the column's scale and refused beyond its
// precision. A value of the other type, number for date, Oracle refuses.
QString EngineRenderer::storedValue(const TableRef& table, const QString& column,
                                    const Expr& value) {
    const QString rendered = expr(value, 0);
    if (value.k == Expr::K::Null || (value.k == Expr::K::Str && value.text.isEmpty()))
        return rendered;
    const QString declared = declaredType(table, column);
    const SqlType given = value.k == Expr::K::Bind ? SqlType::Unknown : typeOf(value);
    const auto refuse = [&](const char* expected, const char* got) {
        fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2 (%3)")
                 .arg(QLatin1String(expected), QLatin1String(got), around(in_.sql, value.pos)));
    };
    switch (typeOfDeclared(declared)) {
        case SqlType::Text:
            if (given == SqlType::Number) return numberAsText(rendered);
            if (given == SqlType::Date) return dateAsText(rendered);
            return rendered;
        case SqlType::Number: {
            if (given == SqlType::Date) refuse("NUMBER", "DATE");
            const NumberShape shape = numberShape(declared);
            return storedNumber(rendered, given, shape.precision, shape.scale);
        }
        case SqlType::Date:
            if (given == SqlType::Number) refuse("DATE", "NUMBER");
            return storedDate(rendered, given);
        default:
            return rendered;
    }
}

// A run of + and - of binds and numbers only, a bind of a type nothing in the statement
// tells: the values decide at run time, as on Oracle (a date bind plus 1 is the next day,
// two date binds apart a number of days).
QString EngineRenderer::bindRun(const Expr& e) {
    bool untyped = false;
    for (const ExprP& a : e.args) {
        if (a->k == Expr::K::Bind)
            untyped = untyped || !bindTypes_.contains(a->text.toUpper());
        else if (a->k != Expr::K::Num)
            return QString();
    }
    if (!untyped) return QString();
    const auto operand = [&](const Expr& a) {
        return a.k == Expr::K::Num ? numberOfValueArithmetic(a.text) : expr(a, 0);
    };
    QString acc = operand(*e.args[0]);
    for (int i = 0; i < e.ops.size(); ++i)
        acc = valueArithmetic(acc, e.ops[i] == u"-", operand(*e.args[size_t(i) + 1]));
    return acc;
}

// A value compared with (or computed with) one of type `to`, as Oracle reads it on its
// own: a text as a number, or as a date in the session's format. A number and a date
// Oracle refuses to compare. A bind keeps the type it is given.
QString EngineRenderer::convertedTo(const Expr& e, SqlType to, int need) {
    const SqlType from = e.k == Expr::K::Bind ? SqlType::Unknown : typeOf(e);
    if (from == to || from == SqlType::Unknown || to == SqlType::Unknown) return expr(e, need);
    if (e.k == Expr::K::Str && to == SqlType::Number) {
        // A text written in the statement is read now: what is no number is refused before
        // the statement runs, as a server refuses it when it plans the statement.
        static const QRegularExpression number(
            QStringLiteral("^\\s*([+-]?)(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
        const auto m = number.match(e.text);
        if (!m.hasMatch())
            fail(QStringLiteral("ORA-01722: invalid number (%1)").arg(around(in_.sql, e.pos)));
        const QString digits = m.captured(2) + m.captured(3);
        return m.captured(1) == u"-" ? QLatin1String("(-") + digits + u')' : digits;
    }
    if (from == SqlType::Text)
        return to == SqlType::Number ? storedNumber(expr(e, 0), SqlType::Text, -1, -1)
                                     : storedDate(expr(e, 0), SqlType::Text);
    if (to != SqlType::Text)
        fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2 (%3)")
                 .arg(QLatin1String(to == SqlType::Date ? "DATE" : "NUMBER"),
                      QLatin1String(from == SqlType::Date ? "DATE" : "NUMBER"),
                      around(in_.sql, e.pos)));
    return expr(e, need);
}

// A number or a date where Oracle needs a text (LIKE), written as Oracle writes them.
QString EngineRenderer::asText(const Expr& e, int need) {
    switch (e.k == Expr::K::Bind ? SqlType::Unknown : typeOf(e)) {
        case SqlType::Number:
            return numberAsText(expr(e, 0));
        case SqlType::Date:
            return dateAsText(expr(e, 0));
        default:
            return expr(e, need);
    }
}

// A bind compared with (or standing for) a value of a known type takes that type.
void EngineRenderer::learnBind(const Expr& bind, const Expr& other) {
    if (bind.k != Expr::K::Bind || bindTypes_.contains(bind.text.toUpper())) return;
    if (const SqlType t = typeOf(other); t != SqlType::Unknown)
        bindTypes_.insert(bind.text.toUpper(), t);
}

// The binds among the values a function gives back (NVL(:P, col), DECODE's results) are
// of its type; those DECODE compares, of the values they are compared with.
void EngineRenderer::learnBindsOf(const Expr& f) {
    static const QSet<QString> ofArgs = {"NVL", "COALESCE", "GREATEST", "LEAST", "NULLIF"};
    if (ofArgs.contains(f.text)) {
        const SqlType t = functionType(f);
        for (const ExprP& a : f.args)
            if (a->k == Expr::K::Bind && t != SqlType::Unknown &&
                !bindTypes_.contains(a->text.toUpper()))
                bindTypes_.insert(a->text.toUpper(), t);
    } else if (f.text == u"DECODE" && f.args.size() >= 3) {
        const size_t n = f.args.size();
        const size_t pairsEnd = (n - 1) % 2 == 1 ? n - 1 : n;
        for (size_t i = 1; i < pairsEnd; i += 2) {
            learnBind(*f.args[0], *f.args[i]);
            learnBind(*f.args[i], *f.args[0]);
        }
        std::vector<size_t> results;
        for (size_t i = 2; i < pairsEnd; i += 2) results.push_back(i);
        if (pairsEnd < n) results.push_back(n - 1);  // the default
        const SqlType t = functionType(f);
        for (size_t i : results)
            if (f.args[i]->k == Expr::K::Bind && t != SqlType::Unknown &&
                !bindTypes_.contains(f.args[i]->text.toUpper()))
                bindTypes_.insert(f.args[i]->text.toUpper(), t);
    }
}

// Oracle's date arithmetic in a run of + and -: each step on the value so far. Empty when
// no date takes part (the run is then the engine's own arithmetic).
QString EngineRenderer::dateRun(const Expr& e) {
    std::vector<SqlType> types;
    bool anyDate = false;
    for (const ExprP& a : e.args) {
        types.push_back(typeOf(*a));
        anyDate = anyDate || types.back() == SqlType::Date;
    }
    if (!anyDate) return QString();
    QString acc = expr(*e.args[0], 0);
    SqlType accType = types[0];
    for (int i = 0; i < e.ops.size(); ++i) {
        const bool minus = e.ops[i] == u"-";
        const SqlType rightType = types[size_t(i) + 1];
        const QString right = expr(*e.args[size_t(i) + 1], 0);
        const bool leftDate = accType == SqlType::Date, rightDate = rightType == SqlType::Date;
        if (leftDate && rightDate && !minus) {
            fail(QStringLiteral("Soma de duas datas não é permitida (%1)")
                     .arg(around(in_.sql, e.args[size_t(i) + 1]->pos)));
        } else if (rightDate && minus) {
            if (accType == SqlType::Number || accType == SqlType::Text)
                fail(QStringLiteral("Subtração de uma data de um valor que não é data (%1)")
                         .arg(around(in_.sql, e.args[size_t(i) + 1]->pos)));
            acc = daysBetween(acc, right);
            accType = SqlType::Number;
        } else if (leftDate) {
            acc = addDays(acc, right, minus);
        } else if (rightDate) {
            acc = addDays(right, acc, false);
            accType = SqlType::Date;
        } else {
            acc = u'(' + acc + u' ' + e.ops[i] + u' ' + right + u')';
            accType = SqlType::Number;
        }
    }
    return acc;
}

}  // namespace db::dialect
