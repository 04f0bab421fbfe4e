// The Oracle dialect of the embedded driver: a table of constructs with their results or errors,
// then the routines, blocks, roles and clock that need a little state.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/dialect/Dialect.h"

#include <QDateTime>

namespace {

// Writes a value as the cases expect it. NULL becomes "<null>", and a QDateTime becomes yyyy-MM-dd
// HH:mm:ss. Anything else goes through toString.
QString render(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// Before each test, registers five routines in sys_routines and creates KELBO.LOG, which the MARCA
// procedure writes to.
class Dialect : public DbFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the database the routine rows are written into already
        // exists.
        DbFixture::SetUp();
        // The call's arguments fill the names in the params text in order, as KELBO.DOBRO(4)
        // giving 8 in the cases shows.
        routine("KELBO", "", "DOBRO", "FUNCTION", "P_N", "SELECT :P_N * 2 FROM dual");
        // A function of package PKG_KELBO with no parameters that reads the 'EMPRESA' entry of
        // session_context. Before anything sets that entry, the cases expect NULL.
        routine("KELBO", "PKG_KELBO", "GET_EMPRESA", "FUNCTION", "",
                "SELECT value FROM session_context WHERE name = 'EMPRESA'");
        // Writes the entry with SQLite's INSERT OR REPLACE.
        routine("KELBO", "PKG_KELBO", "SET_EMPRESA", "PROCEDURE", "P_EMPRESA",
                "INSERT OR REPLACE INTO session_context(name, value) VALUES ('EMPRESA', :P_EMPRESA)");
        // Inserts into a table that is never created, so every call fails. Used both as a failing
        // procedure and as a procedure called where a function is wanted.
        routine("KELBO", "", "FALHA", "PROCEDURE", "", "INSERT INTO KELBO.NAO_EXISTE VALUES (1)");
        // Two comma-separated parameters. The body logs both values, then calls another routine
        // with their sum, so a procedure calls a procedure.
        routine("KELBO", "", "MARCA", "PROCEDURE", "P_A,P_B",
                "INSERT INTO KELBO.LOG VALUES (:P_A); INSERT INTO KELBO.LOG VALUES (:P_B);"
                " KELBO.PKG_KELBO.SET_EMPRESA(:P_A + :P_B)");
        // Created after the routines are registered, since MARCA's body names the table only when
        // it runs.
        exec("CREATE TABLE KELBO.LOG (V NUMBER)");
    }

    // Inserts one catalogue row through the ADMIN connection. An empty package makes a standalone
    // routine, and an empty params text a routine without parameters.
    void routine(const char* owner, const char* package, const char* name, const char* kind, const char* params,
                 const char* body)
    {
        db::Query q("ADMIN");
        q.setSql("INSERT INTO sys_routines(owner, package, name, kind, params, body) "
                 "VALUES (:o, :p, :n, :k, :a, :b)");
        q.paramByName("o").setString(owner);
        q.paramByName("p").setString(package);
        q.paramByName("n").setString(name);
        q.paramByName("k").setString(kind);
        q.paramByName("a").setString(params);
        // The body alone goes through fromUtf8. The other fields are plain ASCII names.
        q.paramByName("b").setString(QString::fromUtf8(body));
        q.execSQL();
    }

    QString result(const QString& sql)
    {
        try {
            // A db::Error becomes "!" followed by its message, as in the other fixtures, so one
            // string covers success and failure.
            return render(scalar(sql));
        } catch (const db::Error& e) {
            return QStringLiteral("!") + e.message();
        }
    }
};

} // namespace

