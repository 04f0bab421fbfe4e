// Sessions, databases, handles, queries, parameters and fields of the engine.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/connection/Connection.h"
#include "tests/platform/db/RawCall.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

using db::Error;

using Engine = DbFixture;

TEST_F(Engine, DatabaseNamesMatchWithoutCase)
{
    EXPECT_EQ(db::Session::defaultSession().findDatabase("admin"), admin.get());
    EXPECT_EQ(db::Session::defaultSession().name(), "Default");
    EXPECT_EQ(errorOf([] { db::Database dup("Admin"); }), "Duplicate database name 'Admin'");
}

TEST_F(Engine, ParamsAreNameValueLines)
{
    auto d = logon("Data_Base");
    EXPECT_EQ(d->param("server name"), dir.path());
    EXPECT_TRUE(d->param("LANGUAGE").isEmpty());
    d->open();
    EXPECT_EQ(errorOf([&] { d->setParams({}); }), "Cannot perform this operation on an open database");
}

TEST_F(Engine, LogonChecksUserAndPassword)
{
    auto d = logon("Data_Base", "errada");
    bool ran = false;
    d->setAfterConnect([&](db::Database&) { ran = true; });
    EXPECT_EQ(errorOf([&] { d->open(); }), "ORA-01017: invalid username/password; logon denied");
    EXPECT_FALSE(d->connected());
    EXPECT_FALSE(ran);
    d->setParams({"SERVER NAME=" + dir.path() + "/nothing", "USER NAME=TESTE", "PASSWORD=segredo"});
    EXPECT_EQ(errorOf([&] { d->open(); }), "ORA-12154: TNS:could not resolve the connect identifier specified");
}

TEST_F(Engine, AfterConnectRunsOnOwnConnectionOnly)
{
    auto host = logon("Host");
    auto module = logon("Data_Base");
    int runs = 0;
    module->setAfterConnect([&](db::Database& self) {
        ++runs;
        EXPECT_TRUE(self.connected());
    });
    host->open();
    module->adoptHandle(host->handle());
    EXPECT_TRUE(module->connected());
    EXPECT_EQ(runs, 0);
    module->releaseHandle();
    EXPECT_FALSE(module->connected());
    EXPECT_TRUE(host->connected());

    // A query on a closed database opens it, and the handler runs.
    db::Query q("data_base");
    q.setSql("select user \"USER\" from dual");
    q.open();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q.fieldByName("user").asString(), "TESTE");
}

TEST_F(Engine, FailingAfterConnectLeavesConnectionOpen)
{
    auto d = logon("Data_Base");
    d->setAfterConnect([](db::Database& self) {
        db::Query q(self);
        q.setSql("SET ROLE KELBO_USER IDENTIFIED BY wrong");
        q.execSQL();
    });
    db::Query q("Data_Base");
    q.setSql("select 1 from dual");
    EXPECT_EQ(errorOf([&] { q.open(); }), "ORA-01979: missing or invalid password for role 'KELBO_USER'");
    EXPECT_TRUE(d->connected());
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(Engine, HandlesBelongToTheirSession)
{
    db::Session other("Other");
    auto host = logon("Host");
    host->open();
    db::Database foreign("Data_Base", &other);
    foreign.setDriverName("ORACLE");
    EXPECT_EQ(errorOf([&] { foreign.adoptHandle(host->handle()); }), "Database handle owned by a different session");
    EXPECT_FALSE(foreign.connected());
}

TEST_F(Engine, ClosingTheOwnerClosesAdoptersAndTheirQueries)
{
    auto host = logon("Host");
    auto module = logon("Data_Base");
    host->open();
    module->adoptHandle(host->handle());
    db::Query q("Data_Base");
    q.setSql("select 1 x from dual");
    q.open();
    EXPECT_EQ(module->dataSetCount(), 1);
    host->close();
    EXPECT_FALSE(module->connected());
    EXPECT_FALSE(q.isActive());
}

TEST_F(Engine, CloseClosesDataSets)
{
    db::Query q("ADMIN");
    q.setSql("select 1 x from dual");
    q.open();
    ASSERT_TRUE(q.isActive());
    admin->closeDataSets();
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(admin->dataSetCount(), 0);
}

TEST_F(Engine, ParametersParsedFromText)
{
    struct Case {
        QStringList sql;
        QStringList occurrences;
        int bindings;
    };
    const Case cases[] = {
        {{"select :a, :b, :A from dual"}, {"a", "b", "A"}, 2},
        {{"select ':x' from dual where 1 = :Y"}, {"Y"}, 1},
        {{"select \"a:b\" from t -- :c", "where x = :d /* :e */"}, {"d"}, 1},
        {{"select kelbo.pkg_erro.mensagem_erro(:1) mensagem from dual"}, {"1"}, 1},
        {{"BEGIN x := :v; END;"}, {"v"}, 1},
    };
    for (const Case& c : cases) {
        db::Query q("ADMIN");
        q.setSql(c.sql);
        QStringList got;
        for (int i = 0; i < q.paramCount(); ++i)
            got << q.paramName(i);
        EXPECT_EQ(got, c.occurrences) << c.sql.join('\n').toStdString();
        EXPECT_EQ(q.bindingCount(), c.bindings);
    }
}

TEST_F(Engine, NameUsedTwiceIsBoundOnce)
{
    db::Query q("ADMIN");
    q.setSql({"select :valor + :VALOR soma, :Texto t", "from dual"});
    q.paramByName("valor").setFloat(1.5);
    q.paramByName("TEXTO").setString("abc");
    EXPECT_EQ(&q.param(0), &q.param(1));
    q.open();
    EXPECT_DOUBLE_EQ(q.fieldByName("SOMA").asFloat(), 3.0);
    EXPECT_EQ(q.fieldByName("t").asString(), "abc");
    EXPECT_EQ(errorOf([&] { q.paramByName("nada"); }), "Parameter 'nada' not found");
}

TEST_F(Engine, UnboundParameterFails)
{
    db::Query q("ADMIN");
    q.setSql("select :x from dual");
    EXPECT_EQ(errorOf([&] { q.open(); }), "ORA-01008: not all variables bound: 'x'");
}

TEST_F(Engine, ChangingSqlClosesAndKeepsValues)
{
    db::Query q("ADMIN");
    q.setSql("select :n n from dual");
    q.paramByName("n").setInteger(7);
    q.open();
    q.setSql("select :N * 2 n from dual");
    EXPECT_FALSE(q.isActive());
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 14);
}

