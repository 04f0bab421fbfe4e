// The fonts the layouts name, mapped once to installed fonts of the same metrics, so that forms and
// reports keep the widths their layouts were made for.
//
//   ui::installLayoutFonts();                       // once per process; Application does it
//   QFont f("MS Sans Serif", 8);                     // resolves to Liberation Sans
//   ui::layoutFontFamily("Tahoma");                  // "Liberation Sans"
#pragma once

#include <QString>

namespace ui {

// Adds the mapping to Qt's font substitution table. Safe to call again.
void installLayoutFonts();

// The installed family that stands for a layout font; the name itself when no mapping exists.
QString layoutFontFamily(const QString& layoutFamily);

}  // namespace ui
