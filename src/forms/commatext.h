// The comma text in which the list windows keep a filter's ordering: pure text, shared with
// the filter builder's fuzz target.
#pragma once

#include <QString>
#include <QStringList>

#include "forms/export.h"

namespace forms {

// A string list's comma text: items with a blank, comma, quote or control character (or
// empty) in double quotes with the quotes doubled, separated by commas.
TAVRO_FORMS_EXPORT QString commaText(const QStringList& items);
// The reverse; unquoted items also end at a blank.
TAVRO_FORMS_EXPORT QStringList fromCommaText(const QString& text);
// An ordering's comma text as an ORDER BY list: descending entries become the quoted
// column followed by desc.
TAVRO_FORMS_EXPORT QString orderByFromCommaText(const QString& text);

}  // namespace forms
