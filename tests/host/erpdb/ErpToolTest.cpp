// The kelbo_erpdb tool as the main job runs it: passwords from the environment only.

#include "tests/host/erpdb/ErpFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

Result tool(const QStringList& args, const QProcessEnvironment& env, const QString& input = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KELBO_ERPDB_TOOL), args);
    if (!p.waitForStarted(-1))
        return {-1, QString(), QStringLiteral("cannot start %1: %2").arg(p.program(), p.errorString())};
    p.write(input.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Writes statements to a console whose input stays open and reads its answer, of n bytes.
QByteArray answerOf(QProcess& console, const QByteArray& statements, qsizetype n)
{
    console.write(statements);
    QByteArray answer;
    while (answer.size() < n && console.waitForReadyRead(60'000))
        answer += console.readAllStandardOutput();
    return answer;
}

// The process environment with fresh demo and role passwords, as the tool reads them.
QProcessEnvironment demoEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELBO_DEMO_PASSWORD"), erpdbtest::randomPassword());
    env.insert(QStringLiteral("KELBO_ROLE_PASSWORD"), erpdbtest::randomPassword());
    return env;
}

} // namespace

TEST(ErpTool, CreatesTheDemoAndPrintsTheStatementWithPasswordsFromTheEnvironment)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KELBO_DEMO_PASSWORD"));
    env.remove(QStringLiteral("KELBO_ROLE_PASSWORD"));

    Result r = tool({"create", server, "--entries", "50"}, env);
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("KELBO_DEMO_PASSWORD is not set"))) << r.err.toStdString();

    const QString demo = erpdbtest::randomPassword(), role = erpdbtest::randomPassword();
    env.insert(QStringLiteral("KELBO_DEMO_PASSWORD"), demo);
    env.insert(QStringLiteral("KELBO_ROLE_PASSWORD"), role);
    r = tool({"create", server, "--entries", "50"}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("50 flex entries"))) << r.out.toStdString();

    r = tool({"statement", server, "--zero"}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(" 00 - <Todas>")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n50 rows\n"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(demo) || r.out.contains(role));

    // a wrong password is refused with the database's text, and the password is not echoed
    env.insert(QStringLiteral("KELBO_DEMO_PASSWORD"), QStringLiteral("Wrong") + demo);
    r = tool({"statement", server}, env);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ORA-01017"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(demo));

    // no password on the command line
    r = tool({"create", dir.path() + QStringLiteral("/other"), "--demo-password", demo}, env);
    EXPECT_EQ(r.code, 2);
}

// The console: statements from standard input, rows tab-separated under their column names,
// the first failure ends the run with its ORA- text.
TEST(ErpTool, SqlConsoleRunsStatementsAndStopsAtTheFirstFailure)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);

    Result r = tool({"sql", server, "--admin"}, env,
                    "create table kelbo.t (n number, s varchar2(10));\n"
                    "insert into kelbo.t values (0.1, 'a;b');  insert into kelbo.t\n values (2.5, null);\n"
                    "-- a comment, then a block\n"
                    "BEGIN\n  insert into kelbo.t values (-1, 'x');\n  update kelbo.t set n = n * 3;\nEND;\n/\n"
                    "select n, s, round(n / 4, 2) q from kelbo.t order by n;\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "N\tS\tQ\n-3\tx\t-.75\n.3\ta;b\t.08\n7.5\t\t1.88\n");

    r = tool({"sql", server}, env,
             "BEGIN KELBO.PKG_KELBO.SET_EMPRESA(2); END;\n/\n"
             "select KELBO.PKG_KELBO.GET_EMPRESA e from dual;\n"
             "select 1 / 0 from dual;\n"
             "select 'never' from dual;\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "E\n2\n");
    EXPECT_TRUE(r.err.contains(QStringLiteral("ORA-01476: divisor is equal to zero"))) << r.err.toStdString();

    r = tool({"sql", server, "--other"}, env, QString());
    EXPECT_EQ(r.code, 2);
}

// The console prints what a statement returns as it is: a PRAGMA's rows on the administrative
// connection, and a text that looks like the engine's date storage as that text; a column
// declared DATE prints as a date.
TEST(ErpTool, SqlConsolePrintsPragmaRowsAndTextsAsTexts)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);

    const Result r = tool({"sql", server, "--admin"}, env,
                          "create table kelbo.d (dia date, texto varchar2(20));\n"
                          "insert into kelbo.d values ('2026-06-11 00:00:00', '2026-06-11 00:00:00');\n"
                          "pragma kelbo.table_info(d);\n"
                          "select dia, texto, '2026-06-11 00:00:00' literal from kelbo.d;\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    ASSERT_GE(lines.size(), 5) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("cid\tname\ttype"))) << r.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0\tDIA\t"))) << r.out.toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1\tTEXTO\t"))) << r.out.toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("DIA\tTEXTO\tLITERAL"));
    EXPECT_EQ(lines[4], QStringLiteral("11/06/2026\t2026-06-11 00:00:00\t2026-06-11 00:00:00"));
}

