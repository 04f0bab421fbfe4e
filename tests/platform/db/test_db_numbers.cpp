// NUMBER arithmetic of the embedded driver is exact decimal: cases that binary doubles get wrong,
// run through the engine's SQL, and values that read back as the decimals written.
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/RawCall.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/numbers/Decimal.h"

#include <QLocale>

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

class Numbers : public DbFixture {
protected:
    // The value as text: numbers through the engine's own text of a number.
    std::string result(const QString& sql)
    {
        try {
            const QVariant v = scalar(sql);
            if (v.isNull())
                return "<null>";
            if (v.metaType().id() == QMetaType::Double)
                return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
            return v.toString().toStdString();
        } catch (const db::Error& e) {
            return "!" + e.message().toStdString();
        }
    }
};

} // namespace

TEST_F(Numbers, ArithmeticIsDecimal)
{
    struct Case {
        const char* expr;
        const char* expected;  // "!" + error text for a failure
    };
    const Case cases[] = {
        // a near-full return, as the statement computes it: 14.943 delivered less 14.573 returned,
        // at 28.50; in doubles the 0.370 left is 0.36999999999999922 and its cents round to 10.54
        {"round((14.943 - 14.573) * 28.50, 2)", "10.55"},
        {"to_char((14.943 - 14.573) * 28.50)", "10.545"},
        {"0.1 + 0.2", "0.3"},  // not 0.30000000000000004
        {"case when 0.1 + 0.2 = 0.3 then 'eq' else 'ne' end", "eq"},
        {"case when 1.1 * 1.1 > 1.21 then 'gt' else 'le' end", "le"},
        {"to_char(25 - 3.13 - 1.25)", "20.62"},
        // ties at every position round half away from zero, negatives too
        {"round(2.5)", "3"},
        {"round(-2.5)", "-3"},
        {"to_char(round(0.125, 2))", ".13"},
        {"to_char(round(1.0005, 3))", "1.001"},
        {"to_char(round(-10.545, 2))", "-10.55"},
        {"to_char(round(123456789.125, 2))", "123456789.13"},
        {"to_char(round(1.00000000000005, 13))", "1.0000000000001"},
        {"to_char(round(-0.000005, 5))", "-.00001"},
        {"round(1250, -2)", "1300"},
        {"to_char(trunc(-10.549, 2))", "-10.54"},
        {"trunc(0.29 * 100)", "29"},
        // long products and quotients keep 38 significant digits
        {"to_char(1.23456789 * 9.87654321)", "12.1932631112635269"},
        {"to_char(123456789.123 * 987654321.987)", "121932631355968601.347401"},
        {"to_char(1 / 3)", ".33333333333333333333333333333333333333"},
        {"to_char(2 / 3)", ".66666666666666666666666666666666666667"},
        {"to_char(12345678901234567890.5 + 1)", "12345678901234567891.5"},
        {"to_char(99999999999999999999999999999999999999 + 1)", "100000000000000000000000000000000000000"},
        {"7 / 2", "3.5"},
        {"to_char(-(-1.005) * 3)", "3.015"},
        {"to_char(- 0.1 - 0.2)", "-.3"},
        {"2 * 3 - 4 / 8", "5.5"},
        // NULL, text operands and failures
        {"1 + null", "<null>"},
        {"'10.5' + 1", "11.5"},
        {"'abc' + 1", "!ORA-01722: invalid number"},
        {"1 / 0", "!ORA-01476: divisor is equal to zero"},
        {"1 / (0.5 - 0.5)", "!ORA-01476: divisor is equal to zero"},
        {"1e125 * 10", "!ORA-01426: numeric overflow"},
        // text forms are the decimal's own, in any locale
        {"1.5 || ''", "1.5"},
        {"1 / 4 || ''", ".25"},
        {"to_char(0.25)", ".25"},
        {"to_char(1234.5, '999G990D00')", "   1,234.50"},
        {"to_char(-0.005, '990D00')", "  -0.01"},
        // date arithmetic shares + and -
        {"(trunc(sysdate) + 1.5) - trunc(sysdate)", "1.5"},
        {"to_char(trunc(sysdate, 'MM') - 1 + 1, 'DD')", "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expr))),
                  c.expected)
            << c.expr;
}

// Numbers of 64-bit coefficients take a path of their own; text operands always take the general
// one. Both must give the same value, at the edges of 64 bits and of the 38 digits too.
TEST_F(Numbers, SmallCoefficientsAgreeWithTheGeneralPath)
{
    struct Case {
        const char* a;
        const char* op;  // an operator, or a function of (a, b)
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"9223372036854775807", "+", "1", "9223372036854775808"},
        {"9223372036854775807", "+", "0.5", "9223372036854775807.5"},
        {"-9223372036854775807", "-", "2", "-9223372036854775809"},
        {"-9223372036854775807", "-", "0.25", "-9223372036854775807.25"},
        {"3037000500", "*", "3037000500", "9223372037000250000"},
        {"4611686018427387904", "*", "2.5", "11529215046068469760"},
        {"0.000000001", "*", "9223372036854775807", "9223372036.854775807"},
        {"1234567890123.45", "*", "98765432109876.5", "121932631137021071359549253.925"},
        {"99999999999999.9", "*", "99999999999999.9", "9999999999999980000000000000.01"},
        {"12345678901234.5", "-", "0.000000000000000000000001", "12345678901234.499999999999999999999999"},
        {"1e100", "+", "1e-100", "1E+100"},
        {"0.1", "*", "3", ".3"},
        {"-0.7", "-", "0.3", "-1"},
        {"1.5e-100", "*", "1e-31", "0"},
        {"9.9e125", "+", "9.9e125", "!ORA-01426: numeric overflow"},
        {"-2.5", "round", "0", "-3"},
        {"-0.125", "round", "2", "-.13"},
        {"-0.00000000015", "round", "10", "-.0000000002"},
        {"-0.00000000015", "trunc", "10", "-.0000000001"},
        {"9223372036854775.5", "round", "0", "9223372036854776"},
        {"-92233720368547.75", "round", "1", "-92233720368547.8"},
        {"999999999999999.5", "round", "-16", "0"},
        {"950000000000000000", "round", "-18", "1000000000000000000"},
        {"-9223372036854775807", "round", "-18", "-9000000000000000000"},
    };
    for (const Case& c : cases) {
        const bool fn = std::isalpha(static_cast<unsigned char>(c.op[0]));
        auto expr = [&](const QString& a, const QString& b) {
            const QString op = QString::fromUtf8(c.op);
            return QStringLiteral("select to_char(%1) from dual")
                .arg(fn ? QStringLiteral("%1(%2, %3)").arg(op, a, b) : QStringLiteral("%1 %2 %3").arg(a, op, b));
        };
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(result(expr(a, b)), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_EQ(result(expr("'" + a + "'", "'" + b + "'")), c.expected) << "text: " << c.a << ' ' << c.op << ' ' << c.b;
    }
    // comparisons across the 64-bit edge and at the digits a double keeps
    struct Cmp {
        const char* expr;
        const char* expected;
    };
    const Cmp cmps[] = {
        {"9223372036854775807 + 1 > 9223372036854775807", "y"},
        {"0.1 * 3 = 0.3", "y"},
        {"1e-100 < 1e100", "y"},
        {"-1e-100 > -1e100", "y"},
        {"123456789012345.6 < 123456789012345.7", "y"},
        {"-0.5 < -0.25", "y"},
        {"2.5 = 2.50", "y"},
    };
    for (const Cmp& c : cmps)
        EXPECT_EQ(result(QStringLiteral("select case when %1 then 'y' else 'n' end from dual").arg(QString::fromUtf8(c.expr))),
                  c.expected)
            << c.expr;
}

// SUM keeps integers in 64 bits and other numbers in a 64-bit coefficient while each fits, the rest
// exact: the total is the same wherever the terms fall, in a group or in a moving window.
TEST_F(Numbers, SumsAreExactAcrossTheirFastForms)
{
    struct Case {
        std::vector<const char*> terms;
        const char* sum;
        const char* average;
    };
    const Case cases[] = {
        {{"0.1", "0.2"}, ".3", ".15"},
        {{"0.1", "0.2", "-0.3"}, "0", "0"},
        {{"9223372036854775807", "1", "123456789012345", "0.000000000000001"},
         "9223495493643788153.000000000000001", "2305873873410947038.25000000000000025"},
        {{"9223372036854775807", "9223372036854775807", "0.5"}, "18446744073709551614.5", "6148914691236517204.8333333333333333333"},
        {{"-9223372036854775808", "-0.5", "-1"}, "-9223372036854775809.5", "-3074457345618258603.1666666666666666667"},
        {{"123456789012345", "0.000000000000001", "-123456789012345"}, ".000000000000001", "3.3333333333333333333333333333333333333E-16"},
        {{"1e-15", "1e15", "1e-15"}, "1000000000000000.000000000000002", "333333333333333.333333333333334"},
        {{"null", "2.5", "null"}, "2.5", "2.5"},
    };
    for (const Case& c : cases) {
        QString from;
        for (const char* t : c.terms)
            from += (from.isEmpty() ? QStringLiteral("select %1 x from dual") : QStringLiteral(" union all select %1 from dual"))
                        .arg(QString::fromUtf8(t));
        EXPECT_EQ(result(QStringLiteral("select to_char(sum(x)) from (%1)").arg(from)), c.sum) << from.toStdString();
        EXPECT_EQ(result(QStringLiteral("select to_char(avg(x)) from (%1)").arg(from)), c.average) << from.toStdString();
    }
    // a frame of two moving over integers and other numbers, taking each out again
    const QString window = QStringLiteral(
        "select s from (select i, to_char(sum(x) over (order by i rows between 1 preceding and current row)) s "
        "from (select 1 i, 0.1 x from dual union all select 2, 5 from dual union all select 3, 0.2 "
        "from dual union all select 4, 1e-15 from dual union all select 5, 7 from dual)) where i = %1");
    const char* const frames[] = {".1", "5.1", "5.2", ".200000000000001",
                                  "7.000000000000001"};
    for (int i = 0; i < int(std::size(frames)); ++i)
        EXPECT_EQ(result(window.arg(i + 1)), frames[i]) << "row " << i + 1;
}

TEST_F(Numbers, StoredValuesReadBackAsWrittenAndSumExactly)
{
    exec("CREATE TABLE KELBO.V (N NUMBER, Q NUMBER)");
    exec("INSERT INTO KELBO.V VALUES (0.1, 3)");
    exec("INSERT INTO KELBO.V VALUES (14.943, -2)");
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql("INSERT INTO KELBO.V VALUES (:n, 1)");
        q.paramByName("n").setFloat(123456789012.34);
        q.execSQL();
    }
    // 1,000 cents and ten tenths: doubles drift (-47.9000000000001 in the statement)
    exec("INSERT INTO KELBO.V SELECT 0.01, 0 FROM (WITH RECURSIVE r(i) AS (SELECT 1 FROM dual UNION ALL "
         "SELECT i + 1 FROM r WHERE i < 1000) SELECT i FROM r)");
    exec("INSERT INTO KELBO.V SELECT 0.1, 5 FROM (WITH RECURSIVE r(i) AS (SELECT 1 FROM dual UNION ALL "
         "SELECT i + 1 FROM r WHERE i < 10) SELECT i FROM r)");

    EXPECT_EQ(result("select to_char(n) from KELBO.V where q = 3"), ".1");
    EXPECT_EQ(result("select to_char(n) from KELBO.V where q = -2"), "14.943");
    EXPECT_EQ(result("select to_char(n) from KELBO.V where q = 1"), "123456789012.34");
    EXPECT_EQ(result("select sum(n) from KELBO.V where q = 0"), "10");
    EXPECT_EQ(result("select sum(n) from KELBO.V where q = 5"), "1");
    EXPECT_EQ(result("select to_char(avg(n)) from KELBO.V where q = 5"), ".1");
    EXPECT_EQ(result("select sum(n * q) - 0.3 + 29.886 from KELBO.V where q in (3, -2)"), "0");
    EXPECT_EQ(result("select count(*) from KELBO.V where n * q = -29.886"), "1");
    EXPECT_EQ(result("select sum(q) from KELBO.V where q > 100"), "<null>");
    // assignments are no comparisons
    exec("UPDATE KELBO.V SET N = N * 2, Q = Q / 4 WHERE Q = -2");
    EXPECT_EQ(result("select to_char(n) || ' ' || q from KELBO.V where n * 1 = 29.886"), "29.886 -.5");
    exec("UPDATE KELBO.V SET N = N / 2, Q = Q * 4 WHERE Q = -0.5");
    // a running sum (a window) takes values out again as the frame moves
    EXPECT_EQ(result("select to_char(s) from (select q, sum(n) over (order by q rows between 1 preceding and "
                     "current row) s from KELBO.V where q in (3, -2, 1)) where q = 3"),
              "123456789012.44");

    db::Query q(QStringLiteral("ADMIN"));
    q.setSql("select n from KELBO.V where q = -2");
    q.open();
    EXPECT_EQ(q.field(0).asFloat(), 14.943);
    EXPECT_EQ(q.field(0).asString(), "14.943");
}

