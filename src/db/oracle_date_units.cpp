// Dates truncated and rounded by a unit of Oracle's: TRUNC and ROUND of a date.
#include <QHash>
#include <cmath>

#include "db/value.h"
#include "oracle_format.h"
#include "oracle_format_p.h"

namespace db::oracle {

using namespace detail;

namespace {

enum class Unit {
    Century,
    Year,
    IsoYear,
    Quarter,
    Month,
    Week,
    IsoWeek,
    MonthWeek,
    Day,
    DayOfWeek,
    Hour,
    Minute
};

// Unit names are case-insensitive, and several spellings map to one unit. An unknown name fails
// with ORA-01821.
Unit unitOf(const QString& written) {
    const QString u = written.toUpper();
    static const QHash<QString, Unit> units = {
        {"CC", Unit::Century},    {"SCC", Unit::Century},  {"SYYYY", Unit::Year},
        {"YYYY", Unit::Year},     {"YEAR", Unit::Year},    {"SYEAR", Unit::Year},
        {"YYY", Unit::Year},      {"YY", Unit::Year},      {"Y", Unit::Year},
        {"IYYY", Unit::IsoYear},  {"IYY", Unit::IsoYear},  {"IY", Unit::IsoYear},
        {"I", Unit::IsoYear},     {"Q", Unit::Quarter},    {"MONTH", Unit::Month},
        {"MON", Unit::Month},     {"MM", Unit::Month},     {"RM", Unit::Month},
        {"WW", Unit::Week},       {"IW", Unit::IsoWeek},   {"W", Unit::MonthWeek},
        {"DDD", Unit::Day},       {"DD", Unit::Day},       {"J", Unit::Day},
        {"DAY", Unit::DayOfWeek}, {"DY", Unit::DayOfWeek}, {"D", Unit::DayOfWeek},
        {"HH", Unit::Hour},       {"HH12", Unit::Hour},    {"HH24", Unit::Hour},
        {"MI", Unit::Minute},
    };
    const auto it = units.constFind(u);
    if (it == units.constEnd()) fail(QStringLiteral("ORA-01821: date format not recognized"));
    return *it;
}

double dayOf(const QDate& d) {
    return datetime::fromDate(d.year(), d.month(), d.day());
}

// The start of the unit that holds `days`, and of the next one.
std::pair<double, double> unitBounds(double days, Unit unit) {
    // The value is rounded to the nearest second first, so a value just below midnight counts as
    // the next day.
    const QDateTime dt = datetime::toQDateTime(std::round(days * 86400.0) / 86400.0);
    const QDate d = dt.date();
    switch (unit) {
        case Unit::Century: {
            // Centuries begin at a year ending in 01: the year 2000 lies in the one starting 1901,
            // and 2001 starts a new one.
            const int first = (d.year() - 1) / 100 * 100 + 1;
            return {dayOf(QDate(first, 1, 1)), dayOf(QDate(first + 100, 1, 1))};
        }
        case Unit::Year:
            return {dayOf(QDate(d.year(), 1, 1)), dayOf(QDate(d.year() + 1, 1, 1))};
        case Unit::IsoYear: {
            int isoYear = 0;
            // Near year ends the ISO year can differ from the calendar year. `weekNumber` reports
            // it, and `isoYearStart` gives the bounds.
            d.weekNumber(&isoYear);
            return {dayOf(isoYearStart(isoYear)), dayOf(isoYearStart(isoYear + 1))};
        }
        case Unit::Quarter: {
            const QDate first(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
            return {dayOf(first), dayOf(first.addMonths(3))};
        }
        case Unit::Month: {
            const QDate first(d.year(), d.month(), 1);
            return {dayOf(first), dayOf(first.addMonths(1))};
        }
        case Unit::Week: {
            // WW counts 7-day blocks from January 1 whatever the weekday, so day of year 10 falls
            // in the block starting on day 8.
            const QDate first = QDate(d.year(), 1, 1).addDays((d.dayOfYear() - 1) / 7 * 7);
            return {dayOf(first), dayOf(first) + 7};
        }
        case Unit::IsoWeek: {
            // IW weeks start on Monday, which Qt numbers as day 1.
            const QDate first = d.addDays(1 - d.dayOfWeek());
            return {dayOf(first), dayOf(first) + 7};
        }
        case Unit::MonthWeek: {
            // W counts 7-day blocks from the month's first day, so day 20 falls in the block
            // starting on day 15.
            const QDate first(d.year(), d.month(), (d.day() - 1) / 7 * 7 + 1);
            return {dayOf(first), dayOf(first) + 7};
        }
        case Unit::Day:
            return {dayOf(d), dayOf(d) + 1};
        case Unit::DayOfWeek: {
            // This week starts on the day for which the `dayOfWeek` helper gives 1.
            const QDate first = d.addDays(1 - dayOfWeek(d));
            return {dayOf(first), dayOf(first) + 7};
        }
        case Unit::Hour: {
            const double start = dayOf(d) + datetime::fromTime(dt.time().hour(), 0, 0);
            return {start, start + 1.0 / 24};
        }
        case Unit::Minute: {
            const double start =
                dayOf(d) + datetime::fromTime(dt.time().hour(), dt.time().minute(), 0);
            return {start, start + 1.0 / 1440};
        }
    }
    return {days, days};
}

}  // namespace

double truncDate(double days, const QString& unit) {
    return unitBounds(days, unitOf(unit)).first;
}

// Oracle rounds a year up from July, a quarter from the sixteenth day of its second month,
// a month from its sixteenth day; the shorter units from their middle.
double roundDate(double days, const QString& unit) {
    const Unit u = unitOf(unit);
    // Century and ISO-year units are refused for rounding but still work for truncation.
    if (u == Unit::Century || u == Unit::IsoYear)
        fail(QStringLiteral("ROUND de data por século ou por ano ISO não é suportado"));
    const auto [start, next] = unitBounds(days, u);
    const QDate d = datetime::toQDateTime(std::round(days * 86400.0) / 86400.0).date();
    bool up = false;
    switch (u) {
        case Unit::Year:
            up = d.month() >= 7;
            break;
        case Unit::Quarter: {
            const int inQuarter = (d.month() - 1) % 3;
            // The quarter's third month always rounds up, its second month rounds up from the
            // 16th, and its first month never does. For example, month 5, day 16 rounds to the
            // start of month 7.
            up = inQuarter == 2 || (inQuarter == 1 && d.day() >= 16);
            break;
        }
        case Unit::Month:
            up = d.day() >= 16;
            break;
        default:
            // The shorter units round up when the elapsed seconds reach half the unit's length,
            // since 43200 is half of 86400. For an hour, 30 minutes past gives 1800 ≥ 1800, so the
            // result is the next hour; ties round up, and for a day, noon rounds up.
            up = std::round((days - start) * 86400.0) >= std::round((next - start) * 43200.0);
    }
    return up ? next : start;
}

}  // namespace db::oracle
