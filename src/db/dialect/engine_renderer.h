// The syntax tree written as an engine's SQL: what all engines share. Each engine's
// renderer says how it marks binds, names tables, writes Oracle's functions and DDL.
#pragma once

#include <QSet>

#include "db/export.h"
#include "functions.h"
#include "renderer.h"

namespace db::dialect {

// What the statement and the catalog tell of an expression's type.
enum class SqlType { Unknown, Number, Text, Date };

// NUMBER(p,s) of a declared type; -1 where it does not say.
struct NumberShape {
    int precision = -1;
    int scale = -1;
};

// Binding strength of the engine's operators, loosest first.
enum Prec { POr = 1, PAnd = 2, PNot = 3, PCmp = 4, PAdd = 6, PMul = 7, PUnary = 8, PAtom = 10 };

class TAVRO_DB_EXPORT EngineRenderer : public Renderer {
public:
    explicit EngineRenderer(const RenderInput& in) : in_(in) {}
    Rendered render(const Stmt& s) override;

protected:
    // ---- what each engine writes its own way
    // The engine's parameter marker of slot n (1-based).
    virtual QString bindMarker(int slot) const = 0;
    // An ERP table by its engine name, without alias.
    virtual QString tableOnly(const TableRef& t) const = 0;
    virtual const FunctionTable& functions() const = 0;
    virtual QString ddl(int begin, int end) = 0;
    // An ERP table `schema.name` in DDL; `index` when it names an index.
    virtual QString ddlTable(const QString& schema, const Token& name, bool index) const = 0;
    // A word (upper case) the engine's DDL writes its own way (SYSDATE, its types, words
    // only it knows); null for any other.
    virtual QString ddlWord(const QString& word) const = 0;
    virtual QString routineCall(const Expr& e);
    // Oracle's ROWID of a row of the table so qualified (or of the only table).
    virtual QString rowId(const QString& qualifier) const;
    // A concatenation that ignores nulls: opening and closing around its parts.
    virtual QString concatOpening() const = 0;
    virtual QString concatClosing() const = 0;
    virtual QString concatPart(const Expr& e);
    // Between the inner tables of a join with outer tables: the ON clauses that follow
    // name any of them.
    virtual QString innerJoinSeparator() const { return QStringLiteral(", "); }
    // An operand compared with numbers (DECODE(:x, 0, ...)): a bind is one, as on Oracle.
    virtual QString comparedWithNumber(const Expr& e) { return expr(e, PCmp + 1); }
    // Oracle's date arithmetic: a date plus a number of days (fractions are hours, minutes
    // and seconds; whole seconds kept), and the days between two dates.
    virtual QString addDays(const QString& date, const QString& days, bool minus) const = 0;
    virtual QString daysBetween(const QString& later, const QString& earlier) const = 0;
    // The value of a subquery read as one value (the rendered item of its one query),
    // where the engine would take the first of several rows; Oracle refuses them.
    virtual QString scalarValue(const QString& item) const { return item; }
    // What a LIKE without ESCAPE needs for its pattern to have no escape character, as on
    // Oracle (a backslash is an ordinary character there).
    virtual QString noLikeEscape() const { return QString(); }
    // TO_CHAR of a value with a format written in the statement, checked already: a
    // number format, or a date format.
    virtual QString toCharCall(const QString& value, const QString& format, bool number) const {
        return QLatin1String("ORA_TO_CHAR(") + value + QLatin1String(", ") + quotedLiteral(format) +
               u')';
    }
    // A date converted to text by Oracle on its own: in the session's date format.
    virtual QString dateAsText(const QString& date) const {
        return QLatin1String("ORA_TO_CHAR(") + date + u')';
    }
    // A value written into a number column (of the type given, unknown for a bind): read
    // as a number, rounded to the scale, refused beyond the precision where the engine
    // does not do it.
    virtual QString storedNumber(const QString& value, SqlType given, int precision,
                                 int scale) const = 0;
    // A value written into a date column: a text read in the session's date format.
    virtual QString storedDate(const QString& value, SqlType given) const = 0;
    // EXTRACT of YEAR, MONTH, DAY, HOUR, MINUTE or SECOND of a date, as a number.
    virtual QString extractCall(const QString& unit, const QString& date) const = 0;
    // CAST to NUMBER(precision, scale) (-1: not said) of a value of the type given, and to
    // a text of at most `length` characters (CHAR: padded to it).
    virtual QString castNumber(const QString& value, SqlType given, int precision,
                               int scale) const = 0;
    virtual QString castText(const QString& text, int length, bool padded) const = 0;
    // The rows a query gives after its ORDER BY: at most `limit` (all when empty), after
    // skipping `offset` (none when empty); both whole numbers of rows the engine takes.
    virtual QString rowLimit(const QString& limit, const QString& offset) const {
        QString out = QLatin1String(" LIMIT ") + (limit.isEmpty() ? QStringLiteral("ALL") : limit);
        if (!offset.isEmpty()) out += QLatin1String(" OFFSET ") + offset;
        return out;
    }
    // SELECT ... FOR UPDATE ("UPDATE", "NOWAIT", "SKIP LOCKED"): the rows locked until the
    // transaction ends. By default the transaction holds the whole database's write lock
    // from its start, so no row needs one of its own.
    virtual QString rowLock(const QString&) const { return QString(); }
    // a + b or a - b of values whose types only the run tells (binds): numbers, or a date
    // and days, or (minus) two dates.
    virtual QString valueArithmetic(const QString& a, bool minus, const QString& b) const = 0;
    // A number written in such a run.
    virtual QString numberOfValueArithmetic(const QString& n) const { return n; }
    // A count of rows computed by the statement: its whole part, none when negative.
    virtual QString wholeRows(const QString& n) const {
        return QLatin1String("GREATEST(0, TRUNC(") + n + QLatin1String("))");
    }
    // LISTAGG of texts with a separator, ordered by the keys: per key "A" or "D", then
    // "F" (nulls first) or "L".
    virtual QString listaggCall(const QString& own, const QString& text, const QString& separator,
                                const QStringList& keys, const QString& directions) const = 0;
    // A number written into a text column, as Oracle writes it (7, not 7.0).
    virtual QString numberAsText(const QString& number) const = 0;
    // Equal, a null matching a null (DECODE's comparison).
    virtual QString nullSafeEquals(const QString& a, const QString& b) const {
        return a + QLatin1String(" IS ") + b;
    }
    // A bind, of the type its uses in the statement give it (unknown when none does);
    // an engine that cannot infer a bind's type from `:P IS NULL` is told it.
    virtual QString typedBind(const QString& marker, SqlType) const { return marker; }
    virtual bool typesBinds() const { return false; }
    // Arithmetic on numbers (a run of + - or * /, a SUM or AVG) as the engine gives
    // Oracle's decimal answer of it; empty where the engine's numbers are decimal.
    virtual QString decimal(const QString&) const { return QString(); }
    // What a value is divided by: Oracle refuses a division by zero (ORA-01476).
    virtual QString divisor(const Expr& e) { return expr(e, PMul + 1); }
    // Whether a UNION without ORDER BY must be told to sort, as Oracle's does.
    virtual bool sortsUnions() const { return false; }
    // A procedure call's arguments; by default a one-row SELECT the client runs first.
    virtual QString callArgs(const Stmt& s);