// Values beyond the 15 digits a double keeps stay exact through every construct that hands a
// number on: signed literals, ROUND, TRUNC, NVL, DECODE, CASE, SUM, AVG, comparisons and ||.
TEST_F(Numbers, LongValuesStayExactThroughEveryConstruct)
{
    exec("CREATE TABLE KELBO.L (N NUMBER)");
    exec("INSERT INTO KELBO.L VALUES (1)");
    exec("INSERT INTO KELBO.L VALUES (2)");
    struct Case {
        const char* expr;
        const char* expected;
    };
    const Case cases[] = {
        {"to_char(-12345678901234567890.123)", "-12345678901234567890.123"},
        {"to_char(- -12345678901234567890.123)", "12345678901234567890.123"},
        {"to_char(12345678901234567890.123)", "12345678901234567890.123"},
        {"to_char(round((358374416.70 - 87.795) * 96939771562145.3, 2))", "34740725577787825389599.9"},
        {"to_char(round((358374416.70 - 87.795) * 96939771562145.3, 2) + 0)", "34740725577787825389599.9"},
        {"to_char(round(94894054.6813639025, 9))", "94894054.681363903"},
        {"to_char(trunc(12345678901234567890.987, 1) * 1)", "12345678901234567890.9"},
        {"to_char(nvl(12345678901234567890.5 * 1, 0) + 1)", "12345678901234567891.5"},
        {"to_char(nvl(null, 12345678901234567890.5 * 1) * 2)", "24691357802469135781"},
        {"to_char(decode(1, 1, 12345678901234567890.5 * 1, 0) - 0.5)", "12345678901234567890"},
        {"to_char(case when 1 = 1 then 12345678901234567890.5 * 1 end - 0.5)", "12345678901234567890"},
        {"to_char((select sum(n * 12345678901234567890.1) from KELBO.L))", "37037036703703703670.3"},
        {"to_char((select avg(n + 12345678901234567890.1) from KELBO.L) * 2)", "24691357802469135783.2"},
        {"to_char((select avg(n / 3) from KELBO.L))", ".5"},
        {"(select to_char(avg(n * 12345678901234567890.1)) from KELBO.L)", "18518518351851851835.15"},
        // comparisons: bare literals, parenthesised arithmetic, DECODE's search
        {"case when 3221307998199728.95369062 < 3221307998199728.95369063 then 'Y' else 'N' end", "Y"},
        {"case when 3221307998199728.95369062 = 3221307998199728.95369063 then 'Y' else 'N' end", "N"},
        {"case when (3221307998199728.95369062 * 1) < (3221307998199728.95369063 * 1) then 'Y' else 'N' end", "Y"},
        {"case when round(3221307998199728.95369062, 8) < round(3221307998199728.95369063, 8) then 'Y' else 'N' end",
         "Y"},
        {"decode(80771.0003039574628245, 80771.0003039574628244, 'Y', 'N')", "N"},
        {"decode(80771.0003039574628245, 80771.0003039574628245, 'Y', 'N')", "Y"},
        {"decode(80771.0003039574628245 * 1, 80771.00030395746282450, 'Y', 'N')", "Y"},
        {"decode('abc', 'abc', 'Y', 'N')", "Y"},
        {"case when decode(1, 1, 'x', 'y') = 'x' then 'Y' else 'N' end", "Y"},
        {"case when decode(1 * 1, 1, 'x', 'y') = 'x' then 'Y' else 'N' end", "Y"},
        // || writes TO_CHAR's text
        {"1/3 || ''", ".33333333333333333333333333333333333333"},
        {"'=' || 12345678901234567890.5", "=12345678901234567890.5"},
        {"round(2/3, 30) || ''", ".666666666666666666666666666667"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expr))), c.expected) << c.expr;
}

