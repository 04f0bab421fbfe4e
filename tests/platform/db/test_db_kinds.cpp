// Comparisons of values of different kinds, converted as Oracle converts them: a character value
// against a number is read as a number, against a DATE with TO_DATE in the default format; a
// number against a DATE is refused; a CHAR column compares blank-padded; MAX and MIN keep their
// argument's kind; a parameter takes the kind of the value bound to it; the branches of a set
// operator agree in kind. Each table row: the statement, the value bound, Oracle's answer.
#include "tests/platform/db/DbFixture.h"

#include <QDate>

#include <string>

namespace {

const QString kInvalidNumber = QStringLiteral("!ORA-01722: invalid number");
const QString kNotADate = QStringLiteral("!ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
const QString kSetKinds = QStringLiteral("!ORA-01790: expression must have same datatype as corresponding expression");

struct Case {
    const char* sql;
    QVariant value;  // bound to :p when valid
    QString expected;  // "!" + the error for a failure
};

class Kinds : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("CREATE TABLE KELBO.K (N NUMBER(5), V VARCHAR2(10), C CHAR(3), D DATE)");
        exec("CREATE INDEX KELBO.IX_KD ON K (D)");
        exec("INSERT INTO KELBO.K VALUES (5, '5.0', 'a', '01/02/2024')");
        exec("CREATE TABLE KELBO.ABC (V VARCHAR2(10))");
        exec("INSERT INTO KELBO.ABC VALUES ('abc')");
    }

    // The first column of the first row, or "!" and the error.
    QString result(const Case& c)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(QString::fromUtf8(c.sql));
        if (c.value.isValid())
            q.paramByName("p").setValue(c.value);
        try {
            q.open();
            const QVariant v = q.field(0).value();
            return v.isNull() ? QStringLiteral("<null>") : v.toString();
        } catch (const db::Error& e) {
            return QStringLiteral("!") + e.message();
        }
    }

    void check(const std::initializer_list<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(result(c), c.expected) << c.sql << " with " << c.value.toString().toStdString();
    }
};

} // namespace

TEST_F(Kinds, MaxAndMinKeepTheirArgumentsKind)
{
    check({
        {"select case when max(n) = '5.0' then 1 else 0 end from kelbo.k", {}, "1"},
        {"select case when min(v) = 5 then 1 else 0 end from kelbo.k", {}, "1"},
        {"select case when max(v) > 10 then 1 else 0 end from kelbo.k", {}, "0"},
        {"select case when max(v) > '10' then 1 else 0 end from kelbo.k", {}, "1"},
        {"select count(*) from kelbo.k having max(n) = '5.0'", {}, "1"},
        {"select count(*) from kelbo.k having min(d) = '01/02/2024'", {}, "1"},
        {"select case when max(v) = 5 then 1 end from kelbo.abc", {}, kInvalidNumber},
    });
}

// The whole arithmetic before IN is the operand, and it compares exactly, as = does.
TEST_F(Kinds, InComparesAnExpressionExactly)
{
    check({
        {"select count(*) from dual where (12345678901234567.5 + 0) in (12345678901234567.4)", {}, "0"},
        {"select count(*) from dual where (12345678901234567.5 + 0) not in (12345678901234567.4)", {}, "1"},
        {"select count(*) from dual where 12345678901234567.5 + 0 in (12345678901234567.4, 1)", {}, "0"},
        {"select count(*) from dual where 2 * 6172839450617283.75 in (12345678901234567.5)", {}, "1"},
        {"select count(*) from dual where - 12345678901234567.5 in (-12345678901234567.5)", {}, "1"},
        {"select count(*) from dual where round(12345678901234567.46, 1) in (12345678901234567.4)", {}, "0"},
        {"select count(*) from dual where round(12345678901234567.46, 1) in (12345678901234567.5)", {}, "1"},
        {"select count(*) from kelbo.k where n + 12345678901234567 in (12345678901234572)", {}, "1"},
        {"select count(*) from kelbo.k where n + 12345678901234567 not in (12345678901234571)", {}, "1"},
    });
}

