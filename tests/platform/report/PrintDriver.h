#pragma once
// Drives the report's print dialog from a test: rows of a small report, and an action on the
// dialog once it is shown (modal dialogs are answered from a timer, the Qt way).
#include "Fixture.h"
#include "platform/report/PrintDialog.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace printdriver {

inline std::vector<fixture::Row> rows(int n) {
  std::vector<fixture::Row> out;
  for (int i = 0; i < n; ++i) out.push_back({"ANA", i / 3, 1.0});
  return out;
}

// Acts on the print dialog once it is the active modal window (the run may show its progress
// window first). The watch ends with the action, or with the next one set up.
inline void whenDialog(std::function<void(report::PrintDialog&)> act, bool* shown) {
  static QPointer<QTimer> watch;
  delete watch;
  watch = new QTimer(qApp);
  watch->setInterval(10);
  QTimer* timer = watch;
  QObject::connect(timer, &QTimer::timeout, [act, shown, timer] {
    auto* dlg = qobject_cast<report::PrintDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    timer->stop();
    timer->deleteLater();
    *shown = true;
    act(*dlg);
  });
  timer->start();
}

}  // namespace printdriver
