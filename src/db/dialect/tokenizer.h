// The dialect's lexical rules inside the translator: the one scanner of quoted texts and
// comments that every reading of SQL text goes through, and the error helpers the
// tokenizer, parser and renderers share. The token functions themselves are public
// (translator.h).
#pragma once

#include <QString>

#include "db/export.h"

namespace db::dialect {

// A quoted text or a comment found at some position of the SQL text.
struct TAVRO_DB_EXPORT QuotedSpan {
    enum class Kind { None, Literal, Name, LineComment, BlockComment };
    Kind kind = Kind::None;
    int end = 0;   // one past its last character
    QString text;  // a literal's or a name's content, inner quotes undoubled
};

// What starts at `pos`: a '...' literal, a "..." name, a -- or /* */ comment, or nothing
// (Kind::None). Raises TranslationError on one that never ends.
TAVRO_DB_EXPORT QuotedSpan scanQuoted(const QString& sql, int pos);

// "linha L, coluna C" of an offset, for messages.
TAVRO_DB_EXPORT QString around(const QString& sql, int pos);

[[noreturn]] void fail(const QString& what);

}  // namespace db::dialect
