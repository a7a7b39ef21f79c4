// Oracle's built-in functions on SQLite, registered on every handle as ORA_*: where
// Oracle's semantics differ from the engine's, the renderer's function table
// (sqlite_functions.cpp) calls these. Also the callback that runs the client's routines.
#include "sqlite_builtins.h"

#include <sqlite3.h>

#include <QDate>
#include <cmath>

#include "db/oracle_format.h"
#include "db/routines.h"
#include "sqlite_driver.h"

namespace db::sqlite {

namespace {

// Maps a SQLite argument onto the client's Value by its storage class: integers stay 64-bit, text
// is read with its byte count, and a NULL (the default branch) becomes an empty Value. Only
// callRoutine uses it, to hand arguments to a routine's body.
Value fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value::fromInt(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Value::fromFloat(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Value::fromText(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
        case SQLITE_BLOB:
            return Value::fromBlob(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                              sqlite3_value_bytes(v)));
        default:
            return Value();
    }
}

// Finite integral results below 9e15 in magnitude go back as integers, so 3.0 shows as 3 and not
// 3.0. The bound keeps them where a double holds every integer exactly (below 2^53, about
// 9.007e15); 2.5 or 1e16 stays a double.
void resultNumber(sqlite3_context* ctx, double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void resultText(sqlite3_context* ctx, const QString& s) {
    // Oracle treats the empty string as NULL, so every text result that goes through here turns ""
    // into NULL. Concatenations, trims and the like that leave nothing therefore yield NULL.
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `u` is destroyed when
    // this returns.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Writes a routine's Value back as a SQLite result. Dates go back as ISO text, the same stored
// form that dateArg reads, and empty text becomes NULL through resultText.
void resultValue(sqlite3_context* ctx, const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            sqlite3_result_null(ctx);
            break;
        case ValueType::Int:
            sqlite3_result_int64(ctx, v.toInt());
            break;
        case ValueType::Float:
            sqlite3_result_double(ctx, v.toFloat());
            break;
        case ValueType::Text:
            resultText(ctx, v.toString());
            break;
        case ValueType::DateTime:
            resultText(ctx, datetime::toIso(v.toDateTime()));
            break;
        case ValueType::Blob: {
            QByteArray b = v.toBlob();
            sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

// Fails the running statement with the message. The message is passed with its UTF-8 byte length.
void resultError(sqlite3_context* ctx, const QString& msg) {
    QByteArray u = msg.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// Only a true SQL NULL counts here. An empty text is not caught, although resultText later returns
// it as NULL.
bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// A stored date: "yyyy-mm-dd hh:mm:ss" (or just the date).
std::optional<double> dateArg(sqlite3_value* v) {
    // Only text can be a date; numbers always fall through to the number handling in callers. The
    // result is a count of days with the time as a fraction, which is why callers multiply it by
    // 86400 to get seconds.
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    return datetime::fromIso(argText(v));
}

// A number argument, with the decimal digits Oracle's arithmetic would have given it.
std::optional<double> numberArg(sqlite3_value* v) {
    // Integers are converted exactly. Floats are cut to Oracle's significant digits to drop binary
    // noise. Text is trimmed and parsed, and a failed parse gives nullopt. NULL and blobs also
    // give nullopt, which callers turn into NULL or ORA-01722 as each needs.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return sqlite3_value_double(v);
        case SQLITE_FLOAT:
            return oracle::significant(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            bool ok = false;
            double d = argText(v).trimmed().toDouble(&ok);
            if (ok) return d;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Text of a value as Oracle converts it implicitly (numbers without a needless ".0").
QString implicitText(sqlite3_value* v) {
    // NULL becomes an empty QString, which resultText turns back into NULL. Blobs fall to the
    // default and are read as UTF-8 text.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oracle::numberText(sqlite3_value_double(v));
        case SQLITE_NULL:
            return QString();
        default:
            return argText(v);
    }
}

// Valid only for functions registered by registerBuiltins, whose user data is the connection.
// callRoutine's user data is a pair instead, so it must not be read through this.
Session& sessionOf(sqlite3_context* ctx) {
    return static_cast<SqliteConnection*>(sqlite3_user_data(ctx))->session();
}

// ---- the Oracle built-ins the translator maps onto

void fnSysdate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Oracle's SYSDATE is fixed for the whole statement: keep it as the argument's aux data.
    if (argc == 1) {
        // SQLite keeps aux data on argument 0 only while that argument is constant, so a constant
        // argument gives one time per statement. The zero-argument form reads the clock on every
        // call.
        if (auto* cached = static_cast<QByteArray*>(sqlite3_get_auxdata(ctx, 0))) {
            sqlite3_result_text(ctx, cached->constData(), int(cached->size()), SQLITE_TRANSIENT);
            return;
        }
    }
    // The session's offset is added in the same units as datetime::now(), and the same sum is used
    // by today().
    double now = datetime::now() + sessionOf(ctx).value(QLatin1String(kSysdateOffset)).toFloat();
    // The text is put on the heap because, in the one-argument form, SQLite takes ownership of it
    // as aux data and frees it with the lambda. The result itself is copied (SQLITE_TRANSIENT), so
    // it never depends on how long that cache lives.
    auto* text = new QByteArray(datetime::toIso(now).toUtf8());
    sqlite3_result_text(ctx, text->constData(), int(text->size()), SQLITE_TRANSIENT);
    if (argc == 1)
        sqlite3_set_auxdata(ctx, 0, text, [](void* p) { delete static_cast<QByteArray*>(p); });
    else
        delete text;
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    // An unset USER gives empty text, hence NULL.
    resultText(ctx, sessionOf(ctx).value(QStringLiteral("USER")).toString());
}

// NULL arguments add nothing, as in Oracle's ||, and numbers join without a trailing ".0".
// ORA_CONCAT('a', NULL, 1) gives "a1". The result is NULL only when every part is empty.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    for (int i = 0; i < argc; ++i) out += implicitText(argv[i]);
    resultText(ctx, out);
}

// Scales up by 10^digits, truncates, then scales back. The inner significant() comes before the
// truncation: 1.15 * 100 is 114.99999999999999 in binary, which becomes 115 first, so the result
// is 1.15 and not 1.14. With negative digits, TRUNC(1234, -2) goes 12.34 → 12 → 1200.
double truncTo(double v, int digits) {
    double f = std::pow(10.0, digits);
    return oracle::significant(std::trunc(oracle::significant(v * f)) / f);
}

void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    try {
        // A text that reads as a date is truncated by its format, "DD" when none is given. Any
        // other value goes on as a number. A bad format raises DbError, which becomes the
        // statement's error.
        if (auto d = dateArg(argv[0])) {
            resultText(ctx, datetime::toIso(oracle::truncDate(*d, argc > 1 && !isNull(argv[1])
                                                                      ? argText(argv[1])
                                                                      : QStringLiteral("DD"))));
            return;
        }
        auto n = numberArg(argv[0]);
        if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
        // A missing or NULL digit count means 0, which gives whole numbers.
        int digits = argc > 1 && !isNull(argv[1]) ? int(sqlite3_value_int(argv[1])) : 0;
        resultNumber(ctx, truncTo(*n, digits));
    } catch (const DbError& e) {
        resultError(ctx, e.message());
    }
}

// Works like fnTrunc, but std::round rounds halves away from zero: ROUND(2.5) is 3 and ROUND(-2.5)
// is -3. The significant() before rounding makes 1.005 * 100 (100.49999999999999) read as 100.5,
// so ROUND(1.005, 2) is 1.01.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    try {
        if (auto d = dateArg(argv[0])) {
            resultText(ctx, datetime::toIso(oracle::roundDate(*d, argc > 1 && !isNull(argv[1])
                                                                      ? argText(argv[1])
                                                                      : QStringLiteral("DD"))));
            return;
        }
    } catch (const DbError& e) {
        return resultError(ctx, e.message());
    }
    auto n = numberArg(argv[0]);
    if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    int digits = argc > 1 && !isNull(argv[1]) ? int(sqlite3_value_int(argv[1])) : 0;
    double f = std::pow(10.0, digits);
    resultNumber(ctx, oracle::significant(std::round(oracle::significant(*n * f)) / f));
}

void fnFloor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto n = numberArg(argv[0]);
    // NULL or text that isn't a number gives NULL here, not ORA-01722 as in fnTrunc.
    if (!n) return sqlite3_result_null(ctx);
    resultNumber(ctx, std::floor(*n));
}

void fnCeil(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto n = numberArg(argv[0]);
    if (!n) return sqlite3_result_null(ctx);
    resultNumber(ctx, std::ceil(*n));
}

void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = numberArg(argv[0]), b = numberArg(argv[1]);
    // A missing or non-numeric operand yields NULL.
    if (!a || !b) return sqlite3_result_null(ctx);
    // m - n * TRUNC(m / n), on the decimal digits: MOD(0.3, 0.1) is 0.
    resultNumber(
        ctx, *b == 0
                 ? *a
                 : oracle::significant(
                       *a - oracle::significant(*b * std::trunc(oracle::significant(*a / *b)))));
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    qint64 pos = sqlite3_value_int64(argv[1]);
    // Position 0 counts as 1. A negative position counts back from the end: for "abcdef", -2 gives
    // 6 - 2 + 1 = 5, so the result is "ef".
    if (pos == 0) pos = 1;
    if (pos < 0) pos = s.size() + pos + 1;
    // A start outside the string yields NULL rather than an empty text.
    if (pos < 1 || pos > s.size()) return sqlite3_result_null(ctx);
    // The length is truncated toward zero. Without one, the whole size is used, and mid() clamps
    // it to what remains.
    qint64 len = argc > 2 ? qint64(std::trunc(sqlite3_value_double(argv[2]))) : s.size();
    if (len < 1) return sqlite3_result_null(ctx);
    resultText(ctx, s.mid(pos - 1, len));
}

// `n` is the target length in characters, and a longer string is cut to it: LPAD('abcdef', 3) is
// "abc". The fill repeats and is then cut to the gap: LPAD('7', 4, 'ab') builds "abab", cuts it to
// "aba" and gives "aba7". An empty or NULL fill, or n below 1, yields NULL.
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    qint64 n = qint64(std::trunc(sqlite3_value_double(argv[1])));
    QString fill = argc > 2 ? implicitText(argv[2]) : QStringLiteral(" ");
    if (n < 1 || fill.isEmpty()) return sqlite3_result_null(ctx);
    if (s.size() >= n) return resultText(ctx, s.left(n));
    QString padding;
    while (padding.size() < n - s.size()) padding += fill;
    padding.truncate(n - s.size());
    resultText(ctx, left ? padding + s : s + padding);
}
void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, true);
}
void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, false);
}

