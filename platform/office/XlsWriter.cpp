#include "platform/office/XlsWriter.h"
#include "platform/office/WriterFiles_p.h"
#include "platform/ui/Language.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <map>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// A failed call of the system, thrown with its errno.
struct SystemError {
    int error;
};

// Little-endian fields of a zip file.
quint32 le16(const char* p) { return quint32(uchar(p[0])) | quint32(uchar(p[1])) << 8; }
quint32 le32(const char* p) { return le16(p) | le16(p + 2) << 16; }

// The central directory of the zip file `path`, checked: it is whole, and every member lies
// inside the file and holds something (a part that libxlsxwriter could not write to its
// temporary file comes out empty). Returns each member's uncompressed size by name; throws
// the reason otherwise.
std::map<QByteArray, quint64> zipMembers(const QString& path)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        throw SystemError{errno != 0 ? errno : EIO};
    const qint64 size = f.size();
    const qint64 tail = std::min<qint64>(size, 22 + 65535);
    f.seek(size - tail);
    const QByteArray end = f.read(tail);
    const qsizetype at = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (at < 0 || end.size() - at < 22)
        throw QStringLiteral("the file is not a whole workbook (no zip directory)");
    const char* e = end.constData() + at;
    const quint32 entries = le16(e + 10), dirSize = le32(e + 12), dirOffset = le32(e + 16);
    if (qint64(dirOffset) + dirSize > size - tail + at)
        throw QStringLiteral("the file is not a whole workbook (its zip directory is cut)");
    f.seek(dirOffset);
    const QByteArray dir = f.read(dirSize);
    std::map<QByteArray, quint64> members;
    qsizetype p = 0;
    for (quint32 i = 0; i < entries; ++i) {
        if (dir.size() - p < 46 || le32(dir.constData() + p) != 0x02014b50)
            throw QStringLiteral("the file is not a whole workbook (a damaged zip directory)");
        const char* h = dir.constData() + p;
        const quint32 packed = le32(h + 20), unpacked = le32(h + 24), offset = le32(h + 42);
        const quint32 nameLength = le16(h + 28), extra = le16(h + 30), comment = le16(h + 32);
        const QByteArray name(h + 46, std::min<qsizetype>(nameLength, dir.size() - p - 46));
        if (qint64(offset) + 30 + nameLength + packed > dirOffset)
            throw QStringLiteral("the member %1 is cut").arg(QString::fromUtf8(name));
        if (unpacked == 0)
            throw QStringLiteral("the member %1 is empty (a temporary file could not be written)")
                .arg(QString::fromUtf8(name));
        members[name] = unpacked;
        p += 46 + qsizetype(nameLength) + extra + comment;
    }
    if (entries == 0)
        throw QStringLiteral("the file is not a whole workbook (no members)");
    return members;
}

// The workbook gets the permissions of the file it replaces, or else those of a new file.
void keepPermissions(const QString& partial, const QString& target)
{
    const QFileInfo old(target);
    if (old.exists()) {
        QFile::setPermissions(partial, old.permissions());
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(partial).constData(), 0666 & ~mask);
}

// Flushes the file to the disk; throws the reason when it fails.
void syncFile(const QString& path)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadWrite))
        throw SystemError{errno != 0 ? errno : EIO};
    if (::fsync(f.handle()) != 0)
        throw SystemError{errno};
}
} // namespace

// The open libxlsxwriter workbook, created with the first cell. It writes into a file of its own
// beside the target (its temporary files there too), which save() renames into place when it
// holds the whole workbook.
// Every file the library opened for it is kept, and closed with it at once.
struct XlsWriter::Book {
    detail::WriterFiles files;
    lxw_workbook* workbook = nullptr;
    std::vector<lxw_worksheet*> sheets;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    QString partial;     // the file being written
    QByteArray tmpdir;   // libxlsxwriter's temporary files
    ~Book()
    {
        if (workbook)
            detail::xlsx().lxw_workbook_free(workbook); // not saved: nothing is written (its rows' files stay open)
        files.closeAll();
        if (!partial.isEmpty())
            QFile::remove(partial);
    }
};

namespace {
// A save that failed for the system's reason `error`.
Error saveFailed(const QString& fileName, int error)
{
    return Error(QStringLiteral("Saving the workbook in '%1': %2").arg(fileName, qt_error_string(error)), fileName,
                 error);
}

// What a sheet's rows took in its temporary file (constant-memory mode), checked: a write that
// failed there would leave rows out of the workbook.
long rowsWritten(lxw_worksheet* ws, const detail::WriterFiles& files, const QString& fileName)
{
    FILE* rows = ws->optimize_tmpfile;
    if (!rows)
        return 0;
    errno = 0;
    if (std::fflush(rows) != 0 || std::ferror(rows) || files.error() != 0)
        throw saveFailed(fileName, files.error() != 0 ? files.error() : errno != 0 ? errno : EIO);
    return std::ftell(rows);
}
} // namespace

QString Error::reason() const { return m_error != 0 ? ui::systemErrorText(m_error) : m_reason; }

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
        m_book->sheets.push_back(newSheet(*m_book, m_sheetNames.last()));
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

