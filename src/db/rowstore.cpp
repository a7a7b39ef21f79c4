/*
 * Packs fetched rows into runs of bytes inside blocks and reads single values back out of them.
 * append measures a row from its raw column values and opens a new block when the row does not fit
 * or the last block is filled past 0xffff. It then records the row's 2-byte offset. rowStart finds
 * a row's block by each block's first row number, and locate walks that row's tags once and caches
 * each column's offset. Standard blocks come from and go back to a shared pool guarded by a mutex;
 * oversized ones are allocated and freed on their own.
 */
#include "rowstore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace db {

namespace {

// Type byte written before each stored value. TInt marks a full 8-byte integer; TInt1, TInt2 and
// TInt4 mark narrower ones.
enum Tag : char {
    TNull = 0,
    TInt = 1,
    TFloat = 2,
    TText = 3,
    TBlob = 4,
    TInt1 = 5,
    TInt2 = 6,
    TInt4 = 7
};

// Codes, quantities and flags are small: an integer takes the bytes its value needs.
int intBytes(qint64 v) {
    // Smallest signed width that holds v: 100 needs 1 byte, 300 needs 2, 70000 needs 4, and
    // anything beyond 32 bits needs 8.
    if (v >= -128 && v <= 127) return 1;
    if (v >= -32768 && v <= 32767) return 2;
    if (v >= INT32_MIN && v <= INT32_MAX) return 4;
    return 8;
}

Tag intTag(int bytes) {
    switch (bytes) {
        case 1:
            return TInt1;
        case 2:
            return TInt2;
        case 4:
            return TInt4;
        default:
            return TInt;
    }
}

// Sign-extends from the stored width to 64 bits. memcpy reads the possibly unaligned bytes in the
// host order they were written in.
qint64 readInt(const char* p, int bytes) {
    switch (bytes) {
        case 1:
            return qint8(*p);
        case 2: {
            qint16 v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 4: {
            qint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: {
            qint64 v;
            std::memcpy(&v, p, 8);
            return v;
        }
    }
}

// Inverse of intTag; tags that carry no integer give 0.
int tagIntBytes(char tag) {
    switch (tag) {
        case TInt1:
            return 1;
        case TInt2:
            return 2;
        case TInt4:
            return 4;
        case TInt:
            return 8;
        default:
            return 0;
    }
}

// Reads the base-128 length written by append, seven bits per byte with the low group first and
// the high bit set while more bytes follow, and moves p past it. Example: 0xAC 0x02 gives 44 +
// 2·128 = 300.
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
        case TInt1:
            return 2;
        case TInt2:
            return 3;
        case TInt4:
            return 5;
        case TInt:
        case TFloat:
            return 9;
        // Tag, then length bytes, then content: a 300-byte text takes 1 + 2 + 300 = 303 bytes.
        // Nulls and unknown tags take one byte.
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

    // Reuses a pooled block when one is waiting. The lock is released before malloc, so an
    // allocation does not hold up other threads.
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
    // A block is pooled only while fewer than kKeep are held; any beyond that go straight back to
    // the system.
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
    // Frees whatever is still pooled when the shared pool is destroyed at exit.
    ~BlockPool() {
        for (char* b : free_) std::free(b);
    }

private:
    std::mutex mutex_;
    std::vector<char*> free_;
};

// Function-local static, built on first use and shared by every RowStore.
BlockPool& pool() {
    static BlockPool p;
    return p;
}

}  // namespace

// columns_ is overwritten on each call, and locate and rowBytes walk columns_ tags per row, so
// every row of one store must have the same column count.
void RowStore::append(const Statement& st, int columns) {
    columns_ = columns;
    // Measure the row first, then write it in one go.
    raws_.resize(size_t(columns));
    // The size is an upper bound. A text length is counted as 5 varint bytes, the most a 32-bit
    // length needs, though 300 needs only 2. So the block check never lets the written row overrun
    // its block.
    size_t bytes = 0;
    for (int i = 0; i < columns; ++i) {
        RawValue& r = raws_[size_t(i)];
        r = st.columnRaw(i);
        switch (r.type) {
            case ValueType::Int:
                bytes += 1 + size_t(intBytes(r.i));
                break;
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
    // A row starts within the first 64 KiB of its block, so that its offset fits 2 bytes.
    if (blocks_.empty() || blocks_.back().used + bytes > blocks_.back().capacity ||
        blocks_.back().used > 0xffff) {
        // A row larger than a standard block gets a block sized to its measured bytes. clear tells
        // the two kinds apart by capacity.
        if (bytes > kBlockSize) {
            char* big = static_cast<char*>(std::malloc(bytes));
            if (!big) throw std::bad_alloc();
            // firstRow is the index this row is about to take; rowStart searches on it.
            blocks_.push_back({big, bytes, 0, offsets_.size()});
        } else {
            blocks_.push_back({pool().take(), kBlockSize, 0, offsets_.size()});
        }
    }
    Block& b = blocks_.back();
    // The offset is taken before writing. It fits 16 bits because a new block is opened once used
    // passes 0xffff.
    offsets_.push_back(quint16(b.used));
    char* out = b.data + b.used;
    for (int i = 0; i < columns; ++i) {
        const RawValue& r = raws_[size_t(i)];
        switch (r.type) {
            case ValueType::Int: {
                const int n = intBytes(r.i);
                *out++ = intTag(n);
                // Integers are narrowed only to the width intBytes chose, so the cast keeps the
                // value.
                if (n == 1) {
                    *out = char(qint8(r.i));
                } else if (n == 2) {
                    const qint16 v = qint16(r.i);
                    std::memcpy(out, &v, 2);
                } else if (n == 4) {
                    const qint32 v = qint32(r.i);
                    std::memcpy(out, &v, 4);
                } else {
                    std::memcpy(out, &r.i, 8);
                }
                out += n;
                break;
            }
            case ValueType::Float:
                *out++ = TFloat;
                std::memcpy(out, &r.d, 8);
                out += 8;
                break;
            case ValueType::Text:
            case ValueType::Blob: {
                *out++ = r.type == ValueType::Text ? TText : TBlob;
                // The length is written as a varint, low seven bits first: 300 becomes 0xAC 0x02.
                quint32 v = quint32(r.size);
                while (v >= 0x80) {
                    *out++ = char((v & 0x7f) | 0x80);
                    v >>= 7;
                }
                *out++ = char(v);
                // A zero-length text or blob writes only its tag and a single 0 length byte.
                if (r.size) std::memcpy(out, r.data, size_t(r.size));
                out += r.size;
                break;
            }
            default:
                *out++ = TNull;
        }
    }
    // used marks the actual end, which can fall short of the measured bound.
    b.used = size_t(out - b.data);
}

// Rows are read mostly in order: the block of the last row read is tried first.
const char* RowStore::rowStart(size_t row) const {
    // Tries the cached block first, then the next one (the usual step when reading forward), and
    // only then a binary search. upper_bound finds the first block starting after row, and the
    // block before it holds the row. With blocks starting at rows 0, 900 and 1800, row 1000 gives
    // the third block, so b becomes 1. The row must be below size().
    size_t b = cachedBlock_ < blocks_.size() ? cachedBlock_ : 0;
    const auto holds = [&](size_t i) {
        return blocks_[i].firstRow <= row &&
               (i + 1 == blocks_.size() || row < blocks_[i + 1].firstRow);
    };
    if (!holds(b)) {
        if (b + 1 < blocks_.size() && holds(b + 1)) {
            ++b;
        } else {
            auto after =
                std::upper_bound(blocks_.begin(), blocks_.end(), row,
                                 [](size_t r, const Block& block) { return r < block.firstRow; });
            b = size_t(after - blocks_.begin()) - 1;
        }
    }
    cachedBlock_ = b;
    return blocks_[b].data + offsets_[row];
}

const char* RowStore::locate(size_t row, int column) const {
    // Several columns of one row cost a single walk of its tags. Keying the cache by row index
    // alone holds because a stored row is never rewritten.
    if (cachedRow_ == row) return cachedBase_ + cachedOffsets_[size_t(column)];
    const char* base = rowStart(row);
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

// Rows carry no stored length, so their end is found by skipping every column's value.
size_t RowStore::rowBytes(const char* start) const {
    const char* p = start;
    for (int i = 0; i < columns_; ++i) p += skip(p);
    return size_t(p - start);
}

// Compares the encoded bytes. Integer width follows the value, so equal integers encode alike. An
// integer 1 (TInt1) and a float 1.0 (TFloat) still differ.
bool RowStore::sameRow(size_t row, const RowStore& other, size_t otherRow) const {
    if (columns_ != other.columns_) return false;
    const char* a = rowStart(row);
    const char* b = other.rowStart(otherRow);
    const size_t n = rowBytes(a);
    return n == other.rowBytes(b) && std::memcmp(a, b, n) == 0;
}

// The caches are swapped too, since each one points into its own store's blocks.
void RowStore::swap(RowStore& other) noexcept {
    std::swap(blocks_, other.blocks_);
    std::swap(offsets_, other.offsets_);
    std::swap(cachedBlock_, other.cachedBlock_);
    std::swap(columns_, other.columns_);
    std::swap(cachedRow_, other.cachedRow_);
    std::swap(cachedOffsets_, other.cachedOffsets_);
    std::swap(cachedBase_, other.cachedBase_);
    std::swap(raws_, other.raws_);
}

// Text and blob data point into the block until clear. A null or unrecognised tag leaves r as a
// default RawValue.
RawValue RowStore::raw(size_t row, int column) const {
    const char* p = locate(row, column);
    RawValue r;
    switch (*p++) {
        case TInt1:
        case TInt2:
        case TInt4:
        case TInt:
            r.type = ValueType::Int;
            // p[-1] is the tag byte just consumed by the switch.
            r.i = readInt(p, tagIntBytes(p[-1]));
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

// Builds the Value directly; QString::fromUtf8 and QByteArray copy the bytes out of the block.
Value RowStore::value(size_t row, int column) const {
    const char* p = locate(row, column);
    switch (*p++) {
        case TInt1:
        case TInt2:
        case TInt4:
        case TInt:
            return Value::fromInt(readInt(p, tagIntBytes(p[-1])));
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

// Standard blocks return to the pool and oversized ones are freed. cachedRow_ is reset so that
// locate cannot return a pointer into a released block.
void RowStore::clear() {
    for (const Block& b : blocks_) {
        if (b.capacity == kBlockSize)
            pool().give(b.data);
        else
            std::free(b.data);
    }
    blocks_.clear();
    offsets_.clear();
    cachedBlock_ = 0;
    columns_ = 0;
    cachedRow_ = size_t(-1);
    cachedOffsets_.clear();
}

// Only the two index vectors shrink; a partly filled last block keeps its full capacity.
void RowStore::trim() {
    offsets_.shrink_to_fit();
    blocks_.shrink_to_fit();
}

// Counts reserved memory, not bytes in use: each block at its full capacity plus the capacity of
// both index vectors.
size_t RowStore::bytes() const {
    size_t total = offsets_.capacity() * sizeof(quint16) + blocks_.capacity() * sizeof(Block);
    for (const Block& b : blocks_) total += b.capacity;
    return total;
}

}  // namespace db
