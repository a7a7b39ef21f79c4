/*
 * Plans a SELECT core whose comma-separated FROM list is joined through (+) markers in WHERE.
 * Planner first rejects ANSI joins in the FROM and markers under OR or IN. It then records each
 * FROM item's exposed name and columns, and splits WHERE into its AND conjuncts. A conjunct
 * without a marker stays in WHERE. A marked one goes to the ON list of the item its marked columns
 * belong to, which makes that item outer and dependent on the other items the conjunct names.
 * joinOrder then lists the inner items first and each outer item once its dependencies are placed.
 */
#include "outerjoin.h"

#include <QSet>

#include "db/connection.h"
#include "tokenizer.h"

namespace db::dialect {

namespace {

// One per FROM item, at the same index as in the FROM list. Derived tables get their columns at
// once; named tables get them from the catalog only when an unqualified column needs them.
struct FromInfo {
    QString exposed;  // the name columns qualify it by, upper case unless quoted
    QString engine;   // engine table, for named tables
    QStringList columns;
    // Stays false when the catalog returns no columns, so resolve then fails rather than guessing.
    bool columnsKnown = false;
};

// Flattens nested AND runs only. `a AND b AND c` gives three conjuncts, while `a AND (b OR c)`
// gives `a` and the OR kept whole.
void conjuncts(const ExprP& e, std::vector<ExprP>& out, int depth = 0) {
    checkNesting(depth);
    if (e->isRunOf(QStringLiteral("AND"))) {
        for (const ExprP& a : e->args) conjuncts(a, out, depth + 1);
    } else {
        out.push_back(e);
    }
}

// Columns of an expression, not looking into subqueries.
void columns(const Expr& e, std::vector<const Expr*>& out, int depth = 0) {
    checkNesting(depth);
    if (e.k == Expr::K::Column) out.push_back(&e);
    for (const ExprP& a : e.args) columns(*a, out, depth + 1);
}

// Takes the names from the first core, since set operations name columns after it. For example,
// `SELECT a, b x, "c", 1+2` gives A, X, c and the default name of `1+2`. An empty result means
// unknown, not a table without columns.
QStringList outputNames(const Select& s) {
    QStringList names;
    for (const Item& it : s.cores[0].items) {
        if (!it.e) return {};  // a star: unknown without the catalog
        if (!it.alias.isEmpty())
            names << (it.aliasQuoted ? it.alias : it.alias.toUpper());
        else if (it.e->k == Expr::K::Column)
            names << (it.e->quoted.back() ? it.e->parts.last() : it.e->parts.last().toUpper());
        else
            names << it.defaultName;
    }
    return names;
}

// Used once per core. on_, deps_ and outer_ are sized to the FROM list in plan() and indexed like
// infos_.
class Planner {
public:
    Planner(const Core& c, const QString& sql, Connection* catalog)
        : c_(c), sql_(sql), catalog_(catalog) {}
    OuterJoinPlan plan();

private:
    void checkNoOuterUnder(const Expr& e, bool under, int depth = 0) const;
    int resolve(const Expr& col);
    void assign(const ExprP& e);
    std::vector<int> joinOrder();

