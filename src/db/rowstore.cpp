#include "rowstore.h"

#include <algorithm>
#include <cstring>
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
        case TFloat: return 9;
        case TText:
        case TBlob: {
            quint32 n = getVarint(p);
            return size_t(p - start) + n;
        }
        default: return 1;
    }
}

}  // namespace

void RowStore::Chunk::reserve(size_t n) {
    if (n <= capacity) return;
    char* grown = static_cast<char*>(std::realloc(data, n));
    if (!grown) throw std::bad_alloc();
    data = grown;
    capacity = n;
}

void RowStore::append(const Statement& st, int columns) {
    columns_ = columns;
    // The chunk may move as it grows: forget where the last row read was.
    cachedRow_ = size_t(-1);
    if (chunks_.empty() || chunks_.back()->offsets.size() == kRowsPerChunk) {
        size_t expect = 4096;
        if (!chunks_.empty()) {
            Chunk& full = *chunks_.back();
            // Chunks of like rows are alike: size the next one after the last, with room to spare.
            expect = full.size + full.size / 4;
            if (full.capacity > full.size + full.size / 8) {
                full.data = static_cast<char*>(std::realloc(full.data, std::max<size_t>(full.size, 1)));
                full.capacity = std::max<size_t>(full.size, 1);
            }
        }
        chunks_.push_back(std::make_unique<Chunk>());
        chunks_.back()->offsets.reserve(kRowsPerChunk);
        chunks_.back()->reserve(expect);
    }
    Chunk& c = *chunks_.back();
    // Measure the row first, then write it in one go.
    raws_.resize(size_t(columns));
    size_t bytes = 0;
    for (int i = 0; i < columns; ++i) {
        RawValue& r = raws_[size_t(i)];
        r = st.columnRaw(i);
        switch (r.type) {
            case ValueType::Int:
            case ValueType::Float: bytes += 9; break;
            case ValueType::Text:
            case ValueType::Blob: bytes += 1 + 5 + size_t(r.size); break;
            default: bytes += 1;
        }
    }
    const size_t start = c.size;
    c.offsets.push_back(quint32(start));
    if (start + bytes > c.capacity) c.reserve(std::max(start + bytes, c.capacity * 2));
    char* out = c.data + start;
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
            default: *out++ = TNull;
        }
    }
    c.size = size_t(out - c.data);
    ++count_;
}

const char* RowStore::locate(size_t row, int column) const {
    if (cachedRow_ == row) return cachedBase_ + cachedOffsets_[size_t(column)];
    const Chunk& c = *chunks_[row / kRowsPerChunk];
    const char* base = c.data + c.offsets[row % kRowsPerChunk];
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
        default: break;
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
        default: return Value();
    }
}

void RowStore::clear() {
    chunks_.clear();
    count_ = 0;
    columns_ = 0;
    cachedRow_ = size_t(-1);
    cachedOffsets_.clear();
}

size_t RowStore::bytes() const {
    size_t total = 0;
    for (const auto& c : chunks_) total += c->capacity + c->offsets.capacity() * sizeof(quint32) + sizeof(Chunk);
    total += chunks_.capacity() * sizeof(chunks_[0]);
    return total;
}

}  // namespace db
