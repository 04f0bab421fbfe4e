#include "platform/office/Automation.h"

#include "platform/office/XlsWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace office {

namespace {

struct Server {
    ServerFactory factory;
    std::weak_ptr<AutomationObject> running;
};

std::map<QString, Server>& servers()
{
    static std::map<QString, Server> table = [] {
        std::map<QString, Server> t;
        t[QStringLiteral("excel.application")].factory = [] { return std::make_shared<SpreadsheetApplication>(); };
        t[QStringLiteral("com.sun.star.servicemanager")].factory = []() -> std::shared_ptr<AutomationObject> {
            if (officeProgram().isEmpty())
                throw Error(QStringLiteral("The office suite (LibreOffice) is not installed"));
            return std::make_shared<OfficeServiceManager>();
        };
        t[QStringLiteral("com.sun.star.frame.desktop")].factory = []() -> std::shared_ptr<AutomationObject> {
            if (officeProgram().isEmpty())
                throw Error(QStringLiteral("The office suite (LibreOffice) is not installed"));
            return std::make_shared<OfficeDesktop>();
        };
        return t;
    }();
    return table;
}

Server& server(const QString& name)
{
    auto it = servers().find(name.toLower());
    if (it == servers().end())
        throw Error(QStringLiteral("Invalid class string '%1'").arg(name));
    return it->second;
}

} // namespace

void registerServer(const QString& name, ServerFactory factory) { servers()[name.toLower()] = {std::move(factory), {}}; }

std::shared_ptr<AutomationObject> createOleObject(const QString& name)
{
    Server& s = server(name);
    std::shared_ptr<AutomationObject> object = s.factory();
    s.running = object;
    return object;
}

std::shared_ptr<AutomationObject> getActiveOleObject(const QString& name)
{
    if (std::shared_ptr<AutomationObject> object = server(name).running.lock())
        return object;
    throw Error(QStringLiteral("Operation unavailable: no running '%1'").arg(name));
}

void wrongKind(const QString& name)
{
    throw Error(QStringLiteral("Automation server '%1' is not of the kind asked for").arg(name));
}

QString officeProgram()
{
    const QString given = qEnvironmentVariable("KELBO_OFFICE_PROGRAM");
    if (!given.isEmpty())
        return QStandardPaths::findExecutable(given).isEmpty() ? given : QStandardPaths::findExecutable(given);
    for (const char* name : {"soffice", "libreoffice"})
        if (const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name)); !path.isEmpty())
            return path;
    return QString();
}

