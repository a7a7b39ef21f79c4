/*
 * Converts a string list to and from its comma text, and turns a stored ordering into ORDER BY
 * text. fromCommaText reads back what commaText writes, and orderByFromCommaText rewrites the same
 * quoted form.
 */
#include "commatext.h"

namespace forms {

QString commaText(const QStringList& items) {
    QStringList out;
    for (const QString& item : items) {
        // An empty item is quoted so that it comes back as an empty item and does not vanish
        // between two commas.
        bool quote = item.isEmpty();
        for (QChar c : item)
            if (c.unicode() <= u' ' || c == u',' || c == u'"') quote = true;
        out << (quote ? u'"' + QString(item).replace(u'"', QLatin1String("\"\"")) + u'"' : item);
    }
    return out.join(u',');
}

QStringList fromCommaText(const QString& text) {
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= u' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i].unicode() > u' ' && text[i] != u',') item += text[i++];
        }
        out << item;
        skipBlanks();
        // The comma is optional: blanks alone also separate items, so a b reads as two items.
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
        }
    }
    return out;
}

QString orderByFromCommaText(const QString& text) {
    QString s = text;
    static const QString mark = QStringLiteral(" desc\"");
    // For example, "NAME desc" becomes "NAME" desc: the quote after desc is removed and one is
    // inserted before the blank. The search runs again on the changed string until no quoted desc
    // is left.
    for (qsizetype at = s.toLower().indexOf(mark); at >= 0; at = s.toLower().indexOf(mark)) {
        s.remove(at + mark.size() - 1, 1);
        s.insert(at, u'"');
    }
    return s;
}

}  // namespace forms
