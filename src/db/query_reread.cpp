// Reading a list again. A list lets its engine read go after a while without fetching,
// when a write of its connection meets a newer snapshot, and at every commit or rollback
// on the server; its next fetch runs the statement again. The list then becomes the new
// result as far as it had been read: rows others inserted show, rows they deleted go, each
// row once and in the order of this one run. What this program has not written stays: rows
// changed or inserted in the cache, rows deleted there (left out of the new result), and
// the record being edited. The current record stays the same record, found by its key.
#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "db/dialect/translator.h"
#include "query.h"

namespace db {

namespace {

void appendKeyPart(QString& out, const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            out += u'0';
            break;
        case ValueType::Int:
        case ValueType::Float:
            out += u'n' + numberText(v);
            break;
        case ValueType::DateTime:
            out += u'd' + QString::number(v.toDateTime(), 'g', 17);
            break;
        case ValueType::Blob:
            out += u'b' + QString::fromLatin1(v.toBlob().toBase64());
            break;
        default:
            out += u't' + v.toString();
    }
    out += u'\x1f';
}

}  // namespace

// A rereading's new rows, and what it looks for among them.
struct Query::Reread {
    struct Kept {
        Rec rec;
        QString own;   // its key while the engine still has the row; empty for a row new here
        int oldIndex;  // its place in the list before
        bool placed = false;
    };
    std::vector<int> key;
    RowStore store;
    std::vector<Rec> recs;
    std::vector<Kept> kept;
    QMultiHash<QString, int> keptByOwn;  // kept rows not yet met in the new result
    QHash<QString, int> deletedLeft;     // rows deleted here not yet met, by key
    int currentKept = -1;                // the current record, when it is a kept row
    QVector<Value> currentKey;           // else its key's values, when there is one
    QVector<QByteArray> currentTexts;    // and those that are texts, as stored
    bool seekCurrent = false;
    int oldCurrent = -1;
    int currentAt = -1;  // where the current record is in the new rows
};

// The columns a row is told by: those the update object finds a row by (its :OLD_ names),
// else all but blobs and memos. Rows alike in every one of them are told apart by place.
std::vector<int> Query::keyColumns() const {
    std::vector<int> cols;
    if (updateObject_) {
        for (const QStringList* sql : {&updateObject_->deleteSql, &updateObject_->modifySql}) {
            for (const QString& name : sqlParamNames(sql->join(u'\n'))) {
                if (!name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) continue;
                const Field* f = findField(name.mid(4));
                if (f && std::find(cols.begin(), cols.end(), f->index()) == cols.end())
                    cols.push_back(f->index());
            }
            if (!cols.empty()) return cols;
        }
    }
    for (const auto& f : fields_)
        if (f->kind() != FieldKind::Blob && f->kind() != FieldKind::Memo)
            cols.push_back(f->index());
    return cols;
}

QString Query::keyOf(const QVector<Value>& values, const std::vector<int>& columns) const {
    QString out;
    for (int c : columns) appendKeyPart(out, c < values.size() ? values[c] : Value());
    return out;
}

QString Query::storedKeyOf(const RowStore& store, size_t row,
                           const std::vector<int>& columns) const {
    QString out;
    for (int c : columns) appendKeyPart(out, convertStored(store.raw(row, c), c));
    return out;
}

void Query::reread() {
    Reread r;
    r.key = keyColumns();
    r.oldCurrent = cur_;
    noteKeptRows(r);
    conn_->registerCursor(this);
    try {
        readAgain(r, store_.size());
    } catch (...) {
        releaseCursor();  // still let go: the next fetch tries again
        throw;
    }
    suspended_ = false;
    if (exhausted_) releaseCursor();
    ++rereads_;
    takeRereadRows(r);
}

// What must stay as this program holds it: rows whose change is not yet written, rows
// deleted here, and the record being edited (its values as read are kept with it, so that
// its save still finds out whether someone else changed it meanwhile).
void Query::noteKeptRows(Reread& r) {
    const bool editing = state_ == State::Edit || state_ == State::Insert;
    if (state_ == State::Edit && cur_ >= 0 && recs_[size_t(cur_)].delta < 0) {
        const QVector<Value> read = recordValues(cur_);
        recs_[size_t(cur_)].delta = newDelta(UpdateStatus::Unmodified, read, read);
    }
    for (int i = 0; i < int(recs_.size()); ++i) {
        const Rec& rec = recs_[size_t(i)];
        const bool pending =
            rec.delta >= 0 && deltas_[size_t(rec.delta)].status != UpdateStatus::Unmodified;
        const bool kept = pending || (editing && i == cur_);
        if (!kept && i != cur_) continue;
        const bool inEngine =
            rec.delta >= 0 ? !deltas_[size_t(rec.delta)].original.isEmpty() : rec.store >= 0;
        if (kept) {
            const QString own = inEngine ? keyOf(originalValues(rec), r.key) : QString();
            const int k = int(r.kept.size());
            r.kept.push_back({rec, own, i});
            if (!own.isEmpty()) r.keptByOwn.insert(own, k);
            if (i == cur_) r.currentKept = k;
        } else if (inEngine) {
            r.seekCurrent = true;
            const QVector<Value> read = originalValues(rec);
            for (int c : r.key) {
                r.currentKey << read[c];
                r.currentTexts << (read[c].type() == ValueType::Text ? read[c].toString().toUtf8()
                                                                     : QByteArray());
            }
        }
    }
    for (const Deleted& d : deleted_)
        ++r.deletedLeft[keyOf(deltas_[size_t(d.rec.delta)].original, r.key)];
}

