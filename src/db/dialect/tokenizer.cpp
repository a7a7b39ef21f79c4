// Tokens of the dialect, scripts cut into statements, bind names and quoting.
#include "tokenizer.h"

#include <QSet>

#include "translator.h"

namespace db {

namespace dialect {

// Every dialect error surfaces as a TranslationError that carries this message.
void fail(const QString& what) {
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

namespace {

// A quoted run whose quote character doubled stands for itself.
QuotedSpan quoted(const QString& sql, int pos, QuotedSpan::Kind kind) {
    // text collects the content without the outer quotes, with each doubled quote kept once
    // ('it''s' gives it's); end is the offset just past the closing quote.
    const QChar quote = sql[pos];
    const int n = int(sql.size());
    QuotedSpan s;
    s.kind = kind;
    int i = pos + 1;
    for (;;) {
        // Reaching the end of the text means the closing quote was never found.
        if (i >= n)
            fail((kind == QuotedSpan::Kind::Literal
                      ? QStringLiteral("Texto entre aspas não terminado (%1)")
                      : QStringLiteral("Nome entre aspas duplas não terminado (%1)"))
                     .arg(around(sql, pos)));
        if (sql[i] == quote) {
            if (i + 1 < n && sql[i + 1] == quote) {
                s.text += quote;
                i += 2;
                continue;
            }
            s.end = i + 1;
            return s;
        }
        s.text += sql[i++];
    }
}

}  // namespace

// Returns kind None when pos starts no literal, quoted name or comment; the tokenizer then reads
// other tokens from there.
QuotedSpan scanQuoted(const QString& sql, int pos) {
    const int n = int(sql.size());
    const QChar c = sql[pos];
    const QChar next = pos + 1 < n ? sql[pos + 1] : QChar();
    if (c == u'\'') return quoted(sql, pos, QuotedSpan::Kind::Literal);
    if (c == u'"') return quoted(sql, pos, QuotedSpan::Kind::Name);
    QuotedSpan s;
    if (c == u'-' && next == u'-') {
        s.kind = QuotedSpan::Kind::LineComment;
        const int eol = int(sql.indexOf(u'\n', pos));
        // A line comment ends before its newline, which is left to be skipped as a blank, or at
        // the end of the text.
        s.end = eol < 0 ? n : eol;
    } else if (c == u'/' && next == u'*') {
        s.kind = QuotedSpan::Kind::BlockComment;
        const int end = int(sql.indexOf(QLatin1String("*/"), pos + 2));
        if (end < 0) fail(QStringLiteral("Comentário não terminado (%1)").arg(around(sql, pos)));
        s.end = end + 2;
    }
    return s;
}

}  // namespace dialect

using dialect::fail;
using dialect::QuotedSpan;

QString quotedName(const QString& name) {
    // The inner quote is doubled: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

QString quotedLiteral(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

bool Token::isWord(const char* upper) const {
    // Only unquoted identifiers match, ignoring case, so a keyword written in double quotes is
    // never taken as that keyword.
    return kind == TokenKind::Ident && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

namespace {

bool identStart(QChar c) {
    return c.isLetter() || c == u'_';
}
// $ and # may appear after the first character but cannot start a name.
bool identPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

int numberEnd(const QString& sql, int i) {
    const int n = int(sql.size());
    while (i < n && sql[i].isDigit()) ++i;
    // A dot followed by another dot is not a decimal point, so 1..5 ends the number after 1.
    if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
        ++i;
        while (i < n && sql[i].isDigit()) ++i;
    }
    // An exponent is taken only when digits follow it: 1.5e-3 is one number, while 2e+ ends after
    // 2 and the e is read as a name.
    if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        int j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-')) ++j;
        if (j < n && sql[j].isDigit()) {
            i = j;
            while (i < n && sql[i].isDigit()) ++i;
        }
    }
    return i;
}

// The operator at i, two characters before one; empty when none.
QString operatorAt(const QString& sql, int i) {
    // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
    static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>"};
    if (i + 1 < sql.size()) {
        for (const char* op : twoChar)
            if (sql[i] == QLatin1Char(op[0]) && sql[i + 1] == QLatin1Char(op[1]))
                return QString::fromLatin1(op);
    }
    static const QString single = QStringLiteral("(),.;+-*/=<>@%");
    return single.contains(sql[i]) ? QString(sql[i]) : QString();
}

}  // namespace

std::vector<Token> tokenize(const QString& sql) {
    // An engine reads its text only up to a NUL: what follows would silently be cut off.
    if (const qsizetype nul = sql.indexOf(QChar(0)); nul >= 0)
        fail(QStringLiteral("Caractere nulo (código 0) no comando: nenhum texto do banco de "
                            "dados o guarda (%1)")
                 .arg(dialect::around(sql, int(nul))));
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        QuotedSpan q = dialect::scanQuoted(sql, i);
        if (q.kind != QuotedSpan::Kind::None) {
            i = q.end;
            if (q.kind == QuotedSpan::Kind::Literal) {
                out.push_back({TokenKind::String, q.text, start});
            } else if (q.kind == QuotedSpan::Kind::Name) {
                // An empty quoted name "" is refused.
                if (q.text.isEmpty())
                    fail(QStringLiteral("Nome vazio entre aspas duplas (%1)")
                             .arg(dialect::around(sql, start)));
                out.push_back({TokenKind::QuotedIdent, q.text, start});
            }
            continue;
        }
        // A dot followed by a digit starts a number, such as .5.
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            i = numberEnd(sql, i);
            out.push_back({TokenKind::Number, sql.mid(start, i - start), start});
        } else if (identStart(c)) {
            while (i < n && identPart(sql[i])) ++i;
            out.push_back({TokenKind::Ident, sql.mid(start, i - start), start});
        } else if (c == u':' && i + 1 < n && identPart(sql[i + 1])) {
            ++i;
            while (i < n && identPart(sql[i])) ++i;
            out.push_back({TokenKind::Bind, sql.mid(start + 1, i - start - 1), start});
        } else if (QString op = operatorAt(sql, i); !op.isEmpty()) {
            i += int(op.size());
            out.push_back({TokenKind::Op, op, start});
        } else {
            fail(QStringLiteral("Caractere inesperado '%1' (%2)")
                     .arg(c)
                     .arg(dialect::around(sql, i)));
        }
    }
    // Always closes the list with an End token at the text's length; Parser's peek() and take()
    // clamp to this last token.
    out.push_back({TokenKind::End, QString(), n});
    return out;
}

// Uses the same case-insensitive, first-spelling-wins deduplication as Parser::bind.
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

namespace {

// A '/' with nothing but blanks before and after it on its line: the script's "run it".
bool aloneOnLine(const QString& script, int pos) {
    for (int i = pos - 1; i >= 0 && script[i] != u'\n'; --i)
        if (!script[i].isSpace()) return false;
    for (int i = pos + 1; i < script.size() && script[i] != u'\n'; ++i)
        if (!script[i].isSpace()) return false;
    return true;
}

}  // namespace

// A plain statement ends at ';', which is left out of the cut. A statement starting with BEGIN or
// DECLARE ends at an END followed by ';' when its depth returns to 0, and that ';' is kept.
QStringList splitStatements(const QString& script) {
    QStringList out;
    std::vector<Token> toks = db::tokenize(script);
    int start = -1, depth = 0;
    bool block = false;
    auto cut = [&](int end) {
        out << script.mid(start, end - start);
        start = -1;
    };
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == TokenKind::End) break;
        if (t.is("/") && aloneOnLine(script, t.pos)) {
            // Ends the statement before it; after END; or ';' there is none left to end.
            if (start >= 0) cut(t.pos);
            continue;
        }
        if (start < 0) {
            // Stray semicolons between statements are skipped.
            if (t.is(";")) continue;
            start = t.pos;
            // A DECLARE section stays at depth 0 until its BEGIN, and its ';'s do not cut because
            // block is set.
            block = t.isWord("BEGIN") || t.isWord("DECLARE");
            depth = 0;
        }
        if (block) {
            // CASE counts as well because it also closes with END. BEGIN x; CASE ... END; END;
            // goes through depths 1, 2, 1, 0 and is cut after the final END;.
            if (t.isWord("BEGIN") || t.isWord("CASE"))
                ++depth;
            else if (t.isWord("END"))
                --depth;
            if (depth == 0 && t.isWord("END") && i + 1 < toks.size() && toks[i + 1].is(";")) {
                cut(toks[i + 1].pos + 1);
                ++i;
            }
        } else if (t.is(";")) {
            cut(t.pos);
        }
    }
    // Trailing text without a closing ';' is kept unless it is blank.
    if (start >= 0 && !script.mid(start).trimmed().isEmpty()) out << script.mid(start);
    return out;
}

}  // namespace db
