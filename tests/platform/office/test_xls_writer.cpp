// The spreadsheet writer's files: whole, or not at all. A workbook is written beside its name and
// renamed into place; its temporary files lie beside it, so a full temporary folder (TMPDIR)
// loses nothing, and a full disk fails the save, names the file and keeps the file there before.
#include "platform/office/XlsWriter.h"
#include "tests/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace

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
