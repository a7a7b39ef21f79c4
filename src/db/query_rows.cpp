// The dataset's rows: fetching them in pages, letting the engine's read go and taking it
// up again, their values, and moving the current record.
#include <QCoreApplication>
#include <QTimer>

#include "db/dialect/translator.h"
#include "query.h"

namespace db {

void Query::releaseCursor() {
    if (conn_) conn_->unregisterCursor(this);
    if (cursor_) cursor_->reset();
}

void Query::suspendCursor() {
    // The connection asks us to end our read: remember how far we got.
    if (cursor_ && !exhausted_) {
        cursor_->reset();
        suspended_ = true;
    }
}

namespace {
int gIdleReleaseMs = 2000;
}  // namespace

void Query::setIdleRelease(int ms) {
    gIdleReleaseMs = ms;
}

// A list left open holds its engine read, and an open read keeps SQLite from
// checkpointing its log while others write: a list open all day would let the log grow
// without bound. After a while without fetching the read lets go; the next fetch reads the
// list again (query_reread.cpp).
void Query::releaseWhenIdle() {
    if (!QCoreApplication::instance()) return;  // no event loop to wait in
    if (!idle_) {
        idle_ = new QTimer(this);
        idle_->setSingleShot(true);
        connect(idle_, &QTimer::timeout, this, [this] {
            if (!cursor_ || exhausted_ || suspended_) return;
            suspendCursor();
            if (conn_) conn_->unregisterCursor(this);
        });
    }
    idle_->start(gIdleReleaseMs);
}

// Rows added at the end of the list; a list read again may also have changed before them.
int Query::fetch(int rows) {
    if (!cursor_ || exhausted_) return 0;
    int grown = 0;
    if (suspended_) {
        const int before = int(recs_.size());
        reread();
        grown = std::max(0, int(recs_.size()) - before);
        if (exhausted_) return grown;
    }
    conn_->registerCursor(this);
    const int got = readRows(rows, true);
    if (exhausted_) {
        // All is in: what the indexes reserved for more goes back.
        store_.trim();
        recs_.shrink_to_fit();
    } else {
        releaseWhenIdle();
    }
    return grown + got;
}

// Reads up to `rows` rows onto the end of the list. A read that a rollback elsewhere on the
// connection ended is taken up again once: the list is read again, then reading goes on.
int Query::readRows(int rows, bool retryInterrupted) {
    const int n = cursor_->columnCount();
    const int first = int(recs_.size());
    const size_t firstStored = store_.size();
    int got = 0;
    // The rows read join the list together, once announced: a grid hears of them before
    // they are there, and of those a failed read had already taken too.
    auto join = [&] {
        if (!got) return;
        emit rowsAboutToBeInserted(first, got);
        for (int i = 0; i < got; ++i) recs_.push_back({qint32(firstStored + size_t(i)), -1});
        emit rowsAppended(first, got);
    };
    try {
        while (got < rows) {
            if (!cursor_->step()) {
                exhausted_ = true;
                releaseCursor();
                break;
            }
            store_.append(*cursor_, n);
            ++got;
            ++fetched_;
        }
    } catch (const DbError& e) {
        join();
        if (!retryInterrupted || e.kind() != DbError::Kind::ReadInterrupted) throw;
        suspended_ = true;
        const int before = int(recs_.size());
        reread();
        const int grown = std::max(0, int(recs_.size()) - before);
        if (exhausted_ || grown + got >= rows) return grown + got;
        return grown + got + readRows(rows - got - grown, false);
    } catch (...) {
        join();
        throw;
    }
    join();
    return got;
}

void Query::fetchAll() {
    while (canFetchMore()) fetch(4096);
}

void Query::fetchMore(int rows) {
    fetch(rows);
}

Value Query::convertStored(const RawValue& raw, int col) const {
    const FieldKind kind = col < int(kinds_.size()) ? kinds_[size_t(col)] : FieldKind::Unknown;
    switch (raw.type) {
        case ValueType::Null:
            return Value();
        case ValueType::Int:
            if (kind == FieldKind::String || kind == FieldKind::Memo)
                return Value::fromText(QString::number(raw.i));
            if (kind == FieldKind::Unknown) return Value::fromInt(raw.i);
            return Value::fromFloat(double(raw.i));
        case ValueType::Float:
            if (kind == FieldKind::String || kind == FieldKind::Memo)
                return Value::fromText(db::numberText(raw.d));
            return Value::fromFloat(raw.d);
        case ValueType::Text: {
            QString text = QString::fromUtf8(raw.data, raw.size);
            if (kind == FieldKind::DateTime)
                if (auto d = datetime::fromIso(text)) return Value::fromDateTime(*d);
            return Value::fromText(std::move(text));
        }
        case ValueType::Blob:
            return Value::fromBlob(QByteArray(raw.data, raw.size));
        case ValueType::DateTime:
            break;
    }
    return Value();
}

Value Query::recordValue(int rec, int col) const {
    const Rec& r = recs_[size_t(rec)];
    if (r.delta >= 0) return deltas_[size_t(r.delta)].values[col];
    return convertStored(store_.raw(size_t(r.store), col), col);
}

QVector<Value> Query::recordValues(int rec) const {
    QVector<Value> out;
    for (int c = 0; c < fieldCount(); ++c) out << recordValue(rec, c);
    return out;
}

QVector<Value> Query::originalValues(const Rec& r) const {
    if (r.delta >= 0 && !deltas_[size_t(r.delta)].original.isEmpty())
        return deltas_[size_t(r.delta)].original;
    QVector<Value> out;
    if (r.store < 0) {
        out.resize(fieldCount());
        return out;
    }
    for (int c = 0; c < fieldCount(); ++c) out << convertStored(store_.raw(size_t(r.store), c), c);
    return out;
}

Value Query::valueAt(int record, int column) const {
    if ((state_ == State::Edit || state_ == State::Insert) && record == cur_)
        return editBuf_[column];
    return recordValue(record, column);
}

Value Query::currentValue(int col) const {
    if (state_ == State::Edit || state_ == State::Insert) return editBuf_[col];
    if (cur_ < 0 || cur_ >= int(recs_.size())) return Value();
    return recordValue(cur_, col);
}

Value Query::currentOldValue(int col) const {
    if (cur_ < 0 || cur_ >= int(recs_.size())) return Value();
    return originalValues(recs_[size_t(cur_)])[col];
}

void Query::checkBrowseMode() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) post();
}

