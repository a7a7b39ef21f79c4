/*
 * One shared dispatcher holds the active language and a caption table for each attached window.
 * Attaching records each named object's Portuguese design text and then applies the table. A
 * language change re-applies the tables of every attached window still alive. Portuguese, and any
 * missing translation, falls back to the recorded design text.
 */
#include "language.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QWidget>

#include "translation.h"

namespace ui {

namespace {
// Reads an action's, button's or label's text, or a top-level widget's title; any other object
// gives an empty string.
QString caption(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) return w->windowTitle();
    return QString();
}
void setCaption(QObject* o, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(o))
        a->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(text);
    else if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
        w->setWindowTitle(text);
}
}  // namespace

LanguageDispatcher& LanguageDispatcher::instance() {
    static LanguageDispatcher d;
    return d;
}

void LanguageDispatcher::setLanguage(int language) {
    // Values outside 1..3, such as 0 or 4, become Portuguese.
    if (language < Portuguese || language > English) language = Portuguese;
    language_ = language;
    for (Attached& a : windows_)
        if (a.window) apply(a.window);
    loadCatalog(language_);
    emit languageChanged(language_);
}

void LanguageDispatcher::attach(QObject* window, const QHash<QString, Texts>& table) {
    Attached a{window, table, {}};
    for (auto it = table.begin(); it != table.end(); ++it) {
        QObject* o =
            window->objectName() == it.key() ? window : window->findChild<QObject*>(it.key());
        // Captured before apply overwrites the caption; a table name matching no object gets no
        // Portuguese entry.
        if (o) a.portuguese.insert(it.key(), caption(o));
    }
    windows_.append(a);
    apply(window);
}

void LanguageDispatcher::apply(QObject* window) {
    for (Attached& a : windows_) {
        if (a.window != window) continue;
        for (auto it = a.table.begin(); it != a.table.end(); ++it) {
            QObject* o =
                window->objectName() == it.key() ? window : window->findChild<QObject*>(it.key());
            if (!o) continue;
            // Portuguese yields an empty text, as does an empty Spanish or English entry; either
            // way the recorded Portuguese caption is used.
            QString text = language_ == Spanish   ? it->spanish
                           : language_ == English ? it->english
                                                  : QString();
            setCaption(o, text.isEmpty() ? a.portuguese.value(it.key()) : text);
            // Marks whether the caption shown came from the table rather than the design text.
            o->setProperty("_tavro_by_table", !text.isEmpty());
        }
    }
}

}  // namespace ui
