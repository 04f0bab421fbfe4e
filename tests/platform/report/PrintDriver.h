#pragma once
// Drives the report's print dialog from a test: rows of a small report, and an action on the
// dialog once it is shown (modal dialogs are answered from a timer, the Qt way).
#include "Fixture.h"
#include "platform/report/PrintDialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <vector>

namespace printdriver {

inline std::vector<fixture::Row> rows(int n) {
  std::vector<fixture::Row> out;
  for (int i = 0; i < n; ++i) out.push_back({"ANA", i / 3, 1.0});
  return out;
}

// Acts on the print dialog once it is shown.
inline void whenDialog(std::function<void(report::PrintDialog&)> act, bool* shown) {
  QTimer::singleShot(0, [act, shown] {
    auto* dlg = qobject_cast<report::PrintDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    *shown = true;
    act(*dlg);
  });
}

}  // namespace printdriver
