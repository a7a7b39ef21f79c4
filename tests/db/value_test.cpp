/*
 * Checks the value layer's conversions: dates held as a day count from 30 December 1899, with the
 * time as a fraction of a day, and their ISO and day/month/year texts; number formatting with a
 * dot for thousands and a comma for decimals; and Value's own rules. Dates must not depend on the
 * process's time zone, so one test sets TZ and restores it afterwards. Value treats empty text as
 * null and parses numbers written with either separator. It compares numbers across integer and
 * float kinds, but never a number with text.
 */
#include "db/value.h"

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

using namespace db;

TEST(DateTime, DayCountAndTexts) {
    EXPECT_EQ(datetime::fromDate(1899, 12, 30), 0);
    // 2024-02-29 is day 45,351, and 18:00 is 18 / 24 = 0.75 of a day.
    EXPECT_EQ(datetime::fromDate(2024, 2, 29), 45351);
    EXPECT_DOUBLE_EQ(datetime::fromTime(18, 0, 0), 0.75);
    const double d = datetime::fromDate(2020, 1, 31) + datetime::fromTime(10, 20, 30);
    EXPECT_EQ(datetime::toIso(d), "2020-01-31 10:20:30");
    EXPECT_EQ(datetime::fromIso(u"2020-01-31 10:20:30").value(), d);
    EXPECT_EQ(datetime::toText(d), "31/01/2020 10:20:30");
    EXPECT_EQ(datetime::toText(datetime::fromDate(2020, 1, 31)), "31/01/2020");
    EXPECT_EQ(datetime::fromText(u"31/01/2020 10:20:30").value(), d);
    // A short form parses too: day 1, month 2, and the two-digit year 24 read as 2024.
    EXPECT_EQ(datetime::fromText(u"1/2/24").value(), datetime::fromDate(2024, 2, 1));
    for (const char* bad :
         {"31/02/2024", "2024-01-01", "12/13/2024", "01/01/2024 25:00", "abc", ""})
        EXPECT_FALSE(datetime::fromText(QString::fromLatin1(bad)).has_value()) << bad;
    for (const char* bad : {"2024-13-01", "2024-02-30 00:00:00", "20240101"})
        EXPECT_FALSE(datetime::fromIso(QString::fromLatin1(bad)).has_value()) << bad;
    // The seconds survive the round trip through the day fraction.
    double noon = datetime::fromDate(2026, 12, 16) + datetime::fromTime(23, 59, 59);
    EXPECT_EQ(datetime::toIso(noon), "2026-12-16 23:59:59");
}

// Brazil's daylight saving began at midnight: those midnights never happened on the local
// clock, yet they are dates like any other.
TEST(DateTime, AMidnightThatDaylightSavingSkippedIsADateLikeAnyOther) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // tzset makes the C library reread TZ before any date is converted. At the end the saved zone
    // is put back, or TZ is unset if it was absent, and tzset runs again.
    tzset();
    for (const auto& [y, m, d] : {std::tuple{2018, 11, 4}, {2017, 10, 15}, {2016, 10, 16}}) {
        const double day = datetime::fromDate(y, m, d);
        const QString iso = QStringLiteral("%1-%2-%3 00:00:00")
                                .arg(y)
                                .arg(m, 2, 10, QLatin1Char('0'))
                                .arg(d, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(datetime::toIso(day), iso);
        EXPECT_EQ(datetime::fromIso(iso).value(), day);
        EXPECT_EQ(datetime::toText(day), QStringLiteral("%1/%2/%3")
                                             .arg(d, 2, 10, QLatin1Char('0'))
                                             .arg(m, 2, 10, QLatin1Char('0'))
                                             .arg(y));
        // Half an hour past such a midnight still prints as 00:30:00.
        EXPECT_EQ(datetime::toText(day + datetime::fromTime(0, 30, 0)).right(8), "00:30:00");
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// Halves round up even where the double lies just under the half, as 2.675 does. A # position
// drops a leading zero, and the pattern after ; formats negatives without their sign.
TEST(FormatFloat, BrazilianSeparators) {
    struct {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", 0, "0,00"},
        {"###,###,##0.00", -1234.5, "-1.234,50"},
        {"##0.00", 2.675, "2,68"},
        {"##0.00", 0.005, "0,01"},
        {"#,0.0000", 1234.5, "1.234,5000"},
        {"#,0.0000", 0.65, "0,6500"},
        {"###0.000", 5102, "5102,000"},
        {"0", 2.5, "3"},
        {"#.##", 0.5, ",5"},
        {"0.00;(0.00)", -3, "(3,00)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.pattern, c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

TEST(Value, OracleEmptyTextIsNullAndConversions) {
    EXPECT_TRUE(Value::fromText("").isNull());
    EXPECT_TRUE(Value::fromText(QString()).isNull());
    EXPECT_FALSE(Value::fromText(" ").isNull());
    EXPECT_EQ(Value::fromFloat(12).toString(), "12");
    EXPECT_EQ(Value::fromFloat(1.5).toString(), "1,5");
    EXPECT_EQ(Value::fromText("1,5").toFloat(), 1.5);
    EXPECT_EQ(Value::fromText("1.5").toFloat(), 1.5);
    EXPECT_EQ(Value::fromText("1.234,5").toFloat(), 1234.5);
    EXPECT_THROW(Value::fromText("abc").toFloat(), ConversionError);
    EXPECT_THROW(Value::fromText("31/02/2024").toDateTime(), ConversionError);
    EXPECT_EQ(Value::fromText("29/02/2024").toDateTime(), 45351);
    // Equality holds between an Int and a Float of the same number, but not between a text and a
    // number.
    EXPECT_EQ(Value::fromInt(3), Value::fromFloat(3.0));
    EXPECT_NE(Value::fromText("3"), Value::fromFloat(3.0));
}
