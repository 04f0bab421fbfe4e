// The folder of the library (or program) this code is linked into: the module's companions (its
// printer listing program, its spreadsheet writer's library of file calls) are built beside it.
//
//   const QString program = ui::moduleFolder() + QStringLiteral("/kelbo_printers");
#pragma once

#include <QString>

namespace ui {

// Absolute; empty when the loader cannot say.
QString moduleFolder();

} // namespace ui
