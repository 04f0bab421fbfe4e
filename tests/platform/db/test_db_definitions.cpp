// Definitions as Oracle takes or refuses them: declared types and names in CREATE TABLE, ALTER
// TABLE ADD and CREATE TABLE AS; a name in use; views; what CREATE TABLE AS copies.
#include "tests/platform/db/DbFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class Definitions : public DbFixture {
protected:
    // "" for success, else the error.
    std::string run(const std::string& sql)
    {
        // An empty string means success, so EXPECT_EQ(run(...), "") asserts that a statement was
        // taken. An error comes back as its bare message, without the "!" that result() adds.
        try {
            exec(QString::fromStdString(sql));
            return "";
        } catch (const db::Error& e) {
            return e.message().toStdString();
        }
    }
    // The first column of the first row as text, or "!" and the error.
    std::string result(const std::string& sql)
    {
        try {
            const QVariant v = scalar(QString::fromStdString(sql));
            // NULL is written "<null>" so that it differs from an empty text.
            return v.isNull() ? "<null>" : v.toString().toStdString();
        } catch (const db::Error& e) {
            return std::string("!") + e.message().toStdString();
        }
    }
};

// 128 characters, the longest name the cases expect to be taken.
const std::string kLongest(128, 'N');  // the longest name Oracle takes
// One character past kLongest, so each use of it should fail with ORA-00972.
const std::string kTooLong(129, 'N');

// Declarations Oracle takes: each still taken, as a column of CREATE TABLE, of ALTER TABLE ADD
// and copied by CREATE TABLE AS.
const char* const kGoodDeclarations[] = {
    "NUMBER", "NUMBER(1)", "NUMBER(38)", "NUMBER(10,2)", "NUMBER(12,3)", "NUMBER(12,8)", "NUMBER(15,2)",
    "NUMBER(38,0)", "NUMBER(38,127)", "NUMBER(1,-84)", "NUMBER(5,-2)", "NUMBER(2,5)",
    "DECIMAL(4,1)", "NUMERIC(10,2)", "DEC(5)", "INTEGER", "INT", "SMALLINT", "FLOAT", "FLOAT(10)", "REAL",
    "VARCHAR2(1)", "VARCHAR2(60)", "VARCHAR2(4000)", "VARCHAR(20)",
    "NVARCHAR2(5)", "CHAR", "CHAR(1)", "CHAR(2000)", "NCHAR(3)", "CHARACTER(4)", "DATE", "CLOB", "BLOB",
    "VARCHAR2(60) NOT NULL", "NUMBER(12,3) DEFAULT 0", "CHAR(1) DEFAULT 'N' CHECK (X IN ('S', 'N'))",
};

