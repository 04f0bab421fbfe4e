#pragma once
// A statement run on a connection's SQLite handle directly, past the translation: what the engine's
// functions do when called with anything at all.

#include <sqlite3.h>

#include <string>

// The first column of the first row as text ("<null>" for NULL), or "!" + SQLite's message.
inline std::string rawResult(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return std::string("!").append(sqlite3_errmsg(db));
    std::string out = "<null>";
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        out = std::string("!").append(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return out;
}
