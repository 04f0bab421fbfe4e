// The library the host loads. It holds no initialiser of its own but the start routine: every
// C++ initialiser of the module lives in libkelbo_ven107_core.so, which this library depends on,
// and the loader runs a dependency's initialisers before those of the library that needs it. So
// the start routine runs after all of them, whatever the link order; at unload the unload step
// runs before the core's destructors.
#include "plugin/Library.h"

namespace {

__attribute__((constructor)) void libraryLoaded() { kelbo_ven107_start(); }

__attribute__((destructor)) void libraryUnloading() { kelbo_ven107_unload(); }

}  // namespace

extern "C" {

KELBO_EXPORT void DBSync(void* ignored1, void* handle, void* ignored3) {
  kelbo_ven107_DBSync(ignored1, handle, ignored3);
}

KELBO_EXPORT void Ex_F_RExtratoContaCorrenteFlex(void* ignored, unsigned char modal) {
  kelbo_ven107_Ex_F_RExtratoContaCorrenteFlex(ignored, modal);
}

KELBO_EXPORT void LibExit() { kelbo_ven107_LibExit(); }

}  // extern "C"
