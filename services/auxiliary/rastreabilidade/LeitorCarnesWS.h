#pragma once
// The meat-traceability service: one operation, `xml`, which sends an XML document of the
// traceability data with the company's service code and password (document style).
//
//   traceability::RegisterLeitorCarnes();   // once, at load, after the trip-monitoring client
#include "platform/soap/Decl.h"

namespace traceability {

extern const soap::InterfaceDecl LeitorCarnesWS;
extern const char* const kServiceNamespace;

// Registers the interface (no types, no method or parameter infos). Runs once per load.
void RegisterLeitorCarnes();
void FinalizeLeitorCarnes();

}  // namespace traceability
