// Expressions, by Oracle's precedence. Runs of one precedence (a OR b OR c, 1 + 2 - 3)
// are read in a loop into one flat node; everything that nests (parentheses, NOT, signs,
// subqueries) counts against kMaxNesting.
#include <QSet>

#include "db/routines.h"
#include "parser.h"
#include "tokenizer.h"

namespace db::dialect {

// Upper-cased words that primary() refuses to read as the start of a name.
const QSet<QString>& reservedWords();

namespace {

// Every node starts here with only its kind and the source offset that around(sql_, pos) turns
// into a line and column for messages; all other fields keep their defaults.
ExprP mk(Expr::K k, int pos) {
    auto e = std::make_shared<Expr>();
    e->k = k;
    e->pos = pos;
    return e;
}

}  // namespace

// Each full expression counts one nesting level, including those inside parentheses, IN lists,
// CASE branches and call arguments, so deeply nested parentheses reach kMaxNesting and tooDeep()
// rather than the end of the stack.
ExprP Parser::expr() {
    Nesting level(depth_);
    return orExpr();
}

// Reads operand (op operand)* into one flat Binary node instead of a chain, so a long run loops
// rather than recursing per operator and needs no nesting count. For 1 + 2 - 3 this gives args [1,
// 2, 3] and ops ["+", "-"]; a lone operand comes back unwrapped. Operators are stored upper-cased,
// so or and OR compare equal.
template <class Operand, class IsOp>
ExprP Parser::run(Operand operand, IsOp isOp) {
    ExprP first = (this->*operand)();
    if (!isOp(peek())) return first;
    // The node's position is that of its first operator.
    auto e = mk(Expr::K::Binary, peek().pos);
    e->args.push_back(std::move(first));
    while (isOp(peek())) {
        e->ops << take().text.toUpper();
        e->args.push_back((this->*operand)());
    }
    return e;
}

ExprP Parser::orExpr() {
    // OR binds loosest: each of its operands is an AND run.
    return run(&Parser::andExpr, [](const Token& t) { return t.isWord("OR"); });
}

ExprP Parser::andExpr() {
    return run(&Parser::notExpr, [](const Token& t) { return t.isWord("AND"); });
}

// NOT covers a whole comparison (NOT a = b is NOT (a = b)); NOT NOT x recurses, each NOT one level
// deeper.
ExprP Parser::notExpr() {
    if (!peek().isWord("NOT")) return comparison();
    Nesting level(depth_);
    auto e = mk(Expr::K::Unary, take().pos);
    e->text = QStringLiteral("NOT");
    e->args = {notExpr()};
    return e;
}

ExprP Parser::comparison() {
    if (peek().isWord("EXISTS")) {
        int pos = take().pos;
        expect("(");
        auto e = mk(Expr::K::Exists, pos);
        e->sub = query();
        expect(")");
        return e;
    }
    ExprP l = additive();
    const Token& t = peek();
    int pos = t.pos;
    // Tokens hold whole operators, so "<" never matches a "<=" token and the order of this list
    // does not matter.
    static const char* const cmp[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    for (const char* op : cmp) {
        if (t.is(op)) {
            ++p_;
            if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
                unexpected(QStringLiteral("comparação com ANY/ALL não é suportada"));
            QString o = QString::fromLatin1(op);
            // != and ^= become <>, so renderers meet one spelling of inequality.
            if (o == u"!=" || o == u"^=") o = QStringLiteral("<>");
            auto e = mk(Expr::K::Binary, pos);
            e->ops = {o};
            // One comparison per node: both sides are additive expressions, and no second
            // comparison operator is read here.
            e->args = {l, additive()};
            return e;
        }
    }
    // Only IS NULL and IS NOT NULL; any other word after IS fails in expectWord.
    if (acceptWord("IS")) {
        auto e = mk(Expr::K::IsNull, pos);
        e->negated = acceptWord("NOT");
        expectWord("NULL");
        e->args = {l};
        return e;
    }
    bool neg = false;
    // NOT is taken here only as the negation of a following LIKE, IN or BETWEEN; otherwise it is
    // left unread.
    if (peek().isWord("NOT") &&
        (peek(1).isWord("LIKE") || peek(1).isWord("IN") || peek(1).isWord("BETWEEN"))) {
        ++p_;
        neg = true;
    }
    if (acceptWord("LIKE")) {
        auto e = mk(Expr::K::Like, pos);
        e->negated = neg;
        e->args = {l, additive()};
        // ESCAPE adds a third argument, which hasEscape marks.
        if (acceptWord("ESCAPE")) {
            e->args.push_back(additive());
            e->hasEscape = true;
        }
        return e;
    }
    if (acceptWord("BETWEEN")) {
        auto e = mk(Expr::K::Between, pos);
        e->negated = neg;
        // The bounds are additive expressions, so the AND between them is read as part of BETWEEN,
        // not as a logical AND; args become [value, low, high].
        ExprP lo = additive();
        expectWord("AND");
        e->args = {l, lo, additive()};
        return e;
    }
    if (acceptWord("IN")) return inList(l, neg, pos);
    if (neg) unexpected();
    return l;
}

// args[0] is the tested value. A subquery goes to sub and leaves args with that one element;
// otherwise the listed values follow it, so x IN (1, 2) gives args [x, 1, 2].
ExprP Parser::inList(ExprP left, bool negated, int pos) {
    auto e = mk(Expr::K::In, pos);
    e->negated = negated;
    e->args = {std::move(left)};
    expect("(");
    if (peek().isWord("SELECT") || peek().isWord("WITH")) {
        e->sub = query();
    } else {
        do e->args.push_back(expr());
        while (accept(","));
    }
    expect(")");
    return e;
}

ExprP Parser::additive() {
    // || sits at the level of + and -, so a || b + c is a single run.
    return run(&Parser::multiplicative,
               [](const Token& t) { return t.is("+") || t.is("-") || t.is("||"); });
}

ExprP Parser::multiplicative() {
    return run(&Parser::unary, [](const Token& t) { return t.is("*") || t.is("/"); });
}

ExprP Parser::unary() {
    // Signs stack (- - x); each one counts a nesting level, and text keeps "-" or "+".
    if (!peek().is("-") && !peek().is("+")) return primary();
    Nesting level(depth_);
    const Token& t = take();
    auto e = mk(Expr::K::Unary, t.pos);
    e->text = t.text;
    e->args = {unary()};
    return e;
}

ExprP Parser::primary() {
    const Token& t = peek();
    int pos = t.pos;
    switch (t.kind) {
        case TokenKind::String: {
            ++p_;
            auto e = mk(Expr::K::Str, pos);
            e->text = t.text;
            return e;
        }
        case TokenKind::Number: {
            ++p_;
            auto e = mk(Expr::K::Num, pos);
            e->text = t.text;
            return e;
        }
        case TokenKind::Bind:
            ++p_;
            return bind(t);
        case TokenKind::Op:
            if (t.is("(")) {
                ++p_;
                return parenthesized(pos);
            }
            if (t.is("*")) {
                ++p_;
                return mk(Expr::K::Star, pos);
            }
            // unexpected() does not return, so nothing falls through into the Ident case.
            unexpected();
        case TokenKind::Ident:
            if (t.isWord("NULL")) {
                ++p_;
                return mk(Expr::K::Null, pos);
            }
            if (t.isWord("CASE")) return caseExpr();
            // DATE 'text' becomes TO_DATE('text', 'YYYY-MM-DD'); DATE without a following string
            // is read as a name.
            if (t.isWord("DATE") && peek(1).kind == TokenKind::String) {
                ++p_;
                auto e = mk(Expr::K::Func, pos);
                e->text = QStringLiteral("TO_DATE");
                auto lit = mk(Expr::K::Str, peek().pos);
                lit->text = take().text;
                auto fmt = mk(Expr::K::Str, pos);
                fmt->text = QStringLiteral("YYYY-MM-DD");
                e->args = {lit, fmt};
                return e;
            }
            // A reserved word cannot begin a name, so FROM, for example, ends the expression with
            // an error here.
            if (reservedWords().contains(t.text.toUpper())) unexpected();
            return nameExpr();
        case TokenKind::QuotedIdent:
            return nameExpr();
        case TokenKind::End:
            unexpected();
    }
    unexpected();
}

// Names match case-insensitively: :id and :ID are one parameter, listed once under the spelling
// seen first, while each occurrence still gets its own Bind node.
ExprP Parser::bind(const Token& t) {
    auto e = mk(Expr::K::Bind, t.pos);
    e->text = t.text;
    QString key = t.text.toUpper();
    if (!paramKeys_.contains(key)) {
        paramKeys_.insert(key);
        params << t.text;
    }
    return e;
}

// After '(': a scalar subquery or an expression in parentheses.
ExprP Parser::parenthesized(int pos) {
    // primary() has already consumed the '('; only the closing ')' is expected here.
    if (peek().isWord("SELECT") || peek().isWord("WITH")) {
        auto e = mk(Expr::K::Subquery, pos);
        e->sub = query();
        expect(")");
        return e;
    }
    ExprP inner = expr();
    // Row values such as (a, b) are refused.
    if (peek().is(","))
        unexpected(QStringLiteral("listas de valores entre parênteses não são suportadas aqui"));
    expect(")");
    return inner;
}

ExprP Parser::caseExpr() {
    // args are laid out as the optional base (hasBase), then WHEN/THEN pairs, then the optional
    // ELSE (hasElse). CASE x WHEN 1 THEN 'a' ELSE 'b' END gives [x, 1, 'a', 'b'] with both flags
    // set.
    auto e = mk(Expr::K::Case, take().pos);
    if (!peek().isWord("WHEN")) {
        e->hasBase = true;
        e->args.push_back(expr());
    }
    while (acceptWord("WHEN")) {
        e->args.push_back(expr());
        expectWord("THEN");
        e->args.push_back(expr());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(expr());
    }
    expectWord("END");
    return e;
}

// A dotted name: a column, a sequence's NEXTVAL, a stored function (with or without
// arguments) or a built-in function.
ExprP Parser::nameExpr() {
    int pos = peek().pos;
    QStringList parts;
    // parts keep the source spelling, and quoted records per part whether it was written in double
    // quotes.
    std::vector<bool> quoted;
    for (;;) {
        const Token& t = take();
        parts << t.text;
        quoted.push_back(t.kind == TokenKind::QuotedIdent);
        if (!peek().is(".")) break;
        ++p_;
        // After a '.' another name must follow.
        if (!isIdent(peek()) && !(peek().kind == TokenKind::Ident))
            unexpected(QStringLiteral("nome esperado após '.'"));
    }
    if (peek().is("@")) unexpected(QStringLiteral("database links não são suportados"));
    QStringList upper;
    // Unquoted parts are upper-cased for lookups, and quoted ones stay as written, so "x".y yields
    // x.Y.
    for (int i = 0; i < parts.size(); ++i) upper << (quoted[i] ? parts[i] : parts[i].toUpper());
    const QString last = upper.last();
    // seq.NEXTVAL yields a Seq node named by every part except the last (s.nextval gives "S"); a
    // quoted last part is treated as a column.
    if (parts.size() >= 2 && !quoted.back() && (last == u"NEXTVAL" || last == u"CURRVAL")) {
        auto e = mk(Expr::K::Seq, pos);
        e->text = upper.mid(0, upper.size() - 1).join(u'.');
        e->negated = last == u"CURRVAL";  // reused as "is CURRVAL"
        return e;
    }
    const QString qualified = upper.join(u'.');
    // column(+) is the outer-join marker, not a call: without this check the '(' would be read as
    // a call whose argument is a bare '+'.
    const bool outerMark = peek().is("(") && peek(1).is("+") && peek(2).is(")");
    if (peek().is("(") && !outerMark) return call(qualified, pos);
    // A registered function written without parentheses is a zero-argument call, and checkArity
    // tests that it takes none.
    if (const Routine* r = RoutineRegistry::instance().find(qualified)) {
        if (r->kind == Routine::Kind::Function) {
            auto e = mk(Expr::K::Routine, pos);
            e->text = qualified;
            e->routine = r;
            checkArity(r, 0, pos);
            return e;
        }
    }
    // Only a single unquoted word can be a pseudo-column; isRownum depends on negated marking the
    // absence of parentheses.
    if (parts.size() == 1 && !quoted[0]) {
        static const QSet<QString> pseudo = {"SYSDATE", "USER", "CURRENT_DATE", "SYSTIMESTAMP",
                                             "ROWNUM"};
        if (pseudo.contains(last)) {
            auto e = mk(Expr::K::Func, pos);
            e->text = last;
            e->negated = true;  // no parentheses in the source
            return e;
        }
        if (last == u"LEVEL")
            fail(QStringLiteral("Pseudo-coluna %1 não é suportada (%2)")
                     .arg(last, around(sql_, pos)));
    }
    auto e = mk(Expr::K::Column, pos);
    e->parts = parts;
    e->quoted = quoted;
    if (outerMark) {  // Oracle's outer-join marker: column (+)
        // Skips the three tokens '(', '+', ')'.
        p_ += 3;
        e->outer = true;
    }
    return e;
}

// EXTRACT(unit FROM value) and CAST(value AS type), after their '(': the unit or the type
// is kept as a text argument (first for EXTRACT, second for CAST).
void Parser::specialForm(Expr& e) {
    // The word node first sits at the EXTRACT unit; for CAST it is moved to the type below.
    auto word = mk(Expr::K::Str, peek().pos);
    if (e.text == u"EXTRACT") {
        if (peek().kind != TokenKind::Ident) unexpected(QStringLiteral("unidade esperada"));
        word->text = take().text.toUpper();
        expectWord("FROM");
        e.args = {word, expr()};
    } else {
        ExprP value = expr();
        expectWord("AS");
        word->pos = peek().pos;
        if (peek().kind != TokenKind::Ident) unexpected(QStringLiteral("tipo esperado"));
        word->text = take().text.toUpper();
        // Sizes are appended to the type text, with an optional minus: CAST(x AS NUMBER(10, -2))
        // keeps "NUMBER(10,-2)".
        if (accept("(")) {
            QStringList sizes;
            do {
                const bool minus = accept("-");
                if (peek().kind != TokenKind::Number)
                    unexpected(QStringLiteral("tamanho esperado"));
                sizes << (minus ? QStringLiteral("-") : QString()) + take().text;
            } while (accept(","));
            expect(")");
            word->text += u'(' + sizes.join(u',') + u')';
        }
        e.args = {value, word};
    }
    expect(")");
}

// name(args): a stored function or a built-in one.
ExprP Parser::call(const QString& qualified, int pos) {
    // Steps past '('. A registered routine takes precedence, so EXTRACT and CAST get their special
    // syntax only when no routine has those names.
    ++p_;
    auto e = mk(Expr::K::Func, pos);
    e->text = qualified;
    e->routine = RoutineRegistry::instance().find(qualified);
    if (e->routine) e->k = Expr::K::Routine;
    if (!e->routine && (qualified == u"EXTRACT" || qualified == u"CAST")) {
        specialForm(*e);
        return e;
    }
    // f() has no arguments. DISTINCT or ALL may appear only before the first argument; ALL leaves
    // no mark.
    if (!accept(")")) {
        if (acceptWord("DISTINCT"))
            e->distinct = true;
        else
            acceptWord("ALL");
        do e->args.push_back(expr());
        while (accept(","));
        expect(")");
    }
    // Arity is checked only after the arguments are read, and procedures are refused in
    // expressions.
    if (e->routine) {
        if (e->routine->kind != Routine::Kind::Function)
            fail(QStringLiteral("%1 é um procedimento e não pode ser usado em expressão (%2)")
                     .arg(qualified, around(sql_, pos)));
        checkArity(e->routine, int(e->args.size()), pos);
    }
    // WITHIN GROUP keeps only its ordering, held in a Window that has no partition or frame.
    if (acceptWord("WITHIN")) {
        expectWord("GROUP");
        expect("(");
        expectWord("ORDER");
        e->within = std::make_shared<Window>();
        e->within->order = orderItems();
        expect(")");
    }
    if (acceptWord("OVER")) {
        // Stored functions cannot take OVER; only built-in calls get a window.
        if (e->routine)
            fail(QStringLiteral("%1 não é uma função analítica (%2)")
                     .arg(qualified, around(sql_, pos)));
        e->over = window();
    }
    return e;
}

}  // namespace db::dialect
