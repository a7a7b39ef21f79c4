// The comma text in which the list windows keep a filter's ordering: pure text, shared with
// the filter builder's fuzz target.
#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// A string list's comma text: items with a blank, comma, quote or control character (or
// empty) in double quotes with the quotes doubled, separated by commas.
QString commaText(const QStringList& items);
// The reverse; unquoted items also end at a blank.
QStringList fromCommaText(const QString& text);
// An ordering's comma text as an ORDER BY list: descending entries become the quoted
// column followed by desc.
QString orderByFromCommaText(const QString& text);

}  // namespace forms
