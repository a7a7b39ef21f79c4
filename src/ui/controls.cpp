/*
 * Implements the data-aware controls and their helpers. A DataSource relays a query's signals as
 * recordChanged and fieldChanged; FieldLink subscribes each control to them, calls its showField
 * to display the current value and, through writeField, stores what the user changed after putting
 * the query into edit state. Edits commit on focus out: when the commit or the exit handler fails
 * inside guarded, the focus is sent back and RefusalFilter swallows the click that moved it.
 * Delphi masks are translated into Qt input masks, and bindForm wires controls built in Designer
 * from their dynamic properties.
 */
#include "controls.h"

#include <QApplication>
#include <QBuffer>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QTimer>

#include "guard.h"
#include "translation.h"

namespace ui {

// ---------------------------------------------------------------------------------------
// DataSource and FieldLink

void DataSource::setDataSet(db::Query* q) {
    // Old connections are dropped first, so a control never follows two queries at once.
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    ds_ = q;
    // A null query is allowed; the controls then show nothing, because recordChanged is still
    // emitted below.
    if (q) {
        links_ << connect(q, &db::Query::currentChanged, this, &DataSource::recordChanged)
               << connect(q, &db::Query::stateChanged, this, &DataSource::recordChanged)
               << connect(q, &db::Query::layoutReset, this, &DataSource::recordChanged)
               << connect(q, &db::Query::rowChanged, this,
                          [this](int row) {
                              // Only a change to the current row matters. ds_ is checked again
                              // because the QPointer becomes null when the query is destroyed.
                              if (ds_ && row == ds_->currentIndex()) emit recordChanged();
                          })
               << connect(q, &db::Query::fieldChanged, this, &DataSource::fieldChanged);
    }
    // Emitted even when nothing changed, so every bound control shows the new dataset at once.
    emit recordChanged();
}

// The connections use self() as their context, so they end when the control's QObject is
// destroyed.
void FieldLink::bind(DataSource* source, const QString& field) {
    for (const auto& c : links_) QObject::disconnect(c);
    links_.clear();
    source_ = source;
    field_ = field;
    if (source) {
        // While the control writes its own field it already shows the new value.
        links_ << QObject::connect(source, &DataSource::recordChanged, self(), [this] {
            if (!writing_) guarded([this] { showField(); });
        }) << QObject::connect(source, &DataSource::fieldChanged, self(), [this](db::Field* f) {
            // Field names are matched without regard to case, as in findField.
            if (!writing_ && f && f->fieldName().compare(field_, Qt::CaseInsensitive) == 0)
                guarded([this] { showField(); });
        });
    }
    guarded([this] { showField(); });
}

// Returns null when there is no source, no dataset, or the dataset is not active; the controls
// then show blank.
db::Field* FieldLink::field() const {
    if (!source_ || !source_->dataSet() || !source_->dataSet()->active()) return nullptr;
    return source_->dataSet()->findField(field_);
}

bool FieldLink::canWrite() const {
    return !readOnly_ && field() != nullptr;
}

// Does nothing without a field or when read-only. While the field is written, writing_ keeps the
// control from redisplaying in response to its own change. On failure the flag is reset, the
// stored value is shown again to drop what was typed, and the exception is rethrown.
void FieldLink::writeField(const db::Value& v) {
    db::Field* f = field();
    if (!f || readOnly_) return;
    db::Query* q = source_->dataSet();
    writing_ = true;
    try {
        // A change typed into a control puts its record into edit state, as the user expects.
        if (q->state() == db::Query::State::Browse) q->edit();
        // The field is looked up again after edit(), and checked for null, rather than reusing the
        // pointer taken before the state change.
        f = field();
        if (f) f->setValue(v);
    } catch (...) {
        writing_ = false;
        showField();
        throw;
    }
    writing_ = false;
}

// ---------------------------------------------------------------------------------------
// Exit refusal

namespace {

// An application-wide filter. pending counts down the mouse press and release that followed a
// refused exit, so the click that moved the focus does nothing.
class RefusalFilter : public QObject {
public:
    int pending = 0;  // 2: the press is still coming; 1: its release is

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (!pending) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // A press or a double click is swallowed, and the filter then waits for the
                // release.
                pending = 1;
                return true;
            case QEvent::MouseButtonRelease:
                pending = 0;
                return true;
            case QEvent::KeyPress:
                // A key press ends the wait without being swallowed, so a refusal made from the
                // keyboard cannot eat a later click.
                pending = 0;
                return false;
            default:
                return false;
        }
    }
};

