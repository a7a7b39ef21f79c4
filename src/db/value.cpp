/*
 * Implements the value layer's conversions: the day-count date-time with its dd/mm/yyyy and ISO
 * text forms, pattern-driven number formatting, number parsing, and the typed conversions of
 * Value. Every text conversion reads the one FormatSettings returned by formatSettings, so
 * changing its separators changes them all at once. Value's variant index follows ValueType's
 * order, which the std::get and in_place_index calls rely on.
 */
#include "value.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace db {

// A function-local static is built on the first call, and every caller gets the same object.
FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

namespace datetime {

namespace {
constexpr qint64 kJulianOfZero = 2415019;  // 30 December 1899
constexpr double kMsPerDay = 86400000.0;

// Returns -1 when fewer than two characters remain or either is not a digit; callers reject that
// through their range checks or QDate::isValid.
int twoDigits(QStringView s, qsizetype at) {
    if (at + 2 > s.size() || !s[at].isDigit() || !s[at + 1].isDigit()) return -1;
    return s[at].digitValue() * 10 + s[at + 1].digitValue();
}
}  // namespace

// Subtracting the Julian day of day zero gives the whole-day count, so the day after day zero is
// 1.
double fromDate(int year, int month, int day) {
    QDate d(year, month, day);
    return double(d.toJulianDay() - kJulianOfZero);
}

double fromTime(int hour, int minute, int second, int msec) {
    // Milliseconds since midnight over the milliseconds of a day: 12:00:00 gives 43,200,000 /
    // 86,400,000 = 0.5.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
}

double fromQDateTime(const QDateTime& dt) {
    const QTime t = dt.time();
    return fromDate(dt.date().year(), dt.date().month(), dt.date().day()) +
           fromTime(t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTime(double days) {
    // floor, not truncation, keeps the fraction positive for negative counts: -0.25 gives day -1
    // at 18:00.
    double whole = std::floor(days);
    qint64 ms = qint64(std::llround((days - whole) * kMsPerDay));
    // Rounding can reach a whole day, as 1.9999999999 gives 86,400,000 ms; that carries into day 2
    // at midnight so the time stays below 24:00.
    if (ms >= qint64(kMsPerDay)) {
        whole += 1;
        ms -= qint64(kMsPerDay);
    }
    QDate d = QDate::fromJulianDay(qint64(whole) + kJulianOfZero);
    // A stored date is a calendar date and a wall-clock time, with no zone: read as local
    // time, a midnight that daylight saving skipped (Brazil's did until 2018) would not
    // exist, and the date would be lost.
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

double now() {
    return fromQDateTime(QDateTime::currentDateTime());
}

// Rounds to whole seconds before converting: 0.50001 days is 43,200.864 s, which becomes 43,201 s,
// or 12:00:01.
QString toIso(double days) {
    // Oracle's DATE keeps whole seconds.
    QDateTime dt = toQDateTime(std::round(days * 86400.0) / 86400.0);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<double> fromIso(QStringView s) {
    // Only a date (10 characters) or a date with time (19 characters) is accepted; the time may
    // follow a space or a 'T'. A month or day that is not two digits comes back as -1 and fails
    // QDate::isValid.
    if (s.size() != 10 && s.size() != 19) return std::nullopt;
    if (s[4] != u'-' || s[7] != u'-') return std::nullopt;
    for (int i : {0, 1, 2, 3})
        if (!s[i].isDigit()) return std::nullopt;
    int y = s.left(4).toInt();
    int m = twoDigits(s, 5), d = twoDigits(s, 8);
    int hh = 0, mi = 0, ss = 0;
    if (s.size() == 19) {
        if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':') return std::nullopt;
        hh = twoDigits(s, 11), mi = twoDigits(s, 14), ss = twoDigits(s, 17);
        if (hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59) return std::nullopt;
    }
    if (!QDate::isValid(y, m, d)) return std::nullopt;
    return fromDate(y, m, d) + fromTime(hh, mi, ss);
}

QString dateToText(double days) {
    return toQDateTime(days).date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Rounds to whole seconds as toIso does; the time is dropped only when it rounds to exactly
// midnight, so 1.25 prints the date with 06:00:00 and 1.0 the date alone.
QString toText(double days) {
    QDateTime dt = toQDateTime(std::round(days * 86400.0) / 86400.0);
    QString text = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (dt.time() != QTime(0, 0)) text += dt.time().toString(QStringLiteral(" HH:mm:ss"));
    return text;
}

std::optional<double> fromText(QStringView text) {
    // dd/mm/yyyy [hh:nn[:ss]], also with '-' or '.' between the date parts.
    QStringView s = text.trimmed();
    qsizetype i = 0;
    // Reads up to maxDigits digits from i, advancing i, and returns -1 when none were read; with a
    // limit of 2, "123/4/..." stops after "12" and the separator check then fails on "3".
    auto number = [&](int maxDigits) -> int {
        int v = 0, n = 0;
        while (i < s.size() && s[i].isDigit() && n < maxDigits) {
            v = v * 10 + s[i].digitValue();
            ++i, ++n;
        }
        return n ? v : -1;
    };
    // Consumes one character only when it is in the given set.
    auto sep = [&](std::initializer_list<char16_t> chars) {
        if (i < s.size()) {
            for (char16_t c : chars)
                if (s[i] == c) {
                    ++i;
                    return true;
                }
        }
        return false;
    };
    int d = number(2);
    if (d < 0 || !sep({u'/', u'-', u'.'})) return std::nullopt;
    int m = number(2);
    if (m < 0 || !sep({u'/', u'-', u'.'})) return std::nullopt;
    qsizetype yStart = i;
    int y = number(4);
    if (y < 0) return std::nullopt;
    // A one- or two-digit year pivots at 50: "49" gives 2049 and "50" gives 1950; a three- or
    // four-digit year is taken as written.
    if (i - yStart <= 2) y += (y < 50 ? 2000 : 1900);
    int hh = 0, mi = 0, ss = 0;
    // Anything after the year must be a time led by a space; extra spaces are skipped, seconds are
    // optional, and any trailing character rejects the text.
    if (i < s.size()) {
        if (!sep({u' '})) return std::nullopt;
        while (i < s.size() && s[i] == u' ') ++i;
        hh = number(2);
        if (hh < 0 || !sep({u':'})) return std::nullopt;
        mi = number(2);
        if (mi < 0) return std::nullopt;
        if (sep({u':'})) {
            ss = number(2);
            if (ss < 0) return std::nullopt;
        }
        if (i != s.size()) return std::nullopt;
    }
    // Ranges are checked only here, after parsing, so day 31 of month 2 fails through
    // QDate::isValid.
    if (!QDate::isValid(y, m, d) || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
    return fromDate(y, m, d) + fromTime(hh, mi, ss);
}

}  // namespace datetime

namespace {

// Digits of |value| rounded half away from zero to `decimals` places.
QString fixedDigits(double value, int decimals) {
    // Works on the magnitude; formatFloat adds the sign back. 1234.5 at two places gives "123450".
    double scaled = std::fabs(value) * std::pow(10.0, decimals);
    // Nudge values such as 2.675 (stored as 2.67499...) the way a decimal reader expects.
    scaled = std::round(scaled * (1 + 1e-15));
    // Padding leaves at least one integer digit: 0.05 at two places gives "5", then "005".
    QString digits = QString::number(scaled, 'f', 0);
    while (digits.size() <= decimals) digits.prepend(u'0');
    return digits;
}

// minInt counts the '0's before the point, maxDec the places after it, minDec the position of the
// last '0' after it, and grouping marks a ',' before the point.
struct Section {
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0, maxDec = 0;
    bool grouping = false;
};

// "#,##0.00" gives grouping, minInt 1 and minDec and maxDec 2; "0.#0" gives minDec 2 as well,
// since the last '0' sets it.
Section parseSection(const QString& p) {
    Section s;
    bool inNumber = false, afterNumber = false, decimalPart = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        // Quoted text is literal and an unclosed quote runs to the end; it joins the suffix once
        // the number has begun.
        if (c == u'"' || c == u'\'') {
            qsizetype end = p.indexOf(c, i + 1);
            if (end < 0) end = p.size();
            (inNumber || afterNumber ? s.suffix : s.prefix) += p.mid(i + 1, end - i - 1);
            i = end;
            if (inNumber) afterNumber = true, inNumber = false;
            continue;
        }
        bool numeric = c == u'0' || c == u'#' || c == u'.' || c == u',';
        // Once the number has ended, digit characters are literals in the suffix, so a second
        // digit group is never read.
        if (numeric && !afterNumber) {
            inNumber = true;
            if (c == u'.') {
                decimalPart = true;
            } else if (c == u',') {
                if (!decimalPart) s.grouping = true;
            } else if (decimalPart) {
                ++s.maxDec;
                if (c == u'0') s.minDec = s.maxDec;
            } else if (c == u'0') {
                ++s.minInt;
            }
            continue;
        }
        if (inNumber) afterNumber = true, inNumber = false;
        (afterNumber ? s.suffix : s.prefix) += c;
    }
    return s;
}

}  // namespace

// Sections split on ';' are positive, negative and zero; the negative one is used only when
// present and non-empty, the zero one only for an exact 0, and an empty pattern goes to
// floatToText.
QString formatFloat(const QString& pattern, double value) {
    const FormatSettings& fs = formatSettings();
    if (pattern.isEmpty()) return floatToText(value);
    QStringList sections = pattern.split(u';');
    const QString* chosen = &sections[0];
    bool negativeSection = false;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        chosen = &sections[1];
        negativeSection = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        chosen = &sections[2];
    }
    Section s = parseSection(*chosen);
    // Trace of "#,##0.00" on 1234.5: digits "123450", integer "1234", decimals "50", grouped to
    // "1.234", giving "1.234,50".
    QString digits = fixedDigits(value, s.maxDec);
    QString intPart = digits.left(digits.size() - s.maxDec);
    QString decPart = digits.right(s.maxDec);
    while (decPart.size() > s.minDec && decPart.endsWith(u'0')) decPart.chop(1);
    intPart.remove(0, intPart.size() - std::max<qsizetype>(intPart.size(), 1));
    while (intPart.size() > 1 && intPart.startsWith(u'0')) intPart.remove(0, 1);
    // A pattern with no '0' before the point prints no integer zero: "#.00" on 0.5 gives ",50".
    if (intPart == u"0" && s.minInt == 0) intPart.clear();
    while (intPart.size() < s.minInt) intPart.prepend(u'0');
    if (s.grouping) {
        // Separators go in from the right every three digits: "1234567" becomes "1.234.567".
        for (qsizetype at = intPart.size() - 3; at > 0; at -= 3)
            intPart.insert(at, fs.thousandSeparator);
    }
    QString out = intPart;
    if (!decPart.isEmpty()) out += fs.decimalSeparator + decPart;
    // A value that rounds to all zeros gets no minus sign: -0.001 with "0.00" gives "0,00". With a
    // negative section chosen, no sign is added; that section's literals must show it.
    bool isZero = digits.count(u'0') == digits.size();
    if (value < 0 && !negativeSection && !isZero) out.prepend(u'-');
    return s.prefix + out + s.suffix;
}

// NaN and the infinities keep Qt's text with no separator change; otherwise 15 significant digits,
// so 0.1 + 0.2 prints "0,3".
QString floatToText(double value) {
    if (std::isnan(value) || std::isinf(value)) return QString::number(value);
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        // Delphi writes large and tiny magnitudes in scientific form too; keep Qt's.
    }
    text.replace(u'.', formatSettings().decimalSeparator);
    return text;
}

QString numberText(double d) {
    // Whole numbers below 9e15, inside the range where doubles hold every integer exactly, print
    // through qint64 with no exponent: 1e15 gives "1000000000000000".
    if (d == std::trunc(d) && std::fabs(d) < 9e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

QString numberText(const Value& v) {
    // Int values print exactly even past that range.
    return v.type() == ValueType::Int ? QString::number(v.toInt()) : numberText(v.toFloat());
}

std::optional<double> textToFloat(QStringView text) {
    QString s = text.trimmed().toString();
    if (s.isEmpty()) return std::nullopt;
    const QChar dec = formatSettings().decimalSeparator;
    // Accept the module's separator and the plain dot; thousands separators are not typed.
    if (dec != u'.') {
        // With ',' as separator, "1.234,5" holds both marks, so its dots are dropped and it reads
        // 1234.5; "1.5" alone keeps its dot and reads 1.5, as does "1,5".
        if (s.contains(dec) && s.contains(u'.')) s.remove(u'.');
        s.replace(dec, u'.');
    }
    bool ok = false;
    double v = s.toDouble(&ok);
    // "inf" and "nan" read as numbers, but no column holds them.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

Value Value::fromText(const QString& v) {
    if (v.isEmpty()) return Value();
    return Value(Data(std::in_place_index<3>, v));
}

Value Value::fromText(QString&& v) {
    if (v.isEmpty()) return Value();
    return Value(Data(std::in_place_index<3>, std::move(v)));
}

Value Value::fromBlob(const QByteArray& v) {
    // A null array is a null value; an empty but non-null array stays a blob.
    if (v.isNull()) return Value();
    return Value(Data(std::in_place_index<5>, v));
}

qint64 Value::toInt() const {
    switch (type()) {
        case ValueType::Null:
            return 0;
        case ValueType::Int:
            return std::get<1>(data_);
        case ValueType::Float:
            // Truncates toward zero: -2.7 gives -2; a date-time gives its whole day count.
            return qint64(std::trunc(std::get<2>(data_)));
        case ValueType::DateTime:
            return qint64(std::trunc(std::get<4>(data_).days));
        case ValueType::Text: {
            auto v = textToFloat(std::get<3>(data_));
            // The text must hold a whole number: "2,0" gives 2 and "2,5" raises.
            if (!v || *v != std::trunc(*v))
                throw ConversionError(
                    QStringLiteral("'%1' não é um valor inteiro válido").arg(std::get<3>(data_)));
            return qint64(*v);
        }
        case ValueType::Blob:
            break;
    }
    throw ConversionError(QStringLiteral("Valor binário não pode ser convertido em número"));
}

double Value::toFloat() const {
    switch (type()) {
        case ValueType::Null:
            return 0;
        case ValueType::Int:
            return double(std::get<1>(data_));
        case ValueType::Float:
            return std::get<2>(data_);
        case ValueType::DateTime:
            return std::get<4>(data_).days;
        case ValueType::Text: {
            auto v = textToFloat(std::get<3>(data_));
            if (!v)
                throw ConversionError(
                    QStringLiteral("'%1' não é um valor numérico válido").arg(std::get<3>(data_)));
            return *v;
        }
        case ValueType::Blob:
            break;
    }
    throw ConversionError(QStringLiteral("Valor binário não pode ser convertido em número"));
}

QString Value::toString() const {
    switch (type()) {
        case ValueType::Null:
            return QString();
        case ValueType::Int:
            return QString::number(std::get<1>(data_));
        case ValueType::Float:
            return floatToText(std::get<2>(data_));
        case ValueType::Text:
            return std::get<3>(data_);
        case ValueType::DateTime:
            return datetime::toText(std::get<4>(data_).days);
        case ValueType::Blob:
            // Each byte becomes the character of the same code.
            return QString::fromLatin1(std::get<5>(data_));
    }
    return QString();
}

double Value::toDateTime() const {
    switch (type()) {
        case ValueType::Null:
            return 0;
        case ValueType::Int:
        case ValueType::Float:
            // Numbers are taken as day counts; text tries dd/mm/yyyy first, then ISO.
            return toFloat();
        case ValueType::DateTime:
            return std::get<4>(data_).days;
        case ValueType::Text: {
            const QString& s = std::get<3>(data_);
            if (auto v = datetime::fromText(s)) return *v;
            if (auto v = datetime::fromIso(s)) return *v;
            throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(s));
        }
        case ValueType::Blob:
            break;
    }
    throw ConversionError(QStringLiteral("Valor binário não pode ser convertido em data"));
}

QByteArray Value::toBlob() const {
    switch (type()) {
        case ValueType::Null:
            return QByteArray();
        case ValueType::Blob:
            return std::get<5>(data_);
        default:
            // Other types go through toString, so a Float 1.5 becomes the bytes "1,5" under the
            // default separators.
            return toString().toUtf8();
    }
}

bool Value::operator==(const Value& o) const {
    // Int and Float compare by value, so Int 2 equals Float 2.0; otherwise the variant compares
    // the type first, so Int 2 differs from Text "2" and DateTime 2 from Float 2, while two nulls
    // are equal.
    if (isNumber() && o.isNumber()) return toFloat() == o.toFloat();
    return data_ == o.data_;
}

QString typeName(ValueType t) {
    switch (t) {
        case ValueType::Null:
            return QStringLiteral("null");
        case ValueType::Int:
            return QStringLiteral("integer");
        case ValueType::Float:
            return QStringLiteral("float");
        case ValueType::Text:
            return QStringLiteral("text");
        case ValueType::DateTime:
            return QStringLiteral("datetime");
        case ValueType::Blob:
            return QStringLiteral("blob");
    }
    return QString();
}

}  // namespace db