TEST_F(Kinds, ABindTakesTheKindOfItsValue)
{
    check({
        // a text bound against a number is read as a number
        {"select count(*) from dual where :p = 5", QStringLiteral("5.0"), "1"},
        {"select count(*) from dual where :p = 5", QStringLiteral("abc"), kInvalidNumber},
        {"select count(*) from kelbo.k where nvl(n, 0) = :p", QStringLiteral("5.00"), "1"},
        {"select count(*) from kelbo.k where n in (:p)", QStringLiteral("5.0"), "1"},
        {"select count(*) from dual where :p in (5)", QStringLiteral("5.0"), "1"},
        // a number bound against a character value reads that value as a number
        {"select count(*) from kelbo.k where to_char(n) > :p", 10, "0"},
        {"select count(*) from kelbo.k where to_char(n) > :p", QStringLiteral("10"), "1"},
        {"select count(*) from dual where :p = '5.0'", 5, "1"},
        {"select count(*) from dual where :p = '5.0'", QStringLiteral("5"), "0"},
        {"select count(*) from dual where :p = 'abc'", 5, kInvalidNumber},
        {"select count(*) from kelbo.k where trim(v) = :p", 5, "1"},
        {"select count(*) from kelbo.k where substr(v, 1, 3) = :p", 5.0, "1"},
        {"select count(*) from kelbo.k where nvl(v, 'x') = :p", 5, "1"},
        {"select count(*) from kelbo.k where to_char(n) = :p", 5.0, "1"},
        {"select count(*) from kelbo.k where v in (:p)", 5, "1"},
        {"select count(*) from kelbo.k where v in (:p)", QStringLiteral("5"), "0"},
        {"select count(*) from kelbo.abc where v in (:p)", 5, kInvalidNumber},
        {"select count(*) from kelbo.abc where v not in (:p, 6)", QStringLiteral("x"), kInvalidNumber},
        {"select count(*) from dual where :p in ('5.0')", 5, "1"},
    });
}

TEST_F(Kinds, ACharColumnComparesBlankPaddedInAList)
{
    check({
        {"select count(*) from kelbo.k where c in ('a')", {}, "1"},
        {"select count(*) from kelbo.k where c in ('b', 'a  ')", {}, "1"},
        {"select count(*) from kelbo.k where c not in ('a')", {}, "0"},
        {"select count(*) from kelbo.k where c not in ('b')", {}, "1"},
        // through MAX and MIN, and against a subquery of text literals or of a CHAR column
        {"select count(*) from kelbo.k having min(c) = 'a'", {}, "1"},
        {"select count(*) from kelbo.k having 'a' = max(c)", {}, "1"},
        {"select count(*) from kelbo.k having max(c) in ('b', 'a')", {}, "1"},
        {"select count(*) from kelbo.k having min(c) = 'a  '", {}, "1"},
        {"select case when min(c) = 'ab' then 1 else 0 end from kelbo.k", {}, "0"},
        {"select count(*) from kelbo.k where c in (select 'a' from dual)", {}, "1"},
        {"select count(*) from kelbo.k where c in (select 'a     ' x from dual)", {}, "1"},
        {"select count(*) from kelbo.k where c in (select 'b' from dual union select 'a' from dual)", {}, "1"},
        {"select count(*) from kelbo.k where c not in (select 'a' from dual)", {}, "0"},
        {"select count(*) from kelbo.k where c in (select 'ab' from dual)", {}, "0"},
        {"select count(*) from kelbo.k where c in (select c from kelbo.k)", {}, "1"},
        {"select count(*) from kelbo.k where c in (select null from dual)", {}, "0"},
        // a VARCHAR2 holds no blanks it was not given: it compares as it stands
        {"select count(*) from kelbo.k where c in (select trim(c) from kelbo.k)", {}, "0"},
        {"select case when max(v) = '5.0 ' then 1 else 0 end from kelbo.k", {}, "0"},
    });
}

