/*
 * Turns one Oracle SQL statement into a Translation for SQLite in three passes. tokenize splits
 * the text into tokens ending in an End token; Parser builds a statement tree from them; Renderer
 * writes each part as engine SQL into the Translation's steps. The parser collects bind names in
 * order of first appearance, and these become the markers ?1, ?2 and so on; sequence uses found
 * while rendering take the slots after them. Comma joins marked (+) are rewritten as LEFT JOINs,
 * DDL is re-emitted token by token with schema-qualified names mapped to engine tables, and a
 * BEGIN block becomes a list of steps.
 */
#include "translator.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>

#include "routines.h"

namespace db {

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b". Case is
// kept; callers upper-case names that were unquoted in the source before calling this.
QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// The same for a string literal with single quotes: it's becomes 'it''s'.
QString quotedLiteral(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

// Matches only unquoted identifiers and ignores case, so a quoted "BEGIN" or a string 'BEGIN'
// never counts as the keyword.
bool Token::isWord(const char* upper) const {
    return kind == TokenKind::Ident && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

namespace {

// Every translation error leaves through this throw. Being [[noreturn]], it needs no value after
// it at the call site.
[[noreturn]] void fail(const QString& what) {
    throw TranslationError(what);
}

QString around(const QString& sql, int pos) {
    int line = 1, col = 1;
    for (int i = 0; i < pos && i < sql.size(); ++i) {
        if (sql[i] == u'\n')
            ++line, col = 1;
        else
            ++col;
    }
    return QStringLiteral("linha %1, coluna %2").arg(line).arg(col);
}

// A name starts with a letter or underscore. Its later characters may also be digits, $ or #, so
// ABC$1 and NUM#2 are each one identifier.
bool identStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool identPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

}  // namespace

// Scans left to right, skipping blanks and comments, and emits each token with its start offset in
// the source. String and quoted-name tokens hold their content with doubled quotes undone. Unless
// it fails, the list ends with an End token at offset n, which lets the parser look ahead without
// running off the vector.
std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    auto add = [&](TokenKind k, QString text, int pos) {
        out.push_back({k, std::move(text), pos});
    };
    while (i < n) {
        QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A -- comment runs up to the newline, which the next pass skips as a blank; at the end of
        // the text the comment simply ends.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0) fail(QStringLiteral("Comentário não terminado (%1)").arg(around(sql, i)));
            i = end + 2;
            continue;
        }
        const int start = i;
        // A string literal. Two quotes inside it stand for one, so 'it''s' yields it's. Reaching
        // the end of the text first fails, reporting where the string started.
        if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("Texto entre aspas não terminado (%1)")
                             .arg(around(sql, start)));
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            add(TokenKind::String, text, start);
            continue;
        }
        // A quoted name follows the same doubling rule, and an empty "" is refused.
        if (c == u'"') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("Nome entre aspas duplas não terminado (%1)")
                             .arg(around(sql, start)));
                if (sql[i] == u'"') {
                    if (i + 1 < n && sql[i + 1] == u'"') {
                        text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            if (text.isEmpty())
                fail(QStringLiteral("Nome vazio entre aspas duplas (%1)").arg(around(sql, start)));
            add(TokenKind::QuotedIdent, text, start);
            continue;
        }
        // A number starts with a digit, or with a dot immediately followed by a digit, as in .5.
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit()) ++i;
            // The dot is taken as part of the number only when it is not the first of two dots, so
            // in 1..5 the number 1 ends before the dots.
            if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
                ++i;
                while (i < n && sql[i].isDigit()) ++i;
            }
            // An exponent needs at least one digit after the e and an optional sign; otherwise the
            // e is left to the next token. 1e5 is one number, while in 1ex the number ends before
            // the e and ex becomes an identifier.
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                int j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-')) ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit()) ++i;
                }
            }
            add(TokenKind::Number, sql.mid(start, i - start), start);
            continue;
        }
        if (identStart(c)) {
            while (i < n && identPart(sql[i])) ++i;
            // Identifier tokens keep their source case. isWord and the parser's upper-casing make
            // the comparisons ignore it.
            add(TokenKind::Ident, sql.mid(start, i - start), start);
            continue;
        }
        // A bind is a colon directly followed by a name character, and the token holds the name
        // without the colon, so :id yields id. A colon followed by = fails this test and becomes
        // the := operator below.
        if (c == u':' && i + 1 < n && (identPart(sql[i + 1]))) {
            ++i;
            while (i < n && identPart(sql[i])) ++i;
            add(TokenKind::Bind, sql.mid(start + 1, i - start - 1), start);
            continue;
        }
        // Two-character operators are tried before single ones, so <= is not split into < and =.
        // != and ^= survive here; the parser turns them into <>.
        static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>"};
        bool matched = false;
        if (i + 1 < n) {
            for (const char* op : twoChar) {
                if (sql[i] == QLatin1Char(op[0]) && sql[i + 1] == QLatin1Char(op[1])) {
                    add(TokenKind::Op, QString::fromLatin1(op), start);
                    i += 2;
                    matched = true;
                    break;
                }
            }
        }
        if (matched) continue;
        // Any character not covered above, such as ? or [, falls through to the failure with its
        // position.
        static const QString single = QStringLiteral("(),.;+-*/=<>@%");
        if (single.contains(c)) {
            add(TokenKind::Op, QString(c), start);
            ++i;
            continue;
        }
        fail(QStringLiteral("Caractere inesperado '%1' (%2)").arg(c).arg(around(sql, i)));
    }
    out.push_back({TokenKind::End, QString(), n});
    return out;
}

// Lists each bind name once, in order of first appearance, keeping the first spelling: :Id
// followed by :ID gives just Id. Only the tokenizer runs, so a colon inside a comment or a string
// literal never counts.
QStringList sqlParamNames(const QString& sql) {
    QStringList names;
    QSet<QString> seen;
    for (const Token& t : tokenize(sql)) {
        if (t.kind != TokenKind::Bind) continue;
        QString key = t.text.toUpper();
        if (seen.contains(key)) continue;
        seen.insert(key);
        names << t.text;
    }
    return names;
}

// Splits a script into statements without parsing them. An ordinary statement ends at a ; or at a
// / that starts a line, and the separator is left out of the piece. A statement starting with
// BEGIN or DECLARE is a block: it ends only at the END that brings the depth back to zero and is
// followed by ;, and that ; stays in the piece. Trailing text without a terminator becomes a last
// piece unless it is blank.
QStringList splitStatements(const QString& script) {
    QStringList out;
    std::vector<Token> toks = db::tokenize(script);
    int start = -1, depth = 0;
    bool block = false;
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == TokenKind::End) break;
        if (start < 0) {
            // Stray semicolons between statements are skipped instead of producing empty pieces.
            if (t.is(";")) continue;
            start = t.pos;
            block = t.isWord("BEGIN") || t.isWord("DECLARE");
            depth = 0;
        }
        if (block) {
            // BEGIN and CASE each open a level and every END closes one, because a CASE inside a
            // block also ends with END. In BEGIN x := CASE WHEN a THEN 1 END; END; the depth goes
            // 1, 2, 1, 0, so only the last END closes the block.
            if (t.isWord("BEGIN") || t.isWord("CASE"))
                ++depth;
            else if (t.isWord("END"))
                --depth;
            if (depth == 0 && t.isWord("END") && i + 1 < toks.size() && toks[i + 1].is(";")) {
                out << script.mid(start, toks[i + 1].pos + 1 - start);
                start = -1;
                // Steps past the ; that closed the block, so the loop does not look at it again.
                ++i;
            }
        } else if (t.is(";")) {
            out << script.mid(start, t.pos - start);
            start = -1;
        } else if (t.is("/") && (t.pos == 0 || script[t.pos - 1] == u'\n')) {
            out << script.mid(start, t.pos - start);
            start = -1;
        }
    }
    // Text left after the last separator is kept only if it holds something besides whitespace.
    if (start >= 0 && !script.mid(start).trimmed().isEmpty()) out << script.mid(start);
    return out;
}

// The fixed set of schemas whose tables live in the engine file, in upper case; isSchema
// upper-cases the name before looking it up.
const QStringList& Translator::schemas() {
    static const QStringList s = {"TAVRO",     "TAVRO_FIS", "TAVRO_MAT",
                                  "TAVRO_FIN", "TAVRO_GER", "TAVRO_PDV"};
    return s;
}

bool Translator::isSchema(const QString& name) {
    return schemas().contains(name.toUpper());
}

// Joins schema and table with a double underscore, both upper-cased: schema s with table t gives
// S__T. Without a schema the result is the upper-cased name alone.
QString Translator::engineTableName(const QString& schema, const QString& name) {
    return schema.isEmpty() ? name.toUpper()
                            : schema.toUpper() + QLatin1String("__") + name.toUpper();
}

// Builds a readable script of the steps, one line each. Query and Exec steps end with ;, while
// calls, roles and sequence steps appear only as -- comments, and a role's password is written as
// ***. The block mark and then the sequence line are put in front, so the sequence line ends up
// first.
QString Translation::engineText() const {
    QStringList parts;
    for (const Step& s : steps) {
        switch (s.kind) {
            case Step::Kind::Query:
            case Step::Kind::Exec:
                parts << s.sql + u';';
                break;
            case Step::Kind::Call:
                parts << QStringLiteral("-- call %1%2")
                             .arg(s.routine->name,
                                  s.sql.isEmpty() ? QString() : QStringLiteral(" with ") + s.sql);
                break;
            case Step::Kind::Commit:
                parts << QStringLiteral("COMMIT;");
                break;
            case Step::Kind::Rollback:
                parts << QStringLiteral("ROLLBACK;");
                break;
            case Step::Kind::SetRole:
                parts << QStringLiteral("-- set role %1 identified by ***").arg(s.name);
                break;
            case Step::Kind::CreateSequence:
                parts << QStringLiteral("-- create sequence %1 start %2 increment %3")
                             .arg(s.name)
                             .arg(s.start)
                             .arg(s.increment);
                break;
            case Step::Kind::DropSequence:
                parts << QStringLiteral("-- drop sequence %1").arg(s.name);
                break;
        }
    }
    if (block) {
        parts.prepend(QStringLiteral("-- block (atomic)"));
    }
    if (!sequences.empty()) {
        QStringList seqs;
        // Sequence values take the slots after all binds: with two binds, the first sequence is
        // ?3.
        for (int i = 0; i < int(sequences.size()); ++i)
            seqs << QStringLiteral("?%1 = %2.%3")
                        .arg(params.size() + i + 1)
                        .arg(sequences[i].name, sequences[i].next ? "NEXTVAL" : "CURRVAL");
        parts.prepend(QStringLiteral("-- ") + seqs.join(QStringLiteral(", ")));
    }
    return parts.join(u'\n');
}

// ---------------------------------------------------------------------------------------
// Syntax tree of the statements the system sends.