// Numbers are turned into text first. Qt's case mapping is Unicode-aware.
void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, implicitText(argv[0]).toUpper());
}
void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, implicitText(argv[0]).toLower());
}

// `set` is a set of characters, not a substring: LTRIM('xyxzab', 'xyz') gives "ab". A NULL set
// converts to empty text, so nothing is trimmed. Trimming everything yields NULL through
// resultText. Only the one-argument TRIM is registered; LTRIM and RTRIM take a set.
void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    QString set = argc > 1 ? implicitText(argv[1]) : QStringLiteral(" ");
    int b = 0, e = int(s.size());
    if (left)
        while (b < e && set.contains(s[b])) ++b;
    if (right)
        while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trim(ctx, argc, argv, true, true);
}
void fnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trim(ctx, argc, argv, true, false);
}
void fnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trim(ctx, argc, argv, false, true);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    // A NULL search text leaves the string unchanged.
    if (isNull(argv[1])) return resultText(ctx, s);
    // A missing or NULL replacement removes each occurrence. The match is case-sensitive.
    resultText(ctx, s.replace(implicitText(argv[1]), argc > 2 ? implicitText(argv[2]) : QString()));
}

QString nlsDateFormat(sqlite3_context* ctx) {
    QString f = sessionOf(ctx).value(QStringLiteral("NLS_DATE_FORMAT")).toString();
    // A session without NLS_DATE_FORMAT uses DD/MM/YYYY.
    return f.isEmpty() ? QStringLiteral("DD/MM/YYYY") : f;
}