TEST_F(Dialect, TableOfConstructs)
{
    struct Case {
        const char* sql;
        const char* expected;  // "!" + error text for a failure
    };
    // Worked examples: to_char(1, '09') is " 01", whose leading blank is the sign position, so 100
    // in two digits overflows to "###" across all three positions. 2.675 as a double lies just
    // below 2.675, yet round(2.675, 2) must give 2.68, so the rounding is decimal. decode(1,
    // '1.0', ...) gives 'x' because the subject 1 becomes the text '1' of the first search's kind.
    // substr('ação', 2, 2) counts characters, not bytes. USER on the admin connection reads SYS.
    // kelbo.nada(1) names no routine and gets SQLite's syntax error under ORA-00900.
    const Case cases[] = {
        // dual, literals, quoted identifiers and comments stay intact
        {"select * from dual", "X"},
        {"select \"DUMMY\" from DUAL", "X"},
        {"select 'sysdate || user -- :p' from dual", "sysdate || user -- :p"},
        {"select 'it''s' /* decode( */ from dual", "it's"},
        // '' is NULL; || treats NULL as ''
        {"select case when '' is null then 1 else 0 end from dual", "1"},
        {"select 'a' || null || 'b' from dual", "ab"},
        {"select null || '' from dual", "<null>"},
        {"select 1 || '-' || 2.5 from dual", "1-2.5"},
        // DECODE: NULL matches NULL; no default gives NULL
        {"select decode(null, null, 'n', 'x') from dual", "n"},
        {"select decode(2, 1, 'a', 2, 'b', 'c') from dual", "b"},
        {"select decode(3, 1, 'a', 2, 'b', 'c') from dual", "c"},
        {"select decode(3, 1, 'a') from dual", "<null>"},
        {"select decode(1, 2) from dual", "!ORA-00938: not enough arguments for function"},
        {"select decode(decode(2, 1, 'a', 2, 'b'), 'b', 'yes', 'no') from dual", "yes"},
        {"select decode('1', 1, 'n', 'x') from dual", "n"},
        {"select decode(1, '1.0', 'n', 'x') from dual", "x"},  // 1 is read as the text '1'
        {"select decode('a', 'A', 'n', 'x') from dual", "x"},
        {"select decode(null, 0, 'zero', 'x') from dual", "x"},
        // an empty statement is no statement
        {";", "!ORA-00900: invalid SQL statement"},
        {"  ; -- x", "!ORA-00900: invalid SQL statement"},
        {"/* */ ;", "!ORA-00900: invalid SQL statement"},
        {"select nvl(null, 5) from dual", "5"},
        {"select nvl(nvl(null, null), 'z') from dual", "z"},
        {"select nvl from (select 1 nvl from dual)", "1"},
        // TO_CHAR with the masks in use: a sign position, '#' when the value is too wide
        {"select to_char(1, '09') from dual", " 01"},
        {"select to_char(0, '09') || ' - <Todas>' from dual", " 00 - <Todas>"},
        {"select to_char(100, '09') from dual", "###"},
        {"select to_char(-5, '09') from dual", "-05"},
        {"select to_char(7, '999') from dual", "   7"},
        {"select to_char(1234.5, '9,999.99') from dual", " 1,234.50"},
        {"select to_char(5, 'FM999') from dual", "5"},
        {"select to_char(1.5) from dual", "1.5"},
        // the numeric characters of D and G as the third argument names them
        {"select trim(to_char(1234.5, '9G990D000', 'NLS_NUMERIC_CHARACTERS = ''.,''')) from dual", "1,234.500"},
        {"select to_char(1234.5, '9G990D000', 'nls_numeric_characters='',.''') from dual", " 1.234,500"},
        {"select to_char(1234.5, '9G990D000', 'NLS_DATE_FORMAT = ''DD''') from dual",
         "!ORA-12702: invalid NLS parameter string used in SQL function"},
        {"select to_char(1, 'XX') from dual", "!ORA-01481: invalid number format model"},
        {"select to_char(trunc(sysdate), 'HH24:MI:SS') from dual", "00:00:00"},
        // TRUNC, ROUND with decimal rounding, SUBSTR by characters
        {"select trunc(2.789, 1) from dual", "2.7"},
        {"select trunc(-2.7) from dual", "-2"},
        {"select trunc(0.29, 2) from dual", "0.29"},
        {"select round(2.675, 2) from dual", "2.68"},
        {"select round(-2.675, 2) from dual", "-2.68"},
        {"select round(1.005, 2) from dual", "1.01"},
        {"select round(2.5) from dual", "3"},
        {"select round(1234, -2) from dual", "1200"},
        {"select round(null, 2) from dual", "<null>"},
        {"select substr('abcdef', 2, 3) from dual", "bcd"},
        {"select substr('abcdef', -2) from dual", "ef"},
        {"select substr('abc', 0, 1) from dual", "a"},
        {"select substr('abc', 5) from dual", "<null>"},
        {"select substr('abc', 1, 0) from dual", "<null>"},
        {"select substr('ação', 2, 2) from dual", "çã"},
        // LIKE is case-sensitive; UPPER and LOWER know accented letters
        {"select case when 'abc' like 'A%' then 1 else 0 end from dual", "0"},
        {"select case when 'abc' like 'a%' then 1 else 0 end from dual", "1"},
        {"select upper('ação') from dual", "AÇÃO"},
        {"SELECT * FROM (\nselect 'ação' \"Nome Fantasia\" from dual\n)\n/* Clausula WHERE */\n"
         "WHERE Upper(\"Nome Fantasia\") LIKE 'AÇ%'\n/* Clausula ORDER BY */\nORDER BY \"Nome Fantasia\"",
         "ação"},
        {"select lower('ÉRIC') from dual", "éric"},
        // division never truncates to an integer
        {"select 7 / 2 from dual", "3.5"},
        {"select 2 * 3 / 4 from dual", "1.5"},
        // window functions
        {"select max(c) from (select count(*) over (partition by 1 order by 1) c from "
         "(select 1 from dual union all select 2 from dual))",
         "2"},
        {"select max(r) from (select row_number() over (order by d) r from "
         "(select 1 d from dual union all select 2 from dual))",
         "2"},
        // NULL sorts last ascending and first descending, in windows too
        {"select n from (select null n from dual union all select 1 from dual) order by n", "1"},
        {"select n from (select null n from dual union all select 1 from dual) order by n asc /* x */", "1"},
        {"select n from (select null n from dual union all select 1 from dual) order by 1 desc", "<null>"},
        {"select n from (select null n from dual union all select 1 from dual) order by n nulls first", "<null>"},
        {"select r from (select n, row_number() over (order by n) r from "
         "(select null n from dual union all select 1 from dual)) where n is null",
         "2"},
        // USER and routine calls; other names stay names
        {"select user \"USER\" from dual", "SYS"},
        {"select KELBO.DOBRO(4) from dual", "8"},
        {"select kelbo.dobro( kelbo.dobro(1) ) from dual", "4"},
        {"select KELBO.PKG_KELBO.GET_EMPRESA from dual", "<null>"},
        {"select kelbo.dobro(1, 2) from dual", "!ORA-06553: PLS-306: wrong number or types of arguments in call to 'DOBRO'"},
        {"select kelbo.falha from dual", "!ORA-06576: not a valid function or procedure name: KELBO.FALHA"},
        {"select dual.dummy from dual", "X"},
        {"select kelbo.nada(1) from dual", "!ORA-00900: invalid SQL statement: near \"(\": syntax error"},
        // SQLite's own errors in Oracle's codes, with their text
        {"select * from nada", "!ORA-00942: table or view does not exist: NADA"},
        {"select 1 from dual; select 2 from dual", "!ORA-00911: invalid character"},
        {"BEGIN KELBO.NADA; END;", "!ORA-06550: PLS-00201: identifier 'KELBO.NADA' must be declared"},
        {"BEGIN KELBO.DOBRO(1); END;", "!ORA-06550: PLS-00221: 'DOBRO' is not a procedure or is undefined"},
    };
    // Both sides go through fromUtf8 so that the accented literals compare as the same characters.
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST_F(Dialect, ResultColumnsAreNamedInUpperCase)
{
    db::Query q("ADMIN");
    // Unquoted names, bare or aliased, should come back upper-cased. The quoted alias keeps its
    // spaces and case.
    q.setSql("select dummy, dummy x, dummy \"Nome Fantasia\", 1 codigo_empresa from dual");
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({"DUMMY", "X", "Nome Fantasia", "CODIGO_EMPRESA"}));
    // The literal 1 comes back typed Float, not as an integer.
    EXPECT_EQ(q.field(3).dataType(), db::FieldType::Float);
}

TEST_F(Dialect, BlocksCallProceduresAndRunDml)
{
    db::Query q("ADMIN");
    // The parameter is bound as a float, so SET_EMPRESA stores 3. It is read back below through a
    // mixed-case name called without parentheses.
    q.setSql("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setFloat(3);
    q.execSQL();
    EXPECT_EQ(scalar("select KELBO.PKG_KELBO.Get_Empresa EMPRESA from dual").toInt(), 3);

    // Joined without separators, several statements, a procedure calling a procedure.
    q.setSql("BEGIN  KELBO.MARCA(1, 2);  DELETE KELBO.LOG WHERE V = 1;NULL;END;");
    // MARCA(1, 2) logs 1 and 2 and sets the company to 1 + 2 = 3. The DELETE then removes the 1,
    // leaving a sum of 2. Statements directly after ';' and the NULL statement must still be split
    // and run.
    q.execSQL();
    EXPECT_EQ(scalar("select sum(v) from kelbo.log").toInt(), 2);
    // The same function called with empty parentheses returns the 3 that MARCA stored.
    EXPECT_EQ(scalar("select kelbo.pkg_kelbo.get_empresa() from dual").toInt(), 3);
}

TEST_F(Dialect, FailingBlockChangesNothing)
{
    db::Query q("ADMIN");
    // The insert of 5 runs before FALHA fails inside the same block.
    q.setSql("BEGIN INSERT INTO KELBO.LOG VALUES (5); KELBO.FALHA; END;");
    EXPECT_THROW(q.execSQL(), db::Error);
    // A count of 0 shows that the insert before the failing call does not remain.
    EXPECT_EQ(scalar("select count(*) from kelbo.log").toInt(), 0);
}

TEST_F(Dialect, DeleteWithoutFrom)
{
    exec("CREATE TABLE KELBO.KELBO_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(400), N_VALUE NUMBER)");
    exec("insert into kelbo.kelbo_session values ('*BDE*LANGUAGE', '2', 1)");
    exec("insert into kelbo.kelbo_session values ('*bde*x', '2', 2)");
    db::Query q("ADMIN");
    // Oracle's DELETE without FROM. LIKE is case-sensitive, so only '*BDE*LANGUAGE' matches and
    // '*bde*x' stays.
    q.setSql("delete kelbo.kelbo_session where name like '*BDE*%'");
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
    EXPECT_EQ(scalar("select name from kelbo.kelbo_session").toString(), "*bde*x");
}

TEST_F(Dialect, CompanyIsPerConnection)
{
    // Both logons are held for the whole test, so that the Query objects below can reach
    // connections A and B by name.
    auto a = logon("A");
    auto b = logon("B");
    // Stores 1.0 on A and 2.0 on B through the same block text.
    for (auto [name, company] : {std::pair{"A", 1.0}, std::pair{"B", 2.0}}) {
        db::Query q(QString::fromLatin1(name));
        q.setSql("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;");
        q.paramByName("empresa").setFloat(company);
        q.execSQL();
    }
    // Each connection must read back its own value, not the last one written. Both report the user
    // TESTE.
    for (auto [name, company] : {std::pair{"A", 1}, std::pair{"B", 2}}) {
        db::Query q(QString::fromLatin1(name));
        q.setSql("select KELBO.PKG_KELBO.GET_EMPRESA e, user u from dual");
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), company);
        EXPECT_EQ(q.field(1).asString(), "TESTE");
    }
}