// A CHAR value keeps its blank-padded comparison wherever it goes: through a scalar subquery, a
// column of a subquery in FROM, IN and = with a subquery; two text literals, a literal and USER
// compare blank-padded too. A VARCHAR2 value and an expression that is no CHAR value do not.
TEST_F(Kinds, BlankPaddedComparisonsThroughSubqueriesAndLiterals)
{
    check({
        {"select count(*) from dual where (select max(c) from kelbo.k) = 'a'", {}, "1"},
        {"select count(*) from dual where 'a' = (select min(c) from kelbo.k)", {}, "1"},
        {"select count(*) from dual where ((select c from kelbo.k)) = 'a '", {}, "1"},
        {"select count(*) from dual where (select max(c) from kelbo.k) in ('b', 'a')", {}, "1"},
        {"select count(*) from dual where (select max(c) from kelbo.k) = 'ab'", {}, "0"},
        {"select count(*) from (select max(c) m from kelbo.k) where m = 'a'", {}, "1"},
        {"select count(*) from (select c m from kelbo.k) where m = 'a'", {}, "1"},
        {"select count(*) from (select min(c) as m from kelbo.k) x where x.m in ('a', 'b')", {}, "1"},
        {"select count(*) from (select (select max(c) from kelbo.k) m from dual) where m = 'a'", {}, "1"},
        {"select count(*) from dual where 'a' in (select c from kelbo.k)", {}, "1"},
        {"select count(*) from dual where 'a ' in (select max(c) from kelbo.k)", {}, "1"},
        {"select count(*) from dual where 'a' not in (select c from kelbo.k)", {}, "0"},
        {"select count(*) from dual where 'a' = (select c from kelbo.k)", {}, "1"},
        {"select count(*) from dual where 'b' = (select c from kelbo.k)", {}, "0"},
        // two text literals
        {"select count(*) from dual where 'a ' = 'a'", {}, "1"},
        {"select count(*) from dual where 'a' = 'a   '", {}, "1"},
        {"select count(*) from dual where 'a' <> 'a '", {}, "0"},
        {"select count(*) from dual where 'ab' > 'ab '", {}, "0"},
        {"select count(*) from dual where 'a b' = 'a'", {}, "0"},
        {"select case when 'x ' = 'x' then 1 else 0 end from dual", {}, "1"},
        {"select count(*) from dual where 'a' in ('a ', 'b')", {}, "1"},
        {"select count(*) from dual where 'a  ' not in ('a', 'b')", {}, "0"},
        {"select count(*) from dual where 'a' between 'a ' and 'b'", {}, "1"},
        // USER (the administrative connection's, SYS)
        {"select count(*) from dual where user = 'SYS '", {}, "1"},
        {"select count(*) from dual where 'SYS  ' = user", {}, "1"},
        {"select count(*) from dual where user in ('SYS  ', 'X')", {}, "1"},
        {"select count(*) from dual where user = 'SY'", {}, "0"},
        // VARCHAR2 values and other expressions compare as they stand
        {"select count(*) from kelbo.k where v = '5.0 '", {}, "0"},
        {"select count(*) from dual where (select max(v) from kelbo.k) = '5.0 '", {}, "0"},
        {"select count(*) from dual where (select trim(c) from kelbo.k) = 'a '", {}, "0"},
    });
}

// A character value against a number compares as = compares them, in a list too: exactly, past
// what a double holds, whatever the number's form (a numeric function, arithmetic, a stored
// column, a column of a subquery in FROM).
TEST_F(Kinds, ATextComparesWithANumberExactly)
{
    exec("CREATE TABLE KELBO.KX (X NUMBER)");
    exec("INSERT INTO KELBO.KX VALUES (-7227.06492405766)");
    check({
        {"select count(*) from dual where round(12345678901234567.5, 1) in ('12345678901234567.4')", {}, "0"},
        {"select count(*) from dual where round(12345678901234567.5, 1) in ('12345678901234567.5')", {}, "1"},
        {"select count(*) from dual where round(12345678901234567.5, 1) not in ('12345678901234567.4')", {}, "1"},
        {"select count(*) from dual where abs(-12345678901234567.5) in ('12345678901234567.4', 'x')", {}, kInvalidNumber},
        {"select count(*) from dual where abs(-12345678901234567.5) in ('12345678901234567.4', '1')", {}, "0"},
        {"select count(*) from dual where nvl(12345678901234567.5, 0) in ('12345678901234567.4')", {}, "0"},
        {"select count(*) from dual where trunc(12345678901234567.46, 4) in ('12345678901234567.4')", {}, "0"},
        {"select count(*) from dual where trunc(12345678901234567.46, 1) in ('12345678901234567.4')", {}, "1"},
        {"select count(*) from dual where 5 in ('5.0000000000000000001')", {}, "0"},
        {"select count(*) from kelbo.k where n + 0.5 in ('5.5000000000000000001')", {}, "0"},
        // a stored NUMBER holds the double: a text of more digits is not it
        {"select count(*) from kelbo.kx where '-7227.064924057660126' = x", {}, "0"},
        {"select count(*) from kelbo.kx where x = '-7227.06492405766'", {}, "1"},
        {"select count(*) from kelbo.kx where x in ('-7227.064924057660126')", {}, "0"},
        {"select count(*) from kelbo.kx where x in ('-7227.064924057660126', '-7227.06492405766')", {}, "1"},
        {"select count(*) from kelbo.kx where x between '-7227.064924057660127' and '-7227.064924057660125'", {}, "0"},
        {"select count(*) from (select -7227.064924057660126 a from dual) where '-7227.064924057660126' = a", {},
         "0"},
        {"select count(*) from (select 12345678901234567.5 a from dual) where a in ('12345678901234567.5')", {}, "0"},
        // a subquery of texts against a number reads them as numbers, a long number's as it did
        {"select count(*) from dual where round(12345678901234567.5, 1) in (select '12345678901234567.5' from dual)",
         {}, "1"},
        {"select count(*) from dual where round(1.25, 1) in (select '1.3' from dual)", {}, "1"},
        // a text of many digits that is no number is still none
        {"select count(*) from kelbo.kx where x = '12345678901234567x'", {}, kInvalidNumber},
    });
}

