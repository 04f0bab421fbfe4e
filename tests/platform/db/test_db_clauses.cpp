// Oracle's clauses over the employees hierarchy of Oracle's examples: the row-limiting clause,
// hierarchical queries, LISTAGG, the KEEP aggregates and EXTRACT, each a table of cases with its
// NULL and error cases; then the bounds a long hierarchy or a long list ends at.
#include "tests/platform/db/DbFixture.h"

#include <ctime>
#include <functional>

namespace {

// One case for check: the SQL to run and the text that rows() must produce for it. When the
// expected text starts with '!', only that many leading characters of the result are compared.
struct Case {
    const char* sql;
    const char* expected;  // rows separated by ';', columns by '|', NULL as '~'; "!ORA-..." an error
};

// Fixture that loads fifteen employee rows before each test. rows() and headings() turn a query's
// result or column names into one string, and check() compares those strings with a table of
// cases.
class Clauses : public DbFixture {
protected:
    // The base fixture's SetUp runs first, so the table is created only after the base setup is
    // complete.
    void SetUp() override
    {
        DbFixture::SetUp();
        // COMMISSION_PCT is NUMBER(2,2), which holds only fractions below one such as .4.
        // HIRE_DATE is a DATE, which is why EXTRACT and the date orderings below have something to
        // work on.
        exec("CREATE TABLE KELBO.EMPLOYEES (EMPLOYEE_ID NUMBER(6), LAST_NAME VARCHAR2(25), MANAGER_ID NUMBER(6), "
             "DEPARTMENT_ID NUMBER(4), SALARY NUMBER(8,2), COMMISSION_PCT NUMBER(2,2), HIRE_DATE DATE)");
        // The index is on MANAGER_ID, the column that every CONNECT BY in these tests joins a
        // parent's key to. The hierarchy cases therefore run with an index present on that column.
        exec("CREATE INDEX KELBO.EMP_MANAGER ON EMPLOYEES (MANAGER_ID)");
        // Only King (100) has a NULL manager, so "start with manager_id is null" yields a single
        // root. Only Grant (178) has a NULL department, which is where the '~' groups come from.
        // Kochhar and De Haan share a salary of 17000, Hunold and Faviet share 9000, and Gietz and
        // Higgins share a hire date, giving the ties that several cases rely on.
        const char* rows[] = {
            "100, 'King', NULL, 90, 24000, NULL, DATE '2003-06-17'",
            "101, 'Kochhar', 100, 90, 17000, NULL, DATE '2005-09-21'",
            "102, 'De Haan', 100, 90, 17000, NULL, DATE '2001-01-13'",
            "103, 'Hunold', 102, 60, 9000, NULL, DATE '2006-01-03'",
            "104, 'Ernst', 103, 60, 6000, NULL, DATE '2007-05-21'",
            "108, 'Greenberg', 101, 100, 12008, NULL, DATE '2002-08-17'",
            "109, 'Faviet', 108, 100, 9000, NULL, DATE '2002-08-16'",
            "145, 'Russell', 100, 80, 14000, .4, DATE '2004-10-01'",
            "146, 'Partners', 100, 80, 13500, .3, DATE '2005-01-05'",
            "150, 'Tucker', 145, 80, 10000, .3, DATE '2005-01-30'",
            "151, 'Bernstein', 145, 80, 9500, .25, DATE '2005-03-24'",
            "160, 'Doran', 146, 80, 7500, .3, DATE '2005-12-15'",
            "178, 'Grant', 145, NULL, 7000, .15, DATE '2007-05-24'",
            "205, 'Higgins', 101, 110, 12008, NULL, DATE '2002-06-07'",
            "206, 'Gietz', 205, 110, 8300, NULL, DATE '2002-06-07'",
        };
        // Each row's text is spliced unchanged between the parentheses of VALUES, so each string
        // must be a complete, valid value list for the seven columns.
        for (const char* r : rows)
            exec(QStringLiteral("INSERT INTO KELBO.EMPLOYEES VALUES (%1)").arg(QLatin1String(r)));
    }

