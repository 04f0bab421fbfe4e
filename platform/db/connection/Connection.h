#pragma once
// An open connection of the embedded driver (what db::Handle stands for). Internal to the engine.

#include "platform/db/dialect/Dialect.h"
#include "platform/db/results/ResultSet_p.h"

#include <QString>
#include <QDateTime>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {

class Session;
class Database;


class Handle final : public detail::Catalogue, public detail::FunctionHost {
public:
    struct Options {
        QString folder;
        bool administrative = false;
        QString user;
        QString password;
        // The longest a statement may run before it ends with ORA-01013; 0: no limit.
        long long statementMs = kDefaultStatementMs;
    };
    static constexpr long long kDefaultStatementMs = 300'000;
    // Throws db::Error (ORA-12154 for a folder without a server, ORA-01017 for a bad logon).
    static std::unique_ptr<Handle> open(Session* session, const Options& options);
    ~Handle() override;

    static bool isLive(const Handle* h);
    Session* session() const { return session_; }
    sqlite3* sqlite() const { return db_; }
    bool administrative() const { return admin_; }

    Database* owner = nullptr;
    std::vector<Database*> adopters;

    // Refuses a statement text longer than the engine takes (ORA-04031), before any work on it:
    // a huge text costs neither translation nor parsing.
    static constexpr size_t kStatementLimit = 1'000'000;
    static void checkStatementLength(size_t bytes);
    // The translated and prepared statement for a text (cached).
    // exactResults: the outermost select list's numbers in their exact form (Query::setExactNumbers).
    std::shared_ptr<detail::Program> program(const std::string& sql, bool exactResults = false);
    // The program of sql for these parameter values: p itself, or, where a parameter compared
    // with a character column is bound to a number, the translation that reads the column as a
    // number (cached beside p).
    std::shared_ptr<detail::Program> programFor(const std::string& sql, const std::shared_ptr<detail::Program>& p,
                                                const std::vector<detail::Value>& binds);
    // Runs a program with its parameter values (rows of a SELECT are passed over). Pending
    // results are read to their end first unless the program only reads.
    void run(detail::Program& p, const std::vector<detail::Value>& binds);
    // Opens the rows of a program that returns rows (Program::returnsRows); forwardOnly: they are
    // read once, in order, and none is kept behind the current one.
    std::unique_ptr<detail::ResultSet> openRows(const std::shared_ptr<detail::Program>& p,
                                                const std::vector<detail::Value>& binds, bool forwardOnly = false);
    int lastChanges() const { return changes_; }
    void exec(const char* sql);  // internal statements without parameters

    // Catalogue
    int findRoutine(std::string_view owner, std::string_view package, std::string_view name) override;
    const detail::Routine& routine(int index) override;
    bool isTempTable(std::string_view owner, std::string_view name) override;
    const std::vector<detail::TableColumn>* tableColumns(std::string_view owner, std::string_view name) override;
    bool bindIsNumber(std::string_view name) override;
    const detail::ViewExpansion* viewExpansion(std::string_view owner, std::string_view name) override;
    bool loggedOnUser() override { return !admin_; }
    // FunctionHost
    long long clockOffsetSeconds() override { return offset_; }
    const std::string& userName() override { return user_; }
    void callFunction(sqlite3_context* ctx, int routine, int argc, sqlite3_value** argv) override;
    bool overdue() const override;

private:
    Handle() = default;
    struct Internal;
    friend struct Internal;
    static int authorize(void* self, int action, const char* a1, const char* a2, const char* dbName, const char*);
    static int progress(void* self);
    bool useWal(const std::string& schema);
    bool userMay(int action, const char* a1, const char* a2, const char* dbName) const;
    std::set<std::string> functionNames();