// Today as SYSDATE gives it: what a date read without its year or month takes.
QDate today(sqlite3_context* ctx) {
    // The same clock and offset as fnSysdate, so a date parsed without a year or month takes the
    // same day SYSDATE reports. Only the date part is kept.
    const double now =
        datetime::now() + sessionOf(ctx).value(QLatin1String(kSysdateOffset)).toFloat();
    return datetime::toQDateTime(now).date();
}

// A text read as a date by its format, or the session's; `storedForm` takes a date as the
// engine stores it (a date column's value) as it is.
void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool storedForm) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // In stored form, text already in the engine's ISO form is normalised and returned without
    // being parsed by any format, even one that is given.
    if (storedForm) {
        if (auto d = dateArg(argv[0])) return resultText(ctx, datetime::toIso(*d));
    }
    try {
        const QString text = implicitText(argv[0]);
        // An explicit format is used as given; a NULL format falls back to the session's.
        if (argc > 1 && !isNull(argv[1]))
            return resultText(
                ctx, datetime::toIso(oracle::parseDate(text, argText(argv[1]), today(ctx))));
        // Without a format, the session's; a time after it is read too.
        const QString nls = nlsDateFormat(ctx);
        // Text with a ':' read under a session format that has no minutes gets " HH24:MI:SS"
        // appended to the format. A date written with its time is then read whole under a format
        // such as DD/MM/YYYY.
        const bool withTime = text.contains(u':') && !nls.contains(QLatin1String("MI"));
        resultText(ctx,
                   datetime::toIso(oracle::parseDate(
                       text, withTime ? nls + QStringLiteral(" HH24:MI:SS") : nls, today(ctx))));
    } catch (const DbError& e) {
        resultError(ctx, e.message());
    }
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Registered as both ORA_TO_DATE and ORA_TO_TIMESTAMP.
    toDate(ctx, argc, argv, true);
}

