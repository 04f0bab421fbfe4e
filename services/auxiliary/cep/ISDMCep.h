#pragma once
// The postal-code lookup service: `ISDMCep`, whose two lookups return the addresses that match
// a postal code or an address, beside the service's seven remote data-provider operations, and
// the address record `CepStruct` with its array. RPC style with SOAP encoding: the interface is
// qualified by "urn:U_SDM-ISDMCep", the record and its array by "urn:ActionWebService".
//
//   postal::RegisterSDMCep();
//   soap::WriteRequest("ISDMCep", "ConsultaCep", {Arg::Text(hash), Arg::Text("01310100"), Arg::Text(info)});
#include "platform/soap/Declare.h"
#include "platform/soap/Registry.h"

#define SOAP_NS postal

namespace postal {

// Plain required texts: a record never assigned writes its six members as empty texts.
#define POSTAL_CepStruct(M) \
    M(Text, cod_munic,  Req, , ) \
    M(Text, cep,        Req, , ) \
    M(Text, endereco,   Req, , ) \
    M(Text, uf,         Req, , ) \
    M(Text, nome_munic, Req, , ) \
    M(Text, bairro,     Req, , )
SOAP_CONTRACT(CepStruct, POSTAL_CepStruct)

#define POSTAL_ARRAYS(A) A(CepStructArray, Object, CepStruct)
POSTAL_ARRAYS(SOAP_ARRAY_ALIAS)

extern const soap::InterfaceDecl ISDMCep;
inline constexpr const char* kInterfaceNamespace = "urn:U_SDM-ISDMCep";
inline constexpr const char* kTypesNamespace = "urn:ActionWebService";

// Registers the interface, its default SOAP action, CepStruct and CepStructArray; no invoke
// options, no method or parameter infos. Runs once per load.
void RegisterSDMCep();
void FinalizeSDMCep();

}  // namespace postal

#undef SOAP_NS
