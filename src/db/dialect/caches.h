// What both engines keep between statements: the columns of the tables asked about, and
// the statements (or their shapes) used last, so that the windows' same statements, run
// again and again, are not prepared or described again.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "db/export.h"

namespace db::dialect {

// The columns of each table asked about, with their declared types, by its engine name
// in any case: the engine's catalog is asked once a table (again while it answers none).
struct TAVRO_DB_EXPORT TableColumns {
    QStringList names;
    QStringList types;  // declared, in the same order
};

class TAVRO_DB_EXPORT ColumnsCache {
public:
    template <typename Ask>
    const TableColumns& columns(const QString& engineTable, Ask askCatalog) {
        const QString key = engineTable.toUpper();
        auto it = kept_.constFind(key);
        if (it != kept_.constEnd()) return *it;
        TableColumns cols = askCatalog();
        if (cols.names.isEmpty()) {
            none_ = TableColumns();
            return none_;
        }
        return *kept_.insert(key, std::move(cols));
    }

private:
    QHash<QString, TableColumns> kept_;
    TableColumns none_;
};

// Up to `capacity` values by key; to make room, the one used longest ago goes and is
// handed back to its owner, who frees what it holds.
template <typename Key, typename T>
class RecentlyUsed {
public:
    explicit RecentlyUsed(qsizetype capacity) : capacity_(capacity) {}

    // The value kept for `key`, now the most recently used; null when none.
    T* find(const Key& key) {
        auto it = kept_.find(key);
        if (it == kept_.end()) return nullptr;
        it->lastUse = ++clock_;
        return &it->value;
    }
    // Takes the value out: it is in use until it is kept again.
    std::optional<T> take(const Key& key) {
        auto it = kept_.find(key);
        if (it == kept_.end()) return std::nullopt;
        T value = std::move(it->value);
        kept_.erase(it);
        return value;
    }
    bool contains(const Key& key) const { return kept_.contains(key); }
    // Keeps `value` as the most recently used; the value that made room, if one had to.
    std::optional<T> keep(const Key& key, T value) {
        std::optional<T> evicted;
        if (kept_.size() >= capacity_) evicted = takeOldest();
        kept_.insert(key, {std::move(value), ++clock_});
        return evicted;
    }
    // Forgets every value, handing them back.
    std::vector<T> takeAll() {
        std::vector<T> all;
        for (Kept& k : kept_) all.push_back(std::move(k.value));
        kept_.clear();
        return all;
    }

private:
    struct Kept {
        T value;
        quint64 lastUse;
    };
    T takeOldest() {
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        T value = std::move(oldest->value);
        kept_.erase(oldest);
        return value;
    }
    QHash<Key, Kept> kept_;
    qsizetype capacity_;
    quint64 clock_ = 0;
};

}  // namespace db::dialect
