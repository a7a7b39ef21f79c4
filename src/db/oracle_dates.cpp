// Dates written by Oracle's format models: the elements of a format, TO_CHAR's text of
// a date, the same format as the server's to_char takes it.
#include <cmath>

#include "db/value.h"
#include "oracle_format.h"
#include "oracle_format_p.h"

namespace db::oracle {

namespace detail {

namespace {

// Pairs an element kind with its upper-case spelling. Several spellings (A.M., P.M., AM, PM) share
// El::Am, so only a token's written text tells them apart later.
struct Element {
    El el;
    const char* text;  // upper case, as matched
};

// Longest first, so that YYYY is not read as YY YY.
const Element kElements[] = {
    {El::Syyyy, "SYYYY"}, {El::Ycomma, "Y,YYY"}, {El::Am, "A.M."},   {El::Am, "P.M."},
    {El::Month, "MONTH"}, {El::Yyyy, "YYYY"},    {El::Iyyy, "IYYY"}, {El::Rrrr, "RRRR"},
    {El::Hh24, "HH24"},   {El::Hh12, "HH12"},    {El::Scc, "SCC"},   {El::Yyy, "YYY"},
    {El::Iyy, "IYY"},     {El::Mon, "MON"},      {El::Ddd, "DDD"},   {El::Day, "DAY"},
    {El::Yy, "YY"},       {El::Rr, "RR"},        {El::Iy, "IY"},     {El::Cc, "CC"},
    {El::Mm, "MM"},       {El::Rm, "RM"},        {El::Ww, "WW"},     {El::Iw, "IW"},
    {El::Dd, "DD"},       {El::Dy, "DY"},        {El::Hh, "HH"},     {El::Mi, "MI"},
    {El::Ss, "SS"},       {El::Am, "AM"},        {El::Am, "PM"},     {El::Fm, "FM"},
    {El::Fx, "FX"},       {El::Q, "Q"},          {El::W, "W"},       {El::D, "D"},
    {El::J, "J"},         {El::Y, "Y"},          {El::I, "I"},
};

// The case comes from the first two characters as written. A lowercase first gives Lower
// ("month"). An uppercase first with a lowercase second gives Initial ("Month"). Anything else
// gives Upper, so "MOnth" counts as Upper. The size check lets a one-letter element such as "D" be
// read without touching written[1]; callers pass at least one character.
Case caseOf(QStringView written) {
    if (written[0].isLower()) return Case::Lower;
    if (written.size() > 1 && written[1].isLower()) return Case::Initial;
    return Case::Upper;
}

}  // namespace

// Matching runs on an upper-cased copy, so "yyyy" and "YYYY" hit the same table row, while each
// token keeps the spelling from the original format for caseOf. Trace: "DD-Mon-YYYY" gives Dd,
// Literal "-", Mon (Initial), Literal "-", Yyyy.
std::vector<Token> elements(const QString& format) {
    std::vector<Token> out;
    const QString upper = format.toUpper();
    qsizetype i = 0;
    while (i < format.size()) {
        // A double-quoted run becomes one Literal without its quotes, and an empty pair gives an
        // empty literal. A quote with no closing quote raises ORA-01821.
        if (format[i] == u'"') {
            qsizetype end = format.indexOf(u'"', i + 1);
            if (end < 0) fail(QStringLiteral("ORA-01821: date format not recognized"));
            out.push_back({El::Literal, format.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        const Element* found = nullptr;
        // The first table row that matches wins, so the table's order decides between an element
        // and its prefixes.
        for (const Element& e : kElements)
            if (QStringView(upper).mid(i).startsWith(QLatin1String(e.text))) {
                found = &e;
                break;
            }
        if (found) {
            // The length comes from the table's spelling. The text is cut from the original format
            // so the user's letter case survives.
            const qsizetype n = qsizetype(qstrlen(found->text));
            const QString written = format.mid(i, n);
            out.push_back({found->el, written, caseOf(written)});
            i += n;
            continue;
        }
        // An unmatched letter or digit refuses the whole format. Any other character becomes a
        // one-character literal, so "DD/MM" keeps "/" while "DDX" raises ORA-01821.
        if (format[i].isLetterOrNumber())
            fail(QStringLiteral("ORA-01821: date format not recognized"));
        out.push_back({El::Literal, QString(format[i])});
        ++i;
    }
    return out;
}

// Expects upper-case input. Initial raises only the very first character, so "WEDNESDAY" becomes
// "Wednesday".
QString cased(const QString& upper, Case c) {
    switch (c) {
        case Case::Upper:
            return upper;
        case Case::Lower:
            return upper.toLower();
        case Case::Initial:
            return upper.left(1) + upper.mid(1).toLower();
    }
    return upper;
}

}  // namespace detail

using namespace detail;

namespace {

// Holds the growing text and the FM state. Each FM token flips fm; while it is set, numbers lose
// their zero padding and names their blank padding. Example: number(7, 2) writes "07", or "7"
// under FM.
struct Writer {
    bool fm = false;
    QString out;
    void number(qint64 v, int width) {
        out += fm ? QString::number(v) : QString::number(v).rightJustified(width, u'0');
    }
    void name(const QString& upper, Case c, int width) {
        const QString t = cased(upper, c);
        out += fm ? t : t.leftJustified(width, u' ');
    }
};

}  // namespace

// The day count is rounded to a whole second before conversion, so 1.9999999 days (172799.99 s)
// becomes exactly 2 days, midnight, not 23:59:59. The ISO year and week are computed together
// once, because a date near New Year can belong to the neighbouring ISO year: 1 January 2021 is in
// ISO week 53 of 2020. FX writes nothing.
QString formatDate(double days, const QString& format) {
    const QDateTime dt = datetime::toQDateTime(std::round(days * 86400.0) / 86400.0);
    const QDate d = dt.date();
    const QTime t = dt.time();
    int isoYear = 0;
    const int isoWeek = d.weekNumber(&isoYear);
    Writer w;
    for (const Token& tok : elements(format)) {
        switch (tok.el) {
            case El::Literal:
                w.out += tok.text;
                break;
            case El::Fm:
                w.fm = !w.fm;
                break;
            case El::Fx:
                break;
            // A blank stands where the sign goes, then the year is written as YYYY would write it.
            case El::Syyyy:
                w.out += u' ';
                w.number(d.year(), 4);
                break;
            case El::Yyyy:
            case El::Rrrr:
                w.number(d.year(), 4);
                break;
            // The comma is written even under FM: 2024 gives "2,024".
            case El::Ycomma:
                w.out += QString::number(d.year() / 1000) + u',' +
                         QString::number(d.year() % 1000).rightJustified(3, u'0');
                break;
            case El::Yyy:
                w.number(d.year() % 1000, 3);
                break;
            case El::Yy:
            case El::Rr:
                w.number(d.year() % 100, 2);
                break;
            case El::Y:
                w.number(d.year() % 10, 1);
                break;
            case El::Iyyy:
                w.number(isoYear, 4);
                break;
            case El::Iyy:
                w.number(isoYear % 1000, 3);
                break;
            case El::Iy:
                w.number(isoYear % 100, 2);
                break;
            case El::I:
                w.number(isoYear % 10, 1);
                break;
            // The century is (year + 99) / 100, so 2000 gives 20 and 2001 gives 21.
            case El::Scc:
                w.out += u' ';
                w.number((d.year() + 99) / 100, 2);
                break;
            case El::Cc:
                w.number((d.year() + 99) / 100, 2);
                break;
            // The quarter is (month + 2) / 3: August gives 10 / 3 = 3.
            case El::Q:
                w.number((d.month() + 2) / 3, 1);
                break;
            case El::Mm:
                w.number(d.month(), 2);
                break;
            case El::Mon:
                w.name(QString(kMonths[d.month() - 1]).left(3), tok.letters, 3);
                break;
            case El::Month:
                // Padded to 9, the length of SEPTEMBER, so MAY gets six trailing blanks unless FM
                // is on.
                w.name(kMonths[d.month() - 1], tok.letters, 9);
                break;
            case El::Rm:
                // Padded to 4, the length of VIII, the longest Roman month.
                w.name(kRoman[d.month() - 1], tok.letters, 4);
                break;
            // Counts 7-day blocks from 1 January, not calendar weeks: day of year 8 is week 2. W
            // counts the same way inside the month, so day 15 is week 3.
            case El::Ww:
                w.number((d.dayOfYear() - 1) / 7 + 1, 2);
                break;
            case El::Iw:
                w.number(isoWeek, 2);
                break;
            case El::W:
                w.number((d.day() - 1) / 7 + 1, 1);
                break;
            case El::Ddd:
                w.number(d.dayOfYear(), 3);
                break;
            case El::Dd:
                w.number(d.day(), 2);
                break;
            // With dayOfWeek, Sunday is 1 and Saturday is 7.
            case El::D:
                w.number(dayOfWeek(d), 1);
                break;
            case El::Day:
                w.name(kDays[dayOfWeek(d) - 1], tok.letters, 9);
                break;
            case El::Dy:
                w.name(QString(kDays[dayOfWeek(d) - 1]).left(3), tok.letters, 3);
                break;
            case El::J:
                w.number(d.toJulianDay(), 7);
                break;
            case El::Hh24:
                w.number(t.hour(), 2);
                break;
            // 12-hour clock: hours 0 and 12 both write 12, and 13 writes 01.
            case El::Hh12:
            case El::Hh:
                w.number(t.hour() % 12 ? t.hour() % 12 : 12, 2);
                break;
            case El::Mi:
                w.number(t.minute(), 2);
                break;
            case El::Ss:
                w.number(t.second(), 2);
                break;
            // Whether AM or PM is written depends on the hour, not on which spelling the format
            // used, so "PM" writes "AM" for a morning time. A dotted spelling writes "A.M."; only
            // Lower case gives lowercase. FM does not affect it.
            case El::Am: {
                const bool dots = tok.text.contains(u'.');
                QString m = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                if (dots) m = m.left(1) + u'.' + m.mid(1) + u'.';
                w.out += tok.letters == Case::Lower ? m.toLower() : m;
                break;
            }
        }
    }
    return w.out;
}

// elements() runs even when input is false, so an unknown word or an unclosed quote raises
// ORA-01821 for TO_CHAR too. For input, the first element that a date cannot be read from raises
// ORA-01820. These are the same codes that ora.parse_date refuses.
void checkDateFormat(const QString& format, bool input) {
    for (const Token& tok : elements(format)) {
        if (!input) continue;
        switch (tok.el) {
            case El::Syyyy:
            case El::Ycomma:
            case El::Iyyy:
            case El::Iyy:
            case El::Iy:
            case El::I:
            case El::Scc:
            case El::Cc:
            case El::Q:
            case El::Ww:
            case El::Iw:
            case El::W:
            case El::Rm:
            case El::Yyy:
            case El::Y:
                fail(QStringLiteral("ORA-01820: format code cannot appear in date input format"));
            default:
                break;
        }
    }
}

// Literals are re-quoted with any inner quote escaped by a backslash. FM is turned from a toggle
// into a prefix on every element while it is on, because the server's FM applies only to the
// element it precedes.
QString serverDateFormat(const QString& format) {
    QString out;
    bool fm = false;
    for (const Token& tok : elements(format)) {
        QString code;
        switch (tok.el) {
            case El::Literal: {
                QString lit = tok.text;
                out += u'"' + lit.replace(u'"', QLatin1String("\\\"")) + u'"';
                continue;
            }
            case El::Fm:
                fm = !fm;
                continue;
            case El::Fx:
                continue;
            // The quoted blank gives the server the same sign blank that formatDate writes.
            case El::Syyyy:
                out += QLatin1String("\" \"");
                code = QStringLiteral("YYYY");
                break;
            case El::Scc:
                out += QLatin1String("\" \"");
                code = QStringLiteral("CC");
                break;
            case El::Rrrr:
                code = QStringLiteral("YYYY");
                break;
            case El::Rr:
                code = QStringLiteral("YY");
                break;
            case El::Hh12:
                code = QStringLiteral("HH12");
                break;
            // Names are recased to one of the three patterns, so "MOnth" (read as Upper) is sent
            // as "MONTH" and "Month" stays "Month".
            case El::Month:
            case El::Mon:
            case El::Day:
            case El::Dy:
            case El::Rm:
                code = cased(tok.text.toUpper(), tok.letters);
                break;
            case El::Am:
                code = tok.letters == Case::Lower ? tok.text.toLower() : tok.text.toUpper();
                break;
            // Other elements are sent in upper case, so "dd" goes out as "DD".
            default:
                code = tok.text.toUpper();
                break;
        }
        // Trace: "FMDD/MM" gives FMDD, then "/" in quotes, then FMMM.
        out += (fm ? QLatin1String("FM") : QLatin1String("")) + code;
    }
    return out;
}

}  // namespace db::oracle
