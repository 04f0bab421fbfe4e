// The office automation servers, by name, as a Linux desktop has them:
//
//   "Excel.Application"            SpreadsheetApplication: workbooks of worksheets with cells and
//                                  column widths in memory, saved as .xlsx with XlsWriter; a
//                                  workbook it opens for the user goes to LibreOffice Calc.
//   "com.sun.star.ServiceManager"  OfficeServiceManager of LibreOffice: creates the desktop.
//   "com.sun.star.frame.Desktop"   OfficeDesktop: loadComponentFromURL starts LibreOffice with the
//                                  document.
//
// LibreOffice is a separate program ($KELBO_OFFICE_PROGRAM, else soffice or libreoffice on the
// PATH), started with the document as one argument, never through a shell. The LibreOffice
// servers cannot be created where it is not installed. A started program that ends with an error
// within a minute (a slow start included) could not show the document (no display, a build
// without a user interface, a broken profile): an ExitWatch hears of it on the event loop. A
// program still running when the watch ends is left alone.
//
//   auto excel = office::createOleObject<office::SpreadsheetApplication>("Excel.Application");
//   office::AppWorksheet& ws = excel->addWorkbook(-4167).worksheet(1);
//   ws.setCell(1, 1, "Código");  ws.setColumnWidth(1, 9);
//   excel->workbook(1).saveAs("/tmp/a.xlsx");  excel->quit();
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace office {

class AutomationObject {
public:
    virtual ~AutomationObject() = default;
};

using ServerFactory = std::function<std::shared_ptr<AutomationObject>()>;

// Registers (or replaces) a server; the built-in ones are registered on first use.
void registerServer(const QString& name, ServerFactory factory);
// A new instance; fails with "Invalid class string 'X'" for an unknown name.
std::shared_ptr<AutomationObject> createOleObject(const QString& name);
// The instance created last and still alive; fails with "Operation unavailable" without one.
std::shared_ptr<AutomationObject> getActiveOleObject(const QString& name);

template <class T>
std::shared_ptr<T> as(const std::shared_ptr<AutomationObject>& object, const QString& name);
template <class T>
std::shared_ptr<T> createOleObject(const QString& name)
{
    return as<T>(createOleObject(name), name);
}
template <class T>
std::shared_ptr<T> getActiveOleObject(const QString& name)
{
    return as<T>(getActiveOleObject(name), name);
}

// Watches a started office suite: onEarlyFailure runs (from the event loop) when the program ends
// with an error or a signal within `milliseconds` of its start. The watch belongs to `owner` and
// ends with it, before its time when the owner goes first; the program is never ended by it.
// Without an owner the program is not watched.
struct ExitWatch {
    QPointer<QObject> owner;
    std::function<void()> onEarlyFailure;
    int milliseconds = 60000;
};

// The office suite's program; empty when it is not installed.
QString officeProgram();
// Starts the office suite with the arguments; fails when it cannot start.
void startOffice(const QStringList& arguments, const ExitWatch& watch = {});

class AppWorksheet {
public:
    // Rows and columns count from 1.
    QVariant cell(int row, int column) const;
    void setCell(int row, int column, const QVariant& value);
    double columnWidth(int column) const;  // 8.43 until set
    void setColumnWidth(int column, double width);

private:
    friend class AppWorkbook;
    std::map<std::pair<int, int>, QVariant> m_cells;  // ordered by row, then column
    std::map<int, double> m_widths;
};

class AppWorkbook {
public:
    explicit AppWorkbook(int worksheets);
    AppWorksheet& worksheet(int index);  // from 1
    // Writes the workbook (numbers, date-times, texts) into an .xlsx file.
    void saveAs(const QString& fileName);

private:
    std::vector<std::unique_ptr<AppWorksheet>> m_sheets;
};

class SpreadsheetApplication : public AutomationObject {
public:
    // -4167 (a workbook of one worksheet) is the template this module uses.
    AppWorkbook& addWorkbook(int templateKind);
    AppWorkbook& workbook(int index);  // from 1
    // Opens a file for the user, in LibreOffice Calc.
    void openWorkbook(const QString& fileName, const ExitWatch& watch = {});
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    void quit();

private:
    std::vector<std::unique_ptr<AppWorkbook>> m_books;
    bool m_visible = false;
};

class OfficeDesktop : public AutomationObject {
public:
    // Starts the office suite with the document's address; returns the document.
    std::shared_ptr<AutomationObject> loadComponentFromURL(const QString& url, const QString& targetFrame, int searchFlags,
                                                           const QVariantList& properties, const ExitWatch& watch = {});
};

class OfficeServiceManager : public AutomationObject {
public:
    std::shared_ptr<AutomationObject> createInstance(const QString& name);
};

// Fails with "Automation server 'X' is not a <kind>" when the object is of another kind.
[[noreturn]] void wrongKind(const QString& name);
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<AutomationObject>& object, const QString& name)
{
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed)
        wrongKind(name);
    return typed;
}

} // namespace office
