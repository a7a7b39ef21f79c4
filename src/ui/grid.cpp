#include "grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <limits>

#include "guard.h"
#include "tableview.h"
#include "translation.h"

namespace ui {

// The dataset tells each change of its rows before and after making it; the model passes
// the first on as Qt's begin and the second as its end, so that views read the rows as they
// were until the change is over. The count of rows is the model's own until then. The rows
// of an opening come with its reset: until then the dataset shows nothing.
void DataSetModel::setDataSet(db::Query* q) {
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    ds_ = q;
    if (q) {
        links_ << connect(q, &db::Query::layoutAboutToBeReset, this,
                          [this] {
                              if (change_ != Change::None) return;
                              change_ = Change::Reset;
                              beginResetModel();
                          })
               << connect(q, &db::Query::layoutReset, this, &DataSetModel::reset)
               << connect(q, &db::Query::rowsAboutToBeInserted, this,
                          [this](int first, int count) {
                              if (!ds_->active()) return;
                              change_ = Change::Insert;
                              beginInsertRows({}, first, first + count - 1);
                          })
               << connect(q, &db::Query::rowsAppended, this,
                          [this](int first, int count) { inserted(first, count); })
               << connect(q, &db::Query::rowInserted, this, [this](int at) { inserted(at, 1); })
               << connect(q, &db::Query::rowAboutToBeRemoved, this,
                          [this](int at) {
                              if (!ds_->active()) return;
                              change_ = Change::Remove;
                              beginRemoveRows({}, at, at);
                          })
               << connect(q, &db::Query::rowRemoved, this, &DataSetModel::removed)
               << connect(q, &db::Query::rowChanged, this, [this](int row) { rowChanged(row); })
               // A value set on the record being edited shows in its row at once.
               << connect(q, &db::Query::fieldChanged, this,
                          [this] { rowChanged(ds_ ? ds_->currentIndex() : -1); });
    }
    reset();
}

// The change lasts until its end is told: views that ask for more rows then ask again later,
// and the dataset is not read in the middle of the change it is making.
void DataSetModel::inserted(int first, int count) {
    if (!ds_->active()) return;
    const auto over = qScopeGuard([this] { change_ = Change::None; });
    if (change_ != Change::Insert) beginInsertRows({}, first, first + count - 1);
    rows_ += count;
    endInsertRows();
}

void DataSetModel::removed(int at) {
    if (!ds_->active()) return;
    const auto over = qScopeGuard([this] { change_ = Change::None; });
    if (change_ != Change::Remove) beginRemoveRows({}, at, at);
    --rows_;
    endRemoveRows();
}

void DataSetModel::rowChanged(int row) {
    if (change_ == Change::None && row >= 0 && row < rows_ && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::setColumns(const QList<GridColumn>& columns) {
    columns_ = columns;
    reset();
}

void DataSetModel::reset() {
    const auto over = qScopeGuard([this] { change_ = Change::None; });
    if (change_ != Change::Reset) {
        change_ = Change::Reset;
        beginResetModel();
    }
    rows_ = ds_ && ds_->active() ? ds_->loadedCount() : 0;
    shown_.clear();
    if (ds_ && ds_->active()) {
        if (columns_.isEmpty()) {
            for (const QString& name : ds_->fieldNames()) shown_ << GridColumn{name, name};
        } else {
            shown_ = columns_;
        }
    }
    endResetModel();
}

db::Field* DataSetModel::field(int column) const {
    if (!ds_ || !ds_->active() || column < 0 || column >= shown_.size()) return nullptr;
    return ds_->findField(shown_[column].field);
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}
int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    db::Field* f = field(index.column());
    if (!f || index.row() >= ds_->loadedCount()) return {};
    if (role == Qt::DisplayRole) return f->format(ds_->valueAt(index.row(), f->index()));
    if (role == Qt::TextAlignmentRole) return int(alignment(index.column()));
    return {};
}

Qt::Alignment DataSetModel::alignment(int column) const {
    if (column >= 0 && column < shown_.size() && shown_[column].alignment)
        return shown_[column].alignment;
    const db::Field* f = field(column);
    const bool number =
        f && (f->kind() == db::FieldKind::Float || f->kind() == db::FieldKind::Integer);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= shown_.size()) return {};
    if (role == Qt::DisplayRole)
        return shown_[section].title.isEmpty() ? shown_[section].field
                                               : translated(shown_[section].title);
    if (role == Qt::TextAlignmentRole) return int(shown_[section].titleAlignment);
    return {};
}

// Never while a change is being told: the rows read would land in the middle of it.
bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && change_ == Change::None && ds_ && ds_->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) guarded([this] { ds_->fetchMore(); });
}

