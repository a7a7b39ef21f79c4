#include "tableview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "guard.h"
#include "translation.h"

namespace ui {

void TableViewModel::setTableColumns(const QList<TableViewColumn>& columns) {
    columns_ = columns;
    QList<GridColumn> plain;
    for (const TableViewColumn& c : columns)
        plain << GridColumn{c.field, c.caption, c.width, c.headerAlignment, c.visible};
    setColumns(plain);
}

// The grid's own settings of the column of `index`; none for an index of no cell.
const TableViewColumn* TableViewModel::tableColumn(const QModelIndex& index) const {
    if (!index.isValid() || index.column() >= columns_.size()) return nullptr;
    return &columns_[index.column()];
}

QVariant TableViewModel::data(const QModelIndex& index, int role) const {
    // Only cells of rows read: the colour of a row reads the row.
    if (!index.isValid() || !dataSet() || index.row() >= dataSet()->loadedCount()) return {};
    const TableViewColumn* column = tableColumn(index);
    const bool check = column && column->checkBox;
    if (check && role == Qt::DisplayRole) return {};
    if (check && role == Qt::CheckStateRole) {
        const db::Field* f = field(index.column());
        if (!f) return {};
        const db::Value v = dataSet()->valueAt(index.row(), f->index());
        return !v.isNull() && v.toFloat() == 1 ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::BackgroundRole && column && column->background.isValid())
        return column->background;
    if (role == Qt::EditRole && column && column->editable)
        return DataSetModel::data(index, Qt::DisplayRole).toString().trimmed();
    if (role == Qt::ForegroundRole && rowColor) {
        const QColor c = rowColor(index.row());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    return DataSetModel::data(index, role);
}

bool TableViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const TableViewColumn* column = tableColumn(index);
    if (!column) return false;
    const TableViewColumn& c = *column;
    const bool check = role == Qt::CheckStateRole && c.checkBox;
    if (!check && !(role == Qt::EditRole && c.editable)) return false;
    db::Query* q = dataSet();
    if (!q || !q->findField(c.field)) return false;
    const bool ok = guarded([&] {
        q->setRecNo(index.row() + 1);
        q->edit();
        try {
            db::Field* f = q->fieldByName(c.field);
            if (check)
                f->setAsInteger(value.toInt() == Qt::Checked ? 1 : 0);
            else
                f->setAsString(value.toString());
            q->post();
        } catch (...) {
            // A refused row stays as it was.
            q->cancel();
            throw;
        }
    });
    if (!ok) ++refusals_;
    return ok;
}

QVariant TableViewModel::headerData(int section, Qt::Orientation o, int role) const {
    // A check-box column shows its own caption, even none, never its field's name.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size() && columns_[section].checkBox)
        return translated(columns_[section].caption);
    return DataSetModel::headerData(section, o, role);
}

Qt::ItemFlags TableViewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = DataSetModel::flags(index);
    const TableViewColumn* column = tableColumn(index);
    if (column && column->checkBox) f |= Qt::ItemIsUserCheckable;
    if (column && column->editable) f |= Qt::ItemIsEditable;
    return f;
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
    }
    return QStyledItemDelegate::eventFilter(editor, e);
}

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(p);
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

QWidget* GridTableView::cellEditor() const {
    return currentIndex().isValid() ? indexWidget(currentIndex()) : nullptr;
}

bool GridTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    if (QWidget* editor = indexWidget(index)) watch(editor);
    return true;
}

// Ahead of the delegate's own filter (the last one installed runs first): how the editor
// lost the focus, before the delegate commits on losing it.
void GridTableView::watch(QWidget* editor) {
    editor->removeEventFilter(this);
    editor->installEventFilter(this);
}

bool GridTableView::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::FocusOut && obj->isWidgetType() &&
        static_cast<QWidget*>(obj)->parentWidget() == viewport())
        lastFocusOut_ = static_cast<QFocusEvent*>(e)->reason();
    return QTableView::eventFilter(obj, e);
}

void GridTableView::commitData(QWidget* editor) {
    // The refusal's message takes the focus from the editor, and the delegate commits
    // again on losing it: one commit at a time.
    if (committing_) return;
    auto* m = static_cast<TableViewModel*>(model());
    const int before = m->refusals();
    // The refused row is shown again as it was, and the view hands that to the editor.
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QVariant typed = editor->property(property.constData());
    committing_ = editor;
    QTableView::commitData(editor);
    committing_ = nullptr;
    watch(editor);  // the view has put the delegate's filter first again
    refused_ = m->refusals() != before ? editor : nullptr;
    if (!refused_) return;
    editor->setProperty(property.constData(), typed);
    // A click that took the focus away goes nowhere, as after a refused exit.
    if (lastFocusOut_ == Qt::MouseFocusReason && !editor->hasFocus()) ExitRefusal::refused();
    keepEditing(editor);
}

void GridTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Esc gives the typing up; any other end keeps a cell that is being committed or was
    // refused open, so that its editor is never destroyed under its own commit.
    if (hint != QAbstractItemDelegate::RevertModelCache &&
        (editor == committing_ || editor == refused_)) {
        keepEditing(editor);
        return;
    }
    refused_ = nullptr;
    QTableView::closeEditor(editor, hint);
}

void GridTableView::keepEditing(QWidget* editor) {
    QPointer<QWidget> to(editor);
    QTimer::singleShot(0, this, [to] {
        if (to && to->isVisible()) to->setFocus(Qt::OtherFocusReason);
    });
}

QModelIndex GridTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveEnd && (modifiers & Qt::ControlModifier))
        static_cast<DataSetModel*>(model())->fetchToEnd();
    return QTableView::moveCursor(action, modifiers);
}

void GridTableView::keyPressEvent(QKeyEvent* e) {
    // A key the editor left to the grid (an arrow, a page) would move to another cell:
    // the typing is committed first, and a refusal keeps the cell. Enter, Tab and Esc are
    // the delegate's.
    static const QList<int> moves = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                                     Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    if (QWidget* editor = cellEditor();
        editor && state() == EditingState && moves.contains(e->key())) {
        commitData(editor);
        if (refused_ == editor) return;
    }
    // The space bar toggles the check box of the row, whichever cell is current.
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        auto* m = static_cast<TableViewModel*>(model());
        for (int c = 0; c < m->columnCount(); ++c) {
            if (isColumnHidden(c) || !(m->flags(m->index(0, c)) & Qt::ItemIsUserCheckable))
                continue;
            const QModelIndex at = m->index(currentIndex().row(), c);
            const bool checked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            m->setData(at, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

namespace {

// A strip of one text line beside the view, painted cell by cell over its columns.
class Strip : public QWidget {
public:
    explicit Strip(QWidget* grid) : QWidget(grid) {
        setFixedHeight(fontMetrics().height() + 8);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }
};

}  // namespace

// Painted under the view's columns, following their widths and the horizontal scroll.
class TableGrid::Footer : public Strip {
public:
    explicit Footer(TableGrid* grid) : Strip(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QHeaderView* header = grid_->view()->horizontalHeader();
        const int origin = grid_->view()->viewport()->mapTo(grid_, QPoint(0, 0)).x();
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        for (int c = 0; c < grid_->columns().size(); ++c) {
            const QString text = grid_->footerText(c);
            if (text.isEmpty() || header->isSectionHidden(c)) continue;
            const QRect cell(origin + header->sectionViewportPosition(c) + 4, 0,
                             header->sectionSize(c) - 8, height());
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

private:
    TableGrid* grid_;
};

// The band row, painted over the view's column titles, following their widths and the
// horizontal scroll like the footer.
class TableGrid::Bands : public Strip {
public:
    explicit Bands(TableGrid* grid) : Strip(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QHeaderView* header = grid_->view()->horizontalHeader();
        const int origin = grid_->view()->viewport()->mapTo(grid_, QPoint(0, 0)).x();
        for (const TableViewBand& b : grid_->bands()) {
            int left = -1, right = -1;
            for (int c = b.firstColumn; c < b.firstColumn + b.columnCount; ++c) {
                if (header->isSectionHidden(c)) continue;
                const int x = origin + header->sectionViewportPosition(c);
                if (left < 0) left = x;
                right = x + header->sectionSize(c);
            }
            if (left < 0) continue;
            const QRect cell(left, 0, right - left, height());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(cell, Qt::AlignCenter, translated(b.caption));
        }
    }

private:
    TableGrid* grid_;
};

TableGrid::TableGrid(QWidget* parent)
    : QFrame(parent), view_(new GridTableView(this)), model_(new TableViewModel(this)) {
    view_->setModel(model_);
    footer_ = new Footer(this);
    footer_->hide();
    bands_row_ = new Bands(this);
    bands_row_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bands_row_);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    setFocusProxy(view_);
    auto repaintFooter = [this] {
        footer_->update();
        bands_row_->update();
    };
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, footer_, repaintFooter);
    connect(view_->horizontalHeader(), &QHeaderView::geometriesChanged, footer_, repaintFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::modelReset, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::modelReset, this, &TableGrid::applyWidths,
            Qt::QueuedConnection);
    connect(model_, &QAbstractItemModel::rowsInserted, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::rowsRemoved, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::modelReset, this, &TableGrid::restoreSections);
    connect(model_, &QAbstractItemModel::modelReset, this, &TableGrid::applyFilter);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TableGrid::applyFilter);
    connect(model_, &QAbstractItemModel::dataChanged, this, &TableGrid::applyFilter);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                db::Query* q = model_->dataSet();
                // As in the data grid: the dataset, not the view, moves after a change of rows.
                if (syncing_ || model_->changing() || !now.isValid() || !q) return;
                if (now.row() != q->currentIndex()) guarded([&] { q->setRecNo(now.row() + 1); });
            });
}

