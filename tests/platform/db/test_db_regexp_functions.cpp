// The REGEXP_ functions with Oracle's match parameters, each with cases from Oracle's reference
// beside its NULL and error cases; a pattern compiled once per statement; the bounds of a match.
#include "tests/platform/db/FunctionCases.h"

#include "platform/db/functions/FunctionFamilies_p.h"

#include <ctime>

namespace {

using RegexpFunctions = FunctionCases;

} // namespace

// In the match parameter, 'i' and 'c' choose case sensitivity and the later letter wins ('ic'
// stays case-sensitive). 'n' lets '.' match a newline, 'm' lets ^ and $ match at each line, and
// 'x' ignores spaces in the pattern. Case folding and [[:alpha:]] cover accented letters.
TEST_F(RegexpFunctions, LikeWithMatchParameters)
{
    // A NULL or empty pattern gives NULL rather than an error. An unclosed '(' and an unclosed '['
    // fail with different codes, a pattern of 513 characters is rejected, and both too few and too
    // many arguments give ORA-00909.
    check({
        {"regexp_like('Steven', '^Ste(v|ph)en$')", "1"},
        {"regexp_like('Stephen', '^Ste(v|ph)en$')", "1"},
        {"regexp_like('Stefan', '^Ste(v|ph)en$')", "0"},
        {"regexp_like('De Haan', '([aeiou])\\1', 'i')", "1"},
        {"regexp_like('Abel', '([aeiou])\\1', 'i')", "0"},
        {"regexp_like('ABC', 'abc')", "0"},  // case-sensitive by default
        {"regexp_like('ABC', 'abc', 'i')", "1"},
        {"regexp_like('ABC', 'abc', 'ic')", "0"},  // the last of i and c counts
        {"regexp_like('ABC', 'abc', 'ci')", "1"},
        {"regexp_like('a' || chr(10) || 'b', 'a.b')", "0"},
        {"regexp_like('a' || chr(10) || 'b', 'a.b', 'n')", "1"},
        {"regexp_like('x' || chr(10) || 'ab', '^ab$')", "0"},
        {"regexp_like('x' || chr(10) || 'ab', '^ab$', 'm')", "1"},
        {"regexp_like('abc', 'a b c')", "0"},
        {"regexp_like('abc', 'a b c', 'x')", "1"},
        {"regexp_like('Ação', '^[[:alpha:]]+$')", "1"},
        {"regexp_like('AÇÃO', 'ação', 'i')", "1"},
        {"regexp_like(12.5, '^12\\.5$')", "1"},  // a number as Oracle writes it
        {"regexp_like(null, 'a')", "<null>"},
        {"regexp_like('a', null)", "<null>"},
        {"regexp_like('a', '')", "<null>"},
        {"regexp_like('a', '(')", "!ORA-12725"},
        {"regexp_like('a', '[a')", "!ORA-12726"},
        {"regexp_like('a', 'a', 'z')", "!ORA-01760"},
        {"regexp_like('a', rpad('a', 513, 'a'))", "!ORA-12733"},
        {"regexp_like('a')", "!ORA-00909"},
        {"regexp_like('a', 'a', 'i', 'x')", "!ORA-00909"},
    });
    // Used as a condition in WHERE, a match keeps dual's single row, so the count is 1.
    EXPECT_EQ(result("select count(*) from dual where regexp_like('Steven', '^Ste(v|ph)en$')"), "1");
    // NOT over a failed match keeps the row too.
    EXPECT_EQ(result("select count(*) from dual where not regexp_like('Stefan', '^Ste(v|ph)en$')"), "1");
}

