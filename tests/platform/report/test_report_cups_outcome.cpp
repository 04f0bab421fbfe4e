// What the user is told once a job has reached the print system (cupsd of the test's own, behind a
// relay that holds or replaces the job's answer): a Cancel that comes after the print system read
// the whole job, and an answer to the job that cannot be read, in each interface language.
#include "Fixture.h"
#include "JobAnswerRelay.h"
#include "PrintDriver.h"
#include "PrivateCups.h"
#include "platform/lang/Dispatcher.h"
#include "platform/report/PrintSystem.h"
#include "platform/ui/Abort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using printdriver::rows;

class ListingProgram : public ::testing::Environment {
  void SetUp() override { report::PrintSystem::setListingProgram(QStringLiteral(KELBO_PRINTERS_PROGRAM)); }
};
[[maybe_unused]] const auto* const listingProgram = ::testing::AddGlobalTestEnvironment(new ListingProgram);

// The newest job of a queue: its id and state (0, 0: none).
std::pair<int, int> newestJob(const QString& queue) {
  cups_job_t* list = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
  std::pair<int, int> newest{0, 0};
  for (int i = 0; i < n; ++i)
    if (list[i].id > newest.first) newest = {list[i].id, int(list[i].state)};
  cupsFreeJobs(n, list);
  return newest;
}

// The process's requests go to `socket` while it lives (the listing program's too).
struct ServerFor {
  const QByteArray old = cupsServer();
  explicit ServerFor(const QByteArray& socket) {
    cupsSetServer(socket.constData());
    qputenv("CUPS_SERVER", socket);
  }
  ~ServerFor() {
    cupsSetServer(old.constData());
    qputenv("CUPS_SERVER", old);
  }
};

// The statement printed on `queue` without the dialog: what the user is told (empty: nothing),
// and whether the run ended silently.
struct Outcome {
  QString told;
  bool aborted = false;
};
Outcome print(const QString& queue) {
  fixture::Fixture f(rows(30));
  f.r.deviceType = "Printer";
  f.r.showPrintDialog = false;
  f.r.printerName = queue;
  Outcome run;
  try {
    f.r.print();
  } catch (const ui::Abort&) {
    run.aborted = true;
  } catch (const report::Error& e) {
    run.told = QString::fromUtf8(e.what());
  }
  return run;
}

// Cancel clicked once the print system has read the whole job and made it (its answer held by the
// relay): a job already printed is not asked to cancel, and the user is told it was printed; a
// job still waiting in the queue (disabled) is cancelled, silently, and nothing is printed.
TEST(ReportCupsOutcome, LateCancelSaysWhatBecameOfTheJob) {
  fixture::PrivateCups cups;
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  ASSERT_TRUE(cups.addQueue("good") && cups.addQueue("paused") && cups.tool("cupsdisable", {"paused"}))
      << cups.why().toStdString();
  lang::Dispatcher languages;
  struct Case {
    int language;
    const char* queue;
    const char* told;  // %1 the job; empty: cancelled without a word
  } cases[] = {
      {lang::Portuguese, "good", "O trabalho %1 já foi impresso em \"good\": não pôde ser cancelado."},
      {lang::Spanish, "good", "El trabajo %1 ya se imprimió en \"good\": no se pudo cancelar."},
      {lang::English, "good", "Job %1 was already printed on \"good\": it could not be cancelled."},
      {lang::English, "paused", ""},
  };
  const int bound = report::PrintSystem::timeout();
  report::PrintSystem::setTimeout(120000);  // the test holds the answer as long as the job takes
  int printed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << ' ' << c.queue);
    languages.setActiveLanguage(c.language);
    fixture::JobAnswerRelay relay(cups.socket(), fixture::JobAnswerRelay::Hold);
    ASSERT_TRUE(relay.ready());
    const ServerFor through(relay.socket());
    const bool done = *c.told;
    bool clicked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (clicked || !relay.holding()) return;
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w->objectName() != "ppPrintProgress") return;
      clicked = true;
      w->findChild<QPushButton*>("btnCancel")->click();
      // The job printed before the answer goes on: the state the print system then reports.
      QElapsedTimer t;
      t.start();
      while (done && newestJob(c.queue).second != IPP_JSTATE_COMPLETED && t.elapsed() < 60000) QThread::msleep(50);
      relay.release();
    });
    watch.start(20);
    const Outcome run = print(c.queue);
    watch.stop();
    EXPECT_TRUE(clicked);
    const auto [job, state] = newestJob(c.queue);
    const QList<int> ops = relay.operations();
    if (done) {
      EXPECT_EQ(run.told, QString::fromUtf8(c.told).arg(job));
      EXPECT_FALSE(ops.contains(IPP_OP_CANCEL_JOB));  // not asked of a job already done
      EXPECT_EQ(state, IPP_JSTATE_COMPLETED);
      EXPECT_EQ(cups.waitForDocuments(c.queue, ++printed).size(), printed);
    } else {
      EXPECT_TRUE(run.aborted) << run.told.toStdString();
      EXPECT_TRUE(ops.contains(IPP_OP_CANCEL_JOB));
      EXPECT_EQ(state, IPP_JSTATE_CANCELED);
    }
  }
  report::PrintSystem::setTimeout(bound);
  EXPECT_TRUE(cups.waitForDocuments("paused", 0).isEmpty());
}

