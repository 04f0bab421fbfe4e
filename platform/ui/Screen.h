// The screen cursor and the default beep.
//
//   { ui::HourGlass busy; runQuery(); }      // default cursor again on every way out
//   ui::beep();                               // the default beep (counted)
//   int n = ui::beepCount();                  // tests observe beeps
#pragma once

namespace ui {

enum Cursor : int { crDefault = 0, crHourGlass = -11 };

// The screen cursor of the module (crDefault or crHourGlass).
int screenCursor();
void setScreenCursor(int cursor);

// Sets the hourglass; its destructor sets the default cursor.
class HourGlass {
public:
    HourGlass() { setScreenCursor(crHourGlass); }
    ~HourGlass() { setScreenCursor(crDefault); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// The default beep. Every beep is counted so that tests can observe it.
void beep();
int beepCount();

} // namespace ui