namespace {

struct Select;
struct Expr;
using ExprP = std::shared_ptr<Expr>;

// One node of an expression tree; which fields are used depends on k. args has a fixed layout per
// kind: Binary [left, right], In [left, list items...], Between [value, low, high], Like [value,
// pattern, escape?], Case [base?] then WHEN/THEN pairs then [else?]. For Seq, negated marks
// CURRVAL; for Func, it marks a call written without parentheses.
struct Expr {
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
    QString text;  // literal, number, bind name, operator, function name
    // Pieces of a dotted column name as written. quoted holds one flag per piece, and nameExpr
    // fills both together.
    QStringList parts;
    std::vector<bool> quoted;
    // outer is set when (+) followed the column in the source.
    bool outer = false, negated = false, distinct = false;
    bool hasBase = false, hasElse = false, hasEscape = false;
    std::vector<ExprP> args;
    std::shared_ptr<Select> sub;
    // Points into the routine registry for Routine nodes; the node does not own it.
    const Routine* routine = nullptr;
    // Offset of the node's first token in the source, used for error positions.
    int pos = 0;
};

ExprP mk(Expr::K k, int pos) {
    auto e = std::make_shared<Expr>();
    e->k = k;
    e->pos = pos;
    return e;
}

// A star item has no expression. A qualified star keeps its qualifier pieces in starQual.
// defaultName holds the expression's own text, used to name the output column when there is no
// alias.
struct Item {
    ExprP e;  // null for * and t.*
    QString alias;
    bool aliasQuoted = false;
    QStringList starQual;
    std::vector<bool> starQuoted;
    QString defaultName;
};

// Named uses schema, name and alias; Derived uses sub and alias; Join uses left, right, joinKind
// and on. on stays null for CROSS JOIN.
struct TableRef {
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
};
using TableP = std::shared_ptr<TableRef>;

// One SELECT block, without set operators or ORDER BY; these belong to Select.
struct Core {
    bool distinct = false;
    std::vector<Item> items;
    std::vector<TableP> from;
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
};

struct OrderItem {
    ExprP e;
    bool desc = false;
    int nulls = 0;  // 0 Oracle's default, 1 first, 2 last
};

// cores and ops interleave: ops[i] joins cores[i] to cores[i + 1], so ops has one element fewer.
// ops already holds the engine spelling, with MINUS stored as EXCEPT.
struct Select {
    std::vector<Core> cores;
    QStringList ops;
    std::vector<OrderItem> order;
};

struct Name {
    QString text;
    bool quoted = false;
};

// The fields used depend on k. tokBegin and tokEnd are token indexes spanning the statement; DDL
// is re-emitted from that range. body holds the statements of a block, and routine with callArgs a
// procedure call.
struct Stmt {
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
    // Both default to 1 when CREATE SEQUENCE omits START WITH or INCREMENT BY.
    double start = 1, increment = 1;
    int tokBegin = 0, tokEnd = 0;
    const Routine* routine = nullptr;
    std::vector<ExprP> callArgs;
};

// Words that cannot serve as unquoted names. isIdent refuses them, so a FROM after a select item
// is never taken as that item's alias.
const QSet<QString>& reserved() {
    static const QSet<QString> words = {
        "SELECT",    "FROM",     "WHERE", "GROUP",   "ORDER",   "HAVING", "UNION", "MINUS",
        "INTERSECT", "AND",      "OR",    "NOT",     "ON",      "JOIN",   "INNER", "LEFT",
        "RIGHT",     "FULL",     "CROSS", "NATURAL", "INTO",    "VALUES", "SET",   "CONNECT",
        "START",     "WHEN",     "THEN",  "ELSE",    "END",     "AS",     "FOR",   "WITH",
        "BY",        "IN",       "IS",    "LIKE",    "BETWEEN", "USING",  "OUTER", "CASE",
        "DISTINCT",  "ALL",      "NULL",  "EXISTS",  "ASC",     "DESC",   "NULLS", "ESCAPE",
        "PRIOR",     "RETURNING"};
    return words;
}

// ---------------------------------------------------------------------------------------

class Parser {
public:
    // sql_ is a reference, so the source text must outlive the parser; it is used only for error
    // positions.
    Parser(const QString& sql, std::vector<Token> toks) : sql_(sql), t_(std::move(toks)) {}

    // Reads one statement, an optional ;, and then requires the End token, so a second statement
    // in the same text fails as unexpected.
    Stmt parseStatement() {
        Stmt s = statement(true);
        accept(";");
        if (peek().kind != TokenKind::End) unexpected();
        return s;
    }

    QStringList params;  // in order of first appearance

private:
    const QString& sql_;
    std::vector<Token> t_;
    size_t p_ = 0;
    QSet<QString> paramKeys_;

    // Looking ahead past the end returns the End token, so lookahead never leaves the vector. take
    // clamps the same way while still advancing p_.
    const Token& peek(size_t ahead = 0) const { return t_[std::min(p_ + ahead, t_.size() - 1)]; }
    const Token& take() { return t_[std::min(p_++, t_.size() - 1)]; }
    bool accept(const char* op) {
        if (peek().is(op)) {
            ++p_;
            return true;
        }
        return false;
    }
    bool acceptWord(const char* w) {
        if (peek().isWord(w)) {
            ++p_;
            return true;
        }
        return false;
    }
    void expect(const char* op) {
        if (!accept(op)) unexpected(QStringLiteral("'%1' esperado").arg(QLatin1String(op)));
    }
    void expectWord(const char* w) {
        if (!acceptWord(w)) unexpected(QStringLiteral("%1 esperado").arg(QLatin1String(w)));
    }
    // Builds the error from the current token and its position. When that token opens a (+) that
    // does not follow a column, this hint replaces the caller's.
    [[noreturn]] void unexpected(QString hint = QString()) {
        const Token& t = peek();
        if (t.is("(") && peek(1).is("+") && peek(2).is(")"))
            hint = QStringLiteral("o marcador de junção externa (+) só pode seguir uma coluna");
        QString what = t.kind == TokenKind::End
                           ? QStringLiteral("fim do comando")
                           : QStringLiteral("'%1'").arg(
                                 t.kind == TokenKind::String ? "'" + t.text + "'" : t.text);
        fail(QStringLiteral("Comando SQL não suportado: %1 inesperado (%2)%3")
                 .arg(what, around(sql_, t.pos),
                      hint.isEmpty() ? QString() : QStringLiteral("; ") + hint));
    }
    // A name is any quoted identifier, or an unquoted one that is not reserved.
    bool isIdent(const Token& t) const {
        return t.kind == TokenKind::QuotedIdent ||
               (t.kind == TokenKind::Ident && !reserved().contains(t.text.toUpper()));
    }
    Name name() {
        const Token& t = peek();
        if (!isIdent(t)) unexpected(QStringLiteral("nome esperado"));
        ++p_;
        return {t.text, t.kind == TokenKind::QuotedIdent};
    }

    // Chooses the statement by its first word or words and records the token range it covers in
    // tokBegin and tokEnd. topLevel is false inside a block, where blocks may not nest. A leading
    // ( starts a parenthesised query.
    Stmt statement(bool topLevel) {
        Stmt s;
        s.tokBegin = int(p_);
        const Token& t = peek();
        if (t.isWord("SELECT") || t.isWord("WITH") || t.is("(")) {
            s.k = Stmt::K::Select;
            s.select = query();
        } else if (acceptWord("INSERT")) {
            s.k = Stmt::K::Insert;
            expectWord("INTO");
            // The INSERT target takes no alias, while UPDATE and DELETE allow one.
            s.table = tableName(false);
            if (accept("(")) {
                do s.cols.push_back(columnName());
                while (accept(","));
                expect(")");
            }
            // VALUES holds a single row. Without VALUES the rest must be a query, as in INSERT
            // INTO t SELECT ...
            if (acceptWord("VALUES")) {
                expect("(");
                do s.values.push_back(expr());
                while (accept(","));
                expect(")");
            } else {
                s.select = query();
            }
        } else if (acceptWord("UPDATE")) {
            s.k = Stmt::K::Update;
            s.table = tableName(true);
            expectWord("SET");
            do {
                Name c = columnName();
                expect("=");
                s.sets.emplace_back(c, expr());
            } while (accept(","));
            if (acceptWord("WHERE")) s.where = expr();
        } else if (acceptWord("DELETE")) {
            s.k = Stmt::K::Delete;
            // FROM is optional after DELETE.
            acceptWord("FROM");
            s.table = tableName(true);
            if (acceptWord("WHERE")) s.where = expr();
        } else if (t.isWord("BEGIN") || t.isWord("DECLARE")) {
            // Nested blocks and DECLARE are refused before BEGIN is consumed, so the error points
            // at that word.
            if (!topLevel) unexpected(QStringLiteral("blocos aninhados não são suportados"));
            if (t.isWord("DECLARE"))
                unexpected(QStringLiteral("blocos com DECLARE não são suportados"));
            ++p_;
            s.k = Stmt::K::Block;
            // Every body statement must end with ;, and the loop stops at END. A missing END
            // reaches the End token and fails.
            while (!peek().isWord("END")) {
                if (peek().isWord("EXCEPTION"))
                    unexpected(QStringLiteral("tratamento de EXCEPTION não é suportado"));
                if (peek().kind == TokenKind::End) unexpected(QStringLiteral("END esperado"));
                s.body.push_back(blockStatement());
                expect(";");
            }
            expectWord("END");
        } else if (acceptWord("COMMIT")) {
            s.k = Stmt::K::Commit;
            acceptWord("WORK");
        } else if (acceptWord("ROLLBACK")) {
            s.k = Stmt::K::Rollback;
            acceptWord("WORK");
        } else if (t.isWord("SET") && peek(1).isWord("ROLE")) {
            p_ += 2;
            s.k = Stmt::K::SetRole;
            s.name = name().text.toUpper();
            expectWord("IDENTIFIED");
            expectWord("BY");
            // The password may be a plain or quoted name or a number, but not a string literal.
            const Token& pw = take();
            if (pw.kind != TokenKind::Ident && pw.kind != TokenKind::QuotedIdent &&
                pw.kind != TokenKind::Number)
                fail(QStringLiteral("SET ROLE: senha esperada após IDENTIFIED BY"));
            s.password = pw.text;
        } else if (t.isWord("CREATE") && peek(1).isWord("SEQUENCE")) {
            p_ += 2;
            s.k = Stmt::K::CreateSeq;
            s.name = qualifiedName();
            // Options may come in any order. START WITH and INCREMENT BY are kept; the others are
            // accepted and dropped, and CACHE, MAXVALUE and MINVALUE have their number read and
            // dropped too. The first word that is not an option ends the loop.
            for (;;) {
                if (acceptWord("START")) {
                    expectWord("WITH");
                    s.start = signedNumber();
                } else if (acceptWord("INCREMENT")) {
                    expectWord("BY");
                    s.increment = signedNumber();
                } else if (acceptWord("NOCACHE") || acceptWord("NOCYCLE") ||
                           acceptWord("NOORDER") || acceptWord("ORDER") ||
                           acceptWord("NOMAXVALUE") || acceptWord("NOMINVALUE")) {
                } else if (acceptWord("CACHE") || acceptWord("MAXVALUE") ||
                           acceptWord("MINVALUE")) {
                    signedNumber();
                } else {
                    break;
                }
            }
        } else if (t.isWord("DROP") && peek(1).isWord("SEQUENCE")) {
            p_ += 2;
            s.k = Stmt::K::DropSeq;
            s.name = qualifiedName();
        } else if (t.isWord("CREATE") || t.isWord("DROP") || t.isWord("ALTER")) {
            s.k = Stmt::K::Ddl;
            while (peek().kind != TokenKind::End &&
                   !(peek().is(";") && peek(1).kind == TokenKind::End))
                ++p_;
        } else {
            unexpected(QStringLiteral("comando desconhecido"));
        }
        s.tokEnd = int(p_);
        return s;
    }