// Created once and parented to the application, so it is deleted with it; the QPointer then reads
// null. Without an application it returns null and installs nothing.
RefusalFilter* filter() {
    static QPointer<RefusalFilter> f;
    if (!f && qApp) {
        f = new RefusalFilter;
        f->setParent(qApp);
        qApp->installEventFilter(f);
    }
    return f;
}

}  // namespace

void ExitRefusal::install() {
    filter();
}

void ExitRefusal::refused() {
    if (RefusalFilter* f = filter()) f->pending = 2;
}

// ---------------------------------------------------------------------------------------
// Edits

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    // Every Edit calls install; only the first call creates the filter.
    ExitRefusal::install();
}

// The base handler runs first. A commitText that returns false is turned into db::Abort, so a
// failed commit and a refusing exit handler both count as a refusal.
void Edit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Another window (a dialog, a menu) taking the focus is not leaving the control.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    const bool ok = guarded([this] {
        if (!commitText()) throw db::Abort();
        if (onExit) onExit(this);
    });
    // On refusal the count goes up, and a focus change made by the mouse swallows the click. The
    // focus goes back in a zero-delay timer, after Qt has finished moving it, to the requested
    // target or to this edit; it is skipped if that widget is gone, hidden or disabled.
    if (!ok) {
        ++ExitRefusal::count;
        if (e->reason() == Qt::MouseFocusReason) ExitRefusal::refused();
        QWidget* target = ExitRefusal::takeFocusTarget();
        QPointer<QWidget> to(target ? target : this);
        QTimer::singleShot(0, this, [to] {
            if (to && to->isEnabled() && to->isVisible()) to->setFocus(Qt::OtherFocusReason);
        });
    }
}

void Edit::keyPressEvent(QKeyEvent* e) {
    if (onKeyDown) {
        bool handled = false;
        // If the handler throws, handled stays false and the key goes on to the line edit.
        guarded([&] { handled = onKeyDown(this, e->key(), e->modifiers()); });
        if (handled) return;
    }
    QLineEdit::keyPressEvent(e);
}

DBEdit::DBEdit(QWidget* parent) : Edit(parent) {
    // textEdited fires only for the user's typing, not for setText, so only typing marks the text
    // dirty. setText moves the cursor to the end, so the cursor is put back.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        dirty_ = true;
        if (case_ == CharCase::Normal) return;
        const int pos = cursorPosition();
        setText(case_ == CharCase::Upper ? t.toUpper() : t.toLower());
        setCursorPosition(pos);
    });
}

void DBEdit::showField() {
    db::Field* f = field();
    // A text column takes no more than its size: what does not fit is never typed.
    if (f && f->kind() == db::FieldKind::String && f->size() > 0 && inputMask().isEmpty())
        setMaxLength(f->size());
    // Each change of row shows every edit of the window again: laying out a text that is
    // already there is most of that work.
    const QString shown = f ? f->displayText() : QString();
    // When the text is already shown, only the modified flag is cleared, sparing the layout of an
    // equal text.
    if (shown == text())
        setModified(false);
    else
        setText(shown);
    // Showing the field drops anything typed and not yet committed.
    dirty_ = false;
}

// Returns true with nothing to write. typedText is read before dirty_ is cleared, so a mask that
// throws leaves the text pending.
bool DBEdit::commitText() {
    if (!dirty_ || !canWrite()) return true;
    const QString typed = typedText();
    dirty_ = false;
    db::Field* f = field();
    if (!f) return true;
    db::Query* q = dataSource()->dataSet();
    if (q->state() == db::Query::State::Browse) q->edit();
    try {
        field()->setAsString(typed);
    } catch (...) {
        // A failed write restores dirty_, so the next exit tries again.
        dirty_ = true;  // the text stays for the user to correct
        throw;
    }
    return true;
}

