// Numbers in Oracle's format models: the text Oracle gives a number on its own, TO_CHAR
// and TO_NUMBER with a format, checked against the subset both engines write alike.
#include "oracle_format.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

#include "db/connection.h"
#include "oracle_format_p.h"

namespace db::oracle {

namespace detail {

void fail(const QString& message) {
    throw DbError(message,
                  message.startsWith(QLatin1String("ORA-")) ? message.mid(4, 5).toInt() : 0);
}

}  // namespace detail

double significant(double value) {
    if (value == 0 || !std::isfinite(value)) return value;
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double out = value;
    std::from_chars(text, written.ptr, out);
    return out;
}

using namespace detail;

namespace {

// |value| with so many decimals, without the zeros that end them.
QString fixedText(double value, int decimals) {
    QString s = QString::number(std::fabs(value), 'f', decimals);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

}  // namespace

QString numberText(double value) {
    value = significant(value);
    if (value == 0) return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // Beyond what a column holds, Oracle writes an exponent.
    if (magnitude >= 40 || magnitude < -40) return QString::number(value, 'g', 15).toUpper();
    QString s = fixedText(value, std::max(0, 14 - magnitude));
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    return value < 0 ? u'-' + s : s;
}
namespace {

struct NumberFormat {
    bool fm = false;
    QString lead;   // "S" or empty
    QString trail;  // "S", "MI", "PR" or empty
    QString intPart;
    QString fracPart;  // after the point, without it
    bool point = false;
};

NumberFormat numberFormat(const QString& written) {
    static const QRegularExpression shape(
        QStringLiteral("^(FM)?(S)?([90,G]*)(?:([.D])([90]*))?(S|MI|PR)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(written);
    if (!m.hasMatch() || (m.capturedLength(2) && m.capturedLength(6) && m.captured(6) != u"S" &&
                          m.captured(6) != u"s"))
        fail(QStringLiteral("A máscara de número \"%1\" não é suportada").arg(written));
    if (m.capturedLength(2) && m.capturedLength(6))
        fail(QStringLiteral("ORA-01481: invalid number format model"));
    NumberFormat f;
    f.fm = m.capturedLength(1) > 0;
    f.lead = m.captured(2).toUpper();
    f.intPart = m.captured(3).toUpper().replace(u'G', u',');
    f.point = m.capturedLength(4) > 0;
    f.fracPart = m.captured(5);
    f.trail = m.captured(6).toUpper();
    if (f.intPart.startsWith(u',') || (f.intPart.isEmpty() && f.fracPart.isEmpty()))
        fail(QStringLiteral("ORA-01481: invalid number format model"));
    return f;
}

}  // namespace

bool isNumberFormat(const QString& format) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'"') quoted = !quoted;
        if (!quoted && (c == u'9' || c == u'0')) return true;
    }
    return false;
}

void checkNumberFormat(const QString& format) {
    numberFormat(format);
}

QString formatNumber(double value, const QString& format) {
    const NumberFormat f = numberFormat(format);
    const int decimals = int(f.fracPart.size());
    const double scale = std::pow(10.0, decimals);
    // Rounded half away from zero on the decimal digits.
    const double rounded = std::round(significant(std::fabs(significant(value)) * scale)) / scale;
    const bool negative = value < 0 && rounded != 0;
    QString whole = QString::number(rounded, 'f', decimals);
    QString frac;
    if (decimals) {
        frac = whole.mid(whole.indexOf(u'.') + 1);
        whole = whole.left(whole.indexOf(u'.'));
    }
    // A zero integer part shows only for a zero value without decimals.
    if (whole == u"0" && (rounded != 0 || decimals)) whole.clear();
    const int signWidth = f.trail == u"PR" ? 2 : 1;
    const int width = int(f.intPart.size() + (f.point ? 1 : 0) + decimals) + signWidth;
    const int positions = int(f.intPart.count(u'9') + f.intPart.count(u'0'));
    if (whole.size() > positions) {
        const QString hashes(width, u'#');
        return f.fm ? hashes.trimmed() : hashes;
    }
    // The integer part, right to left over the format's positions: a zero of the format
    // and every position after it show zeros; a separator shows after a digit.
    QString out;
    const int firstZero = int(f.intPart.indexOf(u'0'));
    int k = int(whole.size()) - 1;
    for (int p = int(f.intPart.size()) - 1; p >= 0; --p) {
        const bool forced = firstZero >= 0 && p >= firstZero;
        if (f.intPart[p] == u',')
            out.prepend(k >= 0 || forced ? u',' : u' ');
        else if (k >= 0)
            out.prepend(whole[k--]);
        else
            out.prepend(forced ? u'0' : u' ');
    }
    if (f.point) {
        // FM leaves out the zeros that nines give at the end.
        int keep = int(frac.size());
        while (f.fm && keep > 0 && frac[keep - 1] == u'0' && f.fracPart[keep - 1] == u'9') --keep;
        out += u'.' + frac.left(keep);
    }
    // The sign where the format puts it, else just before the first digit.
    const qsizetype firstShown = out.indexOf(QRegularExpression(QStringLiteral("[^ ]")));
    const qsizetype at = firstShown < 0 ? out.size() : firstShown;
    if (f.lead == u"S")
        out.insert(at, negative ? u'-' : u'+');
    else if (f.trail == u"S")
        out += negative ? u'-' : u'+';
    else if (f.trail == u"MI")
        out += negative ? u'-' : u' ';
    else if (f.trail == u"PR" && negative)
        out.insert(at, u'<'), out += u'>';
    else if (f.trail == u"PR")
        out = u' ' + out + u' ';
    else
        out.insert(at, negative ? u'-' : u' ');
    return f.fm ? out.trimmed() : out;
}

double parseNumber(const QString& text, const QString& format) {
    const NumberFormat f = numberFormat(format);
    QString s = text.trimmed();
    bool negative = false;
    if (f.trail == u"PR" && s.startsWith(u'<') && s.endsWith(u'>')) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    } else if ((f.trail == u"MI" || f.trail == u"S") && (s.endsWith(u'-') || s.endsWith(u'+'))) {
        negative = s.endsWith(u'-');
        s.chop(1);
    } else if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.startsWith(u'-');
        s.remove(0, 1);
    }
    s = s.trimmed();
    static const QRegularExpression shape(QStringLiteral("^[0-9,]*(\\.[0-9]*)?$"));
    if (s.isEmpty() || s == u"." || !shape.match(s).hasMatch())
        fail(QStringLiteral("ORA-01722: invalid number"));
    const qsizetype dot = s.indexOf(u'.');
    const QString intText = (dot < 0 ? s : s.left(dot)).remove(u',');
    const qsizetype fracDigits = dot < 0 ? 0 : s.size() - dot - 1;
    const int positions = int(f.intPart.count(u'9') + f.intPart.count(u'0'));
    if (intText.size() > positions || fracDigits > f.fracPart.size() || (dot >= 0 && !f.point))
        fail(QStringLiteral("ORA-01722: invalid number"));
    s.remove(u',');
    const double v = s.toDouble();
    return negative ? -v : v;
}
}  // namespace db::oracle
