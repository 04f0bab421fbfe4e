#pragma once
// The rows of an open query. Internal to the engine.
//
// In: a prepared, bound SELECT of the embedded driver (Handle::openRows in Connection.cpp).
// Out: rows by number, read from the statement only as they are asked for (Query.cpp moves and
// reads through them). Every row read is kept, encoded compactly, in a SpillBuffer, so that going
// back, to the last row or to any row stays possible: the newest bytes in memory, older ones in a
// temporary file. A forward pass thus holds one decoded row, a bounded buffer and where every
// 64th row lies (an eighth of a byte a row), whatever the size of the result. A result opened to be read forward only keeps no row it has passed: the
// rows read ahead at open (at most a window of them) and the current one, and no file.
//
// The current row's encoded bytes live on SQLite's heap, so that the engine's memory limit counts
// them beside the statement that made them: a row that cannot be handed out within it is
// ORA-04030.
//
// A statement still being read holds the database's read lock and would see later changes of its
// own connection; so before anything but a read runs, settlePending() reads every pending result
// to its end (the result stays as it was when it was opened, as if it had been read whole).

#include "platform/db/dialect/Dialect.h"
#include "platform/db/limits/Limits_p.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstring>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace db::detail {

// Bytes appended at the end and read back anywhere. Up to `bound` of the newest bytes stay in
// memory; past it they go to an unnamed temporary file (created on first need, removed on close).
class SpillBuffer {
public:
    static constexpr size_t kDefaultBound = size_t(256) << 10;
    explicit SpillBuffer(size_t bound = kDefaultBound) : bound_(bound) {}
    ~SpillBuffer();
    SpillBuffer(const SpillBuffer&) = delete;
    SpillBuffer& operator=(const SpillBuffer&) = delete;

    size_t bound() const { return bound_; }
    uint64_t size() const { return spilled_ + tail_.size(); }
    uint64_t spilled() const { return spilled_; }
    // Throws db::Error (ORA-01652) when the file cannot be written. A piece larger than the bound
    // goes to the file at once, without a copy in memory.
    void append(const char* p, size_t n) { append(nullptr, 0, p, n); }
    // head's h bytes and then p's n bytes, as one piece.
    void append(const char* head, size_t h, const char* p, size_t n);
    // The n bytes at off (appended as one piece); valid until the next call.
    const char* read(uint64_t off, size_t n);

private:
    void spill();
    void write(const char* p, size_t n);
    size_t bound_;
    std::string tail_;      // bytes from spilled_ on
    uint64_t spilled_ = 0;  // bytes in the file
    int fd_ = -1;
    std::string window_;    // a piece of the file read back
    uint64_t windowOff_ = 0;
};

// Bytes on SQLite's heap (inside the engine's memory limit); grows only by reserve().
class RowBuffer {
public:
    RowBuffer() = default;
    ~RowBuffer();
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;
    // Room for n bytes, the old ones dropped; fails with ORA-04030 when the limit refuses it.
    void reset(size_t n);
    void push(char c) { p_[n_++] = c; }
    void append(const char* p, size_t n)
    {
        if (n)
            std::memcpy(p_ + n_, p, n);
        n_ += n;
    }
    const char* data() const { return p_; }
    size_t size() const { return n_; }

private:
    char* p_ = nullptr;
    size_t n_ = 0, cap_ = 0;
};

struct Cell {
    uint8_t type;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    union {
        int64_t i;
        double d;
        struct {
            uint32_t off, len;  // in the decoded row's bytes
        } t;
    };
};

struct Column {
    QString name;
    int type;               // a db::FieldType
    bool declared = false;  // the type comes from the column's declaration, not from its values
};

class ResultSet {
public:
    // Reads ahead a few rows (all of a small result); fails with the statement's error.
    // own: a statement prepared for this result alone (else st belongs to program's cache).
    // forwardOnly: rows are read once, in order (see above).
    ResultSet(std::shared_ptr<Program> program, std::shared_ptr<Stmt> own, sqlite3_stmt* st,
              bool forwardOnly = false);
    ~ResultSet();
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    const std::vector<Column>& columns() const { return columns_; }
    int rowsRead() const { return rows_; }
    bool complete() const { return st_ == nullptr; }
    // Reads on until the row exists or the rows end; a failure while reading is thrown here.
    bool hasRow(int row);
    int count();  // every row read
    void readAll();
    sqlite3* statementDb() const { return st_ ? sqlite3_db_handle(st_) : nullptr; }

    // The cells of a row that exists (hasRow); valid until another row is decoded. A forward-only
    // result fails with a row it no longer holds.
    const Cell& cell(int row, int col);
    const char* bytes(const Cell& c) const { return data_ + c.t.off; }
    bool forwardOnly() const { return forward_; }

    std::unordered_map<size_t, QVariant> overrides;    // cached updates, by row * columns + column
    std::unordered_map<std::string, QDateTime> dates;  // date texts already turned into date-times

private:
    bool fetch();  // one more row; false at the end or on a failure (kept in error_)
    void finish();
    void decode(int row);
    void inferTypes();
    void keepRows();

    std::shared_ptr<Program> program_;  // keeps the statement alive
    std::shared_ptr<Stmt> own_;
    sqlite3_stmt* st_;
    std::vector<Column> columns_;
    SpillBuffer store_;
    // Where each row from base_ on lies in store_: every row is stored after its length (four
    // bytes), and only the offset of every 64th row is held in memory; a row is found from the
    // one before it or from its block's first. A forward-only result stores only the rows it
    // reads ahead at open; the rows it reads after them are held in row_ alone.
    void storeRow();
    uint32_t storedLength(uint64_t at);
    int base_ = 0;
    int stored_ = 0;         // rows base_ .. base_ + stored_ - 1 are in store_
    bool forward_ = false;
    bool storing_ = true;    // rows read go to store_
    bool readingAhead_ = true;  // in the constructor
    bool newestInRow_ = false;  // row_ holds the newest row read
    std::pair<uint64_t, size_t> span(int row);
    std::vector<uint64_t> blockStart_;
    int nextRow_ = -1;       // the row stored right after the last one found, and where it lies
    uint64_t nextAt_ = 0;
    int rows_ = 0;
    RowBuffer row_;                   // the newest row read, encoded
    const char* data_ = nullptr;      // the decoded row's bytes (in row_ or store_)
    std::vector<Cell> cells_;
    int decoded_ = -1;
    QString error_;
    bool inPending_ = false;
};

// Reads every pending result to its end (all connections, or those of db).
void settlePending(sqlite3* db = nullptr);

} // namespace db::detail
