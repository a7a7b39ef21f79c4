// The Oracle dialect, as the system's SQL is written, translated for the engine.
// A real tokenizer and a parser of the statements the system sends; whatever it cannot
// carry over fails with an error naming the construct, never half-translated.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "db/connection.h"
#include "db/export.h"

namespace db {

struct Routine;

enum class TokenKind { End, Ident, QuotedIdent, String, Number, Bind, Op };

struct TAVRO_DB_EXPORT Token {
    TokenKind kind = TokenKind::End;
    QString text;  // identifier as written, unescaped name or literal, bind name, operator
    int pos = 0;   // offset in the source text
    bool is(const char* op) const { return kind == TokenKind::Op && text == QLatin1String(op); }
    bool isWord(const char* upper) const;
};

// Raises TranslationError on an unterminated literal or comment, or a stray character.
TAVRO_DB_EXPORT std::vector<Token> tokenize(const QString& sql);

// Cuts a script into statements: each ends at ';' (a PL/SQL block at its END;) or at a
// line holding only '/'; such a line after END; or ';' ends nothing more.
TAVRO_DB_EXPORT QStringList splitStatements(const QString& script);

// The dialect's quoting, inner quotes doubled: a name in double quotes, a text in single
// quotes. Whatever the text holds, it stays one name or one literal.
TAVRO_DB_EXPORT QString quotedName(const QString& name);
TAVRO_DB_EXPORT QString quotedLiteral(const QString& text);

// Bind parameter names in order of first appearance, each once (compared in any case).
TAVRO_DB_EXPORT QStringList sqlParamNames(const QString& sql);

struct TAVRO_DB_EXPORT SequenceUse {
    QString name;      // "TAVRO_FIS.SQ_X", upper case
    bool next = true;  // NEXTVAL somewhere in the statement, else CURRVAL only
};

struct TAVRO_DB_EXPORT Step {
    enum class Kind { Query, Exec, Call, Commit, Rollback, SetRole, CreateSequence, DropSequence };
    Kind kind = Kind::Exec;
    QString sql;  // engine SQL; for Call, the SELECT that evaluates the arguments (or empty)
    // Engine slots after the binds, evaluated just before the step runs: one value per
    // sequence, as Oracle gives every NEXTVAL and CURRVAL of one statement the same.
    std::vector<SequenceUse> sequences;
    const Routine* routine = nullptr;
    QString name;      // role or sequence name
    QString password;  // SET ROLE only; such translations are never cached
    double start = 1, increment = 1;
};

struct TAVRO_DB_EXPORT Translation {
    QStringList params;  // bind names, engine slots 1..n in this order
    std::vector<Step> steps;
    bool block = false;  // a PL/SQL block: runs atomically
    bool cacheable = true;
    bool returnsRows() const { return steps.size() == 1 && steps[0].kind == Step::Kind::Query; }
    bool usesSequences() const;
    // The engine text, for display (tavro-sql --translate).
    QString engineText() const;
};

class TAVRO_DB_EXPORT Translator {
public:
    // The connection answers which columns a table has (for outer joins written with
    // unqualified columns).
    explicit Translator(Connection* catalog) : catalog_(catalog) {}
    Translation translate(const QString& oracleSql);

    // The ERP's schemas: SCHEMA.NAME becomes the engine table SCHEMA__NAME.
    static const QStringList& schemas();
    static bool isSchema(const QString& name);
    static QString engineTableName(const QString& schema, const QString& name);

private:
    Connection* catalog_ = nullptr;
};

}  // namespace db
