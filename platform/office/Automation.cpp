#include "platform/office/Automation.h"

#include "platform/office/XlsWriter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <spawn.h>
#include <sys/wait.h>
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

// Polls a started child without blocking: reports an error exit within the watch's time, and
// reaps the child whenever it ends (less often once that time is over).
class ChildWatch : public QObject {
public:
    ChildWatch(pid_t pid, const ExitWatch& watch) : QObject(watch.owner), m_pid(pid), m_watch(watch)
    {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, &ChildWatch::poll);
        m_timer.start(100);
    }

private:
    void poll()
    {
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        const bool early = m_clock.elapsed() <= m_watch.milliseconds;
        if (r == 0) {
            if (!early)
                m_timer.setInterval(2000);
            return;
        }
        m_timer.stop();
        const bool failed = r == m_pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed && early && m_watch.onEarlyFailure)
            m_watch.onEarlyFailure();
        deleteLater();
    }

    pid_t m_pid;
    ExitWatch m_watch;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// Starts the program as a child of this process, the arguments as they stand (no shell).
pid_t spawn(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, args.front().constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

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
    const pid_t pid = spawn(program, arguments);
    if (pid <= 0)
        throw Error(failed);
    new ChildWatch(pid, watch);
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