// Nesting and length cost neither exponential time nor a frame per token: 50 levels of
// parentheses and a sum of 30,000 terms run; absurd depths fail with an ORA- text.
TEST_F(Numbers, DeepAndLongExpressionsRun)
{
    std::string deep = "1";
    for (int i = 0; i < 60; ++i)
        deep = "(1 + " + deep + ")";
    EXPECT_EQ(result(QString::fromStdString("select " + deep + " from dual")), "61");
    std::string mixed = "1";
    for (int i = 0; i < 50; ++i)
        mixed = "(2 * " + mixed + " - 1)";
    EXPECT_EQ(result(QString::fromStdString("select to_char(" + mixed + ") from dual")), "1");
    std::string sum = "1";
    for (int i = 1; i < 30000; ++i)
        sum += "+1";
    EXPECT_EQ(result(QString::fromStdString("select " + sum + " from dual")), "30000");
    // A dangling operator, or a long run of signs before no operand, is read once, not again
    // from every later term: each fails in SQLite's parser at once.
    EXPECT_EQ(result(QString::fromStdString("select " + sum + " + from dual")).substr(0, 1), "!");
    EXPECT_EQ(result(QString::fromStdString("select " + sum + " * from dual")).substr(0, 1), "!");
    std::string signs;
    for (int i = 0; i < 30000; ++i)
        signs += "- ";
    EXPECT_EQ(result(QString::fromStdString("select 1, " + signs + " from dual")).substr(0, 1), "!");
    std::string columns = "n";
    for (int i = 1; i < 1500; ++i)
        columns += i % 2 ? "-n" : "+n";
    exec("CREATE TABLE KELBO.D (N NUMBER)");
    exec("INSERT INTO KELBO.D VALUES (7)");
    EXPECT_EQ(result(QString::fromStdString("select to_char(" + columns + ") from KELBO.D where n + 0 = 7")), "0");
    for (int i = 1500; i < 5000; ++i)
        columns += "+n";
    EXPECT_EQ(result(QString::fromStdString("select " + columns + " from KELBO.D")).substr(0, 11), "!ORA-00939:");
    const std::string absurd = "select " + std::string(1500, '(') + "1" + std::string(1500, ')') + " from dual";
    EXPECT_EQ(result(QString::fromStdString(absurd)), "!ORA-00036: maximum number of nesting levels (1000) exceeded");
}