// Dates exactly yyyy-mm-dd, codes whole numbers of 32 bits: anything else is refused before the
// tool opens the server.
TEST(ErpTool, RefusesArgumentsThatAreNotWhatTheyShouldBe)
{
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"--from", "2026-11-01junk"}, "--from: not a date (yyyy-mm-dd): 2026-11-01junk"},
        {{"--to", "2026-11-01 00:00:00"}, "--to: not a date (yyyy-mm-dd): 2026-11-01 00:00:00"},
        {{"--from", "2026-02-29"}, "--from: not a date (yyyy-mm-dd): 2026-02-29"},
        {{"--from", "+2026-11-01"}, "--from: not a date (yyyy-mm-dd): +2026-11-01"},
        {{"--company", "2147483648"}, "--company: out of range (-2147483648 to 2147483647): 2147483648"},
        {{"--agent", "-99999999999999999999"}, "--agent: out of range (-2147483648 to 2147483647)"},
        {{"--client", "1.5"}, "--client: not a whole number: 1.5"},
        {{"--client", " 7"}, "--client: not a whole number:  7"},
    };
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& c : cases) {
        const Result r = tool(QStringList{"statement", dir.filePath(QStringLiteral("none"))} + c.args, env);
        EXPECT_EQ(r.code, 1) << c.err;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST(ErpTool, RefusesAPeriodThatEndsBeforeItStarts)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = demoEnvironment();
    const QString server = dir.filePath(QStringLiteral("server"));
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    const Result r = tool({"statement", server, "--from", "2026-02-01", "--to", "2026-01-01"}, env);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("A Data Final deverá ser maior ou igual a Data Inicial"))) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("rows")));
}

// A create killed half-way leaves nothing at the target, and the next create builds the server.
TEST(ErpTool, KilledCreateLeavesNoHalfBuiltServer)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = demoEnvironment();
    const QString server = dir.filePath(QStringLiteral("server"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KELBO_ERPDB_TOOL), {"create", server, "--entries", "500000"});
    ASSERT_TRUE(p.waitForStarted(-1));
    auto started = [&] {
        if (QFileInfo::exists(server + QStringLiteral("/system.db")))
            return true;
        for (const QString& d : QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(dir.filePath(d) + QStringLiteral("/system.db")))
                return true;
        return false;
    };
    while (!started() && p.state() == QProcess::Running)
        p.waitForFinished(5);
    ASSERT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(-1);
    EXPECT_FALSE(QFileInfo::exists(server));
    const auto builds = [&] {
        return QDir(dir.path()).entryList({QStringLiteral(".server.building-*")}, QDir::Dirs | QDir::Hidden);
    };
    ASSERT_EQ(builds().size(), 1);  // what the killed build left

    // a build that is still running (its folder locked) keeps its folder
    const QString live = dir.filePath(QStringLiteral(".server.building-live"));
    ASSERT_TRUE(QDir().mkdir(live));
    const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
    const Result r = tool({"create", server, "--entries", "10"}, env);
    ::close(liveFd);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(builds(), QStringList{QStringLiteral(".server.building-live")});
    EXPECT_EQ(tool({"statement", server, "--zero"}, env).code, 0);
}

