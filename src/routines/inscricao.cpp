/*
 * Checks a Brazilian state registration number against its state's check-digit rule.
 * ValidaInscricaoEstadual keeps only ASCII digits and the letter P, then check picks the rule by
 * state code. Positions are read through Digits, which throws NotADigit on a P or a position past
 * the end. That throw, like any other, is caught at the top and gives 1. The result is 0 for a
 * valid or exempt number or an unknown state, and 1 for an invalid one.
 */
#include "inscricao.h"

#include <QStringList>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

// A position a rule reads that is not a decimal digit (a P, or past the end).
struct NotADigit {};

class Digits {
public:
    explicit Digits(QString s) : s_(std::move(s)) {}
    int size() const { return int(s_.size()); }
    // Position counted from 1.
    int at(int pos) const {
        // Throwing instead of returning 0 makes a short or malformed number fail the whole check
        // rather than pass on missing digits.
        if (pos < 1 || pos > s_.size() || !s_[pos - 1].isDigit()) throw NotADigit{};
        return s_[pos - 1].digitValue();
    }
    QChar raw(int pos) const { return pos >= 1 && pos <= s_.size() ? s_[pos - 1] : QChar(); }
    int sum(std::initializer_list<int> positions, std::initializer_list<int> weights) const {
        int total = 0;
        auto w = weights.begin();
        for (int p : positions) total += at(p) * *w++;
        return total;
    }
    // Positions 1..n with the weights given.
    int sumFirst(std::initializer_list<int> weights) const {
        int total = 0, p = 1;
        for (int w : weights) total += at(p++) * w;
        return total;
    }
    // Left-pads with zeros up to `length` and leaves a longer number as it is; for example, 123
    // padded to 8 becomes 00000123.
    Digits padded(int length) const {
        return Digits(QString(std::max(0, length - size()), u'0') + s_);
    }
    QString text() const { return s_; }

private:
    QString s_;
};

// Modulus 11: a remainder of 0 or 1 gives digit 0, any other r gives 11 − r. For example, sum 100
// has remainder 1 and gives 0; sum 102 has remainder 3 and gives 8.
int rule11(int sum) {
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}
int rule10(int sum) {
    const int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
}

bool startsWith(const Digits& d, const char* prefix) {
    return d.text().startsWith(QLatin1String(prefix));
}
int firstTwo(const Digits& d) {
    return d.at(1) * 10 + d.at(2);
}

// Rule 11 over positions 1..8 with weights 9..2, check on position 9.
bool asCE(const Digits& d) {
    return rule11(d.sumFirst({9, 8, 7, 6, 5, 4, 3, 2})) == d.at(9);
}

