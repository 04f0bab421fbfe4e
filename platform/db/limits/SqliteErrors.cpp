// SQLite's failures in the words of the dialect: every error a connection raises carries an
// ORA- code, the one Oracle gives for the same fault where there is one, else a generic one with
// SQLite's text after it.
#include "platform/db/limits/Limits_p.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace db::detail {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A full disk is the temporary folder's when that folder has (next to) no room left.
bool tempFolderFull(std::string& folder)
{
    folder = tempFolder();
    struct statvfs fs;
    return ::statvfs(folder.c_str(), &fs) == 0 && uint64_t(fs.f_bavail) * fs.f_frsize < (uint64_t(1) << 20);
}

// The text after prefix, when s starts with it.
bool after(std::string_view s, std::string_view prefix, std::string& rest)
{
    if (!startsWith(s, prefix))
        return false;
    rest = std::string(s.substr(prefix.size()));
    return true;
}

// "table T has N columns but M values were supplied", "N values for M columns": too many values
// or not enough of them.
bool valueCounts(std::string_view msg, std::string& out)
{
    long columns = -1, values = -1;
    if (startsWith(msg, "table ")) {
        const size_t has = msg.find(" has ");
        const size_t but = msg.find(" columns but ");
        if (has == std::string_view::npos || but == std::string_view::npos ||
            msg.find(" values were supplied") == std::string_view::npos)
            return false;
        columns = std::strtol(std::string(msg.substr(has + 5)).c_str(), nullptr, 10);
        values = std::strtol(std::string(msg.substr(but + 13)).c_str(), nullptr, 10);
    } else {
        const size_t v = msg.find(" values for ");
        if (v == std::string_view::npos || msg.find(" columns") == std::string_view::npos || msg.empty() ||
            msg[0] < '0' || msg[0] > '9')
            return false;
        values = std::strtol(std::string(msg).c_str(), nullptr, 10);
        columns = std::strtol(std::string(msg.substr(v + 12)).c_str(), nullptr, 10);
    }
    out = values > columns ? "ORA-00913: too many values" : "ORA-00947: not enough values";
    return true;
}

std::string plainError(std::string_view msg, ErrorPhase phase)
{
    std::string rest;
    if (after(msg, "no such function: ", rest) || after(msg, "no such column: ", rest))
        return "ORA-00904: \"" + rest + "\": invalid identifier";
    if (after(msg, "no such table: ", rest))
        return "ORA-00942: table or view does not exist: " + rest;
    if (after(msg, "wrong number of arguments to function ", rest)) {
        // a function the translation calls in its exact form is named as the user wrote it
        if (startsWith(rest, "ORA_") && rest.size() > 8 && rest.compare(rest.size() - 4, 4, "_X()") == 0)
            rest = rest.substr(4, rest.size() - 8) + "()";
        return "ORA-00909: invalid number of arguments: " + rest;
    }
    // The translation's own functions are named as what the user wrote.
    if (after(msg, "too many arguments on function ", rest)) {
        if (rest == "ORA_CONCAT")
            return "ORA-00939: too many arguments for function: too many terms joined by ||";
        if (rest == "ORA_DECODE")
            return "ORA-00939: too many arguments for function: DECODE";
        return "ORA-00939: too many arguments for function" + (startsWith(rest, "ORA_") ? std::string() : ": " + rest);
    }
    if (startsWith(msg, "misuse of aggregate") || startsWith(msg, "misuse of window function") ||
        msg == "aggregate functions are not allowed in the GROUP BY clause")
        return "ORA-00934: group function is not allowed here";
    if (msg == "integer overflow")
        return "ORA-01426: numeric overflow";
    if (after(msg, "ambiguous column name: ", rest))
        return "ORA-00918: column ambiguously defined: " + rest;
    if (msg == "incomplete input")
        return "ORA-00921: unexpected end of SQL command";
    if (after(msg, "unrecognized token: ", rest))
        return "ORA-00911: invalid character: " + rest;
    if (std::string counts; valueCounts(msg, counts))
        return counts;
    if (startsWith(msg, "SELECTs to the left and right of "))
        return "ORA-01789: query block has incorrect number of result columns";
    if (startsWith(msg, "sub-select returns ") || msg == "row value misused")
        return "ORA-00913: too many values";
    if (msg.find("ORDER BY term out of range") != std::string_view::npos ||
        msg.find("GROUP BY term out of range") != std::string_view::npos)
        return "ORA-01785: ORDER BY item must be the number of a SELECT-list expression";
    if (after(msg, "no such savepoint: ", rest))
        return "ORA-01086: savepoint '" + rest + "' never established in this session or is invalid";
    // CREATE TABLE, INDEX or VIEW, or RENAME, onto a name in use
    if (((startsWith(msg, "table ") || startsWith(msg, "index ") || startsWith(msg, "view ")) &&
         msg.find(" already exists") != std::string_view::npos) ||
        startsWith(msg, "there is already another table or index with this name") ||
        startsWith(msg, "there is already a table named ") || startsWith(msg, "there is already an index named "))
        return "ORA-00955: name is already used by an existing object";
    if (msg == "no tables specified")
        return "ORA-00923: FROM keyword not found where expected";
    if (msg == "ESCAPE expression must be a single character")
        return "ORA-01425: escape character must be character string of length 1";
    if (startsWith(msg, "cannot modify ") && msg.find(" because it is a view") != std::string_view::npos)
        return "ORA-01732: data manipulation operation not legal on this view";
    if (msg == "Cannot add a column with non-constant default")
        return "ORA-03001: unimplemented feature: a column added to a table that has rows with a DEFAULT that is "
               "no constant";
    // What is left is refused while the statement is read (its syntax, a name out of place) or
    // fails while it runs.
    const std::string text(msg);
    return phase == ErrorPhase::Prepare ? "ORA-00900: invalid SQL statement: " + text
                                        : "ORA-00604: error occurred at recursive SQL level 1: " + text;
}

} // namespace