// Runs the statement again and reads as many rows as the list held, and on until every
// kept row still in the engine and every row deleted here has been met (they must not show
// twice, nor come back), and the current record found (up to twice the rows held: past
// that it is taken as gone).
void Query::readAgain(Reread& r, size_t held) {
    cursor_->reset();
    exhausted_ = false;
    const int n = cursor_->columnCount();
    const size_t seekUpTo = 2 * held + size_t(kFetchBatch);
    const bool seeking = r.seekCurrent;
    for (;;) {
        const size_t read = r.store.size();
        const bool found = r.currentAt >= 0 && read >= held;
        const bool wanted = read < held || !r.keptByOwn.isEmpty() || !r.deletedLeft.isEmpty() ||
                            (seeking && !found && read < seekUpTo);
        if (!wanted) break;
        if (!cursor_->step()) {
            exhausted_ = true;
            break;
        }
        r.store.append(*cursor_, n);
        ++fetched_;
        placeRow(r, read);
    }
    placeLeftOver(r);
}

// Whether a stored row holds the current record's key: read in place, as it is asked of
// every row read again.
bool Query::isCurrentKey(const Reread& r, size_t row) const {
    for (int j = 0; j < int(r.key.size()); ++j) {
        const int c = r.key[size_t(j)];
        const RawValue raw = r.store.raw(row, c);
        const Value& want = r.currentKey[j];
        if (raw.type == ValueType::Text && want.type() == ValueType::Text) {
            const QByteArray& text = r.currentTexts[j];
            if (raw.size != text.size() ||
                std::memcmp(raw.data, text.constData(), size_t(raw.size)) != 0)
                return false;
        } else if (convertStored(raw, c) != want) {
            return false;
        }
    }
    return true;
}

void Query::placeRow(Reread& r, size_t row) {
    // Keys are written out only while rows changed or deleted here are still to be met.
    const bool lookups = !r.deletedLeft.isEmpty() || !r.keptByOwn.isEmpty();
    const QString key = lookups ? storedKeyOf(r.store, row, r.key) : QString();
    if (lookups) {
        if (auto d = r.deletedLeft.find(key); d != r.deletedLeft.end()) {
            if (--*d == 0) r.deletedLeft.erase(d);
            return;
        }
        if (auto found = r.keptByOwn.find(key); found != r.keptByOwn.end()) {
            const int kept = *found;
            r.keptByOwn.erase(found);
            Reread::Kept& k = r.kept[size_t(kept)];
            k.rec.store = qint32(row);
            k.placed = true;
            r.recs.push_back(k.rec);
            if (kept == r.currentKept) r.currentAt = int(r.recs.size()) - 1;
            return;
        }
    }
    r.recs.push_back({qint32(row), -1});
    // Of rows alike in their key, the one nearest the record's old place.
    const int at = int(r.recs.size()) - 1;
    if (r.seekCurrent &&
        (r.currentAt < 0 || std::abs(at - r.oldCurrent) < std::abs(r.currentAt - r.oldCurrent)) &&
        isCurrentKey(r, row))
        r.currentAt = at;
}

// Kept rows not met in the new result (new here, or changed here and since deleted by
// others) follow the nearest row before them that is still there, in their order.
void Query::placeLeftOver(Reread& r) {
    std::vector<int> left;
    for (const Reread::Kept& k : r.kept)
        if (!k.placed) left.push_back(int(&k - r.kept.data()));
    if (left.empty()) return;
    const QHash<QString, int> placeOf = placesOf(r, r.recs);
    std::multimap<int, int> after;  // place in the new result (-1: the start), kept row
    for (int k : left) {
        const int place = placeAfter(r, placeOf, r.kept[size_t(k)].oldIndex);
        r.kept[size_t(k)].rec.store = -1;  // its values are kept with its change
        after.emplace(place, k);
    }
    std::vector<Rec> out;
    out.reserve(r.recs.size() + left.size());
    int current = -1;
    const auto keptAfter = [&](int place) {
        const auto [from, to] = after.equal_range(place);  // in the order they were
        for (auto it = from; it != to; ++it) {
            out.push_back(r.kept[size_t(it->second)].rec);
            if (it->second == r.currentKept) current = int(out.size()) - 1;
        }
    };
    keptAfter(-1);
    for (int i = 0; i < int(r.recs.size()); ++i) {
        out.push_back(r.recs[size_t(i)]);
        if (i == r.currentAt) current = int(out.size()) - 1;
        keptAfter(i);
    }
    r.recs = std::move(out);
    r.currentAt = current;
}

