#include "platform/db/Connection.h"

#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLexer.h"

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

std::set<const Handle*>& liveHandles()
{
    static auto* s = new std::set<const Handle*>;
    return *s;
}

[[noreturn]] void refuse(const std::string& text) { throw Error(QString::fromStdString(text)); }

std::string utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

bool hasText(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (!std::strchr(" \t\r\n\f\v", *tail))
            return true;
    return false;
}

// The engine's bounds. The heap limits are the process's (SQLite has no other): the soft one
// makes the page caches give memory back, the hard one fails the allocation that would pass it.
// A value (a text, a blob, a row) and a statement's text after translation stay far below them.
constexpr sqlite3_int64 kHeapSoftLimit = sqlite3_int64(256) << 20;
constexpr sqlite3_int64 kHeapHardLimit = sqlite3_int64(512) << 20;
constexpr int kValueLimit = 16 << 20;
constexpr int kTranslatedLimit = 8 << 20;
// How long a writer waits for another's lock before it gives up with ORA-00054.
constexpr long long kBusyWaitMs = 5000;
// Virtual machine steps between two looks at the clock: few, since one step may move a value of
// megabytes (a clock read costs about as much as a few steps).
constexpr int kProgressSteps = 100;
// Bytes the engine allocates between two looks at the clock inside one step (a sort merging its
// runs, a comparison of long keys), and the smallest allocation refused once the limit has passed:
// the statement then fails at once, with ORA-01013, while its clean-up's small allocations pass.
constexpr size_t kCheckBytes = size_t(4) << 20;
constexpr int kRefusedBytes = 64 << 10;

// The clock of the time limit: the kernel's coarse monotonic clock (a few milliseconds fine),
// cheap enough to read every hundred steps.
long long nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1'000'000;
}

// The state of the outermost engine call of this thread, in one thread-local block (one look-up
// of the thread's storage reads it all).
struct CallState {
    int depth = 0;
    long long startMs = 0;
    // The time limit of the statement the outermost call runs (0: none or not yet known), the
    // bytes of large allocations since the clock was last read, and whether the limit has been
    // found passed inside a step (from then on large allocations are refused).
    long long limitMs = 0;
    size_t bytes = 0;
    bool overdue = false;
};
thread_local CallState tCall;

// Allocations smaller than this pass the allocator's wrapper at once, without a look at the
// thread's state: a step that moves megabytes takes them in blocks far larger.
constexpr int kCountedBytes = 4 << 10;

sqlite3_mem_methods gBaseMemory;

bool refused(int bytes)
{
    CallState& c = tCall;
    if (c.depth == 0 || c.limitMs <= 0)
        return false;
    if (!c.overdue) {
        c.bytes += size_t(bytes);
        if (c.bytes < kCheckBytes)
            return false;
        c.bytes = 0;
        c.overdue = EngineCall::elapsedMs() > c.limitMs;
    }
    return c.overdue && bytes >= kRefusedBytes;
}

void* limitedMalloc(int bytes)
{
    if (bytes < kCountedBytes)
        return gBaseMemory.xMalloc(bytes);
    return refused(bytes) ? nullptr : gBaseMemory.xMalloc(bytes);
}

void* limitedRealloc(void* p, int bytes)
{
    if (bytes < kCountedBytes)
        return gBaseMemory.xRealloc(p, bytes);
    return refused(bytes) ? nullptr : gBaseMemory.xRealloc(p, bytes);
}

// SQLite's allocator with a look at the statement's limit as large blocks are taken: work inside
// one virtual machine step (a sort's merge) moves megabytes between two steps. The size answers
// (xSize, xRoundup) stay SQLite's own. Only possible before SQLite starts; a process that started
// it before (with a connection of its own) goes without.
void limitWorkInSteps()
{
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gBaseMemory) != SQLITE_OK || !gBaseMemory.xMalloc)
        return;
    sqlite3_mem_methods m = gBaseMemory;
    m.xMalloc = limitedMalloc;
    m.xRealloc = limitedRealloc;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &m);
}

