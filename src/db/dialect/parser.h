// The syntax tree of the statements the system sends and the parser that builds it.
// Internal to the translator.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "db/export.h"
#include "translator.h"

namespace db {
struct Routine;
}

namespace db::dialect {

// How deep expressions, subqueries and joins may nest. Every recursive reading or walk
// of the tree counts its levels against it, so that no input can exhaust the stack.
inline constexpr int kMaxNesting = 200;

[[noreturn]] void tooDeep();

// One level more while alive (and more with deeper()); refuses input past kMaxNesting.
class TAVRO_DB_EXPORT Nesting {
public:
    explicit Nesting(int& depth) : depth_(depth) { deeper(); }
    ~Nesting() { depth_ -= levels_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    void deeper() {
        if (depth_ >= kMaxNesting) tooDeep();
        ++depth_;
        ++levels_;
    }

private:
    int& depth_;
    int levels_ = 0;
};

// For walks that carry their depth as an argument.
inline void checkNesting(int depth) {
    if (depth > kMaxNesting) tooDeep();
}

struct Select;
struct Expr;
struct Window;
using ExprP = std::shared_ptr<Expr>;

struct TAVRO_DB_EXPORT Expr {
    enum class K {
        Str,
        Num,
        Null,
        Bind,
        Column,
        Star,
        Func,
        Routine,
        Seq,
        Unary,
        Binary,
        Case,
        In,
        Exists,
        Between,
        Like,
        IsNull,
        Subquery
    };
    K k;
    QString text;  // literal, number, bind name, function name, NOT or sign, sequence
    // Binary: a left-to-right run of operators of one precedence (a + b - c, x OR y OR z,
    // a = b); ops[i] stands between args[i] and args[i + 1]. Long runs stay flat.
    QStringList ops;
    QStringList parts;
    std::vector<bool> quoted;
    bool outer = false, negated = false, distinct = false;
    bool hasBase = false, hasElse = false, hasEscape = false;
    std::vector<ExprP> args;
    std::shared_ptr<Select> sub;
    std::shared_ptr<Window> over;    // an analytic function's OVER (...)
    std::shared_ptr<Window> within;  // LISTAGG's WITHIN GROUP (ORDER BY ...)
    const Routine* routine = nullptr;
    int pos = 0;

    // A Binary run whose every operator is op ("AND", "OR", "||").
    bool isRunOf(const QString& op) const;
};

struct TAVRO_DB_EXPORT Item {
    ExprP e;  // null for * and t.*
    QString alias;
    bool aliasQuoted = false;
    QStringList starQual;
    std::vector<bool> starQuoted;
    QString defaultName;
};

struct TAVRO_DB_EXPORT TableRef {
    enum class K { Named, Derived, Join } k = K::Named;
    QString schema, name;
    bool nameQuoted = false;
    QString alias;
    bool aliasQuoted = false;
    std::shared_ptr<Select> sub;
    std::shared_ptr<TableRef> left, right;
    QString joinKind;
    ExprP on;
    int pos = 0;

