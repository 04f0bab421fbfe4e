// What a connection knows of its server: the catalogue and the clock offset, read again when a file
// changed; the tables, views and global temporary tables; the database-side routines.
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

// The catalogue and the clock offset are read again when system.db changed, through another
// connection (PRAGMA data_version) or through this one (a program that writes it).
void Handle::checkCatalogue()
{
    if (!versionStmt_) {
        Internal in(*this);
        versionStmt_ = prepare("PRAGMA main.data_version");
    }
    if (catalogueHeld_ && versionKnown_ && !sqlite3_get_autocommit(db_))
        return;
    long long v = dataVersion_;
    if (!versionKnown_ || (mayHaveMoved("main") && fileMoved("main", mainLog_))) {
        if (sqlite3_step(versionStmt_->st) == SQLITE_ROW)
            v = sqlite3_column_int64(versionStmt_->st, 0);
        sqlite3_reset(versionStmt_->st);
        mainLog_.mapped = mainLog_.wal;
    }
    const bool tablesChanged = schemasChanged();
    catalogueHeld_ = holdsEverySchema();
    if (versionKnown_ && v == dataVersion_) {
        if (tablesChanged) {
            cache_.clear();
            columns_.clear();
            columnsKnown_.clear();
            views_.clear();
        }
        return;
    }
    versionKnown_ = true;
    dataVersion_ = v;
    cache_.clear();
    routines_.clear();
    routineIndex_.clear();
    routinesLoaded_ = false;
    columns_.clear();
    columnsKnown_.clear();
    views_.clear();
    Internal in(*this);
    loadTempTables();
    offset_ = 0;
    auto st = prepare("SELECT value FROM main.sys_settings WHERE name = 'clock_offset_seconds'", false);
    if (sqlite3_step(st->st) == SQLITE_ROW)
        offset_ = sqlite3_column_int64(st->st, 0);
}

// Whether a schema may have changed since this connection last looked. Not while a transaction
// holds the schema's read: what it reads then (a snapshot of the log, or a shared lock that keeps
// writers out) moves only with this connection's own programs, which forget what they change
// (forgetCatalogue). Outside a transaction every statement looks again.
bool Handle::mayHaveMoved(const char* schema) const
{
    return sqlite3_get_autocommit(db_) || sqlite3_txn_state(db_, schema) == SQLITE_TXN_NONE;
}

// Whether a transaction holds the read of main and of every attached schema: then none of them
// moves until it ends (transactionEnded), but through this connection. Known once per transaction,
// for SQLite finds a schema's state by its name.
bool Handle::holdsEverySchema() const
{
    if (mayHaveMoved("main"))
        return false;
    for (const std::string& schema : schemas_)
        if (mayHaveMoved(schema.c_str()))
            return false;
    return true;
}

int Handle::transactionEnded(void* self)
{
    Handle* h = static_cast<Handle*>(self);
    h->catalogueHeld_ = false;
    h->guardsInTransaction_ = false;
    return 0;  // the commit goes on
}

// Whether a schema's definitions changed since the last look, through any connection: each file's
// schema version moves with every CREATE, ALTER and DROP in it.
bool Handle::schemasChanged()
{
    Internal in(*this);
    bool changed = false;
    for (size_t i = 0; i < schemaVersions_.size(); ++i) {
        auto& [st, seen] = schemaVersions_[i];
        if (!mayHaveMoved(schemas_[i].c_str()) || !fileMoved(schemas_[i].c_str(), schemaLogs_[i]))
            continue;
        long long v = 0;
        if (sqlite3_step(st->st) == SQLITE_ROW)
            v = sqlite3_column_int64(st->st, 0);
        sqlite3_reset(st->st);
        schemaLogs_[i].mapped = schemaLogs_[i].wal;
        changed = changed || v != seen;
        seen = v;
    }
    return changed;
}