// A text written into a date column, read as Oracle reads it: in the session's format.
void fnTextToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // storedForm is false, so even ISO-looking text is read by the session format.
    toDate(ctx, argc, argv, false);
}

// A value written into a number column of a scale (-1: none): a text read as a number,
// rounded to the scale. What goes beyond the precision the column's check refuses, naming
// the column.
void fnStoreNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    auto n = numberArg(argv[0]);
    // Blobs and text that isn't a number are refused as invalid numbers.
    if (!n || sqlite3_value_type(argv[0]) == SQLITE_BLOB)
        return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    const int scale = sqlite3_value_int(argv[1]);
    double v = *n;
    // Scales outside -38..38 leave the value unrounded. With scale 2, 3.14159 goes 314.159 → 314 →
    // 3.14. With scale -2, 1234 goes 12.34 → 12 → 1200.
    if (!isNull(argv[1]) && scale >= -38 && scale <= 38) {
        const double f = std::pow(10.0, scale);
        v = oracle::significant(std::round(oracle::significant(v * f)) / f);
    }
    // CAST to NUMBER(precision, scale) refuses what does not fit.
    if (argc > 2 && !isNull(argv[2]) &&
        std::fabs(v) >= std::pow(10.0, sqlite3_value_int(argv[2]) - std::max(scale, 0)))
        return resultError(ctx, QStringLiteral("ORA-01438: value larger than specified "
                                               "precision allowed for this column"));
    // An integer that rounding left unchanged goes back as the original value, keeping its exact
    // 64-bit value. resultNumber would pass it through a double and could lose digits beyond 2^53.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && v == *n)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, v);
}

// CAST to a text of at most so many characters; CHAR pads with blanks.
void fnCastText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const QString text = implicitText(argv[0]);
    // The length counts QString characters. The third argument, when nonzero, pads with blanks to
    // that length as CHAR does.
    const int length = sqlite3_value_int(argv[1]);
    if (text.size() > length)
        return resultError(ctx, QStringLiteral("ORA-25137: Data value out of range"));
    resultText(ctx, sqlite3_value_int(argv[2]) ? text.leftJustified(length, u' ') : text);
}

