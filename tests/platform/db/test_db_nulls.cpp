// Oracle's NULL rules in the dialect's functions: '' is NULL, a NULL argument gives NULL except
// where Oracle says otherwise (NVL, NVL2, DECODE, COALESCE, ||, CASE), and no function gives ''.
#include "tests/platform/db/DbFixture.h"

namespace {

class Nulls : public DbFixture {
protected:
    // The value with its kind: a text in quotes, so that '' and NULL differ.
    std::string result(const char* sql)
    {
        try {
            const QVariant v = scalar(QString::fromUtf8(sql));
            if (v.isNull())
                return "NULL";
            if (v.metaType().id() == QMetaType::QString)
                return QStringLiteral("'%1'").arg(v.toString()).toStdString();
            return v.toString().toStdString();
        } catch (const db::Error& e) {
            return "!" + e.message().toStdString();
        }
    }
};

} // namespace

TEST_F(Nulls, FunctionsFollowOraclesNullAndEmptyTextRules)
{
    struct Case {
        const char* expr;
        const char* expected;  // NULL, a number, 'text', or "!" + error text
    };
    const Case cases[] = {
        {"nvl(null, 'x')", "'x'"},
        {"nvl('', 'x')", "'x'"},
        {"nvl('a', 'x')", "'a'"},
        {"nvl(trim(' '), 'x')", "'x'"},
        {"decode(null, null, 'eq', 'ne')", "'eq'"},
        {"decode('', null, 'eq', 'ne')", "'eq'"},
        {"decode(1, null, 'eq', 'ne')", "'ne'"},
        {"decode(null, 1, 'one')", "NULL"},
        {"decode(trim(' '), null, 'eq', 'ne')", "'eq'"},
        {"coalesce(null, '', 'x')", "'x'"},
        {"coalesce(trim(' '), 'x')", "'x'"},
        {"coalesce(null, null)", "NULL"},
        {"nullif('a', 'a')", "NULL"},
        {"'a' || null", "'a'"},
        {"null || 'a'", "'a'"},
        {"null || null", "NULL"},
        {"'' || ''", "NULL"},
        {"length('')", "NULL"},
        {"length(null)", "NULL"},
        {"length(trim(' '))", "NULL"},
        {"length('ab')", "2"},
        {"substr(null, 1)", "NULL"},
        {"substr('abc', null)", "NULL"},
        {"substr('abc', 1, null)", "NULL"},
        {"substr('abc', '')", "NULL"},
        {"substr('abc', 4)", "NULL"},
        {"substr('abc', 2, 0)", "NULL"},
        {"substr('abc', 0, 1)", "'a'"},
        {"instr('abc', null)", "NULL"},
        {"instr(null, 'a')", "NULL"},
        {"instr('abc', '')", "NULL"},
        {"instr('abc', 'c')", "3"},
        {"trim(null)", "NULL"},
        {"trim('  ')", "NULL"},
        {"trim('  a  ')", "'a'"},
        {"ltrim('   ')", "NULL"},
        {"rtrim('   ')", "NULL"},
        {"ltrim('xxa', 'x')", "'a'"},
        {"ltrim('xx', 'x')", "NULL"},
        {"rtrim('axx', 'x')", "'a'"},
        {"rtrim('xx', 'x')", "NULL"},
        {"ltrim('ab', null)", "NULL"},
        {"rtrim(null, 'x')", "NULL"},
        {"ltrim('ãão', 'ã')", "'o'"},
        {"replace('abc', 'b', '')", "'ac'"},
        {"replace('abc', 'b', null)", "'ac'"},
        {"replace('abc', 'b')", "'ac'"},
        {"replace('abc', '', 'x')", "'abc'"},
        {"replace('abc', null, 'x')", "'abc'"},
        {"replace(null, 'b', 'x')", "NULL"},
        {"replace('bb', 'b', '')", "NULL"},
        {"nvl(replace('b', 'b'), 'x')", "'x'"},
        {"upper(null)", "NULL"},
        {"lower('')", "NULL"},
        {"to_char(null)", "NULL"},
        {"to_char('')", "NULL"},
        {"to_char(null, '999')", "NULL"},
        {"round(null)", "NULL"},
        {"round(1.5, null)", "NULL"},
        {"trunc(null)", "NULL"},
        {"trunc(1.5, null)", "NULL"},
        {"abs(null)", "NULL"},
        {"abs('')", "NULL"},
        {"sign(null)", "NULL"},
        {"mod(5, 0)", "5"},
        {"mod(-5, 0)", "-5"},
        {"mod(null, 2)", "NULL"},
        {"mod(5, null)", "NULL"},
        {"mod(5, '')", "NULL"},
        {"mod(-11, 4)", "-3"},
        {"mod(11, -4)", "3"},
        {"mod(5.5, 2)", "1.5"},
        {"mod(0.3, 0.1)", "0"},
        {"power(null, 2)", "NULL"},
        {"power(2, null)", "NULL"},
        {"sqrt(null)", "NULL"},
        {"1 + null", "NULL"},
        {"1 + ''", "NULL"},
        {"case when null = null then 'eq' else 'ne' end", "'ne'"},
        {"case null when null then 'eq' else 'ne' end", "'ne'"},
        {"case when '' is null then 'null' else 'text' end", "'null'"},
        {"case when trim(' ') is null then 'null' else 'text' end", "'null'"},
        {"case 1 when 2 then 'two' end", "NULL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result((std::string("select ") + c.expr + " from dual").c_str()), c.expected) << c.expr;
}
