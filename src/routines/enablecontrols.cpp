#include "enablecontrols.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPalette>
#include <typeinfo>

#include "ui/controls.h"

namespace {

// The controls a window lays out: named children (the toolkit's own parts are unnamed
// or named "qt_...").
QList<QWidget*> designControls(QWidget* w) {
    QList<QWidget*> out;
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow()) continue;
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        out << child;
    }
    return out;
}

template <class T>
bool exactly(const QWidget* w) {
    return w && typeid(*w) == typeid(T);
}

template <class T>
bool kindOf(const QWidget* w) {
    return qobject_cast<const T*>(w) != nullptr;
}

// Off the tab stop, a read-only control still takes a click, so that its text can be
// selected and copied; Tab and Enter pass it by.
Qt::FocusPolicy tabStop(bool on) {
    return on ? Qt::StrongFocus : Qt::ClickFocus;
}

void paint(QWidget* w, bool editable) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editable ? QColor(Qt::white) : w->palette().color(QPalette::Window));
    w->setPalette(p);
    w->setProperty("editavel", editable);
}

}  // namespace

void HabilitaControle(QWidget* control, int editavel) {
    const bool on = editavel != 0;
    // The masked edit is the data-aware text edit with a mask, not a kind of its own.
    if (exactly<ui::Edit>(control) || exactly<ui::DBEdit>(control) ||
        exactly<ui::DBMaskEdit>(control) || exactly<ui::CxDateEdit>(control) ||
        exactly<ui::CxDBDateEdit>(control) || exactly<ui::DBDateEdit>(control) ||
        exactly<ui::CxDBCalcEdit>(control)) {
        auto* e = static_cast<QLineEdit*>(control);
        if (on) e->setEnabled(true);
        e->setReadOnly(!on);
        e->setFocusPolicy(tabStop(on));
        paint(e, on);
    } else if (exactly<ui::Memo>(control) || exactly<ui::DBMemo>(control)) {
        auto* m = static_cast<QPlainTextEdit*>(control);
        if (on) m->setEnabled(true), m->setFocusPolicy(Qt::StrongFocus);
        m->setReadOnly(!on);  // the memo keeps its tab stop
        paint(m, on);
    } else if (exactly<ui::CxDBMemo>(control)) {
        auto* m = static_cast<QPlainTextEdit*>(control);
        m->setReadOnly(!on);  // enabled state and tab stop untouched
        paint(m, on);
    } else if (exactly<ui::DBLookupComboBox>(control)) {
        auto* c = static_cast<ui::DBLookupComboBox*>(control);
        if (on) c->setEnabled(true);
        c->setReadOnly(!on);
        c->setFocusPolicy(tabStop(on));
        paint(c, on);
    } else if (exactly<ui::DBComboBox>(control)) {
        auto* c = static_cast<ui::DBComboBox*>(control);
        if (on) c->setEnabled(true);
        c->setReadOnly(!on);
        c->setFocusPolicy(tabStop(on));
        paint(c, on);
    }
}

void HabilitaControles(QWidget* container, int editavel) {
    if (!container) return;
    for (QWidget* c : designControls(container)) {
        if (designControls(c).size() > 1) {
            HabilitaControles(c, editavel);
        } else if (kindOf<QLineEdit>(c) || kindOf<QPlainTextEdit>(c)) {
            HabilitaControle(c, editavel);
        } else if (kindOf<QPushButton>(c) || kindOf<QToolButton>(c) || kindOf<QCheckBox>(c) ||
                   (kindOf<ui::RadioGroup>(c) && !kindOf<ui::CxDBRadioGroup>(c))) {
            c->setEnabled(editavel == 1);
        } else if (kindOf<ui::CxDBRadioGroup>(c)) {
            static_cast<ui::CxDBRadioGroup*>(c)->setReadOnly(editavel == 0);
        } else if (kindOf<ui::DBLookupComboBox>(c) || kindOf<ui::DBComboBox>(c)) {
            HabilitaControle(c, editavel);
        }
    }
}
