#pragma once
// Translation of the Oracle dialect into SQLite programs. Internal to the engine.
// In: a statement's text. Its outer-join marks go first (OuterJoin.cpp); the translator
// (DialectStatements_p.h, split into units by what they translate: DialectTranslator_p.h) then
// reads it on the lexer's tokens (SqlLexer.h), with the NUMBER arithmetic
// (DialectArithmetic.cpp) and the result headings (DialectHeadings.cpp) as stages of their own.
// Out: a Program, which the connection prepares and runs (Connection.cpp); the SQL functions it
// calls are registered here too (Functions.cpp and the files it names).

#include "platform/db/dialect/DialectColumns_p.h"

#include <sqlite3.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db::detail {

// A value bound to a statement or handed to a routine.
struct Value {
    enum Kind : uint8_t { Null, Int, Real, Text, Blob } kind = Null;
    int64_t i = 0;
    double d = 0;
    std::string s;
    static Value fromSqlite(sqlite3_value* v);
    void bind(sqlite3_stmt* st, int index) const;
};

// A bind that an INSERT's VALUES writes to a typed column as the whole of an item, and nowhere
// else: the translation leaves it bare (?N) and the connection stores its value before binding
// it, as ORA_STORE(?N, spec, column) would (ColumnFunctions.cpp), so that a failure comes before
// the step and nothing is written.
struct StoredBind {
    StoredBind(int bind, std::string spec, std::string column);
    int bind;            // an index into Program::binds
    std::string spec;    // ORA_STORE's: "N12,2", "V60", "C3", "D"
    std::string column;  // "OWNER"."TABLE"."COLUMN", as ORA_STORE's errors name it
    enum class Outcome {
        AsIs,       // the value is stored as it is
        Converted,  // stored as out
        ReadAsDate  // a DATE's value that is no stored date: TO_DATE reads it
    };
    // Throws NumberError with ORA_STORE's error.
    Outcome store(const Value& v, Value& out) const;

private:
    struct Parsed;  // spec as read once
    std::shared_ptr<const Parsed> parsed_;
};

