#pragma once
// The module's exports, as the host calls them (C linkage):
//   DBSync(ignored, the host's open database handle, ignored)
//   Ex_F_RExtratoContaCorrenteFlex(ignored, modal flag: 0 not modal, any other value modal)
//   LibExit()
#define KELBO_EXPORT __attribute__((visibility("default")))

class TF_RExtratoContaCorrenteFlex;

// Shows a freshly created statement form: modally (and frees it afterwards) or without waiting.
void ExibeFormulario(TF_RExtratoContaCorrenteFlex* form, bool modal);

extern "C" {
KELBO_EXPORT void DBSync(void* ignored1, void* handle, void* ignored3);
KELBO_EXPORT void Ex_F_RExtratoContaCorrenteFlex(void* ignored, unsigned char modal);
KELBO_EXPORT void LibExit();
}