// The console prints a number in Oracle's TM form, without an exponent below 64 characters: a
// whole number with all its digits, a number that the select list of a query without ORDER BY
// computes with all of its digits, any other rounded once, from its binary value, to 15
// significant digits; in the C locale's form whatever the user's locale.
TEST(ErpTool, SqlConsolePrintsNumbersWithTheirDigits)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);

    const Result r = tool({"sql", server, "--admin"}, env,
                          "create table kelbo.v (id number, n number);\n"
                          "insert into kelbo.v values (1, 4811869750443785738.56);\n"
                          "insert into kelbo.v values (2, -32849838287.84874575854415605);\n"
                          "insert into kelbo.v values (3, -9223372036854775808);\n"
                          "insert into kelbo.v values (4, 1234567.8912345678);\n"
                          "insert into kelbo.v values (5, 0.000012345);\n"
                          "insert into kelbo.v values (6, 1e20);\n"
                          "insert into kelbo.v values (7, -0.75);\n"
                          "select n from kelbo.v order by id;\n"
                          "select 1234567890123456789 a, 123456789012345.67 b, 1/3 c from dual;\n"
                          "select 1e15 + 0.3 from dual;\n"
                          "select 1e15 + 0.3 a, 1.5e80 b, -1e-70 c from dual order by 1;\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "N\n4811869750443786240\n-32849838287.8487\n-9223372036854775808\n1234567.89123457\n"
                     ".000012345\n100000000000000000000\n-.75\n"
                     "A\tB\tC\n1234567890123456789\t123456789012345.67\t.33333333333333333333333333333333333333\n"
                     "1E15+0.3\n1000000000000000.3\n"
                     "A\tB\tC\n1000000000000000\t1.5E+80\t-1E-70\n")
        << r.out.toStdString();
}

// The console reads a part at a time: statements on one line of megabytes run one by one, and a
// statement past the engine's 1,000,000 bytes ends the run with ORA-04031 as soon as that much
// of it has come, while its input is still open.
TEST(ErpTool, SqlConsoleReadsAStatementAtATime)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);

    QString line = QStringLiteral("create table kelbo.t (s varchar2(20));");
    for (int i = 0; i < 2000; ++i)
        line += QStringLiteral(" insert into kelbo.t values ('a;/*b*/--'); /* ; -- ") + QString(100, u'-') + "*/";
    line += QStringLiteral("\nselect count(*) n, max(s) s from kelbo.t -- the end\n/\n");
    Result r = tool({"sql", server, "--admin"}, env, line);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "N\tS\n2000\ta;/*b*/--\n");

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KELBO_ERPDB_TOOL), {"sql", server, "--admin"});
    ASSERT_TRUE(p.waitForStarted(-1));
    // A statement is answered as soon as its line has come, the input still open (a user typing).
    EXPECT_EQ(answerOf(p, "select 'first' x from dual;\n", 8), "X\nfirst\n");
    p.write("select '");
    const QByteArray piece(100'000, 'x');
    for (int i = 0; i < 11; ++i)
        p.write(piece + (i % 2 ? "\n" : ""));
    const bool ended = p.waitForFinished(60'000);  // the input stays open
    if (!ended)
        p.kill();
    p.waitForFinished(-1);
    ASSERT_TRUE(ended);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "");
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("ORA-04031: unable to allocate")) << err.toStdString();
}

// A fresh demo server with a table kelbo.tx, for the console's tests.
class ErpConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
        ASSERT_EQ(tool({"sql", server, "--admin"}, env, "create table kelbo.tx (v varchar2(4000));\n").code, 0);
    }

    // Starts an administrative console on the server; its input stays open.
    void start(QProcess& console) const
    {
        console.setProcessEnvironment(env);
        console.start(QStringLiteral(KELBO_ERPDB_TOOL), {"sql", server, "--admin"});
    }

    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
};