    // Runs the SQL as ADMIN and joins every row into one string. For example, two rows (1, 'a')
    // and (2, NULL) give "1|a;2|~". A query that returns no rows gives the empty string, which the
    // row-limiting cases expect.
    QString rows(const QString& sql)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(sql);
        QString out;
        // errorOf runs the lambda, and its result is empty when the lambda succeeds. If an error
        // occurs partway through, any rows already collected in out are discarded in favour of the
        // error.
        const QString error = errorOf([&] {
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                // The separator is added only before the second and later rows, so the result
                // never starts with ';'.
                if (!out.isEmpty())
                    out += ';';
                for (int c = 0; c < q.fieldCount(); ++c) {
                    if (c)
                        out += '|';
                    // NULL is tested before asString is called, so a NULL field always appears as
                    // '~' and never as the empty string.
                    out += q.field(c).isNull() ? QStringLiteral("~") : q.field(c).asString();
                }
            }
        });
        // The '!' prefix lets an error result be compared directly with expected texts of the form
        // "!ORA-...".
        return error.isEmpty() ? out : QLatin1Char('!') + error;
    }

    // Walks the half-open range [b, e). For an error case only the first want.size() characters
    // are compared, so "!ORA-00909" matches whatever message text follows the code. A longer
    // expected text, such as the one in the loop case, is matched up to its own length.
    void check(const Case* b, const Case* e)
    {
        for (const Case* c = b; c != e; ++c) {
            const QString got = rows(QString::fromUtf8(c->sql));
            const QString want = QString::fromUtf8(c->expected);
            if (want.startsWith('!'))
                EXPECT_EQ(got.left(want.size()).toStdString(), want.toStdString()) << c->sql;
            else
                EXPECT_EQ(got.toStdString(), want.toStdString()) << c->sql;
        }
    }

    // Unlike rows(), this opens the query outside errorOf, so it is used only on statements that
    // are expected to succeed.
    QString headings(const QString& sql)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(sql);
        q.open();
        QStringList names;
        for (int c = 0; c < q.fieldCount(); ++c)
            names << q.field(c).fieldName();
        return names.join('|');
    }
};

} // namespace