    // Inside a block only NULL, INSERT, UPDATE, DELETE, COMMIT, ROLLBACK or a call of a registered
    // procedure are accepted; a SELECT is refused.
    Stmt blockStatement() {
        const Token& t = peek();
        if (t.isWord("NULL")) {
            ++p_;
            Stmt s;
            s.k = Stmt::K::Null;
            return s;
        }
        if (t.isWord("SELECT") || t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE") ||
            t.isWord("COMMIT") || t.isWord("ROLLBACK")) {
            Stmt s = statement(false);
            if (s.k == Stmt::K::Select)
                unexpected(QStringLiteral("SELECT dentro de bloco não é suportado"));
            return s;
        }
        // A procedure call: name[(args)]
        Stmt s;
        s.k = Stmt::K::Call;
        int pos = peek().pos;
        QString qn = qualifiedName();
        // The name is looked up with its unquoted pieces upper-cased. An unknown procedure fails
        // at parse time, before any step exists.
        s.routine = RoutineRegistry::instance().find(qn);
        if (!s.routine)
            fail(QStringLiteral("Procedimento desconhecido: %1 (%2)").arg(qn, around(sql_, pos)));
        if (accept("(")) {
            if (!accept(")")) {
                do s.callArgs.push_back(expr());
                while (accept(","));
                expect(")");
            }
        }
        // Both the form with parentheses and the bare form are checked against the routine's
        // argument bounds.
        checkArity(s.routine, int(s.callArgs.size()), pos);
        return s;
    }

    // The message gives the expected count as a single number, or as a range when the bounds
    // differ.
    void checkArity(const Routine* r, int n, int pos) {
        if (n < r->minArgs || n > r->maxArgs)
            fail(QStringLiteral("%1 recebe %2 argumento(s), não %3 (%4)")
                     .arg(r->name)
                     .arg(r->minArgs == r->maxArgs
                              ? QString::number(r->minArgs)
                              : QStringLiteral("%1 a %2").arg(r->minArgs).arg(r->maxArgs))
                     .arg(n)
                     .arg(around(sql_, pos)));
    }

    // A number with an optional leading minus, as in START WITH -1.
    double signedNumber() {
        bool neg = accept("-");
        const Token& t = take();
        if (t.kind != TokenKind::Number) unexpected(QStringLiteral("número esperado"));
        return neg ? -t.text.toDouble() : t.text.toDouble();
    }

    // Joins the pieces with dots, upper-casing those that were not quoted: seq.x gives SEQ.X, and
    // "a".b gives a.B.
    QString qualifiedName() {
        QStringList parts;
        do {
            Name n = name();
            parts << (n.quoted ? n.text : n.text.toUpper());
        } while (accept("."));
        return parts.join(u'.');
    }

    // Only the last piece is kept, so t.col and s.t.col both name col.
    Name columnName() {
        Name n = name();
        // Oracle lets SET and column lists qualify the column; the engine does not.
        while (accept(".")) n = name();
        return n;
    }

    // Reads schema.table or just table. A two-part name followed by @ is refused.
    TableP tableName(bool allowAlias) {
        auto tr = std::make_shared<TableRef>();
        tr->pos = peek().pos;
        Name first = name();
        if (accept(".")) {
            Name second = name();
            if (peek().is("@")) unexpected(QStringLiteral("database links não são suportados"));
            tr->schema = first.text;
            tr->name = second.text;
            tr->nameQuoted = second.quoted;
        } else {
            tr->name = first.text;
            tr->nameQuoted = first.quoted;
        }
        if (allowAlias) {
            acceptWord("AS");
            if (isIdent(peek())) {
                Name a = name();
                tr->alias = a.text;
                tr->aliasQuoted = a.quoted;
            }
        }
        return tr;
    }

    // query := core { set-op core } [ORDER BY ...]
    std::shared_ptr<Select> query() {
        // Set operators chain left to right and keep no grouping of their own; ORDER BY applies to
        // the whole chain. WITH and FOR UPDATE are refused.
        if (peek().isWord("WITH")) unexpected(QStringLiteral("WITH não é suportado"));
        auto s = std::make_shared<Select>();
        s->cores.push_back(core());
        for (;;) {
            if (acceptWord("UNION")) {
                s->ops << (acceptWord("ALL") ? QStringLiteral("UNION ALL")
                                             : QStringLiteral("UNION"));
            } else if (acceptWord("MINUS")) {
                s->ops << QStringLiteral("EXCEPT");
            } else if (acceptWord("INTERSECT")) {
                s->ops << QStringLiteral("INTERSECT");
            } else {
                break;
            }
            s->cores.push_back(core());
        }
        if (acceptWord("ORDER")) {
            expectWord("BY");
            do {
                OrderItem o;
                o.e = expr();
                if (acceptWord("DESC"))
                    o.desc = true;
                else
                    acceptWord("ASC");
                // After NULLS only FIRST or LAST is accepted; any other word fails.
                if (acceptWord("NULLS")) {
                    if (acceptWord("FIRST"))
                        o.nulls = 1;
                    else if (acceptWord("LAST"))
                        o.nulls = 2;
                    else
                        unexpected();
                }
                s->order.push_back(o);
            } while (accept(","));
        }
        if (peek().isWord("FOR")) unexpected(QStringLiteral("FOR UPDATE não é suportado"));
        return s;
    }

    Core core() {
        Core c;
        expectWord("SELECT");
        // UNIQUE is taken as DISTINCT, and ALL is accepted and dropped.
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            c.distinct = true;
        else
            acceptWord("ALL");
        do c.items.push_back(selectItem());
        while (accept(","));
        // INTO after the select list is refused, as is CONNECT BY or START WITH where GROUP BY may
        // come.
        if (acceptWord("INTO")) unexpected(QStringLiteral("SELECT INTO não é suportado"));
        if (acceptWord("FROM")) {
            do c.from.push_back(fromItem());
            while (accept(","));
        }
        if (acceptWord("WHERE")) c.where = expr();
        if (peek().isWord("CONNECT") || peek().isWord("START"))
            unexpected(QStringLiteral("CONNECT BY não é suportado"));
        if (acceptWord("GROUP")) {
            expectWord("BY");
            do c.groupBy.push_back(expr());
            while (accept(","));
        }
        if (acceptWord("HAVING")) c.having = expr();
        return c;
    }

    Item selectItem() {
        Item it;
        // * or qualifier.*
        if (accept("*")) return it;
        // First tries a star item: a bare * or name[.name...].*. If the dotted names do not end in
        // .*, p_ goes back to save and the item is parsed as an expression, so t.col re-reads from
        // t.
        size_t save = p_;
        if (isIdent(peek())) {
            QStringList q;
            std::vector<bool> qq;
            for (;;) {
                if (!isIdent(peek())) break;
                q << peek().text;
                qq.push_back(peek().kind == TokenKind::QuotedIdent);
                ++p_;
                if (!accept(".")) break;
                if (accept("*")) {
                    it.starQual = q;
                    it.starQuoted = qq;
                    return it;
                }
            }
            p_ = save;
        }
        size_t begin = p_;
        it.e = expr();
        // defaultName is built from exactly the tokens the expression consumed, before any alias.
        it.defaultName = defaultName(begin, p_);
        if (acceptWord("AS")) {
            Name a = name();
            it.alias = a.text;
            it.aliasQuoted = a.quoted;
        } else if (isIdent(peek())) {
            Name a = name();
            it.alias = a.text;
            it.aliasQuoted = a.quoted;
        }
        return it;
    }

    // Oracle names an expression column after its text: upper case, without blanks.
    QString defaultName(size_t begin, size_t end) const {
        // Concatenates the tokens without spaces: unquoted names upper-cased, strings re-quoted,
        // binds with their colon. The result is cut to 30 characters, so nvl(a, 0) gives NVL(A,0).
        QString s;
        for (size_t i = begin; i < end; ++i) {
            const Token& t = t_[i];
            switch (t.kind) {
                case TokenKind::Ident:
                    s += t.text.toUpper();
                    break;
                case TokenKind::QuotedIdent:
                    s += t.text;
                    break;
                case TokenKind::String:
                    s += quotedLiteral(t.text);
                    break;
                case TokenKind::Bind:
                    s += u':' + t.text;
                    break;
                default:
                    s += t.text;
            }
        }
        return s.left(30);
    }

    // One table factor followed by any number of joins, built left-deep: a JOIN b JOIN c becomes
    // (a JOIN b) JOIN c. Every join except CROSS JOIN needs an ON clause.
    TableP fromItem() {
        TableP left = tableFactor();
        for (;;) {
            QString kind;
            if (acceptWord("JOIN"))
                kind = QStringLiteral("JOIN");
            else if (peek().isWord("INNER") && peek(1).isWord("JOIN"))
                p_ += 2, kind = QStringLiteral("JOIN");
            else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
                // LEFT, RIGHT or FULL is kept in upper case and OUTER is dropped, so LEFT OUTER
                // JOIN becomes LEFT JOIN.
                kind = take().text.toUpper();
                acceptWord("OUTER");
                expectWord("JOIN");
                kind += QStringLiteral(" JOIN");
            } else if (peek().isWord("CROSS") && peek(1).isWord("JOIN")) {
                p_ += 2;
                kind = QStringLiteral("CROSS JOIN");
            } else if (peek().isWord("NATURAL")) {
                unexpected(QStringLiteral("NATURAL JOIN não é suportado"));
            } else {
                break;
            }
            auto j = std::make_shared<TableRef>();
            j->k = TableRef::K::Join;
            j->left = left;
            j->right = tableFactor();
            j->joinKind = kind;
            if (kind != u"CROSS JOIN") {
                if (peek().isWord("USING"))
                    unexpected(QStringLiteral("JOIN ... USING não é suportado"));
                expectWord("ON");
                j->on = expr();
            }
            left = j;
        }
        return left;
    }

    TableP tableFactor() {
        // A parenthesis opens either a derived table, which may take an alias, or a parenthesised
        // join, which is returned as it is without an alias.
        if (peek().is("(")) {
            auto tr = std::make_shared<TableRef>();
            tr->pos = peek().pos;
            ++p_;
            if (peek().isWord("SELECT") || peek().isWord("WITH") || peek().is("(")) {
                tr->k = TableRef::K::Derived;
                tr->sub = query();
                expect(")");
            } else {
                TableP inner = fromItem();
                expect(")");
                return inner;
            }
            acceptWord("AS");
            if (isIdent(peek())) {
                Name a = name();
                tr->alias = a.text;
                tr->aliasQuoted = a.quoted;
            }
            return tr;
        }
        return tableName(true);
    }

