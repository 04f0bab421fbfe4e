// Per-row cost of the engine: reading every field of a wide result through db::Query, beside the
// same SELECT stepped directly through the sqlite3 API (the floor), and the cost of re-opening a
// small query whose translation and prepared statement come from the connection's cache.
// BM_Writes: writes of typed columns (INSERT ... VALUES with binds, INSERT ... SELECT, UPDATE of
// two columns) through the engine, which converts each value and whose schema guards it, beside
// the same statements through the sqlite3 API into a table of the same declared types without
// guards (the floor), and the floor again into a table that carries the engine's guard
// (guard_ratio: what the guard alone costs in SQLite). Each side times its write inside a
// transaction it then rolls back.
// BM_Lookup: 20,000 one-row statements outside a transaction, each an indexed lookup by a number
// bind (arg 0) or a text bind (arg 1), re-opened through db::Query, beside the same lookups bound
// and stepped through the sqlite3 API (the floor). What the engine adds to a short statement (its
// catalogue check, the cache of translations) shows here.
// BM_ScalarSubqueries: subqueries that stand for a value, beside the same statement in SQLite:
// an IN list of 1,499 (SELECT dummy FROM dual WHERE dummy = 'aN'), none of which finds a row
// (arg 0); 100,000 correlated subqueries, one a row, that find a row for half of them, counted
// (arg 1: the subqueries' own cost) and read as 100,000 rows (arg 2: with the engine's cost of
// reading rows).
// BM_Regexp: REGEXP_LIKE with a constant pattern over the 100,000 rows of KELBO.T, counted through
// db::Query, beside the same rows stepped through the sqlite3 API and matched by one
// QRegularExpression compiled once (the floor); compiled_per_statement counts the engine's
// compilations of the pattern in one run of the statement (1: once per statement, not per row).
// BM_ExpressionKeys: an indexed NUMBER column compared with an expression of the other table's
// columns, in a join counted (arg 0) and in a correlated subquery counted (arg 1), by keys of
// four shapes (arg 1 of the pair): c.id + 2, c.id * 2, a text function (SUBSTR(c.id, 1, 4) + 0) and
// c.id + a bind; 100,000 rows of C against the 50,000 of D, beside the same statement in SQLite.
// Each side's CPU time, its logon aside; target: the engine within 3x of SQLite.
// BM_WithQueryKeyedRead: 1,000 keyed reads of a WITH query whose column is a CASE of 44 labels over
// KELBO.K of 100,000 rows indexed by ID, re-opened through db::Query, beside the same reads in
// SQLite: a read finds its row by the key however large the query's columns
// (scripts/bench-against.sh compares it with a build of an earlier commit).
// BM_Hierarchy: a hierarchical query (START WITH ... CONNECT BY PRIOR, LEVEL) over a tree of
// 100,000 rows (ten children a node, the parent's column indexed), all rows read, beside the
// recursive WITH query that gives the same rows in the same order in SQLite (the floor); the
// engine also checks each row for a loop, as Oracle does.
// BM_Sums: the engine's exact SUM and AVG over the 100,000 rows of BM_Rows' table, beside SQLite's
// own (doubles) in the same statement: the plain SUM (arg 0), and the analytic forms, a running
// SUM (arg 1), a sliding frame of ten rows whose leaving rows are taken off (arg 2), an AVG by
// partition (arg 3), each read row by row.
//
// The two sides of BM_Rows each run in a process of its own (this program again, with --side=),
// so that nothing the engine sets up for its process reaches the floor: a child reads the rows
// once to warm, then times five reads and gives their median. The children alternate
// (KELBO_BENCH_REPS, default 5) and the ratio is that of the medians.
#include "bench/FilledServer.h"
#include "bench/Sides.h"
#include "platform/db/connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>
#include <map>
#include <memory>