// Counting starts at the given position. From position 3 of '123123123123' the first '123' is cut,
// leaving 3 of 4. A start past the end counts 0, while position 0 is out of range.
TEST_F(RegexpFunctions, CountAndInstr)
{
    // REGEXP_INSTR takes position, occurrence, return option (0 for the match's start, 1 for the
    // character after it), match parameter and subexpression. Subexpressions are numbered by
    // opening parenthesis: 1 is '123' at 1, 2 is '45678' at 4, and 4 is '78' at 7. Positions count
    // characters, so '𝄞' counts as one and 'x' is at 2.
    check({
        {"regexp_count('123123123123123', '(12)3', 1, 'i')", "5"},
        {"regexp_count('123123123123', '123', 3, 'i')", "3"},
        {"regexp_count('ação ação', 'ç')", "2"},
        {"regexp_count('abc', 'x')", "0"},
        {"regexp_count('abc', 'a', 10)", "0"},
        {"regexp_count(null, 'a')", "<null>"},
        {"regexp_count('abc', 'a', null)", "<null>"},
        {"regexp_count('abc', 'a', 0)", "!ORA-01428"},
        {"regexp_count('abc')", "!ORA-00909"},
        {"regexp_instr('500 Oracle Parkway, Redwood Shores, CA', '[^ ]+', 1, 6)", "37"},
        {"regexp_instr('500 Oracle Parkway, Redwood Shores, CA', '[s|r|p][[:alpha:]]{6}', 3, 2, 1, 'i')", "28"},
        {"regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 1)", "1"},
        {"regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 2)", "4"},
        {"regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 4)", "7"},
        {"regexp_instr('1234567890', '(123)', 1, 1, 0, 'i', 5)", "0"},  // no such subexpression
        {"regexp_instr('ação', 'o')", "4"},                           // characters, not bytes
        {"regexp_instr('𝄞x', 'x')", "2"},                             // one character beyond 16 bits
        {"regexp_instr('𝄞x', 'x', 1, 1, 1)", "3"},
        {"regexp_instr('abc', 'x')", "0"},
        {"regexp_instr('abc', null)", "<null>"},
        {"regexp_instr('abc', 'a', 1, 0)", "!ORA-01428"},
        {"regexp_instr('abc', 'a', 1, 1, -1)", "!ORA-01428"},
        {"regexp_instr('abc', 'a', 1, 1, 0, 'c', 10)", "!ORA-01428"},
        {"regexp_instr('abc', 'a', 1, 1, 0, 'q')", "!ORA-01760"},
    });
}

// A match of no characters gives NULL, as no match does. In REGEXP_REPLACE occurrence 0 replaces
// every match and n replaces only the nth. '\\\\' in the C++ source is an escaped backslash in
// SQL, so it writes one backslash. 'x*' matches empty before each letter and at the end, giving
// '-a-b-c-'. Replacing a million characters by twenty each is too long (ORA-01489).
TEST_F(RegexpFunctions, SubstrAndReplace)
{
    check({
        {"regexp_substr('500 Oracle Parkway, Redwood Shores, CA', ',[^,]+,')", ", Redwood Shores,"},
        {"regexp_substr('http://www.example.com/products', 'http://([[:alnum:]]+\\.?){3,4}/?')",
         "http://www.example.com/"},
        {"regexp_substr('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 4)", "78"},
        {"regexp_substr('ação 𝄞ok', '[^ ]+', 1, 2)", "𝄞ok"},
        {"regexp_substr('abc', 'x')", "<null>"},
        {"regexp_substr('abc', 'x*')", "<null>"},  // an empty match is ''
        {"regexp_substr('abc', 'b', 1, 2)", "<null>"},
        {"regexp_substr('abc', 'b', 1, 1, 'c', -1)", "!ORA-01428"},
        {"regexp_replace('500   Oracle     Parkway,    Redwood  Shores, CA', '( ){2,}', ' ')",
         "500 Oracle Parkway, Redwood Shores, CA"},
        {"regexp_replace('515.123.4567', '([[:digit:]]{3})\\.([[:digit:]]{3})\\.([[:digit:]]{4})', '(\\1) \\2-\\3')",
         "(515) 123-4567"},
        {"regexp_replace('Canada', '(.)', '\\1 ')", "C a n a d a "},
        {"regexp_replace('aaa', 'a', 'b', 1, 2)", "aba"},  // the second match only
        {"regexp_replace('aaa', 'a', 'b', 2)", "abb"},     // from the second character on
        {"regexp_replace('aaa', 'a', 'b', 1, 0)", "bbb"},
        {"regexp_replace('aaa', 'a', 'b', 1, 5)", "aaa"},
        {"regexp_replace('abc', 'b')", "ac"},
        {"regexp_replace('abc', 'b', null)", "ac"},
        {"regexp_replace('abc', null, 'x')", "abc"},  // no pattern: the text as it is
        {"regexp_replace('aaa', 'a')", "<null>"},     // nothing left is NULL
        {"regexp_replace('a', 'a', '\\\\')", "\\"},
        {"regexp_replace('abc', 'x*', '-')", "-a-b-c-"},
        {"regexp_replace('Ação', 'ç|ã', '_', 1, 0, 'i')", "A__o"},
        {"regexp_replace(null, 'a', 'b')", "<null>"},
        {"regexp_replace('a', 'a', 'b', 0)", "!ORA-01428"},
        {"regexp_replace('a', 'a', 'b', 1, -1)", "!ORA-01428"},
        {"length(regexp_replace(rpad('a', 1000000, 'a'), 'a', rpad('b', 20, 'b')))", "!ORA-01489"},
        {"regexp_replace('a')", "!ORA-00909"},
    });
}

