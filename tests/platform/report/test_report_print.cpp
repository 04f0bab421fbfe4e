// Printing: the report's print dialog and its choices (the print system itself: test_report_cups).
#include "Fixture.h"
#include "PrintDriver.h"
#include "platform/report/Devices.h"
#include "platform/lang/Dispatcher.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/Viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using printdriver::rows;
using printdriver::whenDialog;

// Each test gets a fresh temporary directory for its output files.
class ReportPrint : public ::testing::Test {
 protected:
  QTemporaryDir dir;
};

// The report's device is "Printer", but the dialog sends the output to a file. Switching the file
// device to Archive swaps the target to archiveFileName. So chosen.pdf must not exist, and
// chosen.raf must hold at least one page.
TEST_F(ReportPrint, DialogPrintsToTheChosenFile) {
  fixture::Fixture f(rows(3));
  f.r.deviceType = "Printer";
  f.r.allowPrintToFile = true;
  f.r.allowPrintToArchive = true;
  f.r.textFileName = dir.filePath("chosen.pdf");
  f.r.archiveFileName = dir.filePath("chosen.raf");
  bool shown = false;
  // shown is checked after print(), so a dialog that never appeared fails the test instead of
  // passing silently.
  whenDialog(
      [](report::PrintDialog& d) {
        EXPECT_EQ(d.fileDeviceBox()->currentText(), "PDF");  // the default file device
        d.toFileBox()->setChecked(true);
        d.fileDeviceBox()->setCurrentIndex(d.fileDeviceBox()->findData("Archive"));  // takes the archive's file name
        d.accept();
      },
      &shown);
  f.r.print();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("chosen.pdf")));
  report::ArchiveReader in(dir.filePath("chosen.raf"));
  report::Page p;
  EXPECT_TRUE(in.read(p));
}

