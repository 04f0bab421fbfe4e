// The text functions over whole values: their results as Oracle gives them, and a long call on
// a value of megabytes ending with ORA-01013 at the statement's time limit.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/dialect/Dialect.h"
#include "platform/db/connection/Connection.h"
#include "platform/db/dialect/Dialect.h"

#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The CPU time this process has used, in milliseconds: what a statement's preparation costs
// whatever else the machine runs.
double cpuMs() { return cpuSeconds() * 1e3; }

// The preparation of the statement q holds: its error ("" when prepared) and the CPU time it
// took, in milliseconds.
std::pair<QString, double> preparation(db::Query& q)
{
    const double start = cpuMs();
    QString error = errorOf([&] { q.prepare(); });
    return {error, cpuMs() - start};
}

class Bounds : public DbFixture {
protected:
    // The first column of the first row, "<null>", or "!" and the error.
    QString result(const QString& sql)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(sql);
        const QString error = errorOf([&] { q.open(); });
        if (!error.isEmpty())
            return QLatin1Char('!') + error;
        const QVariant v = q.field(0).value();
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

// A text of 2^doublings copies of unit, built in the statement.
QString doubled(const QString& unit, int doublings)
{
    return QStringLiteral("(select s from (with recursive r(s, n) as (select '%1', 0 from dual union all "
                          "select s || s, n + 1 from r where n < %2) select s, n from r) where n = %2)")
        .arg(unit)
        .arg(doublings);
}

} // namespace

