// The keyboard given back when a window closes, as a window manager gives it: to the window that
// was active when it opened (else its parent's window; past windows already gone, to theirs), with
// the control that had the focus there. Without a window manager nobody else would, and the keys
// would reach no window. One watch for every window of the process (the application object feeds
// it the windows' show and hide events), not a step of each dialog.
//
//   FocusReturn watch;
//   watch.shown(dialog);    // at its show: who opened it
//   watch.hidden(dialog);   // at its hide: its opener activated, if it had the keyboard
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace ui {

class FocusReturn {
 public:
  void shown(QWidget* window);
  void hidden(QWidget* window);

 private:
  struct Opened {
    QPointer<QWidget> window, opener, focus;
  };
  Opened* find(const QWidget* window);
  static bool watched(const QWidget* window);

  std::vector<Opened> opened_;
};

}  // namespace ui