// EXTRACT(unit FROM date): YEAR, MONTH, DAY, HOUR, MINUTE, SECOND.
void fnExtract(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Argument 0 is the unit and argument 1 is the date.
    if (isNull(argv[1])) return sqlite3_result_null(ctx);
    const auto d = dateArg(argv[1]);
    if (!d) return resultError(ctx, QStringLiteral("ORA-01858: invalid date"));
    // Rounded to whole seconds first, so a day fraction that falls just short of a second is not
    // read as the second before it.
    const QDateTime dt = datetime::toQDateTime(std::round(*d * 86400.0) / 86400.0);
    const QString unit = argText(argv[0]);
    // The comparisons are exact, so only the upper-case names match; any other unit yields the
    // seconds.
    const int v = unit == u"YEAR"     ? dt.date().year()
                  : unit == u"MONTH"  ? dt.date().month()
                  : unit == u"DAY"    ? dt.date().day()
                  : unit == u"HOUR"   ? dt.time().hour()
                  : unit == u"MINUTE" ? dt.time().minute()
                                      : dt.time().second();
    sqlite3_result_int(ctx, v);
}

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    try {
        // A date is formatted by the given format or the session's. A number is formatted only
        // when a format is given; without one, a number or text is returned as its implicit text.
        if (auto d = dateArg(argv[0])) {
            QString fmt = argc > 1 && !isNull(argv[1]) ? argText(argv[1]) : nlsDateFormat(ctx);
            return resultText(ctx, oracle::formatDate(*d, fmt));
        }
        if (argc > 1 && !isNull(argv[1])) {
            auto n = numberArg(argv[0]);
            if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
            return resultText(ctx, oracle::formatNumber(*n, argText(argv[1])));
        }
        resultText(ctx, implicitText(argv[0]));
    } catch (const DbError& e) {
        resultError(ctx, e.message());
    }
}

void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // With a format, the text is parsed by it. Without one, numberArg trims and parses the text,
    // and anything unparsable is ORA-01722.
    if (argc > 1 && !isNull(argv[1])) {
        try {
            return resultNumber(ctx, oracle::parseNumber(implicitText(argv[0]), argText(argv[1])));
        } catch (const DbError& e) {
            return resultError(ctx, e.message());
        }
    }
    auto n = numberArg(argv[0]);
    if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    resultNumber(ctx, *n);
}

void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = dateArg(argv[0]);
    auto n = numberArg(argv[1]);
    // A NULL, non-date or non-numeric argument yields NULL, not an error.
    if (!d || !n) return sqlite3_result_null(ctx);
    QDateTime dt = datetime::toQDateTime(*d);
    QDate date = dt.date();
    // From the last day of a month, the result lands on the last day of the target month, so a
    // 30th of a 30-day month plus one gives the 31st. Otherwise QDate::addMonths clamps, so a 31st
    // moved into a shorter month takes that month's last day. The month count is truncated by
    // int(), and the time of day is carried over.
    bool lastDay = date.day() == date.daysInMonth();
    QDate moved = date.addMonths(int(*n));
    if (lastDay) moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    resultText(ctx, datetime::toIso(datetime::fromQDateTime(QDateTime(moved, dt.time(), Qt::UTC))));
}

void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = dateArg(argv[0]);
    if (!d) return sqlite3_result_null(ctx);
    QDateTime dt = datetime::toQDateTime(*d);
    // Rebuilds the date on the month's last day, keeping the time of day.
    QDate date(dt.date().year(), dt.date().month(), dt.date().daysInMonth());
    resultText(ctx, datetime::toIso(datetime::fromQDateTime(QDateTime(date, dt.time(), Qt::UTC))));
}

// A date plus (or minus) a number of days, as Oracle adds them: whole seconds kept. The
// days are checked as given: a date bound there is refused, never read as a number.
void addDays(sqlite3_context* ctx, sqlite3_value** argv, double sign) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    auto d = dateArg(argv[0]);
    auto n = numberArg(argv[1]);
    if (!d) return resultError(ctx, QStringLiteral("ORA-01858: invalid date"));
    if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    // The sum is rounded to whole seconds, so adding 1/24 of a day moves the date exactly 3600
    // seconds.
    const double seconds = std::round((*d + sign * *n) * 86400.0);
    resultText(ctx, datetime::toIso(seconds / 86400.0));
}

