// Printing on a print system of the test's own (cupsd): the job a queue gets, and what the user
// is told when a queue refuses the job, is gone, or takes no document.
#include "Fixture.h"
#include "PrintDriver.h"
#include "tests/FullDisk.h"
#include "PrivateCups.h"
#include "SplitAnswers.h"
#include "platform/lang/Dispatcher.h"
#include "platform/report/Devices.h"
#include "platform/ui/Language.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/PrintProgress.h"
#include "platform/report/PrintSystem.h"
#include "platform/report/PrintSystem_p.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Abort.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>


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


// While a run goes on: notes what its progress window says, counts the events the run processes
// while the window says the print system keeps it waiting in the wait the test holds (a timer's
// ticks), and clicks Cancel there once `cancelWhen` holds. The wait held is told by the phase the
// window shows (`held`; unset: every wait): the printers listed and the printer looked for come
// before the pages and show none, the job shows its pages or its sending. Any other wait (a
// program's start or a connection on a busy machine) is shown as the run sees fit, and ends as it
// ends. With `endWaitAfter`, the test ends the held wait itself once that many of those events
// have been processed: the run's bound drops to nothing, its next check finds the wait over (until
// then the bound is the usual one, far longer than any idle wait).
struct RunWatch {
  QTimer timer;
  QString phase;          // the progress window's last phase
  bool waited = false;    // it said the print system keeps the run waiting in the held wait
  int waitingTicks = 0;   // the events processed while it said so
  int endWaitAfter = 0;   // 0: the waits end as the run's bound ends them
  std::function<bool(const QString& phase)> held;
  const int bound = report::PrintSystem::timeout();
  std::function<bool(const QString& phase, const QString& status)> cancelWhen;
  RunWatch() {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    timer.start();
  }
  ~RunWatch() { report::PrintSystem::setTimeout(bound); }
  void tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != "ppPrintProgress") return;
    phase = w->findChild<QLabel*>("lblPhase")->text();
    const QString status = w->findChild<QLabel*>("lblStatus")->text();
    if (!status.isEmpty() && (!held || held(phase))) {
      waited = true;
      if (++waitingTicks == endWaitAfter) report::PrintSystem::setTimeout(1);
    }
    if (cancelWhen && cancelWhen(phase, status)) {
      cancelWhen = nullptr;
      w->findChild<QPushButton*>("btnCancel")->click();
    }
  }
};

// The progress window of the run under way, if shown.
QWidget* progressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "ppPrintProgress" && w->isVisible()) return w;
  return nullptr;
}

// The printers are listed as the module lists them, by its listing program (a test program is
// not beside it, and would list them itself).
class ListingProgram : public ::testing::Environment {
  void SetUp() override { report::PrintSystem::setListingProgram(QStringLiteral(KELBO_PRINTERS_PROGRAM)); }
};
[[maybe_unused]] const auto* const listingProgram = ::testing::AddGlobalTestEnvironment(new ListingProgram);

int allJobs(const QString& queue) {
  return jobs(queue, CUPS_WHICHJOBS_ALL,
              {IPP_JOB_PENDING, IPP_JOB_HELD, IPP_JOB_PROCESSING, IPP_JOB_STOPPED, IPP_JOB_CANCELED, IPP_JOB_ABORTED,
               IPP_JOB_COMPLETED});
}

class ReportCups : public ::testing::Test {
 protected:
  void SetUp() override {
    report::PrintDialog::setLastPrinter(QString());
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
    const char* reason;   // the print system's own words, in the interface language
  } cases[] = {
      {"refuse", lang::Portuguese, 0, "Falha na impressão em \"refuse\": ", "não está aceitando trabalhos"},
      {"refuse", lang::Spanish, 0, "Falla en la impresión en \"refuse\": ", "no acepta trabajos"},
      {"refuse", lang::English, 0, "Printing on \"refuse\" failed: ", "is not accepting jobs"},
      {"gone", lang::Portuguese, 0, "A impressora \"gone\" não foi encontrada.", ""},
      {"gone", lang::Spanish, 0, "No se encontró la impresora \"gone\".", ""},
      {"good", lang::English, 99, "No page to print in the chosen range.", ""},
      {"held", lang::Portuguese, 0, "", ""},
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
      EXPECT_TRUE(what.contains(QString::fromUtf8(c.reason))) << e.what();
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

// libcups reads errno right after asking whether to go on waiting: the events processed while it
// waits leave errno as it was, whatever they do to it.
TEST_F(ReportCups, WaitingLeavesErrnoAsItWas) {
  report::PrintProgress progress;
  progress.sending("good", 0, 1);
  report::PrintConnection connection(&progress);
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    errno = EINVAL;  // as a path looked up while painting leaves it
  });
  errno = EAGAIN;
  EXPECT_TRUE(connection.keepWaiting());
  EXPECT_TRUE(ran);  // the event ran inside the wait
  EXPECT_EQ(errno, EAGAIN);
  connection.keepWaiting();
  EXPECT_EQ(errno, EAGAIN);
}