namespace {
// The password character is a style hint: one style, shared by every password edit.
class PasswordStyle : public QProxyStyle {
public:
    explicit PasswordStyle(QChar c) : c_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return c_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar c_;
};
}  // namespace

void DBEdit::setPasswordChar(QChar c) {
    // One style per character, cached for the application; the QPointer empties when the
    // application deletes the style.
    static QHash<QChar, QPointer<QStyle>> styles;
    QPointer<QStyle>& style = styles[c];
    if (!style) {
        style = new PasswordStyle(c);
        style->setParent(QCoreApplication::instance());  // shared by the edits, gone with the app
    }
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

// Checks only a single printable character on an unmasked Integer or Float field. With two
// decimals and ',' as the decimal separator, both ',' and '.' pass and 'a' is refused; an integer
// field refuses ','.
bool DBEdit::refusesCharacter(const QString& typed) const {
    const db::Field* f = field();
    if (typed.size() != 1 || !typed[0].isPrint() || !inputMask().isEmpty() || !f ||
        (f->kind() != db::FieldKind::Float && f->kind() != db::FieldKind::Integer))
        return false;
    const QChar c = typed[0];
    // Blanks are trimmed away: typed over a number they leave no number at all.
    if (c.isDigit() || c == u'-' || c == u'+' || c == u' ') return false;
    const bool decimals = f->decimals() != 0;
    return !(decimals && (c == db::formatSettings().decimalSeparator || c == u'.'));
}

void DBEdit::keyPressEvent(QKeyEvent* e) {
    // Esc with uncommitted text restores the field and is consumed; Esc with nothing pending goes
    // on to close whatever it closes.
    if (e->key() == Qt::Key_Escape && dirty_) {
        // Esc gives the field's value back before it closes anything.
        showField();
        return;
    }
    // A number field takes only what a number is written with; the exit check stays for
    // what is typed but still no number ("1-2").
    if (refusesCharacter(e->text())) {
        QApplication::beep();
        return;
    }
    Edit::keyPressEvent(e);
}

DBMemo::DBMemo(QWidget* parent) : Memo(parent) {}

void DBMemo::showField() {
    db::Field* f = field();
    setPlainText(f ? f->asString() : QString());
    document()->setModified(false);
}

// Writes only a modified text to a writable field. The modified flag is cleared before the write,
// and the memo has no refusal: a failure is handled inside guarded and the focus moves on.
void DBMemo::focusOutEvent(QFocusEvent* e) {
    Memo::focusOutEvent(e);
    if (!document()->isModified() || !canWrite()) return;
    const QString text = toPlainText();
    document()->setModified(false);
    guarded([&] { writeField(db::Value::fromText(text)); });
}

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent) {
    setPlaceholderText(ui::tx("dd/mm/aaaa"));
}
CxDateEdit::CxDateEdit(QWidget* parent) : Edit(parent) {
    setPlaceholderText(ui::tx("dd/mm/aaaa"));
}

// ---------------------------------------------------------------------------------------
// Check boxes, radio groups, buttons

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent) {
    // toggled also fires when showField sets the state. showing_ keeps that from writing back, but
    // onClick still runs.
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        guarded([&] {
            if (!showing_) writeField(db::Value::fromText(on ? valueChecked : valueUnchecked));
            if (onClick) onClick(this);
        });
    });
}

void DBCheckBox::showField() {
    db::Field* f = field();
    // Checked only when the value equals valueChecked exactly; null and any other value show
    // unchecked.
    const bool on = f && f->asString() == valueChecked;
    showing_ = true;
    setChecked(on);
    showing_ = false;
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    setLayout(new QGridLayout);
}