    QString expr(const Expr& e, int need);
    QString args(const Expr& e, int from = 0);
    // engine_ddl.cpp: the DDL's tokens from begin to end as the engine's text.
    QString ddlTokens(int begin, int end);

    RenderInput in_;  // its references outlive the renderer; the struct itself may not
    int depth_ = 0;
    bool singleRow_ = false;  // a statement of one row: sequences may be read

private:
    QString select(const Select& s);
    QString withClause(const Select& s);
    QString rownumBound(const Expr& comparison);
    ExprP withoutRownum(const Core& c, QString& limit);
    bool boundBeforeGrouping(const Core& c, const ExprP& rest, const QString& limit, Core& out);
    QString rowCount(const Expr& e);
    const Select::With* namedQuery(const TableRef& t) const;
    QString orderBy(const std::vector<OrderItem>& order);
    QString unionOrder(const Select& s);
    QString core(const Core& c);
    QString items(const Core& c);
    QString outerJoinFrom(const Core& c, QString& whereOut);
    QString sub(const Select& s);
    QString scalarSub(const Select& s);
    QString insert(const Stmt& s);
    QString update(const Stmt& s);
    QString remove(const Stmt& s);
    QString table(const TableRef& t);

    QString exprInner(const Expr& e, int& prec);
    QString column(const Expr& e) const;
    QString sequence(const Expr& e);
    QString unary(const Expr& e, int& prec);
    QString run(const Expr& e, int& prec);
    void concatParts(const Expr& e, QStringList& out);
    QString caseExpr(const Expr& e);
    void sameType(const std::vector<const Expr*>& values);
    int slotOf(const QString& bind) const;