// A console's first change beside another console's pending one waits its 5 seconds for the
// other's lock and then fails with ORA-00054, a statement as a block (only a lower bound of the
// wait is checked, which a busy machine cannot break); the other's change stays.
TEST_F(ErpConsole, FirstChangeWaitsForAnothersPendingOne)
{
    QProcess holder;
    start(holder);
    ASSERT_TRUE(holder.waitForStarted(-1));
    ASSERT_EQ(answerOf(holder, "insert into kelbo.tx values ('1');\nselect 'held' x from dual;\n", 7), "X\nheld\n");

    for (const char* change : {"insert into kelbo.tx values ('2');\n", "BEGIN\n  delete kelbo.tx;\nEND;\n/\n"}) {
        QElapsedTimer waited;
        waited.start();
        const Result r = tool({"sql", server, "--admin"}, env, QString::fromLatin1(change));
        EXPECT_EQ(r.code, 1) << change;
        EXPECT_TRUE(r.err.contains("ORA-00054: resource busy")) << r.err.toStdString();
        EXPECT_GE(waited.elapsed(), 4500) << change;
    }
    holder.closeWriteChannel();  // the end of its input commits
    ASSERT_TRUE(holder.waitForFinished(60'000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(tool({"sql", server, "--admin"}, env, "select v from kelbo.tx;\n").out, "V\n1\n");
}

// Under a file size limit (ulimit -f) a file the engine cannot grow is said to be past the
// limit: below 32 KB SQLite's shared-memory file cannot be made at logon; above it, a write that
// would grow a schema past it fails.
TEST_F(ErpConsole, NamesTheFileSizeLimit)
{
    const char* grow = "insert into kelbo.tx select s from (with recursive r(s, n) as (select 'x', 0 from dual "
                       "union all select s || s, n + 1 from r where n < 11) select s from r);\n";
    for (const int kib : {16, 256}) {
        QProcess p;
        p.setChildProcessModifier([kib] {
            ::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it: the tool itself ignores it
            const rlimit limit{rlim_t(kib) << 10, rlim_t(kib) << 10};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        start(p);
        ASSERT_TRUE(p.waitForStarted(-1));
        for (int i = 0; i < 200; ++i)
            p.write(grow);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120'000));
        EXPECT_EQ(p.exitCode(), 1) << kib;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(QStringLiteral("ORA-27072: File I/O error: a file would grow past the process's file "
                                                "size limit (ulimit -f: %1 bytes)")
                                     .arg(kib << 10)))
            << kib << ": " << err.toStdString();
    }
}

// Under a file size limit, with SIGXFSZ as a shell leaves it, a command whose output or server
// would grow past the limit ends with status 1 and the limit named after "kelbo_erpdb: ": never
// killed by the signal without a word, never a cut output with status 0.
TEST(ErpTool, WritesPastTheFileSizeLimitFailWithTheLimitNamed)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "400"}, env).code, 0);
    constexpr rlim_t kLimit = 40 << 10;  // past SQLite's shared-memory file, below the statement's output
    QByteArray wide;
    for (int i = 0; i < 400; ++i)
        wide += "select '" + QByteArray(200, 'x') + "' from dual;\n";
    struct Case {
        QStringList args;
        QByteArray input;
        const char* reason;
    };
    const Case cases[] = {
        {{"statement", server}, {}, "cannot write the output: it would grow past the process's file size limit"},
        {{"sql", server}, wide, "cannot write the output: it would grow past the process's file size limit"},
        {{"create", dir.path() + QStringLiteral("/other"), "--entries", "400"}, {},
         "ORA-27072: File I/O error: a file would grow past the process's file size limit"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(dir.filePath(QStringLiteral("out.txt")));
        p.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{kLimit, kLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(QStringLiteral(KELBO_ERPDB_TOOL), c.args);
        ASSERT_TRUE(p.waitForStarted(-1));
        p.write(c.input);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120'000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const QString what = c.args.first();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << what.toStdString();
        EXPECT_TRUE(err.startsWith(QStringLiteral("kelbo_erpdb: ")) &&
                    err.contains(QStringLiteral("%1 (ulimit -f: %2 bytes)").arg(QLatin1String(c.reason)).arg(kLimit)))
            << what.toStdString() << ": " << err.toStdString();
    }
}

// The console's changes are one transaction, as Oracle's: pending until COMMIT, undone by
// ROLLBACK (a block's changes too), committed by a definition and by the input's end; a failure
// rolls back what is pending.
TEST(ErpTool, SqlConsoleHoldsChangesUntilCommit)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    const auto rows = [&] { return tool({"sql", server, "--admin"}, env, "select n from kelbo.tx order by n;\n"); };

    Result r = tool({"sql", server, "--admin"}, env,
                    "create table kelbo.tx (n number);\n"
                    "insert into kelbo.tx values (1);\ncommit;\n"
                    "insert into kelbo.tx values (2);\nrollback;\n"
                    "BEGIN\n  insert into kelbo.tx values (3);\nEND;\n/\nrollback;\n"
                    "insert into kelbo.tx values (4);\ncreate table kelbo.ty (n number);\nrollback;\n"
                    "insert into kelbo.tx values (5);\n"
                    "select n from kelbo.tx order by n;\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "N\n1\n4\n5\n");
    r = rows();
    EXPECT_EQ(r.out, "N\n1\n4\n5\n") << "the input's end commits";

    r = tool({"sql", server, "--admin"}, env, "insert into kelbo.tx values (6);\nselect 1 / 0 from dual;\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("ORA-01476")) << r.err.toStdString();
    r = rows();
    EXPECT_EQ(r.out, "N\n1\n4\n5\n") << "a failure rolls back what is pending";
}

// A definition commits what is pending only when the console takes it: one that is refused (or
// SQLite's END, which Oracle does not have) commits nothing, and the run's failure rolls back.
TEST(ErpTool, SqlConsoleCommitsForTheDefinitionsItTakesOnly)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    ASSERT_EQ(tool({"sql", server, "--admin"}, env, "create table kelbo.tx (n number);\ncreate table kelbo.ty (n number);\n").code, 0);
    struct Case {
        const char* definition;
        const char* error;  // empty: taken, and the insert before it committed
    };
    const Case cases[] = {
        {"END;", "ORA-00900: invalid SQL statement"},
        {"comment on table kelbo.tx is 'x';", "ORA-03001: unimplemented feature: COMMENT"},
        {"grant select on kelbo.tx to demo;", "ORA-03001: unimplemented feature: GRANT"},
        {"revoke select on kelbo.tx from demo;", "ORA-03001: unimplemented feature: REVOKE"},
        {"create table kelbo.ty (n number);", "ORA-00955"},
        {"create index kelbo_fis.tx_n on kelbo.tx (n);", "ORA-03001"},
        {"truncate table kelbo.ty;", ""},
        {"create index tx_n on kelbo.tx (n);", ""},
        {"rename ty to tz;", ""},
    };
    QString committed = QStringLiteral("N\n");
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        const Result r = tool({"sql", server, "--admin"}, env,
                              QStringLiteral("insert into kelbo.tx values (%1);\n%2\n").arg(n).arg(c.definition));
        EXPECT_EQ(r.code, *c.error ? 1 : 0) << c.definition << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << c.definition << ": " << r.err.toStdString();
        if (!*c.error)
            committed += QString::number(n) + u'\n';
        EXPECT_EQ(tool({"sql", server, "--admin"}, env, "select n from kelbo.tx order by n;\n").out, committed)
            << c.definition;
    }
    const Result user = tool({"sql", server}, env, "truncate table kelbo_fis.empresa;\n");
    EXPECT_EQ(user.code, 1);
    EXPECT_TRUE(user.err.contains("ORA-01031: insufficient privileges")) << user.err.toStdString();
}

