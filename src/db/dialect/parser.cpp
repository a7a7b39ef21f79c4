// Statements: SELECT, INSERT, UPDATE, DELETE, blocks, COMMIT/ROLLBACK, SET ROLE, sequences
// and the DDL the schema files hold. Expressions are in parser_expr.cpp.
#include "parser.h"

#include "db/routines.h"
#include "tokenizer.h"

namespace db::dialect {

// Reports through fail that expressions nest deeper than kMaxNesting levels.
void tooDeep() {
    fail(QStringLiteral("Comando SQL complexo demais: mais de %1 níveis de expressões aninhadas")
             .arg(kMaxNesting));
}

// True only for a Binary whose operators all equal `op`. So `a AND b AND c` is a run of AND, while
// `a AND b OR c` is not.
bool Expr::isRunOf(const QString& op) const {
    if (k != K::Binary) return false;
    for (const QString& o : ops)
        if (o != op) return false;
    return true;
}

// A schema must be one Translator knows, and Translator maps schema and name to the engine table.
// Without a schema, the name is upper-cased unless quoted, as Oracle folds it.
QString TableRef::engineTable(const QString& sql) const {
    if (!schema.isEmpty() && !Translator::isSchema(schema))
        fail(QStringLiteral("Esquema desconhecido: %1 (%2)")
                 .arg(schema.toUpper(), around(sql, pos)));
    if (schema.isEmpty()) return nameQuoted ? name : name.toUpper();
    return Translator::engineTableName(schema, name);
}

// Derived tables and joins without an alias expose an empty name, which matches no qualifier in
// outer-join resolution.
QString TableRef::exposedName() const {
    if (!alias.isEmpty()) return aliasQuoted ? alias : alias.toUpper();
    if (k == K::Named) return nameQuoted ? name : name.toUpper();
    return QString();
}

// Names isIdent refuses, compared after upper-casing. This lets `SELECT a FROM t` stop at FROM
// instead of taking FROM as the alias of `a`.
const QSet<QString>& reservedWords() {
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

// Exactly one statement: a trailing semicolon is optional, and any token after it is an error.
Stmt Parser::parseStatement() {
    Stmt s = statement(true);
    accept(";");
    if (peek().kind != TokenKind::End) unexpected();
    return s;
}

// Advances past the token only when it matches; otherwise the position is unchanged.
bool Parser::accept(const char* op) {
    if (peek().is(op)) {
        ++p_;
        return true;
    }
    return false;
}

bool Parser::acceptWord(const char* w) {
    if (peek().isWord(w)) {
        ++p_;
        return true;
    }
    return false;
}

void Parser::expect(const char* op) {
    if (!accept(op)) unexpected(QStringLiteral("'%1' esperado").arg(QLatin1String(op)));
}

void Parser::expectWord(const char* w) {
    if (!acceptWord(w)) unexpected(QStringLiteral("%1 esperado").arg(QLatin1String(w)));
}

// The token run `( + )` in an unexpected place means a marker not placed after a column, so that
// hint replaces the caller's. String tokens are shown with their quotes restored.
void Parser::unexpected(QString hint) {
    const Token& t = peek();
    if (t.is("(") && peek(1).is("+") && peek(2).is(")"))
        hint = QStringLiteral("o marcador de junção externa (+) só pode seguir uma coluna");
    QString what =
        t.kind == TokenKind::End
            ? QStringLiteral("fim do comando")
            : QStringLiteral("'%1'").arg(t.kind == TokenKind::String ? "'" + t.text + "'" : t.text);
    fail(QStringLiteral("Comando SQL não suportado: %1 inesperado (%2)%3")
             .arg(what, around(sql_, t.pos),
                  hint.isEmpty() ? QString() : QStringLiteral("; ") + hint));
}

// A quoted identifier is always a name, even when its text is a reserved word such as "FROM".
bool Parser::isIdent(const Token& t) const {
    return t.kind == TokenKind::QuotedIdent ||
           (t.kind == TokenKind::Ident && !reservedWords().contains(t.text.toUpper()));
}

// The text is kept as written; callers decide whether to fold case from `quoted`.
Name Parser::name() {
    const Token& t = peek();
    if (!isIdent(t)) unexpected(QStringLiteral("nome esperado"));
    ++p_;
    return {t.text, t.kind == TokenKind::QuotedIdent};
}

// tokBegin and tokEnd record the token range the statement took. topLevel only matters for blocks,
// which may not nest.
Stmt Parser::statement(bool topLevel) {
    Stmt s;
    s.tokBegin = int(p_);
    const Token& t = peek();
    if (t.isWord("SELECT") || t.isWord("WITH") || t.is("(")) {
        s.k = Stmt::K::Select;
        s.select = query();
    } else if (acceptWord("INSERT")) {
        insert(s);
    } else if (acceptWord("UPDATE")) {
        update(s);
    } else if (acceptWord("DELETE")) {
        s.k = Stmt::K::Delete;
        // FROM after DELETE is optional, as in Oracle.
        acceptWord("FROM");
        s.table = tableName(true);
        if (acceptWord("WHERE")) s.where = expr();
    } else if (t.isWord("BEGIN") || t.isWord("DECLARE")) {
        block(s, topLevel);
    } else if (acceptWord("COMMIT")) {
        s.k = Stmt::K::Commit;
        acceptWord("WORK");
    } else if (acceptWord("ROLLBACK")) {
        s.k = Stmt::K::Rollback;
        acceptWord("WORK");
    } else if (t.isWord("SET") && peek(1).isWord("ROLE")) {
        setRole(s);
    } else if (t.isWord("CREATE") && peek(1).isWord("SEQUENCE")) {
        createSequence(s);
    } else if (t.isWord("DROP") && peek(1).isWord("SEQUENCE")) {
        p_ += 2;
        s.k = Stmt::K::DropSeq;
        s.name = qualifiedName();
    } else if (t.isWord("CREATE") || t.isWord("DROP") || t.isWord("ALTER")) {
        s.k = Stmt::K::Ddl;
        while (peek().kind != TokenKind::End && !(peek().is(";") && peek(1).kind == TokenKind::End))
            ++p_;
    } else {
        unexpected(QStringLiteral("comando desconhecido"));
    }
    s.tokEnd = int(p_);
    return s;
}

void Parser::insert(Stmt& s) {
    s.k = Stmt::K::Insert;
    expectWord("INTO");
    // An INSERT target takes no alias, so the `(` of a column list is not read as one.
    s.table = tableName(false);
    if (accept("(")) {
        do s.cols.push_back(columnName());
        while (accept(","));
        expect(")");
    }
    // Without VALUES, the rows come from a query, which must start with SELECT or WITH.
    if (acceptWord("VALUES")) {
        expect("(");
        do s.values.push_back(expr());
        while (accept(","));
        expect(")");
    } else {
        s.select = query();
    }
}

void Parser::update(Stmt& s) {
    s.k = Stmt::K::Update;
    s.table = tableName(true);
    expectWord("SET");
    do {
        Name c = columnName();
        expect("=");
        s.sets.emplace_back(c, expr());
    } while (accept(","));
    if (acceptWord("WHERE")) s.where = expr();
}

// Only a top-level BEGIN ... END without DECLARE or EXCEPTION is accepted. Every body statement
// must end with `;`, and running out of tokens is reported as a missing END.
void Parser::block(Stmt& s, bool topLevel) {
    if (!topLevel) unexpected(QStringLiteral("blocos aninhados não são suportados"));
    if (peek().isWord("DECLARE"))
        unexpected(QStringLiteral("blocos com DECLARE não são suportados"));
    ++p_;
    s.k = Stmt::K::Block;
    while (!peek().isWord("END")) {
        if (peek().isWord("EXCEPTION"))
            unexpected(QStringLiteral("tratamento de EXCEPTION não é suportado"));
        if (peek().kind == TokenKind::End) unexpected(QStringLiteral("END esperado"));
        s.body.push_back(blockStatement());
        expect(";");
    }
    expectWord("END");
}

void Parser::setRole(Stmt& s) {
    p_ += 2;
    s.k = Stmt::K::SetRole;
    // The role name is upper-cased even when quoted, while the password below keeps its case as
    // written.
    s.name = name().text.toUpper();
    expectWord("IDENTIFIED");
    expectWord("BY");
    const Token& pw = take();
    if (pw.kind != TokenKind::Ident && pw.kind != TokenKind::QuotedIdent &&
        pw.kind != TokenKind::Number)
        fail(QStringLiteral("SET ROLE: senha esperada após IDENTIFIED BY"));
    s.password = pw.text;
}

// Options may come in any order and repeat; the last START WITH or INCREMENT BY wins. CACHE,
// MAXVALUE and MINVALUE values are parsed and dropped. The first word that is no option ends the
// loop and is left for parseStatement to reject.
void Parser::createSequence(Stmt& s) {
    p_ += 2;
    s.k = Stmt::K::CreateSeq;
    s.name = qualifiedName();
    for (;;) {
        if (acceptWord("START")) {
            expectWord("WITH");
            s.start = signedNumber();
        } else if (acceptWord("INCREMENT")) {
            expectWord("BY");
            s.increment = signedNumber();
        } else if (acceptWord("NOCACHE") || acceptWord("NOCYCLE") || acceptWord("NOORDER") ||
                   acceptWord("ORDER") || acceptWord("NOMAXVALUE") || acceptWord("NOMINVALUE")) {
        } else if (acceptWord("CACHE") || acceptWord("MAXVALUE") || acceptWord("MINVALUE")) {
            signedNumber();
        } else {
            break;
        }
    }
}

Stmt Parser::blockStatement() {
    const Token& t = peek();
    if (t.isWord("NULL")) {
        ++p_;
        Stmt s;
        s.k = Stmt::K::Null;
        return s;
    }
    // DML, COMMIT and ROLLBACK are parsed as statements; anything else is taken as a procedure
    // call.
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
    // The routine is looked up at parse time by its folded, dotted name. `p` and `p()` both call
    // it with zero arguments.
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
    checkArity(s.routine, int(s.callArgs.size()), pos);
    return s;
}

// Example: a routine taking 1 to 3 arguments called with 4 reports "X recebe 1 a 3 argumento(s),
// não 4".
void Parser::checkArity(const Routine* r, int n, int pos) {
    if (n < r->minArgs || n > r->maxArgs)
        fail(QStringLiteral("%1 recebe %2 argumento(s), não %3 (%4)")
                 .arg(r->name)
                 .arg(r->minArgs == r->maxArgs
                          ? QString::number(r->minArgs)
                          : QStringLiteral("%1 a %2").arg(r->minArgs).arg(r->maxArgs))
                 .arg(n)
                 .arg(around(sql_, pos)));
}

// The minus arrives as its own token, so `-5` is read as `-` then `5`, giving -5.0.
double Parser::signedNumber() {
    bool neg = accept("-");
    const Token& t = take();
    if (t.kind != TokenKind::Number) unexpected(QStringLiteral("número esperado"));
    return neg ? -t.text.toDouble() : t.text.toDouble();
}

// Each part is upper-cased unless quoted, then joined with dots: `hr."Emp"` gives HR.Emp.
QString Parser::qualifiedName() {
    QStringList parts;
    do {
        Name n = name();
        parts << (n.quoted ? n.text : n.text.toUpper());
    } while (accept("."));
    return parts.join(u'.');
}

// Only the last part is kept, so `t.col` gives col.
Name Parser::columnName() {
    Name n = name();
    // Oracle lets SET and column lists qualify the column; the engine does not.
    while (accept(".")) n = name();
    return n;
}

// Accepts at most schema.name; case is left as written here and folded by engineTable.
TableP Parser::tableName(bool allowAlias) {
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
    if (allowAlias) tableAlias(*tr);
    return tr;
}

// query := core { set-op core } [ORDER BY ...]
std::shared_ptr<Select> Parser::query() {
    Nesting level(depth_);
    auto s = std::make_shared<Select>();
    if (acceptWord("WITH")) {
        do {
            Select::With w;
            w.name = name();
            if (accept("(")) {
                do w.columns.push_back(name());
                while (accept(","));
                expect(")");
            }
            expectWord("AS");
            expect("(");
            w.query = query();
            expect(")");
            s->with.push_back(std::move(w));
        } while (accept(","));
    }
    s->cores.push_back(core());
    for (;;) {
        if (acceptWord("UNION")) {
            s->ops << (acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
        } else if (acceptWord("MINUS")) {
            s->ops << QStringLiteral("EXCEPT");
        } else if (acceptWord("INTERSECT")) {
            s->ops << QStringLiteral("INTERSECT");
        } else {
            break;
        }
        s->cores.push_back(core());
    }
    if (acceptWord("ORDER")) orderBy(*s);
    rowLimit(*s);
    if (acceptWord("FOR")) {
        expectWord("UPDATE");
        if (peek().isWord("OF")) unexpected(QStringLiteral("FOR UPDATE OF não é suportado"));
        if (peek().isWord("WAIT")) unexpected(QStringLiteral("FOR UPDATE WAIT não é suportado"));
        s->forUpdate = QStringLiteral("UPDATE");
        if (acceptWord("NOWAIT")) {
            s->forUpdate = QStringLiteral("NOWAIT");
        } else if (acceptWord("SKIP")) {
            expectWord("LOCKED");
            s->forUpdate = QStringLiteral("SKIP LOCKED");
        }
    }
    return s;
}

// [OFFSET m ROW[S]] [FETCH FIRST|NEXT [n] ROW[S] ONLY]
void Parser::rowLimit(Select& s) {
    const auto rows = [&] {
        if (!acceptWord("ROWS")) expectWord("ROW");
    };
    if (acceptWord("OFFSET")) {
        s.offset = expr();
        rows();
    }
    if (!acceptWord("FETCH")) return;
    if (!acceptWord("FIRST")) expectWord("NEXT");
    // `FETCH FIRST ROW ONLY` with no count gets a literal 1, placed at the position of ROW for
    // messages.
    if (peek().isWord("ROW") || peek().isWord("ROWS")) {
        auto one = std::make_shared<Expr>();
        one->k = Expr::K::Num;
        one->text = QStringLiteral("1");
        one->pos = peek().pos;
        s.fetch = one;
    } else {
        s.fetch = expr();
    }
    if (peek().isWord("PERCENT")) unexpected(QStringLiteral("FETCH ... PERCENT não é suportado"));
    rows();
    if (peek().isWord("WITH")) unexpected(QStringLiteral("FETCH ... WITH TIES não é suportado"));
    expectWord("ONLY");
}

void Parser::orderBy(Select& s) {
    s.order = orderItems();
}

// nulls stays 0 when NULLS is absent; 1 means FIRST and 2 means LAST.
std::vector<OrderItem> Parser::orderItems() {
    std::vector<OrderItem> items;
    expectWord("BY");
    do {
        OrderItem o;
        o.e = expr();
        if (acceptWord("DESC"))
            o.desc = true;
        else
            acceptWord("ASC");
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST"))
                o.nulls = 1;
            else if (acceptWord("LAST"))
                o.nulls = 2;
            else
                unexpected();
        }
        items.push_back(o);
    } while (accept(","));
    return items;
}

// After OVER: ( [PARTITION BY e, ...] [ORDER BY ...] [ROWS|RANGE frame] )
std::shared_ptr<Window> Parser::window() {
    auto w = std::make_shared<Window>();
    expect("(");
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        do w->partition.push_back(expr());
        while (accept(","));
    }
    if (acceptWord("ORDER")) w->order = orderItems();
    // The frame is kept as upper-case text, for example `ROWS BETWEEN 1 PRECEDING AND CURRENT
    // ROW`.
    if (peek().isWord("ROWS") || peek().isWord("RANGE")) {
        w->frame = take().text.toUpper();
        if (acceptWord("BETWEEN")) {
            w->frame += QLatin1String(" BETWEEN ") + frameBound();
            expectWord("AND");
            w->frame += QLatin1String(" AND ") + frameBound();
        } else {
            w->frame += u' ' + frameBound();
        }
    }
    expect(")");
    return w;
}

// UNBOUNDED PRECEDING|FOLLOWING, CURRENT ROW, n PRECEDING|FOLLOWING
QString Parser::frameBound() {
    if (acceptWord("CURRENT")) {
        expectWord("ROW");
        return QStringLiteral("CURRENT ROW");
    }
    QString amount;
    if (acceptWord("UNBOUNDED"))
        amount = QStringLiteral("UNBOUNDED");
    else if (peek().kind == TokenKind::Number)
        amount = take().text;
    else
        unexpected(QStringLiteral("limite da janela esperado"));
    if (acceptWord("PRECEDING")) return amount + QLatin1String(" PRECEDING");
    expectWord("FOLLOWING");
    return amount + QLatin1String(" FOLLOWING");
}

// UNIQUE is read as DISTINCT, and FROM is optional. Clauses are read in the order WHERE, GROUP BY,
// HAVING; a HAVING written before GROUP BY leaves GROUP unread and fails later as unexpected.
Core Parser::core() {
    Core c;
    expectWord("SELECT");
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        c.distinct = true;
    else
        acceptWord("ALL");
    do c.items.push_back(selectItem());
    while (accept(","));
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

// An item with no expression stands for a star. A bare `*` leaves starQual empty, while `t.*`
// fills it with the qualifier parts.
Item Parser::selectItem() {
    Item it;
    // * or qualifier.*
    if (accept("*")) return it;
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
        // The lookahead found no `.*`, so it rewinds and reads the same tokens as an expression.
        p_ = save;
    }
    size_t begin = p_;
    it.e = expr();
    it.defaultName = defaultName(begin, p_);
    // An alias needs no AS when the next token is a name. Reserved words such as FROM are not
    // names, so they end the item.
    if (acceptWord("AS") || isIdent(peek())) {
        Name a = name();
        it.alias = a.text;
        it.aliasQuoted = a.quoted;
    }
    return it;
}

// Oracle names an expression column after its text: upper case, without blanks.
QString Parser::defaultName(size_t begin, size_t end) const {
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

// Joins nest to the left: each one is a level of the tree.
TableP Parser::fromItem() {
    Nesting level(depth_);
    TableP left = tableFactor();
    for (;;) {
        QString kind;
        if (acceptWord("JOIN")) {
            kind = QStringLiteral("JOIN");
        } else if (peek().isWord("INNER") && peek(1).isWord("JOIN")) {
            p_ += 2, kind = QStringLiteral("JOIN");
        } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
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
        level.deeper();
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

// A `(` followed by a query is a derived table that may take an alias. Any other `(` wraps a join,
// which is returned as is, with no alias read after it.
TableP Parser::tableFactor() {
    if (!peek().is("(")) return tableName(true);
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
    tableAlias(*tr);
    return tr;
}

// AS is optional, and without a following name no alias is set.
void Parser::tableAlias(TableRef& tr) {
    acceptWord("AS");
    if (!isIdent(peek())) return;
    const Name a = name();
    tr.alias = a.text;
    tr.aliasQuoted = a.quoted;
}

}  // namespace db::dialect
