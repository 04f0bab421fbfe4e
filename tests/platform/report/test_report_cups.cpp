// Printing on a print system of the test's own (cupsd): the job a queue gets, and what the user
// is told when a queue refuses the job, is gone, or takes no document.
#include "Fixture.h"
#include "PrintDriver.h"
#include "tests/FullDisk.h"
#include "PrivateCups.h"
#include "platform/lang/Dispatcher.h"
#include "platform/report/Devices.h"
#include "platform/ui/Language.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/Viewer.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>


namespace {

using printdriver::rows;
using printdriver::whenDialog;

// The words of a PDF with their places, rounded to a hundredth of a millimetre.
QStringList words(const QString& pdf) {
  QStringList out;
  for (const fixture::Word& w : fixture::pdfWords(pdf))
    out << QString("%1 %2 %3 %4").arg(w.page).arg(w.text).arg(w.x0, 0, 'f', 2).arg(w.y0, 0, 'f', 2);
  return out;
}

// Jobs of a queue in the given states (IPP_JOB_PENDING...).
int jobs(const QString& queue, int whichJobs, std::initializer_list<ipp_jstate_t> states) {
  cups_job_t* list = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, whichJobs);
  int count = 0;
  for (int i = 0; i < n; ++i)
    for (ipp_jstate_t s : states) count += list[i].state == s ? 1 : 0;
  cupsFreeJobs(n, list);
  return count;
}

class ReportCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
    ASSERT_TRUE(cups.addQueue("good")) << cups.why().toStdString();
  }
  fixture::PrivateCups cups;
  QTemporaryDir dir;
};

TEST_F(ReportCups, PrinterDeviceDrawsEveryPage) {
  fixture::Fixture f(rows(30));
  report::PrinterDevice dev("good", "Fixture", 1);
  const int pages = report::printReport(f.r, dev);
  EXPECT_GE(pages, 2);
  const QStringList docs = cups.waitForDocuments("good", 1);
  ASSERT_EQ(docs.size(), 1);
  EXPECT_EQ(fixture::pdfPages(docs[0]), pages);
  const auto ws = fixture::pdfWords(docs[0]);
  EXPECT_TRUE(std::any_of(ws.begin(), ws.end(), [](const auto& w) { return w.text == "TOTAL"; }));
}

// Pages 2 to 3, two copies, chosen in the dialog: one job whose document is word for word the
// PDF of those pages, with two collated copies asked of the print system.
TEST_F(ReportCups, DialogRangeAndCopiesReachTheQueue) {
  fixture::Fixture f(rows(30));
  report::PdfDevice pdf(dir.filePath("pages.pdf"), "Fixture");
  report::printReport(f.r, pdf, 2, 3);
  f.r.deviceType = "Printer";
  bool shown = false;
  whenDialog(
      [](report::PrintDialog& d) {
        d.printerBox()->setCurrentIndex(d.printerBox()->findData("good"));
        d.rangeButton()->setChecked(true);
        d.fromBox()->setValue(2);
        d.toBox()->setValue(3);
        d.copiesBox()->setValue(2);
        d.accept();
      },
      &shown);
  f.r.print();
  EXPECT_TRUE(shown);
  const QStringList docs = cups.waitForDocuments("good", 1);
  ASSERT_EQ(docs.size(), 1);
  EXPECT_EQ(fixture::pdfPages(docs[0]), 2);
  EXPECT_EQ(words(docs[0]), words(dir.filePath("pages.pdf")));
  const QStringList options = fixture::PrivateCups::optionsOf(docs[0]);
  ASSERT_GE(options.size(), 2);
  EXPECT_EQ(options[0], "2");  // copies
  EXPECT_TRUE(options[1].split(' ').contains("Collate")) << options[1].toStdString();  // a true boolean
}

// What each failure says, in the interface language; a held job is no failure.
TEST_F(ReportCups, FailuresNameThePrinterAndTheReason) {
  ASSERT_TRUE(cups.addQueue("refuse") && cups.tool("cupsreject", {"refuse"}));
  ASSERT_TRUE(cups.addQueue("gone") && cups.tool("lpadmin", {"-x", "gone"}));
  ASSERT_TRUE(cups.addQueue("held") && cups.tool("cupsdisable", {"held"}));
  lang::Dispatcher languages;
  struct Case {
    const char* printer;
    int language;
    int fromPage;
    const char* message;  // empty: printed
  } cases[] = {
      {"refuse", lang::Portuguese, 0, "Falha na impressão em \"refuse\": "},
      {"refuse", lang::English, 0, "Printing on \"refuse\" failed: "},
      {"gone", lang::Portuguese, 0, "A impressora \"gone\" não foi encontrada."},
      {"gone", lang::Spanish, 0, "No se encontró la impresora \"gone\"."},
      {"good", lang::English, 99, "No page to print in the chosen range."},
      {"held", lang::Portuguese, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer + std::to_string(c.language));
    languages.setActiveLanguage(c.language);
    fixture::Fixture f(rows(3));
    f.r.deviceType = "Printer";
    f.r.showPrintDialog = false;
    f.r.printerName = c.printer;
    report::PrinterDevice dev(c.printer, "Fixture");
    try {
      report::printReport(f.r, dev, c.fromPage);
      EXPECT_STREQ(c.message, "") << "printed";
    } catch (const report::Error& e) {
      const QString what = QString::fromUtf8(e.what());
      EXPECT_TRUE(what.startsWith(QString::fromUtf8(c.message)) && *c.message) << e.what();
      if (what.endsWith(": ")) ADD_FAILURE() << "no reason: " << e.what();
    }
  }
  EXPECT_EQ(jobs("held", CUPS_WHICHJOBS_ACTIVE, {IPP_JOB_PENDING, IPP_JOB_HELD}), 1);
  EXPECT_EQ(jobs("refuse", CUPS_WHICHJOBS_ALL, {IPP_JOB_PENDING, IPP_JOB_HELD, IPP_JOB_PROCESSING, IPP_JOB_COMPLETED}), 0);
}

