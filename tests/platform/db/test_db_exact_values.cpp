// Where doubles would answer for decimals: BETWEEN, short literals that SQLite reads itself, whole
// powers and averages, a column compared by SQLite with an expression's key. Each case is one that
// a double, a parser's neighbouring double or a sum rounded before its division gets wrong.
#include "tests/platform/db/FunctionCases.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/dialect/Dialect.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

std::string enclosed(const char* open, const std::string& s)
{
    std::string out = open;
    return out.append(s).append(")");
}

class ExactValues : public FunctionCases {};

} // namespace

// BETWEEN compares as <= and >= do: exact decimals, the operand read once.
TEST_F(ExactValues, BetweenComparesExactly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2.00000000000000000001 between 0 and 2", "OUT"},
        {"2.00000000000000000001 not between 0 and 2", "IN"},
        {"1/3 between 0.3333333333333333 and 0.33333333333333331", "OUT"},
        {"1/3 not between 0.3333333333333333 and 0.33333333333333331", "IN"},
        {"1/3 between 0.33333333333333333333333333333333333333 and 0.3333333333333333333333333333333333334", "IN"},
        {"0.1 + 0.2 between 0.3 and 0.3", "IN"},
        {"0.30000000000000000001 between 0.1 + 0.2 and 1", "IN"},
        {"2 between 1.99999999999999999999 and 2.00000000000000000001", "IN"},
        {"2 between 2.00000000000000000001 and 3", "OUT"},
        {"null between 0 and 1.00000000000000000001", "OUT"},
        {"null not between 0 and 1.00000000000000000001", "OUT"},     // NOT NULL is NULL
        {"5 between null and 1.00000000000000000001", "OUT"},         // NULL AND FALSE is FALSE
        {"5 not between null and 1.00000000000000000001", "IN"},
        {"1 between 0.00000000000000000001 and null", "OUT"},         // TRUE AND NULL is NULL
        {"'a' between 'a' and 'b'", "IN"},                            // texts as SQLite compares them
    };
    for (const auto& [form, want] : cases) {
        EXPECT_EQ(result(std::string("select case when ") + form + " then 'IN' else 'OUT' end from dual"), want)
            << form;
        EXPECT_EQ(result(std::string("select count(*) from dual where ") + form), std::string(want) == "IN" ? "1" : "0")
            << form;
    }
    // the operand is evaluated once: one row of a subquery, one call of a function
    EXPECT_EQ(result("select case when (select 1/3 from dual) between 0.3333333333333333 and 0.33333333333333331 "
                     "then 'IN' else 'OUT' end from dual"),
              "OUT");
    EXPECT_EQ(result("select count(*) from dual where not 2.00000000000000000001 between 0 and 2"), "1");
    // a subquery's value in its exact form compares as a number, as an operand of BETWEEN or of <
    EXPECT_EQ(result("select count(*) from dual where (select 1/3 from dual) between 0 and 1"), "1");
    EXPECT_EQ(result("select count(*) from dual where 2 between (select 1/3 from dual) and 3"), "1");
    EXPECT_EQ(result("select count(*) from dual where (select 1/3 from dual) < 1"), "1");
    EXPECT_EQ(result("select count(*) from dual where (select 'b' from dual) between 'a' and 'c'"), "1");
    // operands of more than a call's arguments each are cut into calls of their own
    std::string sum = "a";
    for (int k = 1; k < 130; ++k)
        sum += " + a";
    EXPECT_EQ(result("with t as (select 1 a from dual) select count(*) from t where " + sum + " between " + sum +
                     " and " + sum + " + 0.00000000000000000001"),
              "1");
}

