#include "platform/office/XlsWriter.h"

#include <xlsxwriter.h>

#include <clocale>
#include <locale.h>
#include <vector>

namespace office {

namespace {
// libxlsxwriter prints numbers with the C library in the current locale; a
// comma decimal separator would corrupt the workbook. Its calls run with the
// C numeric locale on this thread only.
class CNumeric {
public:
    CNumeric() : m_old(uselocale(cLocale())) {}
    ~CNumeric() { uselocale(m_old); }
    CNumeric(const CNumeric&) = delete;
    CNumeric& operator=(const CNumeric&) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t m_old;
};
} // namespace

// The open libxlsxwriter workbook, created with the first cell.
struct XlsWriter::Book {
    lxw_workbook* workbook = nullptr;
    std::vector<lxw_worksheet*> sheets;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    ~Book()
    {
        if (workbook)
            lxw_workbook_free(workbook); // not saved: nothing is written
    }
};

XlsWriter::XlsWriter() = default;
XlsWriter::~XlsWriter() = default;

void XlsWriter::setFileName(const QString& fileName)
{
    m_book.reset();
    m_fileName = fileName;
}

int XlsWriter::addWorksheet()
{
    m_sheetNames << QStringLiteral("Sheet%1").arg(m_sheetNames.size() + 1);
    if (m_book) {
        const QByteArray name = m_sheetNames.last().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(m_book->workbook, name.constData());
        if (!ws)
            throw Error(QStringLiteral("Worksheet '%1' could not be added").arg(m_sheetNames.last()));
        m_book->sheets.push_back(ws);
    }
    return int(m_sheetNames.size()) - 1;
}

void XlsWriter::setSheetName(int sheet, const QString& name)
{
    if (sheet < 0 || sheet >= sheetCount())
        throw Error(QStringLiteral("Worksheet %1 not found").arg(sheet));
    if (m_book)
        throw Error(QStringLiteral("Worksheet '%1' cannot be renamed after cells were written").arg(name));
    m_sheetNames[sheet] = name;
}

void XlsWriter::clearSheet(int sheet)
{
    if (sheet < 0 || sheet >= sheetCount())
        return;
    m_book.reset(); // cells are only ever in the open workbook
}

XlsWriter::Book& XlsWriter::book()
{
    if (m_book)
        return *m_book;
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("The workbook has no file name"));
    auto b = std::make_unique<Book>();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = m_fileName.toUtf8();
    b->workbook = workbook_new_opt(file.constData(), &options);
    if (!b->workbook)
        throw Error(QStringLiteral("Workbook '%1' could not be created").arg(m_fileName));
    for (const QString& n : m_sheetNames) {
        const QByteArray name = n.toUtf8();
        if (workbook_validate_sheet_name(b->workbook, name.constData()) != LXW_NO_ERROR)
            throw Error(QStringLiteral("Invalid worksheet name '%1'").arg(n));
        b->sheets.push_back(workbook_add_worksheet(b->workbook, name.constData()));
    }
    b->date = workbook_add_format(b->workbook);
    format_set_num_format(b->date, "dd/mm/yyyy");
    b->dateTime = workbook_add_format(b->workbook);
    format_set_num_format(b->dateTime, "dd/mm/yyyy hh:mm:ss");
    m_book = std::move(b);
    return *m_book;
}

void* XlsWriter::sheet(int index)
{
    Book& b = book();
    if (index < 0 || index >= int(b.sheets.size()))
        throw Error(QStringLiteral("Worksheet %1 not found").arg(index));
    return b.sheets[size_t(index)];
}

void XlsWriter::check(int error, const char* what) const
{
    if (error != LXW_NO_ERROR)
        throw Error(QStringLiteral("%1 in '%2': %3")
                        .arg(QString::fromLatin1(what), m_fileName,
                             QString::fromLatin1(lxw_strerror(lxw_error(error)))));
}

void XlsWriter::ensureColumn(int s, int column) { setColumnWidth(s, column, LXW_DEF_COL_WIDTH); }

void XlsWriter::setColumnWidth(int s, int column, double width)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    check(worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), width, nullptr), "Column width");
}

void XlsWriter::writeText(int s, int row, int column, const QString& text)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    if (text.isEmpty())
        return; // an empty text is an empty cell
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), utf8.constData(), nullptr), "Text cell");
}

void XlsWriter::writeNumber(int s, int row, int column, double value)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), value, nullptr), "Number cell");
}

void XlsWriter::writeInteger(int s, int row, int column, qint64 value)
{
    writeNumber(s, row, column, double(value));
}

void XlsWriter::writeDateTime(int s, int row, int column, const QDateTime& value, bool dateOnly)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    if (!value.isValid())
        return;
    const QDate d = value.date();
    const QTime t = value.time();
    lxw_datetime when{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(column), &when,
                                   dateOnly ? m_book->date : m_book->dateTime),
          "Date cell");
}

void XlsWriter::save()
{
    const CNumeric numbers;
    Book& b = book();
    lxw_workbook* wb = b.workbook;
    b.workbook = nullptr; // closed below, whatever the outcome
    m_book.reset();
    check(workbook_close(wb), "Saving the workbook");
}

} // namespace office