// SQLite's Unix layer takes the first of these that is a writable folder.
std::string tempFolder()
{
    for (const char* name : {"SQLITE_TMPDIR", "TMPDIR"}) {
        const char* v = std::getenv(name);
        if (v && *v && ::access(v, W_OK | X_OK) == 0)
            return v;
    }
    for (const char* dir : {"/var/tmp", "/usr/tmp", "/tmp"})
        if (::access(dir, W_OK | X_OK) == 0)
            return dir;
    return ".";
}

std::string oraMessage(int code, const char* message, ErrorPhase phase)
{
    const std::string_view msg = message ? message : "";
    if (startsWith(msg, "ORA-"))
        return std::string(msg);  // the engine's own functions fail in these words already
    std::string rest;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    case SQLITE_CONSTRAINT:
        switch (code) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            after(msg, "UNIQUE constraint failed: ", rest);
            return "ORA-00001: unique constraint (" + rest + ") violated";
        case SQLITE_CONSTRAINT_NOTNULL:
            after(msg, "NOT NULL constraint failed: ", rest);
            return "ORA-01400: cannot insert NULL into (" + rest + ")";
        case SQLITE_CONSTRAINT_CHECK:
            after(msg, "CHECK constraint failed: ", rest);
            return "ORA-02290: check constraint (" + rest + ") violated";
        default:
            return "ORA-02290: check constraint violated: " + std::string(msg);
        }
    case SQLITE_MISMATCH:
        return "ORA-01722: invalid number";
    case SQLITE_READONLY:
        return "ORA-16000: database open for read-only access";
    case SQLITE_FULL: {
        std::string folder;
        if (tempFolderFull(folder))
            return "ORA-01652: unable to extend temp segment: the temporary folder '" + folder + "' is full";
        return "ORA-01653: unable to extend table: " + std::string(msg);
    }
    case SQLITE_IOERR:
        return "ORA-27072: File I/O error: " + std::string(msg);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "ORA-01578: data block corrupted: " + std::string(msg);
    case SQLITE_CANTOPEN:
        return "ORA-27041: unable to open file: " + std::string(msg);
    case SQLITE_RANGE:
        return "ORA-01006: bind variable does not exist";
    default:
        return plainError(msg, phase);
    }
}

namespace {

// Whether a failed write of the connection came from the file size limit: a write past it fails
// with EFBIG, which SQLite keeps only where no other call has come between (its shared-memory
// file); else a file of the connection (a schema, its log or journal) stands within one write of
// the limit.
bool pastFileSizeLimit(sqlite3* db)
{
    const rlim_t limit = fileSizeLimit();
    if (limit == 0)
        return false;
    if (sqlite3_system_errno(db) == EFBIG)
        return true;
    constexpr rlim_t kWrite = 64 << 10;  // more than a page of the log with its header
    for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i) {
        const char* file = sqlite3_db_filename(db, name);
        if (!file || !*file)
            continue;
        for (const char* suffix : {"", "-wal", "-journal"}) {
            struct stat st{};
            if (::stat((std::string(file) + suffix).c_str(), &st) == 0 && rlim_t(st.st_size) + kWrite > limit)
                return true;
        }
    }
    return false;
}

} // namespace

QString errorText(sqlite3* db, ErrorPhase phase, sqlite3_stmt* st)
{
    const int code = sqlite3_extended_errcode(db) & 0xff;
    if (code == SQLITE_FULL && st && sqlite3_stmt_readonly(st))
        return QStringLiteral("ORA-01652: unable to extend temp segment: the temporary folder '%1' is full")
            .arg(QString::fromStdString(tempFolder()));
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && pastFileSizeLimit(db))
        return QStringLiteral("ORA-27072: File I/O error: a file would grow past the process's file size limit "
                              "(ulimit -f: %1 bytes)")
            .arg(QString::number(fileSizeLimit()));
    // memory refused to a step that went on past the limit
    if (code == SQLITE_INTERRUPT || (code == SQLITE_NOMEM && EngineCall::overdue()))
        return QStringLiteral("ORA-01013: user requested cancel of current operation "
                              "(the statement ran longer than its time limit)");
    switch (code) {
    case SQLITE_TOOBIG:
        // the engine's functions name the value's bound; SQLite's refusal may be a value's or a
        // row's, as it is stored or sorted (a record of the row's values)
        if (std::strncmp(sqlite3_errmsg(db), "ORA-", 4) == 0)
            return QString::fromUtf8(sqlite3_errmsg(db));
        return QStringLiteral("ORA-01489: result of string concatenation is too long (a value holds at most %1 "
                              "bytes, and so does a row with all its values, as it is stored or sorted)")
            .arg(kValueLimit);
    case SQLITE_NOMEM:
        return QStringLiteral("ORA-04030: out of process memory (the engine's limit is %1 MB)")
            .arg(sqlite3_hard_heap_limit64(-1) >> 20);
    case SQLITE_AUTH:
        return QStringLiteral("ORA-01031: insufficient privileges");
    default:
        break;
    }
    return QString::fromStdString(oraMessage(sqlite3_extended_errcode(db), sqlite3_errmsg(db), phase));
}

} // namespace db::detail