// Replaces the old buttons. Item i goes to row i / columns and column i % columns: with five
// captions in two columns, item 4 is at row 2, column 0.
void RadioGroup::setItems(const QStringList& captions, int columns) {
    qDeleteAll(buttons_);
    buttons_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    columns = std::max(columns, 1);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        b->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        grid->addWidget(b, i / columns, i % columns);
        // clicked fires only on the user's action, not on setItemIndex.
        connect(b, &QRadioButton::clicked, this, [this, i] { guarded([&] { userChose(i); }); });
        buttons_ << b;
    }
}

int RadioGroup::itemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

// Auto-exclusion is switched off so that an index of -1, or one out of range, can leave every
// button unchecked.
void RadioGroup::setItemIndex(int index) {
    for (QRadioButton* b : buttons_) b->setAutoExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index);
    for (QRadioButton* b : buttons_) b->setAutoExclusive(true);
}

void RadioGroup::userChose(int) {
    if (onClick) onClick(this);
}

void DBRadioGroup::showField() {
    db::Field* f = field();
    // A value not found in values gives -1, and every button is shown unchecked.
    setItemIndex(f ? int(values.indexOf(f->asString())) : -1);
}

void DBRadioGroup::userChose(int index) {
    // Read-only: the stored choice is shown again and onClick is not called.
    if (readOnlyLink()) {
        showField();
        return;
    }
    // An index outside values writes nothing, but onClick still runs.
    if (index >= 0 && index < values.size()) writeField(db::Value::fromText(values[index]));
    RadioGroup::userChose(index);
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    // Tool bar buttons do not take the focus: the edit being typed in keeps it.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// ---------------------------------------------------------------------------------------
// Combo boxes

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent) {
    // activated fires only on the user's choice; when read-only, the stored value is shown again.
    connect(this, &QComboBox::activated, this, [this](int) {
        guarded([&] {
            if (readOnly_)
                showField();
            else
                writeField(db::Value::fromText(currentText()));
        });
    });
}

void DBComboBox::setReadOnly(bool on) {
    readOnly_ = on;
}

void DBComboBox::showField() {
    db::Field* f = field();
    // A value not in the list gives -1, which shows no item.
    setCurrentIndex(f ? findText(f->asString()) : -1);
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this](int i) {
        guarded([&] {
            if (readOnly_ || i < 0 || i >= keys_.size())
                showField();
            else
                writeField(keys_[i]);
        });
    });
}

void DBLookupComboBox::setReadOnly(bool on) {
    readOnly_ = on;
}

// Handlers from the previous list are removed before the new list is connected.
void DBLookupComboBox::setList(db::Query* list, const QString& keyField, const QString& listField) {
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    key_ = keyField;
    display_ = listField;
    // The list follows its query: reopened, it is read again.
    if (list)
        connect(list, &db::Query::layoutReset, this, [this] { guarded([this] { reloadList(); }); });
    reloadList();
}

// A list read again while it is being loaded (its rows changed meanwhile) is loaded anew.
void DBLookupComboBox::reloadList() {
    // fetchMore can make the list reset and call this method again. The nested call only sets
    // reloadAgain_, and the outer loop then starts over. The scope guard clears reloading_ even
    // when an exception escapes.
    if (reloading_) {
        reloadAgain_ = true;
        return;
    }
    reloading_ = true;
    const auto over = qScopeGuard([this] { reloading_ = false; });
    do {
        reloadAgain_ = false;
        clear();
        keys_.clear();
        if (!list_ || !list_->active()) break;
        db::Field* k = list_->fieldByName(key_);
        db::Field* d = list_->fieldByName(display_);
        // Rows are fetched as the loop needs them until the query has no more, and the loop stops
        // early when a reload is requested.
        for (int r = 0; !reloadAgain_ && (r < list_->loadedCount() || list_->canFetchMore()); ++r) {
            if (r >= list_->loadedCount()) list_->fetchMore();
            // fetchMore may bring nothing, and a reload may have been requested during it.
            if (reloadAgain_ || r >= list_->loadedCount()) break;
            keys_ << list_->valueAt(r, k->index());
            addItem(list_->valueAt(r, d->index()).toString());
        }
    } while (reloadAgain_);
    // Selects the stored key again, since clear() dropped the selection.
    showField();
}