    const Core& c_;
    const QString& sql_;
    Connection* catalog_ = nullptr;
    std::vector<FromInfo> infos_;
    // The marked conditions that will form each item's ON clause.
    std::vector<std::vector<ExprP>> on_;
    // The other FROM items each outer item's conditions reference, which must come before it in
    // the join order.
    std::vector<QSet<int>> deps_;
    std::vector<bool> outer_;
    // Unmarked conjuncts, plus the marked ones turned back into filters by joinOrder.
    std::vector<ExprP> rest_;
};

void Planner::checkNoOuterUnder(const Expr& e, bool under, int depth) const {
    checkNesting(depth);
    if (e.k == Expr::K::Column && e.outer && under)
        fail(
            QStringLiteral("Operador de junção externa (+) dentro de OR ou IN não é suportado (%1)")
                .arg(around(sql_, e.pos)));
    // Once a node is under OR or IN, every node beneath it counts as under too, however deep.
    bool next = under || e.isRunOf(QStringLiteral("OR")) || e.k == Expr::K::In;
    for (const ExprP& a : e.args) checkNoOuterUnder(*a, next, depth + 1);
}

// Index of the FROM item a column belongs to; -1 when it belongs to an outer query.
int Planner::resolve(const Expr& col) {
    // A qualified column is matched by its second-to-last part, so `s.t.col` is looked up by `t`,
    // case-insensitively. No match means the qualifier belongs to an enclosing query.
    const int n = int(col.parts.size());
    if (n >= 2) {
        int qi = n - 2;
        QString q = col.quoted[size_t(qi)] ? col.parts[qi] : col.parts[qi].toUpper();
        for (size_t i = 0; i < infos_.size(); ++i)
            if (infos_[i].exposed.compare(q, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
    // An unqualified column needs the columns of every FROM item, even after a match. Any item
    // whose columns stay unknown fails the whole query.
    QString name = col.quoted[0] ? col.parts[0] : col.parts[0].toUpper();
    int found = -1;
    for (size_t i = 0; i < infos_.size(); ++i) {
        FromInfo& fi = infos_[i];
        if (!fi.columnsKnown && !fi.engine.isEmpty() && catalog_) {
            fi.columns = catalog_->tableColumns(fi.engine);
            fi.columnsKnown = !fi.columns.isEmpty();
        }
        if (!fi.columnsKnown)
            fail(QStringLiteral("Não foi possível qualificar a coluna %1 na junção externa: "
                                "colunas de %2 desconhecidas (%3)")
                     .arg(name, fi.exposed.isEmpty() ? fi.engine : fi.exposed,
                          around(sql_, col.pos)));
        for (const QString& c : fi.columns) {
            if (c.compare(name, Qt::CaseInsensitive) == 0) {
                // The same item listing the name twice is not ambiguity; only a second, different
                // item is.
                if (found >= 0 && found != int(i))
                    fail(QStringLiteral("Coluna %1 ambígua na junção externa (%2)")
                             .arg(name, around(sql_, col.pos)));
                found = int(i);
            }
        }
    }
    return found;
}

// A condition with the marker joins the table whose columns carry it.
void Planner::assign(const ExprP& e) {
    if (!hasOuterMarker(*e)) {
        rest_.push_back(e);
        return;
    }
    std::vector<const Expr*> cols;
    columns(*e, cols);
    int target = -1;
    QSet<int> refs;
    // Unmarked columns that resolve to -1 belong to an outer query and add no dependency.
    for (const Expr* col : cols) {
        int idx = resolve(*col);
        if (col->outer) {
            if (idx < 0)
                fail(QStringLiteral("Coluna com (+) não pertence a nenhuma tabela do FROM (%1)")
                         .arg(around(sql_, col->pos)));
            // Several marked columns are allowed only if they all name the same item, as in `a.x =
            // b.y(+) AND`-free `b.y(+) + b.z(+) = 1`.
            if (target >= 0 && target != idx)
                fail(QStringLiteral("Uma condição com (+) só pode juntar uma tabela externa (%1)")
                         .arg(around(sql_, col->pos)));
            target = idx;
        } else if (idx >= 0) {
            refs.insert(idx);
        }
    }
    // An item must not depend on itself. For `a.x = b.y(+)` the target is b and refs end as {a};
    // for `b.y(+) = 1` they end empty.
    refs.remove(target);
    on_[size_t(target)].push_back(e);
    deps_[size_t(target)].unite(refs);
    outer_[size_t(target)] = true;
}

// Example: `FROM a, b, c WHERE a.x = b.x(+) AND b.y = c.y(+)` makes b depend on a and c on b,
// giving the order a, b, c.
std::vector<int> Planner::joinOrder() {
    const size_t n = c_.from.size();
    std::vector<int> order;
    std::vector<bool> placed(n, false);
    for (size_t i = 0; i < n; ++i)
        if (!outer_[i]) order.push_back(int(i)), placed[i] = true;
    // If every item is outer, the first one without dependencies becomes inner, and its ON
    // conditions move to WHERE. For example, `FROM t WHERE t.x(+) = 1` becomes a plain filter on
    // t.
    if (order.empty()) {
        // Nothing to keep rows of (a single table, say): the marked conditions are filters.
        for (size_t i = 0; i < n && order.empty(); ++i) {
            if (!deps_[i].isEmpty()) continue;
            outer_[i] = false;
            placed[i] = true;
            order.push_back(int(i));
            rest_.insert(rest_.end(), on_[i].begin(), on_[i].end());
        }
    }
    // Each pass places every ready item in FROM order; passes repeat until nothing is left
    // unplaced.
    for (;;) {
        bool progress = false, pending = false;
        for (size_t i = 0; i < n; ++i) {
            if (placed[i]) continue;
            pending = true;
            bool ready = true;
            for (int d : deps_[i]) ready = ready && placed[size_t(d)];
            if (ready) {
                order.push_back(int(i));
                placed[i] = true;
                progress = true;
            }
        }
        if (!pending) break;
        // A pass that places nothing while items remain means a cycle, such as `a.x(+) = b.x AND
        // b.y(+) = a.y`.
        if (!progress) fail(QStringLiteral("Junções externas (+) em ciclo não são suportadas"));
    }
    return order;
}

OuterJoinPlan Planner::plan() {
    for (const TableP& t : c_.from)
        if (t->k == TableRef::K::Join)
            fail(QStringLiteral("Junção externa (+) misturada com JOIN ANSI não é suportada (%1)")
                     .arg(around(sql_, t->pos)));
    checkNoOuterUnder(*c_.where, false);
    // infos_ is filled in FROM order, so resolve's indices match c_.from and the plan's indices.
    for (const TableP& t : c_.from) {
        FromInfo fi;
        fi.exposed = t->exposedName();
        if (t->k == TableRef::K::Named) {
            fi.engine = t->engineTable(sql_);
        } else {
            fi.columns = outputNames(*t->sub);
            fi.columnsKnown = !fi.columns.isEmpty();
        }
        infos_.push_back(fi);
    }
    const size_t n = c_.from.size();
    on_.assign(n, {});
    deps_.assign(n, {});
    outer_.assign(n, false);
    std::vector<ExprP> conj;
    conjuncts(c_.where, conj);
    for (const ExprP& e : conj) assign(e);
    OuterJoinPlan plan;
    // Each entry copies the ON list and outer flag of the item at that index.
    for (int i : joinOrder()) plan.order.push_back({i, outer_[size_t(i)], on_[size_t(i)]});
    plan.where = rest_;
    return plan;
}

}  // namespace

// Depth-first search over the arguments, stopping at the first marked column.
bool hasOuterMarker(const Expr& e, int depth) {
    checkNesting(depth);
    if (e.k == Expr::K::Column && e.outer) return true;
    for (const ExprP& a : e.args)
        if (hasOuterMarker(*a, depth + 1)) return true;
    return false;
}

OuterJoinPlan planOuterJoins(const Core& c, const QString& sql, Connection* catalog) {
    return Planner(c, sql, catalog).plan();
}

}  // namespace db::dialect