    // functions.cpp
    QString function(const Expr& e);
    void arity(const Expr& e, int lo, int hi) const;
    void matchParameter(const Expr& e) const;
    QString aggregate(const Expr& e, const QString& over = QString());
    QString analytic(const Expr& e, const OracleFunction& rule);
    QString listagg(const Expr& e, const OracleFunction& rule);
    QString nvl2(const Expr& e);
    QString likeFirst(const Expr& value, const Expr& first);
    QString decode(const Expr& e);
    QString strict(const Expr& e, const QString& engine);
    QString formatted(const Expr& e);
    // casts.cpp
    QString extract(const Expr& e);
    QString cast(const Expr& e);

    // types.cpp
    class Scope {
    public:
        Scope(EngineRenderer& r, std::vector<const TableRef*> tables);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EngineRenderer& r_;
    };
    static std::vector<const TableRef*> tablesOf(const std::vector<TableP>& from);
    SqlType typeOf(const Expr& e);
    SqlType runType(const Expr& e);
    SqlType functionType(const Expr& e);
    SqlType selectType(const Select& s, int column);
    SqlType coreType(const Core& c, int column);
    void checkSetTypes(const Select& s);
    SqlType columnType(const Expr& e);
    SqlType columnTypeIn(const TableRef& t, const QString& column, bool& found);
    QString dateRun(const Expr& e);
    QString bindRun(const Expr& e);
    QString declaredType(const TableRef& t, const QString& column);
    QString convertedTo(const Expr& e, SqlType to, int need);
    QString asText(const Expr& e, int need);
    QString storedValue(const TableRef& table, const QString& column, const Expr& value);
    void learnBind(const Expr& bind, const Expr& other);
    void learnBindsOf(const Expr& function);
    Rendered renderOnce(const Stmt& s);

    std::vector<SequenceUse> sequences_;
    std::vector<std::vector<const TableRef*>> scopes_;  // innermost last
    const Core* scalarCore_ = nullptr;                  // the query of a subquery read as one value
    QString coreLimit_;  // the rows a query's bounds on ROWNUM keep, while it is rendered
    std::vector<const Select::With*> ctes_;  // WITH's queries in sight, innermost last
    const Select::With* defining_ = nullptr;
    bool selfNamed_ = false;  // the query being defined names itself
    struct {
        const Select* select = nullptr;  // of an INSERT ... SELECT: its items are written
        const TableRef* table = nullptr;
        QStringList columns;
    } stored_;
    QHash<QString, SqlType> bindTypes_;  // by upper-case name, learned while rendering
    bool outerAllowed_ = false;
    int derivedCount_ = 0;
};

// rownum.cpp: Oracle's ROWNUM, and whether an expression (outside its subqueries) has it.
bool isRownum(const Expr& e);
bool mentionsRownum(const Expr& e);
// Whether an expression aggregates rows (outside its subqueries and windows).
bool aggregates(const Expr& e, int depth = 0);

// Names in the engine's text: unquoted ones fold to upper case, as Oracle folds them.
inline QString engineName(const QString& n, bool quoted) {
    return quotedName(quoted ? n : n.toUpper());
}

}  // namespace db::dialect