TEST_F(Dialect, SetRoleChecksPassword)
{
    // The logon opens the connection that the Query named "Data_Base" uses.
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    struct Case {
        const char* sql;
        const char* error;
    };
    // The password matches as written, so unquoted papel and quoted "papel" are accepted and PAPEL
    // is refused. SET ROLE without IDENTIFIED BY, and a password in single quotes, are refused
    // with their own codes, even in CREATE ROLE.
    const Case cases[] = {
        {"SET ROLE KELBO_USER IDENTIFIED BY papel", ""},
        {"SET ROLE kelbo_user IDENTIFIED BY \"papel\"", ""},
        {"SET ROLE KELBO_USER IDENTIFIED BY PAPEL", "ORA-01979: missing or invalid password for role 'KELBO_USER'"},
        {"SET ROLE OUTRO IDENTIFIED BY papel", "ORA-01919: role 'OUTRO' does not exist"},
        {"SET ROLE KELBO_USER", "ORA-00922: missing or invalid option"},
        {"SET ROLE KELBO_USER IDENTIFIED BY 'papel'", "ORA-00988: missing or invalid password(s)"},
        {"CREATE ROLE OUTRO IDENTIFIED BY 'papel'", "ORA-00988: missing or invalid password(s)"},
    };
    for (const Case& c : cases) {
        q.setSql(c.sql);
        // Stays empty when no error is thrown, which matches the "" of the accepted cases.
        QString err;
        try {
            q.execSQL();
        } catch (const db::Error& e) {
            err = e.message();
        }
        EXPECT_EQ(err, c.error) << c.sql;
        // No message, success or failure, may contain the password in any mix of case.
        EXPECT_FALSE(err.contains("papel", Qt::CaseInsensitive));
    }
}

TEST_F(Dialect, SysdateIsTheServerClock)
{
    auto d = logon("Data_Base");
    // Returns the seconds from the local clock to the SYSDATE read on the connection. It also
    // checks that the column comes back as a DateTime.
    auto serverMinusLocal = [] {
        db::Query q("Data_Base");
        q.setSql("SELECT SYSDATE \"Data\" FROM DUAL");
        q.open();
        EXPECT_EQ(q.fieldByName("Data").dataType(), db::FieldType::DateTime);
        return QDateTime::currentDateTime().secsTo(q.fieldByName("Data").asDateTime());
    };
    // The tolerance of 2 seconds covers the time the query takes to run.
    EXPECT_LE(std::abs(serverMinusLocal()), 2);
    // With clock_offset_seconds set to 10800, a fresh query's SYSDATE must lead the local clock by
    // that many seconds, within the same tolerance.
    exec("update sys_settings set value = 10800 where name = 'clock_offset_seconds'");
    EXPECT_LE(std::abs(serverMinusLocal() - 10800), 2);
}

