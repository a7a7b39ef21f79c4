// Small helpers that make the pages of the company windows: bound controls made with their
// object name and column in one call, caption rows, and the lookups, kept for the window.
// Controls are made in screen order: the order of making is the order of the Enter key.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

#include "lookup.h"

namespace company {

// A tab of a page control: its object name and caption.
struct PageDef {
    const char* objectName;
    QString caption;
};

// The labels a caption row made; null where the row has no such caption.
struct RowLabels {
    QLabel* first = nullptr;
    QLabel* second = nullptr;
};

// Focus back on a control once the focus change under way has ended: for exit checks that
// inform and do not refuse.
void focusBack(QWidget* w);

// Runs `handler` (behind the exception guard) each time `w` is shown: a sheet's OnShow.
void watchShow(QWidget* w, std::function<void()> handler);

// A control's background: the window's for an editable one, the button face's for one
// that only shows.
void fundo(QWidget* w, bool editavel);

// Widgets side by side; the one at `stretchAt` takes the room left, else a stretch does.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchAt = -1);

// A control of a caption row: a widget, or a lookup's edit, button and description.
struct Cell {
    Cell() = default;
    Cell(QWidget* w) : widget(w) {}  // NOLINT: a widget is a cell
    Cell(LookupField* l);            // NOLINT: so is a lookup
    QWidget* widget = nullptr;
};

// A page control with its sheets, in this order; `made` receives the sheets.
QTabWidget* pageControl(QWidget* parent, const char* name, std::initializer_list<PageDef> pages,
                        QList<QWidget*>& made);

// Caption and control pairs laid out in rows of up to two pairs.
class Rows {
public:
    explicit Rows(QWidget* parent);
    RowLabels add(const QString& caption, Cell control, const QString& caption2 = {},
                  Cell control2 = {});
    // A control across the whole row.
    void wide(QWidget* w);
    // The rows keep to the top.
    void end();

private:
    QLabel* place(const QString& caption, QWidget* w, int column, int span);
    QGridLayout* grid_;
    int row_ = 0;
};

class PageBuilder {
public:
    PageBuilder(ui::DataSource* source, std::function<LookupScope()> scope);

    ui::DBEdit* edit(QWidget* parent, const char* name, const char* column) const;
    ui::DBEdit* password(QWidget* parent, const char* name, const char* column) const;
    ui::DBMaskEdit* maskEdit(QWidget* parent, const char* name, const char* column,
                             const QString& mask = {}) const;
    ui::DBCheckBox* check(QWidget* parent, const char* name, const QString& caption,
                          const char* column) const;
    ui::DBRadioGroup* radioGroup(QWidget* parent, const char* name, const QString& title,
                                 const QStringList& items, const QStringList& values,
                                 const char* column, int columns = 0) const;
    ui::DBComboBox* combo(QWidget* parent, const char* name, const QStringList& items,
                          const char* column) const;
    // A drop-down over a fixed list, storing its `key` and showing its `shown` column.
    ui::DBLookupComboBox* lookupCombo(QWidget* parent, const char* name, db::Query* list,
                                      const char* key, const char* shown, const char* column) const;
    // A date typed through the dd/mm/yyyy mask, as every date of the windows.
    ui::CxDBDateEdit* dateEdit(QWidget* parent, const char* name, const char* column) const;
    ui::SpeedButton* button(QWidget* parent, const char* name, const QString& text) const;
    // The list of a drop-down: a query on the module's database.
    db::Query* fixedList(QObject* owner, const char* name, const QStringList& sql) const;
    // The code edit, its search button and its description label.
    LookupField* lookup(QWidget* parent, const LookupEntry& entry);

    const QList<LookupField*>& lookups() const { return lookups_; }

private:
    ui::DataSource* source_;
    std::function<LookupScope()> scope_;
    QList<LookupField*> lookups_;
};

}  // namespace company
