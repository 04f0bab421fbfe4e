#pragma once
// Answers the modal windows that come up while a test runs, the way a user would close them: each
// one is recorded (its class, name, title and text) and then closed.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

struct SeenWindow {
  QString className;
  QString objectName;
  QString title;
  QString text;  // a message box's text
};

class ModalWatcher {
public:
  ModalWatcher() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
  }
  const std::vector<SeenWindow>& seen() const { return seen_; }
  bool sawObject(const QString& objectName) const {
    for (const SeenWindow& w : seen_)
      if (w.objectName == objectName) return true;
    return false;
  }
  void clear() { seen_.clear(); }

private:
  void check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_) return;
    last_ = modal;
    SeenWindow w{QString::fromLatin1(modal->metaObject()->className()), modal->objectName(),
                 modal->windowTitle(), {}};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) w.text = box->text();
    seen_.push_back(w);
    modal->close();
  }

  QTimer timer_;
  QPointer<QWidget> last_;
  std::vector<SeenWindow> seen_;
};

// Readable QString values in test failures.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (const QString& s : l) *os << '"' << s.toStdString() << "\" ";
  *os << '}';
}