// The place of each row of `recs` that the engine has, by its key.
QHash<QString, int> Query::placesOf(const Reread& r, const std::vector<Rec>& recs) const {
    QHash<QString, int> places;
    for (int i = int(recs.size()) - 1; i >= 0; --i) {
        const Rec& rec = recs[size_t(i)];
        if (rec.delta >= 0 && !deltas_[size_t(rec.delta)].original.isEmpty())
            places.insert(keyOf(deltas_[size_t(rec.delta)].original, r.key), i);
        else if (rec.delta < 0 && rec.store >= 0)
            places.insert(storedKeyOf(r.store, size_t(rec.store), r.key), i);
    }
    return places;
}

// Where a row that was at `oldIndex` of the list goes: after the nearest row before it
// that is still there (its place in `places`), -1 when none is.
int Query::placeAfter(const Reread& r, const QHash<QString, int>& places, int oldIndex) const {
    for (int i = std::min(oldIndex, int(recs_.size())) - 1; i >= 0; --i) {
        const Rec& old = recs_[size_t(i)];
        const bool inEngine =
            old.delta >= 0 ? !deltas_[size_t(old.delta)].original.isEmpty() : old.store >= 0;
        if (!inEngine) continue;
        if (auto it = places.constFind(keyOf(originalValues(old), r.key)); it != places.constEnd())
            return *it;
    }
    return -1;
}

bool Query::sameRecord(const Rec& a, const RowStore& store, const Rec& b) const {
    if (a.delta == b.delta && (a.delta >= 0 || (a.store < 0 && b.store < 0))) return true;
    if ((a.delta < 0 && a.store < 0) || (b.delta < 0 && b.store < 0)) return false;
    if (a.delta < 0 && b.delta < 0) return store_.sameRow(size_t(a.store), store, size_t(b.store));
    const auto values = [&](const Rec& rec, const RowStore& from) {
        if (rec.delta >= 0) return deltas_[size_t(rec.delta)].values;
        QVector<Value> out;
        for (int c = 0; c < fieldCount(); ++c)
            out << convertStored(from.raw(size_t(rec.store), c), c);
        return out;
    };
    return values(a, store_) == values(b, store);
}

// The new rows take the list's place. When the rows held are all there unchanged, in the
// same places, nothing is told but the rows beyond them; else the list is told it was reset.
void Query::takeRereadRows(Reread& r) {
    const int held = int(recs_.size());
    int current = r.currentAt;
    if (current < 0 && !r.recs.empty())
        current = std::clamp(r.oldCurrent, 0, int(r.recs.size()) - 1);
    const bool sameRecordCurrent = r.currentAt >= 0 || r.oldCurrent < 0;
    bool unchanged = int(r.recs.size()) >= held && current == cur_;
    for (int i = 0; unchanged && i < held; ++i)
        unchanged = sameRecord(recs_[size_t(i)], r.store, r.recs[size_t(i)]);
    if (!deleted_.empty()) {
        // Undone, they come back after the row they followed.
        const QHash<QString, int> places = placesOf(r, r.recs);
        for (Deleted& d : deleted_) {
            d.position = placeAfter(r, places, d.position) + 1;
            d.rec.store = -1;  // their values are kept with their change
        }
    }
    dbCount_ = -1;
    if (unchanged) {
        store_.swap(r.store);
        std::copy(r.recs.begin(), r.recs.begin() + held, recs_.begin());
        const int beyond = int(r.recs.size()) - held;
        if (beyond > 0) {
            emit rowsAboutToBeInserted(held, beyond);
            recs_.insert(recs_.end(), r.recs.begin() + held, r.recs.end());
            emit rowsAppended(held, beyond);
        }
        return;
    }
    emit layoutAboutToBeReset();
    store_.swap(r.store);
    recs_ = std::move(r.recs);
    cur_ = current;
    if (recs_.empty()) eof_ = bof_ = true;
    emit layoutReset();
    emit currentChanged();
    if (!sameRecordCurrent) runEvent(afterScroll);
}

}  // namespace db