    std::shared_ptr<detail::Stmt> prepare(const std::string& sql, bool persistent = true);
    void prepareSteps(detail::Program& p);
    void checkCatalogue();
    bool mayHaveMoved(const char* schema) const;
    bool holdsEverySchema() const;
    static int transactionEnded(void* self);
    bool schemasChanged();
    // The last look at a file's write-ahead log index (its header moves with every commit to the
    // file, through any connection).
    struct LogLook {
        bool wal = false;     // the file is in WAL mode
        bool mapped = false;  // a statement has read the file since, so SQLite has its index mapped
        bool known = false;   // header holds what the last look saw
        uint64_t header[6] = {};  // the 48 bytes of the index's header
    };
    bool fileMoved(const char* schema, LogLook& look);
    void forgetCatalogue();
    bool renameGuards(const std::vector<std::array<std::string, 3>>& renamed);  // false: one not named anew
    bool guardTables(bool wait = true);  // false: a renamed table's guard could not name it anew
    void guardBeforeWriting(const detail::Program& p);
    void loadRoutines();
    void loadTempTables();
    std::optional<std::string> viewSql(std::string_view owner, std::string_view name);
    void createTempTable(const std::string& name, const std::string& columns);
    void defineTempTable(const detail::Step& s);
    detail::Routine& routineProgram(int index);
    void callProcedure(int index, const std::vector<detail::Value>& args);
    struct RunState {
        bool savepoint = false;
    };
    void runSteps(detail::Program& p, const std::vector<detail::Value>& binds, RunState& rs);
    const std::vector<detail::Value>& storedValues(const detail::Program& p, const std::vector<detail::Value>& binds,
                                                   std::vector<detail::Value>& copy);
    detail::Value readDate(const detail::Value& v);
    sqlite3_stmt* statementOf(const detail::Step& s, std::shared_ptr<detail::Stmt>& own);
    void runSql(detail::Step& s, const std::vector<detail::Value>& binds);
    int stepWaiting(sqlite3_stmt* st);
    bool readAfresh(sqlite3_stmt* st);
    void secretStep(const detail::Step& s);
    [[noreturn]] void fail(sqlite3_stmt* st);

    Session* session_ = nullptr;
    sqlite3* db_ = nullptr;
    bool admin_ = false;
    bool internal_ = false;
    bool sawMainWrite_ = false;
    bool sawTableChange_ = false;
    std::shared_ptr<detail::Stmt> versionStmt_;
    std::shared_ptr<detail::Stmt> toDateStmt_;  // SELECT TO_DATE(?1), for readDate
    // per attached schema: PRAGMA <schema>.schema_version and the version last seen
    std::vector<std::pair<std::shared_ptr<detail::Stmt>, long long>> schemaVersions_;
    std::vector<std::string> schemas_;  // the attached schemas, upper case
    std::vector<LogLook> schemaLogs_;   // per attached schema
    LogLook mainLog_;
    std::string user_;
    long long offset_ = 0;
    long long dataVersion_ = 0;
    bool versionKnown_ = false;
    bool catalogueHeld_ = false;  // the transaction that runs holds every schema's read
    // Guards not added for a file another connection was writing: added before this connection
    // writes. And whether guards were added inside the transaction that runs (a rollback takes
    // them back).
    bool guardsPending_ = false;
    bool ownGuards_ = false;  // guards of its own (TEMP triggers) for a file that was busy
    bool guardsInTransaction_ = false;
    bool routinesLoaded_ = false;
    std::vector<detail::Routine> routines_;
    std::unordered_map<std::string, int> routineIndex_;
    std::unordered_map<std::string, std::shared_ptr<detail::Program>> cache_;
    std::set<std::string> roles_;
    std::set<std::string> tempTables_;        // "OWNER.TABLE" of the global temporary tables
    // "OWNER.TABLE" -> its columns (empty for a table that does not exist), read as translations need them
    std::unordered_map<std::string, std::vector<detail::TableColumn>> columns_;
    std::unordered_map<std::string, bool> columnsKnown_;  // "OWNER.TABLE" -> whether the table exists
    // "OWNER.VIEW" -> its expansion; none for a table, a name not known or a view being measured
    std::unordered_map<std::string, std::optional<detail::ViewExpansion>> views_;
    const std::set<std::string>* numberBinds_ = nullptr;  // while a program for number binds is translated
    std::set<std::string> functionsAllowed_;  // lower case
    std::set<std::string> catalogueTables_;   // the tables of system.db, lower case
    int depth_ = 0;
    // The savepoint of the block that runs, and whether a transaction was open before it.
    enum class Block { None, Own, InTransaction } block_ = Block::None;
    int changes_ = 0;
    long long statementMs_ = 0;
};

} // namespace db