// Whether a file may have changed since the last look: false only where the header of its
// write-ahead log index is as that look left it. Every commit to the file, through any connection
// of any process, writes that header (its change counter, its last frame, or the log's new salt
// after a restart), so an unchanged header is an unchanged file, and the look costs no lock and no
// read transaction. The index is SQLite's own mapping, reached through the file's shared-memory
// method once SQLite has mapped it (a statement has read the file in WAL mode). A file in another
// mode, or a header being written (its two copies differ), counts as moved.
bool Handle::fileMoved(const char* schema, LogLook& look)
{
    if (!look.mapped)
        return true;
    sqlite3_file* file = nullptr;
    volatile void* index = nullptr;
    if (sqlite3_file_control(db_, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap ||
        file->pMethods->xShmMap(file, 0, 32768, 0, &index) != SQLITE_OK || !index) {
        look.known = false;
        return true;
    }
    // the header's two copies, in words (the mapping is page-aligned): a writer writes the
    // second, then the first
    constexpr size_t kWords = sizeof look.header / sizeof look.header[0];
    const volatile uint64_t* copies = static_cast<const volatile uint64_t*>(index);
    uint64_t first[kWords], second[kWords];
    for (size_t i = 0; i < kWords; ++i)
        first[i] = copies[i];
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (size_t i = 0; i < kWords; ++i)
        second[i] = copies[kWords + i];
    const bool whole = std::memcmp(first, second, sizeof first) == 0 &&
                       reinterpret_cast<const unsigned char*>(first)[12] != 0;  // isInit
    const bool same = whole && look.known && std::memcmp(first, look.header, sizeof first) == 0;
    if (!same) {
        std::memcpy(look.header, first, sizeof first);
        look.known = whole;
    }
    return !same;
}

// A program of this connection changed the catalogue or a definition: all is read again at the
// next statement, and each schema's version counts as unseen, so that a rollback that takes the
// change back is followed too.
void Handle::forgetCatalogue()
{
    versionKnown_ = false;
    for (auto& version : schemaVersions_)
        version.second = -1;
    for (LogLook& look : schemaLogs_)
        look.known = false;
    mainLog_.known = false;
}

// Each global temporary table of the catalogue gets a table of this connection's own in the
// schema temp, so that no other connection (nor what is left of one) reaches its rows.
void Handle::loadTempTables()
{
    if (!catalogueTables_.count("sys_temp_tables"))
        return;  // a server made before the catalogue knew them
    auto st = prepare("SELECT upper(owner) || '.' || upper(name), columns FROM main.sys_temp_tables", false);
    int rc;
    while ((rc = sqlite3_step(st->st)) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0));
        const unsigned char* columns = sqlite3_column_text(st->st, 1);
        createTempTable(name, columns ? reinterpret_cast<const char*>(columns) : "");
    }
    if (rc != SQLITE_DONE)
        fail(st->st);
}

void Handle::createTempTable(const std::string& name, const std::string& columns)
{
    const size_t dot = name.find('.');
    const std::string table = tempTableName(name.substr(0, dot), name.substr(dot + 1));
    auto st = prepare("CREATE TEMP TABLE IF NOT EXISTS " + table + " (" + columns + ")", false);
    if (sqlite3_step(st->st) != SQLITE_DONE)
        fail(st->st);
    tempTables_.insert(name);
}

bool Handle::isTempTable(std::string_view owner, std::string_view name)
{
    std::string key;
    key.append(owner).append(".").append(name);
    return tempTables_.count(key) != 0;
}

const std::vector<TableColumn>* Handle::tableColumns(std::string_view owner, std::string_view name)
{
    std::string key;
    key.append(owner).append(".").append(name);
    if (const auto it = columnsKnown_.find(key); it != columnsKnown_.end())
        return it->second ? &columns_[key] : nullptr;
    const bool temp = isTempTable(owner, name);
    std::vector<TableColumn> cols;
    try {
        Internal in(*this);
        auto st = prepare("SELECT name, type, \"notnull\" FROM pragma_table_info(?1, ?2)", false);
        const std::string table = temp ? key : std::string(name);
        const std::string schema = temp ? std::string("temp") : std::string(owner);
        sqlite3_bind_text(st->st, 1, table.c_str(), int(table.size()), SQLITE_TRANSIENT);
        if (!schema.empty())  // no owner: the table SQLite finds by the name alone
            sqlite3_bind_text(st->st, 2, schema.c_str(), int(schema.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st->st) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0));
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st->st, 1));
            cols.push_back({asciiUpper(n ? n : ""), parseColumnType(t ? t : "")});
            cols.back().type.notNull = sqlite3_column_int(st->st, 2) != 0;
        }
        if (!cols.empty() && !temp && viewSql(owner, name))
            for (TableColumn& c : cols)
                c.type.viewed = true;
    } catch (const Error&) {
        cols.clear();  // no such schema: no such table
    }
    const bool known = !cols.empty();
    columnsKnown_[key] = known;
    if (!known)
        return nullptr;
    return &(columns_[key] = std::move(cols));
}

// The text SQLite keeps of the view owner.name, or none for a table or a name it does not know.
// Read off the schema's own catalogue: SQLite's list of tables prepares every view of every
// schema to count its columns.
std::optional<std::string> Handle::viewSql(std::string_view owner, std::string_view name)
{
    std::vector<std::string> schemas;  // where SQLite looks for the name, in order
    if (owner.empty()) {
        schemas = {"temp", "main"};
        schemas.insert(schemas.end(), schemas_.begin(), schemas_.end());
    } else if (std::find(schemas_.begin(), schemas_.end(), asciiUpper(owner)) != schemas_.end()) {
        schemas.push_back(asciiUpper(owner));
    }
    const std::string table(name);
    Internal in(*this);
    for (const std::string& schema : schemas) {
        auto st = prepare("SELECT type, sql FROM \"" + schema + "\".sqlite_schema WHERE type IN ('table', 'view') "
                          "AND name = ?1 COLLATE NOCASE",
                          false);
        sqlite3_bind_text(st->st, 1, table.c_str(), int(table.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st->st) != SQLITE_ROW)
            continue;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(st->st, 1));
        if (type && std::string_view(type) == "view" && sql)
            return std::string(sql);
        return std::nullopt;
    }
    return std::nullopt;
}

