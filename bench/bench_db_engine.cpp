// Per-row cost of the engine: reading every field of a wide result through db::Query, beside the
// same SELECT stepped directly through the sqlite3 API (the floor), and the cost of re-opening a
// small query whose translation and prepared statement come from the connection's cache.
// BM_Writes: writes of typed columns (INSERT ... VALUES with binds, INSERT ... SELECT, UPDATE of
// two columns) through the engine, which converts each value and whose schema guards it, beside
// the same statements through the sqlite3 API into a table of the same declared types without
// guards (the floor), and the floor again into a table that carries the engine's guard
// (guard_ratio: what the guard alone costs in SQLite). Each side times its write inside a
// transaction it then rolls back.
//
// The two sides of BM_Rows each run in a process of its own (this program again, with --side=),
// so that nothing the engine sets up for its process reaches the floor: a child reads the rows
// once to warm, then times five reads and gives their median. The children alternate
// (KELBO_BENCH_REPS, default 5) and the ratio is that of the medians.
#include "bench/Sides.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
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

// The tables of BM_Writes: W, written through the engine; S, the rows a query writes; WF, the
// floor's.
// In the run's folder as the other servers are, <root>/db_writes_<rows>_<pid>.
// The typed columns of W, S, WF and WG.
std::vector<db::detail::TableColumn> writeColumns()
{
    using db::detail::parseColumnType;
    return {{"ID", parseColumnType("NUMBER(10)")},
            {"NOME", parseColumnType("VARCHAR2(60)")},
            {"VALOR", parseColumnType("NUMBER(12,2)")},
            {"CODIGO", parseColumnType("NUMBER(5)")}};
}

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
    q.setSql(QStringLiteral("CREATE TABLE KELBO.W ") + QLatin1String(columns));
    q.execSQL();
    admin->close();
    // S in the engine's schema, read by its INSERT ... SELECT; S and WF again in a file of the
    // floor's own, which the engine does not attach (it would guard their columns)
    for (const char* file : {"/kelbo.db", "/floor.sqlite"}) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((s->folder + file).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        std::string tables = std::string("CREATE TABLE S ") + columns + "; CREATE TABLE WF " + columns + "; ";
        if (std::strcmp(file, "/floor.sqlite") == 0) {
            // WG: the floor's table with the engine's guard, for the guard's own cost in SQLite
            db::detail::registerColumnFunctions(db);
            tables.append("CREATE TABLE WG ").append(columns, std::strlen(columns) - 1);
            for (const std::string& g : db::detail::rowGuards(writeColumns(), "", "WG"))
                tables.append(", CHECK (").append(g).append(")");
            tables.append("); ");
        }
        tables.append("BEGIN");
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

// The floor's timed part (callgrind --toggle-collect='*floorTimed*'), into WF (or WG).
[[gnu::noinline]] void floorTimed(sqlite3* db, const QString& kind, int rows, const std::string& table)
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
        const std::string sql = kind == QLatin1String("select") ? "INSERT INTO " + table + kCopy + "S"
                                                                 : "UPDATE " + table + kUpdate;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// guarded: into WG, whose guard calls the engine's function, registered on this connection
double floorWrite(const QString& folder, const QString& kind, int rows, bool guarded = false)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/floor.sqlite").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::string table = guarded ? "WG" : "WF";
    if (guarded)
        db::detail::registerColumnFunctions(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (kind == QLatin1String("update"))
        sqlite3_exec(db, ("INSERT INTO " + table + " SELECT * FROM S").c_str(), nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    floorTimed(db, kind, rows, table);
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return t;
}

const char* kSelect = "select id, nome, valor, data, codigo from kelbo.t where codigo >= 0 order by id";

double timed(const std::function<void()>& read)
{
    read();  // warm
    std::vector<double> t;
    for (int i = 0; i < 5; ++i) {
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

BENCHMARK(BM_Writes)->ArgsProduct({{0, 1, 2}, {10000, 1000000}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rows)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenSmallQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const bench::ChildOptions options(argc, argv);
    const QString side = options.value("side"), folder = options.value("server"), result = options.value("result");
    try {
        if (!side.isEmpty()) {
            const QString write = options.value("write");
            const int rows = options.value("rows").toInt();
            double t = 0;
            if (!write.isEmpty()) {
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
    if (rowsRatio > 0)
        std::printf("reading 100000 rows: engine/floor = %.3f (each side in a process of its own)\n", rowsRatio);
    benchmark::Shutdown();
    return 0;
}