// A wide row is printed cell by cell as the engine holds it: ten cells of 4 MB leave the console
// far below the nine copies of its bytes it once held (the largest child so far is measured).
TEST(ErpTool, SqlConsolePrintsAWideRowWithoutCopies)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    QString sql = QStringLiteral("select ");
    for (int c = 0; c < 10; ++c)
        sql += QStringLiteral("%1'%2' || replace(hex(zeroblob(1000000)), '0', 'é') c%2").arg(c ? ", " : "").arg(c);
    const Result r = tool({"sql", server, "--admin"}, env, sql + " from dual;\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    const QStringList cells = lines[1].split(u'\t');
    ASSERT_EQ(cells.size(), 10);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(cells[c], QString::number(c) + QString(2000000, u'é')) << c;
    struct rusage ru;
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &ru), 0);
    EXPECT_LT(ru.ru_maxrss, 250L * 1024) << "kB";  // the row is 40 MB; nine copies were 360 MB
}

// The console run in a mount namespace of its own (unshare), after a shell line that mounts
// something for it at $0 = folder.
Result inNamespace(const QString& mount, const QString& folder, const QStringList& args,
                   const QProcessEnvironment& env, const QString& input)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("unshare"),
            QStringList{"-rm", "sh", "-c", mount + " && exec \"$@\"", folder, QStringLiteral(KELBO_ERPDB_TOOL)} + args);
    p.write(input.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

bool haveNamespaces() { return QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) == 0; }

