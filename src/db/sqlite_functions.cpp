// Oracle's built-in functions on SQLite: the table of what each becomes, and the forms
// that are more than a call of an engine function.
#include <limits>

#include "sqlite_renderer.h"
#include "tokenizer.h"

namespace db::dialect {

// Builds a name-to-position index over the entries in their listed order. If a name is listed
// twice, the later entry wins, because QHash::insert replaces an existing key.
FunctionTable::FunctionTable(std::initializer_list<OracleFunction> functions)
    : functions_(functions) {
    for (size_t i = 0; i < functions_.size(); ++i)
        index_.insert(QString::fromLatin1(functions_[i].name), i);
}

const OracleFunction* FunctionTable::find(const QString& name) const {
    auto it = index_.constFind(name);
    // Returns a pointer into functions_, which stays valid as long as the table does, or nullptr
    // for an unknown name. Lookup is case-sensitive, and every name in the table is upper case.
    return it == index_.constEnd() ? nullptr : &functions_[*it];
}

namespace {

// The upper bound for list functions such as COALESCE, GREATEST and LEAST.
constexpr int kMany = 99;
// No practical upper bound: DECODE accepts any count from three upward.
constexpr int kAny = std::numeric_limits<int>::max();

const FunctionTable& sqliteFunctions() {
    using F = FunctionForm;
    // Each entry holds the Oracle name, the least and the most arguments, the form, and the engine
    // text. Nvl2 and Decode have empty engine text because their own methods build the SQL. The
    // table is built once, on first use.
    static const FunctionTable table = {
        {"SYSDATE", 0, 0, F::Bare, "ORA_SYSDATE(0)"},
        {"CURRENT_DATE", 0, 0, F::Bare, "ORA_SYSDATE(0)"},
        {"SYSTIMESTAMP", 0, 0, F::Bare, "ORA_SYSDATE(0)"},
        {"USER", 0, 0, F::Bare, "ORA_USER()"},
        {"COUNT", 1, 1, F::Aggregate, "COUNT"},
        {"SUM", 1, 1, F::Aggregate, "SUM"},
        {"AVG", 1, 1, F::Aggregate, "AVG"},
        {"MIN", 1, 1, F::Aggregate, "MIN"},
        {"MAX", 1, 1, F::Aggregate, "MAX"},
        {"NVL", 2, 2, F::Call, "IFNULL"},
        {"NVL2", 3, 3, F::Nvl2, ""},
        {"DECODE", 3, kAny, F::Decode, ""},
        {"COALESCE", 2, kMany, F::Call, "COALESCE"},
        {"NULLIF", 2, 2, F::Call, "NULLIF"},
        {"ABS", 1, 1, F::Call, "ABS"},
        {"LENGTH", 1, 1, F::Call, "LENGTH"},
        {"INSTR", 2, 2, F::Call, "INSTR"},
        {"REPLACE", 2, 3, F::Call, "ORA_REPLACE"},
        {"ROUND", 1, 2, F::Call, "ORA_ROUND"},
        {"TRUNC", 1, 2, F::Call, "ORA_TRUNC"},
        {"SUBSTR", 2, 3, F::Call, "ORA_SUBSTR"},
        {"LPAD", 2, 3, F::Call, "ORA_LPAD"},
        {"RPAD", 2, 3, F::Call, "ORA_RPAD"},
        {"UPPER", 1, 1, F::Call, "ORA_UPPER"},
        {"LOWER", 1, 1, F::Call, "ORA_LOWER"},
        {"TRIM", 1, 1, F::Call, "ORA_TRIM"},
        {"LTRIM", 1, 2, F::Call, "ORA_LTRIM"},
        {"RTRIM", 1, 2, F::Call, "ORA_RTRIM"},
        {"TO_DATE", 1, 2, F::Call, "ORA_TO_DATE"},
        {"TO_CHAR", 1, 2, F::Call, "ORA_TO_CHAR"},
        {"TO_NUMBER", 1, 1, F::Call, "ORA_TO_NUMBER"},
        {"MOD", 2, 2, F::Call, "ORA_MOD"},
        {"ADD_MONTHS", 2, 2, F::Call, "ORA_ADD_MONTHS"},
        {"LAST_DAY", 1, 1, F::Call, "ORA_LAST_DAY"},
        {"GREATEST", 2, kMany, F::Call, "MAX"},
        {"LEAST", 2, kMany, F::Call, "MIN"},
        {"FLOOR", 1, 1, F::Call, "ORA_FLOOR"},
        {"CEIL", 1, 1, F::Call, "ORA_CEIL"},
        {"SIGN", 1, 1, F::Call, "SIGN"},
    };
    return table;
}

}  // namespace

// e.negated marks a function written without parentheses.
QString SqliteRenderer::function(const Expr& e) {
    const QString& f = e.text;
    if (f.contains(u'.'))
        fail(QStringLiteral("Função desconhecida: %1 (%2)").arg(f, around(in_.sql, e.pos)));
    const OracleFunction* rule = sqliteFunctions().find(f);
    // A Bare entry must be written without parentheses and every other entry with them, so
    // SYSDATE() fails here as unsupported.
    if (!rule || (rule->form == FunctionForm::Bare) != e.negated)
        fail(QStringLiteral("Função não suportada: %1 (%2)").arg(f, around(in_.sql, e.pos)));
    // Bare entries allow zero to zero arguments, and a name written without parentheses has none,
    // so the check passes for them.
    arity(e, rule->minArgs, rule->maxArgs);
    switch (rule->form) {
        case FunctionForm::Bare:
            return QString::fromLatin1(rule->engine);
        case FunctionForm::Aggregate:
            return aggregate(e);
        case FunctionForm::Nvl2:
            return nvl2(e);
        case FunctionForm::Decode:
            return decode(e);
        case FunctionForm::Call:
            break;
    }
    // The Call form is the engine name followed by the rendered arguments: SUBSTR(a, 2) gives
    // ORA_SUBSTR(a, 2).
    return QLatin1String(rule->engine) + u'(' + args(e) + u')';
}

// Fails with the name, the argument count and the source position when the count falls outside
// lo..hi.
void SqliteRenderer::arity(const Expr& e, int lo, int hi) const {
    int n = int(e.args.size());
    if (n < lo || n > hi)
        fail(QStringLiteral("%1 com %2 argumento(s) não é suportado (%3)")
                 .arg(e.text)
                 .arg(n)
                 .arg(around(in_.sql, e.pos)));
}

QString SqliteRenderer::aggregate(const Expr& e) {
    // args[0] exists because arity has already required exactly one argument. Only COUNT may take
    // a star, so SUM(*) and the like fail.
    if (e.args[0]->k == Expr::K::Star) {
        if (e.text != u"COUNT") fail(QStringLiteral("%1(*) não existe").arg(e.text));
        return QStringLiteral("COUNT(*)");
    }
    // A DISTINCT from the source call is kept, as in COUNT(DISTINCT x).
    return e.text + u'(' + (e.distinct ? QLatin1String("DISTINCT ") : QLatin1String("")) + args(e) +
           u')';
}

QString SqliteRenderer::nvl2(const Expr& e) {
    // The tested argument is rendered at comparison strength, so a looser one such as a OR b is
    // wrapped in parentheses before IS NOT NULL.
    return QLatin1String("CASE WHEN ") + expr(*e.args[0], PCmp) +
           QLatin1String(" IS NOT NULL THEN ") + expr(*e.args[1], 0) + QLatin1String(" ELSE ") +
           expr(*e.args[2], 0) + QLatin1String(" END");
}

QString SqliteRenderer::decode(const Expr& e) {
    const size_t n = e.args.size();
    // The arguments after the first come in search/result pairs, and an odd count of them means a
    // trailing default. DECODE(x, 1, 'a', 'z') has n = 4, so three arguments follow x, 'z' is the
    // default, and the pairs end at index 3.
    const bool hasDefault = (n - 1) % 2 == 1;
    const size_t pairsEnd = hasDefault ? n - 1 : n;
    bool nullSearch = false;
    // Only the search values are examined: they sit at the odd positions before pairsEnd.
    for (size_t i = 1; i < pairsEnd; i += 2)
        nullSearch = nullSearch || e.args[i]->k == Expr::K::Null;
    QString out;
    if (nullSearch) {
        // DECODE matches a null with a null: a searched CASE with IS.
        out = QStringLiteral("CASE");
        // The base is rendered once and repeated in every WHEN. It is rendered above comparison
        // strength, so it gets parentheses whenever it is itself a comparison or looser.
        QString base = expr(*e.args[0], PCmp + 1);
        for (size_t i = 1; i < pairsEnd; i += 2)
            out += QLatin1String(" WHEN ") + base + QLatin1String(" IS ") +
                   expr(*e.args[i], PCmp + 1) + QLatin1String(" THEN ") + expr(*e.args[i + 1], 0);
    } else {
        // When no search value is NULL, a simple CASE is enough; it compares with =, under which a
        // null never matches.
        out = QLatin1String("CASE ") + expr(*e.args[0], 0);
        for (size_t i = 1; i < pairsEnd; i += 2)
            out += QLatin1String(" WHEN ") + expr(*e.args[i], 0) + QLatin1String(" THEN ") +
                   expr(*e.args[i + 1], 0);
    }
    if (hasDefault) out += QLatin1String(" ELSE ") + expr(*e.args[n - 1], 0);
    return out + QLatin1String(" END");
}

}  // namespace db::dialect
