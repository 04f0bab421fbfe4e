#include "platform/office/Automation.h"

#include "platform/office/XlsWriter.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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

void startOffice(const QStringList& arguments)
{
    const QString program = officeProgram();
    if (program.isEmpty())
        throw Error(QStringLiteral("The office suite (LibreOffice) is not installed"));
    if (!QProcess::startDetached(program, arguments))
        throw Error(QStringLiteral("The office suite '%1' could not be started").arg(program));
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

void SpreadsheetApplication::openWorkbook(const QString& fileName) { startOffice({QStringLiteral("--calc"), fileName}); }

void SpreadsheetApplication::quit() { m_books.clear(); }

std::shared_ptr<AutomationObject> OfficeDesktop::loadComponentFromURL(const QString& url, const QString&, int,
                                                                      const QVariantList&)
{
    startOffice({url});
    return std::make_shared<AutomationObject>();
}

std::shared_ptr<AutomationObject> OfficeServiceManager::createInstance(const QString& name)
{
    return createOleObject(name);
}

} // namespace office
