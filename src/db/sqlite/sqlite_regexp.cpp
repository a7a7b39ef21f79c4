// Oracle's REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT on
// SQLite: positions and occurrences count characters from 1, a null argument gives null
// and an empty result is null, as on Oracle. The match parameter the renderer lets
// through is "i" or "c" (the last one wins).
#include <sqlite3.h>

#include <QRegularExpression>
#include <QString>
#include <memory>
#include <optional>

#include "sqlite_builtins.h"
#include "sqlite_driver.h"

namespace db::sqlite {

namespace {

// The argument as text, with the length the engine reports for it, so the string is not cut short
// at a zero byte.
QString text(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// An empty result becomes null, as on Oracle: a REGEXP_SUBSTR that finds nothing gives null, not
// ''. SQLITE_TRANSIENT makes the engine copy the bytes, since u is gone once this returns.
void resultText(sqlite3_context* ctx, const QString& s) {
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// The message becomes the statement's error: its step then fails, and SqliteStatement::step throws
// it as a DbError.
void resultError(sqlite3_context* ctx, const QString& msg) {
    const QByteArray u = msg.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

// The arguments: any null among those given makes the result null.
bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// The pattern, compiled once for the statement when it does not change: a new one is
// handed to the engine to keep once the call is done with it.
class Pattern {
public:
    // Each 'i' in the match parameter turns caseless matching on and each 'c' turns it off; other
    // letters change nothing. So "ic" matches by case and "ci" ignores case.
    Pattern(sqlite3_context* ctx, sqlite3_value** argv, int at, sqlite3_value* match)
        : ctx_(ctx), at_(at) {
        bool caseless = false;
        if (match)
            for (const QChar c : text(match))
                caseless = c == u'i' ? true : (c == u'c' ? false : caseless);
        const QString source = text(argv[at]);
        // Letters are any language's, as in a Unicode database.
        const auto options = QRegularExpression::UseUnicodePropertiesOption |
                             (caseless ? QRegularExpression::CaseInsensitiveOption
                                       : QRegularExpression::NoPatternOption);
        // The engine keeps the compiled expression in the argument's auxdata slot. It is reused
        // only when both the text and the options are unchanged, so a constant pattern over many
        // rows compiles once.
        re_ = static_cast<QRegularExpression*>(sqlite3_get_auxdata(ctx, at));
        if (re_ && re_->pattern() == source && re_->patternOptions() == options) return;
        fresh_ = std::make_unique<QRegularExpression>(source, options);
        re_ = fresh_.get();
        // After a bad pattern, get() is null and each caller returns without setting another
        // result, so the error stays the result. fresh_ is cleared so the destructor hands nothing
        // to the engine.
        if (!re_->isValid()) {
            resultError(ctx,
                        QStringLiteral("ORA-12725: unmatched parentheses in regular expression"));
            re_ = nullptr;
            fresh_.reset();
        }
    }
    // The fresh expression goes to the engine only here, once this call has finished using re_.
    // The engine then owns it and frees it with the lambda.
    ~Pattern() {
        if (fresh_)
            sqlite3_set_auxdata(ctx_, at_, fresh_.release(),
                                [](void* p) { delete static_cast<QRegularExpression*>(p); });
    }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    // Null when the pattern is wrong: the error is the call's result.
    const QRegularExpression* get() const { return re_; }

private:
    sqlite3_context* ctx_;
    int at_;
    // Points either at the expression the engine kept or at fresh_. Only fresh_ owns what it
    // points at.
    const QRegularExpression* re_ = nullptr;
    std::unique_ptr<QRegularExpression> fresh_;
};

// Optional trailing arguments: when the call gave at or fewer arguments, the fallback is used.
int intArg(int argc, sqlite3_value** argv, int at, int fallback) {
    return argc > at ? sqlite3_value_int(argv[at]) : fallback;
}

// The occurrence-th match from the position (both from 1), if any.
std::optional<QRegularExpressionMatch> nth(const QRegularExpression& re, const QString& s,
                                           int position, int occurrence) {
    // Position 3 becomes index 2. Each later search starts where the last match ended. An empty
    // match moves one character on; otherwise it would be found again forever. A position past the
    // end finds nothing.
    qsizetype from = position - 1;
    for (int k = 1; from <= s.size(); ++k) {
        QRegularExpressionMatch m = re.match(s, from);
        if (!m.hasMatch()) return std::nullopt;
        if (k == occurrence) return m;
        from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
    }
    return std::nullopt;
}

// Oracle's error for a position or an occurrence below 1.
bool positionsValid(sqlite3_context* ctx, int position, int occurrence) {
    if (position < 1 || occurrence < 1) {
        resultError(ctx, QStringLiteral("ORA-01428: argument is out of range"));
        return false;
    }
    return true;
}

// Arguments are source, pattern and match parameter. The search is not anchored, so a match
// anywhere in the source gives 1.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Pattern p(ctx, argv, 1, argc > 2 ? argv[2] : nullptr);
    if (const QRegularExpression* re = p.get())
        sqlite3_result_int(ctx, re->match(text(argv[0])).hasMatch() ? 1 : 0);
}

// Arguments are source, pattern, position, occurrence, match parameter and group. Group 0 is the
// whole match. No match, a group number above the pattern's count, or an empty capture all give
// null.
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int position = intArg(argc, argv, 2, 1), occurrence = intArg(argc, argv, 3, 1);
    if (!positionsValid(ctx, position, occurrence)) return;
    const Pattern p(ctx, argv, 1, argc > 4 ? argv[4] : nullptr);
    const QRegularExpression* re = p.get();
    if (!re) return;
    const auto m = nth(*re, text(argv[0]), position, occurrence);
    const int group = intArg(argc, argv, 5, 0);
    resultText(ctx, m && group <= re->captureCount() ? m->captured(group) : QString());
}

// Gives a position from 1, or 0 when nothing matches. With "abc" and pattern "b", the result is 2.
// A nonzero fifth argument asks for the character after the match, which gives 3.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int position = intArg(argc, argv, 2, 1), occurrence = intArg(argc, argv, 3, 1);
    if (!positionsValid(ctx, position, occurrence)) return;
    const Pattern p(ctx, argv, 1, argc > 5 ? argv[5] : nullptr);
    const QRegularExpression* re = p.get();
    if (!re) return;
    const auto m = nth(*re, text(argv[0]), position, occurrence);
    const int group = intArg(argc, argv, 6, 0);
    if (!m || group > re->captureCount()) return sqlite3_result_int(ctx, 0);
    const bool after = intArg(argc, argv, 4, 0) != 0;
    sqlite3_result_int64(ctx, (after ? m->capturedEnd(group) : m->capturedStart(group)) + 1);
}

// The replacement with \1 ... \9 read as the groups of the match.
QString expanded(const QString& replacement, const QRegularExpressionMatch& m) {
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        if (replacement[i] == u'\\' && i + 1 < replacement.size() && replacement[i + 1].isDigit()) {
            out += m.captured(replacement[++i].digitValue());
            continue;
        }
        out += replacement[i];
    }
    return out;
}

// Unlike the other functions, a null pattern returns the source unchanged. Null among the later
// arguments gives null, and occurrence 0 means every match.
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A null replacement takes the matches out.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return resultText(ctx, text(argv[0]));
    for (int i = 3; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int position = intArg(argc, argv, 3, 1), occurrence = intArg(argc, argv, 4, 0);
    if (position < 1 || occurrence < 0)
        return resultError(ctx, QStringLiteral("ORA-01428: argument is out of range"));
    const Pattern p(ctx, argv, 1, argc > 5 ? argv[5] : nullptr);
    const QRegularExpression* re = p.get();
    if (!re) return;
    const QString s = text(argv[0]);
    const QString replacement =
        argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? text(argv[2]) : QString();
    // copied marks how much of s is already in out. Take "a-b-c" with pattern "-", replacement "+"
    // and occurrence 2. The match at index 1 is skipped. The match at index 3 appends "a-b+" and
    // sets copied to 4. The tail "c" then gives "a-b+c".
    QString out = s.left(position - 1);
    qsizetype from = position - 1, copied = from;
    for (int k = 1; from <= s.size(); ++k) {
        const QRegularExpressionMatch m = re->match(s, from);
        if (!m.hasMatch()) break;
        if (occurrence == 0 || k == occurrence) {
            out += s.mid(copied, m.capturedStart() - copied) + expanded(replacement, m);
            copied = m.capturedEnd();
            if (occurrence) break;
        }
        from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
    }
    // Removing every character leaves an empty result, which becomes null.
    resultText(ctx, out + s.mid(copied));
}

// ++n runs only after a loop pass that found a match, since a miss breaks first. So "aaa" with
// pattern "a" counts 3.
void fnCount(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int position = intArg(argc, argv, 2, 1);
    if (!positionsValid(ctx, position, 1)) return;
    const Pattern p(ctx, argv, 1, argc > 3 ? argv[3] : nullptr);
    const QRegularExpression* re = p.get();
    if (!re) return;
    const QString s = text(argv[0]);
    int n = 0;
    for (qsizetype from = position - 1; from <= s.size(); ++n) {
        const QRegularExpressionMatch m = re->match(s, from);
        if (!m.hasMatch()) break;
        from = m.capturedEnd() > m.capturedStart() ? m.capturedEnd() : m.capturedEnd() + 1;
    }
    sqlite3_result_int(ctx, n);
}

}  // namespace

// The functions take the ORA_ names that the renderer's function table writes. Each one is
// registered once per argument count from least to most. A call outside that range then fails when
// it is prepared, and never reaches a function with too few arguments.
void registerRegexp(SqliteConnection* conn) {
    const struct {
        const char* name;
        int least, most;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"ORA_REGEXP_LIKE", 2, 3, fnLike},
                     {"ORA_REGEXP_SUBSTR", 2, 6, fnSubstr},
                     {"ORA_REGEXP_INSTR", 2, 7, fnInstr},
                     {"ORA_REGEXP_REPLACE", 2, 6, fnReplace},
                     {"ORA_REGEXP_COUNT", 2, 4, fnCount}};
    for (const auto& f : functions)
        for (int n = f.least; n <= f.most; ++n)
            sqlite3_create_function_v2(conn->handle(), f.name, n,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC, conn, f.fn, nullptr,
                                       nullptr, nullptr);
}

}  // namespace db::sqlite
