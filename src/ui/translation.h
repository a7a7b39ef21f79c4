// The module's texts in the user's language. Code writes every text a user reads in
// Portuguese, marked with ui::tx so that lupdate collects it (translations/*.ts); the text
// is translated where it reaches the screen: captions of windows when they are shown and
// when the language changes, messages when shown, grid titles when painted. What comes
// from the database is shown as it comes, unless the catalog holds the very same text.
#pragma once

#include <QString>
#include <QStringList>

#include "ui/export.h"

class QObject;
class QWidget;

namespace ui {

// A Portuguese source text, as it stands (lupdate reads tx as tr, context "ui"). A word
// that means two things gets a note telling its uses apart; the caption that shows it says
// so with setDisambiguation.
inline QString tx(const char* source, const char* disambiguation = nullptr) {
    Q_UNUSED(disambiguation);
    return QString::fromUtf8(source);
}

// The text in the active language: its translation, else the text itself.
TAVRO_UI_EXPORT QString translated(const QString& source, const char* disambiguation = nullptr);

// The captions of `owner` (a widget, an action, or the page of a tab) are translated with
// this note (the one given to tx).
TAVRO_UI_EXPORT void setDisambiguation(QObject* owner, const char* disambiguation);

// Loads the catalog of the language (1 Portuguese, the source: none; 2 Spanish; 3 English)
// and brings the open windows to it; Qt's own texts (standard buttons, print and file
// dialogs) follow from Qt's catalog of that language (Portuguese: Brazilian).
TAVRO_UI_EXPORT void loadCatalog(int language);

// The window's captions (title, labels, buttons, group titles, tabs, hints, menu items)
// in the active language. A caption that code changed since it was last translated is
// taken as the new source. Runs by itself when a window is shown and on a language change.
TAVRO_UI_EXPORT void translateWindow(QWidget* window);

// Captions of the window that the active catalog lacks (tests: no text left untranslated).
TAVRO_UI_EXPORT QStringList untranslatedCaptions(QWidget* window);

}  // namespace ui