void DBLookupComboBox::showField() {
    db::Field* f = field();
    int index = -1;
    // A key matches by value or by its text form. Null shows no item, and with duplicate keys the
    // last match wins.
    if (f && !f->isNull())
        for (int i = 0; i < keys_.size(); ++i)
            if (keys_[i] == f->value() || keys_[i].toString() == f->asString()) index = i;
    setCurrentIndex(index);
}

}  // namespace ui

namespace ui {

// ---------------------------------------------------------------------------------------
// Masks

EditMask EditMask::fromDelphi(const QString& mask) {
    EditMask m;
    QString body = mask;
    // The last two ';'-parts are the save-literals flag and the blank character.
    const QStringList parts = mask.split(u';');
    // "00000\-000;1;_" splits into three parts: body "00000\-000", literals saved, blank '_'. With
    // two parts the blank stays '_'. Extra parts are joined back into the body.
    if (parts.size() >= 3) {
        body = parts.mid(0, parts.size() - 2).join(u';');
        m.saveLiterals = parts[parts.size() - 2].trimmed() != u"0";
        if (!parts.last().isEmpty()) m.blank = parts.last()[0];
    } else if (parts.size() == 2) {
        body = parts[0];
        m.saveLiterals = parts[1].trimmed() != u"0";
    }
    // These characters have a meaning in Qt masks and must be escaped when they are literals.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        auto position = [&](QChar q) {
            m.qtMask += q;
            m.literal << false;
        };
        auto lit = [&](QChar l) {
            if (qtSpecial.contains(l)) m.qtMask += u'\\';
            m.qtMask += l;
            m.literal << true;
        };
        // Each position or literal adds one entry to literal, one per character of the text. The
        // "00000\-000" body becomes "99999-999", with '-' the only literal.
        switch (c.unicode()) {
            case '0':
                position(u'9');
                break;  // digit required
            case '9':
                position(u'0');
                break;  // digit optional
            case '#':
                position(u'#');
                break;  // digit or sign, optional
            case 'L':
                position(u'A');
                break;  // letter required
            case 'l':
                position(u'a');
                break;
            case 'A':
                position(u'N');
                break;  // letter or digit required
            case 'a':
                position(u'n');
                break;
            case 'C':
                position(u'X');
                break;  // any character required
            case 'c':
                position(u'x');
                break;
            case '>':
                // ">" directly followed by "<" becomes '!', which ends case conversion; none of
                // the case markers takes a text position.
                if (i + 1 < body.size() && body[i + 1] == u'<') {
                    m.qtMask += u'!';
                    ++i;
                } else {
                    m.qtMask += u'>';
                }
                break;
            case '<':
                m.qtMask += u'<';
                break;
            case '!':
                break;  // Delphi's "trim leading blanks": how it shows, not what it takes
            case '\\':
                if (i + 1 < body.size()) lit(body[++i]);
                break;
            case '_':
                lit(u' ');
                break;
            default:
                lit(c);
        }
    }
    // ';' and the blank character complete the Qt mask: "99999-999;_".
    m.qtMask += u';';
    m.qtMask += m.blank;
    return m;
}

// With literals saved, the shown text is only trimmed. Otherwise it keeps the filled non-literal
// positions: "12345-678" gives "12345678".
QString EditMask::stored(const QString& shown) const {
    if (saveLiterals) return shown.trimmed();
    QString out;
    for (int i = 0; i < shown.size() && i < literal.size(); ++i)
        if (!literal[i] && shown[i] != u' ' && shown[i] != blank) out += shown[i];
    return out;
}

// An empty mask removes the input mask. showField then shows the value under the new mask.
void DBMaskEdit::setEditMask(const QString& delphiMask) {
    delphiMask_ = delphiMask;
    if (delphiMask.isEmpty()) {
        mask_ = EditMask();
        setInputMask(QString());
    } else {
        mask_ = EditMask::fromDelphi(delphiMask);
        setInputMask(mask_.qtMask);
    }
    showField();
}

