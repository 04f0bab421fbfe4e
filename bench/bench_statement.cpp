// The VEN107 statement query on the generated demo database (10,000 and 100,000 flex entries):
// through the engine (Q_Relatorio as the form runs it, bound by name) beside the same query
// hand-translated to SQLite and run directly through the sqlite3 API, the floor. Each side runs
// in a process of its own (this program again, with --side=), so that nothing the engine sets up
// for its process reaches the floor; a child runs its side once to warm it, then once timed. The
// sides alternate over the repetitions (KELBO_BENCH_REPS, default 7); the ratios printed are
// those of the medians.
//
// What exactness costs: a third side runs the floor's text after the engine's dialect
// translation, on the engine's SQL functions, so every + - * /, ROUND and SUM of it is an exact
// decimal; exact/floor is printed beside engine/floor.
//
// The demo databases are built once per run in a temporary folder (KELBO_BENCH_DIR to keep them).

#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpConsole.h"
#include "host/erpdb/ErpStatement.h"
#include "bench/StatementFloorSql.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/Query.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexSql.h"
#include "bench/DemoServers.h"
#include "bench/Sides.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

erpdb::StatementParams wholeYear()
{
    erpdb::StatementParams p;
    p.dataInicial = erpdb::demoFirstDate();
    p.dataFinal = p.dataInicial.addDays(364);
    return p;
}

// The engine's side: Q_Relatorio bound by name as the form binds it, every field of every row
// read as the report's pipeline reads it.
class EngineSide {
public:
    explicit EngineSide(const bench::DemoServer& s)
        : session_(s.folder, QString::fromLatin1(erpdb::kDemoUser), s.demoPassword, s.rolePassword, 1),
          q_(session_.database())
    {
        q_.setSql(U_RExtratoContaCorrenteFlexSql::Q_Relatorio);
    }
    double run(int64_t& rows)
    {
        const erpdb::StatementParams p = wholeYear();
        QElapsedTimer t;
        t.start();
        erpdb::bindStatement(q_, p);
        q_.open();
        rows = 0;
        for (q_.first(); !q_.eof(); q_.next()) {
            for (int c = 0; c < q_.fieldCount(); ++c)
                benchmark::DoNotOptimize(q_.field(c).value());
            ++rows;
        }
        return double(t.nsecsElapsed()) / 1e9;
    }

private:
    erpdb::StatementSession session_;
    db::Query q_;
};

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

// The floor's side: the hand-translated text on raw SQLite, every column of every row read; with
// exact, the text after the engine's dialect translation on the engine's SQL functions.
class FloorSide {
public:
    FloorSide(const bench::DemoServer& s, bool exact)
    {
        const QByteArray main = (s.folder + QStringLiteral("/system.db")).toUtf8();
        check(sqlite3_open_v2(main.constData(), &db_, SQLITE_OPEN_READONLY, nullptr), db_, "open");
        for (const char* schema : {"kelbo", "kelbo_fis", "kelbo_fin", "kelbo_ven"}) {
            const QByteArray sql = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3")
                                       .arg(s.folder, QLatin1String(schema), QString::fromLatin1(schema).toUpper())
                                       .toUtf8();
            check(sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr), db_, "attach");
        }
        std::string sql = bench::kFloorSql;
        if (exact) {
            db::detail::registerFunctions(db_, &none_);
            db::detail::Program p = db::detail::translate(bench::kFloorSql, none_);
            sql = p.steps.at(0).sql;
            binds_ = p.binds;
        }
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st_, nullptr), db_, "prepare");
    }
    ~FloorSide()
    {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    double run(int64_t& rows)
    {
        const erpdb::StatementParams p = wholeYear();
        QElapsedTimer t;
        t.start();
        const QByteArray from = p.dataInicial.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        const QByteArray to = p.dataFinal.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_reset(st_);
        sqlite3_bind_double(st_, index(":E"), p.codigoEmpresa);
        sqlite3_bind_double(st_, index(":C"), p.codigoCliente);
        sqlite3_bind_double(st_, index(":R"), p.codigoRepresentante);
        sqlite3_bind_text(st_, index(":DI"), from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st_, index(":DF"), to.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(st_, index(":Z"), p.exibirSaldoZero ? 1 : 0);
        rows = 0;
        int rc;
        while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
            for (int c = 0; c < 23; ++c) {
                if (sqlite3_column_type(st_, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st_, c));
            }
            ++rows;
        }
        check(rc, db_, "step");
        return double(t.nsecsElapsed()) / 1e9;
    }

private:
    int index(const char* name)
    {
        for (size_t i = 0; i < binds_.size(); ++i)
            if (binds_[i] == name + 1)
                return int(i) + 1;
        return sqlite3_bind_parameter_index(st_, name);
    }
    NoCatalogue none_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    std::vector<std::string> binds_;  // the translated text's parameters, in order
};

// The console's path: kelbo_erpdb sql printing a table's every row to a file, beside raw SQLite
// printing every cell of the same rows as text, tab-separated, to a file.
const char* const kConsoleTable = "KELBO_VEN.CONTA_CORRENTE_FLEX";

