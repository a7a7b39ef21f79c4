// The dataset every window reads and edits: a query on a named database, with named
// parameters, typed fields, navigation, edit states, events and cached updates applied
// through an update object. Rows are fetched lazily, in pages, and held compactly.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "connection.h"
#include "db/export.h"
#include "field.h"
#include "params.h"
#include "rowstore.h"
#include "updatesql.h"
#include "value.h"

namespace db {

class Database;
struct Translation;

class TAVRO_DB_EXPORT Query : public QObject, private CursorOwner {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(Query&)>;

    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    Database* database() const;

    // The SQL as lines; changing it closes the query and rebuilds the parameters.
    QStringList sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSqlText(const QString& text);
    // The lines joined, each followed by a line break.
    QString sqlText() const;

    Params& params() { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }

    void open();
    void close();
    // A read-only query: opening refuses statements that take sequence values and runs
    // the statement and its first page with the engine refusing writes.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    void setActive(bool on) { on ? open() : close(); }
    bool active() const { return state_ != State::Inactive; }
    // Runs a statement that returns no rows; returns the rows changed.
    qint64 execSql();
    qint64 rowsAffected() const { return rowsAffected_; }

    int fieldCount() const { return int(fields_.size()); }
    Field* field(int i) const { return fields_[size_t(i)].get(); }
    Field* findField(const QString& name) const;
    Field* fieldByName(const QString& name) const;  // raises when missing
    QStringList fieldNames() const;

    void first();
    void next();
    void prior();
    void last();
    void moveBy(int n);
    bool eof() const { return eof_; }
    bool isEmpty() const;
    // 1-based number of the current record; 0 when there is none.
    int recNo() const { return cur_ + 1; }
    void setRecNo(int n);
    // May run a count on the engine; never fetches every row.
    int recordCount();
    bool locate(const QString& fieldName, const Value& v, bool caseInsensitive = false,
                bool partial = false);

    State state() const { return state_; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();

    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSQL* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSQL* u) { updateObject_ = u; }
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;

    // Told of each row applyUpdates writes, once written, inside the caller's transaction:
    // what was written and what the row held before (nulls for an insert; for a delete,
    // the values are the row's last ones).
    using RowWritten = std::function<void(Query&, UpdateKind, const QVector<Value>& values,
                                          const QVector<Value>& before)>;
    RowWritten afterApplyRow;

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;

    // For grids: the records known so far (fetched, plus inserted, minus deleted) and
    // their values, without moving the current record.
    int loadedCount() const { return int(recs_.size()); }
    bool canFetchMore() const { return cursor_ && !exhausted_; }
    void fetchMore(int rows = kFetchBatch);
    Value valueAt(int record, int column) const;
    int currentIndex() const { return cur_; }
    // Rows taken from the engine since the query was opened.
    qint64 rowsFetched() const { return fetched_; }
    // Bytes held for the fetched rows: their store and the record list.
    size_t storeBytes() const { return store_.bytes() + recs_.capacity() * sizeof(Rec); }

    static constexpr int kFetchBatch = 50;
    // How long a list may keep its engine read open without fetching (milliseconds).
    static void setIdleRelease(int ms);

signals:
    void stateChanged();
    // A change of the rows is told twice: before it is made, while the rows read as they
    // were, and once made. A grid's model announces it to its views in between, as Qt's
    // views expect; the slots of the first signal must leave the rows alone.
    void layoutAboutToBeReset();  // before a close or the rows replaced (an opening has none)
    void layoutReset();           // opened, closed, or the rows replaced
    void rowsAboutToBeInserted(int first, int count);  // then rowsAppended or rowInserted
    void rowsAppended(int first, int count);
    void rowInserted(int index);
    void rowAboutToBeRemoved(int index);
    void rowRemoved(int index);
    void rowChanged(int index);
    void currentChanged();  // another record became current
    void fieldChanged(db::Field* field);

private:
    friend class Field;
    friend class Database;
    struct Rec {
        qint32 store;  // row of the store, -1 for a row inserted here
        qint32 delta;  // index into deltas_, -1 when unchanged
    };
    struct Delta {
        UpdateStatus status = UpdateStatus::Unmodified;
        QVector<Value> values;
        QVector<Value> original;  // as read (empty for a row inserted here)
        quint64 seq = 0;
    };
    struct Deleted {
        int position;
        Rec rec;
    };