// A mask with no position filled gives an empty text, which clears the field. A partly filled mask
// throws, and dirty_ stays set. With literals saved the whole text is stored, and otherwise only
// the positions.
QString DBMaskEdit::typedText() const {
    if (delphiMask_.isEmpty()) return text();
    const QString stored = mask_.stored(displayText());
    bool anything = false;
    for (int i = 0; i < displayText().size() && i < mask_.literal.size(); ++i)
        anything = anything || (!mask_.literal[i] && displayText()[i] != mask_.blank &&
                                displayText()[i] != u' ');
    if (!anything) return QString();
    // A half-filled mask is refused, as the user must finish or undo it (Esc).
    if (!hasAcceptableInput())
        throw db::Error(
            ui::tx("Valor incompleto: preencha todas as posições ou tecle Esc para desfazer."));
    return mask_.saveLiterals ? text() : stored;
}

// ---------------------------------------------------------------------------------------
// Pictures

DBImage::DBImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setScaledContents(false);
}

void DBImage::showField() {
    db::Field* f = field();
    QImage image;
    // loadFromData detects the format; bytes that cannot be decoded give an empty picture.
    if (f && !f->isNull()) image.loadFromData(f->asBytes());
    // Scaled to the label's size at the moment of showing, keeping the picture's proportions.
    setPixmap(image.isNull() ? QPixmap()
                             : QPixmap::fromImage(image).scaled(size(), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
}

// A file that is not a picture throws before the field is touched. Any format that loads is stored
// as BMP.
void DBImage::loadFromFile(const QString& path) {
    QImage image;
    if (!image.load(path))
        throw db::Error(ui::translated(ui::tx("O arquivo %1 não é uma imagem válida.")).arg(path));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    writeField(db::Value::fromBlob(bmp));
    showField();
}

void DBImage::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    if (onDoubleClick) guarded([this] { onDoubleClick(this); });
}

// ---------------------------------------------------------------------------------------
// Binding forms

void bindForm(QWidget* form, const QList<DataSource*>& sources) {
    auto sourceNamed = [&](const QString& name) -> DataSource* {
        for (DataSource* s : sources)
            if (s->objectName().compare(name, Qt::CaseInsensitive) == 0) return s;
        return nullptr;
    };
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString sourceName = w->property("dataSource").toString();
        const QString field = w->property("dataField").toString();
        if (sourceName.isEmpty() || field.isEmpty()) continue;
        DataSource* source = sourceNamed(sourceName);
        if (!source)
            throw db::Error(ui::translated(ui::tx("%1: fonte de dados '%2' não encontrada"))

                                .arg(w->objectName(), sourceName));
        if (auto* box = qobject_cast<DBCheckBox*>(w)) {
            if (w->property("valueChecked").isValid())
                box->valueChecked = w->property("valueChecked").toString();
            if (w->property("valueUnchecked").isValid())
                box->valueUnchecked = w->property("valueUnchecked").toString();
        }
        if (auto* group = qobject_cast<DBRadioGroup*>(w)) {
            // The column count is at least 1, so a missing property still lays the items out in
            // one column.
            group->setItems(w->property("items").toStringList(),
                            std::max(1, w->property("columns").toInt()));
            group->values = w->property("values").toStringList();
        }
        if (auto* masked = qobject_cast<DBMaskEdit*>(w))
            masked->setEditMask(w->property("editMask").toString());
        if (auto* link = dynamic_cast<FieldLink*>(w)) link->bind(source, field);
    }
}

CxDBDateEdit::CxDBDateEdit(QWidget* parent) : DBMaskEdit(parent) {
    // '!' is dropped, '9' becomes Qt's optional '0' and '0' the required '9': "00/00/9999;_", with
    // the slashes stored.
    setEditMask(QStringLiteral("!99/99/0000;1;_"));
}

void CxDBDateEdit::showField() {
    DBMaskEdit::showField();
    db::Field* f = field();
    // A date-time field is shown again as a date only, replacing the display text set by the base.
    if (f && !f->isNull() && f->kind() == db::FieldKind::DateTime)
        setText(db::datetime::dateToText(f->asDateTime()));
}

}  // namespace ui