// Results beyond the NUMBER range and arguments outside a function's domain fail with Oracle's
// errors, never as inf, NaN or NULL; whole powers are exact.
TEST_F(Numbers, MathematicalFunctionsFailInsteadOfInfinity)
{
    struct Case {
        const char* expr;
        const char* expected;
    };
    const Case cases[] = {
        {"power(10, 400)", "!ORA-01426: numeric overflow"},
        {"power(10, 125) * 100", "!ORA-01426: numeric overflow"},
        {"exp(1000)", "!ORA-01426: numeric overflow"},
        {"cosh(1000)", "!ORA-01426: numeric overflow"},
        {"1e400", "!ORA-01426: numeric overflow"},
        {"9.9e307 * 10", "!ORA-01426: numeric overflow"},
        {"sqrt(-1)", "!ORA-01428: argument '-1' is out of range"},
        {"ln(0)", "!ORA-01428: argument '0' is out of range"},
        {"log(10, -5)", "!ORA-01428: argument '-5' is out of range"},
        {"acos(2)", "!ORA-01428: argument '2' is out of range"},
        {"power(-8, 0.5)", "!ORA-01428: argument '-8' is out of range"},
        {"power(0, -1)", "!ORA-01428: argument '0' is out of range"},
        {"to_char(power(3, 40))", "12157665459056928801"},
        {"to_char(power(3, 40) + 1)", "12157665459056928802"},
        {"to_char(power(2, -2))", ".25"},
        {"sqrt(16)", "4"},
        {"log(2, 8)", "3"},
        {"power(null, 2)", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expr))), c.expected) << c.expr;
}