void limitHeap()
{
    // A program that set limits of its own keeps them.
    if (sqlite3_hard_heap_limit64(-1) == 0)
        sqlite3_hard_heap_limit64(kHeapHardLimit);
    if (sqlite3_soft_heap_limit64(-1) == 0)
        sqlite3_soft_heap_limit64(kHeapSoftLimit);
}

} // namespace

detail::EngineCall::EngineCall()
{
    CallState& c = tCall;
    if (c.depth++ == 0) {
        c.startMs = nowMs();
        c.limitMs = 0;
        c.bytes = 0;
        c.overdue = false;
    }
}

detail::EngineCall::~EngineCall() { --tCall.depth; }

// What the engine sets up for the whole process, once, at its first connection (a server created,
// a logon, a number read by SQLite): nothing of it is in place before, so a program's own
// connections opened before the engine's run on SQLite as it comes.
void detail::startEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        limitWorkInSteps();
        // Each schema's page cache takes pages as it reads them, instead of a block of twenty
        // pages made at its first read: a logon attaches every file of the server, and most of
        // them are only read for their schema. Like the allocator, only before SQLite starts.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        limitHeap();
    });
}

// The C library keeps what a large statement freed; asked, it gives its free pages back, so the
// process does not hold the statement's peak.
void detail::giveBackMemory()
{
    constexpr sqlite3_int64 kSlack = sqlite3_int64(16) << 20;
    sqlite3_int64 used = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    if (peak - used < kSlack)
        return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
}

long long detail::EngineCall::elapsedMs()
{
    const CallState& c = tCall;
    if (c.depth == 0)
        return -1;
    return nowMs() - c.startMs;
}

unsigned long long detail::fileSizeLimit()
{
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : 0;
}

namespace {

// Whether a failed write of the connection came from the file size limit: a write past it fails
// with EFBIG, which SQLite keeps only where no other call has come between (its shared-memory
// file); else a file of the connection (a schema, its log or journal) stands within one write of
// the limit.
bool pastFileSizeLimit(sqlite3* db)
{
    const rlim_t limit = detail::fileSizeLimit();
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

QString detail::errorText(sqlite3* db, ErrorPhase phase, sqlite3_stmt* st)
{
    const int code = sqlite3_extended_errcode(db) & 0xff;
    if (code == SQLITE_FULL && st && sqlite3_stmt_readonly(st))
        return QStringLiteral("ORA-01652: unable to extend temp segment: the temporary folder '%1' is full")
            .arg(QString::fromStdString(tempFolder()));
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && pastFileSizeLimit(db))
        return QStringLiteral("ORA-27072: File I/O error: a file would grow past the process's file size limit "
                              "(ulimit -f: %1 bytes)")
            .arg(QString::number(detail::fileSizeLimit()));
    // memory refused to a step that went on past the limit
    if (code == SQLITE_INTERRUPT || (code == SQLITE_NOMEM && tCall.overdue))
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

// A folder that holds no server cannot be resolved; one that the user may not reach, or may not
// write (the engine writes its log index beside the schema files, even to read), says so.
static void checkServerFolder(const QString& system)
{
    const auto unresolved = [] { refuse("ORA-12154: TNS:could not resolve the connect identifier specified"); };
    const std::string folder = utf8(QFileInfo(system).absolutePath());
    const auto reason = [](int error) { return error == EACCES ? std::string("permission denied") : std::strerror(error); };
    const auto denied = [&](int error) {
        refuse("ORA-27041: unable to open file: the server folder '" + folder + "' cannot be read: " + reason(error));
    };
    const auto readOnly = [&](int error) {
        refuse("ORA-27040: file create error, unable to create file: the server folder '" + folder +
               "' is read-only (" + reason(error) + "); the engine writes its log index beside the schema files");
    };
    if (system.isEmpty())
        unresolved();
    const QByteArray path = QFile::encodeName(system);
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno == EACCES)
            denied(EACCES);
        unresolved();
    }
    if (!S_ISREG(st.st_mode))
        unresolved();
    if (::access(path.constData(), R_OK) != 0)
        denied(errno);
    if (::access(path.constData(), W_OK) != 0 || ::access(QFile::encodeName(QFileInfo(system).absolutePath()).constData(), W_OK | X_OK) != 0)
        readOnly(errno);
}

