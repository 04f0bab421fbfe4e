// The guards of typed columns: a table made without them gets them as triggers, added once its file
// can be written; a renamed table's guards name it anew.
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

// A typed column of a table that a build before the guards made (or any definition that came
// without them) gets its guard as a trigger before INSERT and before UPDATE: SQLite cannot add a
// CHECK to a table without rebuilding it, and a trigger is added in place. Tables the engine
// defines carry a CHECK that guards the row (Translator::createTable), which costs less per row
// (a table an earlier build defined, one CHECK per column). Runs
// when the connection opens and after it changed a table; a file that cannot be written now
// (busy, read-only) keeps its tables as they are until a later attempt succeeds. wait: as long
// as a write waits for another connection's lock; else a file that another connection is writing
// is left at once, its guards made this connection's own (TEMP triggers on its tables, which
// need no lock of the file), and tried in the file again before this connection's writes.
bool Handle::guardTables(bool wait)
{
    Internal in(*this);
    // per schema, in schema order: the statement, and the guard as this connection's own trigger
    // (for a file another connection is writing), none for a DROP
    struct Trigger {
        std::string schema, sql, own, temp;  // own: the name of this connection's own twin
    };
    std::vector<Trigger> triggers;
    std::vector<std::array<std::string, 3>> renamed;  // schema, table, its definition naming it anew
    std::vector<std::string> schemas = schemas_;
    schemas.emplace_back("temp");
    const auto quoted = [](std::string_view name) { return detail::quoted(name, '"'); };
    for (const std::string& schema : schemas) {
        // A guard trigger names its table in its errors ('"SCHEMA"."TABLE"."COLUMN"'): one that
        // names another (its table renamed since) is dropped and made again.
        const std::string named = "'''\"" + (schema == "temp" ? std::string() : schema + "\".\"") +
                                  "' || replace(replace(upper(g.tbl_name), '\"', '\"\"'), '''', '''''') || '\".'";
        {
            auto stale = prepare("SELECT g.name FROM \"" + schema + "\".sqlite_schema g WHERE g.type = 'trigger' AND "
                                 "g.name LIKE 'ORA^_GUARD^_%' ESCAPE '^' AND instr(g.sql, " + named + ") = 0",
                                 false);
            while (sqlite3_step(stale->st) == SQLITE_ROW) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stale->st, 0));
                triggers.push_back({schema, "DROP TRIGGER \"" + schema + "\"." + quoted(name ? name : ""), {}, {}});
            }
        }
        // per typed column: whether the table's definition or a trigger on it guards it
        auto st = prepare("SELECT m.name, p.name, p.type, "
                          "instr(lower(m.sql), lower('ora_guard(\"' || replace(p.name, '\"', '\"\"') || '\"')) > 0 OR "
                          "EXISTS (SELECT 1 FROM \"" + schema + "\".sqlite_schema g WHERE g.type = 'trigger' AND "
                          "g.tbl_name = m.name AND instr(g.sql, " + named + ") > 0 AND "
                          "instr(lower(g.sql), lower('ora_guard(new.\"' || replace(p.name, '\"', '\"\"') || '\"')) > 0), "
                          "m.sql FROM \"" + schema + "\".sqlite_schema m, pragma_table_info(m.name, '" + schema + "') p "
                          "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, p.cid",
                          false);
        std::string table, checks, columns, first;
        std::vector<std::string> rowGuarded;  // the table's columns its row guards check
        const auto flush = [&] {
            if (checks.empty())
                return;
            // "SCHEMA"."ORA_GUARD_I_TABLE_FIRSTCOLUMN" and its _U_ twin
            const std::string on = " ON " + quoted(table) + " BEGIN SELECT " + checks + "; END";
            for (const char* when : {"I", "U"}) {
                const std::string event = *when == 'I' ? std::string("BEFORE INSERT") : "BEFORE UPDATE OF " + columns;
                std::string t = "CREATE TRIGGER IF NOT EXISTS \"";
                t.append(schema).append("\".");
                t.append(quoted(std::string("ORA_GUARD_") + when + "_" + table + "_" + first)).append(" ");
                t.append(event).append(on);
                // named apart from the file's guards, which a stale name would drop
                const std::string own = quoted(std::string("ORA_OWN_GUARD_") + when + "_" + schema + "_" + table + "_" + first);
                std::string temp;
                if (schema != "temp")
                    temp = "CREATE TEMP TRIGGER IF NOT EXISTS " + own + " " + event + " ON \"" + schema + "\"." + quoted(table) + " BEGIN SELECT " + checks + "; END";
                triggers.push_back({schema, std::move(t), own, std::move(temp)});
            }
        };
        while (sqlite3_step(st->st) == SQLITE_ROW) {
            const auto text = [&](int c) {
                const unsigned char* t = sqlite3_column_text(st->st, c);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            if (text(0) != table) {
                flush();
                table = text(0);
                checks.clear();
                columns.clear();
                rowGuarded = detail::rowGuardedColumns(text(4));
                if (schema != "temp")
                    if (auto sql = detail::renamedRowGuards(text(4), schema, table))
                        renamed.push_back({schema, table, std::move(*sql)});
            }
            const std::string column = text(1);
            if (sqlite3_column_int(st->st, 3) ||
                std::any_of(rowGuarded.begin(), rowGuarded.end(),
                            [&](const std::string& c) { return equalsNoCase(c, column); }))
                continue;
            const std::string guard =
                detail::columnGuard(detail::parseColumnType(text(2)), asciiUpper(text(1)),
                                    schema == "temp" ? std::string() : schema, asciiUpper(table), "NEW.");
            if (guard.empty())
                continue;
            if (checks.empty())
                first = column;
            checks.append(checks.empty() ? "" : ", ").append(guard);
            columns.append(columns.empty() ? "" : ", ").append(quoted(column));
        }
        flush();
    }
    if (ownGuards_) {  // this connection's own guards of a file that now holds its own go
        std::set<std::string> unguarded;
        for (const Trigger& t : triggers)
            if (!t.temp.empty())
                unguarded.insert(t.schema);
        std::vector<std::string> drops;
        auto own = prepare("SELECT name, sql FROM temp.sqlite_schema WHERE type = 'trigger' AND "
                           "name LIKE 'ORA^_OWN^_GUARD^_%' ESCAPE '^'",
                           false);
        while (sqlite3_step(own->st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(own->st, 0));
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(own->st, 1));
            const bool kept = std::any_of(unguarded.begin(), unguarded.end(), [sql](const std::string& schema) {
                return sql && std::strstr(sql, (" ON \"" + schema + "\".").c_str());
            });
            if (!kept)
                drops.push_back("DROP TRIGGER IF EXISTS temp." + quoted(name ? name : ""));
        }
        own.reset();
        for (const std::string& d : drops)
            sqlite3_exec(db_, d.c_str(), nullptr, nullptr, nullptr);
        ownGuards_ = !unguarded.empty();
    }
    guardsPending_ = false;
    if (triggers.empty() && renamed.empty())
        return true;
    const bool inTransaction = !sqlite3_get_autocommit(db_);
    sqlite3_busy_timeout(db_, wait ? int(kBusyWaitMs) : 0);
    const bool named = renameGuards(renamed);
    // each file's guards as a whole, apart from the others'
    for (size_t i = 0; i < triggers.size();) {
        size_t end = i;
        while (end < triggers.size() && triggers[end].schema == triggers[i].schema)
            ++end;
        int rc = sqlite3_exec(db_, "SAVEPOINT ORA_GUARDS", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            for (size_t t = i; t < end && rc == SQLITE_OK; ++t)
                rc = sqlite3_exec(db_, triggers[t].sql.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                sqlite3_exec(db_, "ROLLBACK TO ORA_GUARDS", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE ORA_GUARDS", nullptr, nullptr, nullptr);
        }
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            // another connection writes the file: the guards are this connection's own until
            // the file can take them (a later attempt), so that its writes are guarded meanwhile
            guardsPending_ = true;
            ownGuards_ = true;
            for (size_t t = i; t < end; ++t)
                if (!triggers[t].temp.empty())
                    sqlite3_exec(db_, triggers[t].temp.c_str(), nullptr, nullptr, nullptr);
        }
        else if (rc == SQLITE_OK && inTransaction)
            guardsInTransaction_ = true;
        if (rc == SQLITE_OK)  // the file's guards stand: this connection's own go
            for (size_t t = i; t < end; ++t)
                if (!triggers[t].temp.empty())
                    sqlite3_exec(db_, ("DROP TRIGGER IF EXISTS temp." + triggers[t].own).c_str(), nullptr, nullptr,
                                 nullptr);
        i = end;
    }
    sqlite3_busy_timeout(db_, int(kBusyWaitMs));
    return named;
}

