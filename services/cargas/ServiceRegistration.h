#pragma once
// Registration of a freight-management service interface: the interface with the target
// namespace, its default SOAP action, document style, and for each operation its method info,
// the infos of the parameters that need one and of its result.
#include <initializer_list>

#include "platform/soap/Decl.h"
#include "services/cargas/CargasTypes.h"

namespace freight {

// `types` are the registration rows of every freight type the operations name (the namespace
// and XML name of a parameter's type come from them, so the interface may register before
// its types). Throws soap::Error for a parameter type that no row declares.
void RegisterFreightInterface(const soap::InterfaceDecl& iface, std::initializer_list<RowList> types);

}  // namespace freight