// Every pair of a number's form and a text's (and of a number's): x IN (y) is x = y, x NOT IN (y)
// its negation, and a list of y twice the same, errors included.
TEST_F(Kinds, InComparesAsEqualsDoesForEveryPairOfKinds)
{
    exec("CREATE TABLE KELBO.KX (X NUMBER)");
    exec("INSERT INTO KELBO.KX VALUES (12345678901234567)");
    const char* lefts[] = {"5", "12345678901234567.5", "n", "x", "v", "c", "round(x, 1)",
                           "round(12345678901234567.46, 1)", "abs(n)", "abs(-12345678901234567.5)", "nvl(n, 0)",
                           "nvl(12345678901234567.5, 0)", "trunc(x, 4)", "to_char(n)", "n + 0", "x + 0.5", "q.a",
                           "(select x from dual)", "length(v)", "case when n > 0 then 5 end"};
    const char* rights[] = {"'5'", "'5.0'", "'a  '", "'12345678901234567'", "'12345678901234567.5'",
                            "'12345678901234567.4'", "5", "12345678901234567.5", "' 5 '", "'1E1'"};
    for (const char* l : lefts)
        for (const char* r : rights) {
            const std::string from =
                std::string("select count(*) from kelbo.k, kelbo.kx, (select 12345678901234567.5 a from dual) q where ") + l;
            const QString eq = result({(from + " = " + r).c_str(), {}, {}});
            const QString in = result({(from + " in (" + r + ")").c_str(), {}, {}});
            const QString notIn = result({(from + " not in (" + r + ")").c_str(), {}, {}});
            const QString twice = result({(from + " in (" + r + ", " + r + ")").c_str(), {}, {}});
            const QString negated = eq == "1" ? "0" : eq == "0" ? "1" : eq;
            EXPECT_EQ(in, eq) << l << " in (" << r << ")";
            EXPECT_EQ(notIn, negated) << l << " not in (" << r << ")";
            EXPECT_EQ(twice, eq) << l << " in (" << r << ", " << r << ")";
        }
}

