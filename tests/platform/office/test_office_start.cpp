// The office suite started for the user and watched from the event loop: an ending with an error
// within the watch is reported; a program still running when the watch ends, or when its owner
// goes, is left running, and no child of this process is left behind.
#include "platform/office/Automation.h"
#include "platform/office/XlsWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>

namespace {

struct QtEnvironment : ::testing::Environment {
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kelbo-test";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }
    std::unique_ptr<QCoreApplication> app;
};
::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Whether this process still has a child, a finished one not yet reaped included.
bool hasChildren()
{
    int status = 0;
    const pid_t r = ::waitpid(-1, &status, WNOHANG);
    return !(r < 0 && errno == ECHILD);
}

struct OfficeStartTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { qunsetenv("KELBO_OFFICE_PROGRAM"); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // A fake office program: the script's body (%1: the file that marks its end, %2: a file it
    // may wait for, made by the test with go()).
    void fakeProgram(const QString& body)
    {
        const QString program = path("office.sh");
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("#!/bin/sh\n" + QString(body).replace("%1", path("ended")).replace("%2", path("go")) + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("KELBO_OFFICE_PROGRAM", program.toUtf8());
    }
    bool ended() const { return QFile::exists(path("ended")); }
    void go() const { QFile(path("go")).open(QIODevice::WriteOnly); }
    // Pumps the event loop until the condition holds or the time is over.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds)
    {
        for (int waited = 0; !condition() && waited < milliseconds; waited += 20)
            QTest::qWait(20);
        return condition();
    }
    QTemporaryDir dir;
};

} // namespace

// How the program ends decides the report: an error exit or a signal within the watch is
// reported once, from the event loop; a clean exit, or an error after the watch is over, is not,
// and the program runs to its end (the watch never ends it). The watch's go-between reaped is
// the watch heard to its end: what it reports, it has reported then. The watches that must see
// the ending are far longer than any start; the one that must not, the program outlives by
// waiting until the test has seen that watch end.
TEST_F(OfficeStartTest, FailureWithinTheWatchIsReported)
{
    const char* const afterTheWatch = "while [ ! -e '%2' ]; do sleep 0.05; done; : > '%1'; exit 1";
    struct Case {
        const char* body;  // %1: the file that marks the end, %2: the file go() makes
        int watch;         // ms
        int reports;
    } cases[] = {
        {": > '%1'; exit 0", 60000, 0},
        {": > '%1'; exit 1", 60000, 1},
        {": > '%1'; kill -TERM $$", 60000, 1},
        {"sleep 1; : > '%1'; exit 1", 60000, 1},
        {afterTheWatch, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        QFile::remove(path("ended"));
        QFile::remove(path("go"));
        fakeProgram(QString::fromUtf8(c.body));
        QObject owner;
        int reports = 0;
        office::startOffice({QStringLiteral("--calc"), path("a.xlsx")}, {&owner, [&] { ++reports; }, c.watch});
        EXPECT_EQ(reports, 0);  // never from the start itself
        if (c.body == afterTheWatch) {
            ASSERT_TRUE(waitFor([] { return !hasChildren(); }, 60000));
            EXPECT_FALSE(ended());
            go();
        }
        ASSERT_TRUE(waitFor([&] { return ended(); }, 60000));
        EXPECT_TRUE(waitFor([] { return !hasChildren(); }, 60000));
        EXPECT_EQ(reports, c.reports);
    }
}

// The owner going before the program ends (the module unloading), even at once after the start,
// ends the watch: the program goes on to its end, nothing is reported, and no child of this
// process is left, not even one to reap.
TEST_F(OfficeStartTest, OwnerGoingLeavesTheProgramRunning)
{
    fakeProgram(QStringLiteral("while [ ! -e '%2' ]; do sleep 0.05; done; : > '%1'; exit 1"));
    int reports = 0;
    {
        QObject owner;
        office::startOffice({path("a.xlsx")}, {&owner, [&] { ++reports; }});
        EXPECT_TRUE(hasChildren());  // the program waits for go()
    }
    EXPECT_FALSE(hasChildren());
    go();
    EXPECT_TRUE(waitFor([&] { return ended(); }, 60000));
    QTest::qWait(200);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(hasChildren());
}

// A program that is not there, or cannot be run, fails the start itself.
TEST_F(OfficeStartTest, ProgramThatCannotStartFails)
{
    QObject owner;
    qputenv("KELBO_OFFICE_PROGRAM", path("nenhum-programa").toUtf8());
    EXPECT_THROW(office::startOffice({}, {&owner, [] {}}), office::Error);
    QFile f(path("not-executable"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("KELBO_OFFICE_PROGRAM", f.fileName().toUtf8());
    EXPECT_THROW(office::startOffice({}, {&owner, [] {}}), office::Error);
    EXPECT_FALSE(hasChildren());
}