void DataSetModel::fetchToEnd() {
    // One call for the rest: the view hears of the new rows once, not page by page.
    if (canFetchMore({})) guarded([this] { ds_->fetchMore(std::numeric_limits<int>::max()); });
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { emit titleClicked(c); });
    // Queued: the view lays out its new rows first.
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumns);
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::fitColumns,
            Qt::QueuedConnection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // A row going or coming moves the view's current cell, not the dataset's:
                // the dataset says which record is current once it is done.
                if (syncing_ || model_->changing() || !now.isValid() || !model_->dataSet()) return;
                db::Query* q = model_->dataSet();
                if (now.row() != q->currentIndex()) guarded([&] { q->setRecNo(now.row() + 1); });
            });
}

void DBGrid::setDataSource(DataSource* source) {
    source_ = source;
    model_->setDataSet(source ? source->dataSet() : nullptr);
    if (source)
        connect(source, &DataSource::recordChanged, this, &DBGrid::followDataSet,
                Qt::UniqueConnection);
    setColumns(model_->columns());
}

double fontScale(const QWidget* w) {
    // The 8-point font of the layout: digits 6 pixels wide, letters 5 on average.
    const QFontMetricsF m(w->font());
    return std::max({1.0, m.horizontalAdvance(u'0') / 6.0, m.averageCharWidth() / 5.0});
}

int scaledWidth(const QWidget* w, int designWidth) {
    return int(std::ceil(designWidth * fontScale(w)));
}

void DBGrid::setColumns(const QList<GridColumn>& columns) {
    model_->setColumns(columns);
    applyColumns();
    followDataSet();
}

// Again at every reset of the rows: the header forgets its sections when the query closes.
void DBGrid::applyColumns() {
    const QList<GridColumn>& columns = model_->columns();
    for (int i = 0; i < columns.size() && i < model_->columnCount(); ++i) {
        if (columns[i].width > 0) setColumnWidth(i, scaledWidth(this, columns[i].width));
        setColumnHidden(i, !columns[i].visible);
    }
}

void DBGrid::fitColumns() {
    constexpr int kWidest = 320;
    const QList<GridColumn>& given = model_->columns();
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (c < given.size() && given[c].width > 0) continue;
        resizeColumnToContents(c);
        if (columnWidth(c) > kWidest) setColumnWidth(c, kWidest);
    }
}

void DBGrid::followDataSet() {
    db::Query* q = model_->dataSet();
    if (!q || !q->active() || q->currentIndex() < 0) return;
    syncing_ = true;
    const int column = std::max(selectedColumn(), 0);
    setCurrentIndex(model_->index(q->currentIndex(), column));
    syncing_ = false;
}

int DBGrid::selectedColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DBGrid::setSelectedColumn(int column) {
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(model_->index(row, column));
}

void DBGrid::nextColumn() {
    const int n = model_->columnCount();
    if (n == 0) return;
    int c = selectedColumn();
    for (int step = 0; step < n; ++step) {
        c = (c + 1) % n;
        if (!isColumnHidden(c)) break;
    }
    setSelectedColumn(c);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveEnd && (modifiers & Qt::ControlModifier)) model_->fetchToEnd();
    return QTableView::moveCursor(action, modifiers);
}

EnterNavigation::EnterNavigation(QWidget* window, bool memosToo, bool gridsToo)
    : QObject(window), window_(window), memosToo_(memosToo), gridsToo_(gridsToo) {
    window->installEventFilter(this);
    for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool EnterNavigation::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::ChildAdded) {
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            w->installEventFilter(this);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        k->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus != obj || !window_->isAncestorOf(focus)) return false;
    if (auto* grid = qobject_cast<DBGrid*>(focus); grid && !gridsToo_) {
        grid->nextColumn();
        return false;  // the grid still sees the key
    }
    // The table view of a grid of the second kind keeps its Enter, and so does a cell's
    // editor in any grid: its delegate commits the typing (and a refusal keeps it open).
    if (qobject_cast<GridTableView*>(focus)) return false;
    if (focus->parentWidget() && qobject_cast<QAbstractItemView*>(focus->parentWidget()->parent()))
        return false;
    if (!memosToo_ && (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)))
        return false;
    // The next control in tab order, as Tab would reach it.
    for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            window_->isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

}  // namespace ui
