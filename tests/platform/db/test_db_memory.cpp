// The engine's own working memory (the arithmetic's programs and stacks, the text functions'
// buffers) counts toward the process's heap limit beside SQLite's, and goes with the statement.
// The limit is lowered for this process, so that a test need not fill 512 MB.
#include "tests/platform/db/DbFixture.h"

#include <sqlite3.h>

namespace {

constexpr sqlite3_int64 kLimit = sqlite3_int64(64) << 20;

// A text of 2^doublings copies of unit, built in the statement.
QString doubled(const QString& unit, int doublings)
{
    return QStringLiteral("(select s from (with recursive r(s, n) as (select '%1', 0 from dual union all "
                          "select s || s, n + 1 from r where n < %2) select s, n from r) where n = %2)")
        .arg(unit)
        .arg(doublings);
}

class Memory : public DbFixture {
protected:
    static void SetUpTestSuite() { sqlite3_hard_heap_limit64(kLimit); }

    QString result(const QString& sql)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(sql);
        try {
            q.open();
        } catch (const db::Error& e) {
            return QLatin1Char('!') + e.message();
        }
        return q.field(0).value().toString();
    }
};

} // namespace

// A program one million deep needs a stack of some 80 MB: refused with ORA-04030 under a
// 64 MB limit; one of half a million fits, and what it took is given back after the statement.
TEST_F(Memory, AnArithmeticProgramsMemoryCountsTowardTheHeapLimit)
{
    ASSERT_EQ(sqlite3_hard_heap_limit64(-1), kLimit);
    const auto program = [](int doublings) {
        return "select ora_arith(p) from (select '1 ' || a.s || b.s p from " + doubled("1 ", doublings) + " a, " +
               doubled("+ ", doublings) + " b)";
    };
    EXPECT_TRUE(result(program(20)).startsWith("!ORA-04030: out of process memory")) << result(program(20)).toStdString();
    const sqlite3_int64 before = sqlite3_memory_used();
    EXPECT_EQ(result(program(17)), "131073");
    EXPECT_LT(sqlite3_memory_used() - before, sqlite3_int64(4) << 20);
    EXPECT_EQ(result("select ora_arith('$ 2 *', 21) from dual"), "42");
}
