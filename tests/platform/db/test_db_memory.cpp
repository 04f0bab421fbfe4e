// The engine's own working memory (the arithmetic's programs and stacks, the text functions'
// buffers) counts toward the process's heap limit beside SQLite's, and goes with the statement.
// The limit is lowered for this process, so that a test need not fill 512 MB.
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/RawCall.h"

#include "platform/db/connection/Connection.h"

#include <sqlite3.h>

namespace {

constexpr sqlite3_int64 kLimit = sqlite3_int64(64) << 20;

// A text of 2^doublings copies of unit, built in SQLite's own SQL.
std::string doubled(const std::string& unit, int doublings)
{
    const std::string n = std::to_string(doublings);
    return "(select s from (with recursive r(s, n) as (select '" + unit + "', 0 union all select s || s, n + 1 "
           "from r where n < " + n + ") select s, n from r) where n = " + n + ")";
}

class Memory : public DbFixture {
protected:
    static void SetUpTestSuite() { sqlite3_hard_heap_limit64(kLimit); }

};

} // namespace

// ORA_ARITH (the translation's, called here on the connection's SQLite handle) with a program one
// million deep needs a stack of some 80 MB: refused with ORA-04030 under a 64 MB limit; one of
// 128 K fits, and what it took is given back after the statement.
TEST_F(Memory, AnArithmeticProgramsMemoryCountsTowardTheHeapLimit)
{
    ASSERT_EQ(sqlite3_hard_heap_limit64(-1), kLimit);
    sqlite3* raw = admin->handle()->sqlite();
    const auto program = [](int doublings) {
        return "select ora_arith(p) from (select '1 ' || a.s || b.s p from " + doubled("1 ", doublings) + " a, " +
               doubled("+ ", doublings) + " b)";
    };
    EXPECT_EQ(rawResult(raw, program(20)), "!out of memory");
    const sqlite3_int64 before = sqlite3_memory_used();
    EXPECT_EQ(rawResult(raw, program(17)), "131073");
    EXPECT_LT(sqlite3_memory_used() - before, sqlite3_int64(4) << 20);
    EXPECT_EQ(rawResult(raw, "select ora_arith('$ 2 *', 21)"), "42");
}

// A row is handed out on the engine's heap beside the statement that made it: under a 64 MB
// limit ten columns of 4 MB (40 MB in the statement, 40 MB more handed out) are ORA-04030, four
// read whole, a cell at a time without a copy.
TEST_F(Memory, ARowHandedOutCountsTowardTheHeapLimit)
{
    ASSERT_EQ(sqlite3_hard_heap_limit64(-1), kLimit);
    const auto wide = [](int columns) {
        QString sql = QStringLiteral("select ");
        for (int c = 0; c < columns; ++c)
            sql += QStringLiteral("%1'%2' || printf('%.*c', 3999999, 'x') c%2").arg(c ? ", " : "").arg(c);
        return sql + QStringLiteral(" from dual");
    };
    db::Query q(QStringLiteral("ADMIN"));
    q.setForwardOnly(true);
    q.setSql(wide(10));
    try {
        q.open();
        ADD_FAILURE() << "a row of 40 MB was handed out under a 64 MB limit";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith("ORA-04030: out of process memory")) << e.message().toStdString();
    }
    q.setSql(wide(4));
    q.open();
    ASSERT_FALSE(q.eof());
    for (int c = 0; c < 4; ++c) {
        const QByteArrayView b = q.field(c).bytes();
        ASSERT_EQ(b.size(), 4000000);
        EXPECT_EQ(b.front(), char('0' + c));
        EXPECT_EQ(b.back(), 'x');
    }
}

// TRIM's set is held on the engine's heap (8 bytes a character): a set of 8 MB needs 64 MB and is
// ORA-04030 under the 64 MB limit; one of 1 MB trims.
TEST_F(Memory, TrimsSetCountsTowardTheHeapLimit)
{
    const auto trim = [](int setLength) {
        db::Query q(QStringLiteral("ADMIN"));
        // a set is LTRIM's and RTRIM's (Oracle's TRIM cuts one character)
        q.setSql(QStringLiteral("select ltrim(rtrim('abcxba', 'a' || printf('%.*c', %1, 'b')), 'ab') t from dual")
                     .arg(setLength));
        try {
            q.open();
            return q.field(0).asString();
        } catch (const db::Error& e) {
            return e.message().left(32);
        }
    };
    EXPECT_EQ(trim(8'000'000), "ORA-04030: out of process memory");
    EXPECT_EQ(trim(1'000'000), "cx");
}

// Subqueries on dual that stand for a value, found or not, hold nothing while the statement runs:
// 1,499 of them in one IN list stay within a few megabytes of SQLite's memory (a temporary table
// each, as an automatic index on a view of unknown size, would hold more than 100 kB).
TEST_F(Memory, SubqueriesOnDualHoldNoTemporaryTableEach)
{
    EXPECT_EQ(scalar("select (select dummy from dual where dummy = 'X') || '/' || "
                     "nvl((select dummy from dual where dummy = 'a'), 'none') from dual")
                  .toString(),
              "X/none");
    std::string list;
    for (int i = 1; i <= 1499; ++i) {
        list.append(i > 1 ? ", " : "").append("(select dummy from dual where dummy = '");
        if (i % 2)
            list.append("a").append(std::to_string(i));
        else
            list.append("X");
        list.append("')");
    }
    const QString sql = QString::fromStdString("select count(*) from dual where 'Q' in (" + list + ")");
    EXPECT_EQ(scalar(sql).toInt(), 0);  // translated and prepared
    sqlite3_int64 used = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
    EXPECT_EQ(scalar(sql).toInt(), 0);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    EXPECT_LT(peak - used, sqlite3_int64(16) << 20);
}