void fnAddDays(sqlite3_context* ctx, int, sqlite3_value** argv) {
    addDays(ctx, argv, 1);
}

void fnSubDays(sqlite3_context* ctx, int, sqlite3_value** argv) {
    addDays(ctx, argv, -1);
}

// The days between two dates, fractions for the hours, minutes and seconds.
void fnDaysBetween(sqlite3_context* ctx, int, sqlite3_value** argv);

// + and - of values whose types only the values tell (binds): a date and days, two
// dates apart, or numbers, as Oracle computes them.
void valueArithmetic(sqlite3_context* ctx, sqlite3_value** argv, bool minus) {
    // Dates are recognised by dateArg alone: date - date gives days, date ± n adds days, n + date
    // swaps the operands, and n - date is refused. Everything else is number arithmetic.
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    const auto da = dateArg(argv[0]), db = dateArg(argv[1]);
    if (da && db) {
        if (!minus) return resultError(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
        return fnDaysBetween(ctx, 2, argv);
    }
    if (da) return addDays(ctx, argv, minus ? -1.0 : 1.0);
    if (db) {
        if (minus)
            return resultError(
                ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
        // Puts the date first, which is the order addDays expects.
        sqlite3_value* swapped[] = {argv[1], argv[0]};
        return addDays(ctx, swapped, 1.0);
    }
    const auto a = numberArg(argv[0]), b = numberArg(argv[1]);
    if (!a || !b) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    // significant() makes 0.1 + 0.2 give 0.3 rather than 0.30000000000000004.
    resultNumber(ctx, oracle::significant(minus ? *a - *b : *a + *b));
}

void fnPlus(sqlite3_context* ctx, int, sqlite3_value** argv) {
    valueArithmetic(ctx, argv, false);
}

void fnMinus(sqlite3_context* ctx, int, sqlite3_value** argv) {
    valueArithmetic(ctx, argv, true);
}

void fnDaysBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    auto a = dateArg(argv[0]);
    auto b = dateArg(argv[1]);
    if (!a || !b) return resultError(ctx, QStringLiteral("ORA-01858: invalid date"));
    // Both dates are rounded to whole seconds before subtracting, so the difference is exact.
    // Dates 36 hours apart give 129600 seconds, which returns 1.5, while an exact number of days
    // returns an integer.
    const qint64 seconds = std::llround(*a * 86400.0) - std::llround(*b * 86400.0);
    if (seconds % 86400 == 0) return sqlite3_result_int64(ctx, seconds / 86400);
    resultNumber(ctx, double(seconds) / 86400.0);
}

// The position of the n-th occurrence of a text, searched from a position (from the end,
// backwards, when negative); 0 when not found.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Any NULL argument yields NULL. Position and occurrence are truncated toward zero, and an
    // occurrence below 1 is refused.
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return sqlite3_result_null(ctx);
    const QString s = implicitText(argv[0]), f = implicitText(argv[1]);
    const auto pos = argc > 2 ? numberArg(argv[2]) : std::optional<double>(1);
    const auto nth = argc > 3 ? numberArg(argv[3]) : std::optional<double>(1);
    if (!pos || !nth) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    const qint64 p = qint64(std::trunc(*pos)), n = qint64(std::trunc(*nth));
    if (n < 1) return resultError(ctx, QStringLiteral("ORA-01428: argument is out of range"));
    // Empty text is NULL in Oracle's terms, so an empty string or search text yields NULL.
    if (s.isEmpty() || f.isEmpty()) return sqlite3_result_null(ctx);
    qsizetype at = -1;
    if (p > 0) {
        qsizetype from = qsizetype(p - 1);
        for (qint64 k = 0; k < n; ++k) {
            at = from < s.size() ? s.indexOf(f, from) : -1;
            if (at < 0) break;
            // Moving one past each hit counts overlapping matches: INSTR('aaa', 'aa', 1, 2) finds
            // index 0, then index 1, and returns 2.
            from = at + 1;
        }
    } else if (p < 0 && -p <= s.size()) {
        // A negative position starts that far from the end (-1 is the last character). lastIndexOf
        // finds a match starting at or before `from`. A position of 0, or one before the start,
        // leaves `at` at -1, which returns 0.
        qsizetype from = s.size() + qsizetype(p);
        for (qint64 k = 0; k < n; ++k) {
            at = from >= 0 ? s.lastIndexOf(f, from) : -1;
            if (at < 0) break;
            from = at - 1;
        }
    }
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

// Each word with its first letter in capitals and the rest in small letters.
void fnInitcap(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A NULL argument becomes empty text and goes back as NULL. Letters and digits both belong to
    // a word, so 'abc1def x' gives "Abc1def X". Any other character starts a new word: "o'neil"
    // gives "O'Neil".
    QString out = implicitText(argv[0]);
    bool start = true;
    for (QChar& c : out) {
        const bool letter = c.isLetterOrNumber();
        if (letter) c = start ? c.toUpper() : c.toLower();
        start = !letter;
    }
    resultText(ctx, out);
}

void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const auto n = numberArg(argv[0]);
    if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    // Only codes 0..127 are accepted, since the single byte is returned as UTF-8 text and a byte
    // above 127 alone would not be valid UTF-8. A fractional code is truncated by int().
    if (*n < 0 || *n > 127)
        return resultError(ctx, QStringLiteral("CHR de um código fora do ASCII não é suportado"));
    const char c = char(int(*n));
    sqlite3_result_text(ctx, &c, 1, SQLITE_TRANSIENT);
}