// An IPP answer of `valueSize` bytes in its status message.
QByteArray ippAnswer(int valueSize) {
  QByteArray b("\x02\x00\x00\x00\x00\x00\x00\x01\x01", 9);  // 2.0, successful-ok, request 1, operation group
  auto attribute = [&b](char tag, const QByteArray& name, const QByteArray& value) {
    b += tag;
    for (const QByteArray& part : {name, value}) {
      b += char(part.size() >> 8);
      b += char(part.size() & 0xff);
      b += part;
    }
  };
  attribute('\x47', "attributes-charset", "utf-8");
  attribute('\x48', "attributes-natural-language", "en");
  attribute('\x41', "status-message", QByteArray(valueSize, 'x'));
  b += '\x03';
  return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " + QByteArray::number(b.size()) +
         "\r\n\r\n" + b;
}

// The job's answer replaced by one that cannot be read, the connection left open: told at once
// (the bound, 20 s, would end in "does not answer") that the answer could not be read and the job
// may have been printed, with the job's state as the print system lists it, in the interface
// language before any word of the library's.
TEST(ReportCupsOutcome, UnreadableAnswerIsToldAtOnce) {
  fixture::PrivateCups cups;
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  ASSERT_TRUE(cups.addQueue("good")) << cups.why().toStdString();
  lang::Dispatcher languages;
  const QByteArray notIpp = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>Ocupado</body></html>\n";
  const QByteArray garbage = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 15\r\n\r\nthis is not IPP";
  struct Case {
    int language;
    QByteArray answer;
    const char* lead;    // %1 the print system, %2 the printer
    const char* listed;  // %1 the job
    const char* detail;  // what follows
  } cases[] = {
      {lang::Portuguese, notIpp,
       "A resposta do sistema de impressão (%1) ao trabalho para \"%2\" não pôde ser lida: o trabalho pode ter sido "
       "impresso.",
       " O sistema de impressão registra o trabalho %1 como ", " A resposta não é IPP (text/html)."},
      {lang::Spanish, garbage,
       "No se pudo leer la respuesta del sistema de impresión (%1) al trabajo para \"%2\": el trabajo puede haberse "
       "impreso.",
       " El sistema de impresión registra el trabajo %1 como ", " Motivo indicado: "},
      {lang::English, ippAnswer(40000),
       "The answer of the print system (%1) to the job for \"%2\" could not be read: the job may have been printed.",
       " The print system lists job %1 as ", " Reason given: "},
      {lang::Portuguese, ippAnswer(40000),
       "A resposta do sistema de impressão (%1) ao trabalho para \"%2\" não pôde ser lida: o trabalho pode ter sido "
       "impresso.",
       " O sistema de impressão registra o trabalho %1 como ", " Motivo informado: "},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << ' ' << c.answer.left(60).toStdString());
    languages.setActiveLanguage(c.language);
    fixture::JobAnswerRelay relay(cups.socket(), fixture::JobAnswerRelay::Replace, c.answer);
    ASSERT_TRUE(relay.ready());
    const ServerFor through(relay.socket());
    const Outcome run = print("good");
    EXPECT_TRUE(relay.replaced());
    const int job = newestJob("good").first;
    const QString lead = QString::fromUtf8(c.lead).arg(QString::fromUtf8(relay.socket()), "good");
    const QString listed = QString::fromUtf8(c.listed).arg(job);
    EXPECT_TRUE(run.told.startsWith(lead + listed)) << run.told.toStdString();
    const qsizetype detail = run.told.indexOf(QString::fromUtf8(c.detail));
    EXPECT_GT(detail, lead.size()) << run.told.toStdString();
    EXPECT_FALSE(run.told.endsWith(QString::fromUtf8(c.detail)) && QByteArray(c.detail).endsWith(": "))
        << "no reason: " << run.told.toStdString();
    EXPECT_EQ(cups.waitForDocuments("good", ++made).size(), made);  // the print system did make the job
  }
}

}  // namespace
