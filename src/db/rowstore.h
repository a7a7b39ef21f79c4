// Fetched rows, held compactly: each row one run of bytes (a tag per column, then the
// value: 8 bytes for numbers, a length and the bytes for texts and blobs), in chunks.
#pragma once

#include "connection.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace db {

class RowStore {
public:
    // Appends the current row of the statement.
    void append(const Statement& st, int columns);
    size_t size() const { return count_; }
    Value value(size_t row, int column) const;
    // The stored form of one value, without building a Value; pointers live as long as the store.
    RawValue raw(size_t row, int column) const;
    void clear();
    size_t bytes() const;

private:
    static constexpr size_t kRowsPerChunk = 512;
    // A chunk's bytes: grown without zero-filling, trimmed when full.
    struct Chunk {
        ~Chunk() { std::free(data); }
        char* data = nullptr;
        size_t size = 0, capacity = 0;
        std::vector<quint32> offsets;
        void reserve(size_t n);
    };
    const char* locate(size_t row, int column) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    size_t count_ = 0;
    int columns_ = 0;
    // Column offsets of the last row read: a wide row is walked once per row, not per value.
    mutable size_t cachedRow_ = size_t(-1);
    mutable std::vector<quint32> cachedOffsets_;
    mutable const char* cachedBase_ = nullptr;
    std::vector<RawValue> raws_;
};

}  // namespace db
