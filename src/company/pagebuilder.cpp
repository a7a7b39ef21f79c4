/*
 * Builds the company pages in code. `pageControl` makes tab pages and `Rows` lays captions and
 * controls on a four-column grid. `Cell` wraps a `LookupField`'s edit, button and description into
 * one stretched row. `PageBuilder` creates widgets named and bound to the one data source it was
 * given, and it keeps every lookup it makes so that all of them share the same scope callback.
 * `focusBack` and `watchShow` defer focus changes and react to a page being shown.
 */
#include "pagebuilder.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

void focusBack(QWidget* w) {
    // The `QPointer` empties if the widget is deleted before the deferred call runs, and passing
    // `w` as the timer's context drops the call along with it.
    QPointer<QWidget> to(w);
    // A zero-delay single shot sets the focus after the current event finishes; a hidden or
    // disabled widget is skipped rather than forced.
    QTimer::singleShot(0, w, [to] {
        if (to && to->isEnabled() && to->isVisible()) to->setFocus(Qt::OtherFocusReason);
    });
}

namespace {

// Parented to the watched widget, so it is deleted with it; no handle is returned and no one
// removes it by hand.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget* w, std::function<void()> handler)
        : QObject(w), handler_(std::move(handler)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Only the parent's own Show events count; the handler runs through `ui::guarded`, not
        // directly.
        if (watched == parent() && e->type() == QEvent::Show) ui::guarded(handler_);
        // Returning false lets the Show event continue to the widget as usual.
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void watchShow(QWidget* w, std::function<void()> handler) {
    new ShowWatcher(w, std::move(handler));
}

// Read-only fields take the application's Button colour as their base and editable ones keep Base,
// so the two kinds look different.
void fundo(QWidget* w, bool editavel) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               QApplication::palette().color(editavel ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

// Moves the widgets into a new zero-margin box; the widget at index `stretchAt` gets stretch 1,
// e.g. 2 stretches the third.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchAt) {
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    int i = 0;
    for (QWidget* w : widgets) {
        w->setParent(box);
        h->addWidget(w, i++ == stretchAt ? 1 : 0);
    }
    // A negative `stretchAt` stretches none of the widgets and adds trailing space, so they pack
    // to the left.
    if (stretchAt < 0) h->addStretch(1);
    return box;
}

QTabWidget* pageControl(QWidget* parent, const char* name, std::initializer_list<PageDef> pages,
                        QList<QWidget*>& made) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QLatin1String(name));
    for (const PageDef& p : pages) {
        auto* page = new QWidget(tabs);
        page->setObjectName(QLatin1String(p.objectName));
        tabs->addTab(page, p.caption);
        // Pages are appended to `made` in the order given, matching the tab order.
        made << page;
    }
    return tabs;
}

// Edit, button, description in that order; index 2 lets the description take the spare width. The
// description must be set (as `lookup` does) before this is built.
Cell::Cell(LookupField* l)
    : widget(inRow(l->edit()->parentWidget(), {l->edit(), l->button(), l->text()}, 2)) {}

// Four columns, in pairs of caption and control (0–1 and 2–3); only the control columns 1 and 3
// stretch.
Rows::Rows(QWidget* parent) : grid_(new QGridLayout(parent)) {
    grid_->setContentsMargins(8, 8, 8, 8);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(4);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(3, 1);
}

// An empty caption places the control with no label; a caption is made the control's buddy and
// right-aligned in `column`, the control going in `column + 1`.
QLabel* Rows::place(const QString& caption, QWidget* w, int column, int span) {
    QLabel* label = nullptr;
    if (!caption.isEmpty()) {
        label = new QLabel(caption, w->parentWidget());
        label->setBuddy(w);
        grid_->addWidget(label, row_, column, Qt::AlignRight | Qt::AlignVCenter);
    }
    grid_->addWidget(w, row_, column + 1, 1, span);
    return label;
}

RowLabels Rows::add(const QString& caption, Cell control, const QString& caption2, Cell control2) {
    RowLabels made;
    // A row with one control spans columns 1 to 3; with a second control the first spans only
    // column 1 and the second takes columns 2–3.
    made.first = place(caption, control.widget, 0, control2.widget ? 1 : 3);
    if (control2.widget) made.second = place(caption2, control2.widget, 2, 1);
    ++row_;
    return made;
}

