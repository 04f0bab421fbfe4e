// A connection's programs: translated once and kept, bound, and run step by step; the database-side
// routines called from them.
#include "platform/db/connection/Connection.h"
#include "platform/db/connection/ConnectionSupport_p.h"
#include "platform/db/limits/Limits_p.h"
#include "platform/db/numbers/Decimal.h"
#include "platform/db/OracleDriver.h"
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

void Handle::checkStatementLength(size_t bytes)
{
    if (bytes > kStatementLimit)
        refuse("ORA-04031: unable to allocate " + std::to_string(bytes) +
               " bytes of shared memory (a statement holds at most " + std::to_string(kStatementLimit) + " bytes)");
}

std::shared_ptr<Program> Handle::program(const std::string& sql, bool exactResults)
{
    if (exactResults) {
        // cached apart from the plain translation of the same text
        std::string key = sql;
        key.append("\0exact", 6);
        checkStatementLength(sql.size());
        if (auto it = cache_.find(key); it != cache_.end())
            return it->second;
        auto p = program(sql, false);
        if (!p->returnsRows())
            return p;
        checkCatalogue();
        auto x = std::make_shared<Program>(translate(sql, *this, true));
        prepareSteps(*x);
        if (cache_.size() >= 256)
            cache_.clear();
        cache_.emplace(std::move(key), x);
        return x;
    }
    checkStatementLength(sql.size());
    // SQLite reads a text up to its first NUL: the rest would be lost without a word.
    if (const size_t nul = sql.find('\0'); nul != std::string::npos)
        refuse("ORA-00911: invalid character: a NUL character (code 0) at byte " + std::to_string(nul + 1) +
               " of the statement");
    checkCatalogue();
    auto it = cache_.find(sql);
    if (it != cache_.end())
        return it->second;
    auto p = std::make_shared<Program>(translate(sql, *this));
    prepareSteps(*p);
    if (cache_.size() >= 256)
        cache_.clear();
    cache_.emplace(sql, p);
    return p;
}

std::shared_ptr<Program> Handle::programFor(const std::string& sql, const std::shared_ptr<Program>& p,
                                            const std::vector<Value>& binds)
{
    if (p->textBinds.empty())
        return p;
    std::set<std::string> numbers;
    for (const std::string& name : p->textBinds)
        for (size_t i = 0; i < p->binds.size() && i < binds.size(); ++i)
            if (p->binds[i] == name && (binds[i].kind == Value::Int || binds[i].kind == Value::Real))
                numbers.insert(name);
    if (numbers.empty())
        return p;
    std::string key = sql;
    key += '\0';
    if (p->exactResults)
        key += "exact,";
    for (const std::string& n : numbers)
        key.append(n).append(",");
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    numberBinds_ = &numbers;
    std::shared_ptr<Program> v;
    try {
        v = std::make_shared<Program>(translate(sql, *this, p->exactResults));
    } catch (...) {
        numberBinds_ = nullptr;
        throw;
    }
    numberBinds_ = nullptr;
    prepareSteps(*v);
    if (cache_.size() >= 256)
        cache_.clear();
    cache_.emplace(std::move(key), v);
    return v;
}

Routine& Handle::routineProgram(int index)
{
    if (index < 0 || size_t(index) >= routines_.size())
        refuse("ORA-04067: not executed, stored procedure does not exist");
    Routine& r = routines_[size_t(index)];
    if (r.program)
        return r;
    auto p = std::make_shared<Program>(r.function ? translate(r.body, *this) : translateBody(r.body, *this));
    prepareSteps(*p);
    if (r.function && !p->returnsRows())
        refuse("ORA-06503: PL/SQL: Function returned without value");
    std::vector<int> map;
    for (const std::string& slot : p->binds) {
        int found = -1;
        for (size_t i = 0; i < r.params.size(); ++i)
            if (r.params[i] == slot || ":" + r.params[i] == slot)
                found = int(i);
        if (found < 0)
            refuse("ORA-06550: PLS-00049: bad bind variable '" + slot + "'");
        map.push_back(found);
    }
    r.slotToParam = std::move(map);
    r.program = std::move(p);
    return r;
}

namespace {

// The bind (an index into Program::binds) that a step's statement takes at its parameter i (from
// 0), or -1 for none.
int bindOf(const Step& s, int i)
{
    if (s.places.empty())
        return i;
    return size_t(i) < s.places.size() ? s.places[size_t(i)] : -1;
}

// Binds a step's statement: each of its parameters its value, NULL where none is given.
void bindAll(sqlite3_stmt* st, const Step& s, const std::vector<Value>& binds)
{
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 0; i < n; ++i) {
        const int b = bindOf(s, i);
        if (b >= 0 && size_t(b) < binds.size())
            binds[size_t(b)].bind(st, i + 1);
        else
            sqlite3_bind_null(st, i + 1);
    }
}