// With TMPDIR on a full file system (a 1 MB tmpfs of a namespace of its own) a result read once
// still prints, and a sort that spills ends with ORA-01652.
TEST(ErpTool, SqlConsoleUnderAFullTemporaryFolder)
{
    if (!haveNamespaces())
        GTEST_SKIP() << "no user namespaces for a tmpfs of the test's own";
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QString tmp = dir.path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    const auto console = [&](const QString& input) {
        return inNamespace("mount -t tmpfs -o size=1m none \"$0\"", tmp, {"sql", server, "--admin"}, env, input);
    };
    const QString rows = QStringLiteral("with n(i) as (select 1 from dual union all select i + 1 from n where i < 200) "
                                        "select i, printf('%.*c', 100000, 'y') s from n");
    Result r = console("select count(*) c from (" + rows + ");\n" + rows + ";\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(u'\n'), 2 + 1 + 200);
    r = console("select max(i) m from (select i, s from (" + rows + ") order by s || i desc);\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("ORA-01652: unable to extend temp segment")) << r.err.toStdString();
}

// A server folder that is read-only (a read-only bind mount) is named as such, even for a SELECT.
TEST(ErpTool, SqlConsoleNamesAReadOnlyServerFolder)
{
    if (!haveNamespaces())
        GTEST_SKIP() << "no user namespaces for a mount of the test's own";
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    const Result r = inNamespace("mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\"", server,
                                 {"sql", server}, env, "select 1 x from dual;\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("ORA-27040: file create error, unable to create file: the server folder '" +
                               QFileInfo(server).absoluteFilePath() + "' is read-only"))
        << r.err.toStdString();
}

// Refusals at the console's edges say what is wrong, with an ORA- code.
TEST(ErpTool, SqlConsoleRefusesWithTheRightWords)
{
    QTemporaryDir dir;
    const QString server = dir.path() + QStringLiteral("/server");
    const QProcessEnvironment env = demoEnvironment();
    ASSERT_EQ(tool({"create", server, "--entries", "10"}, env).code, 0);
    struct Case {
        QString input;
        int code;
        QString out;  // or the start of the error on standard error
    };
    const Case cases[] = {
        {"select 'abc from dual;\n", 1, "ORA-01756: quoted string not properly terminated"},
        {"select \"abc from dual;\n", 1, "ORA-01740: missing double quote in identifier"},
        {"BEGIN\n  null;\nEND;\n/" + QString(70000, u' ') + "\nselect 'after' x from dual;\n", 0, "X\nafter\n"},
        {"select length(hex(zeroblob(8388608))) n, length(printf('%.*c', 16777216, 'y')) p from dual;\n", 0,
         "N\tP\n16777216\t16777216\n"},
        {"select 'a" + QString(QChar(0)) + "b' x from dual;\n", 1, "ORA-00911: invalid character: a NUL character (code 0) at byte 10"},
        {"select " + QStringList(2000, "'a'").join(" || ") + " x from dual;\n", 1,
         "ORA-00939: too many arguments for function: too many terms joined by ||"},
        {"select length(printf('%.*c', 16777216, 'y') || 'z') n from dual;\n", 1,
         "ORA-01489: result of string concatenation is too long (a value holds at most 16777216 bytes)"},
        {"select length(a) n from (select printf('%.*c', 8388608, 'y') a, printf('%.*c', 8388608, 'z') b "
         "from dual order by 1);\n",
         1,
         "ORA-01489: result of string concatenation is too long (a value holds at most 16777216 bytes, and so "
         "does a row with all its values, as it is stored or sorted)"},
        {"((select 5 a from dual));\nselect count(*) from ((select codigo_empresa from kelbo_fis.empresa));\n", 0,
         "A\n5\nCOUNT(*)\n3\n"},
    };
    for (const Case& c : cases) {
        const Result r = tool({"sql", server, "--admin"}, env, c.input);
        EXPECT_EQ(r.code, c.code) << c.input.left(60).toStdString() << r.err.toStdString();
        if (c.code == 0)
            EXPECT_EQ(r.out, c.out) << c.input.left(60).toStdString();
        else
            EXPECT_TRUE(r.err.contains(c.out)) << c.input.left(60).toStdString() << ": " << r.err.toStdString();
    }
}
