#pragma once
// The trip-monitoring service's three bindings: the SOAP binding (27 operations, document
// style) and the two plain HTTP bindings (the same 11 operations each, every parameter as
// text, results as element classes or arrays), and the client's registration.
//
//   monitoring::RegisterMonitoramento();   // once, at load, before the other clients
//   soap::WriteRequest("SiviraFullWebServiceSoap", "Autenticar", {soap::Arg::Text(login), soap::Arg::Text(senha)});
#include <string>

#include "platform/soap/Decl.h"

namespace monitoring {

extern const soap::InterfaceDecl SiviraFullWebServiceSoap;
extern const soap::InterfaceDecl SiviraFullWebServiceHttpGet;
extern const soap::InterfaceDecl SiviraFullWebServiceHttpPost;

// The service namespace of the three bindings and of every type (no trailing slash).
extern const char* const kServiceNamespace;

// Registers the three interfaces, then the types. Runs once per load; a second call returns
// at once. No method or parameter info is registered: wire names are the declared ones.
void RegisterMonitoramento();
// The client's shut-down step: undoes the start guard only; nothing is unregistered.
void FinalizeMonitoramento();

}  // namespace monitoring