TEST_F(Bounds, TextFunctionsGiveOraclesResults)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        // REPLACE: a NULL or empty replacement removes the search text, a NULL search leaves the text
        {"select replace('abc', 'b', '') from dual", "ac"},
        {"select replace('abc', 'b', null) from dual", "ac"},
        {"select replace('abcb', 'b') from dual", "ac"},
        {"select replace('abc', '', 'x') from dual", "abc"},
        {"select replace('abc', null, 'x') from dual", "abc"},
        {"select replace(null, 'b', 'x') from dual", "<null>"},
        {"select replace('aaa', 'aa', 'b') from dual", "ba"},
        {"select replace('ação', 'ç', 'cc') from dual", "accão"},
        {"select replace('b', 'b') from dual", "<null>"},
        // LIKE: case-sensitive, '_' one character of any length, ESCAPE
        {"select case when 'ação' like 'a_ão' then 1 else 0 end from dual", "1"},
        {"select case when 'ação' like 'a__o' then 1 else 0 end from dual", "1"},
        {"select case when 'ação' like 'a_o' then 1 else 0 end from dual", "0"},
        {"select case when 'Abc' like 'a%' then 1 else 0 end from dual", "0"},
        {"select case when 'abcabd' like '%ab_' then 1 else 0 end from dual", "1"},
        {"select case when 'abcab' like '%a%b%c' then 1 else 0 end from dual", "0"},
        {"select case when 'xaxbxc' like '%a%b%c' then 1 else 0 end from dual", "1"},
        {"select case when 'a' like '%%%' then 1 else 0 end from dual", "1"},
        {"select case when '10%' like '10!%' escape '!' then 1 else 0 end from dual", "1"},
        {"select case when '105' like '10!%' escape '!' then 1 else 0 end from dual", "0"},
        {"select case when 'a_b' like 'a\\_b' escape '\\' then 1 else 0 end from dual", "1"},
        {"select case when 'a_b' like 'a_b' escape 'ab' then 1 else 0 end from dual",
         "!ORA-01425: escape character must be character string of length 1"},
        // the escape character takes only %, _ or itself after it
        {"select case when 'a\\b' like 'a\\\\b' escape '\\' then 1 else 0 end from dual", "1"},
        {"select case when 'a%' like 'a%%' escape '%' then 1 else 0 end from dual", "1"},
        {"select case when 'a' like 'a\\' escape '\\' then 1 else 0 end from dual",
         "!ORA-01424: missing or illegal character following the escape character"},
        {"select case when 'ab' like 'a\\b' escape '\\' then 1 else 0 end from dual",
         "!ORA-01424: missing or illegal character following the escape character"},
        {"select case when 'abc' not like 'a%' then 1 else 0 end from dual", "0"},
        {"select count(*) from dual where null like '%'", "0"},
        // GLOB
        {"select case when 'abc' glob 'a*' then 1 else 0 end from dual", "1"},
        {"select case when 'abc' glob 'A*' then 1 else 0 end from dual", "0"},
        {"select case when 'abc' glob '?[a-c]c' then 1 else 0 end from dual", "1"},
        {"select case when 'abc' glob '?[^a-c]c' then 1 else 0 end from dual", "0"},
        {"select case when 'a]' glob 'a[]]' then 1 else 0 end from dual", "1"},
        // INSTR: position, occurrence (matches may overlap), a negative position searches backward
        {"select instr('CORPORATE FLOOR', 'OR') from dual", "2"},
        {"select instr('CORPORATE FLOOR', 'OR', 3) from dual", "5"},
        {"select instr('CORPORATE FLOOR', 'OR', 3, 2) from dual", "14"},
        {"select instr('CORPORATE FLOOR', 'OR', -3, 2) from dual", "2"},
        {"select instr('CORPORATE FLOOR', 'OR', -1) from dual", "14"},
        {"select instr('CORPORATE FLOOR', 'OR', -2) from dual", "14"},
        {"select instr('CORPORATE FLOOR', 'OR', -3) from dual", "5"},
        {"select instr('CORPORATE FLOOR', 'OR', -20) from dual", "0"},
        {"select instr('CORPORATE FLOOR', 'OR', 0) from dual", "0"},
        {"select instr('aaaa', 'aa', 1, 3) from dual", "3"},
        {"select instr('aaaa', 'aa', 1, 4) from dual", "0"},
        {"select instr('ação ação', 'ão', 1, 2) from dual", "8"},
        {"select instr('ação ação', 'ão', -1, 2) from dual", "3"},
        {"select instr('abc', 'b', 1, 0) from dual", "!ORA-01428: argument '0' is out of range"},
        {"select instr('abc', null) from dual", "<null>"},
        {"select instr(12345, 34) from dual", "3"},
        // SUBSTR, UPPER, LOWER by characters; UPPER maps each character to one ('ß' stays)
        {"select substr('ação', -3, 2) from dual", "çã"},
        {"select substr('ação', 4) from dual", "o"},
        {"select substr('ação', -5) from dual", "<null>"},
        {"select upper('straße ǆ ı') from dual", "STRAßE Ǆ I"},
        {"select lower('ÁÉÎ Ǆ') from dual", "áéî ǆ"},
        // TRIM, LTRIM, RTRIM: spaces, or the characters of a set
        {"select trim('  a b  ') || '|' from dual", "a b|"},
        {"select ltrim('xyxabcx', 'yx') from dual", "abcx"},
        {"select rtrim('xabcxyx', 'yx') from dual", "xabc"},
        {"select rtrim('açãoãã', 'ã') from dual", "ação"},
        {"select ltrim('ççab', 'ç') from dual", "ab"},
        {"select rtrim('abc', null) from dual", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

// A pattern applied to many rows is decoded once and kept; one literal run, alone or followed by
// a run of any, is then answered by a plain comparison. Each row's id is a bit: the sum names
// the rows that match.
TEST_F(Bounds, APatternKeptAcrossRowsMatchesAsOnTheFirst)
{
    const QString rows = QStringLiteral(
        "(select 1 id, 'ab' v from dual union all select 2, 'abc' from dual union all "
        "select 4, 'a' from dual union all select 8, null from dual union all "
        "select 16, 'xab' from dual union all select 32, 'ação' from dual union all "
        "select 64, 'ab%' from dual union all select 128, 'aç' from dual)");
    struct Case {
        const char* condition;
        const char* expected;
    };
    const Case cases[] = {
        {"v like 'ab%'", "67"},        {"v like 'ab'", "1"},
        {"v like 'a%'", "231"},        {"v like 'aç%'", "160"},
        {"v like 'aç'", "128"},        {"v like '%'", "247"},
        {"v like 'ab!%' escape '!'", "64"}, {"v not like 'ab%'", "180"},
        {"v glob 'ab*'", "67"},        {"v glob 'ab'", "1"},
        {"v like 'ab_'", "66"},        {"v like '%b'", "17"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QStringLiteral("select nvl(sum(id), 0) from %1 where %2").arg(rows, QString::fromUtf8(c.condition))),
                  QLatin1String(c.expected))
            << c.condition;
}

// One call that would work for minutes on a text of megabytes ends soon: with ORA-01013 at the
// statement's limit (here two seconds) where its work is text x pattern at worst, with its result
// where it is linear (no limit: a loaded machine stretches the wall clock, and the CPU time the
// call takes is what is asserted). The connection goes on.
TEST_F(Bounds, ALongCallOnAHugeValueEndsAtTheStatementsLimit)
{
    auto d = logon("Data_Base");
    const QStringList params = d->params();
    const QString text = doubled("a", 23);      // 8 MB
    const QString needle = doubled("a", 12);    // 4 KB
    const QString set = doubled("b", 12) + " || 'a'";
    const QString cancelled = "!ORA-01013: user requested cancel of current operation";
    struct Call {
        int limit;
        const char* sql;
        QString expected;
    };
    const Call calls[] = {
        // a part of the pattern found again at every character
        {2, "select case when %1 like '%' || %2 || '_b%' then 1 else 0 end from dual", cancelled},
        {2, "select case when %1 glob '*' || %2 || '?b*' then 1 else 0 end from dual", cancelled},
        {2, "select case when %1 glob '*' || %2 || '[b]*' then 1 else 0 end from dual", cancelled},
        // the overlapping matches counted one by one
        {2, "select instr(%1, %2, 1, 9000000) from dual", cancelled},
        // linear
        {0, "select case when %1 like '%' || %2 || 'b%' then 1 else 0 end from dual", "0"},
        {0, "select case when %1 glob '*' || %2 || 'b*' then 1 else 0 end from dual", "0"},
        // a set of megabytes answers in constant time at each character
        {0, "select case when %5 glob '*[' || %6 || ']' then 1 else 0 end from dual", "1"},
        {0, "select case when %5 glob '*[' || %6 || ']*[' || %6 || ']b' then 1 else 0 end from dual", "0"},
        {0, "select instr(%1, %2 || 'b') from dual", "0"},
        {0, "select nvl(length(ltrim(%1, %3)), 0) from dual", "0"},
        {0, "select length(replace(%1, 'aa', 'b')) from dual", "4194304"},
        {0, "select length(upper(%4)) from dual", "4194304"},
        {0, "select length(substr(%1, -4194304, 4194303)) from dual", "4194303"},
    };
    db::Query q("Data_Base");
    for (const Call& call : calls) {
        q.close();
        d->close();
        d->setParams(QStringList(params) << QStringLiteral("STATEMENT TIMEOUT=%1").arg(call.limit));
        const QString sql = QString::fromLatin1(call.sql)
                                .replace("%1", text)
                                .replace("%2", needle)
                                .replace("%3", set)
                                .replace("%4", doubled("ß", 22))
                                .replace("%5", doubled("a", 13))  // 8 K
                                .replace("%6", doubled("bç", 21) + " || 'a'");  // 6 MB
        q.setSql(sql);
        const double start = cpuSeconds();
        const QString error = errorOf([&] { q.open(); });
        const QString got = error.isEmpty() ? q.field(0).value().toString() : QLatin1Char('!') + error;
        EXPECT_EQ(got.left(call.expected.size()), call.expected) << call.sql;
        EXPECT_LT(cpuSeconds() - start, 30) << call.sql;
    }
}

// A statement's parameters are read in time linear in its text: a text at the statement bound
// with 110,000 of them, set at once or built line by line as the module's forms build theirs, is
// read, prepared and run in a few seconds of the process's CPU time at most (asserted with a wide
// margin, which a loaded machine's slower CPU does not reach; quadratic reading took minutes).
TEST_F(Bounds, TheParametersOfATextAtTheBoundAreReadAtOnce)
{
    auto d = logon("Data_Base");
    const double start = cpuMs();
    constexpr int kParams = 110'000;
    QStringList lines{QStringLiteral("select count(*) from dual where 1 in (0")};
    for (int i = 0; i < kParams; ++i)
        lines << QStringLiteral(",:p%1").arg(i);
    lines << QStringLiteral(")");
    db::Query whole("Data_Base");
    whole.setSql(lines.join(QLatin1Char(' ')));
    ASSERT_LE(whole.sqlLength(), 1'000'000);
    EXPECT_EQ(whole.paramCount(), kParams);
    EXPECT_EQ(whole.bindingCount(), kParams);
    EXPECT_EQ(whole.paramName(kParams - 1), QStringLiteral("p109999"));

    // line by line, the names repeating: each bound once, a value kept while the text grows
    db::Query built("Data_Base");
    built.addSql(lines.first());
    built.addSql(QStringLiteral(",:P0"));
    built.paramByName("p0").setFloat(1);
    for (int i = 1; i < kParams; ++i)
        built.addSql(QStringLiteral(",:p%1").arg(i % 1000));
    built.addSql(QStringLiteral(")"));
    EXPECT_EQ(built.paramCount(), kParams);
    ASSERT_EQ(built.bindingCount(), 1000);
    EXPECT_EQ(built.binding(0).name(), QStringLiteral("P0"));
    EXPECT_TRUE(built.paramByName("P0").isBound());
    for (int i = 1; i < 1000; ++i)
        built.paramByName(QStringLiteral("P%1").arg(i)).setFloat(-i);
    EXPECT_EQ(errorOf([&] { built.open(); }), QString());
    EXPECT_EQ(built.field(0).asInteger(), 1);
    EXPECT_LT(cpuMs() - start, 15'000);
    std::printf("read, prepared and run in %.0f ms of CPU\n", cpuMs() - start);
}

// Preparing a statement takes time linear in its parameters (one of 140,000 distinct names is
// prepared at once, where SQLite looking each place up by name took minutes), and where a
// statement has many places each takes its own value, a name given at several places the same
// value at each.
TEST_F(Bounds, ManyParametersArePreparedAtOnceAndBoundAtEachPlace)
{
    auto d = logon("Data_Base");
    constexpr int kNames = 140'000;
    QStringList items;
    for (int i = 0; i < kNames; ++i)
        items << QStringLiteral(":p%1").arg(i, 0, 36);
    db::Query in("Data_Base");
    in.setSql(QStringLiteral("select count(*) from dual where :k in (%1) and :k = :p%2")
                  .arg(items.join(QLatin1Char(',')))
                  .arg(kNames - 1, 0, 36));
    ASSERT_LE(in.sqlLength(), 1'000'000);
    for (int i = 0; i < kNames; ++i)
        in.binding(i + 1).setInteger(i);
    in.paramByName("k").setInteger(kNames - 1);
    EXPECT_EQ(errorOf([&] { in.open(); }), QString());
    EXPECT_EQ(in.field(0).asInteger(), 1);

    // columns a, p1, b, p2, a, p3, ...: more places than a statement numbers
    constexpr int kColumns = 1500;
    QStringList columns;
    for (int c = 0; c < kColumns; ++c)
        columns << (c % 2 ? QStringLiteral(":p%1").arg(c) : c % 4 ? QStringLiteral(":b") : QStringLiteral(":a"));
    db::Query q("Data_Base");
    q.setSql(QStringLiteral("select %1 from dual").arg(columns.join(QLatin1Char(','))));
    q.paramByName("a").setString(QStringLiteral("A"));
    q.paramByName("b").setString(QStringLiteral("B"));
    for (int c = 1; c < kColumns; c += 2)
        q.paramByName(QStringLiteral("p%1").arg(c)).setInteger(c);
    EXPECT_EQ(errorOf([&] { q.open(); }), QString());
    ASSERT_EQ(q.fieldCount(), kColumns);
    for (int c = 0; c < kColumns; ++c)
        EXPECT_EQ(q.field(c).asString(), c % 2 ? QString::number(c) : c % 4 ? QStringLiteral("B") : QStringLiteral("A"))
            << c;
}

// Every step of these statements moves megabytes (a row of 4 MB read, sorted, compared, kept):
// under a short limit each ends with ORA-01013 soon after it, though a few hundred steps take
// seconds. The connection goes on.
TEST_F(Bounds, StepsThatMoveMegabytesEndAtTheLimit)
{
    exec("CREATE TABLE KELBO.M (N NUMBER, V CLOB)");
    exec("INSERT INTO KELBO.M SELECT N, N || " + doubled("a", 22) +
         " FROM (WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R WHERE N < 200) "
         "SELECT N FROM R)");
    auto d = logon("Data_Base");
    const QStringList params = d->params();
    d->close();
    d->setParams(QStringList(params) << QStringLiteral("STATEMENT TIMEOUT=1"));
    const char* statements[] = {
        "select length(v) from kelbo.m order by v",
        "select length(v) from kelbo.m group by v",
        "select count(*) from (select distinct v from kelbo.m)",
        "select count(*) from kelbo.m a, kelbo.m b where a.v = b.v",
        "select count(*) from (select v from kelbo.m union select v from kelbo.m)",
    };
    for (const char* sql : statements) {
        db::Query q("Data_Base");
        q.setSql(QString::fromLatin1(sql));
        const QString error = errorOf([&] {
            q.open();
            q.recordCount();
        });
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01013: user requested cancel of current operation"))) << sql;
    }
    // the connection goes on (without the short limit, which a loaded machine's clock could pass)
    d->close();
    d->setParams(params);
    db::Query q("Data_Base");
    q.setSql("select count(*) from kelbo.m");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 200);
}

namespace {

// A CASE of n branches; each WHEN takes what item(i) writes.
QString caseOf(int n, const std::function<QString(int)>& item, const QString& base)
{
    QStringList parts{QStringLiteral("case ") + base};
    for (int i = 0; i < n; ++i)
        parts << QStringLiteral("when %1 then %2").arg(item(i)).arg(i);
    parts << QStringLiteral("end");
    return parts.join(QLatin1Char(' '));
}

// n items joined by commas.
QString listOf(int n, const std::function<QString(int)>& item)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << item(i);
    return items.join(QLatin1Char(','));
}

// A chain of n WITH queries over dual, each naming the one before at `names` places.
QString withChain(int n, int names)
{
    QStringList parts{QStringLiteral("q0 as (select * from dual)")};
    for (int i = 1; i < n; ++i) {
        QStringList from;
        for (int k = 0; k < names; ++k)
            from << QStringLiteral("q%1 t%2").arg(i - 1).arg(k);
        parts << QStringLiteral("q%1 as (select t0.dummy from %2)").arg(i).arg(from.join(QStringLiteral(", ")));
    }
    return QStringLiteral("with %1 select count(*) from q%2").arg(parts.join(QStringLiteral(", "))).arg(n - 1);
}

} // namespace

