// The engine's text functions and arithmetic on values at the 16 MB value bound, and the longest
// arithmetic a statement can hold, each as a user's statement writes it: one call each, so that
// what a single call costs on the largest value stays far below the statement's limit. The
// pathological patterns (text x pattern) are not timed: they end at the limit (see the engine's
// tests). LIKE and GLOB run beside SQLite's own on the same stored value (the floor), and a
// prefix LIKE over a million short rows: each side in a process of its own (this program again,
// with --side=), so that nothing the engine sets up for its process reaches the floor; a child
// runs the statement once to warm, then five times, and gives the median. The children
// alternate (KELBO_BENCH_REPS, default 5) and `ratio` is engine over floor, of medians (at most
// 1: the engine's matcher costs no more than SQLite's).
#include "bench/Sides.h"
#include "platform/db/Database.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>
#include <memory>
#include <set>

#include <sqlite3.h>

namespace {

struct Server {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> admin;
};

// 2^doublings copies of unit under name in KELBO.B.
void store(db::Database& d, const char* name, const char* unit, int doublings)
{
    db::Query q(d);
    q.setSql(QStringLiteral("insert into kelbo.b select '%1', s from (with recursive r(s, n) as (select '%2', 0 "
                            "from dual union all select s || s, n + 1 from r where n < %3) select s, n from r) "
                            "where n = %3")
                 .arg(QString::fromLatin1(name), QString::fromUtf8(unit))
                 .arg(doublings));
    q.execSQL();
}

Server& server()
{
    static std::unique_ptr<Server> s;
    if (s)
        return *s;
    s = std::make_unique<Server>();
    db::oracle::createServer(s->dir.path());
    s->admin = db::oracle::openAdministrative(s->dir.path());
    db::Query q(*s->admin);
    q.setSql("CREATE TABLE KELBO.B (NAME VARCHAR2(10), V CLOB)");
    q.execSQL();
    store(*s->admin, "half", "a", 23);           // 8 MB
    store(*s->admin, "sharphalf", "ß", 22);      // 8 MB
    store(*s->admin, "zeroshalf", "0", 23);        // 8 MB
    // a number of 16 MB less 64 bytes: zeros, then 1.5
    q.setSql("insert into kelbo.b select 'number', v || substr(v, 68) || '1.5' from kelbo.b where name = 'zeroshalf'");
    q.execSQL();
    // a row holds a little less than the value bound: 16 MB less 64 bytes
    q.setSql("insert into kelbo.b select 'ascii', v || substr(v, 65) from kelbo.b where name = 'half'");
    q.execSQL();
    q.setSql("insert into kelbo.b select 'sharp', v || substr(v, 33) from kelbo.b where name = 'sharphalf'");
    q.execSQL();
    return *s;
}

// Runs the statement over the stored values once per iteration.
void run(benchmark::State& state, const QString& sql)
{
    db::Query q(*server().admin);
    q.setSql(sql);
    for (auto _ : state) {
        q.close();
        q.open();
        benchmark::DoNotOptimize(q.field(0).value());
    }
}

// A connection of its own on the stored values, with the engine's text functions registered over
// SQLite's or with SQLite's own (case-sensitive LIKE as the engine's): the two sides of a pair
// read the same value the same way and differ only in the function.
struct NoHost : db::detail::FunctionHost {
    long long clockOffsetSeconds() override { return 0; }
    const std::string& userName() override { return name; }
    void callFunction(sqlite3_context*, int, int, sqlite3_value**) override {}
    std::string name = "BENCH";
};

// The child: the statement on a connection of its own, once to warm, then timed `runs` times
// (five; one in the suite's run); the median, and the statement's result where a page count goes.
int runChildSide(const QString& side, const QString& folder, const QString& sql, const QString& result, int runs)
{
    static NoHost host;
    sqlite3* raw = nullptr;
    const QByteArray file = (folder + QStringLiteral("/kelbo.db")).toUtf8();
    sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    if (side == QLatin1String("engine"))
        db::detail::registerTextFunctions(raw, &host);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw));
        return 1;
    }
    int answer = -1;
    const auto once = [&] {
        const auto t = std::chrono::steady_clock::now();
        sqlite3_reset(st);
        answer = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -2;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    };
    once();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(once());
    sqlite3_finalize(st);
    sqlite3_close(raw);
    bench::writeResult(result, bench::median(times), answer);
    return answer < 0 ? 1 : 0;
}

void beside(benchmark::State& state, const QString& sql)
{
    const QString folder = server().dir.path();
    const int reps = bench::repetitions(5);
    const auto child = [&](const char* side) {
        return [&, side] {
            return bench::runChild({QStringLiteral("--side=") + QLatin1String(side), QStringLiteral("--server=") + folder,
                                    QStringLiteral("--sql=") + sql, QStringLiteral("--runs=%1").arg(std::min(reps, 5))});
        };
    };
    bench::Pair all;
    for (auto _ : state)
        all = bench::alternate(reps, child("engine"), child("floor"));
    if (all.a.empty() || all.a.front().pages != all.b.front().pages)
        state.SkipWithError("the engine's function and SQLite's disagree");
    state.counters["engine_ms"] = bench::Pair::med(all.a, &bench::Sample::seconds) * 1e3;
    state.counters["floor_ms"] = bench::Pair::med(all.b, &bench::Sample::seconds) * 1e3;
    state.counters["ratio"] = all.ratio();
}

