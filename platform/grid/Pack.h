#pragma once
// The grid pack's deferred initialisation and finalisation.
//
// A library that uses the pack calls grid::initialize() once it has loaded and grid::finalize()
// before it is unloaded. When the library unloads after initialize() without finalize(), the
// pack's unload step reports "Need call dxFinalize before free library!" on the standard error.
#include <QString>

namespace grid {

void initialize();
void finalize();
bool initialized();

// The text the unload step reports.
QString unfinalizedMessage();

}  // namespace grid