// SQLite's preparation cannot be interrupted, and the constants it codes once for a statement (the
// values of its CASE branches, the operands of its comparisons) and WITH queries named at many
// places make it cost far more than the text's length: each shape is answered at its bound,
// prepared in a fraction of the time it took unbounded (seconds to minutes), and refused with its
// error just past it, before SQLite sees it.
TEST_F(Bounds, PreparationPastItsBoundIsRefusedBeforeItStarts)
{
    const auto param = [](int i) { return QStringLiteral(":p%1").arg(i); };
    const auto literal = [](int i) { return QStringLiteral("'a%1'").arg(i); };
    const auto compare = [](int i) { return QStringLiteral("dummy = 'a%1'").arg(i); };
    const auto comparison = [](int i) { return QStringLiteral("'%1' = 'a%2'").arg(i % 7).arg(i); };
    const auto subquery = [](int i) { return QStringLiteral("(select dummy from dual where dummy = 'a%1')").arg(i); };
    const auto between = [](int i) { return QStringLiteral("dummy between 'a%1' and 'b%1'").arg(i); };
    const int most = int(db::detail::kCodedConstants);
    const QString tooManyBranches = QStringLiteral("ORA-00939: too many arguments for function");
    const QString tooLarge = QStringLiteral("ORA-04031: unable to allocate shared memory for the statement");
    const QString tooMany = tooLarge + QStringLiteral(": its CASE branches and comparisons");
    const struct Case {
        const char* shape;
        QString sql;
        QString expected;  // the error's start; empty: answered
    } cases[] = {
        {"parameters", "select " + caseOf(most, param, "7") + " from dual", {}},
        {"parameters", "select " + caseOf(most + 1, param, "7") + " from dual", tooManyBranches},
        {"literals", "select " + caseOf(most, literal, "'x'") + " from dual", {}},
        {"searched", "select " + caseOf(most + 1, compare, {}) + " from dual", tooManyBranches},
        {"two CASEs", "select " + caseOf(most / 2, literal, "'x'") + ", " + caseOf(most / 2 + 1, literal, "'x'") +
                          " from dual", tooManyBranches},
        {"comparisons", "select count(*) from dual where 1 in (" + listOf(most / 2 - 1, comparison) + ")", {}},
        {"comparisons", "select count(*) from dual where 1 in (" + listOf(most / 2, comparison) + ")", tooMany},
        {"subqueries", "select count(*) from dual where dummy in (" + listOf(most / 2 - 1, subquery) + ")", {}},
        {"subqueries", "select count(*) from dual where dummy in (" + listOf(most / 2, subquery) + ")", tooMany},
        {"searched and BETWEEN", "select " + caseOf(most / 3, between, {}) + " from dual", {}},
        {"searched and BETWEEN", "select " + caseOf(most / 3 + 1, between, {}) + " from dual", tooMany},
        // copies of 18 * 2^(n-1) - 12 tokens and of 13.5 * 3^(n-1) - 7.5
        {"WITH, two names", withChain(14, 2), {}},
        {"WITH, two names", withChain(15, 2), tooLarge},
        {"WITH, three names", withChain(9, 3), {}},
        {"WITH, three names", withChain(10, 3), tooLarge},
    };
    // the statements answered run under the default limit, far above what they cost
    auto d = logon("Data_Base");
    for (const Case& c : cases) {
        db::Query q("Data_Base");
        q.setSql(c.sql);
        ASSERT_LE(q.sqlLength(), 1'000'000);
        const auto [error, spent] = preparation(q);
        if (!c.expected.isEmpty()) {
            EXPECT_TRUE(error.startsWith(c.expected)) << c.shape << ": " << error.toStdString();
            EXPECT_LT(spent, 1000) << c.shape;
            continue;
        }
        EXPECT_EQ(error, QString()) << c.shape;
        EXPECT_LT(spent, 5000) << c.shape << ": prepared in " << spent << " ms of CPU";
        std::printf("%s at its bound: prepared in %.0f ms of CPU\n", c.shape, spent);
        for (int i = 0; i < q.bindingCount(); ++i)
            q.binding(i).setInteger(i == most - 1 ? 7 : -1);
        EXPECT_EQ(errorOf([&] { q.open(); }), QString()) << c.shape;
        EXPECT_FALSE(q.eof()) << c.shape;
    }
}


