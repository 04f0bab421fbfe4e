#pragma once
// The manifest (MDF-e) service interface IMDFe and the registration of the MDFe client:
// after the waybill client, whose StreamBody and TipoDocumentoRetorno its operations use.
//
//   freight::RegisterMDFe();   // once while the module loads, before the cargo client
//   soap::WriteRequest("IMDFe", "BuscarMDFes", {...});
#include "platform/soap/Decl.h"
#include "services/cargas/CargasTypes.h"

namespace freight {

// Operations in interface order; every one answers with a result wrapper.
extern const soap::InterfaceDecl IMDFe;

// Registers IMDFe (interface, SOAP action, document style, method and parameter infos), then
// the types this client owns. Runs once per load; a second call returns at once. The
// namespace settings must be applied before.
void RegisterMDFe();
// The client's shut-down step: undoes the start guard only; nothing is unregistered.
void FinalizeMDFe();

}  // namespace freight
