// The VEN107 statement query on the generated demo database (10,000 and 100,000 flex entries):
// through the engine (Q_Relatorio as the form runs it, bound by name) beside the same query
// hand-translated to SQLite and run directly through the sqlite3 API, the floor. Prints the ratio
// engine/floor and rows per second for each size.
//
// What exactness costs: BM_StatementFloorExact runs the floor's text after the engine's dialect
// translation, on the engine's SQL functions, so every + - * /, ROUND and SUM of it is an exact
// decimal; exact/floor is printed beside engine/floor.
//
// The demo databases are built once per run in a temporary folder (KELBO_BENCH_DIR to keep them).

#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpStatement.h"
#include "bench/StatementFloorSql.h"
#include "platform/db/Dialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {


struct Server {
    QString folder;
    QString demoPassword;
    QString rolePassword;
};

QString randomSecret()
{
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
    return s;
}

QString benchRoot()
{
    static std::unique_ptr<QTemporaryDir> tmp;
    const QString kept = qEnvironmentVariable("KELBO_BENCH_DIR");
    if (!kept.isEmpty()) {
        QDir().mkpath(kept);
        return kept;
    }
    if (!tmp)
        tmp = std::make_unique<QTemporaryDir>();
    return tmp->path();
}

// One generated server per size, built on first use.
const Server& server(int entries)
{
    static std::map<int, Server> servers;
    auto it = servers.find(entries);
    if (it != servers.end())
        return it->second;
    Server s{benchRoot() + QStringLiteral("/demo_%1_%2").arg(entries).arg(QCoreApplication::applicationPid()),
             randomSecret(), randomSecret()};
    erpdb::DemoServerOptions o;
    o.folder = s.folder;
    o.entries = entries;
    o.demoPassword = s.demoPassword;
    o.rolePassword = s.rolePassword;
    erpdb::createDemoServer(o);
    return servers.emplace(entries, s).first->second;
}

erpdb::StatementParams wholeYear()
{
    erpdb::StatementParams p;
    p.dataInicial = erpdb::demoFirstDate();
    p.dataFinal = p.dataInicial.addDays(364);
    return p;
}

void BM_StatementEngine(benchmark::State& state)
{
    const Server& s = server(int(state.range(0)));
    erpdb::StatementSession session(s.folder, QString::fromLatin1(erpdb::kDemoUser), s.demoPassword,
                                    s.rolePassword, 1);
    const erpdb::StatementParams p = wholeYear();
    int64_t rows = 0;
    for (auto _ : state)
        rows += session.statementRowCount(p);
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// No routines: the floor calls none.
struct NoCatalogue : db::detail::Catalogue, db::detail::FunctionHost {
    int findRoutine(std::string_view, std::string_view, std::string_view) override { return -1; }
    const db::detail::Routine& routine(int) override { throw std::logic_error("no routines"); }
    long long clockOffsetSeconds() override { return 0; }
    const std::string& userName() override { return user; }
    void callFunction(sqlite3_context*, int, int, sqlite3_value**) override {}
    std::string user;
};

void runFloor(benchmark::State& state, bool exact)
{
    const Server& s = server(int(state.range(0)));
    sqlite3* db = nullptr;
    const QByteArray main = (s.folder + QStringLiteral("/system.db")).toUtf8();
    check(sqlite3_open_v2(main.constData(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    for (const char* schema : {"kelbo", "kelbo_fis", "kelbo_fin", "kelbo_ven"}) {
        const QByteArray sql = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3")
                                   .arg(s.folder, QLatin1String(schema), QString::fromLatin1(schema).toUpper())
                                   .toUtf8();
        check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, "attach");
    }
    NoCatalogue none;
    std::string sql = bench::kFloorSql;
    std::vector<std::string> binds;  // the translated text's parameters, in order
    if (exact) {
        db::detail::registerFunctions(db, &none);
        db::detail::Program p = db::detail::translate(bench::kFloorSql, none);
        sql = p.steps.at(0).sql;
        binds = p.binds;
    }
    auto index = [&](sqlite3_stmt* st, const char* name) {
        for (size_t i = 0; i < binds.size(); ++i)
            if (binds[i] == name + 1)
                return int(i) + 1;
        return sqlite3_bind_parameter_index(st, name);
    };
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "prepare");
    const erpdb::StatementParams p = wholeYear();
    const QByteArray from = p.dataInicial.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray to = p.dataFinal.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    int64_t rows = 0;
    for (auto _ : state) {
        sqlite3_reset(st);
        sqlite3_bind_double(st, index(st, ":E"), p.codigoEmpresa);
        sqlite3_bind_double(st, index(st, ":C"), p.codigoCliente);
        sqlite3_bind_double(st, index(st, ":R"), p.codigoRepresentante);
        sqlite3_bind_text(st, index(st, ":DI"), from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, index(st, ":DF"), to.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(st, index(st, ":Z"), p.exibirSaldoZero ? 1 : 0);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < 23; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
            ++rows;
        }
        check(rc, db, "step");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_StatementFloor(benchmark::State& state) { runFloor(state, false); }
void BM_StatementFloorExact(benchmark::State& state) { runFloor(state, true); }

BENCHMARK(BM_StatementFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementFloorExact)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementEngine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of each run, to print engine/floor at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times_[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
    void printRatios() const
    {
        for (const char* size : {"10000", "100000"}) {
            const auto e = times_.find(std::string("BM_StatementEngine/") + size);
            const auto f = times_.find(std::string("BM_StatementFloor/") + size);
            const auto x = times_.find(std::string("BM_StatementFloorExact/") + size);
            if (e != times_.end() && f != times_.end() && f->second > 0)
                std::printf("statement at %s flex entries: engine/floor = %.3f (target <= 1.2)\n", size,
                            e->second / f->second);
            if (x != times_.end() && f != times_.end() && f->second > 0)
                std::printf("statement at %s flex entries: exact decimals/floor = %.3f (what exactness costs)\n",
                            size, x->second / f->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_statement: %s\n", e.what());
        return 1;
    }
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