// ORA_ARITH is the translation's, not a name a statement knows; called directly, a program that
// does not describe one value fails cleanly.
TEST_F(Numbers, MalformedArithmeticProgramsFail)
{
    sqlite3* raw = admin->handle()->sqlite();
    const std::pair<const char*, const char*> cases[] = {
        {"ora_arith('+')", "!ORA-06553"}, {"ora_arith('')", "!ORA-06553"},   {"ora_arith('1 2')", "!ORA-06553"},
        {"ora_arith('~')", "!ORA-06553"}, {"ora_arith('1 x')", "!ORA-06553"}, {"ora_arith_x('$ $ +', 1)", "!ORA-00909"},
        {"ora_arith(null)", "!ORA-00909"}, {"ora_arith()", "!ORA-00909"},   {"ora_arith_x()", "!ORA-00909"},
        {"ora_arith(1, 2)", "!ORA-00909"},
        // the store into a column: last, after one value, of a precision 1 to 38 and a scale 0 to it
        {"ora_arith_x('N')", "!ORA-06553"}, {"ora_arith_x('$ N5,2 1 +', 1)", "!ORA-06553"},
        {"ora_arith_x('$ N N', 1)", "!ORA-06553"}, {"ora_arith_x('$ $ N', 1, 2)", "!ORA-06553"},
        {"ora_arith_x('$ N5,7', 1)", "!ORA-06553"}, {"ora_arith_x('$ N0,0', 1)", "!ORA-06553"},
        {"ora_arith_x('$ N39,0', 1)", "!ORA-06553"}, {"ora_arith_x('$ N5,-1', 1)", "!ORA-06553"},
        {"ora_arith_x('$ N5', 1)", "!ORA-06553"}, {"ora_arith_x('$ N5,', 1)", "!ORA-06553"},
        {"ora_arith_x('$ N5,2x', 1)", "!ORA-06553"}, {"ora_arith_x('$ Nx', 1)", "!ORA-06553"},
    };
    for (const auto& [sql, error] : cases)
        EXPECT_EQ(rawResult(raw, std::string("select ") + sql).substr(0, 10), error) << sql;
    EXPECT_EQ(rawResult(raw, "select ora_arith('$ 2 *', 21)"), "42");
    EXPECT_EQ(rawResult(raw, "select ora_arith_x('$ N5,2', 1.235)"), "1.24");
    EXPECT_EQ(rawResult(raw, "select ora_arith_x('$ N38,0', 1e38)").substr(0, 10), "!ORA-01438");  // 39 digits
    EXPECT_EQ(rawResult(raw, "select ora_arith_x('$ N38,0', 9.999999999999998e37)"), "1.0e+38");
    EXPECT_EQ(result("select ora_arith('$ 2 *', 21) from dual"), "!ORA-00904: \"ORA_ARITH\": invalid identifier");
    EXPECT_EQ(result("select 5 from dual where 1 = -1"), "<null>");
    EXPECT_EQ(result("select 5 from dual where -1 = -1"), "5");
}

