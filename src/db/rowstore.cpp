#include "rowstore.h"

#include <cstring>

namespace db {

namespace {

enum Tag : char { TNull = 0, TInt = 1, TFloat = 2, TText = 3, TBlob = 4 };

void putVarint(std::vector<char>& out, quint32 v) {
    while (v >= 0x80) {
        out.push_back(char((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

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

void RowStore::append(const Statement& st, int columns) {
    columns_ = columns;
    if (chunks_.empty() || chunks_.back()->offsets.size() == kRowsPerChunk) {
        if (!chunks_.empty()) chunks_.back()->data.shrink_to_fit();
        chunks_.push_back(std::make_unique<Chunk>());
        chunks_.back()->offsets.reserve(kRowsPerChunk);
    }
    Chunk& c = *chunks_.back();
    c.offsets.push_back(quint32(c.data.size()));
    for (int i = 0; i < columns; ++i) {
        RawValue r = st.columnRaw(i);
        switch (r.type) {
            case ValueType::Int: {
                c.data.push_back(TInt);
                char buf[8];
                std::memcpy(buf, &r.i, 8);
                c.data.insert(c.data.end(), buf, buf + 8);
                break;
            }
            case ValueType::Float: {
                c.data.push_back(TFloat);
                char buf[8];
                std::memcpy(buf, &r.d, 8);
                c.data.insert(c.data.end(), buf, buf + 8);
                break;
            }
            case ValueType::Text:
            case ValueType::Blob:
                c.data.push_back(r.type == ValueType::Text ? TText : TBlob);
                putVarint(c.data, quint32(r.size));
                c.data.insert(c.data.end(), r.data, r.data + r.size);
                break;
            default: c.data.push_back(TNull);
        }
    }
    ++count_;
}

const char* RowStore::locate(size_t row, int column) const {
    const Chunk& c = *chunks_[row / kRowsPerChunk];
    const char* base = c.data.data() + c.offsets[row % kRowsPerChunk];
    if (cachedRow_ != row) {
        cachedOffsets_.resize(size_t(columns_));
        const char* p = base;
        for (int i = 0; i < columns_; ++i) {
            cachedOffsets_[size_t(i)] = quint32(p - base);
            p += skip(p);
        }
        cachedRow_ = row;
    }
    return base + cachedOffsets_[size_t(column)];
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
    cachedRow_ = size_t(-1);
}

size_t RowStore::bytes() const {
    size_t total = 0;
    for (const auto& c : chunks_) total += c->data.capacity() + c->offsets.capacity() * sizeof(quint32) + sizeof(Chunk);
    return total;
}

}  // namespace db
