// The second grid kind: a grid holding a table view over a dataset, with check-box columns,
// editable text columns, colours chosen per row, the selected row drawn white on dark blue,
// bands over the column titles, a filter of the rows shown, and a footer row of counts
// under the columns.
#pragma once

#include <QColor>
#include <QFrame>
#include <QStyledItemDelegate>
#include <functional>

#include "grid.h"
#include "ui/export.h"

namespace ui {

struct TAVRO_UI_EXPORT TableViewColumn {
    QString field = {};  // empty: a column without data
    QString caption = {};
    int width = 0;  // 0: the toolkit's default
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    bool checkBox = false;      // a 0/1 field, clicked or toggled with the space bar
    QString footerFormat = {};  // not empty: the footer counts the rows with this float format
    bool editable = false;      // a text cell the user types into (edit and post the row)
    QColor background = {};     // invalid: the view's own
};

// A caption over a run of adjacent columns, drawn in a header row above their titles.
struct TAVRO_UI_EXPORT TableViewBand {
    QString caption;
    int firstColumn = 0;
    int columnCount = 1;
};

class TAVRO_UI_EXPORT TableViewModel : public DataSetModel {
    Q_OBJECT
public:
    using DataSetModel::DataSetModel;
    void setTableColumns(const QList<TableViewColumn>& columns);
    const QList<TableViewColumn>& tableColumns() const { return columns_; }
    std::function<QColor(int row)> rowColor;  // an invalid colour: the view's own

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Changes the row refused so far (its message already shown).
    int refusals() const { return refusals_; }

private:
    const TableViewColumn* tableColumn(const QModelIndex& index) const;
    QList<TableViewColumn> columns_;
    int refusals_ = 0;
};

// The delegate of a grid's cells: another window taking the focus (a message, a menu) is not
// leaving the cell, so it neither commits nor closes the editor.
class TAVRO_UI_EXPORT CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* e) override;
};

// The table view inside the grid: the control that takes the focus and the keys. A cell
// whose typed value the row refuses keeps its editor open with what was typed and the
// focus in it; whatever ended the typing (Enter, Tab, an arrow, a click elsewhere) goes
// nowhere, and only Esc gives the typing up.
class TAVRO_UI_EXPORT GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);
    // The open editor of the current cell, if any.
    QWidget* cellEditor() const;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void keepEditing(QWidget* editor);
    void watch(QWidget* editor);
    QPointer<QWidget> committing_;  // its commit runs (and may be showing its refusal)
    QPointer<QWidget> refused_;     // its last commit was refused
    Qt::FocusReason lastFocusOut_ = Qt::OtherFocusReason;
};

class TAVRO_UI_EXPORT TableGrid : public QFrame {
    Q_OBJECT
public:
    explicit TableGrid(QWidget* parent = nullptr);
    GridTableView* view() const { return view_; }
    TableViewModel* dataModel() const { return model_; }
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setColumns(const QList<TableViewColumn>& columns);
    const QList<TableViewColumn>& columns() const { return model_->tableColumns(); }
    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const { return view_->isColumnHidden(column); }
    void setRowColor(std::function<QColor(int row)> color);
    // Columns as wide as their contents, or sharing the grid's width.
    void fitToContents();
    void shareWidth();
    // The footer cell of a column ("" when it counts nothing).
    QString footerText(int column) const;
    // Bands over the column titles; none: no band row.
    void setBands(const QList<TableViewBand>& bands);
    const QList<TableViewBand>& bands() const { return bands_; }
    QWidget* bandRow() const;
    // The rows shown are those the filter accepts (every row without one).
    void setRowFilter(std::function<bool(int row)> accepts);
    // The dataset's rows the grid shows, 0-based, in the grid's order.
    QList<int> shownRows();

private:
    class Footer;
    class Bands;
    void applyFilter();
    void restoreSections();
    void followDataSet();
    void applyWidths();
    enum class Widths { Own, Contents, Shared } widths_ = Widths::Own;
    QPointer<DataSource> source_;
    GridTableView* view_;
    TableViewModel* model_;
    Footer* footer_;
    Bands* bands_row_;
    QList<TableViewBand> bands_;
    std::function<bool(int row)> filter_;
    QList<bool> hidden_;
    bool syncing_ = false;
};

}  // namespace ui