const detail::ViewExpansion* Handle::viewExpansion(std::string_view owner, std::string_view name)
{
    std::string key;
    key.append(owner).append(".").append(name);
    if (const auto it = views_.find(key); it != views_.end())
        return it->second ? &*it->second : nullptr;
    views_[key];  // none while it is measured: a view that reads itself counts nothing
    std::optional<std::string> sql;
    try {
        sql = viewSql(owner, name);
    } catch (const Error&) {
        return nullptr;
    }
    if (!sql)
        return nullptr;
    detail::ViewExpansion v = detail::viewExpansion(*sql, *this);
    // its columns as SQLite names them (a view may name them in a list of its own): by position
    // where the query gives each, else by name
    if (const auto* cols = tableColumns(owner, name); cols && cols->size() == v.columns.size())
        for (size_t i = 0; i < cols->size(); ++i)
            v.columns[i].first = (*cols)[i].name;
    return &*(views_[key] = std::move(v));
}

bool Handle::bindIsNumber(std::string_view name)
{
    return numberBinds_ && numberBinds_->count(std::string(name)) != 0;
}

// CREATE GLOBAL TEMPORARY TABLE: recorded in the catalogue, where every connection finds it.
void Handle::defineTempTable(const Step& s)
{
    if (!admin_)
        refuse("ORA-01031: insufficient privileges");
    Internal in(*this);
    const size_t dot = s.name.find('.');
    const std::string owner = s.name.substr(0, dot), table = s.name.substr(dot + 1);
    auto schema = prepare("SELECT 1 FROM pragma_database_list WHERE upper(name) = ?1 AND name NOT IN ('main', 'temp')",
                          false);
    sqlite3_bind_text(schema->st, 1, owner.c_str(), int(owner.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(schema->st) != SQLITE_ROW)
        refuse("ORA-01918: user '" + owner + "' does not exist");
    auto taken = prepare("SELECT 1 FROM main.sys_temp_tables WHERE upper(owner) = ?1 AND upper(name) = ?2 "
                         "UNION ALL SELECT 1 FROM \"" + owner + "\".sqlite_schema WHERE upper(name) = ?2",
                         false);
    sqlite3_bind_text(taken->st, 1, owner.c_str(), int(owner.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(taken->st, 2, table.c_str(), int(table.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(taken->st) == SQLITE_ROW)
        refuse("ORA-00955: name is already used by an existing object");
    auto add = prepare("INSERT INTO main.sys_temp_tables(owner, name, columns) VALUES (?1, ?2, ?3)", false);
    sqlite3_bind_text(add->st, 1, owner.c_str(), int(owner.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(add->st, 2, table.c_str(), int(table.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(add->st, 3, s.sql.c_str(), int(s.sql.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(add->st) != SQLITE_DONE)
        fail(add->st);
    createTempTable(s.name, s.sql);
}

void Handle::loadRoutines()
{
    if (routinesLoaded_)
        return;
    Internal in(*this);
    auto st = prepare("SELECT owner, ifnull(package, ''), name, kind, ifnull(params, ''), body FROM main.sys_routines",
                      false);
    auto col = [&](int c) {
        const unsigned char* t = sqlite3_column_text(st->st, c);
        return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st->st, c)))
                 : std::string();
    };
    int rc;
    while ((rc = sqlite3_step(st->st)) == SQLITE_ROW) {
        Routine r;
        r.owner = asciiUpper(col(0));
        r.package = asciiUpper(col(1));
        r.name = asciiUpper(col(2));
        r.function = asciiUpper(col(3)) == "FUNCTION";
        const std::string params = col(4);
        size_t start = 0;
        while (start <= params.size()) {
            size_t e = params.find(',', start);
            if (e == std::string::npos)
                e = params.size();
            std::string p = params.substr(start, e - start);
            p.erase(0, p.find_first_not_of(" \t\r\n"));
            p.erase(p.find_last_not_of(" \t\r\n") + 1);
            if (!p.empty())
                r.params.push_back(asciiUpper(p));
            start = e + 1;
        }
        r.body = col(5);
        routineIndex_[r.owner + "." + r.package + "." + r.name] = int(routines_.size());
        routines_.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        fail(st->st);
    routinesLoaded_ = true;
}

int Handle::findRoutine(std::string_view owner, std::string_view package, std::string_view name)
{
    loadRoutines();
    std::string key;
    key.reserve(owner.size() + package.size() + name.size() + 2);
    key.append(owner).append(".").append(package).append(".").append(name);
    auto it = routineIndex_.find(key);
    return it == routineIndex_.end() ? -1 : it->second;
}

const Routine& Handle::routine(int index) { return routines_.at(size_t(index)); }

} // namespace db
