// The data grid: a read-only table over a dataset that follows its current record,
// fetches rows as it scrolls, orders by a title click (the window decides how) and moves
// its selected column with Enter.
#pragma once

#include <QAbstractTableModel>
#include <QKeySequence>
#include <QTableView>

#include "controls.h"
#include "ui/export.h"

namespace ui {

struct TAVRO_UI_EXPORT GridColumn {
    QString field;
    QString title;
    int width = 0;  // 0: as wide as the title and the rows shown, up to a limit
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    Qt::Alignment alignment = {};  // of the data; none: numbers to the right, the rest left
};

// Widths are given in pixels of the 8-point font the windows were laid out with; in a
// larger font they grow with it, so that titles and values still fit. Never below 1.
TAVRO_UI_EXPORT double fontScale(const QWidget* w);
TAVRO_UI_EXPORT int scaledWidth(const QWidget* w, int designWidth);

class TAVRO_UI_EXPORT DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setDataSet(db::Query* q);
    db::Query* dataSet() const { return ds_; }
    // The columns shown; none: every field, titled by its name.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }
    db::Field* field(int column) const;
    // The data's alignment in a column: the column's own, else by the field's kind.
    Qt::Alignment alignment(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Every row the dataset has left, in one read: Ctrl+End goes to the dataset's last row,
    // as Ctrl+Home goes to its first, not to the last of the rows fetched so far.
    void fetchToEnd();
    // From Qt's begin of a change of the rows the dataset told to the end of its end.
    bool changing() const { return change_ != Change::None; }

private:
    enum class Change { None, Reset, Insert, Remove };
    void reset();
    void inserted(int first, int count);
    void removed(int at);
    void rowChanged(int row);
    Change change_ = Change::None;
    QPointer<db::Query> ds_;
    QList<GridColumn> columns_;
    QList<GridColumn> shown_;
    int rows_ = 0;
    QList<QMetaObject::Connection> links_;
};

class TAVRO_UI_EXPORT DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DataSetModel* dataModel() const { return model_; }
    void setColumns(const QList<GridColumn>& columns);
    GridColumn column(int i) const { return model_->columns().value(i); }
    int selectedColumn() const;
    void setSelectedColumn(int column);
    // Enter moves to the next column, from the last back to the first.
    void nextColumn();
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

signals:
    void titleClicked(int column);
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void followDataSet();
    void applyColumns();
    void fitColumns();
    QPointer<DataSource> source_;
    DataSetModel* model_;
    bool readOnly_ = true;
    bool syncing_ = false;
};

// The keys of every window's commands.
namespace keys {
inline const QKeySequence Novo{Qt::Key_Insert};
inline const QKeySequence Altera{Qt::ALT | Qt::Key_Return};
inline const QKeySequence Exclui{Qt::CTRL | Qt::Key_Delete};
inline const QKeySequence Grava{Qt::CTRL | Qt::Key_S};
inline const QKeySequence Filtro{Qt::CTRL | Qt::Key_F};
inline const QKeySequence Imprime{Qt::CTRL | Qt::Key_P};
inline const QKeySequence Pesquisa{Qt::Key_F3};
inline const QKeySequence Sair{Qt::Key_Escape};
}  // namespace keys

// Key preview of a window: Enter moves to the next control as Tab would; in a data grid
// it moves the selected column instead and goes on to the grid (unless `gridsToo`, where
// the grid is left like any control); the table view of a grid of the second kind keeps
// it; memos keep it unless `memosToo` is set.
class TAVRO_UI_EXPORT EnterNavigation : public QObject {
    Q_OBJECT
public:
    explicit EnterNavigation(QWidget* window, bool memosToo = false, bool gridsToo = false);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QWidget* window_;
    bool memosToo_;
    bool gridsToo_;
};

}  // namespace ui