// A short literal that SQLite reads itself (a value inserted, a column of a subquery in FROM, a
// branch of a set operator) is the nearest double, so it reads back as written; SQLite 3.40's own
// parser gives the neighbouring double for each of these.
TEST_F(ExactValues, ShortLiteralsReadBackAsWritten)
{
    const std::pair<const char*, const char*> literals[] = {
        {"0.23226049", ".23226049"},
        {"0.00000982", ".00000982"},
        {"181838344.553847", "181838344.553847"},
        {"0.035561803627", ".035561803627"},
        {"0.000004910", ".00000491"},
        {"0.07178634607059", ".07178634607059"},
        {"0.4180249355", ".4180249355"},
        {"-4.489101283540e-129", "-4.48910128354E-129"},
        {"4.56728766030e31", "45672876603000000000000000000000"},
        {"-1.172605839675e119", "-1.172605839675E+119"},
        {"-3.336438363e44", "-3.336438363E+44"},
        {"4.35619602656805e16", "43561960265680500"},  // whole numbers within 64 bits, with an exponent
        {"435619602656805e2", "43561960265680500"},
    };
    exec("CREATE TABLE KELBO.SL (N NUMBER)");
    for (const auto& [lit, want] : literals) {
        exec(QString::fromStdString(std::string("insert into KELBO.SL values (") + lit + ")"));
        EXPECT_EQ(result("select to_char(n) from KELBO.SL"), want) << lit;
        exec("DELETE FROM KELBO.SL");
        EXPECT_EQ(result(std::string("select to_char(x) from (select ") + lit + " x from dual)"), want) << lit;
        EXPECT_EQ(result(std::string("select to_char(x) from (select 1 x from dual union all select ") + lit +
                         " from dual) where x <> 1"),
                  want)
            << lit;
        EXPECT_EQ(result(std::string("select ") + lit + " || '' from dual"), want) << lit;
        const std::string negated = lit[0] == '-' ? std::string(lit + 1) : std::string("-").append(lit);
        const std::string negatedText = want[0] == '-' ? std::string(want + 1) : std::string("-").append(want);
        EXPECT_EQ(result("select to_char(x) from (select " + negated + " x from dual)"), negatedText) << lit;
    }
    EXPECT_EQ(result("select to_char(n) from (select 0.23226049 n from dual)"), ".23226049");
    // DECODE's search value is the same double as the computed value
    EXPECT_EQ(result("select decode(0.0000001773344967535 * 1, 0.0000001773344967535, 'Y', 'N') from dual"), "Y");
    EXPECT_EQ(result("select decode(0.23226049 * 1, 0.23226049, 'Y', 'N') from dual"), "Y");
}

// MOD, ABS, SIGN, FLOOR, CEIL and COALESCE on the exact values, wherever their arguments come from.
TEST_F(ExactValues, FunctionsOfNumbersKeepEveryDigit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"to_char(mod(123456789012345678901234567890, 7))", "0"},
        {"to_char(mod(1234567.891 * 1000.0001, 1))", ".4567891"},
        {"to_char(1 / mod(100000000000000000001, 10))", "1"},
        {"to_char(mod(-12345678901234567890.5, 10))", "-.5"},
        {"to_char(floor(12345678901234567.9))", "12345678901234567"},
        {"to_char(floor(-1.00000000000000000001))", "-2"},
        {"to_char(ceil(1.00000000000000000001))", "2"},
        {"to_char(ceil(-12345678901234567.9))", "-12345678901234567"},
        {"to_char(abs(-1.00000000000000000001))", "1.00000000000000000001"},
        {"to_char(sign(1.00000000000000000001 - 1))", "1"},
        {"to_char(sign(-0.00000000000000000001))", "-1"},
        {"to_char(coalesce(null, 1.00000000000000000001))", "1.00000000000000000001"},
        {"to_char(coalesce(null, null, 2.00000000000000000001) - 2)", ".00000000000000000001"},
        {"to_char(abs('-2.5'))", "2.5"},
        {"to_char(abs(-9223372036854775808))", "9223372036854775808"},  // no 64-bit overflow
        {"floor('x')", "!ORA-01722: invalid number"},
        {"abs(null)", "<null>"},
    };
    for (const auto& [expr, want] : cases)
        EXPECT_EQ(result(std::string("select ") + expr + " from dual"), want) << expr;
}

// POWER with a whole exponent is the exact power rounded once; it fails only when that power is
// beyond the range. AVG divides the exact sum.
TEST_F(ExactValues, WholePowersAndAveragesRoundOnce)
{
    const std::pair<const char*, const char*> cases[] = {
        {"to_char(power(90.074, 9))", "390296847684319142.44241475479942977423"},
        {"to_char(power(-90.074, 9))", "-390296847684319142.44241475479942977423"},
        {"to_char(power(15, 33))", "647159824910983792506158351898193359380"},  // a tie: away from zero
        {"to_char(power(3.7e31, -4))", "5.3357208905745024040090472483420581263E-127"},  // x^4 is beyond the range
        {"to_char(power(1e32, -4))", "1E-128"},
        {"to_char(power(10, -130))", "1E-130"},
        {"to_char(power(1.5, -200))", "6.0498998981937487331758891317594361943E-36"},
        {"to_char(power(1.0000000000000000000000000000000000001, 1000000000000))", "1.0000000000000000000000001"},
        {"power(10, 126)", "!ORA-01426: numeric overflow"},
        {"power(2, 9000000000000000000)", "!ORA-01426: numeric overflow"},
        {"to_char(power(2, -9000000000000000000))", "0"},
        {"to_char(power(-1, 9000000000000000001))", "-1"},
        {"to_char(power(0, 0))", "1"},
    };
    for (const auto& [expr, want] : cases)
        EXPECT_EQ(result(std::string("select ") + expr + " from dual"), want) << expr;
    // 1 + 1E-38 has 39 digits: rounded before the division it would average to .5
    const std::string from = " from (select 1 x from dual union all select 1e-38 from dual)";
    EXPECT_EQ(result("select to_char(avg(x))" + from), ".50000000000000000000000000000000000001");
    EXPECT_EQ(result("select to_char(sum(x))" + from), "1");
    EXPECT_EQ(result("select to_char(avg(x)) from (select 2 x from dual union all select 1 from dual union all "
                     "select 1e-38 from dual union all select -1e-38 from dual)"), ".75");
}