void TableGrid::setDataSource(DataSource* source) {
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    model_->setDataSet(source ? source->dataSet() : nullptr);
    if (source) connect(source, &DataSource::recordChanged, this, &TableGrid::followDataSet);
    setColumns(model_->tableColumns());
}

void TableGrid::setColumns(const QList<TableViewColumn>& columns) {
    model_->setTableColumns(columns);
    bool footer = false;
    hidden_.clear();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].width > 0) view_->setColumnWidth(i, scaledWidth(this, columns[i].width));
        hidden_ << !columns[i].visible;
        view_->setColumnHidden(i, !columns[i].visible);
        footer = footer || !columns[i].footerFormat.isEmpty();
    }
    footer_->setVisible(footer);
    followDataSet();
}

void TableGrid::setColumnHidden(int column, bool hidden) {
    if (column >= hidden_.size()) hidden_.resize(column + 1);
    hidden_[column] = hidden;
    view_->setColumnHidden(column, hidden);
    footer_->update();
}

// The header forgets its sections' widths and hidden state when the rows are replaced.
void TableGrid::restoreSections() {
    const QList<TableViewColumn>& cs = model_->tableColumns();
    for (int i = 0; widths_ == Widths::Own && i < cs.size(); ++i)
        if (cs[i].width > 0) view_->setColumnWidth(i, scaledWidth(this, cs[i].width));
    for (int i = 0; i < hidden_.size(); ++i) view_->setColumnHidden(i, hidden_[i]);
}

void TableGrid::setRowColor(std::function<QColor(int row)> color) {
    model_->rowColor = std::move(color);
    view_->viewport()->update();
}

void TableGrid::fitToContents() {
    widths_ = Widths::Contents;
    applyWidths();
}

void TableGrid::shareWidth() {
    widths_ = Widths::Shared;
    applyWidths();
}

// Again after every reset of the rows: the header forgets its sections' modes.
void TableGrid::applyWidths() {
    QHeaderView* header = view_->horizontalHeader();
    if (widths_ == Widths::Own) return;
    if (widths_ == Widths::Shared) {
        header->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        header->setSectionResizeMode(QHeaderView::Interactive);
        view_->resizeColumnsToContents();
    }
    const QList<TableViewColumn>& cs = model_->tableColumns();
    for (int i = 0; i < cs.size(); ++i) {
        if (!cs[i].checkBox) continue;
        header->setSectionResizeMode(i, QHeaderView::Fixed);
        view_->setColumnWidth(i, cs[i].width > 0 ? cs[i].width : 24);
    }
}

QString TableGrid::footerText(int column) const {
    const QList<TableViewColumn>& cs = model_->tableColumns();
    db::Query* q = model_->dataSet();
    if (column < 0 || column >= cs.size() || cs[column].footerFormat.isEmpty()) return {};
    // The engine's count: the footer never fetches the rows themselves.
    const int n = q && q->active() ? q->recordCount() : 0;
    return db::formatFloat(cs[column].footerFormat, n);
}

void TableGrid::setBands(const QList<TableViewBand>& bands) {
    bands_ = bands;
    bands_row_->setVisible(!bands.isEmpty());
    bands_row_->update();
}

QWidget* TableGrid::bandRow() const {
    return bands_row_;
}

void TableGrid::setRowFilter(std::function<bool(int row)> accepts) {
    filter_ = std::move(accepts);
    applyFilter();
}

void TableGrid::applyFilter() {
    for (int r = 0; r < model_->rowCount(); ++r) view_->setRowHidden(r, filter_ && !filter_(r));
}

QList<int> TableGrid::shownRows() {
    model_->fetchToEnd();  // one insertion: the filter runs once, not once a page
    applyFilter();
    QList<int> rows;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (!view_->isRowHidden(r)) rows << r;
    return rows;
}

void TableGrid::followDataSet() {
    db::Query* q = model_->dataSet();
    footer_->update();
    if (!q || !q->active() || q->currentIndex() < 0) return;
    syncing_ = true;
    const QModelIndex at = view_->currentIndex();
    view_->setCurrentIndex(model_->index(q->currentIndex(), at.isValid() ? at.column() : 0));
    syncing_ = false;
}

}  // namespace ui