namespace {

// A descriptor closed when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A started program and the go-between that waits for it: the go-between (a child of this
// process) writes the program's process id into the pipe once it has forked it (the start waits
// for that: ending the watch before would kill the go-between before the program exists), then
// the program's wait status when the program ends within the watch's time, and otherwise ends
// when that time is over (an alarm), the pipe closing without a status. The program is its child, never this process's: left running, it passes to the
// system, which reaps it, and nothing of it is killed or left to reap here.
struct Started {
    pid_t relay = 0;
    UniqueFd status;
};

// Starts the program with the arguments as they stand (no shell). Null when it cannot start.
std::optional<Started> spawnWatched(const QString& program, const QStringList& arguments, int milliseconds)
{
    // Everything the children use is made before the fork: after it, only calls that are safe
    // in the child of a process with threads.
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const unsigned seconds = unsigned(std::max(1, (milliseconds + 999) / 1000));

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    UniqueFd readEnd(fds[0]);
    UniqueFd writeEnd(fds[1]);
    const pid_t relay = ::fork();
    if (relay < 0)
        return std::nullopt;
    if (relay == 0) {
        ::close(fds[0]);
        struct sigaction standard = {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(SIGCHLD, &standard, nullptr);
        ::sigaction(SIGALRM, &standard, nullptr);
        ::sigaction(SIGXFSZ, &standard, nullptr);  // a host may ignore it; the office suite must not
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        int status = W_EXITCODE(127, 0);
        const pid_t office = ::fork();
        if (office == 0) {
            ::execve(argv.front(), argv.data(), environ);
            ::_exit(127);
        }
        ssize_t sent;
        do
            sent = ::write(fds[1], &office, sizeof office);
        while (sent < 0 && errno == EINTR);
        if (office > 0) {
            ::alarm(seconds);  // its default action ends the go-between: the watch is over
            while (::waitpid(office, &status, 0) < 0 && errno == EINTR) {
            }
        }
        ssize_t written;
        do
            written = ::write(fds[1], &status, sizeof status);
        while (written < 0 && errno == EINTR);
        ::_exit(0);
    }
    { const UniqueFd closed(std::move(writeEnd)); }  // the go-between's alone: its early end reads as one
    pid_t office = -1;
    ssize_t n;
    do
        n = ::read(readEnd.get(), &office, sizeof office);
    while (n < 0 && errno == EINTR);
    if (n != ssize_t(sizeof office) || office <= 0) {
        while (::waitpid(relay, nullptr, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    return Started{relay, std::move(readEnd)};
}

// Hears from the event loop, without blocking, how a started program ended within its watch,
// and reports an ending with an error or a signal. Ending with its owner, it stops the
// go-between and reaps it; the program itself is left alone.
class ChildWatch : public QObject {
public:
    ChildWatch(Started started, const ExitWatch& watch)
        : QObject(watch.owner),
          m_relay(started.relay),
          m_status(std::move(started.status)),
          m_notifier(m_status.get(), QSocketNotifier::Read),
          m_onFailure(watch.onEarlyFailure)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &ChildWatch::ended);
    }
    ~ChildWatch() override
    {
        if (m_relay > 0) {
            ::kill(m_relay, SIGKILL);
            reap();
        }
    }

private:
    void ended()
    {
        m_notifier.setEnabled(false);
        int status = 0;
        ssize_t n;
        do
            n = ::read(m_status.get(), &status, sizeof status);
        while (n < 0 && errno == EINTR);
        reap();  // the go-between has written its last or ended
        const bool failed = n == ssize_t(sizeof status) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Gone once the handler's dialogs are over (a nested loop does not delete it); nothing
        // of this object is used after the handler, which may end the owner.
        deleteLater();
        if (failed && m_onFailure) {
            const std::function<void()> report = m_onFailure;
            report();
        }
    }
    void reap()
    {
        while (::waitpid(m_relay, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_relay = 0;
    }

    pid_t m_relay;
    UniqueFd m_status;  // before the notifier, which goes first
    QSocketNotifier m_notifier;
    std::function<void()> m_onFailure;
};

} // namespace

void startOffice(const QStringList& arguments, const ExitWatch& watch)
{
    const QString program = officeProgram();
    if (program.isEmpty())
        throw Error(QStringLiteral("The office suite (LibreOffice) is not installed"));
    const QString failed = QStringLiteral("The office suite '%1' could not be started").arg(program);
    if (!watch.owner) {
        if (!QProcess::startDetached(program, arguments))
            throw Error(failed);
        return;
    }
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable())
        throw Error(failed);
    std::optional<Started> started = spawnWatched(file.absoluteFilePath(), arguments, watch.milliseconds);
    if (!started)
        throw Error(failed);
    new ChildWatch(std::move(*started), watch);
}

QVariant AppWorksheet::cell(int row, int column) const
{
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? QVariant() : it->second;
}

void AppWorksheet::setCell(int row, int column, const QVariant& value)
{
    if (row < 1 || column < 1)
        throw Error(QStringLiteral("Cell (%1, %2) out of range").arg(row).arg(column));
    m_cells[{row, column}] = value;
}

double AppWorksheet::columnWidth(int column) const
{
    auto it = m_widths.find(column);
    return it == m_widths.end() ? 8.43 : it->second;
}

void AppWorksheet::setColumnWidth(int column, double width) { m_widths[column] = width; }

AppWorkbook::AppWorkbook(int worksheets)
{
    for (int i = 0; i < worksheets; ++i)
        m_sheets.push_back(std::make_unique<AppWorksheet>());
}

AppWorksheet& AppWorkbook::worksheet(int index)
{
    if (index < 1 || index > int(m_sheets.size()))
        throw Error(QStringLiteral("Worksheet %1 not found").arg(index));
    return *m_sheets[size_t(index - 1)];
}

void AppWorkbook::saveAs(const QString& fileName)
{
    XlsWriter xls;
    xls.setFileName(fileName);
    for (size_t s = 0; s < m_sheets.size(); ++s) {
        const int sheet = xls.addWorksheet();
        for (const auto& [column, width] : m_sheets[s]->m_widths)
            xls.setColumnWidth(sheet, column - 1, width);
        for (const auto& [at, value] : m_sheets[s]->m_cells) {
            const int row = at.first - 1;
            const int col = at.second - 1;
            switch (value.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::Int:
            case QMetaType::LongLong: xls.writeNumber(sheet, row, col, value.toDouble()); break;
            case QMetaType::QDateTime: {
                const QDateTime dt = value.toDateTime();
                xls.writeDateTime(sheet, row, col, dt, dt.time() == QTime(0, 0));
                break;
            }
            case QMetaType::QDate: xls.writeDateTime(sheet, row, col, value.toDate().startOfDay(), true); break;
            default: xls.writeText(sheet, row, col, value.toString());
            }
        }
    }
    xls.save();
}

AppWorkbook& SpreadsheetApplication::addWorkbook(int)
{
    m_books.push_back(std::make_unique<AppWorkbook>(1));
    return *m_books.back();
}

AppWorkbook& SpreadsheetApplication::workbook(int index)
{
    if (index < 1 || index > int(m_books.size()))
        throw Error(QStringLiteral("Workbook %1 not found").arg(index));
    return *m_books[size_t(index - 1)];
}

void SpreadsheetApplication::openWorkbook(const QString& fileName, const ExitWatch& watch)
{
    startOffice({QStringLiteral("--calc"), fileName}, watch);
}

void SpreadsheetApplication::quit() { m_books.clear(); }

std::shared_ptr<AutomationObject> OfficeDesktop::loadComponentFromURL(const QString& url, const QString&, int,
                                                                      const QVariantList&, const ExitWatch& watch)
{
    startOffice({url}, watch);
    return std::make_shared<AutomationObject>();
}

std::shared_ptr<AutomationObject> OfficeServiceManager::createInstance(const QString& name)
{
    return createOleObject(name);
}

} // namespace office
