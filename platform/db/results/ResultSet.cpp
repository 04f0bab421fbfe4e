#include "platform/db/results/ResultSet_p.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include "platform/db/dialect/SqlLexer.h"
#include "platform/db/dialect/SqlLexer.h"
#include "platform/db/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <set>
#include <stdlib.h>
#include <unistd.h>

namespace db::detail {

// ---- SpillBuffer

namespace {

constexpr uint64_t kWindow = 64 * 1024;

// Oracle's words for a temporary segment that cannot grow, then the system's reason: past the
// process's file size limit (ulimit -f) that limit, not EFBIG's "File too large".
[[noreturn]] void fileFailure(const char* what)
{
    const int error = errno;
    const unsigned long long limit = error == EFBIG ? detail::fileSizeLimit() : 0;
    const QString reason = limit ? QStringLiteral("it would grow past the process's file size limit (ulimit -f: %1 bytes)")
                                       .arg(QString::number(limit))
                                 : QString::fromLocal8Bit(std::strerror(error));
    throw Error(QStringLiteral("ORA-01652: unable to extend temp segment: cannot %1 the temporary file of a "
                               "result in '%2': %3")
                    .arg(QLatin1String(what), temporaryFolder(), reason));
}

} // namespace

SpillBuffer::~SpillBuffer()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void SpillBuffer::append(const char* head, size_t h, const char* p, size_t n)
{
    if (!tail_.empty() && tail_.size() + h + n > bound_)
        spill();
    if (h + n > bound_) {
        if (h)
            write(head, h);
        write(p, n);
        return;
    }
    tail_.append(head, h);
    tail_.append(p, n);
}

void SpillBuffer::spill()
{
    write(tail_.data(), tail_.size());
    tail_.clear();
}

void SpillBuffer::write(const char* p, size_t n)
{
    if (fd_ < 0) {
        const QString folder = temporaryFolder();
        if (folder.isEmpty())
            throw Error(QStringLiteral("ORA-01652: unable to extend temp segment: no folder for the temporary file of "
                                       "a result: ") +
                        temporaryFolderProblem());
        QByteArray path = QFile::encodeName(folder + QStringLiteral("/kelbo-rows-XXXXXX"));
        fd_ = ::mkstemp(path.data());  // mode 0600
        if (fd_ < 0)
            fileFailure("create");
        ::unlink(path.constData());
    }
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::pwrite(fd_, p + done, n - done, off_t(spilled_ + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w == 0)
            errno = ENOSPC;
        if (w <= 0)
            fileFailure("write");
        done += size_t(w);
    }
    spilled_ += n;
}

// ---- RowBuffer

RowBuffer::~RowBuffer() { sqlite3_free(p_); }

void RowBuffer::reset(size_t n)
{
    n_ = 0;
    if (n <= cap_ && cap_ <= std::max<size_t>(n * 4, 1 << 16))
        return;
    // A large buffer is given back when a small row follows it.
    sqlite3_free(p_);
    p_ = nullptr;
    cap_ = 0;
    p_ = static_cast<char*>(sqlite3_malloc64(std::max<size_t>(n, 64)));
    if (!p_)
        throw Error(QStringLiteral("ORA-04030: out of process memory (a row of %1 bytes does not fit within "
                                   "the engine's limit of %2 MB)")
                        .arg(n)
                        .arg(sqlite3_hard_heap_limit64(-1) >> 20));
    cap_ = std::max<size_t>(n, 64);
}


const char* SpillBuffer::read(uint64_t off, size_t n)
{
    if (off >= spilled_)
        return tail_.data() + (off - spilled_);
    if (off >= windowOff_ && off + n <= windowOff_ + window_.size())
        return window_.data() + (off - windowOff_);
    // Aligned windows serve reading backwards as well as forwards.
    const uint64_t start = off & ~(kWindow - 1);
    const uint64_t len = std::min<uint64_t>(spilled_ - start, off + n - start + kWindow);
    window_.resize(size_t(len));
    size_t done = 0;
    while (done < len) {
        const ssize_t r = ::pread(fd_, window_.data() + done, size_t(len) - done, off_t(start + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            window_.clear();
            fileFailure("read");
        }
        done += size_t(r);
    }
    windowOff_ = start;
    return window_.data() + (off - start);
}

// ---- row encoding: per cell a type byte, then an integer as a zigzag varint, a float's 8
// bytes, or a text's or blob's length as a varint and its bytes.

namespace {

constexpr size_t kMaxVarint = 10;
constexpr size_t kLengthBytes = sizeof(uint32_t);  // before each stored row: its length

void putVarint(RowBuffer& out, uint64_t v)
{
    while (v >= 0x80) {
        out.push(char(v | 0x80));
        v >>= 7;
    }
    out.push(char(v));
}

uint64_t getVarint(const char*& p)
{
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = uint8_t(*p++);
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return v;
    }
}

// A row's columns into out; cells holds each column's type and length on the way (the row's
// decoding writes them again), so that SQLite is asked each once.
void encodeRow(sqlite3_stmt* st, std::vector<Cell>& cells, RowBuffer& out)
{
    const int cols = int(cells.size());
    size_t n = 0;  // the bytes the encoding takes at most
    for (int c = 0; c < cols; ++c) {
        Cell& cell = cells[size_t(c)];
        cell.type = uint8_t(sqlite3_column_type(st, c));
        n += 1 + kMaxVarint;
        if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
            cell.t.len = uint32_t(sqlite3_column_bytes(st, c));
            n += cell.t.len;
        }
    }
    out.reset(n);
    for (int c = 0; c < cols; ++c) {
        const Cell& cell = cells[size_t(c)];
        out.push(char(cell.type));
        switch (cell.type) {
        case SQLITE_INTEGER: {
            const auto i = sqlite3_column_int64(st, c);
            putVarint(out, (uint64_t(i) << 1) ^ uint64_t(i >> 63));
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(st, c);
            char b[sizeof d];
            std::memcpy(b, &d, sizeof d);
            out.append(b, sizeof d);
            break;
        }
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            putVarint(out, cell.t.len);
            out.append(t, cell.t.len);
            break;
        }
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(st, c));
            putVarint(out, cell.t.len);
            if (cell.t.len)
                out.append(b, cell.t.len);
            break;
        }
        default:
            break;
        }
    }
}

