#include "pages.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>

namespace ui {

QWidget* addScrolledPage(QTabWidget* tabs, const QString& objectName, const QString& caption) {
    auto* area = new QScrollArea(tabs);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The content is drawn on the page's own background, as an unscrolled page would be.
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(area);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    tabs->addTab(area, caption);
    return content;
}

void keepFocusVisible(QWidget* window) {
    QObject::connect(qApp, &QApplication::focusChanged, window, [window](QWidget*, QWidget* now) {
        if (!now || !window->isAncestorOf(now)) return;
        for (QWidget* w = now->parentWidget(); w && w != window; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w);
                area && area->widget() && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now, 8, 8);
    });
}

bool fitOnScreen(QWidget* window, QSize wanted) {
    QWidget* beside = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen* screen = beside ? beside->screen() : window->screen();
    if (!screen) return false;
    // The frame of this window is known only once shown: its parent's is the best guess,
    // and a usual title bar before any window was shown.
    QMargins frame(4, 30, 4, 4);
    if (beside && beside->isVisible() && beside->frameGeometry() != beside->geometry()) {
        const QRect f = beside->frameGeometry(), g = beside->geometry();
        frame = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                         f.bottom() - g.bottom());
    }
    const QRect room = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = wanted.boundedTo(room.size()).expandedTo(window->minimumSize());
    if (size == window->size()) return false;
    window->resize(size);
    return true;
}

QSize roomForPages(QTabWidget* tabs) {
    auto* shown = qobject_cast<QScrollArea*>(tabs->currentWidget());
    if (!shown) return {0, 0};
    // Every page has the room of the one shown.
    const QSize view = shown->maximumViewportSize();
    QSize need(0, 0);
    for (int i = 0; i < tabs->count(); ++i)
        if (auto* area = qobject_cast<QScrollArea*>(tabs->widget(i)); area && area->widget()) {
            QWidget* content = area->widget();
            QSize least = content->minimumSizeHint().expandedTo(content->minimumSize());
            // A page that still scrolls down loses the scroll bar's width.
            if (least.height() > view.height())
                least.rwidth() += area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            need = need.expandedTo(least - view);
        }
    return need;
}

namespace {

using PagePath = QList<QPair<QTabWidget*, int>>;

bool usable(QTabWidget* tabs, int i) {
    return tabs->isTabVisible(i) && tabs->isTabEnabled(i);
}

// The page controls directly on a page: none of them inside another page control there.
QList<QTabWidget*> innerTabs(QWidget* page) {
    QList<QTabWidget*> out;
    for (QTabWidget* t : page->findChildren<QTabWidget*>()) {
        QWidget* w = t->parentWidget();
        while (w && w != page && !qobject_cast<QTabWidget*>(w)) w = w->parentWidget();
        if (w == page) out << t;
    }
    return out;
}

// Every innermost page under `tabs`, in screen order, as the tabs chosen to reach it.
void leaves(QTabWidget* tabs, const PagePath& above, QList<PagePath>& out) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (!usable(tabs, i)) continue;
        PagePath here = above;
        here.append({tabs, i});
        const QList<QTabWidget*> inner = innerTabs(tabs->widget(i));
        if (inner.isEmpty()) out << here;
        for (QTabWidget* t : inner) leaves(t, here, out);
    }
}

// The page shown now, down to the innermost one (inside the focus where a page holds more
// than one page control).
PagePath shown(QTabWidget* tabs) {
    PagePath path;
    while (tabs && tabs->currentIndex() >= 0) {
        path.append({tabs, tabs->currentIndex()});
        const QList<QTabWidget*> inner = innerTabs(tabs->currentWidget());
        QTabWidget* next = inner.value(0);
        for (QTabWidget* t : inner)
            if (t->isAncestorOf(QApplication::focusWidget())) next = t;
        tabs = next;
    }
    return path;
}

void focusFirstControl(QWidget* page) {
    QWidget* w = page;
    for (int guard = 0; guard < 5000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == page) return;
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace

PageKeys::PageKeys(QWidget* window, QTabWidget* top) : QObject(window), window_(window), top_(top) {
    auto key = [this, window](QKeySequence k, std::function<void()> act) {
        auto* s = new QShortcut(k, window);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(act));
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { turnTop(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { turnTop(-1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { turnAny(1); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { turnAny(-1); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { turnAny(-1); });
}

void PageKeys::turnTop(int step) {
    if (!top_ || top_->count() == 0) return;
    int i = top_->currentIndex();
    for (int n = 0; n < top_->count(); ++n) {
        i = (i + step + top_->count()) % top_->count();
        if (usable(top_, i)) break;
    }
    top_->setCurrentIndex(i);
    focusFirstControl(top_->currentWidget());
}

void PageKeys::turnAny(int step) {
    if (!top_) return;
    QList<PagePath> all;
    leaves(top_, {}, all);
    if (all.isEmpty()) return;
    const PagePath now = shown(top_);
    qsizetype at = all.indexOf(now);
    at = at < 0 ? 0 : (at + step + all.size()) % all.size();
    for (const auto& [tabs, i] : all[at]) tabs->setCurrentIndex(i);
    const auto& [tabs, i] = all[at].last();
    focusFirstControl(tabs->widget(i));
}

}  // namespace ui
