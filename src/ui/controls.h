// Data-aware controls bound to a field of a dataset through a data source, and the plain
// controls the windows use beside them. Each class is one control kind: the enabling
// rules of the windows match kinds exactly (a descendant is another kind).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "db/query.h"
#include "ui/export.h"

namespace ui {

// Links data-aware controls to a dataset and passes on its changes.
class TAVRO_UI_EXPORT DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}
    db::Query* dataSet() const { return ds_; }
    void setDataSet(db::Query* q);
    bool editing() const {
        return ds_ &&
               (ds_->state() == db::Query::State::Edit || ds_->state() == db::Query::State::Insert);
    }

signals:
    void recordChanged();  // another record, a new state, or the data replaced
    void fieldChanged(db::Field* field);

private:
    QPointer<db::Query> ds_;
    QList<QMetaObject::Connection> links_;
};

// What every data-aware control has: its data source and field; it shows the field of
// the current record and writes back what the user changed.
class TAVRO_UI_EXPORT FieldLink {
public:
    virtual ~FieldLink() = default;
    DataSource* dataSource() const { return source_; }
    QString dataField() const { return field_; }
    void bind(DataSource* source, const QString& field);
    db::Field* field() const;
    bool readOnlyLink() const { return readOnly_; }
    void setReadOnlyLink(bool on) { readOnly_ = on; }

protected:
    virtual QObject* self() = 0;
    virtual void showField() = 0;
    // Puts a value into the field, putting the dataset into edit state when browsing.
    void writeField(const db::Value& v);
    bool canWrite() const;

private:
    QPointer<DataSource> source_;
    QString field_;
    bool readOnly_ = false;
    bool writing_ = false;
    QList<QMetaObject::Connection> links_;
};

// Leaving a control: a handler that refuses (raises the silent abort after its message)
// keeps the focus in the control and abandons the action that moved it — a click
// included. Set up once per application by the first control.
class TAVRO_UI_EXPORT ExitRefusal {
public:
    static void install();
    // Called when an exit was refused: the mouse press that moved the focus and its
    // release go nowhere.
    static void refused();
    // Exits refused so far: a window closing on a button compares it before and after
    // taking the focus from the focused control.
    static inline int count = 0;
    // A refusing exit handler may send the focus to another control than the one left.
    static void focusInstead(QWidget* control) { target_ = control; }
    static QWidget* takeFocusTarget() {
        QWidget* w = target_;
        target_ = nullptr;
        return w;
    }

private:
    static inline QPointer<QWidget> target_;
};

using ExitHandler = std::function<void(QWidget* sender)>;
using KeyHandler =
    std::function<bool(QWidget* sender, int key, Qt::KeyboardModifiers mods)>;  // true: handled

// A single-line text edit (plain).
class TAVRO_UI_EXPORT Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    ExitHandler onExit;
    KeyHandler onKeyDown;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Hook of the data-aware kinds: write the text into the field before the exit handler.
    virtual bool commitText() { return true; }
};

// The data-aware text edit; `upperCase`/`lowerCase` force the letters typed, `passwordChar`
// hides them.
class TAVRO_UI_EXPORT DBEdit : public Edit, public FieldLink {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    enum class CharCase { Normal, Upper, Lower };
    void setCharCase(CharCase c) { case_ = c; }
    // Shows this character in place of each one typed.
    void setPasswordChar(QChar c);
    // Writes the text into the field now (the save runs this for the focused edit).
    bool commitText() override;

protected:
    // The text as the field takes it.
    virtual QString typedText() const { return text(); }
    QObject* self() override { return this; }
    void showField() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool refusesCharacter(const QString& typed) const;
    CharCase case_ = CharCase::Normal;
    bool dirty_ = false;
};

// A multi-line text (plain, and data-aware).
class TAVRO_UI_EXPORT Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
};

class TAVRO_UI_EXPORT DBMemo : public Memo, public FieldLink {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

protected:
    QObject* self() override { return this; }
    void showField() override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A static text showing a field.
class TAVRO_UI_EXPORT DBText : public QLabel, public FieldLink {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr) : QLabel(parent) {}

protected:
    QObject* self() override { return this; }
    void showField() override { setText(field() ? field()->displayText() : QString()); }
};

// A check box storing `valueChecked`/`valueUnchecked` ("1"/"0"). `onClick` runs whenever
// its checked state changes: by a click, or because the field's value changed.
class TAVRO_UI_EXPORT DBCheckBox : public QCheckBox, public FieldLink {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
    ExitHandler onClick;

protected:
    QObject* self() override { return this; }
    void showField() override;

private:
    bool showing_ = false;
};

// A group of radio buttons, one value per item; `onClick` runs only on a user's click.
class TAVRO_UI_EXPORT RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& captions, int columns = 1);
    int itemIndex() const;
    void setItemIndex(int i);
    QRadioButton* button(int i) const { return buttons_.value(i); }
    int count() const { return int(buttons_.size()); }
    ExitHandler onClick;

