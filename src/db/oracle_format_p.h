// What the files of Oracle's format models share (oracle_format.h): a date format read
// into its elements, the names they write, Oracle's calendar rules, its errors.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace db::oracle::detail {

// An Oracle error, "ORA-nnnnn: ...", with its number as the code; or a refusal.
[[noreturn]] void fail(const QString& message);

enum class El {
    Literal,
    Fm,
    Fx,
    Syyyy,
    Yyyy,
    Ycomma,
    Yyy,
    Yy,
    Y,
    Rrrr,
    Rr,
    Iyyy,
    Iyy,
    Iy,
    I,
    Scc,
    Cc,
    Q,
    Mm,
    Mon,
    Month,
    Rm,
    Ww,
    Iw,
    W,
    Ddd,
    Dd,
    D,
    Day,
    Dy,
    J,
    Hh24,
    Hh12,
    Hh,
    Mi,
    Ss,
    Am,
};

enum class Case { Upper, Initial, Lower };

struct Token {
    El el;
    QString text;  // as written: a literal's text, an element's spelling
    Case letters = Case::Upper;
};

// A date format as its elements; literals as written. Raises ORA-01821 on a word no
// element has.
std::vector<Token> elements(const QString& format);
QString cased(const QString& upper, Case c);

inline constexpr std::array<const char*, 12> kMonths = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
inline constexpr std::array<const char*, 7> kDays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                     "THURSDAY", "FRIDAY", "SATURDAY"};
inline constexpr std::array<const char*, 12> kRoman = {"I",   "II",   "III", "IV", "V",  "VI",
                                                       "VII", "VIII", "IX",  "X",  "XI", "XII"};

// Oracle's week starts on Sunday (the territory's), D is 1 on it.
inline int dayOfWeek(const QDate& d) {
    return d.dayOfWeek() % 7 + 1;
}

// The Monday of the first ISO week of the year.
inline QDate isoYearStart(int isoYear) {
    const QDate jan4(isoYear, 1, 4);
    return jan4.addDays(1 - jan4.dayOfWeek());
}

}  // namespace db::oracle::detail
