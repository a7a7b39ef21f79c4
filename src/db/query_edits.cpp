// The dataset's edits: insert, edit, post, cancel and delete, written at once through the
// update object or kept as cached updates until applied.
#include <algorithm>

#include "query.h"

namespace db {

// Only the edit buffer changes here, so the record reads as before until post(). The buffer holds
// one value per field, set by edit(), insert() or append(), so col must lie below fieldCount().
void Query::setCurrentValue(int col, const Value& v) {
    if (state_ != State::Edit && state_ != State::Insert)
        throw Error(QStringLiteral("Conjunto de dados não está em modo de edição ou inserção (%1)")
                        .arg(objectName()));
    editBuf_[col] = v;
}

// Changes are allowed when they can go somewhere: into the cache, or straight to the engine
// through the update object.
void Query::checkCanModify() const {
    if (!cachedUpdates_ && !updateObject_)
        throw Error(
            QStringLiteral("Não é possível modificar um conjunto de dados somente leitura (%1)")
                .arg(objectName()));
}

void Query::edit() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) return;
    // With nothing read yet, one row is fetched to have a record to edit; when the result has
    // none, editing becomes inserting.
    if (recs_.empty()) {
        if (!fetch(1)) {
            insert();
            return;
        }
        cur_ = 0;
    }
    checkCanModify();
    runEvent(beforeEdit);
    // The buffer starts as a copy of the record's current values, changes from the cache included.
    editBuf_ = recordValues(cur_);
    setState(State::Edit);
    emit rowChanged(cur_);
    runEvent(afterEdit);
}

void Query::insert() {
    checkBrowseMode();
    checkCanModify();
    runEvent(beforeInsert);
    int at = cur_ < 0 ? 0 : cur_;
    // When nothing has been read yet, the first row is fetched so that the new row sits before it,
    // at 0, rather than alone in the list.
    if (recs_.empty() && fetch(1)) at = 0;
    emit rowsAboutToBeInserted(at, 1);
    // The new record has no stored row and no change yet; until post() its values are read from
    // the edit buffer.
    recs_.insert(recs_.begin() + at, Rec{-1, -1});
    cur_ = at;
    editBuf_ = QVector<Value>(fieldCount());
    for (auto& f : fields_) f->modified_ = false;
    enterInsertState(at);
    runEvent(afterInsert);
}

void Query::append() {
    checkBrowseMode();
    checkCanModify();
    // Every row is read first, so that the new record really comes after the whole result and
    // eof() holds.
    fetchAll();
    runEvent(beforeInsert);
    int at = int(recs_.size());
    emit rowsAboutToBeInserted(at, 1);
    recs_.push_back(Rec{-1, -1});
    cur_ = at;
    eof_ = true;
    editBuf_ = QVector<Value>(fieldCount());
    for (auto& f : fields_) f->modified_ = false;
    enterInsertState(at);
    runEvent(afterInsert);
}

// The new row reads from the edit buffer as soon as it is in the list: the row is told
// before the state, so that whoever hears of the state finds the row in the grid.
void Query::enterInsertState(int at) {
    state_ = State::Insert;
    emit rowInserted(at);
    emit stateChanged();
    emit currentChanged();
}

// Each change takes the next sequence number: the first change made gets 1, the next 2.
// applyUpdates() writes changes in that order.
int Query::newDelta(UpdateStatus status, QVector<Value> values, QVector<Value> original) {
    Delta d;
    d.status = status;
    d.values = std::move(values);
    d.original = std::move(original);
    d.seq = ++changeSeq_;
    deltas_.push_back(std::move(d));
    return int(deltas_.size()) - 1;
}

