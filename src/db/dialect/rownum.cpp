// Oracle's ROWNUM: the number of a row as the query produces it, before ORDER BY. In the
// select list it is the engines' ROW_NUMBER() OVER (); in WHERE, a bound on it among the
// conditions ANDed is a limit on the rows of the query (ROWNUM <= 10, ROWNUM < 11,
// ROWNUM = 1). Anywhere else it is refused.
#include <cmath>

#include "engine_renderer.h"
#include "tokenizer.h"

namespace db::dialect {

bool isRownum(const Expr& e) {
    return e.k == Expr::K::Func && e.negated && e.text == u"ROWNUM";
}

bool mentionsRownum(const Expr& e) {
    if (isRownum(e)) return true;
    for (const ExprP& a : e.args)
        if (a && mentionsRownum(*a)) return true;
    return false;
}

namespace {

// The operator seen from ROWNUM's side: 5 >= ROWNUM is ROWNUM <= 5.
QString flipped(const QString& op) {
    if (op == u"<") return QStringLiteral(">");
    if (op == u">") return QStringLiteral("<");
    if (op == u"<=") return QStringLiteral(">=");
    if (op == u">=") return QStringLiteral("<=");
    return op;
}

}  // namespace

// The rows a bound on ROWNUM keeps, as a row count of the engine, or -1 for all of them.
QString EngineRenderer::rownumBound(const Expr& cmp) {
    const bool left = isRownum(*cmp.args[0]);
    const Expr& value = *cmp.args[left ? 1 : 0];
    const QString op = left ? cmp.ops[0] : flipped(cmp.ops[0]);
    if (mentionsRownum(value)) fail(QStringLiteral("ROWNUM comparado com ROWNUM não é suportado"));
    bool literal = false;
    const double v = value.k == Expr::K::Num ? value.text.toDouble(&literal) : 0;
    if (literal) {
        double rows = -1;
        if (op == u"<=")
            rows = std::floor(v);
        else if (op == u"<")
            rows = std::ceil(v) - 1;
        else if (op == u"=")
            rows = v == 1 ? 1 : 0;
        else if (op == u">")
            rows = v < 1 ? -1 : 0;
        else if (op == u">=")
            rows = v <= 1 ? -1 : 0;
        else if (op == u"<>" || op == u"!=")
            rows = v == 1 ? 0 : (v > 1 && v == std::floor(v) ? v - 1 : -1);
        return rows < 0 ? QStringLiteral("-1") : QString::number(qint64(std::max(0.0, rows)));
    }
    if (op == u"<=") return wholeRows(expr(value, 0));
    if (op == u"<")
        return wholeRows(QLatin1String("CEIL(") + expr(value, 0) + QLatin1String(") - 1"));
    fail(QStringLiteral(
             "ROWNUM %1 um valor que não é um número escrito no comando não é suportado (%2)")
             .arg(op, around(in_.sql, cmp.pos)));
}

// The conditions of WHERE without the bounds on ROWNUM, and the rows those keep (empty:
// all of them).
ExprP EngineRenderer::withoutRownum(const Core& c, QString& limit) {
    const Expr& where = *c.where;
    const bool conjunction = where.isRunOf(QStringLiteral("AND"));
    std::vector<ExprP> kept;
    const std::vector<ExprP> terms = conjunction ? where.args : std::vector<ExprP>{c.where};
    qint64 least = -1;
    QString computed;
    for (const ExprP& t : terms) {
        if (!mentionsRownum(*t)) {
            kept.push_back(t);
            continue;
        }
        static const QSet<QString> comparisons = {"=", "<", ">", "<=", ">=", "<>", "!="};
        if (t->k != Expr::K::Binary || t->ops.size() != 1 || !comparisons.contains(t->ops[0]) ||
            !(isRownum(*t->args[0]) || isRownum(*t->args[1])))
            fail(QStringLiteral("ROWNUM nesta posição não é suportado (%1)")
                     .arg(around(in_.sql, t->pos)));
        const QString rows = rownumBound(*t);
        bool whole = false;
        const qint64 n = rows.toLongLong(&whole);
        if (!whole) {
            if (!computed.isEmpty())
                fail(QStringLiteral("Mais de um limite de ROWNUM não é suportado"));
            computed = rows;
        } else if (n >= 0) {
            least = least < 0 ? n : std::min(least, n);
        }
    }
    if (!computed.isEmpty() && least >= 0)
        fail(QStringLiteral("Mais de um limite de ROWNUM não é suportado"));
    limit = !computed.isEmpty() ? computed : (least >= 0 ? QString::number(least) : QString());
    if (kept.empty()) return nullptr;
    if (kept.size() == 1) return kept.front();
    auto rest = std::make_shared<Expr>(where);
    rest->args = kept;
    rest->ops = QStringList();
    for (size_t i = 1; i < kept.size(); ++i) rest->ops << QStringLiteral("AND");
    return rest;
}

// A query that groups or aggregates the rows ROWNUM bounds: the bound applies to the rows
// of its one table before they are grouped, so they are read in a subquery that has the
// table's name.
bool EngineRenderer::boundBeforeGrouping(const Core& c, const ExprP& rest, const QString& limit,
                                         Core& out) {
    bool grouped = !c.groupBy.empty() || c.having || c.distinct;
    for (const Item& it : c.items) grouped = grouped || (it.e && aggregates(*it.e));
    if (!grouped) return false;
    bool literal = false;
    limit.toLongLong(&literal);
    if (c.from.size() != 1 || c.from[0]->k == TableRef::K::Join || !literal)
        fail(QStringLiteral("ROWNUM numa consulta agrupada de mais de uma tabela não é suportado"));
    auto inner = std::make_shared<Select>();
    Core rows;
    rows.items.push_back(Item{});
    rows.from = c.from;
    rows.where = rest;
    inner->cores.push_back(std::move(rows));
    auto count = std::make_shared<Expr>();
    count->k = Expr::K::Num;
    count->text = limit;
    inner->fetch = count;
    auto table = std::make_shared<TableRef>();
    table->k = TableRef::K::Derived;
    table->sub = inner;
    const TableRef& source = *c.from[0];
    table->alias =
        source.alias.isEmpty() && source.k == TableRef::K::Named ? source.name : source.alias;
    table->aliasQuoted = source.alias.isEmpty() ? source.nameQuoted : source.aliasQuoted;
    out = c;
    out.from = {table};
    out.where = nullptr;
    return true;
}

}  // namespace db::dialect
