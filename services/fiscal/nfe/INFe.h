#pragma once
// The invoice (NF-e) service interface INFe and the registration of the NFe client:
// after the waybill and manifest clients, whose StreamBody and ValePedagio4 its operations use.
//
//   freight::RegisterNFe();   // once while the module loads, before the cargo client
//   soap::WriteRequest("INFe", "BuscarNotasFiscaisVinculadas", {...});
#include "platform/soap/Decl.h"
#include "services/cargas/CargasTypes.h"

namespace freight {

// Operations in interface order; every one answers with a result wrapper.
extern const soap::InterfaceDecl INFe;

// Registers INFe (interface, SOAP action, document style, method and parameter infos), then
// the types this client owns. Runs once per load; a second call returns at once. The
// namespace settings must be applied before.
void RegisterNFe();
// The client's shut-down step: undoes the start guard only; nothing is unregistered.
void FinalizeNFe();

}  // namespace freight