// The statement's result columns hand long values on with all their digits.
TEST_F(Numbers, ResultColumnsAreNumbersThatSortAsNumbers)
{
    // A long value leaves the statement as the nearest double, so ORDER BY sorts it among the
    // other numbers; TO_CHAR gives all its digits.
    exec("CREATE TABLE KELBO.R (N NUMBER)");
    for (const char* n : {"1", "2", "30", "-4"})
        exec(QStringLiteral("INSERT INTO KELBO.R VALUES (%1)").arg(QLatin1String(n)));
    db::Query q(QStringLiteral("ADMIN"));
    q.setSql("select n, to_char(n / 3) t from KELBO.R order by n / 3");
    q.open();
    QStringList order;
    for (; !q.eof(); q.next())
        order << q.field(0).asString();
    EXPECT_EQ(order, QStringList({"-4", "1", "2", "30"}));
    EXPECT_EQ(result("select to_char(1/3) from dual"), ".33333333333333333333333333333333333333");
    EXPECT_EQ(result("select to_char(round((358374416.70 - 87.795) * 96939771562145.3, 2)) v from dual"),
              "34740725577787825389599.9");
    EXPECT_EQ(result("select 0.5 * 3 from dual"), "1.5");
    q.close();
    q.setSql("select 2/3 x from dual");
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asFloat(), 2.0 / 3.0);
}