// A character value against a DATE is read by TO_DATE in DD/MM/YYYY HH24:MI:SS (a text that
// ends early at midnight); a number against one is refused, a literal as the statement is read,
// a parameter when it is bound to a number.
TEST_F(Kinds, ADateComparesWithATextAsADate)
{
    check({
        {"select count(*) from kelbo.k where d = '01/02/2024'", {}, "1"},
        {"select count(*) from kelbo.k where '01/02/2024 00:00:00' = d", {}, "1"},
        {"select count(*) from kelbo.k where d > '31/01/2024 23:59:59'", {}, "1"},
        {"select count(*) from kelbo.k where d between '01/01/2024' and '01/03/2024'", {}, "1"},
        {"select count(*) from kelbo.k where trunc(d) = '01/02/2024'", {}, "1"},
        {"select count(*) from kelbo.k where d in ('02/02/2024', '01/02/2024')", {}, "1"},
        {"select count(*) from kelbo.k where d not in ('01/02/2024')", {}, "0"},
        {"select count(*) from kelbo.k where d = 'abc'", {},
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select count(*) from kelbo.k where d = 5", {}, kNotADate},
        {"select count(*) from kelbo.k where n = d", {}, kNotADate},
        {"select count(*) from kelbo.k where d in (5)", {}, kNotADate},
        {"select count(*) from kelbo.k where d = :p", QStringLiteral("01/02/2024"), "1"},
        {"select count(*) from kelbo.k where d = :p", QDate(2024, 2, 1), "1"},
        {"select count(*) from kelbo.k where d between :p and :p", QDate(2024, 2, 1), "1"},
        {"select count(*) from kelbo.k where d = :p", 5, kNotADate},
        {"select count(*) from kelbo.k where d in (:p)", 5, kNotADate},
    });
    db::Query plan(QStringLiteral("ADMIN"));
    plan.setSql("EXPLAIN QUERY PLAN select * from kelbo.k where d = :p");
    plan.paramByName("p").setString("01/02/2024");
    plan.open();
    EXPECT_TRUE(plan.field(3).asString().contains("USING INDEX IX_KD")) << plan.field(3).asString().toStdString();
}

TEST_F(Kinds, SetOperatorsWantOneKindPerColumn)
{
    check({
        {"select '5.0' x from dual union select 6 from dual", {}, kSetKinds},
        {"select 6 from dual union all select 'a' from dual", {}, kSetKinds},
        {"select 1, 'a' from dual intersect select 2, 3 from dual", {}, kSetKinds},
        {"select null from dual union select 'a' from dual minus select 5 from dual", {}, kSetKinds},
        {"select 5 from dual union (select '6' from dual)", {}, kSetKinds},
        {"select n from kelbo.k union select v from kelbo.k", {}, kSetKinds},
        {"select count(*) from (select n x from kelbo.k union select max(v) + 1 from kelbo.k)", {}, "2"},
        {"select count(*) from (select 'a' x from dual union select to_char(5) from dual union select null from dual)",
         {}, "3"},
        {"select count(*) from dual where 5 in (select 5 from dual union select '5' from dual)", {}, kSetKinds},
        // a first branch in parentheses, at any depth, as a statement and in FROM
        {"((select '5.0' x from dual) union select 6 from dual)", {}, kSetKinds},
        {"select count(*) from ((select '5.0' x from dual) union select 6 from dual)", {}, kSetKinds},
        {"select count(*) from (((select n from kelbo.k)) minus select v from kelbo.k)", {}, kSetKinds},
        {"((select 5 x from dual) union select 6 from dual)", {}, "5"},
        {"select count(*) from ((select 5 x from dual) union select 6 from dual)", {}, "2"},
        {"select count(*) from (((select 'a' x from dual)) union (select 'b' from dual))", {}, "2"},
        // a scalar subquery that opens a branch is no branch of its own
        {"select count(*) from (select (select 'a' from dual) x from dual union select 'b' from dual)", {}, "2"},
        {"select ((select 1 from dual)) + 1 from dual", {}, "2"},
    });
}

// A subquery that stands for a value keeps its digits however many parentheses hold it.
TEST_F(Kinds, ASubqueryKeepsItsDigitsInAnyParentheses)
{
    check({
        {"select to_char((select 12345678901234567.8 from dual)) from dual", {}, "12345678901234567.8"},
        {"select to_char(((select 12345678901234567.8 from dual))) from dual", {}, "12345678901234567.8"},
        {"select to_char((((select 12345678901234567.8 from dual))) + 0) from dual", {}, "12345678901234567.8"},
        {"select count(*) from dual where ((select 12345678901234567.8 from dual)) = 12345678901234567.7", {}, "0"},
    });
}

// Oracle's refusals of an aggregate out of its place.
TEST_F(Kinds, AGroupFunctionOutOfItsPlaceIsRefused)
{
    const QString kGroup = QStringLiteral("!ORA-00934: group function is not allowed here");
    check({
        {"select count(*) from dual group by count(*)", {}, kGroup},
        {"select count(*) from kelbo.k group by max(n), v", {}, kGroup},
        {"select count(*) from kelbo.k where min(c) = 'a'", {}, kGroup},
        {"select count(*) from kelbo.k group by n", {}, "1"},
    });
}