struct Stmt {
    sqlite3_stmt* st = nullptr;
    explicit Stmt(sqlite3_stmt* s) : st(s) {}
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

enum class StepKind { Sql, Call, SetRole, CreateUser, CreateRole, CreateTempTable, Commit, Rollback };

struct Step {
    StepKind kind = StepKind::Sql;
    std::string sql;              // Sql: the statement; Call: "SELECT arg1, arg2" (empty: no args);
                                  // CreateTempTable: its column list, translated
    std::shared_ptr<Stmt> stmt;   // prepared from sql
    int routine = -1;             // Call
    int argCount = 0;             // Call
    std::string name;             // role or user (upper case); CreateTempTable: OWNER.TABLE
    std::string secret;           // its password; never shown
    // Sql and Call: empty when sql numbers its parameters (?N, N from 1 into Program::binds);
    // else sql has one anonymous ? per place, and this is each one's bind in order (an index
    // into Program::binds, or -1: none, NULL). See anonymousPlaces.
    std::vector<int> places;
    bool definition = false;      // Sql: a definition the translation made DML (TRUNCATE): a
                                  // logged-on user may not run it
    bool preparedAtRun = false;   // Sql: prepared as it runs, after the steps before it (which
                                  // make the table it fills)
};

struct Program {
    std::vector<Step> steps;
    std::vector<std::string> binds;  // parameter names (upper case), in order of first occurrence
    bool block = false;              // an anonymous block: undone as a whole when it fails
    bool writesCatalogue = false;    // changes system.db: the catalogue is read again afterwards
    bool changesTables = false;      // creates, alters or drops a table: its columns are read again
    bool exactResults = false;       // translated with exactResults (translate)
    // Parameters compared with a character value, as text: bound to a number, they want the
    // translation in which that value is read as a number (Catalogue::bindIsNumber).
    std::vector<std::string> textBinds;
    // Binds the connection stores itself (a single statement only, never a block's).
    std::vector<StoredBind> storedBinds;
    bool returnsRows() const
    {
        return !block && steps.size() == 1 && steps[0].kind == StepKind::Sql && steps[0].stmt &&
               sqlite3_column_count(steps[0].stmt->st) > 0;
    }
};

struct Routine {
    std::string owner, package, name;  // upper case; package empty for a standalone routine
    bool function = false;
    std::vector<std::string> params;   // upper case
    std::string body;
    std::shared_ptr<Program> program;  // translated on first call
    std::vector<int> slotToParam;      // program slot -> parameter position
};

// What SQLite's flattening of a view into the statement that reads it adds to the statement: the
// size each of its columns reaches (its expression's tokens, the columns of the views it reads
// copied in), where a place that names the column takes a copy; and the tokens its own text adds
// wherever it is read.
struct StatementCost {
    size_t tokens = 0;     // what copies add to the text SQLite compiles
    size_t calls = 0;      // call sites that keep data of their own (the arithmetic, LIKE, GLOB)
    size_t constants = 0;  // constants SQLite codes once for the statement
};
struct ViewExpansion {
    std::vector<std::pair<std::string, StatementCost>> columns;  // name (upper case), cost; in order
    StatementCost added;
};

// What the translator needs of its connection.
class Catalogue {
public:
    virtual ~Catalogue() = default;
    // Index of the routine owner.package.name (package empty: standalone), or -1.
    virtual int findRoutine(std::string_view owner, std::string_view package, std::string_view name) = 0;
    virtual const Routine& routine(int index) = 0;
    // Whether owner.name is a global temporary table: its rows live in the connection's own
    // table tempTableName(owner, name) of the schema temp.
    virtual bool isTempTable(std::string_view /*owner*/, std::string_view /*name*/) { return false; }
    // The columns of the table owner.name with their declared types, in order; nullptr for a
    // table it does not know. Valid while the translation runs.
    virtual const std::vector<TableColumn>* tableColumns(std::string_view /*owner*/, std::string_view /*name*/)
    {
        return nullptr;
    }
    // Whether the parameter (upper case, as Program::binds names it) is bound to a number: a
    // character value compared with it is then read as a number (see Program::textBinds).
    virtual bool bindIsNumber(std::string_view /*name*/) { return false; }
    // What reading the view owner.name (owner empty: the one SQLite finds by the name alone)
    // adds to a statement's preparation (viewExpansion); nullptr for a table or a name it does
    // not know. Valid while the translation runs.
    virtual const ViewExpansion* viewExpansion(std::string_view /*owner*/, std::string_view /*name*/)
    {
        return nullptr;
    }
    // Whether the statements are a logged-on user's, to whom SQLite's own functions are unknown
    // (isSqliteOnlyFunction).
    virtual bool loggedOnUser() { return false; }
};
// "OWNER.TABLE", quoted: the connection's own table of a global temporary table.
std::string tempTableName(std::string_view owner, std::string_view name);

// The functions the translation writes into its output are the engine's machinery, all named
// ORA_...: a call of such a name in a statement's own text is refused as Oracle refuses a name it
// does not know (ORA-00904), quoted or not, in any case (SQLite finds functions without regard
// to case). Every helper registered for the translation must be named so.
bool isInternalFunction(std::string_view name);
// SQLite's own functions that Oracle does not have (IFNULL, TYPEOF, ZEROBLOB, JSON_EXTRACT...):
// to a logged-on user, names it does not know (ORA-00904), in any case. An explicit list: a
// function of Oracle's is never among them.
bool isSqliteOnlyFunction(std::string_view name);

// Throws db::Error for what the dialect refuses (ORA texts). Statements are not prepared here.
// exactResults: the outermost select list's numbers in their exact form (Query::setExactNumbers),
// where that level has no ORDER BY, DISTINCT or set operator.
Program translate(std::string_view sql, Catalogue& catalogue, bool exactResults = false);
// A procedure body: statements separated by ';'.
Program translateBody(std::string_view body, Catalogue& catalogue);

// Refuses, before it is translated, a statement whose preparation by SQLite would cost far more
// than its length (StatementBounds.cpp): more than kCodedConstants constants that SQLite codes
// once for the statement, a CASE branch (WHEN) counting one, a comparison (=, <>, <, ..., BETWEEN,
// IN) two and a constant in an IN list that holds anything else one (ORA-00939 where the branches
// alone pass it, else ORA-04031); WITH queries that, copied at every place that names them, hold
// more than kCopiedTokens tokens (ORA-04031); columns of queries that SQLite flattens into the
// query reading them that, copied at every place that names them, add more than kExpandedTokens
// tokens (ORA-04031); more than kDistinctParameters distinct parameters (ORA-04031); a compound
// SELECT of more than kCompoundTerms terms (ORA-00900, as SQLite
// refuses it); a WITH clause of more than kWithQueries queries (ORA-04031). A statement that
// passes is translated as it is written: whether a query is materialized stays SQLite's choice
// or the text's (AS MATERIALIZED, AS NOT MATERIALIZED).
constexpr size_t kCodedConstants = 3000;
constexpr size_t kCopiedTokens = 250'000;
constexpr size_t kExpandedTokens = 100'000;
constexpr size_t kCompoundTerms = 500;
constexpr size_t kWithQueries = 1000;
// Each distinct parameter costs its translation and SQLite's preparation a slot of its own: a
// statement names at most kDistinctParameters of them (ORA-04031), a name counted once in any
// case however many places it stands at.
constexpr size_t kDistinctParameters = 150'000;
// A view read by the statement counts at the sizes its catalogue gives it (Catalogue::viewExpansion).
// Gives what the copies of flattened columns hold, for checkCallSites.
StatementCost checkPreparationBounds(std::string_view sql, Catalogue* catalogue = nullptr);
// Each call of the engine's arithmetic, LIKE and GLOB keeps data of its own, which SQLite finds
// among all the statement's at every call, between two looks at the time limit: each statement of
// the translated program with the copies that flattening makes of its columns holds at most
// kCallSites of them (ORA-04031), counted on the program's text once it is translated. A form
// the translation writes that keeps data per call site counts in StatementBounds.cpp (callSites
// for the translated text, Weigher for the copies).
constexpr size_t kCallSites = 8000;
void checkCallSites(const Program& program, const StatementCost& copied);
// The expansion of a view, from the text SQLite keeps of it (CREATE VIEW ... AS query), the views
// it reads counted at their own (ORA-04031 where it passes kExpandedTokens).
ViewExpansion viewExpansion(std::string_view definition, Catalogue& catalogue);

// Where x IN (a, b, ...) compares exactly, x is written into the comparison with each item: its
// copies hold at most kCopiedOperandBytes bytes together (ORA-04031).
constexpr size_t kCopiedOperandBytes = 1'000'000;

// SQLite looks up a numbered parameter (?N) in a list of the statement's names at every place
// it codes one, so that preparing a statement of many places takes time quadratic in their
// number. A step of more than kNumberedPlaces places gets an anonymous ? at each (SQLite numbers
// them as it reads) and keeps in Step::places which bind each stands for; a step of fewer keeps
// its text as the translation wrote it.
constexpr size_t kNumberedPlaces = 1000;
void anonymousPlaces(Step& step);

// Oracle's outer-join marks "(+)" turned into LEFT JOINs (OuterJoin.cpp); a text without marks
// comes back unchanged. Both translations start here.
std::string rewriteOuterJoins(std::string_view sql);

// Dates as the driver stores them: the shape "YYYY-MM-DD HH:MM:SS", then a date that exists.
bool isDateText(const unsigned char* s, int n);
// The shape of a year of 0 to 9999 and its fields, each in range.
std::string dateShape(int year, int month, int day, int hour, int minute, int second);
bool isValidDate(const unsigned char* s);
bool isDateValue(sqlite3_value* v);  // a TEXT value of the date shape

// Registers the dialect's SQL functions on a connection; ctx is handed to ORA_SYSDATE, ORA_USER
// and ORA_FN.
struct FunctionHost {
    virtual ~FunctionHost() = default;
    virtual long long clockOffsetSeconds() = 0;
    virtual const std::string& userName() = 0;
    virtual void callFunction(sqlite3_context* ctx, int routine, int argc, sqlite3_value** argv) = 0;
    // True once the running statement has passed its time limit: a function that works long on
    // one value looks at it as it goes (SQLite looks only between its steps).
    virtual bool overdue() const { return false; }
};
void registerFunctions(sqlite3* db, FunctionHost* host);
// LIKE, GLOB, INSTR, REPLACE, SUBSTR, UPPER, LOWER over SQLite's own (TextFunctions.cpp); TRIM,
// LTRIM and RTRIM with the other character functions (StringFunctions.cpp).
void registerTextFunctions(sqlite3* db, FunctionHost* host);
// ORA_STORE and ORA_NUM: values stored and compared as their columns declare them
// (ColumnFunctions.cpp).
void registerColumnFunctions(sqlite3* db);

// The functions the clause stages' rewriting calls: LISTAGG, KEEP, EXTRACT, the row-limiting
// clause, CONNECT BY's loop check (ClauseFunctions.cpp).
void registerClauseFunctions(sqlite3* db, FunctionHost* host);

// A function's result past the value limit: ORA-01489 naming the value's bound (SQLite's own
// refusal, which may be a row's, names both).
void resultTooLong(sqlite3_context* ctx);

// Oracle's text of a number (TO_CHAR without a mask): "1.5", ".5", "-3".
std::string numberText(double v);

} // namespace db::detail