// Months between two dates: whole when both fall on the same day of the month or on the
// last days of their months, else the rest in 31sts of a month.
void fnMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    const auto a = dateArg(argv[0]), b = dateArg(argv[1]);
    if (!a || !b) return resultError(ctx, QStringLiteral("ORA-01858: invalid date"));
    const QDateTime x = datetime::toQDateTime(*a), y = datetime::toQDateTime(*b);
    // Whole months from the year and month difference alone.
    const int months =
        (x.date().year() - y.date().year()) * 12 + x.date().month() - y.date().month();
    const bool lastDays =
        x.date().day() == x.date().daysInMonth() && y.date().day() == y.date().daysInMonth();
    if (x.date().day() == y.date().day() || lastDays) return sqlite3_result_int64(ctx, months);
    // The leftover day difference, with the time difference as a fraction of a day, is counted in
    // 31sts of a month. From the 1st to the 15th of the same month, this gives 0 + 14/31.
    const double days =
        (x.date().day() - y.date().day()) +
        (x.time().msecsSinceStartOfDay() - y.time().msecsSinceStartOfDay()) / 86'400'000.0;
    resultNumber(ctx, months + days / 31.0);
}

// The result of arithmetic on numbers, with the 15 significant digits that are the
// decimal answer Oracle's arithmetic gives (0.1 + 0.2 is 0.3).
void fnNum(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Integers, text and NULL pass through unchanged. Floats are cut to 15 significant digits, and
    // whole results come back as integers.
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, oracle::significant(sqlite3_value_double(argv[0])));
}

// What a value is divided by, refused when zero as Oracle refuses it.
void fnDivisor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Text that reads as zero is refused too. A value that isn't a number passes through
    // unchanged, leaving the division to the engine.
    auto n = numberArg(argv[0]);
    if (n && *n == 0)
        return resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    sqlite3_result_value(ctx, argv[0]);
}