// A statement that may already be running further up (a routine that calls itself).
struct Usable {
    std::shared_ptr<Stmt> own;
    sqlite3_stmt* st;
};

} // namespace

void Handle::callFunction(sqlite3_context* ctx, int index, int argc, sqlite3_value** argv)
{
    try {
        if (depth_ >= 64)
            refuse("ORA-00036: maximum number of recursive SQL levels (64) exceeded");
        loadRoutines();
        if (index < 0 || size_t(index) >= routines_.size())
            refuse("ORA-04067: not executed, stored procedure does not exist");
        if (!routines_[size_t(index)].function)
            refuse("ORA-06576: not a valid function or procedure name: " + routines_[size_t(index)].name);
        Routine& r = routineProgram(index);
        if (int(r.params.size()) != argc)
            refuse("ORA-06553: PLS-306: wrong number or types of arguments in call to '" + r.name + "'");
        std::shared_ptr<Program> prog = r.program;
        std::shared_ptr<Stmt> own;
        sqlite3_stmt* st = prog->steps[0].stmt->st;
        if (sqlite3_stmt_busy(st)) {
            own = prepare(prog->steps[0].sql, false);
            st = own->st;
        }
        const Step& body = prog->steps[0];
        for (int i = 0, n = sqlite3_bind_parameter_count(st); i < n; ++i)
            if (const int b = bindOf(body, i); b >= 0 && size_t(b) < r.slotToParam.size())
                sqlite3_bind_value(st, i + 1, argv[r.slotToParam[size_t(b)]]);
        ++depth_;
        const int rc = sqlite3_step(st);
        --depth_;
        if (rc == SQLITE_ROW)
            sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
        else if (rc == SQLITE_DONE)
            sqlite3_result_null(ctx);
        else
            sqlite3_result_error(ctx, errorText(db_).toUtf8().constData(), -1);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    } catch (const Error& e) {
        sqlite3_result_error(ctx, e.message().toUtf8().constData(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-06502: PL/SQL: numeric or value error", -1);
    }
}

void Handle::callProcedure(int index, const std::vector<Value>& args)
{
    if (depth_ >= 64)
        refuse("ORA-00036: maximum number of recursive SQL levels (64) exceeded");
    Routine& r = routineProgram(index);
    std::shared_ptr<Program> prog = r.program;
    std::vector<Value> binds;
    binds.reserve(r.slotToParam.size());
    for (int p : r.slotToParam)
        binds.push_back(args.at(size_t(p)));
    RunState rs;
    ++depth_;
    try {
        runSteps(*prog, binds, rs);
    } catch (...) {
        --depth_;
        if (prog->writesCatalogue || prog->changesTables)
            forgetCatalogue();  // what ran of it stays, unless a block's savepoint takes it back
        throw;
    }
    --depth_;
    if (prog->writesCatalogue || prog->changesTables)
        forgetCatalogue();
}

void Handle::run(Program& p, const std::vector<Value>& binds)
{
    const EngineCall call;
    EngineCall::setLimitMs(statementMs_);
    if (!p.returnsRows())
        settlePending();
    guardBeforeWriting(p);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    RunState rs;
    if (p.block) {
        const bool open = !sqlite3_get_autocommit(db_);
        exec("SAVEPOINT ORA_BLOCK");
        rs.savepoint = true;
        block_ = open ? Block::InTransaction : Block::Own;
    }
    // A statement that changes a table commits with the guards that follow from the change (a
    // renamed table's guards name it anew): a kill between the two leaves neither.
    const bool withGuards = p.changesTables && !p.block;
    if (withGuards)
        exec("SAVEPOINT ORA_DEFINITION");
    try {
        std::vector<Value> stored;
        runSteps(p, p.storedBinds.empty() ? binds : storedValues(p, binds, stored), rs);
        if (withGuards) {
            forgetCatalogue();
            if (!guardTables())
                refuse("ORA-00604: error occurred at recursive SQL level 1");
        }
    } catch (...) {
        block_ = Block::None;
        if (rs.savepoint) {
            sqlite3_exec(db_, "ROLLBACK TO ORA_BLOCK", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE ORA_BLOCK", nullptr, nullptr, nullptr);
        }
        if (withGuards) {
            sqlite3_exec(db_, "ROLLBACK TO ORA_DEFINITION", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE ORA_DEFINITION", nullptr, nullptr, nullptr);
        }
        if (p.writesCatalogue || p.changesTables)
            forgetCatalogue();  // what ran of it may have been taken back
        giveBackMemory();
        throw;
    }
    block_ = Block::None;
    if (rs.savepoint)
        exec("RELEASE ORA_BLOCK");
    if (withGuards)
        exec("RELEASE ORA_DEFINITION");
    if (guardsInTransaction_ && rollsBack(p))
        guardsPending_ = true;  // a savepoint rolled back to may have taken guards back: looked at again
    if (p.writesCatalogue || p.changesTables)
        forgetCatalogue();
    if (p.changesTables && !withGuards)
        guardTables();
    changes_ = int(sqlite3_total_changes64(db_) - before);
    giveBackMemory();
}

// The values of a program's binds with those it stores itself converted (StoredBind): binds
// itself where none changes, else copy. Throws the error ORA_STORE would give, before any step.
const std::vector<Value>& Handle::storedValues(const Program& p, const std::vector<Value>& binds,
                                               std::vector<Value>& copy)
{
    const std::vector<Value>* values = &binds;
    for (const StoredBind& b : p.storedBinds) {
        if (b.bind < 0 || size_t(b.bind) >= binds.size())
            continue;
        const Value& v = (*values)[size_t(b.bind)];
        Value out;
        StoredBind::Outcome outcome;
        try {
            outcome = b.store(v, out);
        } catch (const NumberError& e) {
            refuse(e.what());
        }
        if (outcome == StoredBind::Outcome::AsIs)
            continue;
        if (outcome == StoredBind::Outcome::ReadAsDate)
            out = readDate(v);
        if (values == &binds) {
            copy = binds;
            values = &copy;
        }
        copy[size_t(b.bind)] = std::move(out);
    }
    return *values;
}

// A value as TO_DATE reads it, through the function itself.
Value Handle::readDate(const Value& v)
{
    if (!toDateStmt_) {
        Internal in(*this);
        toDateStmt_ = prepare("SELECT TO_DATE(?1)");
    }
    sqlite3_stmt* st = toDateStmt_->st;
    v.bind(st, 1);
    if (sqlite3_step(st) != SQLITE_ROW)
        fail(st);
    Value date = Value::fromSqlite(sqlite3_column_value(st, 0));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return date;
}

void Handle::runSteps(Program& p, const std::vector<Value>& binds, RunState& rs)
{
    for (Step& s : p.steps) {
        switch (s.kind) {
        case StepKind::Sql:
            runSql(s, binds);
            break;
        case StepKind::Call: {
            std::vector<Value> args;
            if (s.stmt) {
                std::shared_ptr<Stmt> own;
                sqlite3_stmt* st = statementOf(s, own);
                bindAll(st, s, binds);
                if (sqlite3_step(st) != SQLITE_ROW)
                    fail(st);
                for (int c = 0; c < s.argCount; ++c)
                    args.push_back(Value::fromSqlite(sqlite3_column_value(st, c)));
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
            callProcedure(s.routine, args);
            break;
        }
        case StepKind::Commit:
        case StepKind::Rollback:
            if (!sqlite3_get_autocommit(db_)) {
                exec(s.kind == StepKind::Commit ? "COMMIT" : "ROLLBACK");
                rs.savepoint = false;
                block_ = Block::None;
            }
            break;
        case StepKind::CreateTempTable:
            defineTempTable(s);
            break;
        case StepKind::SetRole:
        case StepKind::CreateUser:
        case StepKind::CreateRole:
            secretStep(s);
            break;
        }
    }
}

// The step's prepared statement, or a fresh copy (held by own) while that one is still
// stepping: a routine body may run the statement that called it.
sqlite3_stmt* Handle::statementOf(const Step& s, std::shared_ptr<Stmt>& own)
{
    if (!sqlite3_stmt_busy(s.stmt->st))
        return s.stmt->st;
    own = prepare(s.sql, false);
    return own->st;
}

void Handle::runSql(Step& s, const std::vector<Value>& binds)
{
    if (s.preparedAtRun && !s.stmt)  // it has no parameters
        s.stmt = prepare(s.sql);
    std::shared_ptr<Stmt> own;
    sqlite3_stmt* st = statementOf(s, own);
    bindAll(st, s, binds);
    int rc = stepWaiting(st);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        fail(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

// In WAL mode SQLite waits for another connection's write lock only where a file's transaction
// starts with the write. A transaction that has read the file first (the translation reads the
// catalogue of the tables a statement names) fails at once with SQLITE_BUSY while the other holds
// the lock, and with SQLITE_BUSY_SNAPSHOT once the other has committed, as what it read is then
// old. A statement takes its locks before its first change, so the step is tried again until the
// connection's wait is spent; an old snapshot is left by starting the transaction again, where it
// holds nothing but reads.
int Handle::stepWaiting(sqlite3_stmt* st)
{
    const long long start = nowMs();
    int rc = sqlite3_step(st);
    while ((rc & 0xff) == SQLITE_BUSY && !sqlite3_get_autocommit(db_) && !sqlite3_stmt_readonly(st) &&
           nowMs() - start < kBusyWaitMs) {
        sqlite3_reset(st);
        if (rc == SQLITE_BUSY_SNAPSHOT && !readAfresh(st))
            return rc;
        sqlite3_sleep(10);
        rc = sqlite3_step(st);
    }
    return rc;
}

// Ends and starts again a transaction that has read and not written (the block's savepoint with
// it), for a snapshot of now; false where it holds more (a write, a routine's statement, a result
// being read), which starting again would lose.
bool Handle::readAfresh(sqlite3_stmt* st)
{
    if (depth_ > 0 || sqlite3_txn_state(db_, nullptr) != SQLITE_TXN_READ)
        return false;
    for (sqlite3_stmt* other = sqlite3_next_stmt(db_, nullptr); other; other = sqlite3_next_stmt(db_, other))
        if (other != st && sqlite3_stmt_busy(other))
            return false;
    exec("ROLLBACK");
    if (block_ != Block::Own)
        exec("BEGIN");
    if (block_ != Block::None)
        exec("SAVEPOINT ORA_BLOCK");
    return true;
}

std::unique_ptr<ResultSet> Handle::openRows(const std::shared_ptr<Program>& p, const std::vector<Value>& binds,
                                           bool forwardOnly)
{
    const EngineCall call;
    EngineCall::setLimitMs(statementMs_);
    Step& s = p->steps.at(0);
    std::vector<Value> stored;
    const std::vector<Value>& values = p->storedBinds.empty() ? binds : storedValues(*p, binds, stored);
    std::shared_ptr<Stmt> own;
    sqlite3_stmt* st = statementOf(s, own);
    bindAll(st, s, values);
    changes_ = 0;
    return std::make_unique<ResultSet>(p, std::move(own), st, forwardOnly);
}

void Handle::secretStep(const Step& s)
{
    Internal in(*this);
    if (s.kind == StepKind::SetRole) {
        auto st = prepare("SELECT salt, hash FROM main.sys_roles WHERE name = ?1", false);
        sqlite3_bind_text(st->st, 1, s.name.c_str(), int(s.name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st->st) != SQLITE_ROW)
            refuse("ORA-01919: role '" + s.name + "' does not exist");
        const QString salt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0)));
        const QString hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->st, 1)));
        if (!oracle::checkPassword(QString::fromStdString(s.secret), salt, hash))
            refuse("ORA-01979: missing or invalid password for role '" + s.name + "'");
        roles_.insert(s.name);
        return;
    }
    if (!admin_)
        refuse("ORA-01031: insufficient privileges");
    if (s.secret.empty())
        refuse("ORA-00988: missing or invalid password(s)");
    for (const char* table : {"sys_users", "sys_roles"}) {
        auto st = prepare(std::string("SELECT 1 FROM main.") + table + " WHERE name = ?1", false);
        sqlite3_bind_text(st->st, 1, s.name.c_str(), int(s.name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st->st) == SQLITE_ROW)
            refuse(s.kind == StepKind::CreateUser
                       ? "ORA-01920: user name '" + s.name + "' conflicts with another user or role name"
                       : "ORA-01921: role name '" + s.name + "' conflicts with another user or role name");
    }
    const QString salt = oracle::newSalt();
    const std::string hash = utf8(oracle::hashPassword(QString::fromStdString(s.secret), salt));
    const std::string saltText = utf8(salt);
    auto st = prepare(std::string("INSERT INTO main.") + (s.kind == StepKind::CreateUser ? "sys_users" : "sys_roles") +
                          "(name, salt, hash) VALUES (?1, ?2, ?3)",
                      false);
    sqlite3_bind_text(st->st, 1, s.name.c_str(), int(s.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st->st, 2, saltText.c_str(), int(saltText.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st->st, 3, hash.c_str(), int(hash.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st->st) != SQLITE_DONE)
        fail(st->st);
}

} // namespace db
