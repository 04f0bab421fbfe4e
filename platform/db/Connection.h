#pragma once
// An open connection of the embedded driver (what db::Handle stands for). Internal to the engine.

#include "platform/db/Dialect.h"

#include <QString>
#include <QDateTime>
#include <QVariant>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {

class Session;
class Database;

namespace detail {

struct Cell {
    uint8_t type;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    union {
        int64_t i;
        double d;
        struct {
            uint32_t off, len;
        } t;
    };
};

struct Column {
    QString name;
    int type;  // a db::FieldType
};

struct ResultSet {
    std::vector<Column> columns;
    std::vector<Cell> cells;  // row-major
    std::string arena;        // text and blob bytes
    std::unordered_map<size_t, QVariant> overrides;  // cached updates
    std::unordered_map<std::string, QDateTime> dates;  // date texts already turned into date-times
    int rowCount = 0;
    const Cell& cell(int row, int col) const { return cells[size_t(row) * columns.size() + size_t(col)]; }
};

} // namespace detail

class Handle final : public detail::Catalogue, public detail::FunctionHost {
public:
    struct Options {
        QString folder;
        bool administrative = false;
        QString user;
        QString password;
    };
    // Throws db::Error (ORA-12154 for a folder without a server, ORA-01017 for a bad logon).
    static std::unique_ptr<Handle> open(Session* session, const Options& options);
    ~Handle() override;

    static bool isLive(const Handle* h);
    Session* session() const { return session_; }
    sqlite3* sqlite() const { return db_; }
    bool administrative() const { return admin_; }

    Database* owner = nullptr;
    std::vector<Database*> adopters;

    // The translated and prepared statement for a text (cached).
    std::shared_ptr<detail::Program> program(const std::string& sql);
    // Runs a program with its parameter values; the rows of a SELECT go into rows.
    void run(detail::Program& p, const std::vector<detail::Value>& binds, detail::ResultSet* rows);
    int lastChanges() const { return changes_; }
    void exec(const char* sql);  // internal statements without parameters

    // Catalogue
    int findRoutine(std::string_view owner, std::string_view package, std::string_view name) override;
    const detail::Routine& routine(int index) override;
    // FunctionHost
    long long clockOffsetSeconds() override { return offset_; }
    const std::string& userName() override { return user_; }
    void callFunction(sqlite3_context* ctx, int routine, int argc, sqlite3_value** argv) override;

private:
    Handle() = default;
    struct Internal;
    friend struct Internal;
    static int authorize(void* self, int action, const char* a1, const char* a2, const char* dbName, const char*);
    bool userMay(int action, const char* a1, const char* a2, const char* dbName) const;
    std::set<std::string> functionNames();

    std::shared_ptr<detail::Stmt> prepare(const std::string& sql, bool persistent = true);
    void prepareSteps(detail::Program& p);
    void checkCatalogue();
    void loadRoutines();
    detail::Routine& routineProgram(int index);
    void callProcedure(int index, const std::vector<detail::Value>& args);
    struct RunState {
        bool savepoint = false;
    };
    void runSteps(detail::Program& p, const std::vector<detail::Value>& binds, detail::ResultSet* rows, RunState& rs);
    sqlite3_stmt* statementOf(const detail::Step& s, std::shared_ptr<detail::Stmt>& own);
    void runSql(detail::Step& s, const std::vector<detail::Value>& binds, detail::ResultSet* rows);
    void secretStep(const detail::Step& s);
    [[noreturn]] void fail(sqlite3_stmt* st);

    Session* session_ = nullptr;
    sqlite3* db_ = nullptr;
    bool admin_ = false;
    bool internal_ = false;
    bool sawMainWrite_ = false;
    std::shared_ptr<detail::Stmt> versionStmt_;
    std::string user_;
    long long offset_ = 0;
    long long dataVersion_ = 0;
    bool versionKnown_ = false;
    bool routinesLoaded_ = false;
    std::vector<detail::Routine> routines_;
    std::unordered_map<std::string, int> routineIndex_;
    std::unordered_map<std::string, std::shared_ptr<detail::Program>> cache_;
    std::set<std::string> roles_;
    std::set<std::string> functionsAllowed_;  // lower case
    std::set<std::string> catalogueTables_;   // the tables of system.db, lower case
    int depth_ = 0;
    int changes_ = 0;
};

} // namespace db
