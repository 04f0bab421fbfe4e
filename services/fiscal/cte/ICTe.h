#pragma once
// The waybill (CT-e) service interface ICTe and the registration of the CTe client:
// the first of the transport-document clients: the manifest and invoice clients rely on it
// for StreamBody, the manifest client also for TipoDocumentoRetorno.
//
//   freight::RegisterCTe();   // once while the module loads, before the cargo client
//   soap::WriteRequest("ICTe", "BuscarAverbacaoCTes", {...});
#include "platform/soap/Decl.h"
#include "services/cargas/CargasTypes.h"

namespace freight {

// Operations in interface order; every one answers with a result wrapper.
extern const soap::InterfaceDecl ICTe;

// Registers ICTe (interface, SOAP action, document style, method and parameter infos), then
// the types this client owns. Runs once per load; a second call returns at once. The
// namespace settings must be applied before.
void RegisterCTe();
// The client's shut-down step: undoes the start guard only; nothing is unregistered.
void FinalizeCTe();

}  // namespace freight