TEST_F(Engine, TypedBindsAndFields)
{
    exec("CREATE TABLE KELBO.T (N NUMBER(10,2), S VARCHAR2(20), D DATE, B BLOB)");
    db::Query ins("ADMIN");
    ins.setSql("insert into kelbo.t (n, s, d, b) values (:n, :s, :d, :b)");
    ins.paramByName("n").setFloat(2.5);
    ins.paramByName("s").setString("ação");
    ins.paramByName("d").setDate(QDate(2026, 3, 1));
    ins.paramByName("b").setBlob(QByteArray("\x00\x01", 2));
    ins.execSQL();
    EXPECT_EQ(ins.rowsAffected(), 1);
    ins.paramByName("n").setInteger(3);
    ins.paramByName("s").setString("");
    ins.paramByName("d").setDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 30, 5)));
    ins.paramByName("b").setNull();
    ins.execSQL();

    db::Query q("ADMIN");
    q.setSql("select n, s, d, b from kelbo.t order by n");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldNames(), QStringList({"N", "S", "D", "B"}));
    EXPECT_EQ(q.field(0).dataType(), db::FieldType::Float);
    EXPECT_EQ(q.field(1).dataType(), db::FieldType::String);
    EXPECT_EQ(q.field(2).dataType(), db::FieldType::DateTime);
    EXPECT_EQ(q.field(3).dataType(), db::FieldType::Blob);
    EXPECT_DOUBLE_EQ(q.field(0).asFloat(), 2.5);
    EXPECT_EQ(q.field(1).asString(), QString::fromUtf8("ação"));
    EXPECT_EQ(q.field(2).asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(q.field(3).asBlob(), QByteArray("\x00\x01", 2));
    q.next();
    EXPECT_FALSE(q.eof());
    EXPECT_TRUE(q.field(1).isNull());  // '' is NULL
    EXPECT_TRUE(q.field(3).isNull());
    EXPECT_EQ(q.field(2).asDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 30, 5)));
    q.next();
    EXPECT_TRUE(q.eof());

    // Dates bound as dates compare as dates.
    db::Query between("ADMIN");
    between.setSql("select count(*) c from kelbo.t where d between :a and :b");
    between.paramByName("a").setDate(QDate(2026, 3, 1));
    between.paramByName("b").setDate(QDate(2026, 3, 1));
    between.open();
    EXPECT_EQ(between.field(0).asInteger(), 1);
}

TEST_F(Engine, NavigationAndRandomAccess)
{
    db::Query q("ADMIN");
    q.setSql("select 1 n from dual union all select 2 from dual union all select 3 from dual");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    int sum = 0;
    for (q.first(); !q.eof(); q.next())
        sum += int(q.field(0).asInteger());
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(q.field(0).asInteger(), 3);  // eof stays on the last row
    q.last();
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    EXPECT_DOUBLE_EQ(q.value(0, 0).toDouble(), 1.0);
    q.setCachedValue(0, 0, 9);
    EXPECT_EQ(q.value(0, 0).toInt(), 9);

    db::Query empty("ADMIN");
    empty.setSql("select 1 n from dual where 1 = 0");
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.field(0).isNull());
    EXPECT_EQ(errorOf([&] { empty.fieldByName("zz"); }), "Field 'zz' not found");
}

TEST_F(Engine, OpenNeedsRowsAndErrorsCarryDatabaseText)
{
    db::Query q("ADMIN");
    q.setSql("delete kelbo_fis.nada");
    EXPECT_EQ(errorOf([&] { q.open(); }), "ORA-00942: table or view does not exist: KELBO_FIS.NADA");
    exec("CREATE TABLE KELBO.X (A NUMBER)");
    q.setSql("delete kelbo.x");
    EXPECT_EQ(errorOf([&] { q.open(); }), "Error creating cursor handle");
}

