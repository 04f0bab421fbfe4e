// The text functions over whole values: their results as Oracle gives them, and a long call on
// a value of megabytes ending with ORA-01013 at the statement's time limit.
#include "tests/platform/db/DbFixture.h"

#include <QElapsedTimer>

#include <functional>

namespace {

QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.message();
    }
    return QString();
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

// One call that would work for minutes on a text of megabytes ends soon: with ORA-01013 at the
// statement's limit (here two seconds) where its work is text x pattern at worst, with its result
// well within a generous limit where it is linear. The connection goes on.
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
        // the pattern's last wildcard retried at every character
        {2, "select case when %1 like '%' || %2 || 'b%' then 1 else 0 end from dual", cancelled},
        {2, "select case when %1 glob '*' || %2 || 'b*' then 1 else 0 end from dual", cancelled},
        // the overlapping matches counted one by one
        {2, "select instr(%1, %2, 1, 9000000) from dual", cancelled},
        // linear
        {60, "select instr(%1, %2 || 'b') from dual", "0"},
        {60, "select nvl(length(ltrim(%1, %3)), 0) from dual", "0"},
        {60, "select length(replace(%1, 'aa', 'b')) from dual", "4194304"},
        {60, "select length(upper(%4)) from dual", "4194304"},
        {60, "select length(substr(%1, -4194304, 4194303)) from dual", "4194303"},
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
                                .replace("%4", doubled("ß", 22));
        q.setSql(sql);
        QElapsedTimer t;
        t.start();
        const QString error = errorOf([&] { q.open(); });
        const QString got = error.isEmpty() ? q.field(0).value().toString() : QLatin1Char('!') + error;
        EXPECT_EQ(got.left(call.expected.size()), call.expected) << call.sql;
        EXPECT_LT(t.elapsed(), 30'000) << call.sql;
    }
}