void decodeRow(const char* row, std::vector<Cell>& cells)
{
    const char* p = row;
    for (Cell& cell : cells) {
        cell.type = uint8_t(*p++);
        switch (cell.type) {
        case SQLITE_INTEGER: {
            const uint64_t z = getVarint(p);
            cell.i = int64_t(z >> 1) ^ -int64_t(z & 1);
            break;
        }
        case SQLITE_FLOAT:
            std::memcpy(&cell.d, p, sizeof cell.d);
            p += sizeof cell.d;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const uint64_t len = getVarint(p);
            cell.t.off = uint32_t(p - row);
            cell.t.len = uint32_t(len);
            p += len;
            break;
        }
        default:
            cell.i = 0;
            break;
        }
    }
}

FieldType typeFromDecl(const char* decl)
{
    if (!decl)
        return FieldType::Unknown;
    const std::string d = asciiUpper(decl);
    auto has = [&d](const char* s) { return d.find(s) != std::string::npos; };
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return FieldType::String;
    if (has("BLOB") || has("RAW"))
        return FieldType::Blob;
    if (has("DATE") || has("TIME"))
        return FieldType::DateTime;
    if (has("INT") || has("NUM") || has("DEC") || has("REAL") || has("FLOA") || has("DOUB"))
        return FieldType::Float;
    return FieldType::Unknown;
}

// Rows read at open: all of a small result, and enough to tell the types of computed columns.
constexpr int kReadAhead = 1000;

std::set<ResultSet*>& pendingSets()
{
    static auto* s = new std::set<ResultSet*>;
    return *s;
}

int stepping = 0;  // > 0 while a statement of a result steps (routines run inside it)

} // namespace

// ---- ResultSet

ResultSet::ResultSet(std::shared_ptr<Program> program, std::shared_ptr<Stmt> own, sqlite3_stmt* st,
                     bool forwardOnly)
    : program_(std::move(program)), own_(std::move(own)), st_(st), forward_(forwardOnly)
{
    const int cols = sqlite3_column_count(st_);
    columns_.reserve(size_t(cols));
    // The declared types are read now: SQLite frees their texts when stepping re-prepares the
    // statement after a schema change.
    for (int c = 0; c < cols; ++c) {
        const FieldType t = typeFromDecl(sqlite3_column_decltype(st_, c));
        columns_.push_back({QString::fromUtf8(sqlite3_column_name(st_, c)), int(t), t != FieldType::Unknown});
    }
    cells_.resize(size_t(cols));
    pendingSets().insert(this);
    inPending_ = true;
    for (int i = 0; i < kReadAhead && storing_ && fetch(); ++i) {
    }
    if (!error_.isEmpty())
        throw Error(error_);
    inferTypes();
    readingAhead_ = false;
    if (forward_)
        storing_ = false;  // only the rows read ahead are kept
}

