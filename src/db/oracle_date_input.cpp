// Dates read by Oracle's format models: TO_DATE.
#include "db/value.h"
#include "oracle_format.h"
#include "oracle_format_p.h"

namespace db::oracle {

using namespace detail;

namespace {

// Keeps a cursor `i` into the trimmed text. Each read first skips characters that are neither
// letters nor digits, so the text's separators need not match the format's.
struct Reader {
    const QString& s;
    qsizetype i = 0;

    void skipSeparators() {
        while (i < s.size() && !s[i].isLetterOrNumber()) ++i;
    }
    // Reads up to `most` digits and stops at the first non-digit. At least one digit is required,
    // or it raises ORA-01861. `lastCount` keeps how many were read, so "5" under DD gives 5 with a
    // count of 1.
    int digits(int most) {
        skipSeparators();
        int v = 0, n = 0;
        while (i < s.size() && s[i].isDigit() && n < most) v = v * 10 + s[i++].digitValue(), ++n;
        if (n == 0) fail(QStringLiteral("ORA-01861: literal does not match format string"));
        lastCount = n;
        return v;
    }
    // The index of the name (or its first three letters) the text has here.
    template <size_t N>
    int name(const std::array<const char*, N>& names, const char* error) {
        skipSeparators();
        const QString rest = s.mid(i).toUpper();
        // Every full name is tried first, upper-cased and in table order. Only then is each name's
        // three-letter prefix tried, so a full name consumes all its letters and a short one
        // consumes 3.
        for (size_t k = 0; k < N; ++k)
            if (rest.startsWith(QLatin1String(names[k]))) {
                i += qsizetype(qstrlen(names[k]));
                return int(k);
            }
        for (size_t k = 0; k < N; ++k)
            if (rest.startsWith(QLatin1String(names[k]).left(3))) {
                i += 3;
                return int(k);
            }
        fail(QString::fromLatin1(error));
    }
    int lastCount = 0;
};

// RR: a two-digit year in the century that puts it nearest today's.
int rrYear(int yy, int thisYear) {
    // For thisYear 2024, century is 2000 and ours is 24: yy 10 gives 2010 and yy 75 gives 1975.
    // For thisYear 2060: yy 10 gives 2110 and yy 75 gives 2075.
    const int century = thisYear / 100 * 100;
    const int ours = thisYear % 100;
    if (ours < 50) return yy < 50 ? century + yy : century - 100 + yy;
    return yy < 50 ? century + 100 + yy : century + yy;
}

}  // namespace

double parseDate(const QString& text, const QString& format, QDate today) {
    const std::vector<Token> toks = elements(format);
    checkDateFormat(format, true);
    // Parts the format does not read take the current year and month, day 1 and midnight.
    int y = today.year(), m = today.month(), d = 1, hh = 0, mi = 0, ss = 0, dayOfYear = 0;
    std::optional<bool> pm;
    bool twelveHour = false;
    std::optional<qint64> julian;
    const QString s = text.trimmed();
    Reader r{s};
    for (const Token& tok : toks) {
        switch (tok.el) {
            case El::Literal:
                r.skipSeparators();
                break;
            case El::Yyyy:
                y = r.digits(4);
                break;
            case El::Rrrr:
            case El::Rr: {
                const int v = r.digits(tok.el == El::Rr ? 2 : 4);
                // RRRR with one or two digits behaves like RR. With three or four digits the year
                // is taken literally: "99" goes through `rrYear`, while "1999" stays 1999.
                y = r.lastCount <= 2 ? rrYear(v, today.year()) : v;
                break;
            }
            case El::Yy:
                // YY always places the year in the current century.
                y = today.year() / 100 * 100 + r.digits(2);
                break;
            case El::Mm:
                m = r.digits(2);
                break;
            case El::Mon:
            case El::Month:
                m = r.name(kMonths, "ORA-01843: not a valid month") + 1;
                break;
            case El::Dd:
                d = r.digits(2);
                break;
            case El::Ddd:
                dayOfYear = r.digits(3);
                break;
            case El::Day:
            case El::Dy:
                // Day names and the D digit are checked and consumed, but they do not affect the
                // date.
                r.name(kDays, "ORA-01846: not a valid day of the week");
                break;
            case El::D:
                r.digits(1);
                break;
            case El::J:
                julian = r.digits(7);
                break;
            case El::Hh24:
                hh = r.digits(2);
                break;
            case El::Hh:
            case El::Hh12:
                hh = r.digits(2);
                twelveHour = true;
                if (hh < 1 || hh > 12)
                    fail(QStringLiteral("ORA-01849: hour must be between 1 and 12"));
                break;
            case El::Mi:
                mi = r.digits(2);
                break;
            case El::Ss:
                ss = r.digits(2);
                break;
            case El::Am: {
                r.skipSeparators();
                const QString rest = s.mid(r.i).toUpper();
                // Only the first letter is checked. The dotted form consumes 4 characters and AM
                // or PM consumes 2.
                const bool dots = rest.size() > 1 && rest[1] == u'.';
                if (!rest.startsWith(u'A') && !rest.startsWith(u'P'))
                    fail(QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required"));
                pm = rest.startsWith(u'P');
                r.i += dots ? 4 : 2;
                break;
            }
            default:
                break;
        }
    }
    while (r.i < s.size() && s[r.i].isSpace()) ++r.i;
    // Trailing spaces are allowed; any other leftover text raises ORA-01830.
    if (r.i < s.size())
        fail(QStringLiteral(
            "ORA-01830: date format picture ends before converting entire input string"));
    // On the 12-hour clock, 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. With HH24 and no
    // meridian the hour is kept as read.
    if (twelveHour || pm) hh = hh % 12 + (pm.value_or(false) ? 12 : 0);
    if (hh > 23) fail(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
    if (mi > 59) fail(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
    if (ss > 59) fail(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
    QDate date;
    // A Julian day wins over a day of the year, which wins over year, month and day. Any month or
    // day that was read is ignored once J or DDD is given.
    if (julian) {
        date = QDate::fromJulianDay(*julian);
    } else if (dayOfYear) {
        if (dayOfYear > QDate(y, 1, 1).daysInYear())
            fail(QStringLiteral(
                "ORA-01848: day of year must be between 1 and 365 (366 for leap year)"));
        date = QDate(y, 1, 1).addDays(dayOfYear - 1);
    } else {
        if (m < 1 || m > 12) fail(QStringLiteral("ORA-01843: not a valid month"));
        if (y < 1 || y > 9999)
            fail(QStringLiteral(
                "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        if (d < 1 || d > QDate(y, m, 1).daysInMonth())
            fail(QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
        date = QDate(y, m, d);
    }
    return datetime::fromDate(date.year(), date.month(), date.day()) +
           datetime::fromTime(hh, mi, ss);
}

}  // namespace db::oracle