TEST_F(Engine, TransactionsOnTheDatabase)
{
    exec("CREATE TABLE KELBO.X (A NUMBER)");
    admin->startTransaction();
    EXPECT_TRUE(admin->inTransaction());
    exec("insert into kelbo.x values (1)");
    admin->rollback();
    EXPECT_EQ(scalar("select count(*) from kelbo.x").toInt(), 0);
}

TEST_F(Engine, UserConnectionCannotReadHashesOrChangeCatalogue)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    q.setSql("select hash from sys_users");
    EXPECT_FALSE(errorOf([&] { q.open(); }).isEmpty());
    q.setSql("update sys_settings set value = 1");
    EXPECT_FALSE(errorOf([&] { q.execSQL(); }).isEmpty());
    q.setSql("CREATE USER X IDENTIFIED BY y");
    EXPECT_EQ(errorOf([&] { q.execSQL(); }), "ORA-01031: insufficient privileges");
    const QString hash = scalar("select hash from sys_users where name = 'TESTE'").toString();
    EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$1000$")) << hash.toStdString();
    EXPECT_EQ(hash.size(), 19 + 64);
    EXPECT_FALSE(hash.contains("segredo"));
}

// PBKDF2-HMAC-SHA256 as RFC 7914 gives it; the cost travels with each hash, so hashes of another
// cost, and the first servers' bare hex hashes of 4,096 iterations, keep logging on.
TEST_F(Engine, PasswordHashesCarryTheirCost)
{
    EXPECT_EQ(db::oracle::kPasswordIterations, 600000);
    const QString salt = QString::fromLatin1(QByteArray("salt").toHex());
    db::oracle::setPasswordIterations(1);
    EXPECT_EQ(db::oracle::hashPassword("passwd", salt),
              "pbkdf2-sha256$1$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    const QString legacy = "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";  // 4096 rounds
    EXPECT_TRUE(db::oracle::checkPassword("password", salt, legacy));
    EXPECT_FALSE(db::oracle::checkPassword("Password", salt, legacy));
    db::oracle::setPasswordIterations(1500);
    const QString stored = db::oracle::hashPassword("segredo", salt);
    db::oracle::setPasswordIterations(1000);
    EXPECT_TRUE(db::oracle::checkPassword("segredo", salt, stored));
    EXPECT_FALSE(db::oracle::checkPassword("segredo", salt, QString(stored).replace("$1500$", "$1000$")));
    EXPECT_FALSE(db::oracle::checkPassword("segredo", salt, "md5$1$" + stored.section('$', 2)));

    // an old server's user logs on with the hash it has
    exec(QStringLiteral("update sys_users set salt = '%1', hash = '%2' where name = 'TESTE'").arg(salt, legacy));
    auto d = logon("Data_Base", "password");
    EXPECT_EQ(errorOf([&] { d->open(); }), "");
}

// Only the server's owner reaches the catalogue and the schema files.
TEST_F(Engine, ServerFilesAreTheOwnersOnly)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath("srv");
    db::oracle::createServer(folder);
    EXPECT_EQ(QFileInfo(folder).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(f)).permissions(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << f.toStdString();
}

// Deny by default: after SET ROLE a logged-on connection queries and changes the schemas' rows,
// and nothing else; the catalogue keeps its settings and no other logon is locked out.
TEST_F(Engine, UserConnectionRunsOnlyWhatTheModuleNeeds)
{
    exec("CREATE TABLE KELBO.X (A NUMBER)");
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    q.setSql("SET ROLE KELBO_USER IDENTIFIED BY papel");
    q.execSQL();
    for (const char* sql : {"insert into kelbo.x values (1)", "update kelbo.x set a = 2",
                            "insert into session_context (name, value) values ('A', 1)"}) {
        q.setSql(sql);
        EXPECT_EQ(errorOf([&] { q.execSQL(); }), "") << sql;
    }
    q.setSql("select count(*), max(a), nvl(sum(a), 0), upper(substr('ab', 1, 1)), decode(1, 1, 'y') from kelbo.x");
    EXPECT_EQ(errorOf([&] { q.open(); }), "");

    const char* refused[] = {
        "PRAGMA main.user_version=42", "PRAGMA main.journal_mode=WAL", "PRAGMA main.application_id=7",
        "PRAGMA main.auto_vacuum=1", "PRAGMA main.schema_version=1", "PRAGMA main.locking_mode=EXCLUSIVE",
        "PRAGMA kelbo.user_version=1", "PRAGMA writable_schema=1", "ANALYZE main", "ANALYZE", "REINDEX",
        "select count(*) from sys_users", "select count(*) from main.sys_roles",
        "select 1 from dual where exists (select 1 from sys_users)", "select name from sqlite_master",
        "select count(*) from dbstat", "select name from pragma_table_info('sys_users')",
        "select fts3_tokenizer('simple') from dual", "select load_extension('x') from dual",
        "CREATE VIRTUAL TABLE temp.t USING fts3(x, tokenize=simple)", "CREATE TABLE kelbo.t (a)",
        "CREATE TEMP TABLE t (a)", "DROP TABLE kelbo.x", "CREATE INDEX kelbo.i ON x (a)",
        "ATTACH DATABASE 'x.db' AS X",
    };
    for (const char* sql : refused) {
        q.setSql(sql);
        EXPECT_FALSE(errorOf([&] { q.open(); }).isEmpty()) << sql;
        EXPECT_FALSE(errorOf([&] { q.execSQL(); }).isEmpty()) << sql;
    }
    EXPECT_EQ(scalar("PRAGMA main.user_version").toInt(), 0);
    EXPECT_EQ(scalar("PRAGMA main.application_id").toInt(), 0);
    EXPECT_EQ(scalar("PRAGMA main.journal_mode").toString(), QStringLiteral("wal"));
    EXPECT_EQ(scalar("select count(*) from sqlite_master where name like 'sqlite_stat%'").toInt(), 0);
    auto other = logon("Other");
    EXPECT_EQ(errorOf([&] { other->open(); }), "");
}

// The FTS3 tokenizer hook takes a code address from SQL: it is off on every connection.
TEST_F(Engine, TokenizerAddressCannotBeSet)
{
    const QString err = errorOf([&] { scalar("select fts3_tokenizer('simple', x'4141414141414141') from dual"); });
    EXPECT_FALSE(err.isEmpty());
    exec("CREATE VIRTUAL TABLE temp.t USING fts3(x)");
    exec("INSERT INTO temp.t VALUES ('a b')");
    EXPECT_EQ(scalar("select count(*) from temp.t where x match 'b'").toInt(), 1);
}

// A global temporary table holds rows per connection: no other connection reads or deletes
// them, they go when their connection closes, and a connection opened before the table was
// defined finds it at its next statement.
TEST_F(Engine, TemporaryTableRowsBelongToTheirConnection)
{
    auto a = logon("A");
    a->open();
    exec("CREATE GLOBAL TEMPORARY TABLE KELBO.T (NAME VARCHAR2(10) NOT NULL, N NUMBER) ON COMMIT PRESERVE ROWS");
    auto b = logon("B");
    b->open();
    const auto run = [](const char* database, const QString& sql) {
        db::Query q(QString::fromLatin1(database));
        q.setSql(sql);
        q.execSQL();
    };
    const auto names = [](const char* database) {
        db::Query q(QString::fromLatin1(database));
        q.setSql("select kelbo.t.name from kelbo.t order by n");
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    };
    run("A", "insert into kelbo.t (name, n) values ('a1', 1)");
    run("A", "insert into KELBO.T values ('a2', 2)");
    run("B", "insert into kelbo.t values ('b', 1)");
    run("ADMIN", "insert into kelbo.t values ('admin', 1)");
    run("B", "delete kelbo.t where name like 'a%'");
    run("A", "COMMIT");
    EXPECT_EQ(names("A"), (QStringList{"a1", "a2"}));
    EXPECT_EQ(names("B"), QStringList{"b"});
    EXPECT_EQ(names("ADMIN"), QStringList{"admin"});
    EXPECT_EQ(scalar("select count(*) from kelbo.sqlite_schema").toInt(), 0);  // no shared table
    a.reset();
    auto again = logon("A");
    again->open();
    EXPECT_TRUE(names("A").isEmpty());

    const std::pair<const char*, const char*> refused[] = {
        {"CREATE GLOBAL TEMPORARY TABLE KELBO.T (A NUMBER) ON COMMIT PRESERVE ROWS",
         "ORA-00955: name is already used by an existing object"},
        {"CREATE GLOBAL TEMPORARY TABLE KELBO.U (A NUMBER)", "ORA-00922: missing or invalid option"},
        {"CREATE GLOBAL TEMPORARY TABLE KELBO.U (A NUMBER) ON COMMIT DELETE ROWS",
         "ORA-14451: unsupported feature with temporary table: only ON COMMIT PRESERVE ROWS"},
        {"CREATE GLOBAL TEMPORARY TABLE U (A NUMBER) ON COMMIT PRESERVE ROWS",
         "ORA-00903: invalid table name: a temporary table is named OWNER.TABLE"},
        {"CREATE GLOBAL TEMPORARY TABLE NOBODY.U (A NUMBER) ON COMMIT PRESERVE ROWS",
         "ORA-01918: user 'NOBODY' does not exist"},
        {"CREATE GLOBAL TEMPORARY TABLE KELBO.U () ON COMMIT PRESERVE ROWS", "ORA-00904: invalid identifier"},
    };
    for (const auto& [sql, error] : refused)
        EXPECT_EQ(errorOf([&] { run("ADMIN", sql); }), error) << sql;
    EXPECT_EQ(errorOf([&] { run("B", "CREATE GLOBAL TEMPORARY TABLE KELBO.U (A NUMBER) ON COMMIT PRESERVE ROWS"); }),
              "ORA-01031: insufficient privileges");
    EXPECT_FALSE(errorOf([&] { run("B", "select * from sys_temp_tables"); }).isEmpty());
}

TEST_F(Engine, FieldObjectsStayValidAcrossReopen)
{
    db::Query q("ADMIN");
    q.setSql("select :n n from dual");
    q.paramByName("n").setInteger(1);
    q.open();
    db::Field* f = &q.fieldByName("N");
    q.close();
    EXPECT_TRUE(f->isNull());
    EXPECT_EQ(q.fieldCount(), 0);
    q.paramByName("n").setInteger(2);
    q.open();
    EXPECT_EQ(&q.fieldByName("N"), f);
    EXPECT_EQ(f->asInteger(), 2);
    q.setSql("select 3 m from dual");
    q.open();
    EXPECT_TRUE(f->isNull());  // no longer a field of the result
}

TEST_F(Engine, NumbersReadAsDecimals)
{
    db::Query q("ADMIN");
    q.setSql("select 0.1 + 0.2 a, 25 - 3.13 - 1.25 b, 1e-20 c, 123456789012.5 d, -2.675 e from dual");
    q.open();
    EXPECT_EQ(q.field(0).asFloat(), 0.3);
    EXPECT_EQ(q.field(1).asFloat(), 20.62);
    EXPECT_EQ(q.field(2).asFloat(), 1e-20);
    EXPECT_EQ(q.field(3).asFloat(), 123456789012.5);
    EXPECT_EQ(q.field(4).asFloat(), -2.675);
}

// A stored day that does not exist is a clear error, never an invalid date that prints as 00/00/0.
TEST_F(Engine, ImpossibleStoredDateIsAnError)
{
    // a table and a row as a build before the schema's guards wrote them, past the engine
    sqlite3* raw = admin->handle()->sqlite();
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE KELBO.D (D DATE); INSERT INTO KELBO.D VALUES ('2026-02-30 00:00:00')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    db::Query q("ADMIN");
    q.setSql("select d from KELBO.D");
    q.open();
    EXPECT_EQ(errorOf([&] { q.field(0).value(); }),
              "ORA-01839: date not valid for month specified: '2026-02-30 00:00:00'");
    q.close();
    q.setSql("select to_char(d, 'MON') from KELBO.D");
    EXPECT_EQ(errorOf([&] { q.open(); }), "ORA-01839: date not valid for month specified");
}

TEST_F(Engine, SessionGoneBeforeItsDatabase)
{
    auto other = std::make_unique<db::Session>("Other");
    db::Database d("Data_Base", other.get());
    d.setDriverName("ORACLE");
    d.setParams({"SERVER NAME=" + dir.path(), "USER NAME=TESTE", "PASSWORD=segredo"});
    d.open();
    other.reset();
    EXPECT_FALSE(d.connected());
    EXPECT_EQ(errorOf([&] { d.open(); }), "The database's session is gone");
}

// A statement runs at most the connection's STATEMENT TIMEOUT (seconds), however it is run: as
// a statement, as the rows of a query or while the rows are read on; then it ends with ORA-01013
// and the connection goes on. 0 lifts the limit; a value that is no number is refused. A statement
// that must succeed under a limit gets one some hundred times its own cost (2 s), which a busy
// machine does not reach; the endless ones end under any limit.
TEST_F(Engine, StatementTimeLimitEndsARunawayStatement)
{
    auto d = logon("Data_Base");
    d->setParams(QStringList(d->params()) << "STATEMENT TIMEOUT=0.2");
    const QString endless = "with recursive r(i) as (select 1 from dual union all select i + 1 from r) ";
    const QString cancelled = "ORA-01013: user requested cancel of current operation";
    db::Query q("Data_Base");
    q.setSql(endless + "select count(*) from r");
    EXPECT_TRUE(errorOf([&] { q.open(); }).startsWith(cancelled));
    exec("CREATE TABLE KELBO.T (I NUMBER)");
    q.setSql("insert into kelbo.t " + endless + "select i from r");
    EXPECT_TRUE(errorOf([&] { q.execSQL(); }).startsWith(cancelled));

    d->close();
    d->setParams(QStringList(d->params()).replaceInStrings("TIMEOUT=0.2", "TIMEOUT=2"));
    q.setSql("select count(*) from kelbo.t");
    q.open();
    EXPECT_EQ(q.field(0).value().toInt(), 0);
    q.close();
    q.setSql(endless + "select i from r");
    q.open();  // the first rows come at once
    EXPECT_TRUE(errorOf([&] { q.last(); }).startsWith(cancelled));

    d->close();
    d->setParams(QStringList(d->params()).replaceInStrings("TIMEOUT=2", "TIMEOUT=0"));
    q.close();
    q.setSql("with recursive r(i) as (select 1 from dual union all select i + 1 from r where i < 3000000) "
             "select count(*) from r");
    q.open();
    EXPECT_EQ(q.field(0).value().toInt(), 3000000);

    d->close();
    d->setParams(QStringList(d->params()).replaceInStrings("TIMEOUT=0", "TIMEOUT=soon"));
    EXPECT_EQ(errorOf([&] { d->open(); }), "Invalid STATEMENT TIMEOUT 'soon': seconds, or 0 for no limit");
}

// Values, statements and the engine's heap are bounded: a text that doubles itself, a statement
// text of megabytes and a huge literal end with ORA- errors, not with gigabytes of memory.
TEST_F(Engine, HugeValuesAndStatementsEndWithOraErrors)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    q.setSql("with recursive r(s, n) as (select 'x', 1 from dual union all select s || s, n + 1 from r where n < 40) "
             "select max(length(s)) from r");
    EXPECT_TRUE(errorOf([&] { q.open(); }).startsWith("ORA-01489: result of string concatenation is too long"));

    QString chain = "select 1 from dual where 1 = 0";
    while (chain.size() < 1'200'000)
        chain += " or 1 = 0";
    QString literal = "select length('" + QString(1'200'000, 'x') + "') from dual";
    for (const QString& sql : {chain, literal}) {
        q.setSql(sql);
        EXPECT_TRUE(errorOf([&] { q.open(); }).startsWith("ORA-04031: unable to allocate")) << sql.left(40).toStdString();
    }
    // within the bounds all is as before
    q.setSql("select length('" + QString(900'000, 'x') + "') from dual");
    q.open();
    EXPECT_EQ(q.field(0).value().toInt(), 900'000);
}

// An open writer never locks readers out: a savepoint and a delete larger than the cache stay
// uncommitted while another connection reads the last committed rows, at once.
TEST_F(Engine, OpenWriterLocksNoReaderOut)
{
    exec("CREATE TABLE KELBO.T (I NUMBER, S VARCHAR2(100))");
    exec("insert into kelbo.t with recursive r(i) as (select 1 from dual union all select i + 1 from r where i < 60000) "
         "select i, 'linha ' || i || ' de um texto que ocupa mais de uma página' from r");
    auto w = logon("Writer");
    auto r = logon("Reader");
    db::Query wq("Writer");
    for (const char* sql : {"savepoint a", "delete kelbo.t where i > 10"}) {
        wq.setSql(sql);
        wq.execSQL();
    }
    db::Query rq("Reader");
    rq.setSql("select count(*) from kelbo.t");
    EXPECT_EQ(errorOf([&] { rq.open(); }), "");
    EXPECT_EQ(rq.field(0).value().toInt(), 60000);
    rq.close();
    wq.setSql("select count(*) from kelbo.t");
    wq.open();
    EXPECT_EQ(wq.field(0).value().toInt(), 10);
    wq.close();
    w->rollback();
    rq.open();
    EXPECT_EQ(rq.field(0).value().toInt(), 60000);
}

// The schemas' own catalogue tables are refused like system.db's, and every refusal is an ORA-
// text, never SQLite's wording.
TEST_F(Engine, CatalogueReadsAreRefusedInOracleWords)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    for (const char* sql : {"select sql from kelbo_fis.sqlite_master", "select name from kelbo.sqlite_schema",
                            "select count(*) from temp.sqlite_master", "select hash from sys_users",
                            "select name from main.sys_users", "PRAGMA kelbo.user_version=1",
                            "select load_extension('x') from dual"}) {
        q.setSql(sql);
        EXPECT_EQ(errorOf([&] { q.open(); }), "ORA-01031: insufficient privileges") << sql;
    }
}

// A folder without a server cannot be resolved; a server that the user may not reach says that
// permission is denied. Tests run as root, whom no permission stops: a child process then takes
// the uid of nobody.
TEST_F(Engine, ServerFolderThatCannotBeReadSaysPermissionIsDenied)
{
    QTemporaryDir other;
    QFile file(other.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& folder : {other.filePath("none"), other.filePath("file"), other.filePath("file/below")}) {
        auto d = std::make_unique<db::Database>("Nowhere");
        d->setDriverName("ORACLE");
        d->setParams({"SERVER NAME=" + folder, "USER NAME=teste", "PASSWORD=segredo"});
        EXPECT_EQ(errorOf([&] { d->open(); }), "ORA-12154: TNS:could not resolve the connect identifier specified")
            << folder.toStdString();
    }

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(2);
        if (::geteuid() != 0)  // not root: the folder is closed to its owner instead
            QFile::setPermissions(dir.path(), QFile::Permissions());
        auto d = logon("Denied");
        const QByteArray err = errorOf([&] { d->open(); }).toUtf8();
        const bool written = ::write(pipeFds[1], err.constData(), size_t(err.size())) == err.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeFds[1]);
    QByteArray got;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        got.append(buf, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(QString::fromUtf8(got), "ORA-27041: unable to open file: the server folder '" +
                                          QDir(dir.path()).absolutePath() + "' cannot be read: permission denied");
}

// A statement outside a transaction reads a file's definitions again only when a commit moved the
// file: on files no connection changed the check runs nothing, and after another connection's
// commit it reads the version of that file alone (a schema's, or the catalogue's).
TEST_F(Engine, TheCatalogueIsReadAgainOnlyWhereAFileMoved)
{
    exec("CREATE TABLE KELBO.K (N NUMBER)");
    exec("INSERT INTO KELBO.K VALUES (1)");
    auto other = db::oracle::openAdministrative(dir.path(), QStringLiteral("OTHER"));
    std::vector<std::string> looks;  // the versions the engine reads on the administrative handle
    sqlite3_trace_v2(
        admin->handle()->sqlite(), SQLITE_TRACE_STMT,
        [](unsigned, void* out, void* st, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
            if (sql && std::strncmp(sql, "PRAGMA", 6) == 0 && std::strstr(sql, "_version"))
                static_cast<std::vector<std::string>*>(out)->push_back(sql);
            return 0;
        },
        &looks);
    const auto lookups = [&] {
        looks.clear();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scalar("select n from kelbo.k where n = 1").toInt(), 1);
        return looks;
    };
    const auto elsewhere = [](const char* sql) {
        db::Query q(QStringLiteral("OTHER"));
        q.setSql(sql);
        q.execSQL();
    };
    lookups();  // this connection's own writes are followed by a look at every file
    EXPECT_EQ(lookups(), std::vector<std::string>{});
    elsewhere("insert into kelbo.k values (2)");
    EXPECT_EQ(lookups(), std::vector<std::string>{"PRAGMA KELBO.schema_version"});
    elsewhere("create user outro identified by segredo");
    EXPECT_EQ(lookups(), std::vector<std::string>{"PRAGMA main.data_version"});
    elsewhere("alter table kelbo.k add m number(2)");
    EXPECT_EQ(lookups(), std::vector<std::string>{"PRAGMA KELBO.schema_version"});
    EXPECT_EQ(scalar("select count(*) from kelbo.k where m is null").toInt(), 2);
    sqlite3_trace_v2(admin->handle()->sqlite(), 0, nullptr, nullptr);
}