// A document the print system does not take (larger than its request limit: it answers 413)
// fails with that answer, every time, and no job is left behind.
TEST(ReportCupsLimit, RefusedDocumentLeavesNoJob) {
  fixture::PrivateCups cups("MaxRequestSize 4k");
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  ASSERT_TRUE(cups.addQueue("small")) << cups.why().toStdString();
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE(run);
    fixture::Fixture f(rows(30));
    report::PrinterDevice dev("small", "Fixture");
    try {
      report::printReport(f.r, dev);
      ADD_FAILURE() << "printed past the request limit";
    } catch (const report::Error& e) {
      EXPECT_STREQ(e.what(), "Falha na impressão em \"small\": o documento excede o tamanho que o sistema de "
                             "impressão aceita (HTTP 413)");
    }
  }
  EXPECT_EQ(jobs("small", CUPS_WHICHJOBS_ALL,
                 {IPP_JOB_PENDING, IPP_JOB_HELD, IPP_JOB_PROCESSING, IPP_JOB_CANCELED, IPP_JOB_ABORTED, IPP_JOB_COMPLETED}),
            0);
  EXPECT_TRUE(cups.waitForDocuments("small", 0).isEmpty());
}


// What the user is told for each way the print system fails, from the dialog on: the print
// system down before the dialog opens, killed between the dialog and OK, not answering (before
// the dialog, or from the page generation on), and a report that names a printer that does not
// exist. No job stays. Where the test pauses the print system, the run waits in the step the
// pause holds (the printers listed before the dialog, or the job after the pages), processes
// events meanwhile and says so in the progress window; the test ends that wait once the run has
// processed five events while the window said it waits: the clock decides nothing (without those
// events the wait would last the whole bound, and the count would fall short). Where the test
// holds nothing, whether a step (a program's start, a connection) took long enough to be shown
// is the machine's, and is not asserted.
TEST(ReportCupsFailures, EachFailureSaysItsReason) {
  enum When { Never, BeforeDialog, InDialog, DuringPages };
  struct Case {
    const char* name;
    When when;
    int signal;           // 0: the daemon stopped as the system stops it
    const char* printer;  // the report's printer
    const char* notice;   // what the dialog says at once (empty: nothing)
    const char* error;    // what OK ends in (empty: printed)
    bool waits;           // the test holds the print system: the run waits, and says so
  } cases[] = {
      {"down", BeforeDialog, 0, "", "não pode ser acessado: ", "não pode ser acessado: ", false},
      {"killed", InDialog, SIGKILL, "", "", "não pode ser acessado: ", false},
      {"paused", BeforeDialog, SIGSTOP, "", "não responde.", "não responde.", true},
      {"paused during pages", DuringPages, SIGSTOP, "", "", "não responde.", true},
      {"no such printer", Never, 0, "nope", "A impressora \"nope\" não foi encontrada.", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report::PrintDialog::setLastPrinter(QString());
    fixture::PrivateCups cups;
    if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
    ASSERT_TRUE(cups.addQueue("good") && cups.tool("lpadmin", {"-d", "good"})) << cups.why().toStdString();
    const QString socket = cups.socket();
    RunWatch watch;
    if (c.signal == SIGSTOP) {
      watch.endWaitAfter = 5;
      // Paused during the pages, it holds the job: the printers were listed before, unheld.
      if (c.when == DuringPages) watch.held = [](const QString& phase) { return !phase.isEmpty(); };
    }
    auto act = [&] { c.signal ? cups.signal(c.signal) : cups.stop(); };
    fixture::Fixture f(rows(30));
    f.r.deviceType = "Printer";
    f.r.printerName = c.printer;
    const auto detail = f.r.detail().beforePrint;
    f.r.detail().beforePrint = [&] {
      detail();
      if (c.when == DuringPages && f.detailRuns == 10) act();
    };
    if (c.when == BeforeDialog) act();
    QString notice, chosen;
    bool shown = false;
    whenDialog(
        [&](report::PrintDialog& d) {
          notice = d.noticeLabel()->isVisible() ? d.noticeLabel()->text() : QString();
          chosen = d.printerBox()->currentData().toString();
          if (c.when == InDialog) act();
          d.accept();
        },
        &shown);
    QString error;
    try {
      f.r.print();
    } catch (const report::Error& e) {
      error = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(shown);
    if (*c.notice) EXPECT_TRUE(notice.contains(QString::fromUtf8(c.notice))) << notice.toStdString();
    else EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    if (*c.error) {
      EXPECT_TRUE(error.contains("O sistema de impressão (" + socket + ") " + QString::fromUtf8(c.error)))
          << error.toStdString();
      EXPECT_TRUE(error.startsWith("Falha na impressão em \"")) << error.toStdString();
    } else {
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      EXPECT_EQ(chosen, "good");  // the default, in place of the printer that does not exist
      EXPECT_EQ(cups.waitForDocuments("good", 1).size(), 1);
    }
    // The connection's own failure, never a descriptor of libcups' closed.
    EXPECT_FALSE(error.contains(ui::systemErrorText(EBADF))) << error.toStdString();
    if (c.signal == SIGKILL) {
      EXPECT_TRUE(error.endsWith(ui::systemErrorText(ECONNREFUSED))) << error.toStdString();
    }
    if (c.waits) {
      EXPECT_TRUE(watch.waited);
      EXPECT_GE(watch.waitingTicks, 5);  // the window kept going while the run waited
    }
    if (c.signal == SIGSTOP) {
      cups.signal(SIGCONT);
      QThread::msleep(500);  // what it had been sent, it reads now
      EXPECT_EQ(allJobs("good"), 0);
    }
  }
}

// Cancel in the progress window, while pages are made (in each interface language) or while the
// print system keeps the sending waiting: the run ends silently, no job reaches the queue and
// no temporary file stays. Cancel ends the waits, not the bound.
TEST(ReportCupsFailures, CancelLeavesNoJobAndNoFile) {
  lang::Dispatcher languages;
  struct Case {
    int language;
    bool whileSending;
    const char* phase;   // what the progress window said when Cancel was clicked
    const char* cancel;  // its Cancel button
  } cases[] = {
      {lang::Portuguese, false, "Gerando página ", "Cancelar"},
      {lang::Spanish, false, "Generando página ", "Cancelar"},
      {lang::English, false, "Making page ", "Cancel"},
      {lang::Portuguese, true, "Enviando para \"good\": ", "Cancelar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << (c.whileSending ? " sending" : " pages"));
    languages.setActiveLanguage(c.language);
    fixture::PrivateCups cups;
    if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
    ASSERT_TRUE(cups.addQueue("good")) << cups.why().toStdString();
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    fixture::Fixture f(rows(30));
    f.r.deviceType = "Printer";
    f.r.showPrintDialog = false;
    f.r.printerName = "good";
    QString phase, cancel;
    const auto detail = f.r.detail().beforePrint;
    f.r.detail().beforePrint = [&] {
      detail();
      if (f.detailRuns != 20) return;
      if (c.whileSending) {
        cups.signal(SIGSTOP);
        return;
      }
      QWidget* w = progressWindow();
      ASSERT_NE(w, nullptr);
      phase = w->findChild<QLabel*>("lblPhase")->text();
      cancel = w->findChild<QPushButton*>("btnCancel")->text();
      w->findChild<QPushButton*>("btnCancel")->click();
    };
    RunWatch watch;
    if (c.whileSending)
      watch.cancelWhen = [&](const QString& p, const QString& status) {
        // No phase yet: the printer looked for before the pages, a wait the pause does not hold.
        if (status.isEmpty() || p.isEmpty()) return false;
        phase = p;
        cancel = progressWindow()->findChild<QPushButton*>("btnCancel")->text();
        return true;
      };
    bool aborted = false;
    try {
      f.r.print();
    } catch (const ui::Abort&) {
      aborted = true;
    } catch (const report::Error& e) {
      ADD_FAILURE() << e.what();
    }
    qputenv("TMPDIR", oldTmp);
    EXPECT_TRUE(aborted);
    EXPECT_TRUE(phase.startsWith(QString::fromUtf8(c.phase))) << phase.toStdString();
    EXPECT_EQ(cancel, QString::fromUtf8(c.cancel));
    EXPECT_EQ(progressWindow(), nullptr);  // gone with the run
    cups.signal(SIGCONT);
    QThread::msleep(500);  // what it had been sent, it reads now
    EXPECT_EQ(allJobs("good"), 0);
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }
}

// Each Imprime, the form's and the preview's, opens on the printer last chosen in the session.
TEST_F(ReportCups, EachPrintOpensOnTheLastChosenPrinter) {
  ASSERT_TRUE(cups.addQueue("office") && cups.tool("lpadmin", {"-d", "good"}));
  fixture::Fixture f(rows(3));
  f.r.deviceType = "Printer";
  QStringList opened;
  auto choose = [&](const char* printer) {
    static bool shown;
    whenDialog(
        [&opened, printer](report::PrintDialog& d) {
          opened << d.printerBox()->currentData().toString();
          if (!*printer) return d.reject();
          d.printerBox()->setCurrentIndex(d.printerBox()->findData(printer));
          d.accept();
        },
        &shown);
  };
  choose("office");
  f.r.print();  // the form's Imprime
  choose("");
  report::Viewer v;
  v.setReport(&f.r);
  v.printToDevices();
  EXPECT_FALSE(v.print());  // the preview's Imprime
  choose("");
  f.r.print();
  EXPECT_EQ(opened, QStringList({"good", "office", "office"}));
  EXPECT_EQ(cups.waitForDocuments("office", 1).size(), 1);
}

// A print system that sends each answer's head and its rest apart, the rest coming well after
// the waits between events: the listing (with its default) and the job's answer are read whole.
TEST_F(ReportCups, AnswersThatComeInTwoPartsAreReadWhole) {
  ASSERT_TRUE(cups.tool("lpadmin", {"-d", "good"}));
  fixture::SplitAnswers split(cups.socket(), 300);
  ASSERT_TRUE(split.ready());
  cupsSetServer(split.socket().constData());
  qputenv("CUPS_SERVER", split.socket());  // for the listing program
  const report::Printers printers = report::PrintSystem::printers();
  EXPECT_EQ(printers.problem.toStdString(), "");
  EXPECT_EQ(printers.names.join(' ').toStdString(), "good");
  EXPECT_EQ(printers.defaultName.toStdString(), "good");
  const int listing = split.answersSplit();
  EXPECT_GE(listing, 2);  // the queues and the default
  fixture::Fixture f(rows(3));
  report::PrinterDevice dev("", "Fixture");
  try {
    report::printReport(f.r, dev);
  } catch (const report::Error& e) {
    ADD_FAILURE() << e.what();
  }
  // The listing again (its queues and default at least: a busy machine may make it ask once more),
  // then the job's answer.
  EXPECT_GE(split.answersSplit(), listing + 3);
  cupsSetServer(QFile::encodeName(cups.socket()).constData());
  qputenv("CUPS_SERVER", QFile::encodeName(cups.socket()));
  EXPECT_EQ(cups.waitForDocuments("good", 1).size(), 1);
}

// The preview's Imprime sends the pages it holds as the form's Imprime sends them: the same pages
// and words, in a document no larger (a picture on every page is embedded once, not per page).
TEST_F(ReportCups, PreviewPrintsTheFormsDocument) {
  fixture::Fixture f(rows(60));
  QImage logo(120, 40, QImage::Format_RGB32);  // noise: each copy of it weighs in the document
  quint32 seed = 1;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) logo.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
  f.r.header().add(fixture::Kind::Image, "imgLogo", "", 0, 2, 40, 13).picture = logo;
  f.r.deviceType = "Printer";
  auto choose = [] {
    static bool shown;
    whenDialog(
        [](report::PrintDialog& d) {
          d.printerBox()->setCurrentIndex(d.printerBox()->findData("good"));
          d.accept();
        },
        &shown);
  };
  choose();
  f.r.print();  // the form's Imprime
  const QStringList first = cups.waitForDocuments("good", 1);
  ASSERT_EQ(first.size(), 1);
  report::Viewer v;
  v.setReport(&f.r);
  v.printToDevices();
  choose();
  EXPECT_TRUE(v.print());  // the preview's Imprime
  QStringList docs = cups.waitForDocuments("good", 2);
  ASSERT_EQ(docs.size(), 2);
  docs.removeAll(first[0]);
  const QString form = first[0], preview = docs[0];
  EXPECT_GE(fixture::pdfPages(form), 4);
  EXPECT_EQ(fixture::pdfPages(preview), fixture::pdfPages(form));
  EXPECT_EQ(words(preview), words(form));
  EXPECT_LE(QFileInfo(preview).size(), QFileInfo(form).size());
}

// The preview's Imprime with the temporary folder full: the file that could not be written and
// the system's reason, as the form's Imprime says them.
TEST_F(ReportCups, PreviewWithAFullTemporaryFolderNamesTheFile) {
  FullDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(disk.path(".")));
  std::vector<fixture::Row> many;
  for (int i = 0; i < 400; ++i) many.push_back({"ANA", i, double(i)});
  fixture::Fixture f(many);
  report::Viewer v;
  v.setReport(&f.r);
  QString what;
  try {
    v.printToDevices();
    disk.fill(4);
    bool shown = false;
    whenDialog(
        [](report::PrintDialog& d) {
          d.printerBox()->setCurrentIndex(d.printerBox()->findData("good"));
          d.accept();
        },
        &shown);
    v.print();
  } catch (const report::Error& e) {
    what = QString::fromUtf8(e.what());
  }
  qputenv("TMPDIR", oldTmp);
  EXPECT_TRUE(what.contains("\"" + disk.path("kelbo-")) || what.contains(": " + disk.path("kelbo-")))
      << what.toStdString();
  EXPECT_TRUE(what.endsWith(ui::systemErrorText(ENOSPC))) << what.toStdString();
  EXPECT_EQ(allJobs("good"), 0);
}

// Without its listing program (none there, or a file that cannot be started) the printers are
// listed here, as the program lists them: the same queues and default, the same problem once the
// print system is down.
TEST_F(ReportCups, WithoutTheListingProgramThePrintersAreListedHere) {
  ASSERT_TRUE(cups.addQueue("office") && cups.tool("lpadmin", {"-d", "office"}));
  QFile notAProgram(dir.filePath("kelbo_printers"));
  ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly) && notAProgram.write("not a program\n") > 0);
  notAProgram.close();
  const QString programs[] = {KELBO_PRINTERS_PROGRAM, dir.filePath("missing"), notAProgram.fileName()};
  for (bool running : {true, false}) {
    if (!running) cups.stop();
    QStringList listed;
    for (const QString& program : programs) {
      SCOPED_TRACE(program.toStdString() + (running ? "" : " stopped"));
      report::PrintSystem::setListingProgram(program);
      const report::Printers p = report::PrintSystem::printers();
      listed << p.names.join(' ') + " (" + p.defaultName + ") " + p.problem;
    }
    report::PrintSystem::setListingProgram(KELBO_PRINTERS_PROGRAM);
    if (running) EXPECT_EQ(listed[0].toStdString(), "good office (office) ");
    else EXPECT_TRUE(listed[0].startsWith(" () O sistema de impressão (" + cups.socket() + ") não pode ser acessado: "))
        << listed[0].toStdString();
    EXPECT_EQ(listed[1], listed[0]);
    EXPECT_EQ(listed[2], listed[0]);
  }
}

// Without a queue the print system still answers: no printer installed. Without a print system,
// it cannot be reached.
TEST(ReportCupsLookup, PrinterWithoutPrintersIsAClearError) {
  fixture::PrivateCups cups;
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  for (bool running : {true, false}) {
    SCOPED_TRACE(running);
    if (!running) cups.stop();
    fixture::Fixture f(rows(3));
    f.r.deviceType = "Printer";
    f.r.showPrintDialog = false;
    try {
      f.r.print();
      FAIL() << "printed without a printer";
    } catch (const report::Error& e) {
      if (running) EXPECT_STREQ(e.what(), "Nenhuma impressora instalada.");
      else EXPECT_TRUE(QString::fromUtf8(e.what()).contains("O sistema de impressão (" + cups.socket() + ") não pode ser acessado: ")) << e.what();
    }
  }
}

}  // namespace
