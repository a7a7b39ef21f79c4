// Fetched rows, held compactly: each row one run of bytes (a tag per column, then the
// value: 1 to 8 bytes for integers, 8 for other numbers, a length and the bytes for texts
// and blobs), packed into blocks of 64 KiB; a row is found by its block and a 2-byte
// offset in it. Blocks of closed datasets are kept for reuse (up to a limit), so that a
// list opened again does not pay for fresh memory.
#pragma once

#include <memory>
#include <vector>

#include "connection.h"
#include "db/export.h"

namespace db {

class TAVRO_DB_EXPORT RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { clear(); }

    // Appends the current row of the statement.
    void append(const Statement& st, int columns);
    size_t size() const { return offsets_.size(); }
    Value value(size_t row, int column) const;
    // The stored form of one value, without building a Value; pointers live as long as the store.
    RawValue raw(size_t row, int column) const;
    void clear();
    // Whether a row holds the same values, stored alike, as a row of another store.
    bool sameRow(size_t row, const RowStore& other, size_t otherRow) const;
    void swap(RowStore& other) noexcept;
    // Gives back what the indexes reserved beyond the rows held (once all are in).
    void trim();
    size_t bytes() const;

    static constexpr size_t kBlockSize = 64 * 1024;

private:
    struct Block {
        char* data = nullptr;
        size_t capacity;  // kBlockSize, or larger for a row that does not fit one
        size_t used;
        size_t firstRow;
    };
    const char* rowStart(size_t row) const;
    const char* locate(size_t row, int column) const;
    size_t rowBytes(const char* start) const;

    std::vector<Block> blocks_;
    // Offset of each row in its block; a row too large for a block has one of its own.
    std::vector<quint16> offsets_;
    mutable size_t cachedBlock_ = 0;
    int columns_ = 0;
    // Column offsets of the last row read: a wide row is walked once per row, not per value.
    mutable size_t cachedRow_ = size_t(-1);
    mutable std::vector<quint32> cachedOffsets_;
    mutable const char* cachedBase_ = nullptr;
    std::vector<RawValue> raws_;
};

}  // namespace db
