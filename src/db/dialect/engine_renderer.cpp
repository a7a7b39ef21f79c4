// Statements, queries and expressions, the same for every engine; what differs (bind
// markers, table names, functions, DDL) is asked of the engine's renderer.
#include "engine_renderer.h"

#include <cmath>

#include "db/connection.h"
#include "db/routines.h"
#include "outerjoin.h"
#include "tokenizer.h"

namespace db::dialect {

namespace {

// Maps an operator of a run to its level; anything not listed here (=, <>, <, LIKE and the other
// comparisons) falls to PCmp, and '||' shares PAdd with '+' and '-', so "a + b || c" is one run.
int precOf(const QString& op) {
    if (op == u"OR") return POr;
    if (op == u"AND") return PAnd;
    if (op == u"+" || op == u"-" || op == u"||") return PAdd;
    if (op == u"*" || op == u"/") return PMul;
    return PCmp;
}

// Operators whose right operand may sit at the same level unparenthesised; for '-' and '/' run()
// asks level + 1, so "a - (b - c)" keeps its parentheses while "a + (b + c)" may lose them.
bool associative(const QString& op) {
    return op == u"AND" || op == u"OR" || op == u"+" || op == u"*";
}

}  // namespace

// Rendered twice when the engine needs its binds typed: the first time learns the types
// their uses give them, anywhere in the statement.
Rendered EngineRenderer::render(const Stmt& s) {
    // Emptied before the first pass so types learned for an earlier statement do not type this
    // one's binds; the first pass fills it through learnBind and LIKE.
    bindTypes_.clear();
    Rendered r = renderOnce(s);
    // The first rendering stands unless the engine types binds and something was learned; the
    // second pass then types binds used before the use that gave them a type, e.g. a bind in the
    // select list compared with a number only in WHERE.
    if (!typesBinds() || bindTypes_.isEmpty()) return r;
    return renderOnce(s);
}

Rendered EngineRenderer::renderOnce(const Stmt& s) {
    // Per-pass state: resetting it makes the second pass give the same SUBQUERY_n aliases and
    // sequence slots as the first.
    sequences_.clear();
    derivedCount_ = 0;
    Rendered r;
    switch (s.k) {
        case Stmt::K::Select:
            r.sql = select(*s.select);
            break;
        case Stmt::K::Insert:
            r.sql = insert(s);
            break;
        case Stmt::K::Update:
            r.sql = update(s);
            break;
        case Stmt::K::Delete:
            r.sql = remove(s);
            break;
        case Stmt::K::Call:
            r.sql = callArgs(s);
            break;
        case Stmt::K::Ddl:
            r.sql = ddl(s.tokBegin, s.tokEnd);
            break;
        // Any other kind of statement leaves r.sql empty.
        default:
            break;
    }
    // The sequences met go back with the text; their markers come after the statement's own
    // parameters (see sequence()).
    r.sequences = sequences_;
    return r;
}

QString EngineRenderer::select(const Select& s) {
    Nesting level(depth_);
    // Named queries added by this SELECT's WITH are dropped again at the end (ctes_.resize), so a
    // WITH is seen only by its own query and the subqueries inside it.
    const size_t named = ctes_.size();
    const QString with = withClause(s);
    checkSetTypes(s);
    QStringList parts;
    QString limit;
    for (size_t i = 0; i < s.cores.size(); ++i) {
        // ops[i - 1] joins core i - 1 to core i, each set operator starting a new line.
        if (i) parts << u'\n' + s.ops[int(i - 1)];
        // core() sets coreLimit_ last, after its own subqueries, so it is cleared before each core
        // to read only that core's ROWNUM bound.
        coreLimit_.clear();
        parts << core(s.cores[i]);
        if (coreLimit_.isEmpty()) continue;
        // ROWNUM counts the rows before they are sorted: a limit of the only query.
        if (s.cores.size() > 1 || !s.order.empty() || s.fetch || s.offset)
            fail(
                QStringLiteral("ROWNUM com ORDER BY, UNION ou FETCH no mesmo SELECT não é "
                               "suportado: limite as linhas numa subconsulta"));
        // Reached only for a single core with no ORDER BY, FETCH or OFFSET, so at most one limit
        // is ever taken.
        limit = coreLimit_;
    }
    // Cleared so the core that contains this SELECT as a subquery does not take its limit as its
    // own.
    coreLimit_.clear();
    QString out = with + parts.join(u' ');
    // An explicit ORDER BY wins; otherwise engines that ask for it get the positional order of a
    // distinct UNION.
    if (!s.order.empty())
        out += orderBy(s.order);
    else if (sortsUnions())
        out += unionOrder(s);
    // A ROWNUM limit cannot meet FETCH or OFFSET (refused above), so the else branch serves only
    // the ROWNUM case.
    if (s.fetch || s.offset)
        out += rowLimit(s.fetch ? rowCount(*s.fetch) : QString(),
                        s.offset ? rowCount(*s.offset) : QString());
    else if (!limit.isEmpty())
        out += rowLimit(limit, QString());
    if (!s.forUpdate.isEmpty()) out += rowLock(s.forUpdate);
    ctes_.resize(named);
    return out;
}

// A count of rows for OFFSET and FETCH: its whole part, none when negative, as Oracle.
QString EngineRenderer::rowCount(const Expr& e) {
    // A numeric literal is truncated and floored at zero here: FETCH 2.7 gives 2, OFFSET -3 gives
    // 0; a text that does not parse, or any other expression, goes to the engine's wholeRows on
    // its rendering.
    if (e.k == Expr::K::Num) {
        bool ok = false;
        const double n = e.text.toDouble(&ok);
        if (ok) return QString::number(qint64(std::max(0.0, std::trunc(n))));
    }
    return wholeRows(expr(e, 0));
}

// WITH's named queries, each seen by the later ones and by the query; one that names
// itself makes the clause recursive.
QString EngineRenderer::withClause(const Select& s) {
    if (s.with.empty()) return QString();
    QStringList parts;
    bool recursive = false;
    for (const Select::With& w : s.with) {
        // Pushed before its own query is rendered, so the query can name itself and the later
        // named queries see it.
        ctes_.push_back(&w);
        // Saved and restored so that a WITH inside this query's body leaves defining_ pointing at
        // this entry again afterwards.
        const Select::With* outer = defining_;
        defining_ = &w;
        // table() sets selfNamed_ when a named table resolves to defining_; one self-naming query
        // makes the whole clause WITH RECURSIVE.
        selfNamed_ = false;
        QString head = engineName(w.name.text, w.name.quoted);
        if (!w.columns.empty()) {
            QStringList cols;
            for (const Name& c : w.columns) cols << engineName(c.text, c.quoted);
            head += QLatin1String(" (") + cols.join(QLatin1String(", ")) + u')';
        }
        parts << head + QLatin1String(" AS (") + select(*w.query) + u')';
        recursive = recursive || selfNamed_;
        defining_ = outer;
    }
    // The trailing space lets the SELECT body follow directly.
    return (recursive ? QLatin1String("WITH RECURSIVE ") : QLatin1String("WITH ")) +
           parts.join(QLatin1String(", ")) + u' ';
}

// The named query of WITH that a table of the statement names, the innermost first.
const Select::With* EngineRenderer::namedQuery(const TableRef& t) const {
    // Only an unqualified named table can be a WITH name.
    if (t.k != TableRef::K::Named || !t.schema.isEmpty()) return nullptr;
    // Unquoted names compare upper-cased, quoted ones as written: unquoted x matches a query named
    // "X", but quoted "x" matches neither X nor unquoted x.
    const QString name = t.nameQuoted ? t.name : t.name.toUpper();
    // Searched from the end, so the innermost or latest entry of a repeated name wins.
    for (auto it = ctes_.rbegin(); it != ctes_.rend(); ++it) {
        const Name& n = (*it)->name;
        if ((n.quoted ? n.text : n.text.toUpper()) == name) return *it;
    }
    return nullptr;
}

// Oracle's UNION removes duplicates by sorting and so gives its rows in order; windows
// list fixed choices that way. An engine that removes them by hashing is told the order.
QString EngineRenderer::unionOrder(const Select& s) {
    bool distinctUnion = false;
    // Only an operator exactly "UNION" counts; a statement joined only by other operators (UNION
    // ALL, MINUS) gets no added order.
    for (const QString& op : s.ops) distinctUnion = distinctUnion || op == u"UNION";
    if (!distinctUnion) return QString();
    const Core& first = s.cores.front();
    QStringList positions;
    for (size_t i = 0; i < first.items.size(); ++i) {
        if (!first.items[i].e) return QString();  // a star: the width is the engine's
        // Positions are 1-based: three items give "ORDER BY 1, 2, 3".
        positions << QString::number(i + 1);
    }
    return QLatin1String("\nORDER BY ") + positions.join(QLatin1String(", "));
}

QString EngineRenderer::orderBy(const std::vector<OrderItem>& order) {
    QStringList items;
    for (const OrderItem& o : order) {
        QString it = expr(*o.e, 0);
        it += o.desc ? QLatin1String(" DESC") : QLatin1String(" ASC");
        // Oracle sorts nulls as the largest value.
        int nulls = o.nulls ? o.nulls : (o.desc ? 1 : 2);
        it += nulls == 1 ? QLatin1String(" NULLS FIRST") : QLatin1String(" NULLS LAST");
        items << it;
    }
    return QLatin1String("\nORDER BY ") + items.join(QLatin1String(", "));
}

QString EngineRenderer::core(const Core& c) {
    // Scope holds this core's FROM tables for the rest of the call.
    Scope scope(*this, tablesOf(c.from));
    // Bounds on ROWNUM leave WHERE and limit the query's rows (rownum.cpp).
    Core bounded;
    QString limit;
    // The ROWNUM conditions are lifted out of a copy of the core, and the bound they set comes
    // back in limit.
    if (c.where && mentionsRownum(*c.where)) {
        bounded = c;
        bounded.where = withoutRownum(c, limit);
        // When boundBeforeGrouping reports it has placed the bound within bounded, the limit no
        // longer applies to the whole query.
        if (!limit.isEmpty() && boundBeforeGrouping(c, bounded.where, limit, bounded))
            limit.clear();
    }
    // FROM and WHERE are read from the copy; the select list, GROUP BY and HAVING from the
    // original.
    const Core& w = c.where && mentionsRownum(*c.where) ? bounded : c;
    QString out = QLatin1String("SELECT ");
    if (c.distinct) out += QLatin1String("DISTINCT ");
    bool saved = singleRow_;
    // Only a core with no FROM, or FROM DUAL alone, is a one-row context where NEXTVAL is allowed;
    // the previous value is restored at the end so nested cores do not leak theirs.
    singleRow_ =
        c.from.empty() ||
        (c.from.size() == 1 && c.from[0]->k == TableRef::K::Named && c.from[0]->schema.isEmpty() &&
         c.from[0]->name.compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0);
    out += items(c);
    QString where;
    if (!c.from.empty()) {
        out += QLatin1String("\nFROM ");
        // Oracle's (+) markers in WHERE turn the comma list into LEFT JOINs, and outerJoinFrom
        // hands back the conditions left for WHERE.
        if (w.where && hasOuterMarker(*w.where)) {
            out += outerJoinFrom(w, where);
        } else {
            QStringList from;
            for (const TableP& t : w.from) from << table(*t);
            out += from.join(QLatin1String(", "));
            if (w.where) where = expr(*w.where, 0);
        }
    } else if (w.where) {
        where = expr(*w.where, 0);
    }
    if (!where.isEmpty()) out += QLatin1String("\nWHERE ") + where;
    if (!c.groupBy.empty()) {
        QStringList g;
        for (const ExprP& e : c.groupBy) g << expr(*e, 0);
        out += QLatin1String("\nGROUP BY ") + g.join(QLatin1String(", "));
    }
    if (c.having) out += QLatin1String(" HAVING ") + expr(*c.having, 0);
    singleRow_ = saved;
    coreLimit_ = limit;  // after the subqueries, which have their own
    return out;
}

QString EngineRenderer::items(const Core& c) {
    QStringList items;
    for (const Item& it : c.items) {
        // A null expression is a star item.
        if (!it.e) {
            if (it.starQual.isEmpty()) {
                items << QStringLiteral("*");
            } else {
                // SCHEMA.TABLE.* names the table by its bare name.
                int q = it.starQual.size() == 2 && Translator::isSchema(it.starQual[0]) ? 1 : 0;
                // After dropping a schema exactly one qualifier must remain: A.B.* with A not a
                // schema, or A.B.C.*, is refused.
                if (it.starQual.size() - q != 1)
                    fail(QStringLiteral("Nome qualificado inválido antes de .*"));
                items << engineName(it.starQual[q], it.starQuoted[size_t(q)]) + QLatin1String(".*");
            }
            continue;
        }
        // Each item gets an explicit AS: its alias, else a column's last part, else the parser's
        // default name written as is, so every engine names result columns alike.
        QString name;
        if (!it.alias.isEmpty())
            name = engineName(it.alias, it.aliasQuoted);
        else if (it.e->k == Expr::K::Column)
            name = engineName(it.e->parts.last(), it.e->quoted.back());
        else
            name = engineName(it.defaultName, true);
        // The item's position in its core, matched against the INSERT's target columns.
        const qsizetype at = &it - c.items.data();
        // Set during INSERT ... SELECT only for the inserted query's own cores (not its
        // subqueries) and positions with a known column; such values are converted by storedValue
        // for that column.
        const bool written = stored_.select && at < stored_.columns.size() &&
                             std::any_of(stored_.select->cores.begin(), stored_.select->cores.end(),
                                         [&](const Core& k) { return &k == &c; });
        QString value =
            written ? storedValue(*stored_.table, stored_.columns[at], *it.e) : expr(*it.e, 0);
        // scalarCore_ is set by scalarSub only for the one core it checked, so only that item is
        // wrapped by scalarValue.
        if (&c == scalarCore_) value = scalarValue(value);
        items << value + QLatin1String(" AS ") + name;
    }
    return items.join(QLatin1String(", "));
}

QString EngineRenderer::outerJoinFrom(const Core& c, QString& whereOut) {
    OuterJoinPlan plan = planOuterJoins(c, in_.sql, in_.catalog);
    QString from;
    bool saved = outerAllowed_;
    // column() refuses (+) unless this is set; it stays set while ON and the remaining WHERE
    // conditions are rendered, then the old value returns.
    outerAllowed_ = true;
    for (size_t k = 0; k < plan.order.size(); ++k) {
        const OuterJoinPlan::Table& t = plan.order[k];
        const TableRef& ref = *c.from[size_t(t.index)];
        if (!t.outer) {
            // The first table has no separator; later inner tables are joined by the engine's
            // separator.
            from += (k ? innerJoinSeparator() : QString()) + table(ref);
            continue;
        }
        QStringList conds;
        // Rendered at PAnd so a condition that is an OR is parenthesised once joined with AND.
        for (const ExprP& e : t.on) conds << expr(*e, PAnd);
        from += QLatin1String("\n  LEFT JOIN ") + table(ref) + QLatin1String(" ON ") +
                conds.join(QLatin1String(" AND "));
    }
    QStringList w;
    for (const ExprP& e : plan.where) w << expr(*e, PAnd);
    outerAllowed_ = saved;
    whereOut = w.join(QLatin1String(" AND "));
    return from;
}

QString EngineRenderer::sub(const Select& s) {
    bool saved = singleRow_;
    // Inside any subquery NEXTVAL is refused, even within VALUES or FROM DUAL.
    singleRow_ = false;
    QString out = u'(' + select(s) + u')';
    singleRow_ = saved;
    return out;
}

// Whether an expression aggregates rows (outside its subqueries).
bool aggregates(const Expr& e, int depth) {
    // Only the arguments are visited, never e.sub, so a subquery's aggregates do not make the
    // outer expression aggregate; an OVER clause makes the call analytic, not aggregating.
    checkNesting(depth);
    static const QSet<QString> names = {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG"};
    if (e.k == Expr::K::Func && names.contains(e.text) && !e.over) return true;
    for (const ExprP& a : e.args)
        if (a && aggregates(*a, depth + 1)) return true;
    return false;
}

// A query of one column and no grouping gives its rows to the engine's check of one row;
// one that aggregates has one row already.
QString EngineRenderer::scalarSub(const Select& s) {
    const Core& c = s.cores.front();
    // A bound on ROWNUM limits the rows after the engine reads them as one value.
    const bool checked = s.cores.size() == 1 && s.order.empty() && !c.distinct &&
                         c.groupBy.empty() && !c.having && c.items.size() == 1 && c.items[0].e &&
                         !aggregates(*c.items[0].e) && !(c.where && mentionsRownum(*c.where));
    const Core* saved = scalarCore_;
    // Saved and restored so that a scalar subquery nested in this one marks its own core only.
    scalarCore_ = checked ? &c : nullptr;
    QString out = sub(s);
    scalarCore_ = saved;
    return out;
}

QString EngineRenderer::insert(const Stmt& s) {
    QString out = QLatin1String("INSERT INTO ") + tableOnly(*s.table);
    if (!s.cols.empty()) {
        QStringList cols;
        for (const Name& c : s.cols) cols << engineName(c.text, c.quoted);
        out += QLatin1String(" (") + cols.join(QLatin1String(", ")) + u')';
    }
    QStringList columns;
    // Target names in stored form, unquoted ones upper-cased, so they match the catalog's names.
    for (const Name& c : s.cols) columns << (c.quoted ? c.text : c.text.toUpper());
    // Without a column list the catalog's columns are taken in table order, so the i-th value goes
    // into the i-th column.
    if (columns.isEmpty() && in_.catalog)
        columns = in_.catalog->tableColumns(s.table->engineTable(in_.sql));
    if (s.select) {
        // The rows selected are written as values are: each item into its column.
        stored_ = {s.select.get(), s.table.get(), columns};
        out += u' ' + select(*s.select);
        stored_ = {};
    } else {
        QStringList vals;
        bool saved = singleRow_;
        // VALUES is a one-row context, so NEXTVAL and CURRVAL are allowed here.
        singleRow_ = true;
        for (size_t i = 0; i < s.values.size(); ++i)
            vals << (int(i) < columns.size() ? storedValue(*s.table, columns[int(i)], *s.values[i])
                                             : expr(*s.values[i], 0));
        singleRow_ = saved;
        out += QLatin1String(" VALUES (") + vals.join(QLatin1String(", ")) + u')';
    }
    return out;
}

QString EngineRenderer::update(const Stmt& s) {
    Scope scope(*this, {s.table.get()});
    QString out = QLatin1String("UPDATE ") + table(*s.table) + QLatin1String(" SET ");
    QStringList sets;
    for (const auto& [c, e] : s.sets)
        sets << engineName(c.text, c.quoted) + QLatin1String(" = ") +
                    storedValue(*s.table, c.quoted ? c.text : c.text.toUpper(), *e);
    out += sets.join(QLatin1String(", "));
    if (s.where) out += QLatin1String(" WHERE ") + expr(*s.where, 0);
    return out;
}

QString EngineRenderer::remove(const Stmt& s) {
    Scope scope(*this, {s.table.get()});
    QString out = QLatin1String("DELETE FROM ") + table(*s.table);
    if (s.where) out += QLatin1String(" WHERE ") + expr(*s.where, 0);
    return out;
}

QString EngineRenderer::callArgs(const Stmt& s) {
    // A call without arguments renders to empty text; with some, they are evaluated as a one-row
    // SELECT, so sequences are allowed.
    if (s.callArgs.empty()) return QString();
    QStringList vals;
    bool saved = singleRow_;
    singleRow_ = true;
    for (const ExprP& v : s.callArgs) vals << expr(*v, 0);
    singleRow_ = saved;
    return QLatin1String("SELECT ") + vals.join(QLatin1String(", "));
}

QString EngineRenderer::table(const TableRef& t) {
    Nesting level(depth_);
    switch (t.k) {
        case TableRef::K::Named: {
            // A table naming the WITH query being defined makes the clause recursive.
            if (const Select::With* w = namedQuery(t); w && w == defining_) selfNamed_ = true;
            QString out = tableOnly(t);
            // A schema-qualified table without an alias is aliased by its bare name, which is how
            // columns written SCHEMA.TABLE.COLUMN or TABLE.COLUMN, and SCHEMA.TABLE.*, are
            // rendered.
            if (!t.alias.isEmpty())
                out += QLatin1String(" AS ") + engineName(t.alias, t.aliasQuoted);
            else if (!t.schema.isEmpty())
                out += QLatin1String(" AS ") + engineName(t.name, t.nameQuoted);
            return out;
        }
        case TableRef::K::Derived: {
            // An unaliased derived table gets SUBQUERY_1, SUBQUERY_2, ... in rendering order; the
            // name, or an unquoted alias upper-cased, is then written as a quoted name.
            QString alias = t.alias.isEmpty() ? QStringLiteral("SUBQUERY_%1").arg(++derivedCount_)
                                              : (t.aliasQuoted ? t.alias : t.alias.toUpper());
            bool saved = singleRow_;
            singleRow_ = false;
            QString out = u'(' + select(*t.sub) + QLatin1String(") AS ") + engineName(alias, true);
            singleRow_ = saved;
            return out;
        }
        case TableRef::K::Join: {
            QString out = table(*t.left) + u' ' + t.joinKind + u' ' + table(*t.right);
            if (t.on) out += QLatin1String(" ON ") + expr(*t.on, 0);
            return out;
        }
    }
    return QString();
}

// ---- expressions

// Renders e; wraps it in parentheses when it binds looser than `need`.
QString EngineRenderer::expr(const Expr& e, int need) {
    Nesting level(depth_);
    // exprInner lowers prec for operators; an atom keeps PAtom and is never wrapped.
    int prec = PAtom;
    QString s = exprInner(e, prec);
    // An operand rendered looser than its place needs is parenthesised: an OR run under AND (need
    // PAnd) comes out as "(a OR b)".
    if (prec < need) return u'(' + s + u')';
    return s;
}

QString EngineRenderer::exprInner(const Expr& e, int& prec) {
    switch (e.k) {
        case Expr::K::Str:
            // An empty text literal is written NULL, as Oracle reads '' as null.
            return e.text.isEmpty() ? QStringLiteral("NULL") : quotedLiteral(e.text);
        case Expr::K::Num:
            return e.text;
        case Expr::K::Null:
            return QStringLiteral("NULL");
        case Expr::K::Bind:
            // The engine's marker at the bind's slot, typed by what the first pass learned for
            // that name (upper-cased); an unlearned bind gets the default value.
            return typedBind(bindMarker(slotOf(e.text)), bindTypes_.value(e.text.toUpper()));
        case Expr::K::Star:
            // A star reaching expression rendering is refused; only a COUNT(*) argument is
            // accepted.
            fail(QStringLiteral("'*' fora de COUNT(*) (%1)").arg(around(in_.sql, e.pos)));
        case Expr::K::Column:
            return column(e);
        case Expr::K::Seq:
            return sequence(e);
        case Expr::K::Routine:
            return routineCall(e);
        case Expr::K::Func:
            return function(e);
        case Expr::K::Unary:
            return unary(e, prec);
        case Expr::K::Binary:
            return run(e, prec);
        case Expr::K::Case:
            return caseExpr(e);
        case Expr::K::In: {
            prec = PCmp;
            // The left value and each list value learn bind types from each other.
            for (size_t i = 1; i < e.args.size(); ++i) {
                learnBind(*e.args[i], *e.args[0]);
                learnBind(*e.args[0], *e.args[i]);
            }
            if (e.sub)
                return expr(*e.args[0], PCmp + 1) +
                       (e.negated ? QLatin1String(" NOT IN ") : QLatin1String(" IN ")) +
                       sub(*e.sub);
            // A text among numbers or dates is read as one; a text base, as the first
            // value's type.
            const SqlType first = typeOf(*e.args[1]);
            SqlType base = typeOf(*e.args[0]);
            if (base == SqlType::Text && first != SqlType::Unknown) base = first;
            QStringList values;
            // Each list value is converted to the base type: for a text column IN (1, 2) the base
            // becomes Number, so the column too is converted.
            for (size_t i = 1; i < e.args.size(); ++i) values << convertedTo(*e.args[i], base, 0);
            return convertedTo(*e.args[0], base, PCmp + 1) +
                   (e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (")) +
                   values.join(QLatin1String(", ")) + u')';
        }
        case Expr::K::Exists:
            prec = PCmp;
            return QLatin1String("EXISTS ") + sub(*e.sub);
        case Expr::K::Subquery:
            return scalarSub(*e.sub);
        case Expr::K::Between:
            prec = PCmp;
            learnBind(*e.args[1], *e.args[0]);
            learnBind(*e.args[2], *e.args[0]);
            // Both bounds learn from the value and the value from the low bound.
            learnBind(*e.args[0], *e.args[1]);
            // The value is converted to the low bound's type, and both bounds to the value's type.
            return convertedTo(*e.args[0], typeOf(*e.args[1]), PCmp + 1) +
                   (e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ")) +
                   convertedTo(*e.args[1], typeOf(*e.args[0]), PCmp + 1) + QLatin1String(" AND ") +
                   convertedTo(*e.args[2], typeOf(*e.args[0]), PCmp + 1);
        case Expr::K::Like: {
            prec = PCmp;
            for (const ExprP& a : e.args)
                if (a->k == Expr::K::Bind) bindTypes_.insert(a->text.toUpper(), SqlType::Text);
            QString out = asText(*e.args[0], PCmp + 1) +
                          (e.negated ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) +
                          expr(*e.args[1], PCmp + 1);
            if (e.hasEscape)
                out += QLatin1String(" ESCAPE ") + expr(*e.args[2], PCmp + 1);
            else
                out += noLikeEscape();
            return out;
        }
        case Expr::K::IsNull:
            prec = PCmp;
            return expr(*e.args[0], PCmp + 1) +
                   (e.negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
    }
    return QString();
}

QString EngineRenderer::column(const Expr& e) const {
    if (e.outer && !outerAllowed_)
        fail(QStringLiteral("Operador de junção externa (+) fora de uma junção por vírgula (%1)")
                 .arg(around(in_.sql, e.pos)));
    // An unquoted known schema in SCHEMA.TABLE.COLUMN is dropped, since table() aliases such
    // tables by their bare name.
    int from = e.parts.size() == 3 && !e.quoted[0] && Translator::isSchema(e.parts[0]) ? 1 : 0;
    // More than two parts after that are refused, e.g. A.B.C when A is not a schema.
    if (e.parts.size() - from > 2)
        fail(QStringLiteral("Nome de coluna inválido: %1 (%2)")
                 .arg(e.parts.join(u'.'), around(in_.sql, e.pos)));
    QStringList q;
    for (int i = from; i < e.parts.size(); ++i) q << engineName(e.parts[i], e.quoted[size_t(i)]);
    // An unquoted ROWID last part becomes the engine's row id on what precedes it: T.ROWID gives
    // rowId("T").
    if (!e.quoted.back() &&
        e.parts.last().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) {
        q.removeLast();
        return rowId(q.join(u'.'));
    }
    return q.join(u'.');
}

QString EngineRenderer::sequence(const Expr& e) {
    if (!singleRow_)
        fail(QStringLiteral("%1.%2 só é suportado em comandos de uma linha (FROM DUAL "
                            "ou VALUES) (%3)")
                 .arg(e.text, e.negated ? "CURRVAL" : "NEXTVAL", around(in_.sql, e.pos)));
    // One slot per sequence: with a NEXTVAL anywhere in the statement, its CURRVALs read
    // the value that NEXTVAL draws, as on Oracle.
    size_t idx = 0;
    while (idx < sequences_.size() && sequences_[idx].name != e.text) ++idx;
    // A sequence is looked up by its name as written, so each name gets one slot for the whole
    // statement.
    if (idx == sequences_.size()) sequences_.push_back({e.text, false});
    // Once any NEXTVAL of the sequence is met, before or after its CURRVALs, the slot draws a new
    // value.
    sequences_[idx].next = sequences_[idx].next || !e.negated;
    // Sequence slots follow the statement's parameters: with two parameters, the first sequence is
    // marker 3 and the second 4.
    return typedBind(bindMarker(in_.params.size() + int(idx) + 1), SqlType::Number);
}

QString EngineRenderer::unary(const Expr& e, int& prec) {
    if (e.text == u"NOT") {
        prec = PNot;
        return QLatin1String("NOT ") + expr(*e.args[0], PNot);
    }
    prec = PUnary;
    const QString operand = expr(*e.args[0], PUnary);
    // "--" would begin a comment in the engine's text.
    return operand.startsWith(u'-') ? e.text + u' ' + operand : e.text + operand;
}

// A run of one precedence, left to right, without recursion along the run. '||' becomes
// the engine's concatenation that ignores nulls and '/' divides exactly (1.0 * a / b):
// both wrap the run so far, so their openings are counted and put in front at the end.
QString EngineRenderer::run(const Expr& e, int& prec) {
    // A run holds operators of one level, so the first one gives it.
    const int level = precOf(e.ops.front());
    // A '+'/'-' run without '||' is offered to dateRun and then bindRun; the first non-empty
    // result replaces the generic rendering.
    if (level == PAdd && !e.ops.contains(QStringLiteral("||"))) {
        if (QString dates = dateRun(e); !dates.isEmpty()) return dates;
        if (QString values = bindRun(e); !values.isEmpty()) {
            prec = PAtom;
            return values;
        }
    }
    if (level == PCmp) {
        // In a comparison run each adjacent pair learns bind types from the other.
        for (int i = 0; i < e.ops.size(); ++i) {
            learnBind(*e.args[size_t(i)], *e.args[size_t(i) + 1]);
            learnBind(*e.args[size_t(i) + 1], *e.args[size_t(i)]);
        }
    }
    // Oracle reads a text compared with a number or a date, or in arithmetic, as one.
    const bool converts =
        (level == PCmp || level == PAdd || level == PMul) && !e.ops.contains(QStringLiteral("||"));
    // Two texts written in the statement are CHAR values: Oracle compares them without
    // their trailing blanks ('a ' = 'a').
    const bool literals = level == PCmp && e.ops.size() == 1 && e.args[0]->k == Expr::K::Str &&
                          e.args[1]->k == Expr::K::Str;
    const auto operand = [&](size_t i, int need) {
        if (literals) {
            // Trailing blanks go but one character always stays: 'a  ' becomes 'a', ' ' stays ' ',
            // and only '' becomes NULL.
            QString t = e.args[i]->text;
            while (t.size() > 1 && t.endsWith(u' ')) t.chop(1);
            return t.isEmpty() ? QStringLiteral("NULL") : quotedLiteral(t);
        }
        if (!converts) return expr(*e.args[i], need);
        // For comparisons an operand is converted to its neighbour's type (the right one's for the
        // first operand); in arithmetic to a number.
        const SqlType other = level != PCmp ? SqlType::Number : typeOf(*e.args[i ? i - 1 : 1]);
        return convertedTo(*e.args[i], other, need);
    };
    QString body;
    int openings = 0;
    // A run that begins with '||' counts its opening at once and starts from the first operand's
    // parts.
    bool inConcat = e.ops.front() == u"||";
    if (inConcat) {
        ++openings;
        QStringList parts;
        concatParts(*e.args[0], parts);
        body = parts.join(QLatin1String(", "));
    } else {
        body = operand(0, level == PCmp ? PCmp + 1 : level);
    }
    for (int i = 0; i < e.ops.size(); ++i) {
        const QString& op = e.ops[i];
        const Expr& right = *e.args[size_t(i) + 1];
        if (op == u"||") {
            // A '||' after other operators opens a concatenation around everything so far: "a + b
            // || c" becomes the opening, then "a + b, c", then the closing.
            if (!inConcat) ++openings, inConcat = true;
            QStringList parts;
            concatParts(right, parts);
            body += QLatin1String(", ") + parts.join(QLatin1String(", "));
            continue;
        }
        // A non-'||' operator closes the open concatenation, which becomes its left operand.
        if (inConcat) body += concatClosing(), inConcat = false;
        const QString r = op == u"/" ? divisor(right)
                                     : operand(size_t(i) + 1, associative(op) ? level : level + 1);
        // Each '/' adds one "1.0 * " in front: "a / b / c" becomes "1.0 * 1.0 * a / b / c" with
        // divisor's renderings of b and c; PMul runs have no '||', so their openings are only
        // divisions.
        if (op == u"/") ++openings;
        body += u' ' + op + u' ' + r;
    }
    if (inConcat) body += concatClosing();
    // A run ending in '||' is a closed call and binds as an atom.
    prec = e.ops.back() == u"||" ? PAtom : level;
    const QString opening = level == PMul ? QStringLiteral("1.0 * ") : concatOpening();
    const QString out = opening.repeated(openings) + body;
    if ((level == PAdd || level == PMul) && !e.ops.contains(QStringLiteral("||"))) {
        // Pure arithmetic may be rewritten by the engine's decimal; a non-empty rewrite is treated
        // as an atom.
        if (QString exact = decimal(out); !exact.isEmpty()) {
            prec = PAtom;
            return exact;
        }
    }
    return out;
}

// The operands of a concatenation, nested ones written in parentheses included.
void EngineRenderer::concatParts(const Expr& e, QStringList& out) {
    // Nested '||' runs are flattened into one list, so the engine's call receives every part at
    // once.
    if (!e.isRunOf(QStringLiteral("||"))) {
        out << concatPart(e);
        return;
    }
    Nesting level(depth_);
    for (const ExprP& a : e.args) concatParts(*a, out);
}

// CASE: its results are of one type, as Oracle requires (ORA-00932).
QString EngineRenderer::caseExpr(const Expr& e) {
    QString out = QStringLiteral("CASE");
    size_t i = 0;
    if (e.hasBase) out += u' ' + expr(*e.args[i++], 0);
    size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    std::vector<const Expr*> results;
    // Arguments are [base] WHEN THEN ... [ELSE]: for CASE x WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE
    // 'c' END, i is 1, end is 5, and the results checked are args 2, 4 and 5.
    for (size_t k = i; k + 1 < end + 1 && k < end; k += 2) results.push_back(e.args[k + 1].get());
    if (e.hasElse) results.push_back(e.args.back().get());
    sameType(results);
    for (; i + 1 < end + 1 && i < end; i += 2)
        out += QLatin1String(" WHEN ") + expr(*e.args[i], 0) + QLatin1String(" THEN ") +
               expr(*e.args[i + 1], 0);
    if (e.hasElse) out += QLatin1String(" ELSE ") + expr(*e.args.back(), 0);
    return out + QLatin1String(" END");
}

// Values of which Oracle makes one (CASE's results, COALESCE's arguments): of one type, a
// number, a text or a date; a null literal goes with any.
void EngineRenderer::sameType(const std::vector<const Expr*>& values) {
    SqlType seen = SqlType::Unknown;
    for (const Expr* v : values) {
        // Binds and values of unknown type are skipped; the first known type is expected of the
        // rest, so THEN 1 ELSE 'x' fails with expected NUMBER got CHAR.
        const SqlType t = v->k == Expr::K::Bind ? SqlType::Unknown : typeOf(*v);
        if (t == SqlType::Unknown) continue;
        if (seen != SqlType::Unknown && t != seen) {
            const auto name = [](SqlType x) {
                return QLatin1String(x == SqlType::Number ? "NUMBER"
                                     : x == SqlType::Date ? "DATE"
                                                          : "CHAR");
            };
            fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2 (%3)")
                     .arg(name(seen), name(t), around(in_.sql, v->pos)));
        }
        seen = t;
    }
}

QString EngineRenderer::args(const Expr& e, int from) {
    if (e.k == Expr::K::Func && e.text == u"COALESCE") {
        std::vector<const Expr*> values;
        for (const ExprP& a : e.args) values.push_back(a.get());
        sameType(values);
    }
    // NVL, GREATEST and LEAST take the first argument's type: Oracle converts the others.
    static const QSet<QString> ofFirst = {"NVL", "GREATEST", "LEAST"};
    // Only NVL, GREATEST and LEAST give their first argument's type to the others; every other
    // call renders its arguments as written.
    const SqlType first = e.k == Expr::K::Func && ofFirst.contains(e.text) && !e.args.empty()
                              ? typeOf(*e.args[0])
                              : SqlType::Unknown;
    QStringList a;
    for (size_t i = size_t(from); i < e.args.size(); ++i) {
        // The first argument is written as is; with a text first the others are rendered as text,
        // otherwise converted: NVL(n, '0') with numeric n converts '0' to a number.
        if (i == 0 || first == SqlType::Unknown)
            a << expr(*e.args[i], 0);
        else if (first == SqlType::Text)
            a << asText(*e.args[i], 0);
        else
            a << convertedTo(*e.args[i], first, 0);
    }
    return a.join(QLatin1String(", "));
}

QString EngineRenderer::rowId(const QString& qualifier) const {
    return qualifier.isEmpty() ? QStringLiteral("\"ROWID\"")
                               : qualifier + QLatin1String(".\"ROWID\"");
}

QString EngineRenderer::routineCall(const Expr& e) {
    return e.routine->engineName() + u'(' + args(e) + u')';
}

QString EngineRenderer::concatPart(const Expr& e) {
    // A date in a concatenation goes through the engine's dateAsText.
    return typeOf(e) == SqlType::Date ? dateAsText(expr(e, 0)) : expr(e, 0);
}

int EngineRenderer::slotOf(const QString& bind) const {
    // Slots are 1-based positions in the statement's parameters, matched in any case, the first
    // occurrence winning: with parameters A and B, :b is slot 2; an unknown name gives 0.
    for (int i = 0; i < in_.params.size(); ++i)
        if (in_.params[i].compare(bind, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

}  // namespace db::dialect