void besideOnValue(benchmark::State& state, const char* condition, const char* name)
{
    beside(state, QStringLiteral("select case when %1 then 1 else 0 end from b where name = '%2'")
                      .arg(QString::fromLatin1(condition), QString::fromLatin1(name)));
}

#define BESIDE_SQLITE(name, condition, value) \
    void BM_##name(benchmark::State& state) { besideOnValue(state, condition, value); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->Iterations(1)

#define TEXT_BENCH(name, sql) \
    void BM_##name(benchmark::State& state) { run(state, QString::fromUtf8(sql)); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->MinTime(0.2)



TEXT_BENCH(Length, "select length(v) from kelbo.b where name = 'ascii'");
TEXT_BENCH(UpperAscii, "select length(upper(v)) from kelbo.b where name = 'ascii'");
TEXT_BENCH(UpperSharpS, "select length(upper(v)) from kelbo.b where name = 'sharp'");
TEXT_BENCH(LowerSharpS, "select length(lower(v)) from kelbo.b where name = 'sharp'");
BESIDE_SQLITE(Like, "v like '%ab%'", "ascii");
BESIDE_SQLITE(LikeHalf, "v like '%ab%'", "half");
BESIDE_SQLITE(LikeUnderscores, "v like '%a_a_a_b'", "ascii");
BESIDE_SQLITE(LikePrefix, "v like 'ab%'", "ascii");
BESIDE_SQLITE(LikePrefixMatching, "v like 'aa%'", "ascii");
BESIDE_SQLITE(LikeSharpS, "v like '%ßb%'", "sharp");
BESIDE_SQLITE(Glob, "v glob '*a[b-c]*'", "ascii");
BESIDE_SQLITE(GlobSet, "v glob '*[b-zß]*'", "sharp");
TEXT_BENCH(InstrHalfInWhole,
           "select instr(a.v, h.v || 'b') from kelbo.b a, kelbo.b h where a.name = 'ascii' and h.name = 'half'");
TEXT_BENCH(InstrBackward, "select instr(v, 'ab', -1) from kelbo.b where name = 'ascii'");
TEXT_BENCH(InstrOccurrence, "select instr(v, 'aaaa', 1, 16000000) from kelbo.b where name = 'ascii'");
TEXT_BENCH(ReplaceEvery, "select length(replace(v, 'a', 'b')) from kelbo.b where name = 'ascii'");
TEXT_BENCH(ReplaceRemove, "select length(replace(v, 'aa')) from kelbo.b where name = 'ascii'");
TEXT_BENCH(SubstrFromEnd, "select length(substr(v, -8000000, 4000000)) from kelbo.b where name = 'sharp'");
TEXT_BENCH(LtrimSet, "select nvl(length(ltrim(v, 'bcdefghijklmnopqrstuvwxyzßa')), 0) from kelbo.b where name = 'ascii'");
// The arithmetic on a value at the bound: the text read as a number, as Oracle reads it.
TEXT_BENCH(ArithOnValue, "select v * 2 + 1 from kelbo.b where name = 'number'");

// A prefix over many short rows (a million; fewer in the suite's run): the call's own cost, row
// by row. The table KELBO.S<rows> is made on first use, a third of its rows beginning with 'ab'.
void BM_LikePrefixShortRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    static std::set<int> made;
    if (made.insert(rows).second) {
        db::Query q(*server().admin);
        q.setSql(QStringLiteral("CREATE TABLE KELBO.S%1 (V VARCHAR2(20))").arg(rows));
        q.execSQL();
        q.setSql(QStringLiteral("insert into kelbo.s%1 select decode(mod(n, 3), 0, 'ab', 'xy') || n from (with "
                                "recursive r(n) as (select 0 from dual union all select n + 1 from r where n < %2) "
                                "select n from r)")
                     .arg(rows)
                     .arg(rows - 1));
        q.execSQL();
    }
    beside(state, QStringLiteral("select count(*) from s%1 where v like 'ab%'").arg(rows));
}
BENCHMARK(BM_LikePrefixShortRows)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The longest arithmetic a statement can hold (its text just under the 1,000,000-byte bound): a
// sum of 249,990 terms, which the translation makes one call of the engine's arithmetic.
void BM_ArithLongestStatement(benchmark::State& state)
{
    QString sql = QStringLiteral("select 1");
    sql.reserve(1000000);
    while (sql.size() < 1000000 - 32)
        sql += QStringLiteral(" + 1");
    run(state, sql + QStringLiteral(" from dual"));
}
BENCHMARK(BM_ArithLongestStatement)->Unit(benchmark::kMillisecond)->MinTime(0.2);

} // namespace

int main(int argc, char** argv)
{
    const bench::ChildOptions options(argc, argv);
    const QString side = options.value("side"), folder = options.value("server"), sql = options.value("sql"),
                  result = options.value("result");
    const QString runsGiven = options.value("runs");
    const int runs = runsGiven.isEmpty() ? 5 : std::max(1, runsGiven.toInt());
    if (!side.isEmpty())
        return runChildSide(side, folder, sql, result, runs);
    benchmark::Initialize(&argc, argv);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_text_functions: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

