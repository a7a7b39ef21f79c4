// The schema files' DDL on PostgreSQL: token by token, names quoted, Oracle's types as
// the server's, and foreign keys that a loading transaction may check at its commit.
#include <QSet>

#include "db/dialect/tokenizer.h"
#include "postgres_renderer.h"

namespace db::dialect {

namespace {

// Words written as they are; any other identifier is a name.
const QSet<QString>& ddlWords() {
    static const QSet<QString> words = {
        "CREATE",  "TABLE",      "INDEX",      "UNIQUE", "ON",        "PRIMARY",   "KEY",
        "FOREIGN", "REFERENCES", "CONSTRAINT", "NOT",    "NULL",      "DEFAULT",   "CHECK",
        "DROP",    "ALTER",      "ADD",        "COLUMN", "CASCADE",   "DELETE",    "UPDATE",
        "SET",     "IF",         "EXISTS",     "AND",    "OR",        "IN",        "BETWEEN",
        "LIKE",    "IS",         "ASC",        "DESC",   "NUMERIC",   "VARCHAR",   "CHAR",
        "INTEGER", "DECIMAL",    "SMALLINT",   "REAL",   "DOUBLE",    "PRECISION", "TEXT",
        "UPPER",   "LOWER",      "TRIM",       "RENAME", "TO",        "NO",        "ACTION",
        "VIEW",    "AS",         "SELECT",     "FROM",   "WHERE",     "CASE",      "WHEN",
        "THEN",    "ELSE",       "END",        "TEMP",   "TEMPORARY", "USING",     "COUNT"};
    return words;
}

// Oracle's types as the server's: dates keep whole seconds, as Oracle's DATE.
const QHash<QString, QString>& types() {
    static const QHash<QString, QString> t = {
        {"VARCHAR2", "VARCHAR"},  {"NVARCHAR2", "VARCHAR"},   {"NCHAR", "CHAR"},
        {"NUMBER", "NUMERIC"},    {"FLOAT", "NUMERIC"},       {"INT", "NUMERIC(38)"},
        {"DATE", "TIMESTAMP(0)"}, {"TIMESTAMP", "TIMESTAMP"}, {"CLOB", "TEXT"},
        {"NCLOB", "TEXT"},        {"LONG", "TEXT"},           {"BLOB", "BYTEA"},
        {"RAW", "BYTEA"}};
    return t;
}

bool isName(const Token& t) {
    return t.kind == TokenKind::Ident || t.kind == TokenKind::QuotedIdent;
}

}  // namespace

// Foreign keys become DEFERRABLE (still checked at once unless a loader defers them), so
// that reference data may load in any order inside one transaction.
QString PostgresRenderer::ddl(int begin, int end) {
    const std::vector<Token>& toks = in_.tokens;
    QStringList segments;
    int depth = 0, segment = begin;
    bool references = false;
    for (int i = begin; i < end; ++i) {
        const Token& t = toks[size_t(i)];
        if (t.isWord("REFERENCES")) references = true;
        if (t.is("(")) ++depth;
        const bool closesTable = t.is(")") && depth == 1;
        if (t.is(")")) --depth;
        if ((t.is(",") && depth == 1) || closesTable) {
            segments << ddlTokens(segment, i) +
                            (references ? QStringLiteral(" DEFERRABLE") : QString()) + t.text;
            segment = i + 1;
            references = false;
        }
    }
    QString tail = ddlTokens(segment, end);
    if (references) tail += QStringLiteral(" DEFERRABLE");
    return (segments.join(u' ') + u' ' + tail).trimmed();
}

QString PostgresRenderer::ddlTokens(int begin, int end) {
    const std::vector<Token>& toks = in_.tokens;
    QStringList out;
    for (int i = begin; i < end; ++i) {
        const Token& t = toks[size_t(i)];
        switch (t.kind) {
            case TokenKind::Ident: {
                // VARCHAR2(60 CHAR): the server counts characters anyway.
                if ((t.isWord("CHAR") || t.isWord("BYTE")) && i > begin &&
                    toks[size_t(i - 1)].kind == TokenKind::Number && i + 1 < end &&
                    toks[size_t(i + 1)].is(")"))
                    break;
                const QString word = t.text.toUpper();
                if (i + 2 < end && toks[size_t(i + 1)].is(".") && Translator::isSchema(t.text) &&
                    isName(toks[size_t(i + 2)])) {
                    const Token& name = toks[size_t(i + 2)];
                    // An index lives in its table's schema: the server takes no schema there.
                    const bool index = i > begin && toks[size_t(i - 1)].isWord("INDEX");
                    const QString table =
                        engineName(name.text, name.kind == TokenKind::QuotedIdent);
                    out << (index ? table : quotedName(word) + u'.' + table);
                    i += 2;
                } else if (t.isWord("SYSDATE")) {
                    out << QStringLiteral("ora.sysdate()");
                } else if (types().contains(word)) {
                    out << types().value(word);
                } else if (ddlWords().contains(word)) {
                    out << word;
                } else {
                    out << engineName(t.text, false);
                }
                break;
            }
            case TokenKind::QuotedIdent:
                out << engineName(t.text, true);
                break;
            case TokenKind::String:
                out << quotedLiteral(t.text);
                break;
            case TokenKind::Bind:
                fail(QStringLiteral("Parâmetros não são aceitos em DDL"));
            default:
                out << t.text;
        }
    }
    return out.join(u' ').replace(QLatin1String(" . "), QLatin1String("."));
}

}  // namespace db::dialect