    // The engine table of a named table (SCHEMA.NAME as SCHEMA__NAME); raises
    // TranslationError on an unknown schema. `sql` is the source, for the message.
    QString engineTable(const QString& sql) const;
    // The name its columns are qualified by: a schema-qualified table is exposed under
    // its bare name, as on Oracle. Empty for a derived table without an alias.
    QString exposedName() const;
};
using TableP = std::shared_ptr<TableRef>;

struct TAVRO_DB_EXPORT Core {
    bool distinct = false;
    std::vector<Item> items;
    std::vector<TableP> from;
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
};

struct TAVRO_DB_EXPORT OrderItem {
    ExprP e;
    bool desc = false;
    int nulls = 0;  // 0 Oracle's default, 1 first, 2 last
};

// OVER ([PARTITION BY ...] [ORDER BY ...] [ROWS|RANGE ...]); the frame as the engines
// write it too.
struct TAVRO_DB_EXPORT Window {
    std::vector<ExprP> partition;
    std::vector<OrderItem> order;
    QString frame;
};

struct TAVRO_DB_EXPORT Name {
    QString text;
    bool quoted = false;
};

struct TAVRO_DB_EXPORT Select {
    // WITH name [(columns)] AS (query), ...: queries named for this one.
    struct With {
        Name name;
        std::vector<Name> columns;
        std::shared_ptr<Select> query;
    };
    std::vector<With> with;
    std::vector<Core> cores;
    QStringList ops;
    std::vector<OrderItem> order;
    // OFFSET m ROWS, FETCH FIRST n ROWS ONLY; null where not said.
    ExprP offset, fetch;
    // FOR UPDATE [NOWAIT | SKIP LOCKED]: "UPDATE", "NOWAIT" or "SKIP LOCKED"; empty without.
    QString forUpdate;
};

struct TAVRO_DB_EXPORT Stmt {
    enum class K {
        Select,
        Insert,
        Update,
        Delete,
        Block,
        Commit,
        Rollback,
        SetRole,
        CreateSeq,
        DropSeq,
        Ddl,
        Null,
        Call
    };
    K k;
    std::shared_ptr<Select> select;
    TableP table;
    std::vector<Name> cols;
    std::vector<ExprP> values;
    std::vector<std::pair<Name, ExprP>> sets;
    ExprP where;
    std::vector<Stmt> body;
    QString name, password;
    double start = 1, increment = 1;
    int tokBegin = 0, tokEnd = 0;
    const Routine* routine = nullptr;
    std::vector<ExprP> callArgs;
};

class TAVRO_DB_EXPORT Parser {
public:
    Parser(const QString& sql, std::vector<Token> toks) : sql_(sql), t_(std::move(toks)) {}

    // One statement, with or without its closing ';'.
    Stmt parseStatement();

    QStringList params;  // in order of first appearance

private:
    const Token& peek(size_t ahead = 0) const { return t_[std::min(p_ + ahead, t_.size() - 1)]; }
    const Token& take() { return t_[std::min(p_++, t_.size() - 1)]; }
    bool accept(const char* op);
    bool acceptWord(const char* w);
    void expect(const char* op);
    void expectWord(const char* w);
    [[noreturn]] void unexpected(QString hint = QString());
    bool isIdent(const Token& t) const;
    Name name();

    Stmt statement(bool topLevel);
    void insert(Stmt& s);
    void update(Stmt& s);
    void block(Stmt& s, bool topLevel);
    void setRole(Stmt& s);
    void createSequence(Stmt& s);
    Stmt blockStatement();
    void checkArity(const Routine* r, int n, int pos);
    double signedNumber();
    QString qualifiedName();
    Name columnName();
    TableP tableName(bool allowAlias);
    // An optional alias after a table, with or without AS.
    void tableAlias(TableRef& tr);

    std::shared_ptr<Select> query();
    void orderBy(Select& s);
    std::vector<OrderItem> orderItems();
    std::shared_ptr<Window> window();
    QString frameBound();
    void rowLimit(Select& s);
    Core core();
    Item selectItem();
    QString defaultName(size_t begin, size_t end) const;
    TableP fromItem();
    TableP tableFactor();

    ExprP expr();
    template <class Operand, class IsOp>
    ExprP run(Operand operand, IsOp isOp);
    ExprP orExpr();
    ExprP andExpr();
    ExprP notExpr();
    ExprP comparison();
    ExprP inList(ExprP left, bool negated, int pos);
    ExprP additive();
    ExprP multiplicative();
    ExprP unary();
    ExprP primary();
    ExprP parenthesized(int pos);
    ExprP caseExpr();
    ExprP nameExpr();
    ExprP call(const QString& qualified, int pos);
    void specialForm(Expr& e);
    ExprP bind(const Token& t);

    const QString& sql_;
    std::vector<Token> t_;
    size_t p_ = 0;
    QSet<QString> paramKeys_;
    int depth_ = 0;
};

}  // namespace db::dialect