// Lets the driver's own statements pass the authorizer.
struct Handle::Internal {
    Handle& h;
    bool saved;
    explicit Internal(Handle& handle) : h(handle), saved(handle.internal_) { h.internal_ = true; }
    ~Internal() { h.internal_ = saved; }
};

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

// The SQLite built-ins a logged-on connection may call: plain value, text, date and aggregate
// functions. Everything else (tokenizer hooks, extension loading, introspection, memory-hungry
// generators) is refused; the dialect's own functions are allowed by registration.
const std::set<std::string>& builtinsAllowed()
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

} // namespace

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

std::unique_ptr<Handle> Handle::open(Session* session, const Options& o)
{
    const QString folder = QDir(o.folder).absolutePath();
    const QString system = folder + QStringLiteral("/system.db");
    checkServerFolder(o.folder.isEmpty() ? QString() : system);
    startEngine();
    std::unique_ptr<Handle> h(new Handle);
    h->session_ = session;
    h->admin_ = o.administrative;
    h->statementMs_ = o.statementMs;
    if (sqlite3_open_v2(utf8(system).c_str(), &h->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        throw Error(h->db_ ? errorText(h->db_) : QStringLiteral("ORA-04030: out of process memory"));
    }
    sqlite3* db = h->db_;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, int(kBusyWaitMs));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // No SQL text may hand the FTS3 module a tokenizer address, load an extension or write the
    // schema table directly.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kValueLimit + 1);  // SQLite counts a text's terminating NUL
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kTranslatedLimit);
    sqlite3_progress_handler(db, kProgressSteps, &Handle::progress, h.get());
    {
        Internal in(*h);
        h->exec("PRAGMA case_sensitive_like = ON");
        // SQLite keeps each sort in memory up to the main schema's cache size, then merges runs
        // from temporary files. The main schema holds only the small system tables, so its cache
        // is the sort budget: 1 MB a sort, where the default would hold 2 MB in each of the five
        // sorts a statement like the flex statement runs at once, for no measurable gain in time.
        h->exec("PRAGMA main.cache_size = -1024");
        // Filtered by hand: a name filter would compile a pattern engine for one suffix.
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        for (const QString& f : files) {
            if (!f.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ||
                f.compare(QLatin1String("system.db"), Qt::CaseInsensitive) == 0)
                continue;
            const std::string schema = asciiUpper(utf8(QFileInfo(f).completeBaseName()));
            bool ok = !schema.empty();
            for (char c : schema)
                ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
            if (!ok)
                continue;
            auto st = h->prepare("ATTACH DATABASE ?1 AS " + schema, false);
            const std::string path = utf8(folder + QLatin1Char('/') + f);
            sqlite3_bind_text(st->st, 1, path.c_str(), int(path.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st->st) != SQLITE_DONE)
                h->fail(st->st);
            h->schemaLogs_.emplace_back().wal = h->useWal(schema);
            h->schemaVersions_.push_back({h->prepare("PRAGMA " + schema + ".schema_version"), -1});
            h->schemas_.push_back(schema);
        }
        h->mainLog_.wal = h->useWal("main");
        h->exec("CREATE TEMP TABLE session_context(name TEXT PRIMARY KEY, value)");
        // One row, and said so: SQLite reads a view without LIMIT as a row source of unknown size,
        // and builds an automatic index on it for a condition in a subquery (dummy = 'a'), one
        // temporary table per subquery, each held to the statement's end.
        h->exec("CREATE TEMP VIEW dual AS SELECT 'X' AS DUMMY LIMIT 1");
        const std::set<std::string> before = h->functionNames();
        registerFunctions(db, h.get());
        h->functionsAllowed_ = builtinsAllowed();
        for (const std::string& f : h->functionNames())
            if (!before.count(f))
                h->functionsAllowed_.insert(f);
        h->catalogueTables_ = {"sqlite_master", "sqlite_schema"};
        {
            auto st = h->prepare("SELECT lower(name) FROM main.sqlite_schema", false);
            while (sqlite3_step(st->st) == SQLITE_ROW)
                h->catalogueTables_.insert(reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0)));
        }
        if (!o.administrative) {
            const std::string user = asciiUpper(utf8(o.user));
            auto st = h->prepare("SELECT salt, hash FROM main.sys_users WHERE name = ?1", false);
            sqlite3_bind_text(st->st, 1, user.c_str(), int(user.size()), SQLITE_TRANSIENT);
            bool ok = false;
            if (!user.empty() && sqlite3_step(st->st) == SQLITE_ROW) {
                const QString salt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0)));
                const QString hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->st, 1)));
                ok = oracle::checkPassword(o.password, salt, hash);
            }
            if (!ok)
                refuse("ORA-01017: invalid username/password; logon denied");
            h->user_ = user;
        } else {
            h->user_ = o.user.isEmpty() ? std::string("SYS") : asciiUpper(utf8(o.user));
        }
        h->checkCatalogue();
        h->guardTables(false);  // a logon never waits for another connection's write
    }
    sqlite3_set_authorizer(db, &Handle::authorize, h.get());
    sqlite3_commit_hook(db, &Handle::transactionEnded, h.get());
    sqlite3_rollback_hook(
        db,
        [](void* self) {
            Handle* h = static_cast<Handle*>(self);
            h->guardsPending_ = h->guardsPending_ || h->guardsInTransaction_;  // taken back with it
            transactionEnded(self);
        },
        h.get());
    liveHandles().insert(h.get());
    return h;
}