void Rows::wide(QWidget* w) {
    // Takes all four columns of its own row and advances the row counter.
    grid_->addWidget(w, row_++, 0, 1, 4);
}

void Rows::end() {
    // The stretch goes on the row after the last one added, pushing every row to the top; call it
    // after all rows are added.
    grid_->setRowStretch(row_, 1);
}

PageBuilder::PageBuilder(ui::DataSource* source, std::function<LookupScope()> scope)
    : source_(source), scope_(std::move(scope)) {}

ui::DBEdit* PageBuilder::edit(QWidget* parent, const char* name, const char* column) const {
    auto* e = new ui::DBEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->bind(source_, QLatin1String(column));
    return e;
}

ui::DBEdit* PageBuilder::password(QWidget* parent, const char* name, const char* column) const {
    ui::DBEdit* e = edit(parent, name, column);
    e->setPasswordChar(u'*');
    return e;
}

ui::DBMaskEdit* PageBuilder::maskEdit(QWidget* parent, const char* name, const char* column,
                                      const QString& mask) const {
    auto* e = new ui::DBMaskEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->bind(source_, QLatin1String(column));
    // An empty mask leaves the edit unmasked.
    if (!mask.isEmpty()) e->setEditMask(mask);
    return e;
}

ui::DBCheckBox* PageBuilder::check(QWidget* parent, const char* name, const QString& caption,
                                   const char* column) const {
    auto* c = new ui::DBCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setText(caption);
    c->bind(source_, QLatin1String(column));
    return c;
}

ui::DBRadioGroup* PageBuilder::radioGroup(QWidget* parent, const char* name, const QString& title,
                                          const QStringList& items, const QStringList& values,
                                          const char* column, int columns) const {
    auto* g = new ui::DBRadioGroup(parent);
    g->setObjectName(QLatin1String(name));
    g->setTitle(title);
    // `columns` of 0 or less puts every item on one line, one column per item.
    g->setItems(items, columns > 0 ? columns : int(items.size()));  // 0: all on one line
    // `values` are the stored values matched to `items` by position.
    g->values = values;
    g->bind(source_, QLatin1String(column));
    return g;
}

ui::DBComboBox* PageBuilder::combo(QWidget* parent, const char* name, const QStringList& items,
                                   const char* column) const {
    auto* c = new ui::DBComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->bind(source_, QLatin1String(column));
    return c;
}

ui::DBLookupComboBox* PageBuilder::lookupCombo(QWidget* parent, const char* name, db::Query* list,
                                               const char* key, const char* shown,
                                               const char* column) const {
    auto* c = new ui::DBLookupComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setList(list, QLatin1String(key), QLatin1String(shown));
    c->bind(source_, QLatin1String(column));
    return c;
}

ui::CxDBDateEdit* PageBuilder::dateEdit(QWidget* parent, const char* name,
                                        const char* column) const {
    auto* d = new ui::CxDBDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->bind(source_, QLatin1String(column));
    return d;
}

ui::SpeedButton* PageBuilder::button(QWidget* parent, const char* name, const QString& text) const {
    auto* b = new ui::SpeedButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

db::Query* PageBuilder::fixedList(QObject* owner, const char* name, const QStringList& sql) const {
    // Only prepared here; the caller opens it when needed, and the owner deletes it.
    auto* q = new db::Query(owner);
    q->setObjectName(QLatin1String(name));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    return q;
}

LookupField* PageBuilder::lookup(QWidget* parent, const LookupEntry& entry) {
    auto* e = new ui::DBEdit(parent);
    e->setObjectName(QLatin1String(entry.editName));
    e->bind(source_, entry.def.codeColumn);
    // The code edit keeps a fixed width; the description text (minimum 120) takes the rest of its
    // `Cell`.
    e->setFixedWidth(90);
    ui::SpeedButton* b = button(parent, entry.buttonName, QStringLiteral("..."));
    b->setToolTip(ui::tx("Pesquisar (F3)"));
    auto* t = new ui::DBText(parent);
    t->setObjectName(QLatin1String(entry.textName));
    t->bind(source_, entry.def.descriptionColumn);
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(120);
    // Every lookup gets this builder's scope callback, so all of them see the same company and
    // chart flag.
    auto* field = new LookupField(e, b, entry.def, source_, scope_);
    field->setText(t);
    // Collected so the builder's owner can reach every lookup it made.
    lookups_ << field;
    return field;
}

}  // namespace company