namespace {

struct Server {
    QString folder;
    std::unique_ptr<db::Database> admin;
    int rows = 0;
};

// A server per size in the run's folder (bench::benchRoot(): removed at the end unless
// KELBO_BENCH_DIR keeps it), <root>/db_engine_<rows>_<pid>.
Server& server(int rows)
{
    const QString root = bench::benchRoot();  // before the servers, so that it outlives them
    static std::map<int, std::unique_ptr<Server>> servers;
    auto& s = servers[rows];
    if (s)
        return *s;
    s = std::make_unique<Server>();
    s->rows = rows;
    s->folder = root + QStringLiteral("/db_engine_%1_%2").arg(rows).arg(QCoreApplication::applicationPid());
    if (!qEnvironmentVariableIsEmpty("KELBO_BENCH_DIR"))
        std::fprintf(stderr, "server of %d rows: %s\n", rows, qPrintable(s->folder));
    db::oracle::createServer(s->folder);
    s->admin = db::oracle::openAdministrative(s->folder);
    db::Query q(*s->admin);
    q.setSql("CREATE TABLE KELBO.T (ID NUMBER, NOME VARCHAR2(60), VALOR NUMBER(12,2), DATA DATE, CODIGO NUMBER)");
    q.execSQL();
    s->admin->startTransaction();
    q.setSql("insert into kelbo.t values (:id, :nome, :valor, :data, :codigo)");
    for (int i = 0; i < rows; ++i) {
        q.paramByName("id").setInteger(i);
        q.paramByName("nome").setString(QStringLiteral("CLIENTE %1").arg(i));
        q.paramByName("valor").setFloat(i * 1.25);
        q.paramByName("data").setDate(QDate(2026, 1, 1).addDays(i % 365));
        q.paramByName("codigo").setFloat(i % 100);
        q.execSQL();
    }
    s->admin->commit();
    return *s;
}

// The server of BM_Lookup, BM_ScalarSubqueries and BM_WithQueryKeyedRead, <root>/db_lookup_<pid>:
// KELBO.L of 20,000 rows indexed by ID (a NUMBER) and by NOME (a VARCHAR2); KELBO.C of 100,000 ids
// and KELBO.D, indexed by ID, of the even ones; KELBO.K of 100,000 ids and codes, indexed by ID.
constexpr int kLookups = 20000;
constexpr int kCorrelated = 100000;

const QString& lookupServer()
{
    const QString root = bench::benchRoot();  // before the server, so that it outlives it
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const auto fill = [](db::Query& q) {
        q.setSql("insert into kelbo.l values (:id, :nome)");
        for (int i = 0; i < kLookups; ++i) {
            q.paramByName("id").setInteger(i);
            q.paramByName("nome").setString(QStringLiteral("CLIENTE %1").arg(i));
            q.execSQL();
        }
        q.setSql("insert into kelbo.c values (:id)");
        for (int i = 0; i < kCorrelated; ++i) {
            q.paramByName("id").setInteger(i);
            q.execSQL();
        }
        q.setSql("insert into kelbo.d values (:id, :nome)");
        for (int i = 0; i < kCorrelated; i += 2) {
            q.paramByName("id").setInteger(i);
            q.paramByName("nome").setString(QStringLiteral("D %1").arg(i));
            q.execSQL();
        }
        q.setSql("insert into kelbo.k select id, mod(id, 50) from kelbo.c");
        q.execSQL();
    };
    folder = bench::filledServer(root, "db_lookup",
                                 {"CREATE TABLE KELBO.L (ID NUMBER, NOME VARCHAR2(60))", "CREATE INDEX KELBO.L_ID ON L (ID)",
                                  "CREATE INDEX KELBO.L_NOME ON L (NOME)", "CREATE TABLE KELBO.C (ID NUMBER)",
                                  "CREATE TABLE KELBO.D (ID NUMBER, NOME VARCHAR2(60))", "CREATE INDEX KELBO.D_ID ON D (ID)",
                                  "CREATE TABLE KELBO.K (ID NUMBER, C NUMBER)", "CREATE INDEX KELBO.K_ID ON K (ID)"},
                                 fill);
    return folder;
}

// The keyed read of a WITH query whose column is a CASE of 44 labels, in the engine's form (a
// named bind) or in SQLite's.
std::string keyedWithSql(bool engine)
{
    std::string label = "case";
    for (int i = 0; i < 44; ++i)
        label += " when c = " + std::to_string(i) + " then 'L" + std::to_string(i) + "'";
    return "with w as (select id, " + label + " else 'other' end label from kelbo.k) select label from w where id = " +
           (engine ? ":id" : "?1");
}
constexpr int kKeyedReads = 1000;

// The lookups' statements, in the engine's form (with a named bind) and in SQLite's.
const char* const kLookupSql[2][2] = {{"select nome from kelbo.l where id = :id", "select nome from kelbo.l where id = ?1"},
                                      {"select id from kelbo.l where nome = :nome",
                                       "select id from kelbo.l where nome = ?1"}};

QByteArray lookupName(int i) { return QByteArray("CLIENTE ") + QByteArray::number(i * 7 % kLookups); }

// The statements of BM_ScalarSubqueries; both the engine and SQLite take them as they are.
std::string subquerySql(int kind)
{
    if (kind == 1)
        return "select count((select d.nome from kelbo.d d where d.id = c.id)) from kelbo.c c";
    if (kind == 2)
        return "select c.id, (select d.nome from kelbo.d d where d.id = c.id) from kelbo.c c";
    std::string sql = "select dummy from dual where dummy in (";
    for (int i = 1; i <= 1499; ++i)
        sql.append(i > 1 ? ", " : "").append("(select dummy from dual where dummy = 'a").append(std::to_string(i)).append("')");
    return sql + ")";
}

// The statements of BM_ExpressionKeys: form 0 a join, 1 a correlated subquery; the key's shape.
std::string keySql(int form, int shape, bool sqlite)
{
    static const char* const keys[] = {"c.id + 2", "c.id * 2", "substr(c.id, 1, 4) + 0", "c.id + "};
    std::string key = keys[shape];
    if (shape == 3)
        key += sqlite ? "?1" : ":n";
    if (form == 0)
        return "select count(*) from kelbo.c c join kelbo.d d on d.id = " + key;
    return "select count((select d.nome from kelbo.d d where d.id = " + key + ")) from kelbo.c c";
}

sqlite3* floorConnection(const QString& folder);

double processCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// --key=form,shape: one side's counts, warmed once, then the median CPU time of three.
double keySide(const QString& side, const QString& folder, int form, int shape)
{
    auto cpuTimed = [](const std::function<void()>& run) {
        run();
        std::vector<double> t;
        for (int i = 0; i < 3; ++i) {
            const double start = processCpu();
            run();
            t.push_back(processCpu() - start);
        }
        return bench::median(t);
    };
    if (side == QLatin1String("engine")) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        db::Query q(*d);
        q.setSql(QString::fromStdString(keySql(form, shape, false)));
        return cpuTimed([&] {
            q.close();
            if (shape == 3)
                q.paramByName("n").setInteger(2);
            q.open();
            benchmark::DoNotOptimize(q.field(0).value());
        });
    }
    sqlite3* db = floorConnection(folder);
    const std::string sql = keySql(form, shape, true);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = cpuTimed([st, shape] {
        sqlite3_reset(st);
        if (shape == 3)
            sqlite3_bind_int(st, 1, 2);
        if (sqlite3_step(st) != SQLITE_ROW)
            throw std::runtime_error("a count gave no row");
        benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// The tables of BM_Writes: W, written through the engine; S, the rows a query writes; WF, the
// floor's; WG, defined through the engine (so with the guard of the build that made it) and
// written past it (the guarded floor).
// In the run's folder as the other servers are, <root>/db_writes_<rows>_<pid>.
struct WriteServer {
    QString folder;
    int rows = 0;
};

WriteServer& writeServer(int rows)
{
    const QString root = bench::benchRoot();  // before the servers, so that it outlives them
    static std::map<int, std::unique_ptr<WriteServer>> servers;
    auto& s = servers[rows];
    if (s)
        return *s;
    s = std::make_unique<WriteServer>();
    s->rows = rows;
    s->folder = root + QStringLiteral("/db_writes_%1_%2").arg(rows).arg(QCoreApplication::applicationPid());
    db::oracle::createServer(s->folder);
    const std::unique_ptr<db::Database> admin = db::oracle::openAdministrative(s->folder);
    db::Query q(*admin);
    const char* columns = "(ID NUMBER(10), NOME VARCHAR2(60), VALOR NUMBER(12,2), CODIGO NUMBER(5))";
    for (const char* table : {"W", "WG"}) {
        q.setSql(QStringLiteral("CREATE TABLE KELBO.") + QLatin1String(table) + QLatin1Char(' ') + QLatin1String(columns));
        q.execSQL();
    }
    admin->close();
    // S in the engine's schema, read by its INSERT ... SELECT; S and WF again in a file of the
    // floor's own, which the engine does not attach (it would guard their columns)
    for (const char* file : {"/kelbo.db", "/floor.sqlite"}) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((s->folder + file).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        const std::string tables = std::string("CREATE TABLE S ") + columns + "; CREATE TABLE WF " + columns + "; BEGIN";
        sqlite3_exec(db, tables.c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO S VALUES (?1, ?2, ?3, ?4)", -1, &st, nullptr);
        for (int i = 0; i < rows; ++i) {
            const std::string nome = "CLIENTE " + std::to_string(i);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, nome.c_str(), int(nome.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, (i % 100000) * 0.25);
            sqlite3_bind_int(st, 4, i % 1000);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT; PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return *s;
}

const char* const kUpdate = " SET VALOR = VALOR + 1, CODIGO = CODIGO + 1";
// The columns named: SELECT * of a table of the same shape would let SQLite copy the records whole.
const char* const kCopy = " (ID, NOME, VALOR, CODIGO) SELECT ID, NOME, VALOR, CODIGO FROM ";

// The timed part of a write through the engine: its own function, so that a profile can be
// toggled on it alone (callgrind --toggle-collect='*engineTimed*').
[[gnu::noinline]] void engineTimed(db::Query& q, const QString& kind, int rows)
{
    if (kind == QLatin1String("values")) {
        q.setSql("insert into kelbo.w (id, nome, valor, codigo) values (:id, :nome, :valor, :codigo)");
        for (int i = 0; i < rows; ++i) {
            q.paramByName("id").setInteger(i);
            q.paramByName("nome").setString(QStringLiteral("CLIENTE %1").arg(i));
            q.paramByName("valor").setFloat((i % 100000) * 0.25);
            q.paramByName("codigo").setInteger(i % 1000);
            q.execSQL();
        }
    } else {
        q.setSql(kind == QLatin1String("select") ? QStringLiteral("insert into kelbo.w") + QLatin1String(kCopy) + "kelbo.s"
                                                  : QStringLiteral("update kelbo.w") + QLatin1String(kUpdate));
        q.execSQL();
    }
}

// One write of `rows` rows of kind ("values", "select", "update") through the engine; the
// rows an UPDATE changes are written first, untimed.
double engineWrite(const QString& folder, const QString& kind, int rows)
{
    const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
    db::Query q(*d);
    d->startTransaction();
    if (kind == QLatin1String("update")) {
        q.setSql("insert into kelbo.w select * from kelbo.s");
        q.execSQL();
    }
    const auto start = std::chrono::steady_clock::now();
    engineTimed(q, kind, rows);
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    d->rollback();
    return t;
}

// The floor's timed part (callgrind --toggle-collect='*floorTimed*'): into table, a query's rows
// from source.
[[gnu::noinline]] void floorTimed(sqlite3* db, const QString& kind, int rows, const std::string& table,
                                  const std::string& source)
{
    if (kind == QLatin1String("values")) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "INSERT INTO " + table + " (ID, NOME, VALOR, CODIGO) VALUES (?1, ?2, ?3, ?4)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        for (int i = 0; i < rows; ++i) {
            const QByteArray nome = QStringLiteral("CLIENTE %1").arg(i).toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, (i % 100000) * 0.25);
            sqlite3_bind_int(st, 4, i % 1000);
            if (sqlite3_step(st) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    } else {
        const std::string sql = kind == QLatin1String("select") ? "INSERT INTO " + table + kCopy + source
                                                                 : "UPDATE " + table + kUpdate;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// guarded: into KELBO.WG on a connection of the engine (whose functions its guard calls), past
// the engine: the sqlite3 API on its handle, without the handle's authorizer and progress
// handler. Else into WF of the floor's own file.
double floorWrite(const QString& folder, const QString& kind, int rows, bool guarded = false)
{
    std::unique_ptr<db::Database> engine;
    sqlite3* db = nullptr;
    if (guarded) {
        engine = db::oracle::openAdministrative(folder);
        db = engine->handle()->sqlite();
        sqlite3_set_authorizer(db, nullptr, nullptr);
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    } else {
        sqlite3_open_v2((folder + "/floor.sqlite").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    const std::string table = guarded ? "KELBO.WG" : "WF", source = guarded ? "KELBO.S" : "S";
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (kind == QLatin1String("update"))
        sqlite3_exec(db, ("INSERT INTO " + table + " SELECT * FROM " + source).c_str(), nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    floorTimed(db, kind, rows, table, source);
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!guarded)
        sqlite3_close(db);
    return t;
}

const char* kSelect = "select id, nome, valor, data, codigo from kelbo.t where codigo >= 0 order by id";

double timed(const std::function<void()>& read, int times = 5)
{
    read();  // warm
    std::vector<double> t;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        read();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::median(t);
}

double engineSide(const QString& folder)
{
    const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
    db::Query q(*d);
    q.setSql(QString::fromLatin1(kSelect));
    return timed([&q] {
        q.close();
        q.open();
        for (q.first(); !q.eof(); q.next())
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c).value());
    });
}

double floorSide(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/system.db").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, ("ATTACH '" + (folder + "/kelbo.db").toStdString() + "' AS KELBO").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = timed([st] {
        sqlite3_reset(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 5; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// The lookups through the engine, timed (callgrind --toggle-collect='*engineLookups*').
[[gnu::noinline]] void engineLookups(db::Query& q, bool text)
{
    for (int i = 0; i < kLookups; ++i) {
        q.close();
        if (text)
            q.paramByName("nome").setString(QString::fromLatin1(lookupName(i)));
        else
            q.paramByName("id").setInteger(i * 7 % kLookups);
        q.open();
        benchmark::DoNotOptimize(q.field(0).value());
    }
}

[[gnu::noinline]] void floorLookups(sqlite3_stmt* st, bool text)
{
    for (int i = 0; i < kLookups; ++i) {
        if (text) {
            const QByteArray name = lookupName(i);
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(st, 1, i * 7 % kLookups);
        }
        if (sqlite3_step(st) != SQLITE_ROW)
            throw std::runtime_error("a lookup found no row");
        benchmark::DoNotOptimize(sqlite3_column_value(st, 0));
        sqlite3_reset(st);
    }
}

// SQLite as the engine's server holds it, for the floors: system.db with the schema attached and
// dual as the engine defines it.
sqlite3* floorConnection(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/system.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::string setup = "ATTACH '" + (folder + "/kelbo.db").toStdString() +
                              "' AS KELBO; CREATE TEMP VIEW dual AS SELECT 'X' AS DUMMY LIMIT 1";
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return db;
}

// --lookup=number|text, --subquery=0|1: one side's work, warmed once, then the median of three.
double lookupSide(const QString& side, const QString& folder, bool text)
{
    if (side == QLatin1String("engine")) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        db::Query q(*d);
        q.setSql(kLookupSql[text][0]);
        return timed([&] { engineLookups(q, text); }, 3);
    }
    sqlite3* db = floorConnection(folder);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kLookupSql[text][1], -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = timed([&] { floorLookups(st, text); }, 3);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// --keyed=1: the keyed reads of a WITH query, warmed once, then the median of three.
double keyedSide(const QString& side, const QString& folder)
{
    const auto id = [](int i) { return i * 97 % kCorrelated; };
    if (side == QLatin1String("engine")) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        db::Query q(*d);
        q.setSql(QString::fromStdString(keyedWithSql(true)));
        return timed([&] {
            for (int i = 0; i < kKeyedReads; ++i) {
                q.close();
                q.paramByName("id").setInteger(id(i));
                q.open();
                benchmark::DoNotOptimize(q.field(0).value());
            }
        }, 3);
    }
    sqlite3* db = floorConnection(folder);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, keyedWithSql(false).c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = timed([&] {
        for (int i = 0; i < kKeyedReads; ++i) {
            sqlite3_bind_int(st, 1, id(i));
            if (sqlite3_step(st) != SQLITE_ROW)
                throw std::runtime_error("a keyed read found no row");
            benchmark::DoNotOptimize(sqlite3_column_value(st, 0));
            sqlite3_reset(st);
        }
    }, 3);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// The statements of BM_Sums; both the engine and SQLite take them as they are.
const char* const kSumSql[] = {
    "select sum(valor) from kelbo.t",
    "select id, sum(valor) over (order by id) from kelbo.t",
    "select id, sum(valor) over (order by id rows between 9 preceding and current row) from kelbo.t",
    "select id, avg(valor) over (partition by codigo) from kelbo.t",
};

double sumSide(const QString& side, const QString& folder, int kind)
{
    const char* sql = kSumSql[kind];
    if (side == QLatin1String("engine")) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        db::Query q(*d);
        q.setSql(QString::fromLatin1(sql));
        return timed([&q] {
            q.close();
            q.open();
            for (q.first(); !q.eof(); q.next())
                for (int c = 0; c < q.fieldCount(); ++c)
                    benchmark::DoNotOptimize(q.field(c).value());
        });
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/system.db").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, ("ATTACH '" + (folder + "/kelbo.db").toStdString() + "' AS KELBO").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = timed([st] {
        sqlite3_reset(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

double subquerySide(const QString& side, const QString& folder, int kind)
{
    const std::string sql = subquerySql(kind);
    if (side == QLatin1String("engine")) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        db::Query q(*d);
        q.setSql(QString::fromStdString(sql));
        return timed(
            [&] {
                q.close();
                q.open();
                for (q.first(); !q.eof(); q.next())
                    for (int c = 0; c < q.fieldCount(); ++c)
                        benchmark::DoNotOptimize(q.field(c).value());
            },
            3);
    }
    sqlite3* db = floorConnection(folder);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = timed(
        [st] {
            sqlite3_reset(st);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                    benchmark::DoNotOptimize(sqlite3_column_value(st, c));
        },
        3);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// The server of BM_Hierarchy, <root>/db_hierarchy_<pid>: KELBO.H of kTreeRows rows, row i > 0
// the child of row (i - 1) / 10, indexed by its parent.
constexpr int kTreeRows = 100000;

const QString& hierarchyServer()
{
    const QString root = bench::benchRoot();  // before the server, so that it outlives it
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const auto fill = [](db::Query& q) {
        q.setSql("insert into kelbo.h values (:id, :pai, :nome)");
        for (int i = 0; i < kTreeRows; ++i) {
            q.paramByName("id").setInteger(i);
            if (i == 0)
                q.paramByName("pai").setNull();
            else
                q.paramByName("pai").setInteger((i - 1) / 10);
            q.paramByName("nome").setString(QStringLiteral("NO %1").arg(i));
            q.execSQL();
        }
    };
    folder = bench::filledServer(root, "db_hierarchy",
                                 {"CREATE TABLE KELBO.H (ID NUMBER, PAI NUMBER, NOME VARCHAR2(60))",
                                  "CREATE INDEX KELBO.H_PAI ON H (PAI)"},
                                 fill);
    return folder;
}

const char* const kHierarchySql[2] = {
    "select nome, level from kelbo.h start with pai is null connect by prior id = pai",
    "with recursive r(id, nome, lvl) as (select id, nome, 1 from kelbo.h where pai is null union all "
    "select h.id, h.nome, r.lvl + 1 from r join kelbo.h h on h.pai = r.id order by 3 desc) select nome, lvl from r"};

double hierarchySide(const QString& side, const QString& folder)
{
    if (side == QLatin1String("engine")) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        db::Query q(*d);
        q.setSql(QString::fromLatin1(kHierarchySql[0]));
        q.setForwardOnly(true);
        return timed(
            [&] {
                q.close();
                q.open();
                for (q.first(); !q.eof(); q.next())
                    for (int c = 0; c < q.fieldCount(); ++c)
                        benchmark::DoNotOptimize(q.field(c).value());
            },
            3);
    }
    sqlite3* db = floorConnection(folder);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kHierarchySql[1], -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const double t = timed(
        [st] {
            sqlite3_reset(st);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                    benchmark::DoNotOptimize(sqlite3_column_value(st, c));
        },
        3);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

double rowsRatio = 0;

void BM_Rows(benchmark::State& state)
{
    Server& s = server(int(state.range(0)));
    const int reps = bench::repetitions(5);
    const auto child = [&s](const char* side) {
        return [&s, side] {
            return bench::runChild({QStringLiteral("--side=") + QLatin1String(side), QStringLiteral("--server=") + s.folder});
        };
    };
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(reps, child("engine"), child("floor"));
        state.counters["engine_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = rowsRatio = p.ratio();
    }
    state.counters["rows"] = double(s.rows);
}

void BM_ReopenSmallQuery(benchmark::State& state)
{
    Server& s = server(1000);
    db::Query q(*s.admin);
    q.setSql({"select nome from kelbo.t", "where id = decode(:id, 0, id, :id)"});
    int i = 1;
    for (auto _ : state) {
        q.close();
        q.paramByName("id").setInteger(i++ % 1000 + 1);
        q.open();
        benchmark::DoNotOptimize(q.field(0).asString());
    }
}

// Both sides of a benchmark of the lookup server, each in a child of its own, alternating.
void sidesOfLookupServer(benchmark::State& state, const QString& argument)
{
    const QString& folder = lookupServer();
    const int reps = bench::repetitions(5);
    const auto child = [&](const char* side) {
        return [&folder, &argument, side] {
            return bench::runChild({QStringLiteral("--side=") + QLatin1String(side), QStringLiteral("--server=") + folder,
                                    argument});
        };
    };
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(reps, child("engine"), child("floor"));
        state.counters["engine_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = p.ratio();
    }
}

void BM_Lookup(benchmark::State& state)
{
    const bool text = state.range(0) == 1;
    sidesOfLookupServer(state, QStringLiteral("--lookup=") + QLatin1String(text ? "text" : "number"));
    state.SetLabel(text ? "20000 by a text bind" : "20000 by a number bind");
}

void BM_ScalarSubqueries(benchmark::State& state)
{
    sidesOfLookupServer(state, QStringLiteral("--subquery=%1").arg(state.range(0)));
    static const char* const labels[] = {"IN list of 1499, no row", "100000 counted, half without a row",
                                         "100000 rows, half without a row"};
    state.SetLabel(labels[state.range(0)]);
}

std::vector<std::string> keyLines;

void BM_ExpressionKeys(benchmark::State& state)
{
    const int form = int(state.range(0)), shape = int(state.range(1));
    sidesOfLookupServer(state, QStringLiteral("--key=%1,%2").arg(form).arg(shape));
    static const char* const forms[] = {"join", "correlated subquery"};
    static const char* const shapes[] = {"+ 2", "* 2", "text function", "+ bind"};
    const std::string label = std::string(forms[form]) + ", key " + shapes[shape];
    state.SetLabel(label);
    const double ratio = state.counters["ratio"];
    char line[160];
    std::snprintf(line, sizeof line, "%-38s engine/SQLite CPU = %.2f (target <= 3: %s)", label.c_str(), ratio,
                  ratio <= 3 ? "met" : "MISSED");
    keyLines.emplace_back(line);
}

void BM_WithQueryKeyedRead(benchmark::State& state)
{
    sidesOfLookupServer(state, QStringLiteral("--keyed=1"));
    state.SetLabel("1000 keyed reads, a CASE of 44 labels, 100000 rows");
}

void BM_Hierarchy(benchmark::State& state)
{
    const QString& folder = hierarchyServer();
    const int reps = bench::repetitions(5);
    const auto child = [&](const char* side) {
        return [&folder, side] {
            return bench::runChild({QStringLiteral("--side=") + QLatin1String(side), QStringLiteral("--server=") + folder,
                                    QStringLiteral("--hierarchy=1")});
        };
    };
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(reps, child("engine"), child("floor"));
        state.counters["engine_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = p.ratio();
    }
    state.SetLabel("100000 rows, ten children a node");
}

void BM_Sums(benchmark::State& state)
{
    Server& s = server(100000);
    const int reps = bench::repetitions(5);
    const QString kind = QString::number(state.range(0));
    const auto child = [&](const char* side) {
        return [&s, &kind, side] {
            return bench::runChild({QStringLiteral("--side=") + QLatin1String(side), QStringLiteral("--server=") + s.folder,
                                    QStringLiteral("--sum=") + kind});
        };
    };
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(reps, child("engine"), child("floor"));
        state.counters["engine_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = p.ratio();
    }
    static const char* const labels[] = {"SUM", "SUM OVER (ORDER BY)", "SUM OVER (ROWS 9 PRECEDING)",
                                         "AVG OVER (PARTITION BY)"};
    state.SetLabel(labels[state.range(0)]);
}

// Arg 0: INSERT ... VALUES with binds, 1: INSERT ... SELECT, 2: UPDATE of two columns.
void BM_Writes(benchmark::State& state)
{
    static const char* const kinds[] = {"values", "select", "update"};
    const QString kind = QLatin1String(kinds[state.range(0)]);
    const int rows = int(state.range(1));
    WriteServer& s = writeServer(rows);
    const int reps = bench::repetitions(5);
    const auto child = [&](const char* side) {
        return [&s, &kind, rows, side] {
            return bench::runChild({QStringLiteral("--side=") + QLatin1String(side), QStringLiteral("--server=") + s.folder,
                                    QStringLiteral("--write=") + kind, QStringLiteral("--rows=%1").arg(rows)});
        };
    };
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(reps, child("engine"), child("floor"));
        state.counters["engine_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = p.ratio();
        // what the schema's guard alone costs: the floor's write into a table that carries it
        const bench::Pair g = bench::alternate(reps, child("guarded"), child("floor"));
        state.counters["guarded_ms"] = bench::Pair::med(g.a, &bench::Sample::seconds) * 1e3;
        state.counters["guard_ratio"] = g.ratio();
    }
    state.SetLabel(kinds[state.range(0)]);
}

// The pattern of BM_Regexp: the names that end in 7, a tenth of the rows.
constexpr const char* kRegexpPattern = "^CLIENTE [0-9]*7$";

void BM_Regexp(benchmark::State& state)
{
    Server& s = server(100000);
    const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(s.folder);
    db::Query q(*d);
    q.setSql(QStringLiteral("select count(*) from kelbo.t where regexp_like(nome, '%1')").arg(kRegexpPattern));
    long long compiled = 0;
    long long engineCount = 0, floorCount = 0;
    const auto engine = [&] {
        const long long before = db::detail::regexpCompilations();
        const auto start = std::chrono::steady_clock::now();
        q.close();
        q.open();
        engineCount = q.field(0).asInteger();
        bench::Sample r;
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        compiled = db::detail::regexpCompilations() - before;
        return r;
    };
    sqlite3* db = floorConnection(s.folder);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select nome from kelbo.t", -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const auto floor = [&] {
        const auto start = std::chrono::steady_clock::now();
        const QRegularExpression re(QLatin1String(kRegexpPattern), QRegularExpression::UseUnicodePropertiesOption);
        long long n = 0;
        sqlite3_reset(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            n += re.match(QString::fromUtf8(text, sqlite3_column_bytes(st, 0))).hasMatch();
        }
        floorCount = n;
        bench::Sample r;
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return r;
    };
    engine();  // each warmed once
    floor();
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(bench::repetitions(5), engine, floor);
        state.counters["engine_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = p.ratio();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (engineCount != floorCount)
        state.SkipWithError("the engine and the floor count different rows");
    state.counters["compiled_per_statement"] = double(compiled);
    state.counters["rows"] = 100000;
}

BENCHMARK(BM_Writes)->ArgsProduct({{0, 1, 2}, {10000, 1000000}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rows)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenSmallQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScalarSubqueries)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Regexp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressionKeys)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WithQueryKeyedRead)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hierarchy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sums)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const bench::ChildOptions options(argc, argv);
    const QString side = options.value("side"), folder = options.value("server"), result = options.value("result");
    try {
        if (!side.isEmpty()) {
            const QString write = options.value("write"), lookup = options.value("lookup"),
                          subquery = options.value("subquery"), key = options.value("key"),
                          keyed = options.value("keyed"), hierarchy = options.value("hierarchy"),
                          sum = options.value("sum");
            const int rows = options.value("rows").toInt();
            double t = 0;
            if (!hierarchy.isEmpty()) {
                t = hierarchySide(side, folder);
            } else if (!lookup.isEmpty()) {
                t = lookupSide(side, folder, lookup == QLatin1String("text"));
            } else if (!key.isEmpty()) {
                t = keySide(side, folder, key.section(QLatin1Char(','), 0, 0).toInt(),
                            key.section(QLatin1Char(','), 1, 1).toInt());
            } else if (!sum.isEmpty()) {
                t = sumSide(side, folder, sum.toInt());
            } else if (!subquery.isEmpty()) {
                t = subquerySide(side, folder, subquery.toInt());
            } else if (!keyed.isEmpty()) {
                t = keyedSide(side, folder);
            } else if (!write.isEmpty()) {
                // warmed as the other side is: one write first (of a tenth of the rows by VALUES;
                // a query and an UPDATE write all of them)
                // (--warm=0: none, for a profile of the timed write alone)
                const bool warm = options.value("warm") != QLatin1String("0");
                if (side == QLatin1String("engine")) {
                    if (warm)
                        engineWrite(folder, write, rows / 10);
                    t = engineWrite(folder, write, rows);
                } else {
                    // --side=guarded: the floor into a table with the engine's guard
                    const bool guarded = side == QLatin1String("guarded");
                    if (warm)
                        floorWrite(folder, write, rows / 10, guarded);
                    t = floorWrite(folder, write, rows, guarded);
                }
            } else {
                t = side == QLatin1String("engine") ? engineSide(folder) : floorSide(folder);
            }
            bench::writeResult(result, t, 0);
            return 0;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_db_engine: %s\n", e.what());
        return 1;
    }
    for (const std::string& l : keyLines)
        std::printf("%s\n", l.c_str());
    if (rowsRatio > 0)
        std::printf("reading 100000 rows: engine/floor = %.3f (each side in a process of its own)\n", rowsRatio);
    benchmark::Shutdown();
    return 0;
}
