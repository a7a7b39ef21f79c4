// The schema files' DDL on SQLite: token by token, names quoted, ERP tables renamed,
// and a length check on every text column.
#include <QSet>

#include "db/dialect/tokenizer.h"
#include "sqlite_renderer.h"

namespace db::dialect {

namespace {

// Words of the engine's DDL besides those of every engine's: Oracle's types (the engine
// takes any name of a type), triggers.
const QSet<QString>& sqliteWords() {
    static const QSet<QString> words = {
        "NUMBER", "VARCHAR2", "NCHAR",   "NVARCHAR2", "DATE",    "TIMESTAMP",     "BLOB",
        "CLOB",   "NCLOB",    "RAW",     "LONG",      "INT",     "FLOAT",         "BYTE",
        "LENGTH", "SUBSTR",   "TRIGGER", "BEFORE",    "AFTER",   "INSTEAD",       "OF",
        "FOR",    "EACH",     "ROW",     "BEGIN",     "RAISE",   "ABORT",         "NEW",
        "OLD",    "VALUES",   "INSERT",  "INTO",      "COLLATE", "AUTOINCREMENT", "WITHOUT",
        "ROWID",  "ENABLE",   "DISABLE", "IFNULL"};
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

// A column holds only what its type holds, whoever writes the file: a number column
// numbers within its precision, a date column dates in the stored form, a text column
// texts within its length.
QString SqliteRenderer::columnDefinition(int b, int e) {
    const std::vector<Token>& toks = in_.tokens;
    QString def = ddlTokens(b, e);
    if (e - b < 2) return def;
    const Token& name = toks[size_t(b)];
    const Token& type = toks[size_t(b + 1)];
    static const QSet<QString> constraints = {"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE",
                                              "CHECK"};
    if (name.kind == TokenKind::Ident && constraints.contains(name.text.toUpper())) return def;
    if (type.kind != TokenKind::Ident) return def;
    const QString column = engineName(name.text, name.kind == TokenKind::QuotedIdent);
    const QString typeName = type.text.toUpper();
    const bool sized =
        e - b >= 5 && toks[size_t(b + 2)].is("(") && toks[size_t(b + 3)].kind == TokenKind::Number;
    static const QSet<QString> texts = {"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2", "NCHAR"};
    if (texts.contains(typeName))
        return sized ? def + QStringLiteral(" CHECK (LENGTH(%1) <= %2)")
                                 .arg(column, toks[size_t(b + 3)].text)
                     : def;
    if (typeName == u"DATE")
        return def + QStringLiteral(
                         " CHECK (%1 IS NULL OR %1 GLOB "
                         "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*')")
                         .arg(column);
    static const QSet<QString> numbers = {"NUMBER", "NUMERIC", "DECIMAL", "INTEGER"};
    if (!numbers.contains(typeName)) return def;
    def += QStringLiteral(" CHECK (TYPEOF(%1) IN ('integer', 'real', 'null'))").arg(column);
    if (!sized) return def;
    // NUMBER(p,s): no more than p - s digits before the separator, as on Oracle.
    const int precision = toks[size_t(b + 3)].text.toInt();
    const int scale =
        e - b > 5 && toks[size_t(b + 4)].is(",") && toks[size_t(b + 5)].kind == TokenKind::Number
            ? toks[size_t(b + 5)].text.toInt()
            : 0;
    if (precision - scale < 1 || precision - scale > 18) return def;
    return def +
           QStringLiteral(" CHECK (ABS(%1) < 1%2)").arg(column, QString(precision - scale, u'0'));
}

// An ERP table is SCHEMA__NAME in the one file.
QString SqliteRenderer::ddlTable(const QString& schema, const Token& name, bool) const {
    return engineName(Translator::engineTableName(schema, name.text), false);
}

QString SqliteRenderer::ddlWord(const QString& word) const {
    if (word == u"SYSDATE") return QStringLiteral("(datetime('now','localtime'))");
    return sqliteWords().contains(word) ? word : QString();
}

}  // namespace db::dialect
