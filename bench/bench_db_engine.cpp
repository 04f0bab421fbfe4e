// Per-row cost of the engine: reading every field of a wide result through db::Query, beside the
// same SELECT stepped directly through the sqlite3 API (the floor), and the cost of re-opening a
// small query whose translation and prepared statement come from the connection's cache.
//
// The two sides of BM_Rows each run in a process of its own (this program again, with --side=),
// so that nothing the engine sets up for its process reaches the floor: a child reads the rows
// once to warm, then times five reads and gives their median. The children alternate
// (KELBO_BENCH_REPS, default 5) and the ratio is that of the medians.
#include "bench/Sides.h"
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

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

BENCHMARK(BM_Rows)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenSmallQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const bench::ChildOptions options(argc, argv);
    const QString side = options.value("side"), folder = options.value("server"), result = options.value("result");
    try {
        if (!side.isEmpty()) {
            bench::writeResult(result, side == QLatin1String("engine") ? engineSide(folder) : floorSide(folder), 0);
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