TEST_F(Clauses, RowLimitingClause)
{
    // With fifteen rows, "20 percent" is exactly 3 rows. "30 percent" is 4.5, which is taken as 5
    // rows, and the tie at 9000 adds a sixth. The fraction 2.9 gives 2 rows, and a negative offset
    // counts as zero. "offset 13" leaves the last 2 of the 15 rows, while a NULL count, a zero
    // percent or an offset past the end returns no rows.
    const Case cases[] = {
        {"select employee_id from kelbo.employees order by employee_id fetch first 5 rows only", "100;101;102;103;104"},
        {"select employee_id from kelbo.employees order by employee_id offset 5 rows fetch next 5 rows only",
         "108;109;145;146;150"},
        {"select employee_id from kelbo.employees order by employee_id offset 13 rows", "205;206"},
        {"select employee_id from kelbo.employees order by employee_id offset 1 row fetch first row only", "101"},
        {"select salary from kelbo.employees order by salary fetch first 20 percent rows only", "6000;7000;7500"},
        {"select salary from kelbo.employees order by salary fetch first 5 rows with ties",
         "6000;7000;7500;8300;9000;9000"},
        {"select salary from kelbo.employees order by salary fetch first 30 percent rows with ties",
         "6000;7000;7500;8300;9000;9000"},
        {"select salary from kelbo.employees order by salary offset 4 rows fetch next 1 row with ties", "9000;9000"},
        {"select salary s from kelbo.employees order by 1 desc fetch first 2 rows with ties", "24000;17000;17000"},
        {"select salary s from kelbo.employees order by s desc fetch first 1 rows with ties", "24000"},
        {"select department_id, count(*) from kelbo.employees group by department_id order by count(*) desc "
         "fetch first 1 rows with ties",
         "80|5"},
        // inside a subquery, and with a fraction, a negative count, NULL
        {"select count(*) from (select * from kelbo.employees order by salary fetch first 3 rows only)", "3"},
        {"select employee_id from kelbo.employees order by employee_id fetch first 2.9 rows only", "100;101"},
        {"select employee_id from kelbo.employees order by employee_id offset -3 rows fetch first 1 rows only", "100"},
        {"select employee_id from kelbo.employees order by employee_id fetch first -1 rows only", ""},
        {"select employee_id from kelbo.employees order by employee_id fetch first null rows only", ""},
        {"select employee_id from kelbo.employees order by employee_id offset null rows", ""},
        {"select employee_id from kelbo.employees order by employee_id fetch first 0 percent rows only", ""},
        {"select employee_id from kelbo.employees order by employee_id offset 20 rows", ""},
        // errors
        {"select employee_id from kelbo.employees order by employee_id fetch first 'x' rows only", "!ORA-01722"},
        {"select employee_id from kelbo.employees fetch first 1 rows", "!ORA-00905"},
        {"select employee_id from kelbo.employees fetch next rows with", "!ORA-00905"},
        {"select employee_id from kelbo.employees fetch first 2 rows only order by 1", "!ORA-00933"},
    };
    check(std::begin(cases), std::end(cases));
    // The bind-variable form runs separately because check has no way to set parameters. Offset 2
    // skips ids 100 and 101, so the first row is 102 and exactly two rows come back.
    db::Query q(QStringLiteral("ADMIN"));
    q.setSql("select employee_id from kelbo.employees order by employee_id offset :o rows fetch next :n rows only");
    q.paramByName("o").setInteger(2);
    q.paramByName("n").setInteger(2);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 102);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(Clauses, HierarchicalQueries)
{
    // Without START WITH, every row is a root and the count is the sum of all subtree sizes: King
    // 15, Kochhar 5, Russell 4, De Haan 3, then 2 each for Hunold, Greenberg, Partners and
    // Higgins, and 1 each for the other seven, which totals 42. In the e.* case, WHERE filters
    // after the hierarchy is built, so Ernst keeps level 2 under the root Hunold.
    const Case cases[] = {
        {"select last_name, level from kelbo.employees start with employee_id = 100 "
         "connect by prior employee_id = manager_id order siblings by last_name",
         "King|1;De Haan|2;Hunold|3;Ernst|4;Kochhar|2;Greenberg|3;Faviet|4;Higgins|3;Gietz|4;Partners|2;Doran|3;"
         "Russell|2;Bernstein|3;Grant|3;Tucker|3"},
        {"select e.last_name, level from kelbo.employees e start with e.employee_id = 102 "
         "connect by e.manager_id = prior e.employee_id",
         "De Haan|1;Hunold|2;Ernst|3"},
        // bottom up: PRIOR on the other side
        {"select last_name from kelbo.employees start with employee_id = 104 connect by prior manager_id = employee_id",
         "Ernst;Hunold;De Haan;King"},
        {"select last_name, connect_by_isleaf, sys_connect_by_path(last_name, '/') from kelbo.employees "
         "where level <= 3 and department_id = 80 start with employee_id = 100 "
         "connect by prior employee_id = manager_id and level <= 4 order by 1",
         "Bernstein|1|/King/Russell/Bernstein;Doran|1|/King/Partners/Doran;Partners|0|/King/Partners;"
         "Russell|0|/King/Russell;Tucker|1|/King/Russell/Tucker"},
        {"select last_name, connect_by_root last_name, level - 1, sys_connect_by_path(last_name, '/') "
         "from kelbo.employees where level > 1 and department_id = 110 connect by prior employee_id = manager_id "
         "order by 1, 2, 3",
         "Gietz|Higgins|1|/Higgins/Gietz;Gietz|King|3|/King/Kochhar/Higgins/Gietz;Gietz|Kochhar|2|/Kochhar/Higgins/Gietz;"
         "Higgins|King|2|/King/Kochhar/Higgins;Higgins|Kochhar|1|/Kochhar/Higgins"},
        // no START WITH: every row is a root
        {"select count(*) from kelbo.employees connect by prior employee_id = manager_id", "42"},
        {"select level from dual connect by level <= 4", "1;2;3;4"},
        {"select substr('        ', 1, 2 * (level - 1)) || last_name from kelbo.employees start with manager_id is null "
         "connect by prior employee_id = manager_id and department_id = 90 order siblings by last_name desc",
         "King;  Kochhar;  De Haan"},
        {"select department_id, count(*) from kelbo.employees start with employee_id = 100 "
         "connect by prior employee_id = manager_id group by department_id order by 1",
         "60|2;80|5;90|3;100|2;110|2;~|1"},
        // over a view, a WITH query and a subquery
        {"with t as (select employee_id id, manager_id m, last_name n from kelbo.employees) "
         "select n, level from t start with id = 102 connect by prior id = m",
         "De Haan|1;Hunold|2;Ernst|3"},
        {"select n from (select employee_id id, manager_id m, last_name n from kelbo.employees) "
         "start with id = 145 connect by prior id = m order siblings by n desc",
         "Russell;Tucker;Grant;Bernstein"},
        {"select count(*) from kelbo.employees where last_name in (select last_name from kelbo.employees "
         "start with employee_id = 101 connect by prior employee_id = manager_id)",
         "5"},
        // NULL keys connect nothing
        {"select count(*) from kelbo.employees start with employee_id = 178 connect by prior department_id = manager_id",
         "1"},
        // errors
        {"select sys_connect_by_path(last_name) from kelbo.employees connect by prior employee_id = manager_id",
         "!ORA-00909"},
        {"select level from kelbo.employees a, kelbo.employees b connect by prior a.employee_id = b.manager_id",
         "!ORA-03001"},
        {"select level from dual connect by", "!ORA-00936"},
        {"select t.* from (select 1 a from dual) t connect by level < 2", "!ORA-03001"},
        {"select e.*, level from kelbo.employees e where employee_id = 104 start with employee_id = 103 "
         "connect by prior employee_id = manager_id",
         "104|Ernst|103|60|6000|~|21/05/2007|2"},
        {"select ora_hpath(null, 1) from dual connect by level < 2", "!ORA-00904"},
    };
    check(std::begin(cases), std::end(cases));
    // An expression with no alias is headed by its text, upper-cased and with spaces removed,
    // while the alias LEAF replaces its expression's heading.
    EXPECT_EQ(headings("select level, sys_connect_by_path(last_name, '/'), connect_by_isleaf leaf from "
                       "kelbo.employees connect by prior employee_id = manager_id"),
              "LEVEL|SYS_CONNECT_BY_PATH(LAST_NAME,'/')|LEAF");

    // The view exposes only the id, manager and name columns, which is all that CONNECT BY needs.
    exec("CREATE VIEW KELBO.EMP_V AS SELECT EMPLOYEE_ID, MANAGER_ID, LAST_NAME FROM KELBO.EMPLOYEES");
    EXPECT_EQ(rows("select last_name from kelbo.emp_v start with employee_id = 103 connect by prior employee_id = manager_id"),
              "Hunold;Ernst");
    // a loop: King's manager is one of his reports
    exec("UPDATE KELBO.EMPLOYEES SET MANAGER_ID = 145 WHERE EMPLOYEE_ID = 100");
    // After the update, King (100) reports to Russell (145), who reports to King, so plain CONNECT
    // BY fails and the expected text includes the message. With NOCYCLE, all fifteen rows are
    // still reached exactly once. From Russell within department 80, Grant is left out because of
    // his NULL department, and King is left out because of department 90.
    const Case loops[] = {
        {"select last_name from kelbo.employees start with employee_id = 100 connect by prior employee_id = manager_id",
         "!ORA-01436: CONNECT BY loop in user data"},
        {"select last_name from kelbo.employees start with employee_id = 145 "
         "connect by nocycle prior employee_id = manager_id and department_id = 80 order siblings by last_name",
         "Russell;Bernstein;Tucker"},
        {"select count(*) from kelbo.employees start with employee_id = 100 "
         "connect by nocycle prior employee_id = manager_id",
         "15"},
    };
    check(std::begin(loops), std::end(loops));
}

