// The spreadsheet writer: an Excel 2007 workbook (.xlsx) written with
// libxlsxwriter in its constant-memory mode, so memory does not grow with the
// rows. Rows of a sheet are written from the top down (cells of a row in any
// order); sheet names are fixed once the first cell is written.
//
//   office::XlsWriter xls;
//   xls.setFileName("/tmp/a.xlsx");
//   int s = xls.addWorksheet();  xls.setSheetName(s, "Relatório");
//   xls.writeText(s, 0, 0, "Código");
//   xls.writeInteger(s, 1, 0, 42);  xls.writeDateTime(s, 1, 1, when, /*dateOnly=*/true);
//   xls.save();                                // throws office::Error on a failure
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

struct lxw_worksheet;

namespace office {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    // A file that could not be written: its name and the system's reason, an errno (0: the
    // text `reason` says it).
    Error(const QString& message, const QString& fileName, int error, const QString& reason = QString())
        : std::runtime_error(message.toStdString()), m_fileName(fileName), m_error(error), m_reason(reason)
    {
    }
    QString fileName() const { return m_fileName; }
    // The system's text in the interface language (ui::systemErrorText), whatever the locale that
    // the writer's calls run in.
    QString reason() const;

private:
    QString m_fileName;
    int m_error = 0;
    QString m_reason;
};

class XlsWriter {
public:
    XlsWriter();
    ~XlsWriter();
    XlsWriter(const XlsWriter&) = delete;
    XlsWriter& operator=(const XlsWriter&) = delete;

    QString fileName() const { return m_fileName; }
    // A new file name starts a new workbook (what was written and not saved goes).
    void setFileName(const QString& fileName);

    int sheetCount() const { return int(m_sheetNames.size()); }
    // Adds a worksheet and returns its index (from 0).
    int addWorksheet();
    void setSheetName(int sheet, const QString& name);
    // Drops the cells of a sheet; its name stays.
    void clearSheet(int sheet);

    void ensureColumn(int sheet, int column);
    void setColumnWidth(int sheet, int column, double width);
    void writeText(int sheet, int row, int column, const QString& text);
    void writeNumber(int sheet, int row, int column, double value);
    void writeInteger(int sheet, int row, int column, qint64 value);
    // A spreadsheet date with the format "dd/mm/yyyy" (dateOnly) or "dd/mm/yyyy hh:mm:ss".
    void writeDateTime(int sheet, int row, int column, const QDateTime& value, bool dateOnly);

    // Writes the workbook into its file: beside it first (libxlsxwriter's temporary files too),
    // checked, then renamed into place; a failure throws office::Error naming the file and the
    // reason and leaves the file that was there. Afterwards a new workbook begins.
    void save();

private:
    struct Book;
    Book& book();
    void* sheet(int index);
    lxw_worksheet* newSheet(Book& b, const QString& name) const;
    void check(int error, const char* what) const;

    QString m_fileName;
    QStringList m_sheetNames;
    std::unique_ptr<Book> m_book;
};

} // namespace office