// The dialog speaks the module's interface language; the file devices keep their names. The
// file field shows its path whole, from its first character, in every language's layout.
TEST_F(ReportPrint, DialogSpeaksTheInterfaceLanguage) {
  fixture::Fixture f(rows(1));
  f.r.allowPrintToFile = true;
  f.r.allowPrintToArchive = true;
  f.r.textFileName = "/root/Documents/Report.pdf";
  f.r.archiveFileName = "/home/usuario/Documentos/Relatorios/Extrato.raf";
  lang::Dispatcher languages;
  struct Case {
    int language;
    const char* title;
    const char* toFile;
    const char* archive;
  } cases[] = {{lang::Portuguese, "Imprimir", "Imprimir em arquivo", "Arquivo de relatório"},
               {lang::Spanish, "Imprimir", "Imprimir en archivo", "Archivo de informe"},
               {lang::English, "Print", "Print to file", "Report archive"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is set before each dialog is built, so every dialog takes its texts from that
    // case's language.
    languages.setActiveLanguage(c.language);
    report::PrintDialog d(f.r, report::PrintSettings::from(f.r));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(d.toFileBox()->text(), QString::fromUtf8(c.toFile));
    const int archive = d.fileDeviceBox()->findData("Archive");
    ASSERT_GE(archive, 0);
    EXPECT_EQ(d.fileDeviceBox()->itemText(archive), QString::fromUtf8(c.archive));
    // The dialog is shown and events are processed so the line edit has its real geometry before
    // it is measured.
    d.show();
    QApplication::processEvents();
    QLineEdit* file = d.fileNameEdit();
    for (int device : {d.fileDeviceBox()->findData("PDF"), archive}) {
      d.fileDeviceBox()->setCurrentIndex(device);
      // Moving the cursor to the end would scroll a long path so its start is hidden. A cursor
      // position of 0 at the left edge proves the field still shows the path from its first
      // character.
      file->end(false);
      file->repaint();  // where the field scrolls to is worked out as it paints
      EXPECT_EQ(file->cursorPositionAt(QPoint(file->contentsRect().left() + 1, file->height() / 2)), 0)
          << file->text().toStdString() << " scrolled in " << file->width() << " pixels";
    }
    // The loop's last selection is the archive device, so the settings must report "Archive".
    EXPECT_EQ(d.settings().fileDevice, "Archive");
  }
}

// The range never inverts, and stays within the pages there are when the dialog knows them.
TEST_F(ReportPrint, DialogRangeKeepsFromUpToTo) {
  fixture::Fixture f(rows(1));
  struct Case {
    int pageCount, from, to;  // set in this order
    int wantFrom, wantTo;
  } cases[] = {{7, 5, 3, 3, 3}, {7, 2, 9, 2, 7}, {7, 6, 0, 1, 1}, {0, 5, 3, 3, 3}, {0, 4, 1200, 4, 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pageCount << ": " << c.from << "-" << c.to);
    report::PrintDialog d(f.r, report::PrintSettings::from(f.r), nullptr, c.pageCount);
    d.rangeButton()->setChecked(true);
    if (c.pageCount > 0) {
      EXPECT_EQ(d.toBox()->maximum(), c.pageCount);
    }
    d.fromBox()->setValue(c.from);
    d.toBox()->setValue(c.to);
    EXPECT_EQ(d.settings().fromPage, c.wantFrom);
    EXPECT_EQ(d.settings().toPage, c.wantTo);
  }
}

// The preview's dialog knows the page count: the range boxes stop at the last page.
TEST_F(ReportPrint, PreviewDialogStopsAtTheLastPage) {
  // printToDevices generates pages, so the dialog receives the viewer's page count. The requested
  // range 2 to 999 is clamped to the last page, which is why the PDF has one page fewer than the
  // viewer.
  fixture::Fixture f(rows(40));
  report::Viewer v;
  v.setReport(&f.r);
  v.printToDevices();
  f.r.allowPrintToFile = true;
  f.r.textFileName = dir.filePath("preview.pdf");
  bool shown = false;
  int maximum = 0;
  whenDialog(
      [&maximum](report::PrintDialog& d) {
        maximum = d.toBox()->maximum();
        d.toFileBox()->setChecked(true);
        d.rangeButton()->setChecked(true);
        d.fromBox()->setValue(2);
        d.toBox()->setValue(999);
        d.accept();
      },
      &shown);
  EXPECT_TRUE(v.print());
  EXPECT_TRUE(shown);
  EXPECT_EQ(maximum, v.pageCount());
  EXPECT_EQ(fixture::pdfPages(dir.filePath("preview.pdf")), v.pageCount() - 1);
}

// A rejected dialog must stop the run before generation starts: no file is written and the detail
// band's handler never runs.
TEST_F(ReportPrint, CancelledDialogPrintsNothing) {
  fixture::Fixture f(rows(3));
  f.r.deviceType = "PDFFile";
  f.r.textFileName = dir.filePath("cancelled.pdf");
  bool shown = false;
  whenDialog([](report::PrintDialog& d) { d.reject(); }, &shown);
  f.r.print();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("cancelled.pdf")));
  EXPECT_EQ(f.detailRuns, 0);
}

// The single-shot timer fires inside the modal loop that print() starts. It inspects the viewer
// there, then closes the window so print() can return.
TEST_F(ReportPrint, ScreenDeviceShowsAViewer) {
  fixture::Fixture f(rows(3));
  int shownPage = 0;
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* v = w->findChild<report::Viewer*>();
    ASSERT_NE(v, nullptr);
    shownPage = v->absolutePageNo();
    w->close();
  });
  f.r.print();
  EXPECT_EQ(shownPage, 1);
}

// After printToDevices the thumbnail list has a single row. lastPage() makes the viewer produce
// the remaining pages, and the list then grows to one row per page. Clicking row 1 moves the
// viewer to page 2, and the status line shows it in Portuguese.
TEST_F(ReportPrint, ViewerThumbnailsFollowTheGeneratedPages) {
  fixture::Fixture f(rows(40));
  report::Viewer v;
  v.resize(900, 700);
  v.setReport(&f.r);
  v.printToDevices();
  EXPECT_EQ(v.thumbnails()->model()->rowCount(), 1);
  v.lastPage();
  const int n = v.pageCount();
  EXPECT_GE(n, 3);
  EXPECT_EQ(v.thumbnails()->model()->rowCount(), n);
  EXPECT_FALSE(v.thumbnails()->model()->index(1, 0).data(Qt::DecorationRole).isNull());
  emit v.thumbnails()->clicked(v.thumbnails()->model()->index(1, 0));
  EXPECT_EQ(v.absolutePageNo(), 2);
  EXPECT_EQ(v.status(), QString("Página 2 de %1").arg(n));
}

}  // namespace