namespace {

// The default VFS with its sleeps counted and skipped, while it lives: a busy wait then takes no
// time, and says how often SQLite waited. Connections opened meanwhile must close before it ends.
struct CountedSleeps {
    sqlite3_vfs vfs;
    static inline int sleeps = 0;
    CountedSleeps()
    {
        vfs = *sqlite3_vfs_find(nullptr);
        vfs.zName = "counted_sleeps";
        vfs.xSleep = [](sqlite3_vfs*, int microseconds) {
            ++sleeps;
            return microseconds;
        };
        sqlite3_vfs_register(&vfs, 1);
    }
    ~CountedSleeps() { sqlite3_vfs_unregister(&vfs); }
};

} // namespace

// A table made without guards while another connection writes its file: a logon neither waits
// for that writer nor fails; the guards are added before the connection's own first write, and
// again where a rollback, of the transaction or to a savepoint, took them back.
TEST_F(Engine, ALogonDoesNotWaitForAWriterToAddGuards)
{
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.filePath("kelbo.db").toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, "unix"),
              SQLITE_OK);
    const auto onWriter = [writer](const char* sql) {
        return std::string(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? "" : sqlite3_errmsg(writer));
    };
    ASSERT_EQ(onWriter("CREATE TABLE OLD (N NUMBER(5,2), V VARCHAR2(3))"), "");
    const auto write = [](const char* connection, const char* sql) {
        return errorOf([&] {
            db::Query q{QString::fromLatin1(connection)};
            q.setSql(QString::fromLatin1(sql));
            q.execSQL();
        });
    };
    CountedSleeps counted;
    for (const char* name : {"LATER", "INTRANSACTION", "TOSAVEPOINT"}) {
        SCOPED_TRACE(name);
        CountedSleeps::sleeps = 0;
        ASSERT_EQ(onWriter("BEGIN IMMEDIATE; INSERT INTO OLD (N) VALUES (1)"), "");
        auto later = db::oracle::openAdministrative(dir.path(), QString::fromLatin1(name));
        sqlite3* handle = later->handle()->sqlite();
        EXPECT_EQ(CountedSleeps::sleeps, 0);
        EXPECT_EQ(write(name, "select count(*) from kelbo.old"), "");
        EXPECT_EQ(CountedSleeps::sleeps, 0);
        // a write waits for the writer, as every write does
        EXPECT_EQ(write(name, "insert into kelbo.old (n) values (1.23)").left(9), "ORA-00054");
        EXPECT_GT(CountedSleeps::sleeps, 0);
        ASSERT_EQ(onWriter("ROLLBACK"), "");
        if (std::strcmp(name, "INTRANSACTION") == 0) {
            later->startTransaction();
            EXPECT_EQ(write(name, "insert into kelbo.old (n) values (1.23)"), "");
            later->rollback();
        } else if (std::strcmp(name, "TOSAVEPOINT") == 0) {
            later->startTransaction();
            EXPECT_EQ(write(name, "savepoint a"), "");
            EXPECT_EQ(write(name, "insert into kelbo.old (n) values (1.23)"), "");
            EXPECT_EQ(write(name, "rollback to a"), "");
        }
        EXPECT_EQ(write(name, "insert into kelbo.old (n, v) values (1.23, 'abc')"), "");
        EXPECT_EQ(rawResult(handle, "SELECT count(*) FROM KELBO.sqlite_schema WHERE type = 'trigger'"), "2");
        // past the engine's own conversions, a row meets the guard
        EXPECT_EQ(rawResult(handle, "INSERT INTO KELBO.OLD (N) VALUES (1.235)"),
                  "!ORA-01438: value larger than specified precision allowed for this column");
        if (std::strcmp(name, "TOSAVEPOINT") == 0)
            later->rollback();
        // the table as it was for the next round
        ASSERT_EQ(rawResult(handle, "DELETE FROM KELBO.OLD"), "<null>");
        ASSERT_EQ(onWriter("DROP TRIGGER IF EXISTS ORA_GUARD_I_OLD_N; DROP TRIGGER IF EXISTS ORA_GUARD_U_OLD_N"), "");
    }
    sqlite3_close(writer);
}