bool twelveThirteen(const Digits& d) {
    if (rule11(d.sumFirst({4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) != d.at(12)) return false;
    return rule11(d.sumFirst({5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d.at(13);
}

// "less 10 when x is 10 or 11"
int minusTen(int sum) {
    // For example, sum 22 gives x = 11, so the digit is 1; sum 23 gives x = 10, so the digit is 0.
    int x = 11 - sum % 11;
    return x >= 10 ? x - 10 : x;
}

bool bahia(const Digits& d) {
    const int n = d.size();
    // The first digit picks modulus 10 (0–5 or 8) or modulus 11 (6, 7, 9). In the 8-digit form,
    // the digit at position 8 is computed first, and position 7 is checked with it weighted 2.
    if (n != 8 && n != 9) return true;  // other lengths are not checked
    const int first = d.at(1);
    const bool ten = first <= 5 || first == 8;
    auto rule = ten ? rule10 : rule11;
    if (n == 8) {
        const int a = rule(d.sumFirst({7, 6, 5, 4, 3, 2}));
        if (a != d.at(8)) return false;
        const int b = rule(d.sumFirst({8, 7, 6, 5, 4, 3}) + a * 2);
        return b == d.at(7);
    }
    const int a = rule(d.sumFirst({8, 7, 6, 5, 4, 3, 2}));
    if (a != d.at(9)) return false;
    const int sum = d.sumFirst({9, 8, 7, 6, 5, 4, 3}) + a * 2;
    int b;
    // In the 9-digit form, the second digit under modulus 10 maps remainders 0 and 1 to 0, unlike
    // rule10, which maps only 0.
    if (ten) {
        const int r = sum % 10;
        b = r < 2 ? 0 : 10 - r;
    } else {
        b = rule11(sum);
    }
    return b == d.at(8);
}

bool minasGerais(const Digits& d) {
    // Positions 1-3, a "0", positions 4-11; products by 1 and 2 alternately, written out.
    QString text;
    for (int p = 1; p <= 3; ++p) text += QString::number(d.at(p));
    text += u'0';
    for (int p = 4; p <= 11; ++p) text += QString::number(d.at(p));
    QString products;
    for (int i = 0; i < text.size(); ++i)
        products += QString::number(text[i].digitValue() * (i % 2 == 0 ? 1 : 2));
    int s = 0;
    for (QChar c : products) s += c.digitValue();
    // For example, if the written-out digits sum to 37, the digit is (10 − 7) % 10 = 3; a sum of
    // 40 gives 0.
    const int d1 = (10 - s % 10) % 10;
    if (d1 != d.at(12)) return false;
    return rule11(d.sumFirst({3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == d.at(13);
}

bool pernambuco(const Digits& d) {
    if (d.size() == 9) {
        if (rule11(d.sumFirst({8, 7, 6, 5, 4, 3, 2})) != d.at(8)) return false;
        return rule11(d.sumFirst({9, 8, 7, 6, 5, 4, 3, 2})) == d.at(9);
    }
    if (d.size() == 14)
        return minusTen(d.sumFirst({5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == d.at(14);
    return true;
}

bool saoPaulo(const Digits& d) {
    if (d.size() == 12) {
        // The first check digit sits inside the number at position 9 and enters the second sum
        // like any other digit; % 10 turns a remainder of 10 into 0.
        if (d.sumFirst({1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 != d.at(9)) return false;
        return d.sumFirst({3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10 == d.at(12);
    }
    if (d.size() == 13) {
        // The 13-character form starts with P; its digits are shifted by one place, and the check
        // digit is at position 10.
        if (d.raw(1) != u'P') return false;
        return d.sum({2, 3, 4, 5, 6, 7, 8, 9}, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 == d.at(10);
    }
    return true;
}

bool check(const Digits& d, const QString& uf) {
    if (uf == u"AC") return startsWith(d, "01") && twelveThirteen(d);
    if (uf == u"AL")
        return startsWith(d, "24") &&
               (d.sumFirst({9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11) % 10 == d.at(9);
    if (uf == u"AP") {
        if (!startsWith(d, "03")) return false;
        int n = 0;
        for (int p = 1; p <= 8; ++p) n = n * 10 + d.at(p);
        int p = 0, dd = 0;
        // Ranges of the first eight digits set p and dd: 3000001–3017000 gives 5 and 0,
        // 3017001–3019022 gives 9 and 1, and above that both stay 0. p is added to the sum, and dd
        // is the digit when 11 − remainder is 11.
        if (n >= 3000001 && n <= 3017000)
            p = 5, dd = 0;
        else if (n >= 3017001 && n <= 3019022)
            p = 9, dd = 1;
        const int x = 11 - (p + d.sumFirst({9, 8, 7, 6, 5, 4, 3, 2})) % 11;
        const int digit = x == 10 ? 0 : x == 11 ? dd : x;
        return digit == d.at(9);
    }
    if (uf == u"AM") {
        // SEFAZ-AM: a sum below 11 gives 11 - sum as the digit.
        const int sum = d.sumFirst({9, 8, 7, 6, 5, 4, 3, 2});
        int digit;
        if (sum < 11)
            digit = 11 - sum;
        else
            digit = rule11(sum);
        if (digit >= 10) digit = 0;
        return digit == d.at(9);
    }
    if (uf == u"BA") return bahia(d);
    if (uf == u"CE" || uf == u"ES" || uf == u"PB" || uf == u"SC" || uf == u"SE") return asCE(d);
    if (uf == u"DF") return twelveThirteen(d);
    if (uf == u"GO") {
        const int n = firstTwo(d);
        return (n == 10 || n == 11 || (n >= 20 && n <= 29)) && asCE(d);
    }
    if (uf == u"MA") return startsWith(d, "12") && asCE(d);
    if (uf == u"MT") {
        const Digits p = d.padded(11);
        return rule11(p.sumFirst({3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == p.at(11);
    }
    if (uf == u"MS") {
        const int n = firstTwo(d);
        return (n == 28 || n == 50) && asCE(d);
    }
    if (uf == u"MG") return minasGerais(d);
    if (uf == u"PA") {
        const int n = firstTwo(d);
        return (n == 15 || (n >= 75 && n <= 79)) && asCE(d);
    }
    if (uf == u"PR") {
        if (rule11(d.sumFirst({3, 2, 7, 6, 5, 4, 3, 2})) != d.at(9)) return false;
        return rule11(d.sumFirst({4, 3, 2, 7, 6, 5, 4, 3, 2})) == d.at(10);
    }
    if (uf == u"PE") return pernambuco(d);
    if (uf == u"PI") return asCE(d.padded(9));
    if (uf == u"RJ") {
        const Digits p = d.padded(8);
        return rule11(p.sumFirst({2, 7, 6, 5, 4, 3, 2})) == p.at(8);
    }
    if (uf == u"RN") {
        if (!startsWith(d, "20")) return false;
        const int l = d.size();
        int sum = 0;
        // Weights run from the length down to 2 over every position but the last, so the rule fits
        // any length; a 9-digit number uses weights 9..2.
        for (int p = 1; p < l; ++p) sum += d.at(p) * (l - p + 1);
        return (sum * 10 % 11) % 10 == d.at(l);
    }
    if (uf == u"RS") {
        const Digits p = d.padded(10);
        return rule11(p.sumFirst({2, 9, 8, 7, 6, 5, 4, 3, 2})) == p.at(10);
    }
    if (uf == u"RO") {
        // The 9-digit form keeps the six characters after the first three, prefixed with eight
        // zeros so that the 14-position weights apply; its last kept digit lands at position 14 as
        // the check.
        const Digits t =
            d.size() == 9 ? Digits(QStringLiteral("00000000") + d.text().mid(3, 6)) : d;
        return minusTen(t.sumFirst({6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == t.at(14);
    }
    if (uf == u"RR")
        return startsWith(d, "24") && d.sumFirst({1, 2, 3, 4, 5, 6, 7, 8}) % 9 == d.at(9);
    if (uf == u"SP") return saoPaulo(d);
    if (uf == u"TO")
        return rule11(d.sum({1, 2, 5, 6, 7, 8, 9, 10}, {9, 8, 7, 6, 5, 4, 3, 2})) == d.at(11);
    return true;
}

const QStringList& ufs() {
    static const QStringList all = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                    "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                    "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return all;
}

}  // namespace

int ValidaInscricaoEstadual(const QString& ie, const QString& uf) {
    try {
        if (ie.isEmpty()) return 1;
        // Only ISENTO in capitals, with surrounding blanks allowed, counts as exempt, and this is
        // tested before the state is known.
        if (ie.trimmed() == u"ISENTO") return 0;
        QString digits;
        // Separators, letters other than P and non-ASCII digits are dropped, so "12.345.678-9"
        // becomes 123456789.
        for (QChar c : ie)
            if (c.isDigit() && c.unicode() < 128)
                digits += c;
            else if (c == u'P')
                digits += c;
        if (digits.isEmpty()) return 1;
        if (!ufs().contains(uf)) return 0;
        return check(Digits(digits), uf) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}