// A table's NUMBER column compared with an expression of other columns stands bare, and SQLite
// compares it with the expression's key through its index: every comparison gives what the exact
// comparison gives (the column written as k.x + 0), for values that doubles hold, that they do
// not, whole numbers on either side of 2^53 and 2^63, and NULL, with the column on either side.
TEST_F(ExactValues, ColumnsComparedWithExpressionsAnswerAsTheExactComparison)
{
    exec("CREATE TABLE KELBO.K (X NUMBER)");
    exec("CREATE INDEX KELBO.K_X ON K (X)");
    exec("CREATE TABLE KELBO.E (V NUMBER, W VARCHAR2(40))");
    const char* const stored[] = {"0", "1", "-1", "2", "0.1", "0.3", "0.1 + 0.2", "-0.3", "4503599627370495.5",
                                  "4503599627370496", "9007199254740993", "1234567890123456789",
                                  "1234567890123456790", "9223372036854775807", "-9223372036854775807",
                                  "9223372036854775808", "12345678901234567890", "1e20", "123456789012.345678",
                                  "null"};
    for (const char* x : stored)
        exec(QStringLiteral("insert into kelbo.k values (%1)").arg(QLatin1String(x)));
    const char* const inputs[] = {"0", "1", "0.1", "0.2", "-0.4", "4503599627370494.5", "1234567890123456788",
                                  "9223372036854775806", "9223372036854775807", "12345678901234567889",
                                  "99999999999999999999", "null"};
    for (const char* v : inputs)
        exec(QStringLiteral("insert into kelbo.e values (%1, to_char(%1))").arg(QLatin1String(v)));
    const char* const shapes[] = {"e.v + 1", "e.v * 3", "e.v / 3", "-e.v", "e.v + 0.00000000000000000001",
                                  "e.v - 0.00000000000000000001", "(e.v + 1) * 1", "e.w + 1", "e.v + :b",
                                  "12345678901234567890.5", "1 - 0.7"};
    const char* const ops[] = {"=", "<", ">", "<=", ">=", "<>"};
    auto count = [](const std::string& where) {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(QString::fromStdString("select count(*) from kelbo.k k, kelbo.e e where " + where));
        if (q.findParam(QStringLiteral("b")))
            q.paramByName("b").setString(QStringLiteral("0.5"));
        q.open();
        return q.field(0).asString().toStdString();
    };
    for (const char* shape : shapes)
        for (const char* op : ops)
            for (const bool left : {true, false}) {
                const auto form = [&](const char* column) {
                    std::string f = left ? column : shape;
                    f.append(" ").append(op).append(" ").append(left ? shape : column);
                    return f;
                };
                EXPECT_EQ(count(form("k.x")), count(form("k.x + 0"))) << form("k.x");
                EXPECT_EQ(count(enclosed("not (", form("k.x"))), count(enclosed("not (", form("k.x + 0"))))
                    << form("k.x");
            }
    // a NUMBER column meets a date as Oracle has it meet one
    EXPECT_EQ(result("select count(*) from kelbo.k k where k.x = sysdate + 1"),
              "!ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    EXPECT_EQ(result("select count(*) from kelbo.k k, kelbo.e e where k.x = e.w * 1 and e.w = 'a'"), "0");
}

// The same comparison in a join and in a correlated subquery searches the column's index.
TEST_F(ExactValues, ColumnsComparedWithExpressionsSearchTheirIndex)
{
    exec("CREATE TABLE KELBO.C (ID NUMBER, NOME VARCHAR2(20))");
    exec("CREATE TABLE KELBO.D (ID NUMBER, NOME VARCHAR2(20))");
    exec("CREATE INDEX KELBO.D_ID ON D (ID)");
    const char* const statements[] = {
        "select count(*) from kelbo.c c join kelbo.d d on d.id = c.id + 2",
        "select count(*) from kelbo.c c join kelbo.d d on c.id * 2 = d.id",
        "select count(*) from kelbo.c c join kelbo.d d on d.id >= length(c.nome) - 1",
        "select count(*) from kelbo.c c join kelbo.d d on d.id < :b + c.id",
        "select count((select d.nome from kelbo.d d where d.id = c.id + 2)) from kelbo.c c",
    };
    db::Handle& h = *admin->handle();
    for (const char* sql : statements) {
        const db::detail::Program p = db::detail::translate(sql, h);
        ASSERT_EQ(p.steps.size(), 1u) << sql;
        const std::string explain = "EXPLAIN QUERY PLAN " + p.steps[0].sql;
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h.sqlite(), explain.c_str(), -1, &st, nullptr), SQLITE_OK) << explain;
        std::string plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + "; ";
        sqlite3_finalize(st);
        EXPECT_NE(plan.find("SEARCH D USING"), std::string::npos) << sql << "\n" << plan;
    }
}