// Over the rows of a table a constant pattern is compiled once for the statement.
TEST_F(RegexpFunctions, APatternIsCompiledOncePerStatement)
{
    // R gets one row for each three-digit combination.
    exec("CREATE TABLE KELBO.R (ID NUMBER, NOME VARCHAR2(20))");
    exec("CREATE TABLE KELBO.DIGITS (X NUMBER)");
    for (int i = 0; i < 10; ++i)
        exec(QStringLiteral("INSERT INTO KELBO.DIGITS VALUES (%1)").arg(i));
    // Three copies of DIGITS cross-join to 1000 rows, with IDs 1 to 1000 and names 'CLIENTE 1' to
    // 'CLIENTE 1000'.
    exec("INSERT INTO KELBO.R SELECT A.X * 100 + B.X * 10 + C.X + 1, 'CLIENTE ' || (A.X * 100 + B.X * 10 + C.X + 1) "
         "FROM KELBO.DIGITS A, KELBO.DIGITS B, KELBO.DIGITS C");
    // regexpCompilations is a running count, so only its difference across one statement is
    // checked.
    const long long before = db::detail::regexpCompilations();
    // Names ending in 7 are IDs 7, 17, ..., 997, which makes 100.
    EXPECT_EQ(result("select count(*) from kelbo.r where regexp_like(nome, '7$')"), "100");
    EXPECT_EQ(db::detail::regexpCompilations() - before, 1);
    // a pattern that changes from row to row is compiled at each
    const long long again = db::detail::regexpCompilations();
    // Each row's pattern is its own last digit (mod(1000, 10) is 0, and '1000' ends in 0), so all
    // 1000 rows match.
    EXPECT_EQ(result("select count(*) from kelbo.r where regexp_like(nome, mod(id, 10) || '$')"), "1000");
    // Only ten patterns differ, yet the count expects one compilation per row.
    EXPECT_EQ(db::detail::regexpCompilations() - again, 1000);
}

// A pattern that backtracks without end on a long text ends the call with an error rather than
// a wrong answer; a linear one runs through megabytes.
TEST_F(RegexpFunctions, AMatchIsBounded)
{
    // The timeout is added to a copy of the connection's parameters before it is opened.
    auto d = logon("Data_Base");
    d->setParams(QStringList(d->params()) << QStringLiteral("STATEMENT TIMEOUT=2"));
    d->open();
    // '(a|aa)+' over 100,000 a's followed by a 'b' has exponentially many ways to fail and must
    // end in ORA-12733. The two 8,388,608-character cases need a linear match: 'a+b' takes every a
    // plus the b, 8,388,609 characters.
    const Case cases[] = {
        {"regexp_like(rpad('a', 100000, 'a') || 'b', '^(a|aa)+$')", "!ORA-12733"},
        {"regexp_count(rpad('a', 100000, 'a') || 'b', '(a|aa)+$')", "!ORA-12733"},
        {"regexp_count(rpad('a', 8388608, 'a'), 'b')", "0"},
        {"length(regexp_substr(rpad('a', 8388608, 'a') || 'b', 'a+b'))", "8388609"},
    };
    db::Query q("Data_Base");
    for (const Case& c : cases) {
        // Closing first lets the same query take the next statement.
        q.close();
        q.setSql(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expr)));
        const double start = cpuSeconds();
        std::string got;
        try {
            q.open();
            got = q.field(0).value().toString().toStdString();
        } catch (const db::Error& e) {
            // The error text gets the same leading '!' that the cases use.
            got = "!" + e.message().toStdString();
        }
        // Only as many leading characters as the expected text are compared, so '!ORA-12733'
        // matches a full message that goes on after the code.
        EXPECT_EQ(got.substr(0, std::string(c.want).size()), c.want) << c.expr << " gave " << got;
        // A case that ends in an error must still end within 30 seconds of cpuSeconds time.
        EXPECT_LT(cpuSeconds() - start, 30) << c.expr;
    }
}
