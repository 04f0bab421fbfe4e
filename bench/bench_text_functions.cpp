// The engine's text functions and arithmetic on values at the 16 MB value bound, and the longest
// arithmetic a statement can hold, each as a user's statement writes it: one call each, so that
// what a single call costs on the largest value stays far below the statement's limit. The
// pathological patterns (text x pattern) are not timed: they end at the limit (see the engine's
// tests).
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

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
    q.setSql("CREATE TABLE KELBO.B (NAME VARCHAR2(10), V VARCHAR2(4000))");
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

#define TEXT_BENCH(name, sql) \
    void BM_##name(benchmark::State& state) { run(state, QString::fromUtf8(sql)); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->MinTime(0.2)



TEXT_BENCH(Length, "select length(v) from kelbo.b where name = 'ascii'");
TEXT_BENCH(UpperAscii, "select length(upper(v)) from kelbo.b where name = 'ascii'");
TEXT_BENCH(UpperSharpS, "select length(upper(v)) from kelbo.b where name = 'sharp'");
TEXT_BENCH(LowerSharpS, "select length(lower(v)) from kelbo.b where name = 'sharp'");
TEXT_BENCH(Like, "select case when v like '%ab%' then 1 else 0 end from kelbo.b where name = 'ascii'");
TEXT_BENCH(LikeUnderscores, "select case when v like '%a_a_a_b' then 1 else 0 end from kelbo.b where name = 'ascii'");
TEXT_BENCH(Glob, "select case when v glob '*a[b-c]*' then 1 else 0 end from kelbo.b where name = 'ascii'");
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

BENCHMARK_MAIN();