namespace {

// A chain of n WITH queries over dual, each reading the one before's x as step writes it, with
// how (AS, AS NOT MATERIALIZED) between each name and its query.
QString columnChain(int n, const QString& step, const QString& how = QStringLiteral("as"))
{
    QStringList parts{QStringLiteral("a0 as (select 1 x from dual)")};
    for (int i = 1; i <= n; ++i)
        parts << QStringLiteral("a%1 %2 (select %3 x from a%4)").arg(i).arg(how, step).arg(i - 1);
    return QStringLiteral("with %1 select x from a%2").arg(parts.join(QStringLiteral(", "))).arg(n);
}

// n queries in FROM, each around the one before, reading its x twice as step writes it.
QString nestedQueries(int n, const QString& step = QStringLiteral("x + x"))
{
    QString sql = QStringLiteral("select 1 x from dual");
    for (int i = 0; i < n; ++i)
        sql = QStringLiteral("select %1 x from (%2)").arg(step, sql);
    return sql;
}

} // namespace

// A query that SQLite flattens into the one reading it leaves a copy of its column's expression at
// each place that names it, so that columns naming the one before twice double at every link.
// A chain of WITH queries the text makes MATERIALIZED answers at any length a text holds within a
// fraction of a second of CPU time; what flattening adds past the bound (queries in FROM, WITH
// queries as SQLite flattens them, NOT MATERIALIZED kept as written), an IN list that compares constants one by one past
// the constants' bound, a compound SELECT past SQLite's 500 terms and a WITH clause of more
// queries than SQLite reads in linear time are refused before they are prepared.
TEST_F(Bounds, PreparationIsBoundedByWhatTheStatementTranslatesTo)
{
    const int most = int(db::detail::kCodedConstants);
    const auto literal = [](int i) { return QStringLiteral("'a%1'").arg(i); };
    const auto branch = [](int i) { return QStringLiteral("select %1 n from dual").arg(i); };
    const auto half = [](int i) { return QStringLiteral("%1.5").arg(i); };
    const auto one = [](int) { return QStringLiteral("1"); };
    const auto date = [](int i) { return QStringLiteral("date '%1-%2-01'").arg(1000 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0')); };
    const auto cast = [](int i) { return QStringLiteral("cast(%1 as number)").arg(i); };
    const auto called = [](int i) { return i % 2 ? QStringLiteral("abs(%1)").arg(i) : QStringLiteral("(%1)").arg(i); };
    const auto withQuery = [](int i) { return QStringLiteral("w%1 as (select %1 n from dual)").arg(i); };
    const int kWith = int(db::detail::kWithQueries);
    const QString tooLarge = QStringLiteral("ORA-04031: unable to allocate shared memory for the statement");
    const QString twice = QStringLiteral("x + x");
    const QString tooMany = tooLarge + QStringLiteral(": its CASE branches and comparisons");
    const QString materialized = QStringLiteral("as materialized");
    const struct Case {
        const char* shape;
        QString sql;
        QString expected;  // the first column, or "!" and the error's start
    } cases[] = {
        {"x + x, 12 links", columnChain(12, twice), "4096"},
        {"x + x, 40 links, MATERIALIZED", columnChain(40, twice, materialized), "1099511627776"},
        {"x + x, 40 links", columnChain(40, twice), "!" + tooLarge},
        {"x + x, 40 links, NOT MATERIALIZED", columnChain(40, twice, "as not materialized"), "!" + tooLarge},
        {"x + x - x, 300 links, MATERIALIZED", columnChain(300, "x + x - x", materialized), "1"},
        {"x + x - x, 300 links", columnChain(300, "x + x - x"), "!" + tooLarge},
        // a query made MATERIALIZED keeps the headings of its columns
        {"x + x, 8 links, a heading",
         columnChain(7, twice).replace(" select x from a7", ", a8 as (select x + x from a7) select \"X+X\" from a8"),
         "256"},
        {"x + x, 1,000 links", columnChain(1000, twice), "!" + tooLarge},
        {"x + x, 1,000 links, MATERIALIZED", columnChain(1000, twice, materialized), "!" + tooLarge},
        {"x + 1, 250 links", columnChain(250, "x + 1"), "251"},
        {"CASE, 40 links, MATERIALIZED", columnChain(40, "case when x > 0 then x else -x end", materialized), "1"},
        {"CASE, 40 links", columnChain(40, "case when x > 0 then x else -x end"), "!" + tooLarge},
        {"scalar subquery, 40 links, MATERIALIZED", columnChain(40, "(select x from dual) + x", materialized),
         "1099511627776"},
        {"scalar subquery, 40 links", columnChain(40, "(select x from dual) + x"), "!" + tooLarge},
        {"queries in FROM, 12", nestedQueries(12), "4096"},
        {"queries in FROM, 20", nestedQueries(20), "!" + tooLarge},
        // names inside a call's parentheses are copies too
        {"queries in FROM, abs(x) + abs(x), 16", nestedQueries(16, "abs(x) + abs(x)"), "!" + tooLarge},
        {"IN, a column and constants", "select count(*) from dual where 'Q' in (dummy, " + listOf(most - 2, literal) + ")",
         "0"},
        {"IN, a column and constants", "select count(*) from dual where 'Q' in (dummy, " + listOf(most - 1, literal) + ")",
         "!" + tooMany},
        {"IN, constants", "select count(*) from dual where 'Q' in (" + listOf(20'000, literal) + ")", "0"},
        // DATE literals, CASTs, calls and parentheses of constants are constants
        {"IN, SYSDATE and dates", "select count(*) from dual where date '2020-01-01' in (sysdate, " +
                                      listOf(most - 2, date) + ")", "0"},
        {"IN, SYSDATE and dates", "select count(*) from dual where date '2020-01-01' in (sysdate, " +
                                      listOf(most - 1, date) + ")", "!" + tooMany},
        {"IN, SYSDATE and dates, 50,000", "select count(*) from dual where date '2020-01-01' in (sysdate, " +
                                              listOf(50'000, date) + ")", "!" + tooMany},
        {"IN, a call of a column and CASTs", "select count(*) from dual where 7 in (length(dummy), " +
                                                 listOf(most - 2, cast) + ")", "1"},
        {"IN, a call of a column and CASTs", "select count(*) from dual where 7 in (length(dummy), " +
                                                 listOf(most - 1, cast) + ")", "!" + tooMany},
        {"IN, a call of a column and CASTs, 40,000", "select count(*) from dual where 7 in (length(dummy), " +
                                                         listOf(40'000, cast) + ")", "!" + tooMany},
        {"IN, a column, calls and parentheses", "select count(*) from dual where 7 in (length(dummy), " +
                                                    listOf(most - 1, called) + ")", "!" + tooMany},
        // compared exactly, the value is written into the comparison with each item
        {"IN, exact", "select count(*) from dual where length(dummy) + 0.5 in (" + listOf(20'000, half) + ")", "1"},
        {"IN, exact, a long value",
         "select count(*) from dual where (" + listOf(3000, one).replace(",", "+") + ") in (" + listOf(3000, half) + ")",
         "!" + tooLarge + ": the value before IN"},
        {"UNION ALL", "select count(*) from (" + listOf(500, branch).replace(",", " union all ") + ")", "500"},
        {"UNION ALL", "select count(*) from (" + listOf(501, branch).replace(",", " union all ") + ")",
         "!ORA-00900: invalid SQL statement: too many terms in compound SELECT"},
        {"WITH clause", "with " + listOf(kWith, withQuery) + " select count(*) from w0", "1"},
        {"WITH clause", "with " + listOf(kWith + 1, withQuery) + " select count(*) from w0",
         "!" + tooLarge + ": a WITH clause names at most"},
        {"UNION", listOf(20'000, branch).replace(",", " union "),
         "!ORA-00900: invalid SQL statement: too many terms in compound SELECT"},
    };
    // the statements answered run under the default limit, far above what they cost
    auto d = logon("Data_Base");
    for (const Case& c : cases) {
        db::Query q("Data_Base");
        q.setSql(c.sql);
        ASSERT_LE(q.sqlLength(), 1'000'000);
        auto [got, spent] = preparation(q);
        EXPECT_LT(spent, c.expected.startsWith('!') ? 1000 : 5000) << c.shape;
        if (got.isEmpty()) {
            got = errorOf([&] { q.open(); });
            if (got.isEmpty())
                got = q.field(0).value().toString();
            else
                got.prepend('!');
        } else {
            got.prepend('!');
        }
        EXPECT_TRUE(got.startsWith(c.expected)) << c.shape << ": " << got.left(300).toStdString();
        std::printf("%s: prepared in %.0f ms of CPU\n", c.shape, spent);
    }
}

// Each call of the engine's arithmetic (and of LIKE and GLOB) keeps data of its own, which SQLite
// looks up among all the statement's at every call, between two looks at the time limit: copies of
// a column just under what flattening may add (a WITH chain's or nested queries' x + x of 255
// tokens, named 390 times) held the engine some 15 s of CPU past a 2 s limit. The call sites of the
// translated statement and of its copies are bounded: at the bound it answers within a fraction of
// a second, past it it is refused before it starts.
TEST_F(Bounds, CallSitesThatKeepDataOfTheirOwnAreBounded)
{
    const QString calls = QStringLiteral("!ORA-04031: unable to allocate shared memory for the statement: its arithmetic");
    const auto names = [](int times) { return QStringList(times, QStringLiteral("x")).join(" + "); };
    const auto chain = [&](int times) { return columnChain(7, "x + x").replace(" select x from a7", " select " + names(times) + " from a7"); };
    const auto nested = [&](int times) { return "select " + names(times) + " from (" + nestedQueries(7) + ")"; };
    const auto terms = [](int n) {
        QStringList items;
        for (int i = 0; i < 1000; ++i)
            items << QStringLiteral("length(dummy) + %1").arg(i);
        return "select count(*) from (" +
               QStringList(n, "select " + items.join(QStringLiteral(", ")) + " from dual").join(" union all ") + ")";
    };
    const struct Case {
        const char* shape;
        QString sql;
        QString expected;  // the first column, or "!" and the error's start
    } cases[] = {
        {"WITH chain of 7 x + x, x named 62 times", chain(62), "7936"},
        {"WITH chain of 7 x + x, x named 390 times", chain(390), calls},
        {"7 queries in FROM of x + x, x named 62 times", nested(62), "7936"},
        {"7 queries in FROM of x + x, x named 390 times", nested(390), calls},
        {"7,000 sums in the text", terms(7), "7"},
        {"9,000 sums in the text", terms(9), calls},
    };
    auto d = logon("Data_Base");
    for (const Case& c : cases) {
        db::Query q("Data_Base");
        q.setSql(c.sql);
        ASSERT_LE(q.sqlLength(), 1'000'000);
        const double start = cpuMs();
        QString got = errorOf([&] { q.open(); });
        const double spent = cpuMs() - start;
        got = got.isEmpty() ? q.field(0).value().toString() : QLatin1Char('!') + got;
        EXPECT_TRUE(got.startsWith(c.expected)) << c.shape << ": " << got.left(300).toStdString();
        EXPECT_LT(spent, c.expected.startsWith('!') ? 1000 : 5000) << c.shape;
        std::printf("%s: %.0f ms of CPU\n", c.shape, spent);
    }
}

// The longest chain of WITH queries whose columns double at every link that is prepared (its
// queries made MATERIALIZED by the text) holds so
// many arithmetic calls that its run takes seconds: it ends at the statement's limit (here one
// second of the clock, which a loaded machine reaches with less CPU time spent, never more), or
// sooner with its overflow, within a second of CPU time past it.
TEST_F(Bounds, TheLongestChainPreparedEndsAtTheLimit)
{
    auto d = logon("Data_Base");
    d->close();
    d->setParams(QStringList(d->params()) << QStringLiteral("STATEMENT TIMEOUT=1"));
    db::Query q("Data_Base");
    q.setSql(columnChain(700, QStringLiteral("x + x"), QStringLiteral("as materialized")));
    const double start = cpuMs();
    const QString error = errorOf([&] { q.open(); });
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01013")) || error.startsWith(QLatin1String("ORA-01426"))) << error.toStdString();
    EXPECT_LT(cpuMs() - start, 2500);
}

// A view is flattened into the statement that reads it like a query in FROM, though the
// statement's text does not hold it: views each reading the one before's x twice double at every
// link. A view counts at the sizes its catalogue gives its columns; the catalogue follows another
// connection's CREATE and DROP VIEW.
TEST_F(Bounds, ViewsOverViewsAreBoundedByWhatTheCatalogueKnows)
{
    exec("CREATE TABLE KELBO.T0 (X NUMBER)");
    exec("INSERT INTO KELBO.T0 VALUES (1)");
    exec("CREATE VIEW KELBO.V0 AS SELECT X FROM KELBO.T0");
    for (int i = 1; i <= 24; ++i)
        exec(QStringLiteral("CREATE VIEW KELBO.V%1 AS SELECT X + X X FROM KELBO.V%2").arg(i).arg(i - 1));
    exec("CREATE VIEW KELBO.N (Y) AS SELECT X FROM KELBO.V24");
    exec("CREATE VIEW KELBO.W AS SELECT X FROM KELBO.T0");
    const QString tooLarge = QStringLiteral("!ORA-04031: unable to allocate shared memory for the statement");
    auto d = logon("Data_Base");
    const auto read = [&](const QString& sql, const QString& expected) {
        db::Query q("Data_Base");
        q.setSql(sql);
        const double start = cpuMs();
        QString got = errorOf([&] { q.open(); });
        const double spent = cpuMs() - start;
        got = got.isEmpty() ? q.field(0).value().toString() : QLatin1Char('!') + got;
        EXPECT_TRUE(got.startsWith(expected)) << sql.toStdString() << ": " << got.left(300).toStdString();
        EXPECT_LT(spent, expected.startsWith('!') ? 1000 : 5000) << sql.toStdString();
        std::printf("%s: %.0f ms of CPU\n", sql.toUtf8().constData(), spent);
    };
    const struct Case {
        const char* sql;
        QString expected;  // the first column, or "!" and the error's start
    } cases[] = {
        {"select x from kelbo.v10", "1024"},
        {"select x + 1 from kelbo.v12", "4097"},
        {"select x from kelbo.v13", tooLarge},
        {"select x from kelbo.v24", tooLarge},
        {"select * from kelbo.v24", tooLarge},
        {"select 1 from dual, kelbo.v24 where x > 0", tooLarge},
        {"select (select max(x) from kelbo.v24) from dual", tooLarge},
        {"with a as (select x from kelbo.v24) select x from a", tooLarge},
        {"select y from kelbo.n", tooLarge},  // its columns named in a list of its own
        {"select x from kelbo.w", "1"},
    };
    for (const Case& c : cases)
        read(QString::fromLatin1(c.sql), c.expected);
    // another connection redefines the view: the same text is measured anew
    exec("DROP VIEW KELBO.W");
    exec("CREATE VIEW KELBO.W AS SELECT X FROM KELBO.V24");
    read("select x from kelbo.w", tooLarge);
    exec("DROP VIEW KELBO.W");
    exec("CREATE VIEW KELBO.W AS SELECT X FROM KELBO.V8");
    read("select x from kelbo.w", "256");
}

// Each distinct parameter costs preparation a slot of its own: past the bound the statement is
// refused before it is prepared, at once; a name counts once however many places it stands at.
TEST_F(Bounds, DistinctParametersPastTheBoundAreRefusedBeforePreparation)
{
    auto d = logon("Data_Base");
    const int most = int(db::detail::kDistinctParameters);
    const auto inList = [](int places, int names) {
        QStringList items;
        for (int i = 0; i < places; ++i)
            items << QStringLiteral(":%1").arg(i % names, 0, 36);
        return QStringLiteral("select count(*) from dual where 1 in (%1)").arg(items.join(QLatin1Char(',')));
    };
    const struct Case {
        int places, names;
        const char* expected;  // the error's start, or none
    } cases[] = {
        {most + 1, most + 1, "ORA-04031: unable to allocate shared memory for the statement: it names at most"},
        {most + 1, 2, ""},  // the places alone are bounded further on
        {most, most, ""},
    };
    for (const Case& c : cases) {
        db::Query q("Data_Base");
        q.setSql(inList(c.places, c.names));
        ASSERT_LE(q.sqlLength(), 1'000'000);
        const auto [got, spent] = preparation(q);
        EXPECT_TRUE(*c.expected ? got.startsWith(QLatin1String(c.expected)) : got.isEmpty())
            << c.places << " places of " << c.names << " names: " << got.left(200).toStdString();
        if (*c.expected) {
            EXPECT_LT(spent, 1000) << c.places << " places of " << c.names << " names";
        }
    }
}

// A bound never changes how a statement that passes it runs: a WITH query whose column is a CASE
// of 44 labels is translated as it is written (AS NOT MATERIALIZED kept), so that a keyed read of
// it over 100,000 rows finds its row by the key (made MATERIALIZED, each read took 40 ms of CPU
// here to compute every row).
TEST_F(Bounds, AKeyedReadOfAWithQueryOfALargeCaseReadsItsRowByTheKey)
{
    exec("CREATE TABLE KELBO.K (ID NUMBER(10) PRIMARY KEY, C NUMBER(4))");
    exec("INSERT INTO KELBO.K SELECT N, MOD(N, 50) FROM (WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL "
         "SELECT N + 1 FROM R WHERE N < 100000) SELECT N FROM R)");
    QStringList branches;
    for (int i = 0; i < 44; ++i)
        branches << QStringLiteral("when c = %1 then 'L%1'").arg(i);
    const QString label = "case " + branches.join(' ') + " else 'other' end";  // some 270 tokens
    auto d = logon("Data_Base");
    for (const char* how : {"as", "as not materialized"}) {
        const QString sql = QStringLiteral("with w %1 (select id, %2 label from kelbo.k) select label from w where id = :id")
                                .arg(QLatin1String(how), label);
        const db::detail::Program p = db::detail::translate(sql.toStdString(), *admin->handle());
        ASSERT_EQ(p.steps.size(), 1u);
        const bool written = std::string_view(how) != "as";
        EXPECT_EQ(p.steps[0].sql.find(written ? "AS NOT MATERIALIZED" : "MATERIALIZED") != std::string::npos, written)
            << p.steps[0].sql.substr(0, 60);
        db::Query q("Data_Base");
        q.setSql(sql);
        const double start = cpuMs();
        for (int i = 0; i < 500; ++i) {
            const int id = 1 + i * 199;
            q.close();
            q.paramByName("id").setInteger(id);
            q.open();
            ASSERT_FALSE(q.eof()) << id;
            EXPECT_EQ(q.field(0).asString(), id % 50 < 44 ? QStringLiteral("L%1").arg(id % 50) : QStringLiteral("other"));
        }
        const double spent = cpuMs() - start;
        EXPECT_LT(spent, 4000) << how;  // each read computing every row: 20 s
        std::printf("500 keyed reads, WITH query %s: %.0f ms of CPU\n", how, spent);
    }
}

// What the bounds must let pass, as the module's reports and a user's queries write it: each
// answers as it did before they were tightened (the module's own texts are held by the recorded
// translations).
TEST_F(Bounds, EverydayStatementsPassTheBounds)
{
    exec("CREATE TABLE KELBO.E (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER(12,2), DATA DATE, C NUMBER(4))");
    exec("INSERT INTO KELBO.E SELECT N, 'CLIENTE ' || N, N * 1.25, DATE '2026-01-01' + MOD(N, 365), MOD(N, 50) FROM "
         "(WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R WHERE N < 1000) SELECT N FROM R)");
    exec("CREATE VIEW KELBO.EV AS SELECT ID, VALOR * 2 DOBRO, VALOR + VALOR * 0.1 COM_TAXA FROM KELBO.E");
    QStringList labels;
    for (int i = 0; i < 44; ++i)
        labels << QStringLiteral("when %1 then 'L%1'").arg(i);
    const QString label = "case c " + labels.join(' ') + " else 'outro' end";
    QStringList constants, dates;
    for (int i = 0; i < 20'000; ++i)
        constants << QString::number(i * 3);
    for (int i = 0; i < 1000; ++i)
        dates << QStringLiteral("date '2026-%1-%2'").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    const struct Case {
        QString sql;
        const char* expected;
    } cases[] = {
        {"select 1 from dual", "1"},
        {"select nome from kelbo.e where id = 7", "CLIENTE 7"},
        {"with w as (select id, " + label + " rotulo from kelbo.e) select rotulo from w where id = 43", "L43"},
        {"with w as (select id, " + label + " rotulo from kelbo.e) select count(*) from w a, w b where a.id = b.id and "
         "a.rotulo = b.rotulo and a.rotulo like 'L1%'", "220"},
        {"with w as not materialized (select id, " + label + " rotulo from kelbo.e) select rotulo || '/' || "
         "(select count(*) from w x where x.rotulo = w.rotulo) from w where id = 10", "L10/20"},
        {"select sum(valor * 2 - valor / 4 + 1) from kelbo.e where data between date '2026-01-01' and date '2026-06-30'",
         "540996.6875"},
        {"select to_char(sum(nvl(valor, 0)), 'FM999G999D00') from kelbo.e where nome like 'CLIENTE 1%'", "20,120.00"},
        {"select count(*) from kelbo.e where id in (" + constants.join(',') + ")", "333"},
        {"select count(*) from kelbo.e where c in (id, 1, 2, 3, length(nome), cast(4 as number), (5))", "163"},
        {"select count(*) from kelbo.e where data in (" + dates.join(',') + ")", "230"},
        {"select decode(c, 0, 'zero', 1, 'um', 'outro') || max(id) from kelbo.e group by c having c = 1", "um951"},
        {"select max(dobro) + min(com_taxa) from kelbo.ev", "2501.375"},
        {"select count(*) from (select id from kelbo.e where valor > 100 union all select id from kelbo.e where c = 0)",
         "940"},
        {"select (select max(valor) from kelbo.e i where i.c = o.c) from kelbo.e o where id = 49", "1248.75"},
        {"select sum(x) from (select valor + valor x from (select valor from kelbo.e where id < 11))", "137.5"},
    };
    auto d = logon("Data_Base");
    for (const Case& c : cases) {
        db::Query q("Data_Base");
        q.setSql(c.sql);
        const QString error = errorOf([&] { q.open(); });
        EXPECT_EQ(error.isEmpty() ? q.field(0).value().toString() : QLatin1Char('!') + error, QLatin1String(c.expected))
            << c.sql.left(200).toStdString();
    }
}
