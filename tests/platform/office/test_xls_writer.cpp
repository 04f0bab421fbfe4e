// The spreadsheet writer's files: whole, or not at all. A workbook is written beside its name and
// renamed into place; its temporary files lie beside it, so a full temporary folder (TMPDIR)
// loses nothing, and a full disk fails the save, names the file and keeps the file there before.
#include "platform/office/XlsWriter.h"
#include "platform/ui/Language.h"
#include "tests/FileSizeLimit.h"
#include "tests/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Rows of numbers and texts, enough that the rows' temporary file needs room.
void writeRows(office::XlsWriter& xls, const QString& file, int rows)
{
    xls.setFileName(file);
    xls.addWorksheet();
    xls.setSheetName(0, QStringLiteral("Relatório"));
    xls.writeText(0, 0, 0, QStringLiteral("Código"));
    xls.writeText(0, 0, 1, QStringLiteral("Nome"));
    for (int r = 1; r <= rows; ++r) {
        xls.writeInteger(0, r, 0, r);
        xls.writeText(0, r, 1, QStringLiteral("cliente número %1").arg(r));
    }
    xls.save();
}

// The number of rows of the first sheet, as Python's zip and XML readers see them.
int rowsInFile(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile, xml.etree.ElementTree as T\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "s = T.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
                            "print(sum(1 for e in s.iter() if e.tag.endswith('}row')))\n"),
             file});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().trimmed().toInt();
}

// The process's open descriptors, each with what it names, a line each.
std::string openDescriptors()
{
    QStringList open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(fds.filePath(fd));
    open.removeIf([](const QString& d) { return d.contains(QStringLiteral("/fd")); }); // the listing's own
    return open.join(u'\n').toStdString();
}

// Sheets of texts that hardly compress, so that the zip file outgrows each sheet's parts.
void writeNoise(office::XlsWriter& xls, const QString& file, int sheets, int rows)
{
    xls.setFileName(file);
    quint32 seed = 7;
    for (int s = 0; s < sheets; ++s) {
        xls.addWorksheet();
        for (int r = 0; r < rows; ++r) {
            QString text;
            for (int i = 0; i < 40; ++i) {
                seed = seed * 1103515245u + 12345u;
                text += QChar(u'!' + char16_t((seed >> 16) % 90));
            }
            xls.writeText(s, r, 0, text);
        }
    }
    xls.save();
}

} // namespace