TEST_F(Clauses, ListAggAndKeep)
{
    // LISTAGG without a delimiter joins the values directly, so 9000 and 12008 become "900012008".
    // For KEEP in department 80, the lowest commission is .25 (Bernstein, 9500) and the highest is
    // .4 (Russell, 14000). In department 110 both rows share a hire date, so both are kept and
    // 12008 + 8300 = 20308. Taking the last department with nulls first picks 110, giving an
    // average of 10154. Ordering descending puts NULLs first, so the first rank holds only NULL
    // commissions and the sum is NULL.
    const Case cases[] = {
        {"select listagg(last_name, '; ') within group (order by hire_date, last_name) from kelbo.employees "
         "where department_id = 80",
         "Russell; Partners; Tucker; Bernstein; Doran"},
        {"select department_id, listagg(last_name, ',') within group (order by last_name desc) from kelbo.employees "
         "group by department_id order by 1",
         "60|Hunold,Ernst;80|Tucker,Russell,Partners,Doran,Bernstein;90|Kochhar,King,De Haan;100|Greenberg,Faviet;"
         "110|Higgins,Gietz;~|Grant"},
        {"select listagg(salary) within group (order by salary) from kelbo.employees where department_id = 100",
         "900012008"},
        {"select listagg(distinct salary, '+') within group (order by salary) from kelbo.employees where salary > 12000",
         "12008+13500+14000+17000+24000"},
        {"select listagg(commission_pct, ' ') within group (order by commission_pct nulls first) from kelbo.employees "
         "where department_id = 80",
         ".25 .3 .3 .3 .4"},
        {"select listagg(last_name, ',') within group (order by last_name) from kelbo.employees where 1 = 0", "~"},
        {"select last_name, listagg(last_name, ',') within group (order by last_name) over (partition by "
         "department_id) from kelbo.employees where department_id in (60, 110) order by 1",
         "Ernst|Ernst,Hunold;Gietz|Gietz,Higgins;Higgins|Gietz,Higgins;Hunold|Ernst,Hunold"},
        {"select department_id, min(salary) keep (dense_rank first order by commission_pct), "
         "max(salary) keep (dense_rank last order by commission_pct) from kelbo.employees group by department_id "
         "order by 1",
         "60|6000|9000;80|9500|14000;90|17000|24000;100|9000|12008;110|8300|12008;~|7000|7000"},
        {"select sum(salary) keep (dense_rank first order by hire_date), count(*) keep (dense_rank last order by "
         "hire_date desc) from kelbo.employees where department_id = 110",
         "20308|2"},
        {"select avg(salary) keep (dense_rank last order by department_id nulls first), "
         "count(*) keep (dense_rank first order by hire_date) from kelbo.employees",
         "10154|1"},
        {"select last_name, max(salary) keep (dense_rank first order by hire_date) over (partition by department_id) "
         "from kelbo.employees where department_id = 110 order by 1",
         "Gietz|12008;Higgins|12008"},
        // descending, NULLs come first
        {"select sum(commission_pct) keep (dense_rank first order by commission_pct desc) from kelbo.employees", "~"},
        {"select sum(commission_pct) keep (dense_rank first order by commission_pct desc nulls last) from kelbo.employees",
         "0.4"},
        {"select min(salary) keep (dense_rank first order by salary) from kelbo.employees where 1 = 0", "~"},
        // errors
        {"select listagg() within group (order by 1) from dual", "!ORA-00909"},
        {"select listagg(1, ',', 2) within group (order by 1) from dual", "!ORA-00909"},
        {"select listagg(last_name, ',') from kelbo.employees", "!ORA-02000"},
        {"select listagg(last_name, ',') within group (last_name) from kelbo.employees", "!ORA-30491"},
        {"select min(salary, 1) keep (dense_rank first order by salary) from kelbo.employees", "!ORA-00909"},
        {"select min(salary) keep (rank first order by salary) from kelbo.employees", "!ORA-02000"},
        {"select listagg(last_name) within group (order by) from kelbo.employees", "!ORA-00936"},
        {"select listagg(last_name) within group (order by last_name) over (order by salary) from kelbo.employees",
         "!ORA-30487"},
        {"select max(salary) keep (dense_rank first order by salary) over (partition by department_id order by "
         "salary) from kelbo.employees",
         "!ORA-30487"},
        {"select sum(last_name) keep (dense_rank first order by salary) from kelbo.employees", "!ORA-01722"},
    };
    check(std::begin(cases), std::end(cases));
    // LISTAGG's heading runs its whole WITHIN GROUP clause together without spaces.
    EXPECT_EQ(headings("select listagg(last_name, ',') within group (order by last_name) from kelbo.employees"),
              "LISTAGG(LAST_NAME,',')WITHINGROUP(ORDERBYLAST_NAME)");
}

