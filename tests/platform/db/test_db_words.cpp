// What a logged-on user reads of a statement: every failure carries an ORA- code, as Oracle's for
// the same fault, and a result column is headed as the user wrote its expression.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/results/ResultSet_p.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

class Words : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("CREATE TABLE KELBO.T (A NUMBER PRIMARY KEY, B VARCHAR2(10) NOT NULL)");
        exec("INSERT INTO KELBO.T VALUES (1, 'um')");
    }

    static QString errorOf(db::Database& d, const QString& sql)
    {
        try {
            db::Query q(d);
            q.setSql(sql);
            q.execSQL();
            return QString();
        } catch (const db::Error& e) {
            return e.message();
        }
    }

    static QStringList headings(db::Database& d, const QString& sql)
    {
        db::Query q(d);
        q.setSql(sql);
        q.open();
        QStringList names;
        for (int i = 0; i < q.fieldCount(); ++i)
            names << q.field(i).fieldName();
        return names;
    }
};

} // namespace

// SQLite's failures as Oracle names them; the text after the code keeps what locates the fault.
TEST_F(Words, FailuresCarryOracleCodes)
{
    auto user = logon("U");
    user->open();
    const std::pair<const char*, const char*> cases[] = {
        {"select nls_initcap('a') from dual", "ORA-00904: \"NLS_INITCAP\": invalid identifier"},
        {"select nada from dual", "ORA-00904: \"NADA\": invalid identifier"},
        {"select power(10, 126) from dual", "ORA-01426: numeric overflow"},
        {"select max(rownum) from dual", "ORA-00934: group function is not allowed here"},
        {"select count(count(*)) from dual", "ORA-00934: group function is not allowed here"},
        {"select 1 from dual where count(*) > 0", "ORA-00934: group function is not allowed here"},
        {"select * from kelbo.nada", "ORA-00942: table or view does not exist: KELBO.NADA"},
        {"insert into kelbo.t values (1, 'dois')", "ORA-00001: unique constraint (T.A) violated"},
        {"insert into kelbo.t (a) values (2)", "ORA-01400: cannot insert NULL into (T.B)"},
        {"insert into kelbo.t values (3, 'a', 'b')", "ORA-00913: too many values"},
        {"insert into kelbo.t values (3)", "ORA-00947: not enough values"},
        {"insert into kelbo.t (a, b) values (3)", "ORA-00947: not enough values"},
        {"select 1 from dual union select 1, 2 from dual", "ORA-01789: query block has incorrect number of result columns"},
        {"select dummy from dual order by 2", "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"select dummy from dual a, dual b", "ORA-00918: column ambiguously defined: DUMMY"},
        {"select round(1, 2, 3) from dual", "ORA-00909: invalid number of arguments: ROUND()"},
        {"select 1 from dual where 'a' like 'a' escape 'xy'", "ORA-01425: escape character must be character string of length 1"},
        {"select 1 from dual where", "ORA-00921: unexpected end of SQL command"},
        {"select 1 from dual where a = = 1", "ORA-00900: invalid SQL statement: near \"=\": syntax error"},
        {"select * from dual where dummy in (select 1, 2 from dual)", "ORA-00913: too many values"},
        {"with c as (select 1 a from dual) delete from kelbo.t", "ORA-00928: missing SELECT keyword"},
        {"with c as (select 1 a from dual) insert into kelbo.t values (5, 'x')", "ORA-00928: missing SELECT keyword"},
        {"with c as (select 1 a from dual)", "ORA-00928: missing SELECT keyword"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(errorOf(*user, QString::fromUtf8(sql)).toStdString(), expected) << sql;
}

// A writer waits its 5 seconds for another's lock and then gets resource busy: outside a
// transaction, as the first statement of one (whose translation has read the table's catalogue
// in it) and after reading the table in it. Only a lower bound of the wait is checked, which a
// busy machine cannot break.
TEST_F(Words, AWriterWaitsItsFiveSecondsForAnothersLock)
{
    auto first = logon("First");
    auto late = logon("Late");
    first->open();
    late->open();
    first->startTransaction();
    EXPECT_EQ(errorOf(*first, "insert into kelbo.t values (2, 'dois')"), QString());
    const struct Case {
        const char* how;
        bool transaction;
        const char* before;  // a read in the transaction before the write
    } cases[] = {
        {"alone", false, nullptr},
        {"first in a transaction", true, nullptr},
        {"after a read", true, "select count(*) from kelbo.t"},
    };
    for (const Case& c : cases) {
        if (c.transaction)
            late->startTransaction();
        if (c.before) {
            db::Query q(*late);
            q.setSql(QString::fromLatin1(c.before));
            q.open();
            EXPECT_EQ(q.field(0).asInteger(), 1) << c.how;
        }
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(errorOf(*late, "insert into kelbo.t values (3, 'tres')"),
                  QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"))
            << c.how;
        EXPECT_GE(waited.elapsed(), 4500) << c.how;
        if (late->inTransaction())
            late->rollback();
    }
    first->rollback();
    EXPECT_EQ(errorOf(*late, "insert into kelbo.t values (3, 'tres')"), QString());
}

// A writer whose transaction has only read goes on when the other commits while it waits, from
// what the other wrote.
TEST_F(Words, AWriterGoesOnWhenTheOtherCommitsWhileItWaits)
{
    auto late = logon("Late");
    late->open();
    late->startTransaction();
    {
        db::Query q(*late);
        q.setSql("select count(*) from kelbo.t");
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 1);
    }
    // the other writer: a connection of its own on the schema's file, in a thread of its own, with
    // the engine's column functions that the schema's checks call
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath("kelbo.db")).constData(), &other), SQLITE_OK);
    db::detail::registerColumnFunctions(other);
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO t(a, b) VALUES (2, 'dois')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread committer([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    QElapsedTimer waited;
    waited.start();
    const QString error = errorOf(*late, "insert into kelbo.t values (3, 'tres')");
    const qint64 elapsed = waited.elapsed();
    committer.join();
    sqlite3_close(other);
    EXPECT_EQ(error.toStdString(), "");
    EXPECT_GE(elapsed, 900);
    late->commit();
    db::Query q(*late);
    q.setSql("select count(*) from kelbo.t");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 3);
}

// Whatever SQLite says reaches the user with an ORA- code: a message no rule names gets a generic
// one, with SQLite's text after it; one that has a code keeps it. Every failure of the statements
// the SQL fuzzers start from carries one.
TEST_F(Words, NoFailureLeavesWithoutACode)
{
    using db::detail::ErrorPhase;
    using db::detail::oraMessage;
    EXPECT_EQ(oraMessage(SQLITE_ERROR, "some new complaint", ErrorPhase::Prepare),
              "ORA-00900: invalid SQL statement: some new complaint");
    EXPECT_EQ(oraMessage(SQLITE_ERROR, "some new complaint", ErrorPhase::Run),
              "ORA-00604: error occurred at recursive SQL level 1: some new complaint");
    EXPECT_EQ(oraMessage(SQLITE_ERROR, "ORA-01722: invalid number", ErrorPhase::Run), "ORA-01722: invalid number");
    EXPECT_EQ(oraMessage(SQLITE_CONSTRAINT_TRIGGER, "no", ErrorPhase::Run).substr(0, 4), "ORA-");
    EXPECT_EQ(oraMessage(SQLITE_IOERR_READ, "disk I/O error", ErrorPhase::Run), "ORA-27072: File I/O error: disk I/O error");

    auto user = logon("U");
    user->setParams(QStringList(user->params()) << QStringLiteral("STATEMENT TIMEOUT=5"));
    user->open();
    int failures = 0;
    for (const char* corpus : {"sql_statement", "sql_translate"}) {
        const QDir dir(qEnvironmentVariable("KELBO_SOURCE_DIR") + "/tests/fuzz/corpus/" + corpus);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
        for (const QString& f : files) {
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            user->startTransaction();
            const QString error = errorOf(*user, QString::fromUtf8(file.readAll()));
            if (user->inTransaction())
                user->rollback();
            if (error.isEmpty())
                continue;
            ++failures;
            EXPECT_TRUE(error.startsWith(QLatin1String("ORA-"))) << f.toStdString() << ": " << error.toStdString();
        }
    }
    EXPECT_GT(failures, 0);
}

// An expression's column is headed by its text as the user wrote it, in Oracle's form (upper
// case, no blanks), never by its translation; an alias and a column keep their names.
TEST_F(Words, ColumnsAreHeadedAsWritten)
{
    auto user = logon("U");
    user->open();
    const std::pair<const char*, QStringList> cases[] = {
        {"select 1 + 2, a * 2, -a from kelbo.t", {"1+2", "A*2", "-A"}},
        {"select replace('abc', 'b', null), nvl(b, 'x') from kelbo.t", {"REPLACE('ABC','B',NULL)", "NVL(B,'X')"}},
        {"select x.a, t.b, x.\"B\", x.a soma, x.a + 1 \"Mais\", t.a+1 as um from kelbo.t x, kelbo.t t",
         {"A", "B", "B", "SOMA", "Mais", "UM"}},
        {"select *, sysdate - sysdate, user, rownum from kelbo.t", {"A", "B", "SYSDATE-SYSDATE", "USER", "ROWNUM"}},
        {"select decode(a, 1, 'um', 'outro'), case when a > 0 then 1 end from kelbo.t",
         {"DECODE(A,1,'UM','OUTRO')", "CASEWHENA>0THEN1END"}},
        {"select count(*), sum(a) / 3, to_char(a + 0.5) from kelbo.t", {"COUNT(*)", "SUM(A)/3", "TO_CHAR(A+0.5)"}},
        {"select (select max(a) from kelbo.t), 'a' || b from kelbo.t", {"(SELECTMAX(A)FROMKELBO.T)", "'A'||B"}},
        {"select * from (select a * 10, b from kelbo.t)", {"A*10", "B"}},
        {"select a * 10 from kelbo.t union all select a from kelbo.t", {"A*10"}},
        {"with q as (select a - 1 from kelbo.t) select * from q", {"A-1"}},
        {"select distinct a   *   2 from kelbo.t where a in (select a + 1 from kelbo.t) or 1 = 1", {"A*2"}},
        {"select 12345678901234567890 from dual", {"12345678901234567890"}},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(headings(*user, QString::fromUtf8(sql)).join(" | ").toStdString(), expected.join(" | ").toStdString())
            << sql;
    // a heading holds at most 128 bytes
    const QString longSum = "select " + QStringList(100, QStringLiteral("a")).join(" + ") + " from kelbo.t";
    EXPECT_EQ(headings(*user, longSum).value(0), QStringList(100, QStringLiteral("A")).join("+").left(128));
}