// A printer chosen in the dialog and removed before OK: an error that names it, and the default
// printer gets nothing.
TEST_F(ReportCups, PrinterRemovedWhileTheDialogIsOpenIsNamed) {
  ASSERT_TRUE(cups.addQueue("office"));
  ASSERT_TRUE(cups.tool("lpadmin", {"-d", "good"}));
  fixture::Fixture f(rows(3));
  f.r.deviceType = "Printer";
  bool shown = false;
  whenDialog(
      [this](report::PrintDialog& d) {
        EXPECT_EQ(d.printerBox()->currentData().toString(), "good");  // the default, chosen for the user
        d.printerBox()->setCurrentIndex(d.printerBox()->findData("office"));
        EXPECT_TRUE(cups.tool("lpadmin", {"-x", "office"}));
        d.accept();
      },
      &shown);
  try {
    f.r.print();
    ADD_FAILURE() << "printed on a printer that is gone";
  } catch (const report::Error& e) {
    EXPECT_STREQ(e.what(), "A impressora \"office\" não foi encontrada.");
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(f.detailRuns, 0);  // no page made for a printer that is gone
  EXPECT_EQ(jobs("good", CUPS_WHICHJOBS_ALL, {IPP_JOB_PENDING, IPP_JOB_HELD, IPP_JOB_PROCESSING, IPP_JOB_COMPLETED}), 0);
}

// The print system stopped while the pages are made: the job fails with the reason.
TEST_F(ReportCups, PrintSystemStoppedDuringTheJob) {
  fixture::Fixture f(rows(30));
  const auto detail = f.r.detail().beforePrint;
  f.r.detail().beforePrint = [&] {
    detail();
    if (f.detailRuns == 10) cups.stop();
  };
  try {
    report::PrinterDevice dev("good", "Fixture");
    report::printReport(f.r, dev);
    ADD_FAILURE() << "printed with the print system stopped";
  } catch (const report::Error& e) {
    const QString what = QString::fromUtf8(e.what());
    EXPECT_TRUE(what.startsWith("Falha na impressão em \"good\": ")) << e.what();
    EXPECT_FALSE(what.endsWith(": ")) << e.what();
  }
}

// The temporary folder full while the job is made: the error says why, and no job reaches the
// print system.
TEST_F(ReportCups, FullTemporaryFolderNamesTheReason) {
  FullDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(disk.path(".")));
  disk.fill(4);
  std::vector<fixture::Row> many;
  for (int i = 0; i < 400; ++i) many.push_back({"ANA", i, double(i)});
  fixture::Fixture f(many);
  QString what;
  try {
    report::PrinterDevice dev("good", "Fixture");
    report::printReport(f.r, dev);
  } catch (const report::Error& e) {
    what = QString::fromUtf8(e.what());
  }
  qputenv("TMPDIR", oldTmp);
  EXPECT_TRUE(what.startsWith("Falha na impressão em \"good\": " + disk.path("kelbo-print.pdf."))) << what.toStdString();
  EXPECT_TRUE(what.endsWith(ui::systemErrorText(ENOSPC))) << what.toStdString();
  EXPECT_EQ(QDir(disk.path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{".filler"});  // the spool file gone
  EXPECT_EQ(jobs("good", CUPS_WHICHJOBS_ALL, {IPP_JOB_PENDING, IPP_JOB_HELD, IPP_JOB_PROCESSING, IPP_JOB_COMPLETED}), 0);
}

// A document the print system does not take (larger than its request limit: Send-Document is
// answered 413) fails with the reason, and the job the device created is cancelled.
TEST(ReportCupsLimit, RefusedDocumentCancelsTheJob) {
  fixture::PrivateCups cups("MaxRequestSize 4k");
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  ASSERT_TRUE(cups.addQueue("small")) << cups.why().toStdString();
  fixture::Fixture f(rows(30));
  report::PrinterDevice dev("small", "Fixture");
  try {
    report::printReport(f.r, dev);
    ADD_FAILURE() << "printed past the request limit";
  } catch (const report::Error& e) {
    const QString what = QString::fromUtf8(e.what());
    EXPECT_TRUE(what.startsWith("Falha na impressão em \"small\": ")) << e.what();
    EXPECT_FALSE(what.endsWith(": ")) << e.what();
  }
  EXPECT_EQ(jobs("small", CUPS_WHICHJOBS_ACTIVE, {IPP_JOB_PENDING, IPP_JOB_HELD, IPP_JOB_PROCESSING}), 0);
  EXPECT_EQ(jobs("small", CUPS_WHICHJOBS_ALL, {IPP_JOB_CANCELED, IPP_JOB_ABORTED}), 1);
  EXPECT_TRUE(cups.waitForDocuments("small", 0).isEmpty());
}

}  // namespace
