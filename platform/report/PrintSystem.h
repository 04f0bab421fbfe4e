// The print system (CUPS) as the report layer asks it. Every request goes on a connection of
// its own, bounded in time (timeout(), per request), and while it waits the pending events are
// processed (through the run's PrintProgress, which shows that the print system is slow and
// offers Cancel; without one, without user input): the window stays responsive and no thread is
// started. Failures say why in the interface language: the print system cannot be reached (the
// system's reason), does not answer, or its own reason (asked of it in the interface language).
//
// The listing runs in a process of its own: kelbo_printers, beside the module's library. Listing
// loads libcups and the twenty-odd libraries it brings, and a print system that hangs (service
// discovery, a server gone) or a library that crashes would take the whole program with it; the
// listing process is killed at Cancel or past the bound, and its end, however it comes, is a
// problem of the list. Without that program (or when it cannot be started) the listing runs here.
//
//   report::PrintSystem::setTimeout(2000);                 // tests: a short bound
//   const report::Printers p = report::PrintSystem::printers();
//   if (!p.problem.isEmpty()) ... why there is no list (cannot be reached, does not answer) ...
#pragma once

#include <QString>
#include <QStringList>

namespace report {

class PrintProgress;

// The queues a print dialog lists.
struct Printers {
  QStringList names;    // "queue" or "queue/instance"
  QString defaultName;  // empty: no default
  QString problem;      // why the print system gave no list; empty when it answered
};

class PrintSystem {
 public:
  // The longest wait for one answer of the print system, in milliseconds.
  static void setTimeout(int msec);
  static int timeout();

  // The installed queues; never fails (a failure is the list's `problem`), except ui::Abort when
  // the user cancels the wait in `progress`.
  static Printers printers(PrintProgress* progress = nullptr);

  // The program that lists the queues (tests: another one). Empty: kelbo_printers beside the
  // module's library.
  static void setListingProgram(const QString& path);
};

}  // namespace report