Handle::~Handle()
{
    settlePending(db_);
    liveHandles().erase(this);
    cache_.clear();
    for (Routine& r : routines_)
        r.program.reset();
    sqlite3_close_v2(db_);
}

std::set<std::string> Handle::functionNames()
{
    std::set<std::string> names;
    auto st = prepare("SELECT DISTINCT lower(name) FROM pragma_function_list", false);
    while (sqlite3_step(st->st) == SQLITE_ROW)
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(st->st, 0)));
    return names;
}

bool Handle::isLive(const Handle* h) { return h && liveHandles().count(h) != 0; }

// Write-ahead logging: readers see the last committed state of a file while a writer works on
// it, and never wait for it. The mode stays with the file; a server made before is switched at
// its first connection (a file that cannot switch now, busy or read-only, keeps its mode).
// Whether the file is in WAL mode now.
bool Handle::useWal(const std::string& schema)
{
    bool wal = false;
    const auto mode = [](void* out, int columns, char** values, char**) {
        *static_cast<bool*>(out) = columns > 0 && values[0] && strcasecmp(values[0], "wal") == 0;
        return 0;
    };
    sqlite3_exec(db_, ("PRAGMA " + schema + ".journal_mode = WAL").c_str(), mode, &wal, nullptr);
    return wal;
}

int Handle::progress(void* self)
{
    const Handle* h = static_cast<const Handle*>(self);
    tCall.limitMs = h->statementMs_;  // for the allocator's look inside the steps that follow
    return h->overdue() ? 1 : 0;
}

bool Handle::overdue() const { return statementMs_ > 0 && EngineCall::elapsedMs() > statementMs_; }

void Handle::fail(sqlite3_stmt* st)
{
    const QString msg = errorText(db_, ErrorPhase::Run, st);
    if (st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    throw Error(msg);
}

void Handle::exec(const char* sql)
{
    settlePending();
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        throw Error(errorText(db_));
    }
}

