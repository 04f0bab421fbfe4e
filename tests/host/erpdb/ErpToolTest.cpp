// The kelbo_erpdb tool as the main job runs it: passwords from the environment only.

#include "tests/host/erpdb/ErpFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

Result tool(const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KELBO_ERPDB_TOOL), args);
    if (!p.waitForStarted(-1))
        return {-1, QString(), QStringLiteral("cannot start %1: %2").arg(p.program(), p.errorString())};
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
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