namespace {

// Whether a program may write a table: a statement that is not read-only, or a procedure's call.
bool mayWrite(const Program& p)
{
    for (const Step& s : p.steps)
        if (s.kind == StepKind::Call || (s.kind == StepKind::Sql && (!s.stmt || !sqlite3_stmt_readonly(s.stmt->st))))
            return true;
    return false;
}


} // namespace

// Guards a logon left to add (another connection was writing their file) are tried again before
// this connection writes, without waiting: meanwhile the connection's own guards check its rows,
// so that no row it writes passes a table unguarded, and neither a logon nor a read waits.
void Handle::guardBeforeWriting(const Program& p)
{
    if (!guardsPending_ || !mayWrite(p))
        return;
    // tried again without waiting: a file still busy keeps this connection's own guards
    guardTables(false);
}

// A renamed table's row guards name it anew, so that their errors name the table it is: SQLite's
// RENAME leaves the text of a CHECK's literal as it was, and a CHECK changes only by writing the
// stored definition itself (a change of a literal in it, which leaves the file's format as it
// is), with the schema's version moved on so that every connection reads it again. A file that
// cannot be written now keeps the old names until a later connection succeeds.
bool Handle::renameGuards(const std::vector<std::array<std::string, 3>>& renamed)
{
    if (renamed.empty())
        return true;
    if (sqlite3_exec(db_, "SAVEPOINT ORA_RENAMED", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    bool ok = sqlite3_exec(db_, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [schema, table, sql] : renamed) {
        if (!ok)
            break;
        auto update = prepare("UPDATE \"" + schema + "\".sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2",
                              false);
        sqlite3_bind_text(update->st, 1, sql.c_str(), int(sql.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(update->st, 2, table.c_str(), int(table.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(update->st) == SQLITE_DONE && sqlite3_changes(db_) == 1;
        auto version = prepare("PRAGMA \"" + schema + "\".schema_version", false);
        ok = ok && sqlite3_step(version->st) == SQLITE_ROW;
        const sqlite3_int64 v = ok ? sqlite3_column_int64(version->st, 0) : 0;
        version.reset();
        ok = ok && sqlite3_exec(db_, ("PRAGMA \"" + schema + "\".schema_version = " + std::to_string(v + 1)).c_str(),
                                nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_exec(db_, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (!ok)
        sqlite3_exec(db_, "ROLLBACK TO ORA_RENAMED", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE ORA_RENAMED", nullptr, nullptr, nullptr);
    return ok;
}

} // namespace db
