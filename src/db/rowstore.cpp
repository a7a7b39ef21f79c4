#include "rowstore.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace db {

namespace {

enum Tag : char { TNull = 0, TInt = 1, TFloat = 2, TText = 3, TBlob = 4 };

quint32 getVarint(const char*& p) {
    quint32 v = 0;
    int shift = 0;
    for (;;) {
        quint8 b = quint8(*p++);
        v |= quint32(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
        shift += 7;
    }
}

// Size of one encoded value starting at p (tag included).
size_t skip(const char* p) {
    const char* start = p;
    switch (*p++) {
        case TInt:
        case TFloat:
            return 9;
        case TText:
        case TBlob: {
            quint32 n = getVarint(p);
            return size_t(p - start) + n;
        }
        default:
            return 1;
    }
}

// Freed blocks wait here for the next list; beyond the limit they go back to the system.
class BlockPool {
public:
    static constexpr size_t kKeep = 512;  // 32 MiB

    char* take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!free_.empty()) {
                char* b = free_.back();
                free_.pop_back();
                return b;
            }
        }
        char* b = static_cast<char*>(std::malloc(RowStore::kBlockSize));
        if (!b) throw std::bad_alloc();
        return b;
    }
    void give(char* b) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (free_.size() < kKeep) {
                free_.push_back(b);
                return;
            }
        }
        std::free(b);
    }
    ~BlockPool() {
        for (char* b : free_) std::free(b);
    }

private:
    std::mutex mutex_;
    std::vector<char*> free_;
};

BlockPool& pool() {
    static BlockPool p;
    return p;
}

}  // namespace

void RowStore::append(const Statement& st, int columns) {
    columns_ = columns;
    // Measure the row first, then write it in one go.
    raws_.resize(size_t(columns));
    size_t bytes = 0;
    for (int i = 0; i < columns; ++i) {
        RawValue& r = raws_[size_t(i)];
        r = st.columnRaw(i);
        switch (r.type) {
            case ValueType::Int:
            case ValueType::Float:
                bytes += 9;
                break;
            case ValueType::Text:
            case ValueType::Blob:
                bytes += 1 + 5 + size_t(r.size);
                break;
            default:
                bytes += 1;
        }
    }
    if (blocks_.empty() || blocks_.back().used + bytes > blocks_.back().capacity) {
        if (bytes > kBlockSize) {
            char* big = static_cast<char*>(std::malloc(bytes));
            if (!big) throw std::bad_alloc();
            blocks_.push_back({big, bytes, 0});
        } else {
            blocks_.push_back({pool().take(), kBlockSize, 0});
        }
    }
    Block& b = blocks_.back();
    rows_.push_back({quint32(blocks_.size() - 1), quint32(b.used)});
    char* out = b.data + b.used;
    for (int i = 0; i < columns; ++i) {
        const RawValue& r = raws_[size_t(i)];
        switch (r.type) {
            case ValueType::Int:
                *out++ = TInt;
                std::memcpy(out, &r.i, 8);
                out += 8;
                break;
            case ValueType::Float:
                *out++ = TFloat;
                std::memcpy(out, &r.d, 8);
                out += 8;
                break;
            case ValueType::Text:
            case ValueType::Blob: {
                *out++ = r.type == ValueType::Text ? TText : TBlob;
                quint32 v = quint32(r.size);
                while (v >= 0x80) {
                    *out++ = char((v & 0x7f) | 0x80);
                    v >>= 7;
                }
                *out++ = char(v);
                if (r.size) std::memcpy(out, r.data, size_t(r.size));
                out += r.size;
                break;
            }
            default:
                *out++ = TNull;
        }
    }
    b.used = size_t(out - b.data);
}

const char* RowStore::locate(size_t row, int column) const {
    if (cachedRow_ == row) return cachedBase_ + cachedOffsets_[size_t(column)];
    const RowRef ref = rows_[row];
    const char* base = blocks_[ref.block].data + ref.offset;
    {
        cachedOffsets_.resize(size_t(columns_));
        const char* p = base;
        for (int i = 0; i < columns_; ++i) {
            cachedOffsets_[size_t(i)] = quint32(p - base);
            p += skip(p);
        }
        cachedRow_ = row;
        cachedBase_ = base;
    }
    return base + cachedOffsets_[size_t(column)];
}

RawValue RowStore::raw(size_t row, int column) const {
    const char* p = locate(row, column);
    RawValue r;
    switch (*p++) {
        case TInt:
            r.type = ValueType::Int;
            std::memcpy(&r.i, p, 8);
            break;
        case TFloat:
            r.type = ValueType::Float;
            std::memcpy(&r.d, p, 8);
            break;
        case TText:
        case TBlob: {
            r.type = p[-1] == TText ? ValueType::Text : ValueType::Blob;
            r.size = int(getVarint(p));
            r.data = p;
            break;
        }
        default:
            break;
    }
    return r;
}

Value RowStore::value(size_t row, int column) const {
    const char* p = locate(row, column);
    switch (*p++) {
        case TInt: {
            qint64 v;
            std::memcpy(&v, p, 8);
            return Value::fromInt(v);
        }
        case TFloat: {
            double v;
            std::memcpy(&v, p, 8);
            return Value::fromFloat(v);
        }
        case TText: {
            quint32 n = getVarint(p);
            return Value::fromText(QString::fromUtf8(p, qsizetype(n)));
        }
        case TBlob: {
            quint32 n = getVarint(p);
            return Value::fromBlob(QByteArray(p, qsizetype(n)));
        }
        default:
            return Value();
    }
}

void RowStore::clear() {
    for (const Block& b : blocks_) {
        if (b.capacity == kBlockSize)
            pool().give(b.data);
        else
            std::free(b.data);
    }
    blocks_.clear();
    rows_.clear();
    columns_ = 0;
    cachedRow_ = size_t(-1);
    cachedOffsets_.clear();
}

size_t RowStore::bytes() const {
    size_t total = rows_.capacity() * sizeof(RowRef) + blocks_.capacity() * sizeof(Block);
    for (const Block& b : blocks_) total += b.capacity;
    return total;
}

}  // namespace db