// A REAL is read into the arithmetic as its shortest decimal: the same coefficient and exponent
// as std::to_chars's shortest round trip gives, for doubles of short decimals (where the reading
// takes no to_chars), their neighbours, and any bit pattern at all.
TEST(NumberReading, ARealReadsAsItsShortestDecimal)
{
    sqlite3* mem = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &mem), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(mem, "SELECT ?1", -1, &st, nullptr), SQLITE_OK);
    // the canonical form of to_chars's shortest decimal ("-1.2345e-05" -> -12345, -9)
    const auto shortest = [](double x) {
        char buf[40];
        const char* end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
        return db::detail::Decimal::parse(std::string_view(buf, size_t(end - buf)))->toSmall();
    };
    size_t checked = 0;
    const auto check = [&](double x) {
        if (!std::isfinite(x) || x == 0 || std::fabs(x) < 1e-125 || std::fabs(x) >= 1e125)
            return;  // outside the NUMBER range the reading has no Small
        sqlite3_bind_double(st, 1, x);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const auto got = db::detail::smallArg(sqlite3_column_value(st, 0));
        sqlite3_reset(st);
        const auto want = shortest(x);
        ASSERT_TRUE(got.has_value() && want.has_value()) << x;
        ASSERT_TRUE(got->c == want->c && got->e == want->e)
            << x << ": " << got->c << "e" << got->e << " against " << want->c << "e" << want->e;
        ++checked;
    };
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 200000; ++i) {
        // y x 10^-k of 1 to 15 digits, scales 0 to 15, read as the nearest double
        const int digits = 1 + int(rng() % 15), k = int(rng() % 16);
        int64_t most = 1;
        for (int d = 0; d < digits; ++d)
            most *= 10;
        const int64_t y = int64_t(rng() % uint64_t(most)) * (rng() % 2 ? 1 : -1);
        const std::string text = std::to_string(y) + "e-" + std::to_string(k);
        double x = 0;
        std::from_chars(text.data(), text.data() + text.size(), x);
        check(x);
        check(std::nextafter(x, HUGE_VAL));
        check(std::nextafter(x, -HUGE_VAL));
        // any bit pattern, and one of a magnitude where short decimals lie
        check(std::bit_cast<double>(rng()));
        check(std::ldexp(double(rng() >> 11) / 9007199254740992.0, int(rng() % 100) - 50));
    }
    for (const double x : {1e15, 1e-15, 999999999999999.0, 999999999999999.9, 0.1, 0.3, 1.0 / 3, 2.5e-16, 1e-16,
                           123456789012345e-15, 4.35, 0.07, 9007199254740993.0})
        check(x);
    EXPECT_GT(checked, 800000u);
    sqlite3_finalize(st);
    sqlite3_close(mem);
}
