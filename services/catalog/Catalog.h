#pragma once
// What the SOAP runtime's registries hold, as JSON lines, and sample documents of the
// registered contracts. kelbo_soap_catalog prints these; the tests read them too.
//
//   services::RegisterClients();
//   for (const std::string& line : catalog::Lines()) puts(line.c_str());
//   std::string xml = catalog::SampleDocument("Cliente2");
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/Contract.h"
#include "platform/soap/Operation.h"

namespace catalog {

// One JSON object per registered type class, element class, enumeration and array type,
// sorted by kind, then name:
//   {"kind":"type","name":..,"role":"type"|"element","xml":..,"namespace":..,"members":[
//       {"name":..,"type":..,"flags":"0x5"|"0x1"|"0x4"|"none"|"0x80","item":..}, ...]}
//   {"kind":"enum","name":..,"namespace":..,"xml":..,"values":[{"name":..,"wire":..}, ...]}
//   {"kind":"array","name":..,"item":..,"xml":<own XML name or "">,"namespace":..}
std::vector<std::string> Lines();

// The wire type of a member as the lines name it: "string", "int", "long", "double",
// "boolean", "decimal", "dateTime", "anyType", "unsignedByte", "short", "base64Binary",
// "xmlDocument", or the class name of the enumeration, contract or array it refers to.
std::string MemberTypeName(const soap::MemberDecl& m);

// A new object of the registered contract class `name` (type or element class) with every
// member set to a value other than its default: arrays of two items, nested contracts filled
// one level deep, optional flags set. Members whose type is not registered stay unset.
// Throws soap::Error for a name that no registered class bears; a name that two scopes of type
// names bear is given as `scope:name` (monitoring:Viagem).
std::unique_ptr<soap::Contract> Sample(std::string_view name);

// The sample of `name` as the writer sends it, under its global element.
std::string SampleDocument(std::string_view name);

// The registered service interfaces are lines of the kind "interface" among the others:
//   {"kind":"interface","name":..,"guid":..,"namespace":..,"soapAction":<default action>,
//    "style":"document"|"rpc","operations":[{"name":..,"params":[{"name":..,"type":..,
//    "flags":..,"registered":true|false}, ...],"result":..,"returnName":..}, ...]}

// Every registry call logged since logging was switched on, in order:
//   {"call":"RegisterParamInfo","args":["ICargas {GUID}","AverbarCarga","forma","","[...]",0]}
// Texts and names are JSON strings, flag values numbers, the scalar mark a Boolean.
std::vector<std::string> CallLines();

// The request of the registered operation `name` ("OPERATION", or "INTERFACE.OPERATION" where
// two interfaces have it) with every parameter set to a value other than its default (as
// Sample sets members). Throws soap::Error for an operation that no registered interface has,
// or that two have. RPC-style interfaces write their encoded form.
std::unique_ptr<soap::Request> SampleRequest(std::string_view name);

// JSON string literal of a UTF-8 text.
std::string Json(std::string_view text);

}  // namespace catalog