    // ---- expressions, by Oracle's precedence
    ExprP expr() { return orExpr(); }

    ExprP binary(const QString& op, ExprP l, ExprP r, int pos) {
        auto e = mk(Expr::K::Binary, pos);
        e->text = op;
        e->args = {std::move(l), std::move(r)};
        return e;
    }

    // Strength rises down the chain: OR, AND, NOT, comparison, additive (+, -, ||),
    // multiplicative, then unary sign. Each loop here associates to the left.
    ExprP orExpr() {
        ExprP l = andExpr();
        while (peek().isWord("OR")) {
            int pos = take().pos;
            l = binary(QStringLiteral("OR"), l, andExpr(), pos);
        }
        return l;
    }
    ExprP andExpr() {
        ExprP l = notExpr();
        while (peek().isWord("AND")) {
            int pos = take().pos;
            l = binary(QStringLiteral("AND"), l, notExpr(), pos);
        }
        return l;
    }
    ExprP notExpr() {
        if (peek().isWord("NOT")) {
            int pos = take().pos;
            auto e = mk(Expr::K::Unary, pos);
            e->text = QStringLiteral("NOT");
            // NOT recurses into itself, so NOT NOT x nests two nodes.
            e->args = {notExpr()};
            return e;
        }
        return comparison();
    }
    ExprP comparison() {
        if (peek().isWord("EXISTS")) {
            int pos = take().pos;
            expect("(");
            auto e = mk(Expr::K::Exists, pos);
            e->sub = query();
            expect(")");
            return e;
        }
        // At most one comparison operator per operand pair; a second = after a = b is left for the
        // caller.
        ExprP l = additive();
        const Token& t = peek();
        int pos = t.pos;
        static const char* const cmp[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        for (const char* op : cmp) {
            if (t.is(op)) {
                ++p_;
                if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
                    unexpected(QStringLiteral("comparação com ANY/ALL não é suportada"));
                QString o = QString::fromLatin1(op);
                // != and ^= are stored as <>, so the renderer meets only one spelling.
                if (o == u"!=" || o == u"^=") o = QStringLiteral("<>");
                return binary(o, l, additive(), pos);
            }
        }
        if (acceptWord("IS")) {
            auto e = mk(Expr::K::IsNull, pos);
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->args = {l};
            return e;
        }
        bool neg = false;
        if (peek().isWord("NOT") &&
            (peek(1).isWord("LIKE") || peek(1).isWord("IN") || peek(1).isWord("BETWEEN"))) {
            ++p_;
            neg = true;
        }
        if (acceptWord("LIKE")) {
            auto e = mk(Expr::K::Like, pos);
            e->negated = neg;
            e->args = {l, additive()};
            if (acceptWord("ESCAPE")) {
                e->args.push_back(additive());
                e->hasEscape = true;
            }
            return e;
        }
        // The bounds are read as additive expressions, so the AND between them is not taken as a
        // logical AND.
        if (acceptWord("BETWEEN")) {
            auto e = mk(Expr::K::Between, pos);
            e->negated = neg;
            ExprP lo = additive();
            expectWord("AND");
            e->args = {l, lo, additive()};
            return e;
        }
        // Holds either a subquery or a list of full expressions after the left operand.
        if (acceptWord("IN")) {
            auto e = mk(Expr::K::In, pos);
            e->negated = neg;
            e->args = {l};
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
        if (neg) unexpected();
        return l;
    }
    // || shares the level of + and - and associates to the left: a || b + c reads as (a || b) + c.
    ExprP additive() {
        ExprP l = multiplicative();
        for (;;) {
            const Token& t = peek();
            if (t.is("+") || t.is("-") || t.is("||")) {
                ++p_;
                l = binary(t.text, l, multiplicative(), t.pos);
            } else {
                return l;
            }
        }
    }
    ExprP multiplicative() {
        ExprP l = unary();
        for (;;) {
            const Token& t = peek();
            if (t.is("*") || t.is("/")) {
                ++p_;
                l = binary(t.text, l, unary(), t.pos);
            } else {
                return l;
            }
        }
    }
    ExprP unary() {
        // A sign recurses, so --x becomes two nested unary nodes.
        if (peek().is("-") || peek().is("+")) {
            const Token& t = take();
            auto e = mk(Expr::K::Unary, t.pos);
            e->text = t.text;
            e->args = {unary()};
            return e;
        }
        return primary();
    }

    ExprP primary() {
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
            case TokenKind::Bind: {
                ++p_;
                auto e = mk(Expr::K::Bind, pos);
                e->text = t.text;
                QString key = t.text.toUpper();
                if (!paramKeys_.contains(key)) {
                    paramKeys_.insert(key);
                    params << t.text;
                }
                return e;
            }
            case TokenKind::Op:
                // A parenthesis holds a subquery or one grouped expression. The grouping itself
                // leaves no node, because the renderer adds parentheses from the precedence
                // levels.
                if (t.is("(")) {
                    ++p_;
                    if (peek().isWord("SELECT") || peek().isWord("WITH")) {
                        auto e = mk(Expr::K::Subquery, pos);
                        e->sub = query();
                        expect(")");
                        return e;
                    }
                    ExprP inner = expr();
                    // Tuple lists such as (a, b) are refused here.
                    if (peek().is(","))
                        unexpected(QStringLiteral(
                            "listas de valores entre parênteses não são suportadas aqui"));
                    expect(")");
                    return inner;
                }
                if (t.is("*")) {
                    ++p_;
                    return mk(Expr::K::Star, pos);
                }
                unexpected();
            case TokenKind::Ident:
                if (t.isWord("NULL")) {
                    ++p_;
                    return mk(Expr::K::Null, pos);
                }
                if (t.isWord("CASE")) return caseExpr();
                // A DATE 'y-m-d' literal becomes TO_DATE(text, 'YYYY-MM-DD'). The text node takes
                // the string's position and the format node takes that of DATE.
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
                // Any other reserved word cannot start an expression.
                if (reserved().contains(t.text.toUpper())) unexpected();
                return nameExpr();
            case TokenKind::QuotedIdent:
                return nameExpr();
            case TokenKind::End:
                unexpected();
        }
        unexpected();
    }

    // Fills args as an optional base, then WHEN/THEN pairs, then an optional ELSE last; hasBase
    // and hasElse tell the renderer where the pairs start and end.
    ExprP caseExpr() {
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
    ExprP nameExpr() {
        int pos = peek().pos;
        QStringList parts;
        std::vector<bool> quoted;
        for (;;) {
            const Token& t = take();
            parts << t.text;
            quoted.push_back(t.kind == TokenKind::QuotedIdent);
            if (!peek().is(".")) break;
            ++p_;
            // After a dot any identifier is accepted, even a reserved word, as well as a quoted
            // name.
            if (!isIdent(peek()) && !(peek().kind == TokenKind::Ident))
                unexpected(QStringLiteral("nome esperado após '.'"));
        }
        if (peek().is("@")) unexpected(QStringLiteral("database links não são suportados"));
        QStringList upper;
        for (int i = 0; i < parts.size(); ++i) upper << (quoted[i] ? parts[i] : parts[i].toUpper());
        const QString last = upper.last();
        // A last piece NEXTVAL or CURRVAL, unquoted and after at least one other piece, makes a
        // sequence use. Its name is the other pieces, upper-cased unless quoted, so s.seq.nextval
        // gives S.SEQ.
        if (parts.size() >= 2 && !quoted.back() && (last == u"NEXTVAL" || last == u"CURRVAL")) {
            auto e = mk(Expr::K::Seq, pos);
            QStringList seq = upper.mid(0, upper.size() - 1);
            e->text = seq.join(u'.');
            e->negated = last == u"CURRVAL";  // reused as "is CURRVAL"
            return e;
        }
        const QString qualified = upper.join(u'.');
        // A (+) right after the name is the outer-join marker, not a call; three tokens of
        // lookahead tell the two apart.
        const bool outerMark = peek().is("(") && peek(1).is("+") && peek(2).is(")");
        if (peek().is("(") && !outerMark) {
            ++p_;
            auto e = mk(Expr::K::Func, pos);
            e->text = qualified;
            // A call of a registered routine becomes a Routine node. Any other name stays Func and
            // is checked only when rendered.
            e->routine = RoutineRegistry::instance().find(qualified);
            if (e->routine) e->k = Expr::K::Routine;
            if (!accept(")")) {
                if (acceptWord("DISTINCT"))
                    e->distinct = true;
                else
                    acceptWord("ALL");
                do e->args.push_back(expr());
                while (accept(","));
                expect(")");
            }
            // A procedure inside an expression is refused, and a function's argument count is
            // checked against its bounds.
            if (e->routine) {
                if (e->routine->kind != Routine::Kind::Function)
                    fail(QStringLiteral(
                             "%1 é um procedimento e não pode ser usado em expressão (%2)")
                             .arg(qualified, around(sql_, pos)));
                checkArity(e->routine, int(e->args.size()), pos);
            }
            if (peek().isWord("OVER"))
                unexpected(QStringLiteral("funções analíticas (OVER) não são suportadas"));
            return e;
        }
        // A registered function may also be written without parentheses, which means zero
        // arguments.
        if (const Routine* r = RoutineRegistry::instance().find(qualified)) {
            if (r->kind == Routine::Kind::Function) {
                auto e = mk(Expr::K::Routine, pos);
                e->text = qualified;
                e->routine = r;
                checkArity(r, 0, pos);
                return e;
            }
        }
        // Pseudo-columns are recognised only as one unquoted word, so t.SYSDATE and "SYSDATE"
        // remain columns.
        if (parts.size() == 1 && !quoted[0]) {
            static const QSet<QString> pseudo = {"SYSDATE", "USER", "CURRENT_DATE", "SYSTIMESTAMP"};
            if (pseudo.contains(last)) {
                auto e = mk(Expr::K::Func, pos);
                e->text = last;
                e->negated = true;  // no parentheses in the source
                return e;
            }
            if (last == u"ROWNUM" || last == u"LEVEL")
                fail(QStringLiteral("Pseudo-coluna %1 não é suportada (%2)")
                         .arg(last, around(sql_, pos)));
        }
        auto e = mk(Expr::K::Column, pos);
        e->parts = parts;
        e->quoted = quoted;
        if (outerMark) {  // Oracle's outer-join marker: column (+)
            // Consumes the three marker tokens ( + ).
            p_ += 3;
            e->outer = true;
        }
        return e;
    }
};

// ---------------------------------------------------------------------------------------
// Rendering for SQLite.

QString quoteName(const QString& n, bool quoted) {
    // An unquoted source name is upper-cased before quoting, as Oracle folds it: emp becomes
    // "EMP", while a quoted "emp" keeps its case.
    return quotedName(quoted ? n : n.toUpper());
}

// expr wraps a node in parentheses when its strength is below what its place requires.
enum Prec { POr = 1, PAnd = 2, PNot = 3, PCmp = 4, PAdd = 6, PMul = 7, PUnary = 8, PAtom = 10 };

// What resolve knows about one FROM item while placing (+) conditions. For named tables the
// columns are fetched lazily from the catalog.
struct FromInfo {
    QString exposed;  // the name columns qualify it by, upper case unless quoted
    QString engine;   // engine table, for named tables
    QStringList columns;
    bool columnsKnown = false;
};

// Writes the tree as engine SQL. It keeps the source text for error positions and the Translation,
// whose params give the bind slots and whose sequences it fills. It may also hold a catalog
// connection that lists table columns. singleRow_ and outerAllowed_ are saved and restored around
// nested parts, so each applies only to its own level.
class Renderer {
public:
    Renderer(const QString& sql, Translation& tr, Connection* catalog)
        : sql_(sql), tr_(tr), catalog_(catalog) {}

    QString select(const Select& s) {
        QStringList parts;
        for (size_t i = 0; i < s.cores.size(); ++i) {
            // ops[i - 1] goes on a new line before the core it joins to the previous one.
            if (i) parts << u'\n' + s.ops[int(i - 1)];
            parts << core(s.cores[i]);
        }
        QString out = parts.join(u' ');
        if (!s.order.empty()) {
            QStringList items;
            for (const OrderItem& o : s.order) {
                QString it = expr(*o.e, 0);
                it += o.desc ? QLatin1String(" DESC") : QLatin1String(" ASC");
                // Oracle sorts nulls as the largest value.
                int nulls = o.nulls ? o.nulls : (o.desc ? 1 : 2);
                // Without a NULLS clause, DESC gets NULLS FIRST and ASC gets NULLS LAST: x DESC
                // renders as x DESC NULLS FIRST, and plain x as x ASC NULLS LAST.
                it += nulls == 1 ? QLatin1String(" NULLS FIRST") : QLatin1String(" NULLS LAST");
                items << it;
            }
            out += QLatin1String("\nORDER BY ") + items.join(QLatin1String(", "));
        }
        return out;
    }

    QString insert(const Stmt& s) {
        // The INSERT target carries no alias. A VALUES row is rendered with singleRow_ on, so
        // NEXTVAL and CURRVAL are accepted there; INSERT ... SELECT follows each core's own rule.
        QString out = QLatin1String("INSERT INTO ") + tableOnly(*s.table);
        if (!s.cols.empty()) {
            QStringList cols;
            for (const Name& c : s.cols) cols << quoteName(c.text, c.quoted);
            out += QLatin1String(" (") + cols.join(QLatin1String(", ")) + u')';
        }
        if (s.select) {
            out += u' ' + select(*s.select);
        } else {
            QStringList vals;
            bool saved = singleRow_;
            singleRow_ = true;
            for (const ExprP& v : s.values) vals << expr(*v, 0);
            singleRow_ = saved;
            out += QLatin1String(" VALUES (") + vals.join(QLatin1String(", ")) + u')';
        }
        return out;
    }

    QString update(const Stmt& s) {
        // UPDATE and DELETE go through table(), which keeps an alias. A schema-qualified target
        // without an alias is aliased by its bare name, so t.col in WHERE still resolves.
        QString out = QLatin1String("UPDATE ") + table(*s.table) + QLatin1String(" SET ");
        QStringList sets;
        for (const auto& [c, e] : s.sets)
            sets << quoteName(c.text, c.quoted) + QLatin1String(" = ") + expr(*e, 0);
        out += sets.join(QLatin1String(", "));
        if (s.where) out += QLatin1String(" WHERE ") + expr(*s.where, 0);
        return out;
    }

    QString remove(const Stmt& s) {
        QString out = QLatin1String("DELETE FROM ") + table(*s.table);
        if (s.where) out += QLatin1String(" WHERE ") + expr(*s.where, 0);
        return out;
    }

    QString callArgs(const Stmt& s) {
        // The arguments of a procedure call become one SELECT of their values, with singleRow_ on
        // so NEXTVAL may appear; no arguments gives an empty string.
        if (s.callArgs.empty()) return QString();
        QStringList vals;
        bool saved = singleRow_;
        singleRow_ = true;
        for (const ExprP& v : s.callArgs) vals << expr(*v, 0);
        singleRow_ = saved;
        return QLatin1String("SELECT ") + vals.join(QLatin1String(", "));
    }

    QString ddl(const std::vector<Token>& toks, int begin, int end) {
        // Words in this set are emitted upper case and unquoted as keywords; every other unquoted
        // name is upper-cased and quoted by ddlTokens.
        static const QSet<QString> words = {"CREATE",     "TABLE",      "INDEX",    "UNIQUE",
                                            "ON",         "PRIMARY",    "KEY",      "FOREIGN",
                                            "REFERENCES", "CONSTRAINT", "NOT",      "NULL",
                                            "DEFAULT",    "CHECK",      "DROP",     "ALTER",
                                            "ADD",        "COLUMN",     "CASCADE",  "DELETE",
                                            "UPDATE",     "SET",        "IF",       "EXISTS",
                                            "AND",        "OR",         "IN",       "BETWEEN",
                                            "LIKE",       "IS",         "ASC",      "DESC",
                                            "NUMBER",     "VARCHAR2",   "VARCHAR",  "CHAR",
                                            "NCHAR",      "NVARCHAR2",  "DATE",     "TIMESTAMP",
                                            "BLOB",       "CLOB",       "NCLOB",    "RAW",
                                            "LONG",       "INTEGER",    "INT",      "FLOAT",
                                            "DECIMAL",    "NUMERIC",    "SMALLINT", "REAL",
                                            "DOUBLE",     "PRECISION",  "BYTE",     "LENGTH",
                                            "UPPER",      "LOWER",      "TRIM",     "SUBSTR",
                                            "RENAME",     "TO",         "NO",       "ACTION",
                                            "TRIGGER",    "BEFORE",     "AFTER",    "INSTEAD",
                                            "OF",         "FOR",        "EACH",     "ROW",
                                            "BEGIN",      "END",        "SELECT",   "FROM",
                                            "WHERE",      "RAISE",      "ABORT",    "WHEN",
                                            "THEN",       "ELSE",       "CASE",     "NEW",
                                            "OLD",        "VALUES",     "INSERT",   "INTO",
                                            "VIEW",       "AS",         "COLLATE",  "AUTOINCREMENT",
                                            "WITHOUT",    "ROWID",      "TEMP",     "TEMPORARY",
                                            "ENABLE",     "DISABLE",    "USING",    "COUNT",
                                            "IFNULL"};
        // CREATE TABLE: the engine ignores declared lengths; each text column gets a CHECK
        // so that a value too large is refused, as on Oracle.
        if (end - begin > 3 && toks[size_t(begin)].isWord("CREATE") &&
            toks[size_t(begin + 1)].isWord("TABLE")) {
            int open = begin;
            while (open < end && !toks[size_t(open)].is("(")) ++open;
            if (open < end) {
                QStringList parts;
                parts << ddlTokens(toks, begin, open + 1, words);
                // depth counts nested parentheses inside the list, so the comma in NUMBER(10,2)
                // does not end a column.
                int depth = 0, segment = open + 1;
                QStringList segments;
                for (int i = open + 1; i < end; ++i) {
                    const Token& t = toks[size_t(i)];
                    if (t.is("("))
                        ++depth;
                    else if (t.is(")") && depth > 0)
                        --depth;
                    else if ((t.is(",") || t.is(")")) && depth == 0) {
                        // Each top-level segment between commas is one column or constraint
                        // definition.
                        segments << columnDefinition(toks, segment, i, words);
                        segment = i + 1;
                        // At the parenthesis closing the list, everything from that ) to the end
                        // is re-emitted unchanged, and the pieces are joined with spaces.
                        if (t.is(")")) {
                            parts << segments.join(QLatin1String(", "))
                                  << ddlTokens(toks, i, end, words);
                            return parts.join(u' ');
                        }
                    }
                }
            }
        }
        // Any other DDL, or a CREATE TABLE without a column list, is only re-emitted token by
        // token.
        return ddlTokens(toks, begin, end, words);
    }

    QString columnDefinition(const std::vector<Token>& toks, int b, int e,
                             const QSet<QString>& words) {
        // For a text column, appends a length CHECK using the number in the fourth token. nome
        // VARCHAR2(60) NOT NULL ends up with CHECK (LENGTH("NOME") <= 60).
        QString def = ddlTokens(toks, b, e, words);
        // Fewer than five tokens cannot hold name, type, (, length and ), so the definition is
        // returned as it is.
        if (e - b < 5) return def;
        const Token& name = toks[size_t(b)];
        const Token& type = toks[size_t(b + 1)];
        static const QSet<QString> texts = {"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2", "NCHAR"};
        static const QSet<QString> constraints = {"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE",
                                                  "CHECK"};
        // A table constraint starting with CONSTRAINT, PRIMARY, FOREIGN, UNIQUE or CHECK gets no
        // length check.
        if (name.kind == TokenKind::Ident && constraints.contains(name.text.toUpper())) return def;
        if (type.kind != TokenKind::Ident || !texts.contains(type.text.toUpper()) ||
            !toks[size_t(b + 2)].is("(") || toks[size_t(b + 3)].kind != TokenKind::Number)
            return def;
        return def + QStringLiteral(" CHECK (LENGTH(%1) <= %2)")
                         .arg(quoteName(name.text, name.kind == TokenKind::QuotedIdent),
                              toks[size_t(b + 3)].text);
    }

    QString ddlTokens(const std::vector<Token>& toks, int begin, int end,
                      const QSet<QString>& words) {
        // Emits the tokens separated by spaces, then removes the spaces around dots so dotted
        // names join back together.
        QStringList out;
        for (int i = begin; i < end; ++i) {
            const Token& t = toks[size_t(i)];
            switch (t.kind) {
                case TokenKind::Ident: {
                    // VARCHAR2(60 CHAR): the engine takes only the number.
                    if ((t.isWord("CHAR") || t.isWord("BYTE")) && i > begin &&
                        toks[size_t(i - 1)].kind == TokenKind::Number && i + 1 < end &&
                        toks[size_t(i + 1)].is(")"))
                        break;
                    // SCHEMA.NAME with a known schema becomes the single engine table name, and
                    // the dot and name tokens are skipped; for schema s and table t it gives
                    // "S__T".
                    if (i + 2 < end && toks[size_t(i + 1)].is(".") && isSchema(t.text) &&
                        (toks[size_t(i + 2)].kind == TokenKind::Ident ||
                         toks[size_t(i + 2)].kind == TokenKind::QuotedIdent)) {
                        out << quoteName(
                            Translator::engineTableName(t.text, toks[size_t(i + 2)].text), false);
                        i += 2;
                    } else if (t.isWord("SYSDATE")) {
                        // SYSDATE becomes the local time in parentheses; the engine requires
                        // parentheses around an expression in DEFAULT.
                        out << QStringLiteral("(datetime('now','localtime'))");
                    } else if (words.contains(t.text.toUpper())) {
                        out << t.text.toUpper();
                    } else {
                        out << quoteName(t.text, false);
                    }
                    break;
                }
                case TokenKind::QuotedIdent:
                    out << quoteName(t.text, true);
                    break;
                case TokenKind::String:
                    out << quotedLiteral(t.text);
                    break;
                case TokenKind::Bind:
                    // A bind inside DDL fails, since DDL has no parameters to fill.
                    fail(QStringLiteral("Parâmetros não são aceitos em DDL"));
                default:
                    out << t.text;
            }
        }
        return out.join(u' ').replace(QLatin1String(" . "), QLatin1String("."));
    }

    static bool isSchema(const QString& n) { return Translator::isSchema(n); }

private:
    // sql_ is used only for error positions. catalog_ may be null, in which case resolve learns no
    // table columns.
    const QString& sql_;
    Translation& tr_;
    Connection* catalog_;
    // True while rendering a part that yields one row: no FROM, FROM DUAL, a VALUES row, or call
    // arguments. Sequence uses are accepted only then.
    bool singleRow_ = false;
    // True only while outerJoinFrom renders its ON and WHERE conditions, so a (+) column anywhere
    // else fails.
    bool outerAllowed_ = false;
    // Numbers derived tables without an alias across the whole statement.
    int derivedCount_ = 0;

    QString engineOf(const TableRef& t) const {
        // A schema that is not in the schema list fails. Without a schema, a quoted name keeps its
        // case and an unquoted one is upper-cased.
        if (!t.schema.isEmpty() && !isSchema(t.schema))
            fail(QStringLiteral("Esquema desconhecido: %1 (%2)")
                     .arg(t.schema.toUpper(), around(sql_, t.pos)));
        if (t.schema.isEmpty()) return t.nameQuoted ? t.name : t.name.toUpper();
        return Translator::engineTableName(t.schema, t.name);
    }

    QString tableOnly(const TableRef& t) const { return quoteName(engineOf(t), true); }

    // A schema-qualified table is exposed under its bare name, as on Oracle.
    QString exposedName(const TableRef& t) const {
        // The alias wins. A derived table without an alias exposes no name, so a qualified column
        // can never resolve to it.
        if (!t.alias.isEmpty()) return t.aliasQuoted ? t.alias : t.alias.toUpper();
        if (t.k == TableRef::K::Named) return t.nameQuoted ? t.name : t.name.toUpper();
        return QString();
    }

    QString table(const TableRef& t) {
        switch (t.k) {
            case TableRef::K::Named: {
                QString out = tableOnly(t);
                // An explicit alias is kept. A schema-qualified table without an alias is aliased
                // by its bare name: s.emp gives "S__EMP" AS "EMP".
                if (!t.alias.isEmpty())
                    out += QLatin1String(" AS ") + quoteName(t.alias, t.aliasQuoted);
                else if (!t.schema.isEmpty())
                    out += QLatin1String(" AS ") + quoteName(t.name, t.nameQuoted);
                return out;
            }
            case TableRef::K::Derived: {
                // A derived table without an alias is named SUBQUERY_1, SUBQUERY_2 and so on, in
                // rendering order; inside it singleRow_ is off.
                QString alias = t.alias.isEmpty()
                                    ? QStringLiteral("SUBQUERY_%1").arg(++derivedCount_)
                                    : (t.aliasQuoted ? t.alias : t.alias.toUpper());
                bool saved = singleRow_;
                singleRow_ = false;
                QString out =
                    u'(' + select(*t.sub) + QLatin1String(") AS ") + quoteName(alias, true);
                singleRow_ = saved;
                return out;
            }
            case TableRef::K::Join: {
                // Both sides render recursively, so a left-deep chain prints in source order.
                QString out = table(*t.left) + u' ' + t.joinKind + u' ' + table(*t.right);
                if (t.on) out += QLatin1String(" ON ") + expr(*t.on, 0);
                return out;
            }
        }
        return QString();
    }

    // Splits a tree of ANDs into its leaves: (a AND b) AND c gives a, b and c, while an OR node
    // stays one leaf.
    static void conjuncts(const ExprP& e, std::vector<ExprP>& out) {
        if (e->k == Expr::K::Binary && e->text == u"AND") {
            conjuncts(e->args[0], out);
            conjuncts(e->args[1], out);
        } else {
            out.push_back(e);
        }
    }

    // Columns of an expression, not looking into subqueries.
    static void columns(const Expr& e, std::vector<const Expr*>& out) {
        // Only args are followed, so columns inside a subquery node are not collected.
        if (e.k == Expr::K::Column) out.push_back(&e);
        for (const ExprP& a : e.args) columns(*a, out);
    }

    // Like columns, this looks only through args, never into subqueries.
    static bool hasOuter(const Expr& e) {
        if (e.k == Expr::K::Column && e.outer) return true;
        for (const ExprP& a : e.args)
            if (hasOuter(*a)) return true;
        return false;
    }

    void checkNoOuterUnder(const Expr& e, bool under) const {
        // Fails at a (+) column once under is set, which happens anywhere below an OR or an IN
        // node.
        if (e.k == Expr::K::Column && e.outer && under)
            fail(QStringLiteral(
                     "Operador de junção externa (+) dentro de OR ou IN não é suportado (%1)")
                     .arg(around(sql_, e.pos)));
        bool next = under || (e.k == Expr::K::Binary && e.text == u"OR") || e.k == Expr::K::In;
        for (const ExprP& a : e.args) checkNoOuterUnder(*a, next);
    }

    // Names of a derived table's output columns, from its first core: the alias, else a column's
    // last piece, else the defaultName. A star anywhere leaves the list empty, which marks the
    // columns unknown.
    static QStringList outputNames(const Select& s) {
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

    // Index of the FROM item a column belongs to; -1 when it belongs to an outer query.
    int resolve(const Expr& col, std::vector<FromInfo>& infos) {
        const int n = int(col.parts.size());
        if (n >= 2) {
            // The qualifier is the piece before the column, so for s.t.col it is t.
            int qi = n - 2;
            QString q = col.quoted[size_t(qi)] ? col.parts[qi] : col.parts[qi].toUpper();
            for (size_t i = 0; i < infos.size(); ++i)
                if (infos[i].exposed.compare(q, Qt::CaseInsensitive) == 0) return int(i);
            return -1;
        }
        QString name = col.quoted[0] ? col.parts[0] : col.parts[0].toUpper();
        int found = -1;
        for (size_t i = 0; i < infos.size(); ++i) {
            FromInfo& fi = infos[i];
            // A named table's column list is fetched from the catalog once and cached in its
            // FromInfo; an empty list counts as unknown.
            if (!fi.columnsKnown && !fi.engine.isEmpty() && catalog_) {
                fi.columns = catalog_->tableColumns(fi.engine);
                fi.columnsKnown = !fi.columns.isEmpty();
            }
            // An unqualified column cannot be placed while any FROM item's columns are unknown, so
            // the lookup fails rather than guess.
            if (!fi.columnsKnown)
                fail(QStringLiteral("Não foi possível qualificar a coluna %1 na junção externa: "
                                    "colunas de %2 desconhecidas (%3)")
                         .arg(name, fi.exposed.isEmpty() ? fi.engine : fi.exposed,
                              around(sql_, col.pos)));
            for (const QString& c : fi.columns) {
                if (c.compare(name, Qt::CaseInsensitive) == 0) {
                    // The same column name in two FROM items fails as ambiguous.
                    if (found >= 0 && found != int(i))
                        fail(QStringLiteral("Coluna %1 ambígua na junção externa (%2)")
                                 .arg(name, around(sql_, col.pos)));
                    found = int(i);
                }
            }
        }
        return found;
    }

    // Oracle's comma joins with (+) become LEFT JOINs: each condition carrying the marker
    // goes to the ON clause of the table whose columns carry it; inner tables come first
    // and every outer table after the tables its conditions name.
    QString outerJoinFrom(const Core& c, QString& whereOut) {
        // Only comma lists are rewritten; any ANSI join among the FROM items fails first.
        for (const TableP& t : c.from)
            if (t->k == TableRef::K::Join)
                fail(QStringLiteral(
                         "Junção externa (+) misturada com JOIN ANSI não é suportada (%1)")
                         .arg(around(sql_, t->pos)));
        checkNoOuterUnder(*c.where, false);
        std::vector<FromInfo> infos;
        for (const TableP& t : c.from) {
            FromInfo fi;
            fi.exposed = exposedName(*t);
            if (t->k == TableRef::K::Named) {
                fi.engine = engineOf(*t);
            } else {
                fi.columns = outputNames(*t->sub);
                fi.columnsKnown = !fi.columns.isEmpty();
            }
            infos.push_back(fi);
        }
        std::vector<ExprP> conj;
        conjuncts(c.where, conj);
        const size_t n = c.from.size();
        std::vector<std::vector<ExprP>> on(n);
        std::vector<QSet<int>> deps(n);
        std::vector<bool> outer(n, false);
        std::vector<ExprP> rest;
        // Example: FROM a, b WHERE a.id = b.id(+) AND a.x = 1. The first condition's marked column
        // resolves to b, so b becomes outer with deps {a}. a.x = 1 goes to rest. Output: a LEFT
        // JOIN b ON a.id = b.id, WHERE a.x = 1.
        for (const ExprP& e : conj) {
            if (!hasOuter(*e)) {
                rest.push_back(e);
                continue;
            }
            std::vector<const Expr*> cols;
            columns(*e, cols);
            int target = -1;
            QSet<int> refs;
            for (const Expr* col : cols) {
                int idx = resolve(*col, infos);
                if (col->outer) {
                    if (idx < 0)
                        fail(QStringLiteral(
                                 "Coluna com (+) não pertence a nenhuma tabela do FROM (%1)")
                                 .arg(around(sql_, col->pos)));
                    // Every marked column in one condition must belong to the same table.
                    if (target >= 0 && target != idx)
                        fail(QStringLiteral(
                                 "Uma condição com (+) só pode juntar uma tabela externa (%1)")
                                 .arg(around(sql_, col->pos)));
                    target = idx;
                } else if (idx >= 0) {
                    refs.insert(idx);
                }
            }
            // The target itself is not its own dependency; columns of an outer query (-1) were
            // never added.
            refs.remove(target);
            on[size_t(target)].push_back(e);
            deps[size_t(target)].unite(refs);
            outer[size_t(target)] = true;
        }
        std::vector<int> order;
        std::vector<bool> placed(n, false);
        // Tables with no marked condition stay plain and keep their FROM order at the front.
        for (size_t i = 0; i < n; ++i)
            if (!outer[i]) order.push_back(int(i)), placed[i] = true;
        if (order.empty()) {
            // Nothing to keep rows of (a single table, say): the marked conditions are filters.
            for (size_t i = 0; i < n && order.empty(); ++i) {
                // Only a marked table whose conditions name no other table can become the anchor,
                // and its marked conditions move back to WHERE. FROM t WHERE t.x(+) = 1 renders as
                // FROM t WHERE t.x = 1.
                if (!deps[i].isEmpty()) continue;
                outer[i] = false;
                placed[i] = true;
                order.push_back(int(i));
                rest.insert(rest.end(), on[i].begin(), on[i].end());
            }
        }
        // Each pass places every outer table whose dependencies are all placed. A pass that leaves
        // tables waiting but places none means a cycle, as with a.x = b.x(+) AND b.y = a.y(+).
        for (;;) {
            bool progress = false, pending = false;
            for (size_t i = 0; i < n; ++i) {
                if (placed[i]) continue;
                pending = true;
                bool ready = true;
                for (int d : deps[i]) ready = ready && placed[size_t(d)];
                if (ready) {
                    order.push_back(int(i));
                    placed[i] = true;
                    progress = true;
                }
            }
            if (!pending) break;
            if (!progress) fail(QStringLiteral("Junções externas (+) em ciclo não são suportadas"));
        }
        QString from;
        bool saved = outerAllowed_;
        outerAllowed_ = true;
        for (size_t k = 0; k < order.size(); ++k) {
            size_t i = size_t(order[k]);
            if (!outer[i]) {
                from += (k ? QLatin1String(", ") : QLatin1String("")) + table(*c.from[i]);
                continue;
            }
            QStringList conds;
            // Each condition is rendered at AND strength and joined with AND, so a looser one gets
            // parentheses.
            for (const ExprP& e : on[i]) conds << expr(*e, PAnd);
            from += QLatin1String("\n  LEFT JOIN ") + table(*c.from[i]) + QLatin1String(" ON ") +
                    conds.join(QLatin1String(" AND "));
        }
        QStringList w;
        for (const ExprP& e : rest) w << expr(*e, PAnd);
        outerAllowed_ = saved;
        whereOut = w.join(QLatin1String(" AND "));
        return from;
    }

    QString core(const Core& c) {
        QString out = QLatin1String("SELECT ");
        if (c.distinct) out += QLatin1String("DISTINCT ");
        bool saved = singleRow_;
        // One-row context: no FROM, or a single unqualified DUAL in any case.
        singleRow_ = c.from.empty() ||
                     (c.from.size() == 1 && c.from[0]->k == TableRef::K::Named &&
                      c.from[0]->schema.isEmpty() &&
                      c.from[0]->name.compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0);
        QStringList items;
        for (const Item& it : c.items) {
            if (!it.e) {
                if (it.starQual.isEmpty()) {
                    items << QStringLiteral("*");
                } else {
                    // SCHEMA.TABLE.* names the table by its bare name.
                    int q = it.starQual.size() == 2 && isSchema(it.starQual[0]) ? 1 : 0;
                    if (it.starQual.size() - q != 1)
                        fail(QStringLiteral("Nome qualificado inválido antes de .*"));
                    items << quoteName(it.starQual[q], it.starQuoted[size_t(q)]) +
                                 QLatin1String(".*");
                }
                continue;
            }
            QString name;
            // Every item gets an AS name: the alias, else the column's last piece, else the
            // defaultName quoted as it is. Result columns are thus named as they would be on
            // Oracle.
            if (!it.alias.isEmpty())
                name = quoteName(it.alias, it.aliasQuoted);
            else if (it.e->k == Expr::K::Column)
                name = quoteName(it.e->parts.last(), it.e->quoted.back());
            else
                name = quoteName(it.defaultName, true);
            items << expr(*it.e, 0) + QLatin1String(" AS ") + name;
        }
        out += items.join(QLatin1String(", "));
        QString where;
        if (!c.from.empty()) {
            out += QLatin1String("\nFROM ");
            // A WHERE holding any (+) sends the whole FROM through the outer-join rewrite, which
            // also returns the remaining WHERE.
            if (c.where && hasOuter(*c.where)) {
                out += outerJoinFrom(c, where);
            } else {
                QStringList from;
                for (const TableP& t : c.from) from << table(*t);
                out += from.join(QLatin1String(", "));
                if (c.where) where = expr(*c.where, 0);
            }
        } else if (c.where) {
            where = expr(*c.where, 0);
        }
        if (!where.isEmpty()) out += QLatin1String("\nWHERE ") + where;
        if (!c.groupBy.empty()) {
            QStringList g;
            for (const ExprP& e : c.groupBy) g << expr(*e, 0);
            out += QLatin1String("\nGROUP BY ") + g.join(QLatin1String(", "));
        }
        // HAVING follows on the same line as GROUP BY.
        if (c.having) out += QLatin1String(" HAVING ") + expr(*c.having, 0);
        singleRow_ = saved;
        return out;
    }

    QString sub(const Select& s) {
        // A subquery may return many rows, so sequence uses are refused inside it.
        bool saved = singleRow_;
        singleRow_ = false;
        QString out = u'(' + select(s) + u')';
        singleRow_ = saved;
        return out;
    }

    // Renders args from index from, each at need 0, separated by commas.
    QString args(const Expr& e, int from = 0) {
        QStringList a;
        for (size_t i = size_t(from); i < e.args.size(); ++i) a << expr(*e.args[i], 0);
        return a.join(QLatin1String(", "));
    }

    void arity(const Expr& e, int lo, int hi) const {
        int n = int(e.args.size());
        if (n < lo || n > hi)
            fail(QStringLiteral("%1 com %2 argumento(s) não é suportado (%3)")
                     .arg(e.text)
                     .arg(n)
                     .arg(around(sql_, e.pos)));
    }

    QString function(const Expr& e) {
        const QString& f = e.text;
        // Pseudo-columns written without parentheses come first; the parser marks only these four
        // names that way.
        if (e.negated) {  // written without parentheses
            if (f == u"SYSDATE" || f == u"CURRENT_DATE" || f == u"SYSTIMESTAMP")
                return QStringLiteral("ORA_SYSDATE(0)");
            if (f == u"USER") return QStringLiteral("ORA_USER()");
        }
        if (f.contains(u'.'))
            fail(QStringLiteral("Função desconhecida: %1 (%2)").arg(f, around(sql_, e.pos)));
        static const QHash<QString, QPair<QString, QPair<int, int>>> simple = {
            {"COALESCE", {"COALESCE", {2, 99}}},
            {"NULLIF", {"NULLIF", {2, 2}}},
            {"ABS", {"ABS", {1, 1}}},
            {"LENGTH", {"LENGTH", {1, 1}}},
            {"INSTR", {"INSTR", {2, 2}}},
            {"REPLACE", {"ORA_REPLACE", {2, 3}}},
            {"ROUND", {"ORA_ROUND", {1, 2}}},
            {"TRUNC", {"ORA_TRUNC", {1, 2}}},
            {"SUBSTR", {"ORA_SUBSTR", {2, 3}}},
            {"LPAD", {"ORA_LPAD", {2, 3}}},
            {"RPAD", {"ORA_RPAD", {2, 3}}},
            {"UPPER", {"ORA_UPPER", {1, 1}}},
            {"LOWER", {"ORA_LOWER", {1, 1}}},
            {"TRIM", {"ORA_TRIM", {1, 1}}},
            {"LTRIM", {"ORA_LTRIM", {1, 2}}},
            {"RTRIM", {"ORA_RTRIM", {1, 2}}},
            {"TO_DATE", {"ORA_TO_DATE", {1, 2}}},
            {"TO_CHAR", {"ORA_TO_CHAR", {1, 2}}},
            {"TO_NUMBER", {"ORA_TO_NUMBER", {1, 1}}},
            {"MOD", {"ORA_MOD", {2, 2}}},
            {"ADD_MONTHS", {"ORA_ADD_MONTHS", {2, 2}}},
            {"LAST_DAY", {"ORA_LAST_DAY", {1, 1}}},
            {"GREATEST", {"MAX", {2, 99}}},
            {"LEAST", {"MIN", {2, 99}}},
            {"FLOOR", {"ORA_FLOOR", {1, 1}}},
            {"CEIL", {"ORA_CEIL", {1, 1}}},
            {"SIGN", {"SIGN", {1, 1}}},
        };
        static const QSet<QString> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
        // Aggregates take exactly one argument; only COUNT accepts a star.
        if (aggregates.contains(f)) {
            arity(e, 1, 1);
            if (e.args[0]->k == Expr::K::Star) {
                if (f != u"COUNT") fail(QStringLiteral("%1(*) não existe").arg(f));
                return QStringLiteral("COUNT(*)");
            }
            return f + u'(' + (e.distinct ? QLatin1String("DISTINCT ") : QLatin1String("")) +
                   args(e) + u')';
        }
        if (f == u"NVL") {
            arity(e, 2, 2);
            return QLatin1String("IFNULL(") + args(e) + u')';
        }
        if (f == u"NVL2") {
            arity(e, 3, 3);
            return QLatin1String("CASE WHEN ") + expr(*e.args[0], PCmp) +
                   QLatin1String(" IS NOT NULL THEN ") + expr(*e.args[1], 0) +
                   QLatin1String(" ELSE ") + expr(*e.args[2], 0) + QLatin1String(" END");
        }
        if (f == u"DECODE") {
            // Only fewer than three arguments fails here; no upper bound is checked.
            if (e.args.size() < 3) arity(e, 3, 99);
            const size_t n = e.args.size();
            const bool hasDefault = (n - 1) % 2 == 1;
            const size_t pairsEnd = hasDefault ? n - 1 : n;
            bool nullSearch = false;
            for (size_t i = 1; i < pairsEnd; i += 2)
                nullSearch = nullSearch || e.args[i]->k == Expr::K::Null;
            QString out;
            if (nullSearch) {
                // DECODE matches a null with a null: a searched CASE with IS.
                out = QStringLiteral("CASE");
                QString base = expr(*e.args[0], PCmp + 1);
                for (size_t i = 1; i < pairsEnd; i += 2)
                    out += QLatin1String(" WHEN ") + base + QLatin1String(" IS ") +
                           expr(*e.args[i], PCmp + 1) + QLatin1String(" THEN ") +
                           expr(*e.args[i + 1], 0);
            } else {
                out = QLatin1String("CASE ") + expr(*e.args[0], 0);
                for (size_t i = 1; i < pairsEnd; i += 2)
                    out += QLatin1String(" WHEN ") + expr(*e.args[i], 0) + QLatin1String(" THEN ") +
                           expr(*e.args[i + 1], 0);
            }
            if (hasDefault) out += QLatin1String(" ELSE ") + expr(*e.args[n - 1], 0);
            return out + QLatin1String(" END");
        }
        // Every other name must be in the simple table, which pairs the engine name with the
        // allowed argument range; any name not found fails as unsupported.
        auto it = simple.find(f);
        if (it == simple.end())
            fail(QStringLiteral("Função não suportada: %1 (%2)").arg(f, around(sql_, e.pos)));
        arity(e, it->second.first, it->second.second);
        return it->first + u'(' + args(e) + u')';
    }

    // Returns the 1-based position of the bind in params, compared ignoring case, so :id and :ID
    // share a slot; 0 when the name is absent.
    int slotOf(const QString& bind) const {
        for (int i = 0; i < tr_.params.size(); ++i)
            if (tr_.params[i].compare(bind, Qt::CaseInsensitive) == 0) return i + 1;
        return 0;
    }

    // Flattens a chain of || into its operands, so a || b || c gives three parts.
    static void flattenConcat(const ExprP& e, std::vector<ExprP>& out) {
        if (e->k == Expr::K::Binary && e->text == u"||") {
            flattenConcat(e->args[0], out);
            flattenConcat(e->args[1], out);
        } else {
            out.push_back(e);
        }
    }

    // Any operator not listed here is a comparison.
    static int precOf(const QString& op) {
        if (op == u"OR") return POr;
        if (op == u"AND") return PAnd;
        if (op == u"+" || op == u"-") return PAdd;
        if (op == u"*" || op == u"/") return PMul;
        return PCmp;
    }

    // Renders e; wraps it in parentheses when it binds looser than `need`.
    QString expr(const Expr& e, int need) {
        int prec = PAtom;
        QString s = exprInner(e, prec);
        // Example: for (a + b) * c the product asks its left operand for PMul. a + b reports PAdd,
        // which is lower, so it is wrapped.
        if (prec < need) return u'(' + s + u')';
        return s;
    }

    QString exprInner(const Expr& e, int& prec) {
        switch (e.k) {
            case Expr::K::Str:
                return e.text.isEmpty() ? QStringLiteral("NULL") : quotedLiteral(e.text);
            case Expr::K::Num:
                return e.text;
            case Expr::K::Null:
                return QStringLiteral("NULL");
            case Expr::K::Bind:
                // The bind becomes its numbered marker from slotOf.
                return QStringLiteral("?%1").arg(slotOf(e.text));
            case Expr::K::Star:
                fail(QStringLiteral("'*' fora de COUNT(*) (%1)").arg(around(sql_, e.pos)));
            case Expr::K::Column: {
                // A (+) column rendered outside outerJoinFrom fails; inside it the marker is
                // simply dropped.
                if (e.outer && !outerAllowed_)
                    fail(QStringLiteral(
                             "Operador de junção externa (+) fora de uma junção por vírgula (%1)")
                             .arg(around(sql_, e.pos)));
                // SCHEMA.TABLE.COLUMN drops the schema, because tables are exposed under their
                // bare names. More than two pieces left after that fails.
                int from = e.parts.size() == 3 && !e.quoted[0] && isSchema(e.parts[0]) ? 1 : 0;
                if (e.parts.size() - from > 2)
                    fail(QStringLiteral("Nome de coluna inválido: %1 (%2)")
                             .arg(e.parts.join(u'.'), around(sql_, e.pos)));
                QStringList q;
                for (int i = from; i < e.parts.size(); ++i)
                    q << quoteName(e.parts[i], e.quoted[size_t(i)]);
                return q.join(u'.');
            }
            case Expr::K::Seq: {
                // Sequence uses are accepted only in a one-row context, so each row reads a single
                // value.
                if (!singleRow_)
                    fail(QStringLiteral("%1.%2 só é suportado em comandos de uma linha (FROM DUAL "
                                        "ou VALUES) (%3)")
                             .arg(e.text, e.negated ? "CURRVAL" : "NEXTVAL", around(sql_, e.pos)));
                int idx = -1;
                // The same sequence used twice with the same kind shares one slot, so two NEXTVALs
                // in one row give one value, as on Oracle.
                for (size_t i = 0; i < tr_.sequences.size(); ++i)
                    if (tr_.sequences[i].name == e.text && tr_.sequences[i].next == !e.negated)
                        idx = int(i);
                if (idx < 0) {
                    tr_.sequences.push_back({e.text, !e.negated});
                    idx = int(tr_.sequences.size()) - 1;
                }
                // Sequence slots come after every bind: with two binds, sequence entry 0 is ?3.
                return QStringLiteral("?%1").arg(tr_.params.size() + idx + 1);
            }
            case Expr::K::Routine:
                return e.routine->engineName() + u'(' + args(e) + u')';
            case Expr::K::Func:
                return function(e);
            case Expr::K::Unary:
                // The operand is rendered at PNot, so NOT (a OR b) keeps its parentheses while NOT
                // a = b needs none.
                if (e.text == u"NOT") {
                    prec = PNot;
                    return QLatin1String("NOT ") + expr(*e.args[0], PNot);
                }
                prec = PUnary;
                // The operand is rendered at PUnary, so -(a + b) keeps its parentheses.
                return e.text + expr(*e.args[0], PUnary);
            case Expr::K::Binary: {
                if (e.text == u"||") {
                    std::vector<ExprP> parts;
                    // A whole || chain becomes one ORA_CONCAT call. Each part is rendered on its
                    // own, and the call keeps atom strength.
                    flattenConcat(std::make_shared<Expr>(e), parts);
                    QStringList a;
                    for (const ExprP& p : parts) a << expr(*p, 0);
                    return QLatin1String("ORA_CONCAT(") + a.join(QLatin1String(", ")) + u')';
                }
                prec = precOf(e.text);
                const bool assoc =
                    e.text == u"AND" || e.text == u"OR" || e.text == u"+" || e.text == u"*";
                // A comparison wraps a comparison on either side of it. Other operators allow the
                // same strength on the left, so a - b - c stays flat; the right operand needs one
                // more unless the operator is associative, so a - (b - c) keeps its parentheses.
                QString l = expr(*e.args[0], prec == PCmp ? PCmp + 1 : prec);
                QString r = expr(*e.args[1], assoc ? prec : prec + 1);
                // Division is prefixed with 1.0 * so that integers divide as reals: 7 / 2 renders
                // as 1.0 * 7 / 2 and gives 3.5, where the engine's integer division gives 3.
                if (e.text == u"/") return QLatin1String("1.0 * ") + l + QLatin1String(" / ") + r;
                return l + u' ' + e.text + u' ' + r;
            }
            case Expr::K::Case: {
                QString out = QStringLiteral("CASE");
                // i walks args past the base; when hasElse is set, the last argument is held back
                // for ELSE.
                size_t i = 0;
                if (e.hasBase) out += u' ' + expr(*e.args[i++], 0);
                size_t end = e.args.size() - (e.hasElse ? 1 : 0);
                for (; i + 1 < end + 1 && i < end; i += 2)
                    out += QLatin1String(" WHEN ") + expr(*e.args[i], 0) + QLatin1String(" THEN ") +
                           expr(*e.args[i + 1], 0);
                if (e.hasElse) out += QLatin1String(" ELSE ") + expr(*e.args.back(), 0);
                return out + QLatin1String(" END");
            }
            case Expr::K::In: {
                // The left operand is rendered above comparison strength; a list is rendered from
                // args[1] on, and a subquery with sub().
                prec = PCmp;
                QString out = expr(*e.args[0], PCmp + 1) +
                              (e.negated ? QLatin1String(" NOT IN ") : QLatin1String(" IN "));
                if (e.sub) return out + sub(*e.sub);
                return out + u'(' + args(e, 1) + u')';
            }
            case Expr::K::Exists:
                prec = PCmp;
                return QLatin1String("EXISTS ") + sub(*e.sub);
            case Expr::K::Subquery:
                return sub(*e.sub);
            case Expr::K::Between:
                // Each operand is rendered above comparison strength, so a comparison used as an
                // operand gets parentheses.
                prec = PCmp;
                return expr(*e.args[0], PCmp + 1) +
                       (e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ")) +
                       expr(*e.args[1], PCmp + 1) + QLatin1String(" AND ") +
                       expr(*e.args[2], PCmp + 1);
            case Expr::K::Like: {
                prec = PCmp;
                QString out = expr(*e.args[0], PCmp + 1) +
                              (e.negated ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) +
                              expr(*e.args[1], PCmp + 1);
                if (e.hasEscape) out += QLatin1String(" ESCAPE ") + expr(*e.args[2], PCmp + 1);
                return out;
            }
            case Expr::K::IsNull:
                prec = PCmp;
                return expr(*e.args[0], PCmp + 1) +
                       (e.negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
        }
        return QString();
    }
};

}  // namespace

Translation Translator::translate(const QString& oracleSql) {
    // Tokenizes once and parses one statement. The bind names are copied into tr.params before any
    // rendering, because slotOf and the sequence slots read them. The statement is then rendered
    // by kind into steps.
    std::vector<Token> toks = tokenize(oracleSql);
    Parser parser(oracleSql, toks);
    Stmt s = parser.parseStatement();
    Translation tr;
    tr.params = parser.params;
    Renderer r(oracleSql, tr, catalog_);
    // Only DML renders here; any other kind gives an empty string.
    auto dml = [&](const Stmt& st) -> QString {
        switch (st.k) {
            case Stmt::K::Insert:
                return r.insert(st);
            case Stmt::K::Update:
                return r.update(st);
            case Stmt::K::Delete:
                return r.remove(st);
            default:
                return QString();
        }
    };
    auto simpleStep = [](Step::Kind k) {
        Step st;
        st.kind = k;
        return st;
    };
    switch (s.k) {
        case Stmt::K::Select: {
            Step st = simpleStep(Step::Kind::Query);
            st.sql = r.select(*s.select);
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::Insert:
        case Stmt::K::Update:
        case Stmt::K::Delete: {
            Step st = simpleStep(Step::Kind::Exec);
            st.sql = dml(s);
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::Block:
            // Marks the translation as a block. Each body statement becomes one step in order, and
            // NULL statements add none.
            tr.block = true;
            for (const Stmt& b : s.body) {
                switch (b.k) {
                    case Stmt::K::Null:
                        break;
                    case Stmt::K::Commit:
                        tr.steps.push_back(simpleStep(Step::Kind::Commit));
                        break;
                    case Stmt::K::Rollback:
                        tr.steps.push_back(simpleStep(Step::Kind::Rollback));
                        break;
                    case Stmt::K::Call: {
                        Step st = simpleStep(Step::Kind::Call);
                        st.routine = b.routine;
                        st.sql = r.callArgs(b);
                        tr.steps.push_back(st);
                        break;
                    }
                    default: {
                        Step st = simpleStep(Step::Kind::Exec);
                        st.sql = dml(b);
                        tr.steps.push_back(st);
                    }
                }
            }
            break;
        case Stmt::K::Commit:
            tr.steps.push_back(simpleStep(Step::Kind::Commit));
            break;
        case Stmt::K::Rollback:
            tr.steps.push_back(simpleStep(Step::Kind::Rollback));
            break;
        case Stmt::K::SetRole: {
            Step st = simpleStep(Step::Kind::SetRole);
            st.name = s.name;
            st.password = s.password;
            tr.steps.push_back(st);
            // A translation holding a role password is marked as not cacheable.
            tr.cacheable = false;
            break;
        }
        case Stmt::K::CreateSeq: {
            Step st = simpleStep(Step::Kind::CreateSequence);
            st.name = s.name;
            st.start = s.start;
            st.increment = s.increment;
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::DropSeq: {
            Step st = simpleStep(Step::Kind::DropSequence);
            st.name = s.name;
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::Ddl: {
            Step st = simpleStep(Step::Kind::Exec);
            int end = s.tokEnd;
            // DDL is re-emitted from the token range the parser recorded, not from a parsed tree.
            st.sql = r.ddl(toks, s.tokBegin, end);
            tr.steps.push_back(st);
            break;
        }
        // statement() never produces these kinds, and they add no step.
        case Stmt::K::Null:
        case Stmt::K::Call:
            break;
    }
    return tr;
}

}  // namespace db