TEST_F(Clauses, Extract)
{
    // Kochhar was hired on 2005-09-21, which gives 9|21. Five hires fall in 2005: Kochhar,
    // Partners, Tucker, Bernstein and Doran. A NUMBER column as EXTRACT's source raises ORA-00932,
    // while a text that cannot be read as a date raises ORA-01861.
    const Case cases[] = {
        {"select extract(year from date '1998-03-07') from dual", "1998"},
        {"select extract(month from hire_date), extract(day from hire_date) from kelbo.employees where employee_id = 101",
         "9|21"},
        {"select extract(hour from to_date('2020-01-02 13:14:15', 'yyyy-mm-dd hh24:mi:ss')), "
         "extract(minute from to_date('2020-01-02 13:14:15', 'yyyy-mm-dd hh24:mi:ss')), "
         "extract(second from to_date('2020-01-02 13:14:15', 'yyyy-mm-dd hh24:mi:ss')) from dual",
         "13|14|15"},
        {"select count(*) from kelbo.employees where extract(year from hire_date) = 2005", "5"},
        {"select extract(year from null) from dual", "~"},
        {"select extract(year from manager_id) from kelbo.employees where employee_id = 178", "!ORA-00932"},
        {"select extract(year from 'abc') from dual", "!ORA-01861"},
        {"select extract(week from sysdate) from dual", "!ORA-00907"},
        {"select extract(year sysdate) from dual", "!ORA-00905"},
        {"select extract(year from) from dual", "!ORA-00936"},
    };
    check(std::begin(cases), std::end(cases));
    // EXTRACT's heading likewise drops the spaces from its argument text.
    EXPECT_EQ(headings("select extract(year from hire_date) from kelbo.employees"), "EXTRACT(YEARFROMHIRE_DATE)");
}

