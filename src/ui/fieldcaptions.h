// The captions a window shows for the columns of its data: so that a message about a
// column names it as the user sees it on the screen.
#pragma once

#include <QString>

#include "ui/export.h"

class QWidget;

namespace ui {

// The caption of the column in `window`: the label of the control bound to it (the label's
// buddy, or the row the label names), a check box's or a group's own caption, or a grid's
// column title; empty when the window shows the column nowhere.
TAVRO_UI_EXPORT QString fieldCaption(QWidget* window, const QString& column);

// `text` with every column the window shows named by its caption, in double quotes: the
// ERP's SCHEMA.TABLE.COLUMN, and a column's bare name in capitals. The rest stays.
TAVRO_UI_EXPORT QString withFieldCaptions(const QString& text, QWidget* window);

}  // namespace ui
