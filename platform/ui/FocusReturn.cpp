#include "platform/ui/FocusReturn.h"

#include <QApplication>

#include <algorithm>

namespace ui {

// Windows that take the keyboard: not menus, lists dropped down, tips or hidden helpers.
bool FocusReturn::watched(const QWidget* window) {
  if (!window || !window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen)) return false;
  switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return !window->testAttribute(Qt::WA_ShowWithoutActivating);
  }
}

FocusReturn::Opened* FocusReturn::find(const QWidget* window) {
  const auto at = std::find_if(opened_.begin(), opened_.end(), [window](const Opened& o) { return o.window == window; });
  return at == opened_.end() ? nullptr : &*at;
}

void FocusReturn::shown(QWidget* window) {
  if (!watched(window)) return;
  std::erase_if(opened_, [](const Opened& o) { return o.window.isNull(); });
  // Who opened it: the active window; else (the window system has not told the activation yet)
  // its parent's window, else the window last shown that is still on the screen.
  QWidget* opener = QApplication::activeWindow();
  if (opener == window) opener = nullptr;
  // An active window already hidden (a dialog whose OK started what opens this one, before the
  // window system told its deactivation) opened nothing that stays: its own opener did.
  for (int hops = 0; opener && !opener->isVisible() && hops < 16; ++hops) {
    const Opened* up = find(opener);
    opener = up && up->opener ? up->opener.data() : nullptr;
  }
  if (!opener && window->parentWidget()) opener = window->parentWidget()->window();
  if (opener == window || (opener && !opener->isVisible())) opener = nullptr;
  for (auto o = opened_.rbegin(); !opener && o != opened_.rend(); ++o)
    if (o->window != window && o->window->isVisible()) opener = o->window;
  Opened again{window, opener, opener ? opener->focusWidget() : nullptr};
  if (const Opened* before = find(window); before && !opener) again = *before;
  std::erase_if(opened_, [window](const Opened& o) { return o.window == window; });
  opened_.push_back(again);  // the last shown last
}

void FocusReturn::hidden(QWidget* window) {
  const Opened* o = find(window);
  // A window closed behind another of the program's that has the keyboard leaves it there.
  const QWidget* active = QApplication::activeWindow();
  if (!o || (active && active != window && active->isVisible())) return;
  QWidget* target = o->opener;
  QWidget* focus = o->focus;
  // Past openers already closed (a progress window gone before its error dialog), to theirs.
  for (int hops = 0; target && (target == window || !target->isVisible()) && hops < 16; ++hops) {
    const Opened* up = find(target);
    QWidget* parent = target->parentWidget() ? target->parentWidget()->window() : nullptr;
    focus = up ? up->focus.data() : nullptr;
    target = up && up->opener ? up->opener.data() : parent;
  }
  if (!target || target == window || !target->isVisible()) return;
  // Asked even where the program holds it active already: the window system may have put the
  // keyboard elsewhere (the closed window's, reverting to the root) after the program was told.
  target->activateWindow();
  if (focus && focus->window() == target && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui
