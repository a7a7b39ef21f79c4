// The schema files' DDL on PostgreSQL: token by token, names quoted, Oracle's types as
// the server's, and foreign keys that a loading transaction may check at its commit.
#include <QSet>

#include "db/dialect/tokenizer.h"
#include "postgres_renderer.h"

namespace db::dialect {

namespace {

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

QString PostgresRenderer::ddlTable(const QString& schema, const Token& name, bool index) const {
    const QString table = engineName(name.text, name.kind == TokenKind::QuotedIdent);
    // An index lives in its table's schema: the server takes no schema there.
    return index ? table : quotedName(schema.toUpper()) + u'.' + table;
}

QString PostgresRenderer::ddlWord(const QString& word) const {
    if (word == u"SYSDATE") return QStringLiteral("ora.sysdate()");
    if (word == u"TEXT") return word;
    return types().value(word);
}

}  // namespace db::dialect
