/*
 * Keeps the application's installed translators and rewrites each window's captions from them.
 * loadCatalog swaps Qt's catalog and the application's catalogs for a language, installs a show
 * filter the first time any catalog loads, and retranslates the open top-level windows.
 * translateWindow gathers the captions of a window, its descendant widgets and its actions, looks
 * each one up by its source text and writes the result back. It also stores the source and the
 * shown text as dynamic properties on the owner, so a later pass can tell a caption code rewrote
 * from one it translated itself. untranslatedCaptions walks the same captions and reports the
 * sources no catalog holds.
 */
#include "translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

#include "controls.h"

namespace ui {

namespace {

// Every lookup and catalog query in this file uses this one context.
constexpr char kContext[] = "ui";

// Owns the application's translators so they outlive their installation; loadCatalog removes each
// from the application before clearing the list. An empty list means Portuguese, the source
// language, and translated() then returns its input unchanged.
std::vector<std::unique_ptr<QTranslator>>& catalog() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// One caption of a window: where it is kept on its object, what it reads, how it is set.
struct Caption {
    // The object the source and shown properties are stored on; for a tab it is the page, not the
    // tab widget.
    QObject* owner;
    QByteArray key;
    QString text;
    // Writes a text back to the place it was read from.
    std::function<void(const QString&)> set;
};

// Labels that show a column's value are data, not captions.
bool showsData(QWidget* w) {
    // Used only in the label branch, so a FieldLink that is not a label still has its texts
    // collected.
    return dynamic_cast<FieldLink*>(w) && qobject_cast<QLabel*>(w);
}

// One widget can give several captions, a window title and a hint for example; each has its own
// key, so their stored property pairs do not collide.
void widgetCaptions(QWidget* w, QList<Caption>& out) {
    if (w->isWindow())
        out.append({w, "title", w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); }});
    if (!w->toolTip().isEmpty())
        out.append({w, "hint", w->toolTip(), [w](const QString& t) { w->setToolTip(t); }});
    if (auto* l = qobject_cast<QLabel*>(w); l && !showsData(w))
        out.append({l, "text", l->text(), [l](const QString& t) { l->setText(t); }});
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        out.append({b, "text", b->text(), [b](const QString& t) { b->setText(t); }});
    if (auto* g = qobject_cast<QGroupBox*>(w))
        out.append({g, "text", g->title(), [g](const QString& t) { g->setTitle(t); }});
    if (auto* m = qobject_cast<QMenu*>(w))
        out.append({m, "text", m->title(), [m](const QString& t) { m->setTitle(t); }});
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->placeholderText().isEmpty())
        out.append({e, "placeholder", e->placeholderText(),
                    [e](const QString& t) { e->setPlaceholderText(t); }});
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Keyed by the page, which keeps its tab when tabs are hidden or moved.
            QWidget* page = tabs->widget(i);
            // The tab's index is looked up again when the setter runs, because the tab may have
            // moved; the guard makes the setter do nothing once the tab widget is gone or no
            // longer holds the page.
            QPointer<QTabWidget> guard(tabs);
            out.append({page, "tab", tabs->tabText(i), [guard, page](const QString& t) {
                            if (guard && guard->indexOf(page) >= 0)
                                guard->setTabText(guard->indexOf(page), t);
                        }});
        }
    }
}

QList<Caption> captionsOf(QWidget* window) {
    QList<Caption> out;
    widgetCaptions(window, out);
    // findChildren searches recursively, so nested widgets and actions are all reached. Separators
    // are left out because they carry no text.
    for (QWidget* w : window->findChildren<QWidget*>()) widgetCaptions(w, out);
    for (QAction* a : window->findChildren<QAction*>())
        if (!a->isSeparator())
            out.append({a, "text", a->text(), [a](const QString& t) { a->setText(t); }});
    return out;
}

// A caption made only of digits, punctuation or spaces, such as "123" or "-", is left alone and
// gets no stored properties.
bool worthTranslating(const QString& text) {
    for (QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// The source of a caption: the one it was translated from, unless code has changed the
// caption since.
QString sourceOf(const Caption& c) {
    // Worked case: a label translated from "Sair" to "Exit" stores source "Sair" and shown "Exit".
    // While it still reads "Exit", its source is "Sair". Once code sets it to "Fechar", the shown
    // text no longer matches, and "Fechar" becomes the new source.
    const QVariant source = c.owner->property("_tavro_source_" + c.key);
    const QVariant shown = c.owner->property("_tavro_shown_" + c.key);
    return source.isValid() && shown.toString() == c.text ? source.toString() : c.text;
}

// A window's own caption table gives this text in the active language (LanguageDispatcher).
bool keptByTable(const Caption& c) {
    // A hint is never treated as kept by the table, so windows with this property still have their
    // hints translated here.
    return c.key != "hint" && c.owner->property("_tavro_by_table").toBool();
}

QByteArray disambiguationOf(const Caption& c) {
    return c.owner->property("_tavro_disambiguation").toByteArray();
}

const char* orNull(const QByteArray& text) {
    // An empty note becomes a null pointer, the form the translate calls take for no
    // disambiguation.
    return text.isEmpty() ? nullptr : text.constData();
}

// A source counts as present when any installed application catalog returns a non-null translation
// for it under this context and note.
bool inCatalog(const QString& source, const QByteArray& disambiguation) {
    const QByteArray key = source.toUtf8();
    for (const auto& t : catalog())
        if (!t->translate(kContext, key.constData(), orNull(disambiguation)).isNull()) return true;
    return false;
}

// Translates each window when it is shown: before it is painted, and once more after its
// own show handler has set the captions it sets then.
class ShowFollower : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Returns false in every case so the Show event still reaches the widget. Only windows are
        // handled, and only while an application catalog is loaded.
        if (e->type() != QEvent::Show || catalog().empty()) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return false;
        translateWindow(w);
        // The second pass runs from the event loop after the show has been handled, catching
        // captions the window set while showing. The window is the timer's context, so the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(0, w, [w] { translateWindow(w); });
        return false;
    }
};