// A worksheet of the open workbook (its rows' temporary file, kept by the workbook, is made here).
lxw_worksheet* XlsWriter::newSheet(Book& b, const QString& n) const
{
    const QByteArray name = n.toUtf8();
    if (detail::xlsx().workbook_validate_sheet_name(b.workbook, name.constData()) != LXW_NO_ERROR)
        throw Error(QStringLiteral("Invalid worksheet name '%1'").arg(n));
    const detail::WriterFiles::Scope calls(b.files);
    errno = 0;
    lxw_worksheet* ws = detail::xlsx().workbook_add_worksheet(b.workbook, name.constData());
    if (!ws) {
        const int error = b.files.error() != 0 ? b.files.error() : errno != 0 ? errno : ENOMEM;
        throw Error(QStringLiteral("Worksheet '%1' could not be added in '%2': %3")
                        .arg(n, m_fileName, qt_error_string(error)),
                    m_fileName, error);
    }
    return ws;
}

XlsWriter::Book& XlsWriter::book()
{
    if (m_book)
        return *m_book;
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("The workbook has no file name"));
    if (const QString why = detail::loadProblem(); !why.isEmpty())
        throw Error(QStringLiteral("Workbook '%1' could not be created: %2").arg(m_fileName, why), m_fileName, 0, why);
    auto b = std::make_unique<Book>();
    {
        QTemporaryFile partial(m_fileName + QStringLiteral(".XXXXXX"));
        partial.setAutoRemove(false);
        errno = 0;
        if (!partial.open()) {
            const int error = errno;
            throw Error(QStringLiteral("Workbook '%1' could not be created: %2").arg(m_fileName, partial.errorString()),
                        m_fileName, error, partial.errorString());
        }
        b->partial = partial.fileName();
    }
    b->tmpdir = QFile::encodeName(QFileInfo(m_fileName).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = b->tmpdir.data();
    const QByteArray file = QFile::encodeName(b->partial);
    errno = 0;
    {
        const detail::WriterFiles::Scope calls(b->files);
        b->workbook = detail::xlsx().workbook_new_opt(file.constData(), &options);
    }
    if (!b->workbook) {
        const int error = errno;
        throw Error(QStringLiteral("Workbook '%1' could not be created: %2").arg(m_fileName, qt_error_string(error)),
                    m_fileName, error);
    }
    for (const QString& n : m_sheetNames)
        b->sheets.push_back(newSheet(*b, n));
    b->date = detail::xlsx().workbook_add_format(b->workbook);
    detail::xlsx().format_set_num_format(b->date, "dd/mm/yyyy");
    b->dateTime = detail::xlsx().workbook_add_format(b->workbook);
    detail::xlsx().format_set_num_format(b->dateTime, "dd/mm/yyyy hh:mm:ss");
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
                             QString::fromLatin1(detail::xlsx().lxw_strerror(lxw_error(error)))));
}

void XlsWriter::ensureColumn(int s, int column) { setColumnWidth(s, column, LXW_DEF_COL_WIDTH); }

void XlsWriter::setColumnWidth(int s, int column, double width)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    check(detail::xlsx().worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), width, nullptr),
          "Column width");
}

void XlsWriter::writeText(int s, int row, int column, const QString& text)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    if (text.isEmpty())
        return; // an empty text is an empty cell
    const QByteArray utf8 = text.toUtf8();
    check(detail::xlsx().worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), utf8.constData(), nullptr),
          "Text cell");
}

void XlsWriter::writeNumber(int s, int row, int column, double value)
{
    const CNumeric numbers;
    auto* ws = static_cast<lxw_worksheet*>(sheet(s));
    check(detail::xlsx().worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), value, nullptr), "Number cell");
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
    check(detail::xlsx().worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(column), &when,
                                   dateOnly ? m_book->date : m_book->dateTime),
          "Date cell");
}

void XlsWriter::save()
{
    const CNumeric numbers;
    book();
    std::unique_ptr<Book> b = std::move(m_book); // a new workbook begins, whatever the outcome
    std::vector<long> rows;
    for (lxw_worksheet* ws : b->sheets)
        rows.push_back(rowsWritten(ws, b->files, m_fileName));
    lxw_workbook* wb = b->workbook;
    b->workbook = nullptr; // closed here, whatever the outcome
    errno = 0;
    int error = LXW_NO_ERROR;
    {
        const detail::WriterFiles::Scope calls(b->files);
        error = detail::xlsx().workbook_close(wb);
    }
    const int system = errno;
    b->files.closeAll(); // what the library left open when it failed part-way
    // The reason is the system's: of the first write that failed on the way (the library does not
    // see all of them), else of the call that failed.
    if (b->files.error() != 0)
        throw saveFailed(m_fileName, b->files.error());
    if (error != LXW_NO_ERROR)
        throw saveFailed(m_fileName, system != 0                              ? system
                                     : error == LXW_ERROR_MEMORY_MALLOC_FAILED ? ENOMEM
                                                                               : EIO);
    try {
        const std::map<QByteArray, quint64> members = zipMembers(b->partial);
        for (size_t i = 0; i < rows.size(); ++i) {
            const QByteArray name = "xl/worksheets/sheet" + QByteArray::number(qulonglong(i + 1)) + ".xml";
            const auto it = members.find(name);
            if (it == members.end() || it->second < quint64(rows[i]))
                throw QStringLiteral("the rows of worksheet %1 are not all in the file").arg(i + 1);
        }
        keepPermissions(b->partial, m_fileName);
        syncFile(b->partial);
        if (::rename(QFile::encodeName(b->partial).constData(), QFile::encodeName(m_fileName).constData()) != 0)
            throw SystemError{errno};
    } catch (const SystemError& e) {
        throw saveFailed(m_fileName, e.error);
    } catch (const QString& what) {
        // A file that does not read back as written: an input/output error to the user.
        throw Error(QStringLiteral("Saving the workbook in '%1': %2").arg(m_fileName, what), m_fileName, EIO);
    }
    b->partial.clear(); // in place: nothing to remove
}

} // namespace office
