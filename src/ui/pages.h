// Windows larger than some screens: pages that scroll instead of growing the window, the
// focused control scrolled into view, a window sized to the screen it opens on, and the
// keys that turn pages from anywhere in a window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTabWidget>

#include "ui/export.h"

namespace ui {

// Adds a page to `tabs` whose content scrolls when it needs more room than the page has;
// the page (the tab's widget) is named `objectName`. Gives the content, where the page's
// controls go.
TAVRO_UI_EXPORT QWidget* addScrolledPage(QTabWidget* tabs, const QString& objectName,
                                         const QString& caption);

// Scrolls every scrolled page of `window` so that the control getting the focus is seen,
// however the focus came (Tab, Enter, a refused exit, code).
TAVRO_UI_EXPORT void keepFocusVisible(QWidget* window);

// Sizes a window (not yet on the screen) to `wanted`, no larger than the room its screen has
// for it, frame and title bar included, and never smaller than its minimum size. Gives
// whether its size changed.
TAVRO_UI_EXPORT bool fitOnScreen(QWidget* window, QSize wanted);

// How much larger than now the pages of `tabs` would need to be for none of them to
// scroll (0 where they have room), once they are laid out.
TAVRO_UI_EXPORT QSize roomForPages(QTabWidget* tabs);

// The keys of a window with page controls, taken before any control sees them (a combo box
// never changes its value by them): Ctrl+PgDn and Ctrl+PgUp turn the top page control to the
// next or previous page; Ctrl+Tab and Ctrl+Shift+Tab go through every page of every page
// control in screen order (inner pages included). The first control of the page shown gets
// the focus.
class TAVRO_UI_EXPORT PageKeys : public QObject {
    Q_OBJECT
public:
    PageKeys(QWidget* window, QTabWidget* top);
    // Turns the top page control by `step` (1 or -1) over its visible, enabled tabs.
    void turnTop(int step);
    // Goes to the next (1) or previous (-1) page in the order of every page.
    void turnAny(int step);

private:
    QWidget* window_;
    QPointer<QTabWidget> top_;
};

}  // namespace ui