protected:
    virtual void userChose(int index);
    QList<QRadioButton*> buttons_;
};

class TAVRO_UI_EXPORT DBRadioGroup : public RadioGroup, public FieldLink {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr) : RadioGroup(parent) {}
    QStringList values;  // stored value of each item
    bool readOnly() const { return readOnlyLink(); }

protected:
    QObject* self() override { return this; }
    void showField() override;
    void userChose(int index) override;
};

// A push button and the tool bar's speed button (which never takes the focus).
class TAVRO_UI_EXPORT Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr) : QPushButton(parent) {}
};

class TAVRO_UI_EXPORT SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
};

// Kinds the enabling rules know by name; the specialised controls derive from them.
class TAVRO_UI_EXPORT DBComboBox : public QComboBox, public FieldLink {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

protected:
    QObject* self() override { return this; }
    void showField() override;

private:
    bool readOnly_ = false;
};

class TAVRO_UI_EXPORT DBLookupComboBox : public QComboBox, public FieldLink {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    // The list: a query, its key field (stored) and its display field (shown).
    void setList(db::Query* list, const QString& keyField, const QString& listField);
    void reloadList();
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

protected:
    QObject* self() override { return this; }
    void showField() override;

private:
    QPointer<db::Query> list_;
    QString key_, display_;
    QList<db::Value> keys_;
    bool readOnly_ = false;
    bool showing_ = false;
    bool reloading_ = false;
    bool reloadAgain_ = false;
};

// A date typed as dd/mm/yyyy (null allowed): plain and data-aware, in both control sets.
class TAVRO_UI_EXPORT DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
};

class TAVRO_UI_EXPORT CxDateEdit : public Edit {
    Q_OBJECT
public:
    explicit CxDateEdit(QWidget* parent = nullptr);
};

class TAVRO_UI_EXPORT CxDBCalcEdit : public DBEdit {
    Q_OBJECT
public:
    explicit CxDBCalcEdit(QWidget* parent = nullptr) : DBEdit(parent) {}
};

class TAVRO_UI_EXPORT CxDBMemo : public DBMemo {
    Q_OBJECT
public:
    explicit CxDBMemo(QWidget* parent = nullptr) : DBMemo(parent) {}
};

class TAVRO_UI_EXPORT CxRadioGroup : public RadioGroup {
    Q_OBJECT
public:
    explicit CxRadioGroup(QWidget* parent = nullptr) : RadioGroup(parent) {}
};

class TAVRO_UI_EXPORT CxDBRadioGroup : public DBRadioGroup {
    Q_OBJECT
public:
    explicit CxDBRadioGroup(QWidget* parent = nullptr) : DBRadioGroup(parent) {}
    void setReadOnly(bool on) { setReadOnlyLink(on); }
};

}  // namespace ui

namespace ui {

// A Delphi edit mask ("00000\-000;1;_", "aa.aaa.aaa/aaaa-aa;0;_") in Qt's terms: the
// positions, the literals, whether the literals are stored with the text, and the
// character shown in an unfilled position.
struct TAVRO_UI_EXPORT EditMask {
    QString qtMask;  // for QLineEdit::setInputMask
    bool saveLiterals = true;
    QChar blank = u'_';
    QList<bool> literal;  // per position of the text: true for a literal
    static EditMask fromDelphi(const QString& mask);
    // The text as stored: without the literals when they are not saved.
    QString stored(const QString& shown) const;
};

// The data-aware masked edit (the CPF/CNPJ and postal-code fields).
class TAVRO_UI_EXPORT DBMaskEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBMaskEdit(QWidget* parent = nullptr) : DBEdit(parent) {}
    // An empty mask takes any text.
    void setEditMask(const QString& delphiMask);
    QString editMask() const { return delphiMask_; }

protected:
    QString typedText() const override;

private:
    QString delphiMask_;
    EditMask mask_;
};

// The toolkit's date edit: the date typed through a mask and shown without its time.
class TAVRO_UI_EXPORT CxDBDateEdit : public DBMaskEdit {
    Q_OBJECT
public:
    explicit CxDBDateEdit(QWidget* parent = nullptr);

protected:
    void showField() override;
};

// A picture stored in a binary field as a BMP.
class TAVRO_UI_EXPORT DBImage : public QLabel, public FieldLink {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    // Loads a picture file into the field; raises when the file is not a picture.
    void loadFromFile(const QString& path);
    std::function<void(DBImage*)> onDoubleClick;

protected:
    QObject* self() override { return this; }
    void showField() override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Attaches the data-aware controls of a form laid out in Qt Designer: each control
// declares its binding as dynamic properties ("dataSource": the data source's object
// name; "dataField"; and for check boxes "valueChecked"/"valueUnchecked", for radio
// groups "items" and "values", for masked edits "editMask").
TAVRO_UI_EXPORT void bindForm(QWidget* form, const QList<DataSource*>& sources);

}  // namespace ui
