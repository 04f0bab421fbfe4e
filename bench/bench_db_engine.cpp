// Per-row cost of the engine: reading every field of a wide result through db::Query, beside the
// same SELECT stepped directly through the sqlite3 API (the floor), and the cost of re-opening a
// small query whose translation and prepared statement come from the connection's cache.
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Server {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> admin;
    int rows = 0;
};

Server& server(int rows)
{
    static std::map<int, std::unique_ptr<Server>> servers;
    auto& s = servers[rows];
    if (s)
        return *s;
    s = std::make_unique<Server>();
    s->rows = rows;
    db::oracle::createServer(s->dir.path());
    s->admin = db::oracle::openAdministrative(s->dir.path());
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

void BM_EngineRows(benchmark::State& state)
{
    Server& s = server(int(state.range(0)));
    db::Query q(*s.admin);
    q.setSql(QString::fromLatin1(kSelect));
    for (auto _ : state) {
        q.close();
        q.open();
        for (q.first(); !q.eof(); q.next())
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c).value());
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(s.rows) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_FloorRows(benchmark::State& state)
{
    Server& s = server(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2((s.dir.path() + "/system.db").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, ("ATTACH '" + (s.dir.path() + "/kelbo.db").toStdString() + "' AS KELBO").c_str(), nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_reset(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 5; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["rows_per_s"] = benchmark::Counter(double(s.rows) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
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

BENCHMARK(BM_FloorRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenSmallQuery)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times_[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
    void printRatio() const
    {
        const auto e = times_.find("BM_EngineRows/100000");
        const auto f = times_.find("BM_FloorRows/100000");
        if (e != times_.end() && f != times_.end() && f->second > 0)
            std::printf("reading 100000 rows: engine/floor = %.3f\n", e->second / f->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
