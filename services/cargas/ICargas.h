#pragma once
// The cargo service interface: its identity and its 101 operations in interface order, each
// with its parameters in order and its result wrapper. Wire names keep the service's spellings.
//
//   soap::Request req(freight::ICargas, "FecharCarga");   // after RegisterCargas()
//   req.SlotSetInt(0, 4711);
//   soap::RequestMessage msg = req.Write();              // SOAP action and envelope
#include "platform/soap/Decl.h"

namespace freight {

extern const soap::InterfaceDecl ICargas;

}  // namespace freight
