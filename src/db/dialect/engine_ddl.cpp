// The schema files' DDL in any engine: token by token, names quoted and folded as in
// queries, ERP tables and the words the engine writes its own way asked of its renderer.
#include <QSet>

#include "engine_renderer.h"
#include "tokenizer.h"

namespace db::dialect {

namespace {

// Words every engine's DDL writes as they are; any other identifier is a name, unless the
// engine knows it (EngineRenderer::ddlWord).
const QSet<QString>& ddlWords() {
    static const QSet<QString> words = {
        "CREATE",  "TABLE",      "INDEX",      "UNIQUE",    "ON",      "PRIMARY",   "KEY",
        "FOREIGN", "REFERENCES", "CONSTRAINT", "NOT",       "NULL",    "DEFAULT",   "CHECK",
        "DROP",    "ALTER",      "ADD",        "COLUMN",    "CASCADE", "DELETE",    "UPDATE",
        "SET",     "IF",         "EXISTS",     "AND",       "OR",      "IN",        "BETWEEN",
        "LIKE",    "IS",         "ASC",        "DESC",      "VARCHAR", "CHAR",      "INTEGER",
        "DECIMAL", "NUMERIC",    "SMALLINT",   "REAL",      "DOUBLE",  "PRECISION", "UPPER",
        "LOWER",   "TRIM",       "RENAME",     "TO",        "NO",      "ACTION",    "END",
        "SELECT",  "FROM",       "WHERE",      "WHEN",      "THEN",    "ELSE",      "CASE",
        "VIEW",    "AS",         "TEMP",       "TEMPORARY", "USING",   "COUNT"};
    return words;
}

bool isName(const Token& t) {
    return t.kind == TokenKind::Ident || t.kind == TokenKind::QuotedIdent;
}

}  // namespace

QString EngineRenderer::ddlTokens(int begin, int end) {
    const std::vector<Token>& toks = in_.tokens;
    QStringList out;
    for (int i = begin; i < end; ++i) {
        const Token& t = toks[size_t(i)];
        switch (t.kind) {
            case TokenKind::Ident: {
                // VARCHAR2(60 CHAR): the engines count characters, or take only the number.
                if ((t.isWord("CHAR") || t.isWord("BYTE")) && i > begin &&
                    toks[size_t(i - 1)].kind == TokenKind::Number && i + 1 < end &&
                    toks[size_t(i + 1)].is(")"))
                    break;
                if (i + 2 < end && toks[size_t(i + 1)].is(".") && Translator::isSchema(t.text) &&
                    isName(toks[size_t(i + 2)])) {
                    const bool index = i > begin && toks[size_t(i - 1)].isWord("INDEX");
                    out << ddlTable(t.text, toks[size_t(i + 2)], index);
                    i += 2;
                    break;
                }
                const QString word = t.text.toUpper();
                const QString engineWord = ddlWord(word);
                if (!engineWord.isNull())
                    out << engineWord;
                else if (ddlWords().contains(word))
                    out << word;
                else
                    out << engineName(t.text, false);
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