ResultSet::~ResultSet()
{
    if (st_) {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    if (inPending_)
        pendingSets().erase(this);
}

void ResultSet::finish()
{
    if (st_) {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        st_ = nullptr;
    }
    own_.reset();
    program_.reset();
    if (inPending_) {
        pendingSets().erase(this);
        inPending_ = false;
    }
    giveBackMemory();
}

bool ResultSet::fetch()
{
    if (!st_)
        return false;
    const EngineCall call;
    ++stepping;
    const int rc = sqlite3_step(st_);
    --stepping;
    if (rc == SQLITE_DONE) {
        finish();
        return false;
    }
    if (rc != SQLITE_ROW) {
        error_ = errorText(sqlite3_db_handle(st_), ErrorPhase::Run, st_);
        finish();
        return false;
    }
    decoded_ = -1;
    newestInRow_ = false;
    try {
        encodeRow(st_, cells_, row_);
        // Reading ahead forward only, a row that would pass the window ends the reading ahead
        // (it is held in row_ alone): no file.
        if (forward_ && readingAhead_ && storing_ && store_.size() + kLengthBytes + row_.size() > store_.bound())
            storing_ = false;
        if (storing_)
            storeRow();
    } catch (...) {
        finish();
        throw;
    }
    ++rows_;
    newestInRow_ = true;
    decodeRow(row_.data(), cells_);
    data_ = row_.data();
    decoded_ = rows_ - 1;
    return true;
}

bool ResultSet::hasRow(int row)
{
    if (row < 0)
        return false;
    if (row < rowsRead())
        return true;  // read already: no call into the engine
    const EngineCall call;  // reading on to a row is one call, however many rows it takes
    while (row >= rowsRead() && fetch()) {
    }
    if (row < rowsRead())
        return true;
    if (!error_.isEmpty())
        throw Error(error_);
    return false;
}

void ResultSet::readAll()
{
    const EngineCall call;
    keepRows();
    while (fetch()) {
    }
}

// From the newest row on, every row is kept (a forward-only result read to its end so that a
// change can run): the rows it passed are gone; those from the newest on stay readable.
void ResultSet::keepRows()
{
    if (storing_ || !st_)
        return;
    storing_ = true;
    if (rows_ == 0 || !newestInRow_ || rows_ <= base_ + stored_)
        return;  // the newest row is stored already
    if (rows_ - 1 != base_ + stored_) {
        base_ = rows_ - 1;
        stored_ = 0;
        blockStart_.clear();
        nextRow_ = -1;
    }
    storeRow();
}

int ResultSet::count()
{
    hasRow(INT32_MAX);
    return rowsRead();
}

void ResultSet::decode(int row)
{
    if (row == decoded_)
        return;
    const char* p = nullptr;
    if (row == rows_ - 1 && newestInRow_) {
        p = row_.data();
    } else if (row >= base_ && row < base_ + stored_) {
        const auto [start, len] = span(row);
        p = store_.read(start, len);
    } else {
        throw Error(QStringLiteral("Row %1 is no longer held: the query reads its rows forward only").arg(row));
    }
    decodeRow(p, cells_);
    data_ = p;
    decoded_ = row;
}

// The newest row (in row_) after the stored ones.
void ResultSet::storeRow()
{
    const uint64_t at = store_.size();
    const auto len = uint32_t(row_.size());
    char head[kLengthBytes];
    std::memcpy(head, &len, kLengthBytes);
    store_.append(head, kLengthBytes, row_.data(), row_.size());
    if (stored_ % 64 == 0)
        blockStart_.push_back(at);
    ++stored_;
}

uint32_t ResultSet::storedLength(uint64_t at)
{
    uint32_t len;
    std::memcpy(&len, store_.read(at, kLengthBytes), kLengthBytes);
    return len;
}

// A forward pass over stored rows finds each from the one before; any other row is found from its
// block's first, past at most 63 rows' lengths.
std::pair<uint64_t, size_t> ResultSet::span(int row)
{
    uint64_t at;
    if (row == nextRow_) {
        at = nextAt_;
    } else {
        const int i = row - base_;
        at = blockStart_[size_t(i) / 64];
        for (int r = i & ~63; r < i; ++r)
            at += kLengthBytes + storedLength(at);
    }
    const uint32_t len = storedLength(at);
    nextRow_ = row + 1;
    nextAt_ = at + kLengthBytes + len;
    return {at + kLengthBytes, len};
}

const Cell& ResultSet::cell(int row, int col)
{
    decode(row);
    return cells_[size_t(col)];
}

// Field types: the declared type, else what the values of the rows read ahead hold; a column
// without a value there reads as a string.
void ResultSet::inferTypes()
{
    std::vector<size_t> open;
    for (size_t c = 0; c < columns_.size(); ++c)
        if (FieldType(columns_[c].type) == FieldType::Unknown)
            open.push_back(c);
    for (int r = 0; r < rowsRead() && !open.empty(); ++r) {
        decode(r);
        for (size_t k = 0; k < open.size();) {
            const Cell& cell = cells_[open[k]];
            FieldType t = FieldType::Unknown;
            if (cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT)
                t = FieldType::Float;
            else if (cell.type == SQLITE_BLOB)
                t = FieldType::Blob;
            else if (cell.type == SQLITE_TEXT)
                t = isDateText(reinterpret_cast<const unsigned char*>(bytes(cell)), int(cell.t.len))
                        ? FieldType::DateTime
                        : FieldType::String;
            if (t == FieldType::Unknown) {
                ++k;
                continue;
            }
            columns_[open[k]].type = int(t);
            open.erase(open.begin() + std::ptrdiff_t(k));
        }
    }
    for (size_t c : open)
        columns_[c].type = int(FieldType::String);
}

void settlePending(sqlite3* db)
{
    if (stepping)
        return;
    const std::set<ResultSet*> sets = pendingSets();
    for (ResultSet* r : sets)
        if (pendingSets().count(r) && (!db || r->statementDb() == db))
            r->readAll();
}

} // namespace db::detail
