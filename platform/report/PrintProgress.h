// The progress of a print run: a modal window over the form that says what is being done (pages
// made, then sending to the print system, and when the print system keeps it waiting) with a
// Cancel button, in the interface language. Each report of progress processes the pending events
// now and then, so the windows repaint and Cancel is seen without a thread. The window shows at
// the first report and goes with the object.
//
//   report::PrintProgress progress(form);
//   progress.pageMade(12);                  // "Gerando página 12..."; throws ui::Abort after Cancel
//   progress.sending("Office", sent, total);
//   progress.waiting(true);                 // "Aguardando resposta do sistema de impressão..."
//   if (!progress.poll()) ...               // events processed; false once cancelled
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace report {

class PrintProgress {
 public:
  explicit PrintProgress(QWidget* parent = nullptr);
  ~PrintProgress();
  PrintProgress(const PrintProgress&) = delete;
  PrintProgress& operator=(const PrintProgress&) = delete;

  // A page made (of `of` when the count is known); throws ui::Abort once the user cancelled.
  void pageMade(int page, int of = 0);
  // Bytes of the document sent to the printer; throws ui::Abort once the user cancelled.
  void sending(const QString& printer, qint64 sent, qint64 total);
  // The print system has not answered for a while (true), or answers again (false).
  void waiting(bool on);

  // Processes the pending events (at most every few hundredths of a second unless `now`);
  // false once the user cancelled.
  bool poll(bool now = false);
  bool cancelled() const { return cancelled_; }
  // Throws ui::Abort when the user cancelled.
  void check();
  // Hides the window until the next report (another dialog takes its place meanwhile).
  void hide();

  // The window, once shown (for tests: its phase and status texts, its Cancel button).
  QDialog* window() const;
  QLabel* phaseLabel() const { return phase_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void create();
  void show();
  void setPhase(const QString& text, int value, int maximum);
  bool pollDue() const;

  QPointer<QWidget> parent_;
  QPointer<QDialog> dialog_;  // a child of the parent's window: gone with it at the latest
  QLabel* phase_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QElapsedTimer lastPoll_;
  bool cancelled_ = false;
};

}  // namespace report