double consoleSide(const bench::DemoServer& s, bool floorSide)
{
    QTemporaryFile file;
    if (!file.open())
        throw std::runtime_error("cannot make the console's output file");
    std::FILE* out = std::fopen(QFile::encodeName(file.fileName()).constData(), "w");
    if (!out)
        throw std::runtime_error("cannot write the console's output file");
    QElapsedTimer t;
    if (!floorSide) {
        erpdb::StatementSession session(s.folder, QString::fromLatin1(erpdb::kDemoUser), s.demoPassword,
                                        s.rolePassword, 1);
        QString text = QStringLiteral("select * from %1;\n").arg(QLatin1String(kConsoleTable));
        QTextStream in(&text);
        t.start();
        erpdb::runConsole(session.database(), in, out);
    } else {
        sqlite3* db = nullptr;
        const QByteArray file = (s.folder + QStringLiteral("/kelbo_ven.db")).toUtf8();
        check(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
        sqlite3_stmt* st = nullptr;
        t.start();
        check(sqlite3_prepare_v2(db, "select * from conta_corrente_flex", -1, &st, nullptr), db, "prepare");
        const int cols = sqlite3_column_count(st);
        for (int c = 0; c < cols; ++c)
            std::fprintf(out, c ? "\t%s" : "%s", sqlite3_column_name(st, c));
        std::fputc('\n', out);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                const unsigned char* v = sqlite3_column_text(st, c);
                if (c)
                    std::fputc('\t', out);
                if (v)
                    std::fwrite(v, 1, size_t(sqlite3_column_bytes(st, c)), out);
            }
            std::fputc('\n', out);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    if (std::fclose(out) != 0)
        throw std::runtime_error("cannot write the console's output file");
    return double(t.nsecsElapsed()) / 1e9;
}

struct Ratios {
    int entries;
    int64_t rows;
    double engine, floor, exact;  // medians, seconds
};
std::vector<Ratios> ratios;

// A side in this process, run once to warm it, then once timed.
int runChildSide(const QString& side, const QString& server, const QString& result)
{
    const bench::DemoServer s{server, qEnvironmentVariable("KELBO_BENCH_DEMO_PASSWORD"),
                              qEnvironmentVariable("KELBO_BENCH_ROLE_PASSWORD")};
    int64_t rows = 0;
    double seconds = 0;
    if (side == QLatin1String("engine")) {
        EngineSide e(s);
        e.run(rows);
        seconds = e.run(rows);
    } else if (side == QLatin1String("console") || side == QLatin1String("console-floor")) {
        consoleSide(s, side != QLatin1String("console"));  // warm
        seconds = consoleSide(s, side != QLatin1String("console"));
    } else if (side == QLatin1String("floor") || side == QLatin1String("exact")) {
        FloorSide f(s, side == QLatin1String("exact"));
        f.run(rows);
        seconds = f.run(rows);
    } else {
        throw std::runtime_error("unknown side " + side.toStdString());
    }
    bench::writeResult(result, seconds, int(rows));
    return 0;
}

bench::Sample side(const char* name, const bench::DemoServer& s)
{
    qputenv("KELBO_BENCH_DEMO_PASSWORD", s.demoPassword.toUtf8());
    qputenv("KELBO_BENCH_ROLE_PASSWORD", s.rolePassword.toUtf8());
    return bench::runChild({QStringLiteral("--side=") + QLatin1String(name), QStringLiteral("--server=") + s.folder});
}

// The three sides alternate: each repetition runs them in a rotated order.
void BM_Statement(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bench::DemoServer& s = bench::demoServer(n, "demo");
    const int reps = bench::repetitions(7);
    for (auto _ : state) {
        std::vector<double> te, tf, tx;
        int64_t rows = 0;
        for (int i = 0; i < reps; ++i) {
            for (int k = 0; k < 3; ++k) {
                switch ((i + k) % 3) {
                case 0: te.push_back(side("engine", s).seconds); break;
                case 1: {
                    const bench::Sample f = side("floor", s);
                    tf.push_back(f.seconds);
                    rows = f.pages;  // a side gives its row count where a page count goes
                    break;
                }
                default: tx.push_back(side("exact", s).seconds); break;
                }
            }
        }
        const Ratios r{n, rows, bench::median(te), bench::median(tf), bench::median(tx)};
        state.counters["rows"] = double(rows);
        state.counters["engine_ms"] = r.engine * 1e3;
        state.counters["floor_ms"] = r.floor * 1e3;
        state.counters["exact_ms"] = r.exact * 1e3;
        ratios.push_back(r);
    }
}

BENCHMARK(BM_Statement)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

double consoleRatio = 0;
int consoleEntries = 0;

void BM_Console(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bench::DemoServer& s = bench::demoServer(n, "demo");
    const int reps = bench::repetitions(7);
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(reps, [&s] { return side("console", s); },
                                               [&s] { return side("console-floor", s); });
        state.counters["console_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["floor_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        consoleRatio = p.ratio();
        consoleEntries = n;
    }
}

BENCHMARK(BM_Console)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void printRatios()
{
    for (const Ratios& r : ratios) {
        std::printf("statement at %d flex entries (%lld rows): engine/floor = %.3f (target <= 1.25), "
                    "exact decimals/floor = %.3f (what exactness costs)\n",
                    r.entries, static_cast<long long>(r.rows), r.engine / r.floor, r.exact / r.floor);
    }
    if (consoleRatio > 0)
        std::printf("console printing the flex entries of %d to a file: console/floor = %.3f (raw SQLite printing "
                    "every cell as text)\n",
                    consoleEntries, consoleRatio);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::ChildOptions options(argc, argv);
    const QString childSide = options.value("side"), server = options.value("server"), result = options.value("result");
    if (!childSide.isEmpty()) {
        QCoreApplication app(argc, argv);
        try {
            return runChildSide(childSide, server, result);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_statement child: %s\n", e.what());
            return 1;
        }
    }
    return bench::runBenchmarks(argc, argv, "bench_statement", [] {
        printRatios();
        return true;
    });
}
