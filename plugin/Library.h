#pragma once
// The module's life, in libkelbo_ven107_core.so. The library the host loads (libkelbo_ven107.so,
// Entry.cpp) exports the three entry points under the host's names and forwards to these:
//   DBSync(ignored, the host's open database handle, ignored)
//   Ex_F_RExtratoContaCorrenteFlex(ignored, modal flag: 0 not modal, any other value modal)
//   LibExit()
// and runs the start routine when it loads and the unload step when it goes.
#define KELBO_EXPORT __attribute__((visibility("default")))

class TF_RExtratoContaCorrenteFlex;

// Shows a freshly created statement form: modally (and frees it afterwards) or without waiting.
void ExibeFormulario(TF_RExtratoContaCorrenteFlex* form, bool modal);

extern "C" {
KELBO_EXPORT void kelbo_ven107_start();
KELBO_EXPORT void kelbo_ven107_unload();
KELBO_EXPORT void kelbo_ven107_DBSync(void* ignored1, void* handle, void* ignored3);
KELBO_EXPORT void kelbo_ven107_Ex_F_RExtratoContaCorrenteFlex(void* ignored, unsigned char modal);
KELBO_EXPORT void kelbo_ven107_LibExit();
}