// A hierarchy without end and a list of a million rows end at the statement's time limit or at
// the value bound, in CPU time a busy machine does not stretch.
TEST_F(Clauses, BoundsHold)
{
    // limit is the value passed as STATEMENT TIMEOUT, and expected is a prefix that either the
    // value or the error text must start with.
    struct Bound {
        int limit;
        std::string sql;
        const char* expected;
    };
    // A million 100-character items plus their commas far exceed the value bound, so ORA-01489
    // arrives before the 300-second limit. For the distinct list, the digits of 1 through 1000000
    // total 9 + 180 + 2700 + 36000 + 450000 + 5400000 + 7 = 5888896, and 999999 commas bring the
    // length to 6888895.
    const Bound bounds[] = {
        {1, "select count(*) from dual connect by level <= 1e9", "ORA-01013"},
        // the list passes the value bound long before the statement's limit
        {300,
         "select length(listagg('" + std::string(100, 'x') + "', ',') within group (order by 1)) from "
         "(select level from dual connect by level <= 1000000)",
         "ORA-01489"},
        // a million distinct values within the bound: sorted, not compared pairwise
        {300,
         "select length(listagg(distinct n, ',') within group (order by n desc)) from "
         "(select level n from dual connect by level <= 1000000)",
         "6888895"},
    };
    // Each bound logs on afresh, so one statement's timeout never carries over to the next. The
    // timeout is appended to a copy of the session's existing parameters.
    for (const Bound& b : bounds) {
        auto d = logon(QStringLiteral("Clauses_Bounds"));
        d->setParams(QStringList(d->params()) << QStringLiteral("STATEMENT TIMEOUT=%1").arg(b.limit));
        d->open();
        db::Query q(*d);
        q.setSql(QString::fromStdString(b.sql));
        // The time is measured in CPU seconds around open, and the cap of 30 holds even when the
        // statement's own limit is 300.
        const double start = cpuSeconds();
        const QString error = errorOf([&] { q.open(); });
        // On success the first field is read as text, and on failure the error message stands in
        // its place. startsWith is used because an error message continues past its code.
        const QString got = error.isEmpty() ? q.field(0).asString() : error;
        EXPECT_TRUE(got.startsWith(b.expected)) << b.sql << " " << got.toStdString();
        EXPECT_LT(cpuSeconds() - start, 30) << b.sql;
    }
}
