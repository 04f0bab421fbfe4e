/*
 * Shows the progress of a print run in an application-modal window that is created at the first
 * report. Each report sets the phase text and the bar, shows the window, processes the pending
 * events at most every kPollEveryMs, and then calls check, which throws ui::Abort once the window
 * was rejected. The dialog is held in a QPointer, so its deletion together with the parent window
 * is noticed, and the destructor deletes whatever is left.
 */
#include "platform/report/PrintProgress.h"

#include "platform/report/Say_p.h"
#include "platform/ui/Abort.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

namespace {
// 40 ms between event passes means at most 25 passes a second.
constexpr int kPollEveryMs = 40;
}  // namespace

PrintProgress::PrintProgress(QWidget* parent) : parent_(parent) {}

// data() is null once the parent window has deleted the dialog, and deleting null does nothing.
PrintProgress::~PrintProgress() { delete dialog_.data(); }

QDialog* PrintProgress::window() const { return dialog_; }

void PrintProgress::create() {
  // Parenting the dialog to the parent's top-level window keeps it over that window and deletes it
  // with that window.
  dialog_ = new QDialog(parent_ ? parent_->window() : nullptr);
  dialog_->setObjectName(QStringLiteral("ppPrintProgress"));
  dialog_->setWindowTitle(say("Imprimindo", "Imprimiendo", "Printing"));
  dialog_->setAttribute(Qt::WA_QuitOnClose, false);
  dialog_->setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(dialog_.data());
  phase_ = new QLabel(dialog_.data());
  phase_->setObjectName(QStringLiteral("lblPhase"));
  phase_->setMinimumWidth(320);
  bar_ = new QProgressBar(dialog_.data());
  bar_->setTextVisible(false);
  status_ = new QLabel(dialog_.data());
  status_->setObjectName(QStringLiteral("lblStatus"));
  auto* buttons = new QDialogButtonBox(dialog_.data());
  cancel_ = buttons->addButton(say("Cancelar", "Cancelar", "Cancel"), QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(phase_);
  layout->addWidget(bar_);
  layout->addWidget(status_);
  layout->addWidget(buttons);
  // Cancel, Esc and the window's close button all cancel the run.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog_.data(), &QDialog::reject);
  // The slot only sets the flag; the run notices it at its next check or poll.
  QObject::connect(dialog_.data(), &QDialog::rejected, dialog_.data(), [this] { cancelled_ = true; });
}

// Shown with its texts set; painted at once, and the window under it repainted.
void PrintProgress::show() {
  // Once the run is cancelled, a later report never shows the window again.
  if (dialog_->isVisible() || cancelled_) return;
  dialog_->show();
  // The forced poll paints the window now instead of waiting for the next due poll.
  poll(true);
}

void PrintProgress::setPhase(const QString& text, int value, int maximum) {
  if (!dialog_) create();
  if (phase_->text() != text) phase_->setText(text);
  // A maximum of 0, as pageMade uses without a page count, turns the bar into a busy indicator.
  bar_->setRange(0, maximum);
  bar_->setValue(value);
  show();
}

void PrintProgress::pageMade(int page, int of) {
  // The window shows what it holds at a poll: a page made between two only looks for a cancel.
  if (dialog_ && dialog_->isVisible() && !pollDue()) {
    check();
    return;
  }
  if (of > 0)
    setPhase(say("Preparando página %1 de %2...", "Preparando página %1 de %2...", "Preparing page %1 of %2...")
                 .arg(page)
                 .arg(of),
             page, of);
  else
    setPhase(say("Gerando página %1...", "Generando página %1...", "Making page %1...").arg(page), 0, 0);
  poll();
  check();
}

void PrintProgress::sending(const QString& printer, qint64 sent, qint64 total) {
  // The product is computed in qint64; for example, 3 MB sent of 4 MB gives 75.
  const int percent = total > 0 ? int(sent * 100 / total) : 0;
  setPhase(say("Enviando para \"%1\": %2%", "Enviando a \"%1\": %2%", "Sending to \"%1\": %2%")
               .arg(printer)
               .arg(percent),
           percent, 100);
  poll();
  check();
}

void PrintProgress::waiting(bool on) {
  if (!dialog_) create();
  const QString text = on ? say("Aguardando resposta do sistema de impressão...",
                                "Esperando respuesta del sistema de impresión...",
                                "Waiting for the print system to answer...")
                          : QString();
  if (status_->text() != text) status_->setText(text);
  show();
}

bool PrintProgress::pollDue() const { return !lastPoll_.isValid() || lastPoll_.elapsed() >= kPollEveryMs; }

bool PrintProgress::poll(bool now) {
  if (now || pollDue()) {
    // All events are processed, user input included, so that a click on Cancel reaches the dialog.
    QCoreApplication::processEvents();
    lastPoll_.start();
  }
  return !cancelled_;
}

void PrintProgress::hide() {
  if (dialog_) dialog_->hide();
}

void PrintProgress::check() {
  if (cancelled_) ui::abort();
}

}  // namespace report