    void suspendCursor() override;
    void releaseWhenIdle();
    Database* requireDatabase() const;
    void checkActive() const;
    void checkBrowseMode();
    void checkCanModify() const;
    void setState(State s);
    void enterInsertState(int at);
    int fetch(int rows);
    void fetchAll();
    void releaseCursor();
    int readRows(int rows, bool retryInterrupted);
    // Reading again once the engine's read was let go (query_reread.cpp).
    struct Reread;
    void reread();
    std::vector<int> keyColumns() const;
    QString keyOf(const QVector<Value>& values, const std::vector<int>& columns) const;
    QString storedKeyOf(const RowStore& store, size_t row, const std::vector<int>& columns) const;
    void noteKeptRows(Reread& r);
    void readAgain(Reread& r, size_t held);
    void placeRow(Reread& r, size_t row);
    bool isCurrentKey(const Reread& r, size_t row) const;
    void placeLeftOver(Reread& r);
    QHash<QString, int> placesOf(const Reread& r, const std::vector<Rec>& recs) const;
    int placeAfter(const Reread& r, const QHash<QString, int>& places, int oldIndex) const;
    bool sameRecord(const Rec& a, const RowStore& store, const Rec& b) const;
    void takeRereadRows(Reread& r);
    Value recordValue(int rec, int col) const;
    QVector<Value> recordValues(int rec) const;
    QVector<Value> originalValues(const Rec& r) const;
    Value convertStored(const RawValue& raw, int col) const;
    Value currentValue(int col) const;
    Value currentOldValue(int col) const;
    void setCurrentValue(int col, const Value& v);
    int newDelta(UpdateStatus status, QVector<Value> values, QVector<Value> original);
    void scrolled(int from);
    void resetData();
    void letGo();
    void closeQuietly();
    // The steps of open().
    struct Columns;  // the result's columns as the engine describes them
    std::shared_ptr<const Translation> translateToOpen(Connection& conn) const;
    void startCursor(Database* db, Connection& conn, std::shared_ptr<const Translation> tr);
    static Columns describeColumns(const Statement& st);
    void fetchFirstPage();
    void kindsFromFirstPage(Columns& columns) const;
    void setFields(const Columns& columns);
    QVector<Value> paramValues(const Translation& tr) const;
    void runEvent(const Event& e) {
        if (e) e(*this);
    }

    QString databaseName_ = QStringLiteral("Data_Base");
    QStringList sql_;
    Params params_;
    State state_ = State::Inactive;
    bool cachedUpdates_ = false;
    bool readOnly_ = false;
    UpdateSQL* updateObject_ = nullptr;
    qint64 rowsAffected_ = 0;

    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, Field*> fieldsByName_;  // by upper-case name
    std::vector<FieldKind> kinds_;         // of the fields, for decoding stored rows
    RowStore store_;
    std::vector<Rec> recs_;
    std::vector<Delta> deltas_;
    QTimer* idle_ = nullptr;
    std::vector<Deleted> deleted_;
    quint64 changeSeq_ = 0;
    int cur_ = -1;
    bool eof_ = true, bof_ = true;
    QVector<Value> editBuf_;

    QPointer<Database> db_;
    Connection* conn_ = nullptr;
    std::shared_ptr<const Translation> tr_;
    QVector<Value> binds_;
    QVector<Value> sequenceBinds_;
    std::unique_ptr<Statement> cursor_;
    bool exhausted_ = true;
    bool suspended_ = false;
    qint64 fetched_ = 0;   // rows taken from the engine (across re-runs)
    quint64 rereads_ = 0;  // times the rows were read again
    int dbCount_ = -1;     // the engine's count, when asked for
    bool blobsModified_ = false;
    int localDelta_ = 0;  // rows inserted minus rows deleted since then
};

}  // namespace db