void Query::scrolled(int from) {
    if (blobsModified_) {
        for (auto& f : fields_) f->modified_ = false;
        blobsModified_ = false;
    }
    if (cur_ != from) emit currentChanged();
    runEvent(afterScroll);
}

void Query::first() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    if (recs_.empty()) fetch(kFetchBatch);
    cur_ = recs_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = recs_.empty();
    scrolled(from);
}

void Query::next() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    if (cur_ + 1 >= int(recs_.size())) fetch(kFetchBatch);
    if (cur_ + 1 < int(recs_.size())) {
        ++cur_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
    scrolled(from);
}

void Query::prior() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    if (cur_ > 0) {
        --cur_;
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
    scrolled(from);
}

void Query::last() {
    checkBrowseMode();
    runEvent(beforeScroll);
    int from = cur_;
    fetchAll();
    cur_ = int(recs_.size()) - 1;
    eof_ = true;
    bof_ = recs_.empty();
    scrolled(from);
}

void Query::moveBy(int n) {
    for (; n > 0 && !eof_; --n) next();
    for (; n < 0 && !bof_; ++n) prior();
}

bool Query::isEmpty() const {
    return recs_.empty() && !(cursor_ && !exhausted_);
}

void Query::setRecNo(int n) {
    checkBrowseMode();
    while (n > int(recs_.size()) && canFetchMore()) fetch(kFetchBatch);
    if (n < 1 || n > int(recs_.size())) return;
    int from = cur_;
    cur_ = n - 1;
    bof_ = eof_ = false;
    scrolled(from);
}

int Query::recordCount() {
    checkActive();
    if (!canFetchMore()) return int(recs_.size());
    if (dbCount_ < 0) {
        // Count on the engine over the same statement and binds; the rows stay there.
        auto st = conn_->prepare(QStringLiteral("SELECT COUNT(*) FROM (") + tr_->steps[0].sql +
                                 QStringLiteral(") AS COUNTED"));
        const int np = st->parameterCount();
        for (int i = 1; i <= np; ++i) {
            int p = i - 1;
            st->bind(i, p < binds_.size() ? binds_[p] : Value());
        }
        dbCount_ = st->step() ? int(st->columnValue(0).toInt()) : 0;
        // Changes still in the cache are not in the engine's count; later ones adjust it.
        localDelta_ = -int(deleted_.size());
        for (const Rec& r : recs_)
            if (r.delta >= 0 && deltas_[size_t(r.delta)].status == UpdateStatus::Inserted)
                ++localDelta_;
    }
    return dbCount_ + localDelta_;
}

bool Query::locate(const QString& fieldName, const Value& v, bool caseInsensitive, bool partial) {
    checkBrowseMode();
    Field* f = fieldByName(fieldName);
    auto matches = [&](const Value& x) {
        if (x.isNull() || v.isNull()) return x.isNull() && v.isNull();
        if (x.isNumber() && !partial) {
            try {
                return x.toFloat() == v.toFloat();
            } catch (const ConversionError&) {
                return false;
            }
        }
        QString a = x.toString(), b = v.toString();
        Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    };
    for (int i = 0;; ++i) {
        if (i >= int(recs_.size())) {
            const quint64 rereads = rereads_;
            const int got = fetch(kFetchBatch);
            if (rereads_ != rereads) {
                i = -1;  // the list was read again: search it anew
                continue;
            }
            if (!got) return false;
        }
        if (matches(recordValue(i, f->index()))) {
            runEvent(beforeScroll);
            int from = cur_;
            cur_ = i;
            bof_ = eof_ = false;
            scrolled(from);
            return true;
        }
    }
}

}  // namespace db
