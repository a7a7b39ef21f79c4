// The syntax tree written as SQLite's SQL, with the engine functions the SQLite driver
// registers (ORA_*) where Oracle's semantics differ from the engine's.
#pragma once

#include <QSet>

#include "functions.h"
#include "renderer.h"

namespace db::dialect {

// Binding strength of the engine's operators, loosest first.
enum Prec { POr = 1, PAnd = 2, PNot = 3, PCmp = 4, PAdd = 6, PMul = 7, PUnary = 8, PAtom = 10 };

class SqliteRenderer : public Renderer {
public:
    explicit SqliteRenderer(const RenderInput& in) : in_(in) {}
    Rendered render(const Stmt& s) override;

private:
    QString select(const Select& s);
    QString orderBy(const std::vector<OrderItem>& order);
    QString core(const Core& c);
    QString items(const Core& c);
    QString outerJoinFrom(const Core& c, QString& whereOut);
    QString sub(const Select& s);
    QString insert(const Stmt& s);
    QString update(const Stmt& s);
    QString remove(const Stmt& s);
    QString callArgs(const Stmt& s);
    QString tableOnly(const TableRef& t) const;
    QString table(const TableRef& t);

    QString expr(const Expr& e, int need);
    QString exprInner(const Expr& e, int& prec);
    QString column(const Expr& e) const;
    QString sequence(const Expr& e);
    QString unary(const Expr& e, int& prec);
    QString run(const Expr& e, int& prec);
    void concatParts(const Expr& e, QStringList& out);
    QString caseExpr(const Expr& e);
    QString args(const Expr& e, int from = 0);
    int slotOf(const QString& bind) const;

    // sqlite_functions.cpp
    QString function(const Expr& e);
    void arity(const Expr& e, int lo, int hi) const;
    QString aggregate(const Expr& e);
    QString nvl2(const Expr& e);
    QString decode(const Expr& e);

    // sqlite_ddl.cpp
    QString ddl(int begin, int end);
    QString columnDefinition(int b, int e);
    QString ddlTokens(int begin, int end);

    RenderInput in_;  // its references outlive the renderer; the struct itself may not
    std::vector<SequenceUse> sequences_;
    bool singleRow_ = false;
    bool outerAllowed_ = false;
    int derivedCount_ = 0;
    int depth_ = 0;
};

}  // namespace db::dialect
