// What a connection lets a statement do: SQLite asks the authorizer at every action it prepares.
#include "platform/db/connection/Connection.h"
#include "platform/db/connection/ConnectionSupport_p.h"
#include "platform/db/limits/Limits_p.h"
#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/SqlLexer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using namespace detail;

namespace {


bool changesCatalogueShape(int action)
{
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
        return true;
    default:
        return false;
    }
}

std::string lower(const char* s)
{
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}


} // namespace

// The SQLite built-ins a logged-on connection may call: plain value, text, date and aggregate
// functions. Everything else (tokenizer hooks, extension loading, introspection, memory-hungry
// generators) is refused; the dialect's own functions are allowed by registration.
const std::set<std::string>& detail::builtinsAllowed()
{
    static const std::set<std::string> names = {
        "abs", "avg", "ceil", "ceiling", "char", "coalesce", "count", "cume_dist", "date", "datetime",
        "dense_rank", "exp", "first_value", "floor", "glob", "group_concat", "hex", "ifnull", "iif", "instr",
        "julianday", "lag", "last_value", "lead", "length", "like", "likelihood", "likely", "ln", "log",
        "log10", "lower", "ltrim", "max", "min", "mod", "nth_value", "ntile", "nullif", "percent_rank",
        "pow", "power", "random", "rank", "replace", "round", "row_number", "rtrim", "sign", "sqrt",
        "strftime", "substr", "substring", "sum", "time", "total", "trim", "trunc", "typeof", "unicode",
        "unixepoch", "unlikely", "upper"};
    return names;
}

int Handle::authorize(void* self, int action, const char* a1, const char* a2, const char* dbName, const char*)
{
    Handle* h = static_cast<Handle*>(self);
    const bool main = dbName && strcasecmp(dbName, "main") == 0;
    if (main && changesCatalogueShape(action))
        h->sawMainWrite_ = true;
    if (action == SQLITE_CREATE_TABLE || action == SQLITE_DROP_TABLE || action == SQLITE_ALTER_TABLE ||
        action == SQLITE_CREATE_TEMP_TABLE || action == SQLITE_DROP_TEMP_TABLE)
        h->sawTableChange_ = true;
    if (h->internal_ || h->admin_)
        return SQLITE_OK;
    return h->userMay(action, a1, a2, dbName) ? SQLITE_OK : SQLITE_DENY;
}

// A logged-on connection runs queries, DML on the schemas and its own session tables, and the
// allowed functions; it never sees the catalogue (system.db) and changes nothing of its shape,
// its settings or its locking.
bool Handle::userMay(int action, const char* a1, const char* a2, const char* dbName) const
{
    const bool main = dbName && strcasecmp(dbName, "main") == 0;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return true;
    case SQLITE_READ:
        // count(*) names the table without its database; every schema's own sqlite_ tables
        // (definitions, statistics) are the catalogue's as well
        return !main && (dbName || !catalogueTables_.count(lower(a1))) && strncasecmp(a1 ? a1 : "", "sqlite_", 7) != 0;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return dbName && !main;
    case SQLITE_FUNCTION:
        return functionsAllowed_.count(lower(a2)) != 0;
    case SQLITE_PRAGMA:
        // the engine's own check for catalogue changes, prepared again after a schema change
        return lower(a1) == "data_version" && !a2;
    default:
        return false;
    }
}

} // namespace db