// Every write stores a value as its column declares it: NUMBER(p,s) rounded half away from zero,
// too many digits refused; a text read as a number; VARCHAR2 and CHAR by their bytes, CHAR
// blank-padded; a DATE from a date or a text in the default format.
TEST_F(Dialect, WritesStoreValuesAsTheirColumnsDeclare)
{
    exec("CREATE TABLE KELBO.T (N NUMBER(5,2), I NUMBER(3), C CHAR(3), V VARCHAR2(5), D DATE, X NUMBER, B CLOB)");
    // %1 is the column, %2 the actual length and %3 the declared maximum, filled in with arg() for
    // each case.
    const QString tooLarge = QStringLiteral("!ORA-12899: value too large for column \"KELBO\".\"T\".\"%1\" (actual: %2, maximum: %3)");
    struct Case {
        const char* write;
        const char* read;      // nullptr: the write fails with expected
        // The result of read when given. When read is nullptr, this is the write's failure text,
        // "!" included.
        QString expected;
    };
    // Worked examples: 1.235 into NUMBER(5,2) is 1.24 and 12.6 into NUMBER(3) is 13, with halves
    // away from zero, so -12.5 is -13. 999.995 rounds to 1000.00, which needs 6 digits of the 5
    // allowed, so it is refused. ' 2.5 ' + '1e3' gives 1002.5. 'ação!' is 5 characters but 7 bytes
    // in UTF-8, since ç and ã take 2 bytes each. 0.5 into VARCHAR2 reads '.5', and 'a' in CHAR(3)
    // reads 'a  '.
    const Case cases[] = {
        {"insert into kelbo.t (n, i) values (1.235, 12.6)", "select n || ' ' || i from kelbo.t", "1.24 13"},
        {"insert into kelbo.t (n, i) values (-1.235, -12.5)", "select n || ' ' || i from kelbo.t", "-1.24 -13"},
        {"insert into kelbo.t (n) values (-999.994)", "select n from kelbo.t", "-999.99"},
        {"insert into kelbo.t (n) values (123456.7)", nullptr,
         "!ORA-01438: value larger than specified precision allowed for this column"},
        {"insert into kelbo.t (n) values (999.995)", nullptr,
         "!ORA-01438: value larger than specified precision allowed for this column"},
        {"insert into kelbo.t (i) values (1000)", nullptr,
         "!ORA-01438: value larger than specified precision allowed for this column"},
        {"insert into kelbo.t (n, x) values (' 2.5 ', '1e3')", "select n + x from kelbo.t", "1002.5"},
        {"insert into kelbo.t (n) values ('abc')", nullptr, "!ORA-01722: invalid number"},
        {"insert into kelbo.t (x) values ('1,5')", nullptr, "!ORA-01722: invalid number"},
        {"insert into kelbo.t (v) values ('toolongtext')", nullptr, tooLarge.arg("V").arg(11).arg(5)},
        {"insert into kelbo.t (v) values ('ação!')", nullptr, tooLarge.arg("V").arg(7).arg(5)},  // bytes
        {"insert into kelbo.t (c) values ('abcd')", nullptr, tooLarge.arg("C").arg(4).arg(3)},
        {"insert into kelbo.t (v, c) values (0.5, 'a')", "select v || c || '|' from kelbo.t", ".5a  |"},
        {"insert into kelbo.t (c) values ('a')", "select count(*) from kelbo.t where c = 'a' and c = 'a    '", "1"},
        {"insert into kelbo.t (b) values ('toolongtext')", "select length(b) from kelbo.t", "11"},
        {"insert into kelbo.t (d) values ('05/03/2024')", "select to_char(d, 'YYYY-MM-DD') from kelbo.t", "2024-03-05"},
        {"insert into kelbo.t (d) values (date '2024-03-05' + 1)", "select to_char(d, 'DD') from kelbo.t", "06"},
        {"insert into kelbo.t (d) values ('zz')", nullptr,
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"insert into kelbo.t (d) values (5)", nullptr, "!ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        // a query's rows and UPDATE
        {"insert into kelbo.t (n, v) select 3.14159, 'abc' from dual", "select n || v from kelbo.t", "3.14abc"},
        {"insert into kelbo.t select 1, 2, 'x', 'abcdef', null, null, null from dual", nullptr,
         tooLarge.arg("V").arg(6).arg(5)},
        {"insert into kelbo.t (i) values (1); update kelbo.t set n = 2.345, i = i + 0.4", "select n || ' ' || i from kelbo.t",
         "2.35 1"},
        {"insert into kelbo.t (i) values (1); update kelbo.t set n = 'x'", nullptr, "!ORA-01722: invalid number"},
        {"insert into kelbo.t (i) values (1); update kelbo.t set v = (select 'abcdef' from dual)", nullptr,
         tooLarge.arg("V").arg(6).arg(5)},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table, so its read sees only the rows its own write made.
        exec("DELETE FROM KELBO.T");
        QString failure;
        try {
            // Splitting on ';' runs several statements in order. The first failure stops the rest
            // and is recorded.
            for (const QString& w : QString::fromUtf8(c.write).split(QLatin1Char(';')))
                exec(w);
        } catch (const db::Error& e) {
            failure = QStringLiteral("!") + e.message();
        }
        // Given a read, a successful write compares the read's result, and a failed write compares
        // its failure, so an unexpected failure shows up. Without a read, the failure text is
        // compared, which stays empty if the write wrongly succeeded.
        EXPECT_EQ(c.read ? (failure.isEmpty() ? result(QString::fromUtf8(c.read)) : failure) : failure, c.expected)
            << c.write;
    }
}

// A column compared with a value of the other kind: a NUMBER column reads the text as a number
// (ORA-01722 for one that is none), a character column is read as a number against a number;
// parameters are compared by the value bound to them. A NUMBER column keeps its index.
TEST_F(Dialect, AColumnComparesByItsDeclaredType)
{
    // N is a NUMBER with an index. V holds the texts '5.0' and '06', which equal 5 and 6 only when
    // read as numbers.
    exec("CREATE TABLE KELBO.K (N NUMBER(5), V VARCHAR2(10))");
    exec("CREATE INDEX KELBO.IX_K ON K (N)");
    exec("INSERT INTO KELBO.K VALUES (5, '5.0')");
    exec("INSERT INTO KELBO.K VALUES (6, '06')");
    exec("CREATE TABLE KELBO.K2 (V VARCHAR2(10))");
    exec("INSERT INTO KELBO.K2 VALUES ('abc')");
    const QString invalid = QStringLiteral("!ORA-01722: invalid number");
    struct Case {
        const char* sql;
        QString expected;
    };
    // n = ' 5.0 ' matches 5 once the text is read as a number. v = 5 matches '5.0', and v > 5
    // matches '06' read as 6. v = '5' compares two texts and so matches nothing. K2's 'abc' cannot
    // be read as a number, so comparing it with 5 gives ORA-01722.
    const Case cases[] = {
        {"select count(*) from kelbo.k where n = 'abc'", invalid},
        {"select count(*) from kelbo.k where n < 'abc'", invalid},
        {"select count(*) from kelbo.k where n = ' 5.0 '", "1"},
        {"select count(*) from kelbo.k k where k.n in ('5', '6')", "2"},
        {"select count(*) from kelbo.k where n between '4' and '5'", "1"},
        {"select count(*) from kelbo.k where v = 5", "1"},
        {"select count(*) from kelbo.k where v > 5", "1"},
        {"select count(*) from kelbo.k where v in (6, 7)", "1"},
        {"select count(*) from kelbo.k where v = '5'", "0"},
        {"select count(*) from kelbo.k2 where v = 5", invalid},
        {"select count(*) from kelbo.k a, kelbo.k2 b where a.n = '6' and b.v = 'abc'", "1"},
        // a column of a subquery in FROM, as the lookups search it
        {"select count(*) from (select n \"Código\" from kelbo.k) where \"Código\" = 'x'", invalid},
        {"select count(*) from (select * from kelbo.k) q where q.n = '6'", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), c.expected) << c.sql;

    struct Bound {
        const char* sql;
        QVariant value;
        QString expected;
    };
    // The same rules with the value bound to :p. The QVariant's type chooses the setter below.
    const Bound bound[] = {
        {"select count(*) from kelbo.k where n = :p", QStringLiteral("abc"), invalid},
        {"select count(*) from kelbo.k where n = :p", QStringLiteral("5"), "1"},
        {"select count(*) from kelbo.k where n in (:p, 7)", QStringLiteral("x"), invalid},
        {"select count(*) from kelbo.k where v = :p", 5, "1"},
        {"select count(*) from kelbo.k where v = :p", 6.0, "1"},
        {"select count(*) from kelbo.k where v = :p", QStringLiteral("5"), "0"},
        {"select count(*) from kelbo.k2 where v = :p", 5, invalid},
        {"select count(*) from kelbo.k2 where v = :p", QStringLiteral("abc"), "1"},
    };
    for (const Bound& b : bound) {
        // A new Query per case, so no parameter is left from the one before.
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(QString::fromUtf8(b.sql));
        // A QString binds as a string, an Int as an integer, and anything else, here only doubles,
        // as a float.
        if (b.value.metaType().id() == QMetaType::QString)
            q.paramByName("p").setString(b.value.toString());
        else if (b.value.metaType().id() == QMetaType::Int)
            q.paramByName("p").setInteger(b.value.toInt());
        else
            q.paramByName("p").setFloat(b.value.toDouble());
        QString got;
        try {
            q.open();
            got = q.field(0).asString();
        } catch (const db::Error& e) {
            got = QStringLiteral("!") + e.message();
        }
        EXPECT_EQ(got, b.expected) << b.sql << " " << b.value.toString().toStdString();
    }
    db::Query plan(QStringLiteral("ADMIN"));
    // EXPLAIN QUERY PLAN with a text bound to :p, to check that comparing N with a text still lets
    // SQLite use IX_K.
    plan.setSql("EXPLAIN QUERY PLAN select * from kelbo.k where n = :p");
    plan.paramByName("p").setString("5");
    plan.open();
    // Column index 3 of SQLite's plan rows is the detail text that names the index used.
    EXPECT_TRUE(plan.field(3).asString().contains("USING INDEX IX_K")) << plan.field(3).asString().toStdString();
}

// The forms whose value is a number compare with a text as numbers; DECODE converts its subject
// and searches to the first search's kind and a simple CASE wants one kind; IN is exact.
TEST_F(Dialect, FormsCompareByTheKindOfTheirValue)
{
    // A single row (5, 'abc'), so each count is 0 or 1. V cannot be read as a number.
    exec("CREATE TABLE KELBO.F (N NUMBER(5), V VARCHAR2(10))");
    exec("INSERT INTO KELBO.F VALUES (5, 'abc')");
    const QString invalid = QStringLiteral("!ORA-01722: invalid number");
    struct Case {
        const char* sql;
        QString expected;
    };
    // NVL, COALESCE, CASE, scalar subqueries and derived columns with numeric values read '5.0' as
    // 5. DECODE converts to the first search's kind: decode(5, '5.0') compares the text '5' with
    // '5.0' and gives 'n', while decode('5.0', 5) reads 5 and gives 'y'. A simple CASE mixing
    // kinds gives ORA-00932. The IN cases differ beyond a double's precision, so only an exact
    // comparison separates them. NOT IN with a NULL in its list counts nothing.
    const Case cases[] = {
        {"select count(*) from dual where nvl(5, 1) = '5.0'", "1"},
        {"select count(*) from dual where coalesce(null, 5) = '5.0'", "1"},
        {"select count(*) from dual where case when 1 = 1 then 5 end = '5.0'", "1"},
        {"select count(*) from dual where (select 5 from dual) = '5.0'", "1"},
        {"select count(*) from kelbo.f where n = (select max(v) from kelbo.f)", invalid},
        {"select count(*) from (select 5 x from dual) where x = '5.0'", "1"},
        {"select count(*) from (select n + 0 x from kelbo.f) where x = '5.0'", "1"},
        {"select count(*) from (select 5 x from dual union select 6 from dual) where x = '6.0'", "1"},
        {"select count(*) from dual where round(5.4) in ('5')", "1"},
        {"select count(*) from dual where trunc(5.7) = '5.0'", "1"},
        {"select count(*) from dual where '5.0' in (2 + 3)", "1"},
        {"select count(*) from dual where '5.0' in (select 5 from dual)", "1"},
        {"select count(*) from kelbo.f where n in (select '5.0' from dual)", "1"},
        {"select count(*) from kelbo.f where n in (select v from kelbo.f)", invalid},
        {"select decode(5, '5.0', 'y', 'n') from dual", "n"},
        {"select decode(5, '5', 'y', 'n') from dual", "y"},
        {"select decode('5.0', 5, 'y', 'n') from dual", "y"},
        {"select decode('abc', 5, 'y', 'n') from dual", invalid},
        {"select case 5 when '5.0' then 1 end from dual", "!ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
        {"select case 'a' when 1 then 1 end from dual", "!ORA-00932: inconsistent datatypes: expected CHAR got NUMBER"},
        {"select case 5 when 5.0 then 1 end from dual", "1"},
        // IN and NOT IN compare exactly, as = does
        {"select count(*) from dual where 0.1000000000000000001 in (0.1)", "0"},
        {"select count(*) from dual where 0.1 in (0.1000000000000000001, 0.1)", "1"},
        {"select count(*) from dual where 12345678901234567.5 in (12345678901234567.4)", "0"},
        {"select count(*) from dual where 12345678901234567.5 not in (12345678901234567.4)", "1"},
        {"select count(*) from dual where 12345678901234567.5 not in (12345678901234567.4, null)", "0"},
        {"select count(*) from dual where '12345678901234567.5' in (12345678901234567.5)", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST_F(Dialect, CatalogueChangesReachOtherConnections)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    // Runs DOBRO on the logged-on connection while the body still multiplies by 2, giving 10.
    q.setSql("select kelbo.dobro(5) from dual");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 10);
    // The body is changed through the admin connection. Reopening the same query on the other
    // connection must use the new body, so 5 becomes 15.
    exec("update sys_routines set body = 'SELECT :P_N * 3 FROM dual' where name = 'DOBRO'");
    q.close();
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 15);
}

TEST_F(Dialect, DeepNestingFailsInsteadOfExhaustingTheStack)
{
    // 200000 nested parentheses, far beyond the limit of 1000, must end with ORA-00036 rather than
    // deep recursion.
    const std::string parens = "select " + std::string(200000, '(') + "1" + std::string(200000, ')') + " from dual";
    EXPECT_EQ(result(QString::fromStdString(parens)), "!ORA-00036: maximum number of nesting levels (1000) exceeded");
    std::string blocks;
    // 2000 nested BEGIN ... END blocks, twice the limit, must fail the same way.
    for (int i = 0; i < 2000; ++i)
        blocks += "BEGIN ";
    for (int i = 0; i < 2000; ++i)
        blocks += "END; ";
    EXPECT_EQ(result(QString::fromStdString(blocks)), "!ORA-00036: maximum number of nesting levels (1000) exceeded");
}

TEST_F(Dialect, EmptyStatementFailsOnEveryPath)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    // Each empty form is tried with open and with execSQL, so both ways of running a statement
    // refuse it.
    for (const char* sql : {";", "  ; -- x", "\n;\n"}) {
        q.setSql(sql);
        EXPECT_THROW(q.open(), db::Error) << sql;
        EXPECT_THROW(q.execSQL(), db::Error) << sql;
    }
}

// The subject is evaluated once per row, and nested DECODEs translate into text linear in theirs.
TEST_F(Dialect, DecodeEvaluatesItsSubjectOnce)
{
    // Over 400 rows, abs(random()) % 2 is 0 or 1. A row reaches the default 'x' only if the
    // subject is drawn again for the second search, so a count of 0 shows one draw per row.
    EXPECT_EQ(result("with recursive n(i) as (select 1 from dual union all select i + 1 from n where i < 400) "
                     "select count(*) from (select decode(abs(random()) % 2, 0, 'a', 1, 'b', 'x') v from n) "
                     "where v = 'x'"),
              "0");

    // A catalogue in which findRoutine finds no name. routine() throws, so the test fails loudly
    // if translate asks for a routine.
    struct NoRoutines : db::detail::Catalogue {
        int findRoutine(std::string_view, std::string_view, std::string_view) override { return -1; }
        const db::detail::Routine& routine(int) override { throw std::logic_error("no routines"); }
    } none;
    // Builds six nested levels, each DECODE(e, 1, 10, 2, 20, ..., 8, 80, 0) with the previous
    // level as its subject, starting from "1".
    std::string e = "1";
    for (int depth = 0; depth < 6; ++depth) {
        std::string d = "DECODE(" + e;
        for (int pair = 1; pair <= 8; ++pair)
            d += ", " + std::to_string(pair) + ", " + std::to_string(pair * 10);
        e = d + ", 0)";
    }
    const std::string sql = "SELECT " + e + " FROM dual";
    const db::detail::Program p = db::detail::translate(sql, none);
    // The whole SELECT must come out as a single step.
    ASSERT_EQ(p.steps.size(), 1u);
    // Copying the subject once per search would multiply its text by about eight at each of the
    // six levels, far past ten times the source.
    EXPECT_LT(p.steps[0].sql.size(), 10 * sql.size());
    // The innermost DECODE maps 1 to 10. The next sees 10, which matches none of 1 to 8, and gives
    // its default 0. Every outer level then maps 0 to 0.
    EXPECT_EQ(result(QString::fromStdString(sql)), "0");
}

TEST_F(Dialect, OuterJoinMarksAndRownum)
{
    // A has ids 1 to 3, B has rows for a1 and a2, and C has a row only for b1, so the chain ends
    // at a different depth for each row of a.
    exec("CREATE TABLE KELBO.A (ID NUMBER, V VARCHAR2(5))");
    exec("CREATE TABLE KELBO.B (ID NUMBER, AID NUMBER, W VARCHAR2(5))");
    exec("CREATE TABLE KELBO.C (ID NUMBER, BID NUMBER, X VARCHAR2(5))");
    exec("INSERT INTO KELBO.A VALUES (1, 'a1')");
    exec("INSERT INTO KELBO.A VALUES (2, 'a2')");
    exec("INSERT INTO KELBO.A VALUES (3, 'a3')");
    exec("INSERT INTO KELBO.B VALUES (10, 1, 'b1')");
    exec("INSERT INTO KELBO.B VALUES (20, 2, 'b2')");
    exec("INSERT INTO KELBO.C VALUES (100, 10, 'c1')");
    // The rows of a query on a, b and c, as one text.
    const auto rows = [](const char* where) {
        // FROM lists a, c, b out of join order. A missing row appears as an empty part because ||
        // treats NULL as ''. group_concat joins the rows in order of a.id.
        return "select group_concat(t, ',') from (select a.v || ':' || b.w || ':' || c.x t"
               " from kelbo.a a, kelbo.c c, kelbo.b b where " +
               std::string(where) + " order by a.id)";
    };
    struct Case {
        std::string sql;
        const char* expected;
    };
    // With b.w(+) = 'b2' inside the join, a1's b1 no longer joins, so a1 keeps no b and no c:
    // "a1::". Unmarked, b.w = 'b1' filters out every other row. A mark needs a qualified column,
    // and only one table per predicate. A mark inside a literal or a comment is text.
    const Case cases[] = {
        // A chain listed out of order: c hangs on b, b on a.
        {rows("c.bid(+) = b.id and b.aid(+) = a.id"), "a1:b1:c1,a2:b2:,a3::"},
        {rows("c.bid (+) = b.id and b.aid( + ) = a.id"), "a1:b1:c1,a2:b2:,a3::"},
        // A marked constant condition belongs to the join; an unmarked one filters the rows.
        {rows("c.bid(+) = b.id and b.aid(+) = a.id and b.w(+) = 'b2'"), "a1::,a2:b2:,a3::"},
        {rows("c.bid(+) = b.id and b.aid(+) = a.id and b.w = 'b1'"), "a1:b1:c1"},
        {rows("c.bid(+) = b.id and b.aid(+) = a.id and a.id between 2 and 3"), "a2:b2:,a3::"},
        // Marks in a nested query are that query's; literals and comments keep theirs.
        {"select count(*) from kelbo.a a where exists (select 1 from kelbo.b b, kelbo.c c"
         " where c.bid(+) = b.id and b.aid = a.id)",
         "2"},
        {"select '(+)' /* a.id(+) */ from dual", "(+)"},
        {"select 1 from kelbo.a a, kelbo.b b where aid(+) = a.id",
         "!ORA-01468: an outer-join mark needs a column qualified by its table: AID"},
        {"select 1 from kelbo.a a, kelbo.b b where a.id(+) = b.aid(+)",
         "!ORA-01468: a predicate may reference only one outer-joined table"},
        {"select 1 from kelbo.a a, kelbo.b b where a.id(+) = b.aid and b.aid(+) = a.id",
         "!ORA-01416: two tables cannot be outer-joined to each other"},
        {"select 1 from kelbo.a a join kelbo.b b on b.aid = a.id, kelbo.c c where c.bid(+) = b.id",
         "!ORA-25156: old style outer join (+) cannot be used with ANSI joins"},
        // ROWNUM numbers the rows as the block produces them.
        {"select group_concat(r, ',') from (select rownum r from kelbo.a)", "1,2,3"},
        {"select count(*) from (select rownum r, v from kelbo.a) where r = 3", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromStdString(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

// A subquery that stands for a value fails with ORA-01427 on a second row, wherever it stands;
// one row gives its value and none NULL. Subqueries that are tables or lists are not touched.
TEST_F(Dialect, ScalarSubqueryOfSeveralRowsFailsWithOra01427)
{
    // p = 1 has one code and p = 2 has two, so a subquery on p = 2 returns two rows. Both PROD
    // rows start with EAN NULL.
    exec("CREATE TABLE KELBO.EAN (P NUMBER, CODIGO VARCHAR2(13))");
    exec("INSERT INTO KELBO.EAN VALUES (1, '7890000000011')");
    exec("INSERT INTO KELBO.EAN VALUES (2, '7890000000028')");
    exec("INSERT INTO KELBO.EAN VALUES (2, '7890000000035')");
    exec("CREATE TABLE KELBO.PROD (P NUMBER, EAN VARCHAR2(13))");
    exec("INSERT INTO KELBO.PROD VALUES (1, NULL)");
    exec("INSERT INTO KELBO.PROD VALUES (2, NULL)");
    const QString many = QStringLiteral("!ORA-01427: single-row subquery returns more than one row");
    struct Case {
        const char* sql;
        QString expected;
    };
    // DISTINCT, GROUP BY, MAX and UNION bring p = 2 down to one row and are accepted. A HAVING
    // that keeps no row gives NULL, and NULL || 'x' is 'x'. Joins, UNION ALL and rownum <= 2 leave
    // two rows and fail. IN, EXISTS and FROM subqueries may return many rows.
    const Case cases[] = {
        {"select (select codigo from kelbo.ean e where e.p = 1) from dual", "7890000000011"},
        {"select (select codigo c from kelbo.ean e where e.p = 1) || '' from dual", "7890000000011"},
        {"select nvl((select codigo from kelbo.ean e where e.p = 3), 'none') from dual", "none"},
        {"select (select codigo from kelbo.ean e where e.p = 2) from dual", many},
        {"select substr(nvl((select e.codigo from kelbo.ean e where e.p = p.p), ' '), 1, 13) from kelbo.prod p "
         "order by p.p desc",
         many},
        {"select count(*) from kelbo.prod p where (select codigo from kelbo.ean e where e.p = p.p) is not null",
         many},
        {"select count(*) from kelbo.prod p where p.p = 1 and (select codigo from kelbo.ean e where e.p = p.p) = "
         "'7890000000011'",
         "1"},
        {"select (select max(codigo) from kelbo.ean e where e.p = 2) from dual", "7890000000035"},
        {"select (select distinct p from kelbo.ean e where e.p = 2) from dual", "2"},
        {"select (select p from kelbo.ean e where e.p = 2 group by p) from dual", "2"},
        {"select (select count(*) from kelbo.ean e where e.p = 2 having count(*) > 5) || 'x' from dual", "x"},
        {"select (select dummy from dual union all select 'Y' from dual) from dual", many},
        {"select (select d.dummy from dual d where d.dummy = 'X') from dual", "X"},
        {"select (select dummy from dual, kelbo.ean) from dual", many},
        {"select (select e.codigo from dual join kelbo.ean e on e.p = 2) from dual", many},
        {"select (select e.codigo from dual left join kelbo.ean e on e.p = 1) from dual", "7890000000011"},
        {"select (select dummy from dual union select 'X' from dual) from dual", "X"},
        {"select (select p from (select p from kelbo.ean order by p desc) where rownum <= 2) from dual", many},
        {"select (select p from (select p from kelbo.ean order by p desc) where rownum <= 1) from dual", "2"},
        // tables and lists
        {"select count(*) from kelbo.ean where p in (select p from kelbo.ean)", "3"},
        {"select count(*) from kelbo.ean e where exists (select 1 from kelbo.ean x where x.p = e.p)", "3"},
        {"select count(*) from kelbo.prod p, (select p from kelbo.ean) e where e.p = p.p", "3"},
        {"select count(*) from (select p from kelbo.ean)", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), c.expected) << c.sql;
    // The UPDATE fails on p = 2, whose subquery returns two rows.
    EXPECT_THROW(exec("UPDATE KELBO.PROD SET EAN = (SELECT CODIGO FROM KELBO.EAN E WHERE E.P = KELBO.PROD.P)"), db::Error);
    // Not even p = 1's row was written, so the failed UPDATE left every row unchanged.
    EXPECT_EQ(result("select count(*) from kelbo.prod where ean is not null"), "0");
    // Restricted to p = 1, the subquery returns one row and the UPDATE succeeds.
    exec("UPDATE KELBO.PROD SET EAN = (SELECT CODIGO FROM KELBO.EAN E WHERE E.P = KELBO.PROD.P) WHERE P = 1");
    EXPECT_EQ(result("select ean from kelbo.prod where p = 1"), "7890000000011");
}

// What a console user writes first: ROWNUM in WHERE as a limit, DATE literals and TO_DATE with
// the masks TO_CHAR writes; what cannot be done as Oracle does it is refused by name.
TEST_F(Dialect, RownumDateLiteralsAndToDate)
{
    // Five rows with p from 1 to 5, plus a second p = 2 row, six in all.
    exec("CREATE TABLE KELBO.RN (P NUMBER, C VARCHAR2(13))");
    for (int i = 1; i <= 5; ++i)
        exec(QStringLiteral("INSERT INTO KELBO.RN VALUES (%1, 'c%1')").arg(i));
    exec("INSERT INTO KELBO.RN VALUES (2, 'd2')");
    const QString unsupported = QStringLiteral(
        "!ORA-03001: unimplemented feature: ROWNUM in WHERE is supported only as ROWNUM <= n, ROWNUM < n or "
        "ROWNUM = n, joined by AND, in a query without ORDER BY, GROUP BY, DISTINCT, aggregates or set operators "
        "(order in a subquery and limit outside it)");
    struct Case {
        const char* sql;
        QString expected;
    };
    // rownum = 1 takes one row, while rownum = 2 and rownum <= 0 take none. The unsupported forms
    // are refused with the full ORA-03001 text. max(rownum) over the whole table is 6. A DATE
    // literal must be in the fixed YYYY-MM-DD form. TO_DATE without a mask reads DD/MM/YYYY
    // HH24:MI:SS. MM also accepts a month's name, and MON requires a valid one.
    const Case cases[] = {
        {"select count(*) from (select p from kelbo.rn where rownum <= 2)", "2"},
        {"select count(*) from (select p from kelbo.rn where p > 1 and rownum < 3 and p < 5)", "2"},
        {"select count(*) from (select p from kelbo.rn where rownum = 1)", "1"},
        {"select count(*) from (select p from kelbo.rn where rownum = 2)", "0"},
        {"select count(*) from (select p from kelbo.rn where rownum <= 0)", "0"},
        {"select length((select c from kelbo.rn r where r.p = 2 and rownum = 1)) from dual", "2"},
        {"select p from kelbo.rn where rownum > 1", unsupported},
        {"select p from kelbo.rn where p = 1 or rownum <= 1", unsupported},
        {"select p from kelbo.rn where rownum <= 2 order by p", unsupported},
        {"select count(*) from kelbo.rn where rownum <= 2", unsupported},
        {"select distinct p from kelbo.rn where rownum <= 2", unsupported},
        {"update kelbo.rn set p = 0 where rownum <= 1", unsupported},
        {"select max(r) from (select rownum r from kelbo.rn)", "6"},
        {"select date '2026-01-31' from dual", "2026-01-31 00:00:00"},
        {"select date '2026-03-01' - date '2026-02-01' from dual", "28"},
        {"select date '2026-02-30' from dual", "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select date '2026-1-1' from dual", "!ORA-01861: literal does not match format string"},
        {"select to_date('31/01/2026', 'DD/MM/YYYY') from dual", "2026-01-31 00:00:00"},
        {"select to_date('31/01/2026 13:45:10') from dual", "2026-01-31 13:45:10"},
        {"select to_date('2026-01-31 13:45', 'YYYY-MM-DD HH24:MI:SS') from dual", "2026-01-31 13:45:00"},
        {"select to_date('15-jan-2026', 'DD-MON-YYYY') + 1 from dual", "2026-01-16 00:00:00"},
        {"select to_char(to_date('20260131', 'YYYYMMDD'), 'DD/MM/YYYY') from dual", "31/01/2026"},
        {"select count(*) from dual where to_date('01/02/2026', 'DD/MM/YYYY') > date '2026-01-31'", "1"},
        {"select to_date('31/02/2026', 'DD/MM/YYYY') from dual", "!ORA-01839: date not valid for month specified"},
        {"select to_date('x', 'DD') from dual",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select to_date('01/01/2026 10', 'DD/MM/YYYY') from dual",
         "!ORA-01830: date format picture ends before converting entire input string"},
        {"select to_date('2026', 'RRRR') from dual", "!ORA-01821: date format not recognized"},
        {"select to_date('13/13/2026', 'DD/MM/YYYY') from dual", "!ORA-01843: not a valid month"},
        // a non-digit anywhere in a field of digits; MM takes a month's name, MON its whole name
        {"select to_date('2026-0x-02', 'YYYY-MM-DD') from dual",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select to_date('2026-01-0x', 'YYYY-MM-DD') from dual",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select to_date('20x6-01-02', 'YYYY-MM-DD') from dual",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select to_date('2026-1-2', 'YYYY-MM-DD') from dual", "2026-01-02 00:00:00"},
        {"select to_date('01/02/2026 9h30', 'DD/MM/YYYY HH24\"h\"MI') from dual", "2026-02-01 09:30:00"},
        {"select to_date('01/JAN/2024', 'DD/MM/YYYY') from dual", "2024-01-01 00:00:00"},
        {"select to_date('01/february/2024', 'DD/MM/YYYY') from dual", "2024-02-01 00:00:00"},
        {"select to_date('1March2024', 'DDMONYYYY') from dual", "2024-03-01 00:00:00"},
        {"select to_date('01/JAX/2024', 'DD/MON/YYYY') from dual", "!ORA-01843: not a valid month"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), c.expected) << c.sql;
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    // The limit bound as a float parameter, on a logged-on connection, must keep exactly 3 of the
    // 6 rows.
    q.setSql("select p from kelbo.rn where rownum <= :n");
    q.paramByName("n").setFloat(3);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

// A character value compared with a number is read as a number, as Oracle compares them (a text
// that is none fails with ORA-01722); two texts still compare as texts, two numbers as numbers.
TEST_F(Dialect, TextComparedWithANumber)
{
    exec("CREATE TABLE KELBO.TN (T VARCHAR2(5), N NUMBER)");
    exec("INSERT INTO KELBO.TN VALUES ('10', 10)");
    const QString invalid = QStringLiteral("!ORA-01722: invalid number");
    struct Case {
        const char* sql;
        QString expected;
    };
    // '10' > 9 is numeric and true, while '10' > '9' compares texts and is false. '5' = '5.0' is
    // false between two texts. Mixed with a number, a text that is no number gives ORA-01722, even
    // as one member of an IN list. '' is NULL, so '' = 5 counts nothing and raises no error.
    const Case cases[] = {
        {"select count(*) from dual where '5' = 5", "1"},
        {"select count(*) from dual where 5 = '5.0'", "1"},
        {"select count(*) from dual where '10' > 9", "1"},
        {"select count(*) from dual where 9 < ' 10'", "1"},
        {"select count(*) from dual where 2 in ('2', '3')", "1"},
        {"select count(*) from dual where 4 not in ('2', '3')", "1"},
        {"select count(*) from dual where '3' in (2, 3)", "1"},
        {"select count(*) from dual where 5 between '1' and '10'", "1"},
        {"select count(*) from dual where '5' between 1 and 10", "1"},
        {"select count(*) from dual where to_char(5) = 5", "1"},
        {"select count(*) from dual where substr('x12', 2) = 12", "1"},
        {"select count(*) from dual where length('abc') = '3'", "1"},
        {"select count(*) from dual where 'a' = 5", invalid},
        {"select count(*) from dual where 2 in ('x', '2')", invalid},
        {"select count(*) from dual where 5 between 'a' and 10", invalid},
        // two texts, two numbers, a column: as they were
        {"select count(*) from dual where '10' > '9'", "0"},
        {"select count(*) from dual where '5' = '5.0'", "0"},
        {"select count(*) from dual where 10 > 9", "1"},
        {"select count(*) from kelbo.tn where n = '10'", "1"},
        {"select count(*) from kelbo.tn where t = '10'", "1"},
        {"select count(*) from dual where 'a' in ('a', 'b')", "1"},
        {"select count(*) from dual where '' = 5", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

// The query forms of ROWNUM, after a WITH clause as without one; a parenthesised query block as a
// statement or a member of a set operation; TRIM as Oracle writes it.
TEST_F(Dialect, WithRownumQueryBlocksAndTrim)
{
    exec("CREATE TABLE KELBO.WR (X NUMBER)");
    // Inserted as 3, 1, 2 so that the ORDER BY in the cases, not the insertion order, decides
    // which row ROWNUM takes first.
    for (int i : {3, 1, 2})
        exec(QStringLiteral("INSERT INTO KELBO.WR VALUES (%1)").arg(i));
    const QString unsupported = QStringLiteral(
        "!ORA-03001: unimplemented feature: ROWNUM in WHERE is supported only as ROWNUM <= n, ROWNUM < n or "
        "ROWNUM = n, joined by AND, in a query without ORDER BY, GROUP BY, DISTINCT, aggregates or set operators "
        "(order in a subquery and limit outside it)");
    struct Case {
        const char* sql;
        QString expected;
    };
    // ORDER BY inside the subquery with ROWNUM outside is accepted, even after WITH, while ROWNUM
    // beside ORDER BY at one level is refused. Extra parentheses around a query act as one pair.
    // TRIM with both 'x' from 'xxxx' empties the text and so gives NULL. trim(0 from 1000) gives
    // 1. A whole number written with an exponent is printed with every digit.
    const Case cases[] = {
        {"with c as (select x from kelbo.wr) select x from (select x from c order by x) where rownum = 1", "1"},
        {"with c as (select x from kelbo.wr) select x from (select x from c order by x desc) where rownum <= 1", "3"},
        {"with c as (select x from kelbo.wr) select count(*) from (select x from c where rownum < 3)", "2"},
        {"select (with c as (select x from kelbo.wr order by x) select x from c where rownum = 1) from dual", "1"},
        {"with c as (select x from kelbo.wr) select x from c where rownum = 1 order by x", unsupported},
        {"(select 3 from dual)", "3"},
        {"(select 3 from dual);", "3"},
        {"select count(*) from (select 1 from dual union (select 2 from dual))", "2"},
        {"select count(*) from (select 1 from dual union all (select 1 from dual))", "2"},
        {"select count(*) from ((select 1 from dual) union (select 2 from dual))", "2"},
        {"select max(x) from ((select x from kelbo.wr order by x) union all (select 0 from dual))", "3"},
        // a query in more parentheses than one stands as in one
        {"select a from ((select 6 a from dual))", "6"},
        {"select count(*) from ( ((select x from kelbo.wr)) )", "3"},
        {"((select 5 a from dual));", "5"},
        {"select max(n) from (select 1 n from dual union (((select 2 from dual))))", "2"},
        {"select count(*) from (((select 1 from dual)) union ((select 2 from dual)))", "2"},
        {"select max(x) from kelbo.wr where x in ((select 2 from dual))", "2"},
        {"select ((1 + 2)) * 2 from dual", "6"},
        {"select trim(both 'x' from 'xxaxx') from dual", "a"},
        {"select trim(leading 'x' from 'xxaxx') from dual", "axx"},
        {"select trim(trailing 'x' from 'xxaxx') from dual", "xxa"},
        {"select trim('x' from 'xxaxx') from dual", "a"},
        {"select '[' || trim(leading from '  a  ') || ']' from dual", "[a  ]"},
        {"select '[' || trim(from '  a  ') || ']' from dual", "[a]"},
        {"select trim(' a ') from dual", "a"},
        {"select trim(0 from 1000) from dual", "1"},
        {"select trim(both 'x' from 'xxxx') from dual", "<null>"},
        {"select trim(both null from 'xax') from dual", "<null>"},
        {"select trim(both 'xy' from 'xax') from dual", "!ORA-30001: trim set should have only one character"},
        {"select trim('xax', 'x') from dual", "!ORA-00907: missing right parenthesis"},
        {"select ltrim('xxa', 'x') || rtrim('axx', 'x') from dual", "aa"},
        // a whole number written with an exponent is exact, as written out
        {"select to_char(4.35619602656805e16) from dual", "43561960265680500"},
        {"select to_char(435619602656805e2) from dual", "43561960265680500"},
        {"select to_char(-4.35619602656805E16) from dual", "-43561960265680500"},
        {"select to_char(1.5e-1) from dual", ".15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result(QString::fromUtf8(c.sql)), c.expected) << c.sql;
    db::Query q("ADMIN");
    // The doubly parenthesised query must still name its column.
    q.setSql("select * from ((select 6 a from dual))");
    q.open();
    // The alias a is reported as "A", upper-cased.
    EXPECT_EQ(q.field(0).displayName(), QStringLiteral("A"));
}

// TRUNCATE TABLE, RENAME and an index named on its table's owner, as Oracle writes them; what
// the engine does not take (COMMENT, GRANT, REVOKE, SQLite's END) is refused before it runs, and a
// logged-on user may define nothing.
TEST_F(Dialect, DefinitionsAsOracleWritesThem)
{
    // One table with one row. The cases below rename it to dg, and the later cases name it dg.
    exec("CREATE TABLE KELBO.DF (X NUMBER)");
    exec("INSERT INTO KELBO.DF VALUES (1)");
    // Runs sql on the named connection and returns the error message, or an empty QString if it
    // ran.
    const auto error = [](const QString& database, const QString& sql) {
        db::Query q(database);
        q.setSql(sql);
        try {
            q.execSQL();
        } catch (const db::Error& e) {
            return e.message();
        }
        return QString();
    };
    struct Case {
        const char* sql;
        const char* expected;  // the start of the error, or "" and the count of the rows after it
        // The default check counts the rows of kelbo.df, and rows defaults to "", which only cases
        // that succeed compare against.
        const char* check = "select count(*) from kelbo.df";
        const char* rows = "";
    };
    // The cases run in order and build on each other: TRUNCATE empties df, two indexes are added,
    // then df becomes dg for the rest. The unique-index check expects 3 schema entries for table
    // DF, the table and its two indexes. What the engine does not take is refused with ORA-03001
    // or ORA-00900, including SQLite's own END.
    const Case cases[] = {
        {"truncate table kelbo.df", "", "select count(*) from kelbo.df", "0"},
        {"create index df_x on kelbo.df (x)", "", "select count(*) from kelbo.sqlite_schema where name = 'df_x'", "1"},
        {"create unique index kelbo.df_u on kelbo.df (x)", "", "select count(*) from kelbo.sqlite_schema where tbl_name = 'DF'", "3"},
        {"rename df to dg", "", "select count(*) from kelbo.dg", "0"},
        {"rename kelbo.dg to dh", "ORA-01765: specifying owner's name of the table is not allowed"},
        {"rename dg dh", "ORA-00946: missing TO keyword"},
        {"truncate kelbo.dg", "ORA-03290: invalid truncate command - missing CLUSTER or TABLE keyword"},
        {"truncate table kelbo.dg drop storage", "ORA-00922: missing or invalid option"},
        {"create index kelbo_fis.df_z on kelbo.dg (x)", "ORA-03001: unimplemented feature: an index in another schema"},
        {"comment on table kelbo.dg is 'x'", "ORA-03001: unimplemented feature: COMMENT"},
        {"grant select on kelbo.dg to teste", "ORA-03001: unimplemented feature: GRANT"},
        {"revoke select on kelbo.dg from teste", "ORA-03001: unimplemented feature: REVOKE"},
        {"end", "ORA-00900: invalid SQL statement"},
        {"end transaction;", "ORA-00900: invalid SQL statement"},
    };
    for (const Case& c : cases) {
        const QString got = error(QStringLiteral("ADMIN"), QString::fromUtf8(c.sql));
        // A non-empty expectation need only begin the message, so text added after the code does
        // not break the case.
        if (*c.expected) {
            EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.expected))) << c.sql << ": " << got.toStdString();
            continue;
        }
        // An empty expectation requires success and then compares the check query's result with
        // rows.
        EXPECT_EQ(got, QString()) << c.sql;
        EXPECT_EQ(result(QString::fromUtf8(c.check)), QString::fromUtf8(c.rows)) << c.sql;
    }
    // On a logged-on user's connection, TRUNCATE, RENAME and CREATE INDEX are each refused with
    // ORA-01031.
    auto d = logon("Data_Base");
    for (const char* sql : {"truncate table kelbo.dg", "rename dg to dh", "create index dg_x on kelbo.dg (x)"})
        EXPECT_EQ(error(QStringLiteral("Data_Base"), QString::fromUtf8(sql)), "ORA-01031: insufficient privileges") << sql;
}