// A failed save gives back at once all it took: no descriptor stays open on a file of its own
// (the library's temporary files, the zip file, the partial workbook), the disk's room comes back,
// and the reason is the system's, whichever step met it: the rows' temporary file, the copy of
// the rows that the library makes for the package (its writes unchecked there), the zip file.
TEST(XlsWriter, AFailedSaveClosesWhatItOpenedAndGivesTheSystemsReason)
{
    const struct Case {
        const char* step;
        int diskKib;      // a small disk of its own, else a folder of the usual one
        int rows, sheets; // sheets > 1: texts that hardly compress
        rlim_t fileLimit; // 0: none
        int error;
    } cases[] = {
        {"the rows' temporary file", 1024, 20000, 1, 0, ENOSPC},
        {"the copy of the rows", 1024, 6000, 1, 0, ENOSPC},
        {"the zip file", 0, 3000, 4, 400000, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::unique_ptr<FullDisk> disk;
        QTemporaryDir dir;
        QString folder = dir.path();
        if (c.diskKib > 0) {
            disk = std::make_unique<FullDisk>(c.diskKib);
            if (!disk->mounted()) {
                std::printf("skipped (%s): %s\n", c.step, qPrintable(disk->why()));
                continue;
            }
            folder = disk->path(QStringLiteral("."));
        }
        const QString file = QDir(folder).filePath(QStringLiteral("clientes.xlsx"));
        struct statvfs before {};
        ::statvfs(QFile::encodeName(folder).constData(), &before);
        const std::string open = openDescriptors();
        office::XlsWriter xls;
        try {
            if (c.sheets > 1) {
                const FileSizeLimit limit(c.fileLimit);
                writeNoise(xls, file, c.sheets, c.rows);
            } else {
                writeRows(xls, file, c.rows);
            }
            ADD_FAILURE() << "saved";
        } catch (const office::Error& e) {
            EXPECT_EQ(e.fileName(), file);
            EXPECT_EQ(e.reason(), ui::systemErrorText(c.error)) << e.what();
        }
        EXPECT_EQ(openDescriptors(), open);
        struct statvfs after {};
        ::statvfs(QFile::encodeName(folder).constData(), &after);
        if (disk) { // the usual disk is shared with others
            EXPECT_EQ(after.f_bfree, before.f_bfree);
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST(XlsWriter, AFullTemporaryFolderLosesNoRow)
{
    FullDisk tmp(64);
    if (!tmp.mounted())
        GTEST_SKIP() << tmp.why().toStdString();
    tmp.fill(0);
    const QByteArray oldTmpdir = qgetenv("TMPDIR"), oldTmp = qgetenv("TMP");
    qputenv("TMPDIR", QFile::encodeName(tmp.path(QStringLiteral("."))));
    qputenv("TMP", QFile::encodeName(tmp.path(QStringLiteral("."))));
    QTemporaryDir dir(QStringLiteral("/var/tmp/test_xls_writer-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("clientes.xlsx"));
    office::XlsWriter xls;
    EXPECT_NO_THROW(writeRows(xls, file, 20000));
    qputenv("TMPDIR", oldTmpdir);
    qputenv("TMP", oldTmp);
    EXPECT_EQ(rowsInFile(file), 20001);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clientes.xlsx"});
}

TEST(XlsWriter, AFullDiskFailsTheSaveNamesTheFileAndKeepsTheOldOne)
{
    FullDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString file = disk.path(QStringLiteral("clientes.xlsx"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old workbook");
    old.close();
    // No room at all, room for some of the rows' temporary file, room for it but not the zip.
    for (int left : {0, 16, 96}) {
        SCOPED_TRACE(left);
        disk.empty();
        disk.fill(left);
        office::XlsWriter xls;
        try {
            writeRows(xls, file, 20000);
            ADD_FAILURE() << "saved on a full disk";
        } catch (const office::Error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(file)) << e.what();
        }
        EXPECT_EQ(contents(file), "the old workbook");
        EXPECT_EQ(QDir(disk.path(QStringLiteral("."))).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{".filler", "clientes.xlsx"}));
    }
    disk.empty();
    office::XlsWriter xls;
    writeRows(xls, file, 500);
    EXPECT_EQ(rowsInFile(file), 501);
}

// Broken installs, each found first by LD_LIBRARY_PATH: a library by the spreadsheet library's
// name that lacks its calls, which our library of its file calls brings in; our library of file
// calls, needing a library that is not there. The first workbook fails before a file is made,
// and the failure names the spreadsheet library and what is missing (the loader's reason for a
// missing library) in the interface language. Each case loads the libraries anew, in a process
// of its own.
TEST(XlsWriterDeathTest, ABrokenInstallFailsTheWorkbookAndSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the program run afresh: it reads LD_LIBRARY_PATH
    const QString library = QStringLiteral(KELBO_XLSXWRITER_SONAME);
    const struct {
        const char* folder;
        const char* missing; // a library the loader names, else none: a call
    } installs[] = {{KELBO_FAKE_XLSXWRITER_DIR, nullptr}, {KELBO_FAKE_XLSXCALLS_DIR, "libkelbo_test_absent.so"}};
    const struct {
        int language;
        QString said, call;
    } cases[] = {
        {1, QStringLiteral("A biblioteca de planilhas (%1) não pode ser usada: %2"),
         QStringLiteral("falta a função format_set_num_format")},
        {2, QStringLiteral("No se puede usar la biblioteca de hojas de cálculo (%1): %2"),
         QStringLiteral("falta la función format_set_num_format")},
        {3, QStringLiteral("The spreadsheet library (%1) cannot be used: %2"),
         QStringLiteral("the call format_set_num_format is missing")},
    };
    const QByteArray oldPath = qgetenv("LD_LIBRARY_PATH");
    for (const auto& install : installs)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(install.folder) + " " + std::to_string(c.language));
            qputenv("LD_LIBRARY_PATH", install.folder);
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("clientes.xlsx"));
            EXPECT_EXIT(
                {
                    ui::setActiveLanguage(c.language);
                    office::XlsWriter xls;
                    try {
                        writeRows(xls, file, 10);
                    } catch (const office::Error& e) {
                        const QString reason = e.reason();
                        const bool named =
                            install.missing
                                ? reason.startsWith(c.said.arg(library, QString())) &&
                                      reason.contains(QString::fromLatin1(install.missing))
                                : reason == c.said.arg(library, c.call);
                        const bool said = e.fileName() == file && named && QString::fromUtf8(e.what()).contains(reason);
                        std::fprintf(stderr, "%s: %s\n", qPrintable(e.fileName()), qPrintable(reason));
                        std::_Exit(said ? 0 : 1);
                    }
                    std::_Exit(2);
                },
                testing::ExitedWithCode(0), "");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    if (oldPath.isNull())
        qunsetenv("LD_LIBRARY_PATH");
    else
        qputenv("LD_LIBRARY_PATH", oldPath);
}

// The library stays loaded when a module that wrote a workbook with it is unloaded: its file
// calls are then the library's own again, not the stand-ins that went with the module. Another
// workbook of the library's own after the unload is written whole.
TEST(XlsWriterDeathTest, AfterTheWritersModuleIsUnloadedTheLibraryWritesWithItsOwnFileCalls)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a process that has loaded neither
    // The folder, made here and named to the program run afresh (which runs this test too).
    std::unique_ptr<QTemporaryDir> made;
    if (!qEnvironmentVariableIsSet("KELBO_TEST_WORKBOOK_DIR")) {
        made = std::make_unique<QTemporaryDir>();
        qputenv("KELBO_TEST_WORKBOOK_DIR", QFile::encodeName(made->path()));
    }
    const QDir dir(qEnvironmentVariable("KELBO_TEST_WORKBOOK_DIR"));
    const QString firstFile = dir.filePath(QStringLiteral("modulo.xlsx"));
    const QString secondFile = dir.filePath(QStringLiteral("biblioteca.xlsx"));
    EXPECT_EXIT(
        {
            const QByteArray folder = qgetenv("KELBO_TEST_WORKBOOK_DIR");
            const QByteArray first = folder + "/modulo.xlsx";
            const QByteArray second = folder + "/biblioteca.xlsx";
            void* module = ::dlopen(KELBO_WRITER_MODULE, RTLD_NOW | RTLD_LOCAL);
            if (!module)
                std::_Exit(10);
            const auto write = reinterpret_cast<int (*)(const char*)>(::dlsym(module, "kelbo_test_write_workbook"));
            if (!write || write(first.constData()) != 0)
                std::_Exit(11);
            ::dlclose(module);
            if (::dlopen(KELBO_WRITER_MODULE, RTLD_NOW | RTLD_NOLOAD))
                std::_Exit(12); // still loaded: the case is not made
            void* library = ::dlopen(KELBO_XLSXWRITER_SONAME, RTLD_NOW | RTLD_NOLOAD);
            if (!library)
                std::_Exit(13);
            const auto open = reinterpret_cast<decltype(&workbook_new_opt)>(::dlsym(library, "workbook_new_opt"));
            const auto sheet = reinterpret_cast<decltype(&workbook_add_worksheet)>(::dlsym(library, "workbook_add_worksheet"));
            const auto text = reinterpret_cast<decltype(&worksheet_write_string)>(::dlsym(library, "worksheet_write_string"));
            const auto close = reinterpret_cast<decltype(&workbook_close)>(::dlsym(library, "workbook_close"));
            if (!open || !sheet || !text || !close)
                std::_Exit(14);
            lxw_workbook_options options{};
            options.constant_memory = LXW_TRUE; // the rows through a temporary file
            options.tmpdir = const_cast<char*>(folder.constData());
            lxw_workbook* wb = open(second.constData(), &options);
            lxw_worksheet* ws = wb ? sheet(wb, nullptr) : nullptr;
            if (!ws || text(ws, 0, 0, "linha", nullptr) != LXW_NO_ERROR || close(wb) != LXW_NO_ERROR)
                std::_Exit(15);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    qunsetenv("KELBO_TEST_WORKBOOK_DIR");
    EXPECT_EQ(rowsInFile(firstFile), 1);
    EXPECT_EQ(rowsInFile(secondFile), 1);
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("biblioteca.xlsx"), QStringLiteral("modulo.xlsx")}));
}