void Query::post() {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    runEvent(beforePost);
    Rec& r = recs_[size_t(cur_)];
    const bool inserting = state_ == State::Insert;
    if (!cachedUpdates_) {
        // Written at once through the update object.
        QVector<Value> old = inserting ? QVector<Value>(fieldCount()) : originalValues(r);
        updateObject_->apply(*this, inserting ? UpdateKind::Insert : UpdateKind::Modify, editBuf_,
                             old);
        if (r.delta < 0)
            r.delta = newDelta(UpdateStatus::Unmodified, editBuf_, editBuf_);
        else
            deltas_[size_t(r.delta)].values = deltas_[size_t(r.delta)].original = editBuf_;
        if (inserting) ++localDelta_;
    } else if (r.delta < 0) {
        r.delta = newDelta(inserting ? UpdateStatus::Inserted : UpdateStatus::Modified, editBuf_,
                           inserting ? QVector<Value>() : originalValues(r));
        if (inserting) ++localDelta_;
    } else {
        // A cached row changed again keeps its status and its sequence number. A row last posted
        // unmodified becomes Modified and moves to the end of the order.
        Delta& d = deltas_[size_t(r.delta)];
        d.values = editBuf_;
        if (d.status == UpdateStatus::Unmodified) {
            d.status = UpdateStatus::Modified;
            d.seq = ++changeSeq_;
        }
    }
    editBuf_.clear();
    for (auto& f : fields_) f->modified_ = false;
    setState(State::Browse);
    emit rowChanged(cur_);
    runEvent(afterPost);
}

void Query::cancel() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    runEvent(beforeCancel);
    const bool inserting = state_ == State::Insert;
    const int at = cur_;
    // The new row goes before anyone hears of the browse state: it has nothing stored.
    if (inserting) {
        emit rowAboutToBeRemoved(at);
        recs_.erase(recs_.begin() + at);
        if (cur_ >= int(recs_.size())) cur_ = int(recs_.size()) - 1;
        eof_ = recs_.empty();
    }
    editBuf_.clear();
    for (auto& f : fields_) f->modified_ = false;
    if (inserting) {
        state_ = State::Browse;
        emit rowRemoved(at);
        emit stateChanged();
        emit currentChanged();
    } else {
        setState(State::Browse);
        emit rowChanged(cur_);
    }
    runEvent(afterCancel);
}

void Query::deleteRecord() {
    checkActive();
    // A record not yet posted is only dropped. An edit is abandoned first, so the deletion acts on
    // the record as it was before the edit.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit) cancel();
    if (recs_.empty())
        throw Error(QStringLiteral("Não é possível excluir: conjunto de dados vazio (%1)")
                        .arg(objectName()));
    checkCanModify();
    runEvent(beforeDelete);
    Rec r = recs_[size_t(cur_)];
    if (!cachedUpdates_) {
        updateObject_->apply(*this, UpdateKind::Delete, recordValues(cur_), originalValues(r));
    } else {
        bool insertedHere =
            r.delta >= 0 && deltas_[size_t(r.delta)].status == UpdateStatus::Inserted;
        // A row inserted in the cache and never written has nothing to delete on the engine, so it
        // is just taken from the list.
        if (!insertedHere) {
            if (r.delta < 0)
                r.delta = newDelta(UpdateStatus::Deleted, recordValues(cur_), originalValues(r));
            Delta& d = deltas_[size_t(r.delta)];
            // The delete needs the row's values as read to find it; they come from the stored row
            // when the change holds none.
            if (d.original.isEmpty()) d.original = originalValues(Rec{r.store, -1});
            d.status = UpdateStatus::Deleted;
            d.seq = ++changeSeq_;
            // The position is kept so cancelUpdates() can put the row back where it was.
            deleted_.push_back({cur_, r});
        }
    }
    --localDelta_;
    int at = cur_;
    emit rowAboutToBeRemoved(at);
    recs_.erase(recs_.begin() + at);
    emit rowRemoved(at);  // before the rows that may take its place are read
    // When the last loaded row was deleted, the next batch is fetched so a following row can
    // become current. Otherwise the cursor moves to the new last record, or to -1 when the list is
    // empty.
    if (cur_ >= int(recs_.size())) {
        fetch(kFetchBatch);
        if (cur_ >= int(recs_.size())) cur_ = int(recs_.size()) - 1;
    }
    eof_ = recs_.empty();
    emit currentChanged();
    runEvent(afterDelete);
}

void Query::setCachedUpdates(bool on) {
    if (cachedUpdates_ == on) return;
    // Turning cached updates off with changes pending throws, so no change is silently dropped.
    if (on == false && updatesPending())
        throw Error(QStringLiteral("Há alterações pendentes em %1").arg(objectName()));
    cachedUpdates_ = on;
}