// Stays true once any catalog has loaded, even after a switch back to Portuguese, so windows keep
// being translated back to their sources.
bool& anyCatalogLoaded() {
    static bool loaded = false;
    return loaded;
}

// Qt's own texts (standard buttons, the print, page set-up and file dialogs) from Qt's
// catalogs (Debian's qt6-translations-l10n): Brazilian Portuguese, Spanish, or Qt's English.
void loadQtCatalog(int language) {
    // Holds at most one Qt translator. It is removed before a new one is tried, so a failed load
    // leaves Qt's built-in English texts.
    static std::unique_ptr<QTranslator> qt;
    if (qt) QCoreApplication::removeTranslator(qt.get());
    qt.reset();
    // English needs no Qt catalog, since Qt's own source texts are English; Portuguese and any
    // value other than 2 load the Brazilian catalog.
    if (language == 3) return;
    auto t = std::make_unique<QTranslator>();
    const QString name =
        language == 2 ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
    if (t->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t.get()))
        qt = std::move(t);
}

}  // namespace

// The lookup goes through every installed translator, Qt's included, and falls back to the source
// when none has it.
QString translated(const QString& source, const char* disambiguation) {
    if (catalog().empty() || source.isEmpty()) return source;
    return QCoreApplication::translate(kContext, source.toUtf8().constData(), disambiguation);
}

void setDisambiguation(QObject* owner, const char* disambiguation) {
    owner->setProperty("_tavro_disambiguation", QByteArray(disambiguation));
}

void loadCatalog(int language) {
    loadQtCatalog(language);
    for (auto& t : catalog()) QCoreApplication::removeTranslator(t.get());
    catalog().clear();
    // Portuguese (1), and any value other than 2 or 3, gets no suffix, so the application's list
    // stays empty.
    const QString suffix = language == 2   ? QStringLiteral("_es.qm")
                           : language == 3 ? QStringLiteral("_en.qm")
                                           : QString();
    if (!suffix.isEmpty()) {
        const QDir dir(QStringLiteral(":/i18n"));
        for (const QString& name : dir.entryList({QLatin1Char('*') + suffix}, QDir::Files)) {
            auto t = std::make_unique<QTranslator>();
            if (t->load(dir.filePath(name)) && QCoreApplication::installTranslator(t.get()))
                catalog().push_back(std::move(t));
        }
    }
    // Nothing has ever been translated, so the windows already show their sources and the show
    // filter is not needed yet.
    if (catalog().empty() && !anyCatalogLoaded()) return;  // Portuguese from the start
    if (!anyCatalogLoaded() && qApp) {
        anyCatalogLoaded() = true;
        auto* follower = new ShowFollower;
        // The filter is parented to the application, so it lives as long as the application does.
        follower->setParent(qApp);
        qApp->installEventFilter(follower);
    }
    // Runs even when the new list is empty: after a switch back to Portuguese, translated()
    // returns each stored source, and the captions go back to it.
    for (QWidget* w : QApplication::topLevelWidgets()) translateWindow(w);
}

void translateWindow(QWidget* window) {
    // Before any catalog has loaded, nothing is written, not even the source properties.
    if (!anyCatalogLoaded()) return;
    for (const Caption& c : captionsOf(window)) {
        if (!worthTranslating(c.text) || keptByTable(c)) continue;
        const QString source = sourceOf(c);
        const QString text = translated(source, orNull(disambiguationOf(c)));
        // The setter runs only on a change, but both properties are stored every time so the next
        // pass recognises the caption it left.
        if (text != c.text) c.set(text);
        c.owner->setProperty("_tavro_source_" + c.key, source);
        c.owner->setProperty("_tavro_shown_" + c.key, text);
    }
}

QStringList untranslatedCaptions(QWidget* window) {
    QStringList missing;
    // With Portuguese active nothing can be missing, so the list is empty.
    if (catalog().empty()) return missing;
    for (const Caption& c : captionsOf(window)) {
        if (!worthTranslating(c.text) || keptByTable(c)) continue;
        const QString source = sourceOf(c);
        // Each missing source is listed once, even when several captions show it.
        if (!inCatalog(source, disambiguationOf(c)) && !missing.contains(source)) missing << source;
    }
    return missing;
}

}  // namespace ui