std::shared_ptr<Stmt> Handle::prepare(const std::string& sql, bool persistent)
{
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0, &st,
                           &tail) != SQLITE_OK) {
        // the authorizer's refusal of a function comes as a plain error
        if (std::strncmp(sqlite3_errmsg(db_), "not authorized", 14) == 0)
            refuse("ORA-01031: insufficient privileges");
        throw Error(errorText(db_, ErrorPhase::Prepare));
    }
    if (!st)
        refuse("ORA-00900: invalid SQL statement");
    auto p = std::make_shared<Stmt>(st);
    if (hasText(tail))
        refuse("ORA-00911: invalid character");
    return p;
}

void Handle::prepareSteps(Program& p)
{
    sawMainWrite_ = false;
    sawTableChange_ = false;
    for (Step& s : p.steps) {
        if (s.kind == StepKind::Sql && s.sql.empty())
            refuse("ORA-00900: invalid SQL statement");
        if (s.definition && !admin_)
            refuse("ORA-01031: insufficient privileges");
        if ((s.kind == StepKind::Sql || s.kind == StepKind::Call) && !s.sql.empty() && !s.preparedAtRun) {
            anonymousPlaces(s);
            const int most = sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
            if (s.places.size() > size_t(most))
                refuse("ORA-00900: invalid SQL statement: too many parameter places (a statement holds at most " +
                       std::to_string(most) + ")");
            s.stmt = prepare(s.sql);
        }
    }
    p.writesCatalogue = sawMainWrite_ || p.writesCatalogue;
    p.changesTables = sawTableChange_ || p.changesTables;
    for (const Step& s : p.steps)
        if (s.kind == StepKind::CreateUser || s.kind == StepKind::CreateRole || s.kind == StepKind::CreateTempTable)
            p.writesCatalogue = true;
}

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
void Handle::guardTables(bool wait)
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
        return;
    const bool inTransaction = !sqlite3_get_autocommit(db_);
    sqlite3_busy_timeout(db_, wait ? int(kBusyWaitMs) : 0);
    renameGuards(renamed);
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

bool rollsBack(const Program& p)
{
    for (const Step& s : p.steps)
        if (s.kind == StepKind::Sql && s.sql.size() >= 8 && strncasecmp(s.sql.c_str(), "ROLLBACK", 8) == 0)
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
void Handle::renameGuards(const std::vector<std::array<std::string, 3>>& renamed)
{
    if (renamed.empty() || sqlite3_exec(db_, "SAVEPOINT ORA_RENAMED", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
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

void Handle::checkStatementLength(size_t bytes)
{
    if (bytes > kStatementLimit)
        refuse("ORA-04031: unable to allocate " + std::to_string(bytes) +
               " bytes of shared memory (a statement holds at most " + std::to_string(kStatementLimit) + " bytes)");
}

std::shared_ptr<Program> Handle::program(const std::string& sql)
{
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
    for (const std::string& n : numbers)
        key.append(n).append(",");
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    numberBinds_ = &numbers;
    std::shared_ptr<Program> v;
    try {
        v = std::make_shared<Program>(translate(sql, *this));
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
    tCall.limitMs = statementMs_;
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
    try {
        std::vector<Value> stored;
        runSteps(p, p.storedBinds.empty() ? binds : storedValues(p, binds, stored), rs);
    } catch (...) {
        block_ = Block::None;
        if (rs.savepoint) {
            sqlite3_exec(db_, "ROLLBACK TO ORA_BLOCK", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE ORA_BLOCK", nullptr, nullptr, nullptr);
        }
        if (p.writesCatalogue || p.changesTables)
            forgetCatalogue();  // what ran of it may have been taken back
        giveBackMemory();
        throw;
    }
    block_ = Block::None;
    if (rs.savepoint)
        exec("RELEASE ORA_BLOCK");
    if (guardsInTransaction_ && rollsBack(p))
        guardsPending_ = true;  // a savepoint rolled back to may have taken guards back: looked at again
    if (p.writesCatalogue || p.changesTables)
        forgetCatalogue();
    if (p.changesTables)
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
    tCall.limitMs = statementMs_;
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
