// The print system (CUPS) as the report layer asks it. Every request goes on a connection of
// its own, bounded in time (timeout(), per request), and while it waits the pending events are
// processed (through the run's PrintProgress, which shows that the print system is slow and
// offers Cancel; without one, without user input): the window stays responsive and no thread is
// started. Failures say why in the interface language: the print system cannot be reached (the
// system's reason), does not answer, or its own reason (asked of it in the interface language).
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
};

}  // namespace report
