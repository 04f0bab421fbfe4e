// An open connection of the embedded driver: its logon (the server folder, the files attached, the user),
// its write-ahead log, and the preparation of its programs. The authorizer, the catalogue, the guards
// and the running of programs live beside it (Authorizer.cpp, Catalogue.cpp, Guards.cpp, Run.cpp).
#include "platform/db/connection/Connection.h"
#include "platform/db/connection/ConnectionSupport_p.h"
#include "platform/db/limits/Limits_p.h"
#include "platform/db/numbers/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"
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
    EngineCall::setLimitMs(h->statementMs_);  // for the allocator's look inside the steps that follow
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

} // namespace db