// An analytic SUM or AVG is the exact decimal of its window's rows, in every window form: a
// running sum, the whole result, a partition, a sliding frame (rows leaving the window are taken
// off exactly), as an operand of arithmetic and of a comparison.
TEST_F(ExactValues, AnalyticSumsAreExact)
{
    exec("create table kelbo.w (o number, p number, x number)");
    exec("insert into kelbo.w values (1, 1, 9999999999999.99)");
    exec("insert into kelbo.w values (2, 1, 0.001)");
    exec("insert into kelbo.w values (3, 2, 0.1)");
    exec("insert into kelbo.w values (4, 2, 0.2)");
    const auto rows = [](const std::string& sql) {
        try {
            db::Query q(QStringLiteral("ADMIN"));
            q.setSql(QString::fromStdString(sql));
            q.open();
            std::string out;
            for (q.first(); !q.eof(); q.next())
                out += (out.empty() ? "" : " ") + q.field(0).asString().toStdString();
            return out;
        } catch (const db::Error& e) {
            return "!" + e.message().toStdString();
        }
    };
    const std::pair<const char*, const char*> cases[] = {
        {"to_char(sum(x) over (order by o))", "9999999999999.99 9999999999999.991 10000000000000.091 10000000000000.291"},
        {"to_char(sum(x) over ())", "10000000000000.291 10000000000000.291 10000000000000.291 10000000000000.291"},
        {"to_char(avg(x) over ())", "2500000000000.07275 2500000000000.07275 2500000000000.07275 2500000000000.07275"},
        {"to_char(sum(x) over (partition by p))", "9999999999999.991 9999999999999.991 .3 .3"},
        {"to_char(avg(x) over (partition by p order by o))", "9999999999999.99 4999999999999.9955 .1 .15"},
        {"to_char(sum(x) over (order by o rows between 1 preceding and current row))",
         "9999999999999.99 9999999999999.991 .101 .3"},
        {"to_char(avg(x) over (order by o rows between current row and 1 following))",
         "4999999999999.9955 .0505 .15 .2"},
        {"to_char(sum(x) over (order by o range between unbounded preceding and current row))",
         "9999999999999.99 9999999999999.991 10000000000000.091 10000000000000.291"},
        {"to_char(sum(x) over (order by o range between 1 preceding and 1 following))",
         "9999999999999.991 10000000000000.091 .301 .3"},
        {"to_char(sum(x) over (partition by p order by o rows unbounded preceding) - x)", "0 9999999999999.99 0 .1"},
        {"case when sum(x) over (order by o) = 9999999999999.991 then 1 else 0 end", "0 1 0 0"},
        {"case when sum(x) over (order by o rows 2 preceding) = 10000000000000.091 then 1 else 0 end", "0 0 1 0"},
    };
    for (const auto& [expr, want] : cases)
        EXPECT_EQ(rows(std::string("select ") + expr + " from kelbo.w order by o"), want) << expr;
    // the value a query hands over is the plain SUM's, row by row
    EXPECT_EQ(rows("select sum(x) over (order by o) from kelbo.w where o <= 2 order by o"),
              rows("select sum(x) from kelbo.w where o <= 1") + " " + rows("select sum(x) from kelbo.w where o <= 2"));
}