// One registration. `args` of -1 accepts any number of arguments. `deterministic` adds
// SQLITE_DETERMINISTIC, which lets SQLite reuse a call's result; entries that read the clock or
// the session are registered without it.
struct Builtin {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

// A name listed with different argument counts is registered once per count, and SQLite picks by
// the count at the call. One-argument TO_DATE and TO_CHAR depend on the session's date format.
const Builtin kBuiltins[] = {
    {"ORA_SYSDATE", 1, fnSysdate, false},
    {"ORA_SYSDATE", 0, fnSysdate, false},
    {"ORA_USER", 0, fnUser, false},
    {"ORA_CONCAT", -1, fnConcat, true},
    {"ORA_TRUNC", 1, fnTrunc, true},
    {"ORA_TRUNC", 2, fnTrunc, true},
    {"ORA_ROUND", 1, fnRound, true},
    {"ORA_ROUND", 2, fnRound, true},
    {"ORA_FLOOR", 1, fnFloor, true},
    {"ORA_CEIL", 1, fnCeil, true},
    {"ORA_MOD", 2, fnMod, true},
    {"ORA_SUBSTR", 2, fnSubstr, true},
    {"ORA_SUBSTR", 3, fnSubstr, true},
    {"ORA_LPAD", 2, fnLpad, true},
    {"ORA_LPAD", 3, fnLpad, true},
    {"ORA_RPAD", 2, fnRpad, true},
    {"ORA_RPAD", 3, fnRpad, true},
    {"ORA_UPPER", 1, fnUpper, true},
    {"ORA_LOWER", 1, fnLower, true},
    {"ORA_TRIM", 1, fnTrim, true},
    {"ORA_LTRIM", 1, fnLtrim, true},
    {"ORA_LTRIM", 2, fnLtrim, true},
    {"ORA_RTRIM", 1, fnRtrim, true},
    {"ORA_RTRIM", 2, fnRtrim, true},
    {"ORA_REPLACE", 2, fnReplace, true},
    {"ORA_REPLACE", 3, fnReplace, true},
    {"ORA_TO_DATE", 1, fnToDate, false},
    {"ORA_TO_DATE", 2, fnToDate, true},
    {"ORA_TO_CHAR", 1, fnToChar, false},
    {"ORA_TO_CHAR", 2, fnToChar, true},
    {"ORA_TO_NUMBER", 1, fnToNumber, true},
    {"ORA_TO_NUMBER", 2, fnToNumber, true},
    {"ORA_ADD_MONTHS", 2, fnAddMonths, true},
    {"ORA_LAST_DAY", 1, fnLastDay, true},
    {"ORA_ADD_DAYS", 2, fnAddDays, true},
    {"ORA_SUB_DAYS", 2, fnSubDays, true},
    {"ORA_DIVISOR", 1, fnDivisor, true},
    {"ORA_NUM", 1, fnNum, true},
    {"ORA_STORE_NUMBER", 2, fnStoreNumber, true},
    {"ORA_STORE_NUMBER", 3, fnStoreNumber, true},
    {"ORA_CAST_TEXT", 3, fnCastText, true},
    {"ORA_EXTRACT", 2, fnExtract, true},
    {"ORA_TO_TIMESTAMP", 1, fnToDate, false},
    {"ORA_TO_TIMESTAMP", 2, fnToDate, false},
    {"ORA_TEXT_TO_DATE", 1, fnTextToDate, false},
    {"ORA_INSTR", 2, fnInstr, true},
    {"ORA_INSTR", 3, fnInstr, true},
    {"ORA_INSTR", 4, fnInstr, true},
    {"ORA_INITCAP", 1, fnInitcap, true},
    {"ORA_CHR", 1, fnChr, true},
    {"ORA_MONTHS_BETWEEN", 2, fnMonthsBetween, true},
    {"ORA_DAYS_BETWEEN", 2, fnDaysBetween, true},
    {"ORA_PLUS", 2, fnPlus, true},
    {"ORA_MINUS", 2, fnMinus, true},
};

}  // namespace

void registerBuiltins(SqliteConnection* conn) {
    for (const Builtin& b : kBuiltins) {
        int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The connection is every function's user data, which is what sessionOf reads back.
        sqlite3_create_function_v2(conn->handle(), b.name, b.args, flags, conn, b.fn, nullptr,
                                   nullptr, nullptr);
    }
    registerAggregates(conn);
    registerRegexp(conn);
}

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The pair set as this function's user data gives the connection and the routine.
    auto* slot = static_cast<std::pair<SqliteConnection*, const Routine*>*>(sqlite3_user_data(ctx));
    QVector<Value> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args << fromSqlite(argv[i]);
    // Both kinds of exception become statement errors, so none propagates through SQLite's C
    // frames.
    try {
        // A fresh RoutineContext on the connection is built for each call.
        RoutineContext rc(*slot->first);
        resultValue(ctx, slot->second->body(rc, args));
    } catch (const Error& e) {
        resultError(ctx, e.message());
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

}  // namespace db::sqlite