// Declarations Oracle refuses, with its error.
const std::pair<const char*, const char*> kBadDeclarations[] = {
    {"VARCHAR2(0)", "ORA-01723: zero-length columns are not allowed"},
    {"VARCHAR(0)", "ORA-01723: zero-length columns are not allowed"},
    {"NVARCHAR2(0)", "ORA-01723: zero-length columns are not allowed"},
    {"CHAR(0)", "ORA-01723: zero-length columns are not allowed"},
    {"NCHAR(0)", "ORA-01723: zero-length columns are not allowed"},
    {"NUMBER(0)", "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
    {"NUMBER(39)", "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
    {"NUMBER(0,2)", "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
    {"DECIMAL(40,2)", "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
    {"NUMBER(5,-85)", "ORA-01728: numeric scale specifier is out of range (-84 to 127)"},
    {"NUMBER(5,128)", "ORA-01728: numeric scale specifier is out of range (-84 to 127)"},
    {"NUMBER(*,128)", "ORA-01728: numeric scale specifier is out of range (-84 to 127)"},
};

} // namespace

TEST_F(Definitions, DeclarationsOracleTakesAreTaken)
{
    // The counter gives each declaration its own tables, KELBO.G0, G0A and G0C for the first,
    // KELBO.G1 and its two for the second, so no name collides across the loop.
    int n = 0;
    for (const char* type : kGoodDeclarations) {
        const std::string t = std::string("KELBO.G") + std::to_string(n++);
        // The column is named x so that the CHECK declaration, which names X, refers to it.
        EXPECT_EQ(run("create table " + t + " (x " + type + ")"), "") << type;
        // A second table per declaration receives the same declaration through ALTER TABLE ADD.
        EXPECT_EQ(run("create table " + t + "A (y number)"), "") << type;
        EXPECT_EQ(run("alter table " + t + "A add x " + type), "") << type;
        // Copies x from the first table. This step relies on the CREATE TABLE above having
        // succeeded, so its failure is also reported when that one fails.
        EXPECT_EQ(run("create table " + t + "C as select x from " + t), "") << type;
    }
    // names of the longest length, plain and quoted
    EXPECT_EQ(run("create table kelbo." + kLongest + " (" + kLongest + " number)"), "");
    // Adds a quoted column name of 127 characters to the table whose name is 128 characters long.
    EXPECT_EQ(run(std::string("alter table kelbo.") + kLongest + " add \"" + std::string(127, 'q') + "\" varchar2(3)"), "");
    // CREATE TABLE AS from the 128-character table must carry the 128-character column name into
    // the copy.
    EXPECT_EQ(run("create table kelbo.l2 as select " + kLongest + " from kelbo." + kLongest), "");
    // A 128-character alias becomes the copied column's name.
    EXPECT_EQ(run("create table kelbo.l3 as select 1 " + kLongest + " from dual"), "");
}

TEST_F(Definitions, DeclarationsOracleRefusesAreRefused)
{
    // The target for the ALTER TABLE cases. Every ALTER below must fail, so the table keeps only
    // its column y.
    exec("create table kelbo.base (y number)");
    // Each refused declaration is tried four ways: as a single column, after another column with
    // NOT NULL added, through ALTER TABLE ADD, and inside an ADD list. All four must give the
    // identical message.
    for (const auto& [type, error] : kBadDeclarations) {
        EXPECT_EQ(run(std::string("create table kelbo.b (x ") + type + ")"), error) << type;
        EXPECT_EQ(run(std::string("create table kelbo.b (y number, x ") + type + " not null)"), error) << type;
        EXPECT_EQ(run(std::string("alter table kelbo.base add x ") + type), error) << type;
        EXPECT_EQ(run(std::string("alter table kelbo.base add (z number, x ") + type + ")"), error) << type;
    }
    // The failed ALTERs leave the table present and readable, with no rows.
    EXPECT_EQ(result("select count(*) from kelbo.base"), "0");  // still there, without the columns
    const std::string tooLong = "ORA-00972: identifier is too long";
    EXPECT_EQ(run("create table kelbo." + kTooLong + " (x number)"), tooLong);
    // A name 11 characters past the limit gets the same message as one just past it.
    EXPECT_EQ(run(std::string("create table kelbo.") + std::string(140, 'T') + " (x number)"), tooLong);
    EXPECT_EQ(run("create table kelbo.b (" + kTooLong + " number)"), tooLong);
    // A quoted name of 129 characters is refused just as an unquoted one is.
    EXPECT_EQ(run(std::string("create table kelbo.b (\"") + std::string(129, 'q') + "\" number)"), tooLong);
    EXPECT_EQ(run("alter table kelbo.base add " + kTooLong + " number"), tooLong);
    EXPECT_EQ(run("create table kelbo." + kTooLong + " as select y from kelbo.base"), tooLong);
    EXPECT_EQ(run("create table kelbo.b as select y " + kTooLong + " from kelbo.base"), tooLong);
    // Counts schema entries named 'B', so that no refused CREATE TABLE kelbo.b above has left a
    // table behind.
    EXPECT_EQ(result("select count(*) from sqlite_master where name = 'B'"), "0");
}

// A definition onto a name in use: Oracle's code, whatever makes it.
TEST_F(Definitions, ANameInUseIsOraclesError)
{
    // Objects of three kinds, a table a, an index ia and a view va, plus a second table b, so that
    // each case collides with a different kind.
    exec("create table kelbo.a (x number)");
    exec("create table kelbo.b (x number)");
    exec("create index kelbo.ia on kelbo.a (x)");
    exec("create view kelbo.va as select x from kelbo.a");
    const std::string inUse = "ORA-00955: name is already used by an existing object";
    // Each statement targets a name already held by a table, an index or a view. Every one must
    // give ORA-00955 whichever kind holds the name.
    const char* const cases[] = {
        "rename a to b",
        "rename a to ia",
        "create index kelbo.ia on kelbo.b (x)",
        "create index kelbo.a on kelbo.b (x)",
        "create unique index kelbo.ia on kelbo.a (x)",
        "create table kelbo.b (y number)",
        "create table kelbo.ia (y number)",
        "create view kelbo.va as select x from kelbo.b",
    };
    for (const char* sql : cases)
        EXPECT_EQ(run(sql), inUse) << sql;
    // Table a is still readable after the refused renames, so none of them removed it.
    EXPECT_EQ(result("select count(*) from kelbo.a"), "0");
    // A rename to a free name succeeds, which shows the failures above came from the names in use.
    EXPECT_EQ(run("rename a to c"), "");
}

// A view reads dual as any statement does, alone, aliased, joined, in a set operation, and is
// read so by the administrative connection and by a logged-on user.
TEST_F(Definitions, AViewReadsDual)
{
    exec("create table kelbo.t (x number)");
    exec("insert into kelbo.t values (7)");
    // Each view and the value its column x must give. dual's single row holds 'X' in dummy, and
    // kelbo.t holds the single value 7.
    const std::pair<const char*, const char*> views[] = {
        {"create view kelbo.v1 as select 1 x from dual", "1"},
        {"create view kelbo.v2 as select dummy x from dual", "X"},
        {"create view kelbo.v3 as select d.dummy x from dual d", "X"},
        {"create view kelbo.v4 as select dual.dummy x from dual where 1 = 1", "X"},
        {"create view kelbo.v5 as select t.x from dual, kelbo.t t", "7"},
        {"create view kelbo.v6 as select 2 x from dual union all select x from kelbo.t", "2"},
        {"create view kelbo.v7 as select (select dummy from dual) x from kelbo.t", "X"},
        {"create view kelbo.v8 as select x from kelbo.t cross join dual", "7"},
    };
    // Counts in step with the names v1 to v8, so the views must stay listed in the order of their
    // numbers.
    int n = 1;
    for (const auto& [sql, want] : views) {
        // ASSERT stops the test at the first view that cannot be created, since the select after
        // it could not succeed.
        ASSERT_EQ(run(sql), "") << sql;
        EXPECT_EQ(result("select x from kelbo.v" + std::to_string(n++)), want) << sql;
    }
    // The same views read through a logged-on user's connection. Two views of one row each,
    // joined, give a count of 1.
    auto user = logon("User");
    user->open();
    db::Query q(*user);
    q.setSql("select count(*) from kelbo.v1, kelbo.v2");
    q.open();
    EXPECT_EQ(q.field(0).asString(), "1");
}

// CREATE TABLE ... AS SELECT carries NOT NULL of the columns it copies, by name or by a star; an
// expression's column takes none.
TEST_F(Definitions, CreateTableAsKeepsNotNull)
{
    // a, b and d are NOT NULL and c is nullable, so the copies can show which constraints are
    // carried.
    exec("create table kelbo.src (a number(5) not null, b varchar2(10) not null, c varchar2(10), d date not null)");
    exec("insert into kelbo.src values (1, 'x', 'y', sysdate)");
    exec("create table kelbo.c1 as select a, b, c from kelbo.src");
    exec("create table kelbo.c2 as select * from kelbo.src");
    // s.a copied by a qualified name, s.b renamed k, and e an NVL expression. k should keep NOT
    // NULL and e should have none.
    exec("create table kelbo.c3 as select s.a, s.b k, nvl(s.b, 'z') e from kelbo.src s");
    // The expected message is this prefix followed by the table and column, for example "c1.B)".
    const std::string noNull = "ORA-01400: cannot insert NULL into (";
    // Each insert leaves out one NOT NULL column of its copy, so the error must name exactly that
    // column.
    const std::pair<const char*, const char*> cases[] = {
        {"insert into kelbo.c1 (a, c) values (2, 'q')", "c1.B)"},
        {"insert into kelbo.c1 (b) values ('q')", "c1.A)"},
        {"insert into kelbo.c2 (a, b) values (2, 'q')", "c2.D)"},
        {"insert into kelbo.c3 (a, e) values (2, 'q')", "c3.K)"},
    };
    for (const auto& [sql, column] : cases)
        EXPECT_EQ(run(sql), noNull + column) << sql;
    // These inserts supply every NOT NULL column of their table and must succeed. The c3 insert
    // leaves out e, which carries no NOT NULL.
    for (const char* sql : {"insert into kelbo.c1 (a, b) values (2, 'q')", "insert into kelbo.c3 (a, k) values (2, 'q')",
                            "insert into kelbo.c2 (a, b, d) values (2, 'q', sysdate)"})
        EXPECT_EQ(run(sql), "") << sql;
    // c3's copied row has e = 'x' from NVL, so the single NULL is in the row inserted above
    // without e, which shows e accepts NULL.
    EXPECT_EQ(result("select count(*) from kelbo.c3 where e is null"), "1");
}