void Query::applyUpdates() {
    checkBrowseMode();
    if (!updatesPending()) return;
    if (!updateObject_)
        throw Error(QStringLiteral("%1 não tem objeto de atualização").arg(objectName()));
    struct Pending {
        quint64 seq;
        UpdateKind kind;
        const Delta* d;
        Rec rec;
    };
    // Modifications and inserts come from the list and deletions from deleted_. Statuses stay as
    // they are, so a failed write leaves every change pending; commitUpdates() marks them written.
    std::vector<Pending> todo;
    for (const Rec& r : recs_) {
        if (r.delta < 0) continue;
        const Delta& d = deltas_[size_t(r.delta)];
        if (d.status == UpdateStatus::Modified)
            todo.push_back({d.seq, UpdateKind::Modify, &d, r});
        else if (d.status == UpdateStatus::Inserted)
            todo.push_back({d.seq, UpdateKind::Insert, &d, r});
    }
    for (const Deleted& del : deleted_) {
        const Delta& d = deltas_[size_t(del.rec.delta)];
        todo.push_back({d.seq, UpdateKind::Delete, &d, del.rec});
    }
    // In the order the changes were made: a key deleted and inserted again stays valid.
    std::sort(todo.begin(), todo.end(),
              [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    for (const Pending& p : todo) {
        QVector<Value> old =
            p.kind == UpdateKind::Insert ? QVector<Value>(fieldCount()) : originalValues(p.rec);
        updateObject_->apply(*this, p.kind, p.d->values, old);
        if (afterApplyRow) afterApplyRow(*this, p.kind, p.d->values, old);
    }
}

void Query::commitUpdates() {
    // Written rows now count as read with their new values. The changes of deleted rows stay in
    // deltas_ but are no longer listed.
    for (Rec& r : recs_) {
        if (r.delta < 0) continue;
        Delta& d = deltas_[size_t(r.delta)];
        if (d.status == UpdateStatus::Modified || d.status == UpdateStatus::Inserted) {
            d.status = UpdateStatus::Unmodified;
            d.original = d.values;
        }
    }
    deleted_.clear();
}

void Query::cancelUpdates() {
    if (state_ == State::Edit || state_ == State::Insert) cancel();
    emit layoutAboutToBeReset();
    std::vector<Rec> restored;
    // The list is rebuilt without rows inserted in the cache, and with modified rows back to their
    // values as read.
    restored.reserve(recs_.size() + deleted_.size());
    for (Rec r : recs_) {
        if (r.delta >= 0) {
            Delta& d = deltas_[size_t(r.delta)];
            if (d.status == UpdateStatus::Inserted) {
                --localDelta_;
                continue;
            }
            if (d.status == UpdateStatus::Modified) {
                d.values = d.original;
                d.status = UpdateStatus::Unmodified;
            }
        }
        restored.push_back(r);
    }
    // Deleted rows come back where they were, the latest deletion first undone.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Rec r = it->rec;
        Delta& d = deltas_[size_t(r.delta)];
        d.values = d.original;
        d.status = UpdateStatus::Unmodified;
        // Each position was taken on the list as it was after the earlier deletions. For example,
        // from A B C, deleting B (1) then C (1) leaves A; putting back C at 1 and then B at 1
        // gives A B C. The position is capped at the list's size.
        int at = std::min<int>(it->position, int(restored.size()));
        restored.insert(restored.begin() + at, r);
        ++localDelta_;
    }
    deleted_.clear();
    recs_ = std::move(restored);
    // The cursor stays on the same index where possible, else the last record, and the first one
    // when it had none.
    if (cur_ >= int(recs_.size())) cur_ = int(recs_.size()) - 1;
    if (cur_ < 0 && !recs_.empty()) cur_ = 0;
    eof_ = recs_.empty();
    emit layoutReset();
    emit currentChanged();
}

bool Query::updatesPending() const {
    if (!deleted_.empty()) return true;
    for (const Rec& r : recs_)
        if (r.delta >= 0 && deltas_[size_t(r.delta)].status != UpdateStatus::Unmodified)
            return true;
    return false;
}

UpdateStatus Query::updateStatus() const {
    // With no current record, the status reads as Unmodified.
    if (cur_ < 0 || cur_ >= int(recs_.size())) return UpdateStatus::Unmodified;
    const Rec& r = recs_[size_t(cur_)];
    return r.delta < 0 ? UpdateStatus::Unmodified : deltas_[size_t(r.delta)].status;
}

}  // namespace db
