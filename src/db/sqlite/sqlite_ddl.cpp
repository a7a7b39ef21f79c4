// The schema files' DDL on SQLite: token by token, names quoted, ERP tables renamed,
// and a length check on every text column.
#include <QSet>

#include "db/dialect/tokenizer.h"
#include "sqlite_renderer.h"

namespace db::dialect {

namespace {

// Words written as they are; any other identifier is a name.
const QSet<QString>& ddlWords() {
    static const QSet<QString> words = {
        "CREATE",        "TABLE",      "INDEX",      "UNIQUE",  "ON",        "PRIMARY",  "KEY",
        "FOREIGN",       "REFERENCES", "CONSTRAINT", "NOT",     "NULL",      "DEFAULT",  "CHECK",
        "DROP",          "ALTER",      "ADD",        "COLUMN",  "CASCADE",   "DELETE",   "UPDATE",
        "SET",           "IF",         "EXISTS",     "AND",     "OR",        "IN",       "BETWEEN",
        "LIKE",          "IS",         "ASC",        "DESC",    "NUMBER",    "VARCHAR2", "VARCHAR",
        "CHAR",          "NCHAR",      "NVARCHAR2",  "DATE",    "TIMESTAMP", "BLOB",     "CLOB",
        "NCLOB",         "RAW",        "LONG",       "INTEGER", "INT",       "FLOAT",    "DECIMAL",
        "NUMERIC",       "SMALLINT",   "REAL",       "DOUBLE",  "PRECISION", "BYTE",     "LENGTH",
        "UPPER",         "LOWER",      "TRIM",       "SUBSTR",  "RENAME",    "TO",       "NO",
        "ACTION",        "TRIGGER",    "BEFORE",     "AFTER",   "INSTEAD",   "OF",       "FOR",
        "EACH",          "ROW",        "BEGIN",      "END",     "SELECT",    "FROM",     "WHERE",
        "RAISE",         "ABORT",      "WHEN",       "THEN",    "ELSE",      "CASE",     "NEW",
        "OLD",           "VALUES",     "INSERT",     "INTO",    "VIEW",      "AS",       "COLLATE",
        "AUTOINCREMENT", "WITHOUT",    "ROWID",      "TEMP",    "TEMPORARY", "ENABLE",   "DISABLE",
        "USING",         "COUNT",      "IFNULL"};
    return words;
}

}  // namespace

// CREATE TABLE: the engine ignores declared lengths; each text column gets a CHECK so
// that a value too large is refused, as on Oracle.
QString SqliteRenderer::ddl(int begin, int end) {
    const std::vector<Token>& toks = in_.tokens;
    if (end - begin > 3 && toks[size_t(begin)].isWord("CREATE") &&
        toks[size_t(begin + 1)].isWord("TABLE")) {
        int open = begin;
        while (open < end && !toks[size_t(open)].is("(")) ++open;
        if (open < end) {
            QStringList parts;
            parts << ddlTokens(begin, open + 1);
            int depth = 0, segment = open + 1;
            QStringList segments;
            for (int i = open + 1; i < end; ++i) {
                const Token& t = toks[size_t(i)];
                if (t.is("(")) {
                    ++depth;
                } else if (t.is(")") && depth > 0) {
                    --depth;
                } else if ((t.is(",") || t.is(")")) && depth == 0) {
                    segments << columnDefinition(segment, i);
                    segment = i + 1;
                    if (t.is(")")) {
                        parts << segments.join(QLatin1String(", ")) << ddlTokens(i, end);
                        return parts.join(u' ');
                    }
                }
            }
        }
    }
    return ddlTokens(begin, end);
}

QString SqliteRenderer::columnDefinition(int b, int e) {
    const std::vector<Token>& toks = in_.tokens;
    QString def = ddlTokens(b, e);
    if (e - b < 5) return def;
    const Token& name = toks[size_t(b)];
    const Token& type = toks[size_t(b + 1)];
    static const QSet<QString> texts = {"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2", "NCHAR"};
    static const QSet<QString> constraints = {"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE",
                                              "CHECK"};
    if (name.kind == TokenKind::Ident && constraints.contains(name.text.toUpper())) return def;
    if (type.kind != TokenKind::Ident || !toks[size_t(b + 2)].is("(") ||
        toks[size_t(b + 3)].kind != TokenKind::Number)
        return def;
    const QString column = engineName(name.text, name.kind == TokenKind::QuotedIdent);
    if (texts.contains(type.text.toUpper()))
        return def +
               QStringLiteral(" CHECK (LENGTH(%1) <= %2)").arg(column, toks[size_t(b + 3)].text);
    // NUMBER(p,s): no more than p - s digits before the separator, as on Oracle.
    static const QSet<QString> numbers = {"NUMBER", "NUMERIC", "DECIMAL"};
    if (!numbers.contains(type.text.toUpper())) return def;
    const int precision = toks[size_t(b + 3)].text.toInt();
    const int scale =
        e - b > 5 && toks[size_t(b + 4)].is(",") && toks[size_t(b + 5)].kind == TokenKind::Number
            ? toks[size_t(b + 5)].text.toInt()
            : 0;
    if (precision - scale < 1 || precision - scale > 18) return def;
    return def +
           QStringLiteral(" CHECK (ABS(%1) < 1%2)").arg(column, QString(precision - scale, u'0'));
}

QString SqliteRenderer::ddlTokens(int begin, int end) {
    const std::vector<Token>& toks = in_.tokens;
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
                if (i + 2 < end && toks[size_t(i + 1)].is(".") && Translator::isSchema(t.text) &&
                    (toks[size_t(i + 2)].kind == TokenKind::Ident ||
                     toks[size_t(i + 2)].kind == TokenKind::QuotedIdent)) {
                    out << engineName(Translator::engineTableName(t.text, toks[size_t(i + 2)].text),
                                      false);
                    i += 2;
                } else if (t.isWord("SYSDATE")) {
                    out << QStringLiteral("(datetime('now','localtime'))");
                } else if (ddlWords().contains(t.text.toUpper())) {
                    out << t.text.toUpper();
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