// A table without guards in a file that another process is writing (its BEGIN IMMEDIATE held): a
// user's logon, its reads and its writes elsewhere neither wait nor fail; meanwhile the
// connection's own guards check its rows, and the file takes the guards once it can be written.
TEST_F(Engine, ALogonBesideAnotherProcesssWriteNeitherWaitsNorFails)
{
    exec("CREATE GLOBAL TEMPORARY TABLE KELBO.GT (N NUMBER(3)) ON COMMIT PRESERVE ROWS");
    const QByteArray file = dir.filePath("kelbo.db").toUtf8();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(rawResult(raw, "CREATE TABLE RAW (N NUMBER(3), V VARCHAR2(2))"), "<null>");
    ASSERT_EQ(rawResult(raw, "INSERT INTO RAW VALUES (1, 'a')"), "<null>");
    sqlite3_close(raw);
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // the other process: holds the file's write lock until told
        sqlite3* w = nullptr;
        char c = 0;
        const bool held = sqlite3_open_v2(file.constData(), &w, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                          sqlite3_exec(w, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (::write(ready[1], held ? "1" : "0", 1) != 1 || ::read(done[0], &c, 1) != 1)
            ::_exit(3);
        sqlite3_exec(w, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(w);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');
    const auto run = [](db::Database& d, const char* sql) {
        return errorOf([&] {
            db::Query q(d);
            q.setSql(QString::fromLatin1(sql));
            q.execSQL();
        });
    };
    {
        CountedSleeps counted;
        CountedSleeps::sleeps = 0;
        auto user = logon("Beside");
        EXPECT_EQ(errorOf([&] { user->open(); }), "");
        EXPECT_EQ(run(*user, "select count(*) from kelbo.raw where n = 1"), "");
        EXPECT_EQ(run(*user, "insert into kelbo.gt values (5)"), "");
        EXPECT_EQ(CountedSleeps::sleeps, 0);
        const auto fileTriggers = [&file] {
            sqlite3* look = nullptr;
            sqlite3_open_v2(file.constData(), &look, SQLITE_OPEN_READONLY, nullptr);
            const std::string n = rawResult(look, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'");
            sqlite3_close(look);
            return n;
        };
        // the connection's own guards (seen on an administrative connection, which makes them
        // too): past the engine a row meets them
        auto other = db::oracle::openAdministrative(dir.path(), QStringLiteral("BESIDE_ADMIN"));
        sqlite3* h = other->handle()->sqlite();
        const char* own = "SELECT count(*) FROM temp.sqlite_schema WHERE type = 'trigger' AND tbl_name = 'RAW'";
        EXPECT_EQ(rawResult(h, own), "2");
        EXPECT_EQ(fileTriggers(), "0");
        EXPECT_EQ(CountedSleeps::sleeps, 0);
        ASSERT_EQ(::write(done[1], "x", 1), 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // the first write once the file is free adds them to it, and the connection's own go
        EXPECT_EQ(run(*user, "insert into kelbo.gt values (6)"), "");
        EXPECT_EQ(run(*other, "insert into kelbo.gt values (7)"), "");
        EXPECT_EQ(fileTriggers(), "2");
        EXPECT_EQ(rawResult(h, own), "0");
        EXPECT_EQ(rawResult(h, "INSERT INTO KELBO.RAW (N) VALUES (1.5)"),
                  "!ORA-01438: value larger than specified precision allowed for this column");
        other->close();
        user->close();
    }
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

// A logon attaches every file of the server, most of them read for their schema alone: each
// schema's page cache takes the pages it reads, not a block of twenty pages at its first read.
TEST_F(Engine, LogonTakesThePagesItReadsFromEachFile)
{
    for (int u = 1; u <= 6; ++u)
        exec(QStringLiteral("CREATE USER DONO%1 IDENTIFIED BY segredo").arg(u));
    const qsizetype files = QDir(dir.path()).entryList({QStringLiteral("*.db")}, QDir::Files).size();
    ASSERT_GE(files, 7);
    auto d = logon("Data_Base");
    const sqlite3_int64 before = sqlite3_memory_used();
    d->open();
    const sqlite3_int64 taken = sqlite3_memory_used() - before;
    // A block of twenty pages of 4 KB in each file would alone come to 80 KB a file.
    EXPECT_LT(taken, files * sqlite3_int64(40) * 1024) << taken << " bytes for " << files << " files";
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select count(*) from dual"));
    q.open();
    EXPECT_EQ(q.field(0).value().toInt(), 1);
}
