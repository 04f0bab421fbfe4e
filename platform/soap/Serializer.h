#pragma once
// Document-literal SOAP 1.1 messages, written and read from the registries alone.
//
// Writing refuses text that XML cannot carry (malformed UTF-8, control characters, U+FFFE/FFFF)
// and contracts nested deeper than kMaxNesting, naming the member and where it lies.
//
// Reading (xml::Reader, then the registries) is strict where a misread would look like success:
// the envelope must be SOAP 1.1, the response element the operation's, and every member, result
// and array item must bear its registered name and namespace; a member comes once (the items of
// an array member repeat inside its element); xsi:nil and xsi:type count only in the XML Schema
// instance namespace, xsi:nil is an xs:boolean (white space around it collapsed), xsi:type must
// name an XML Schema type, and a nil element must be empty and stand where the member is
// nillable (a nil scalar leaves the member unspecified); a header entry for this receiver that
// must be understood refuses the message, and after the body only namespace-qualified elements
// may stand, which are passed over (Envelope_p.h). Elements a contract does not declare are
// passed over, so that a newer service may add members. A message that is not well-formed, or
// holds text where only elements may stand, is an XmlError (with its offset); no document type
// declaration or processing instruction is read.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/Contract.h"

namespace soap {

extern const char* const kEnvelopeNamespace;
extern const char* const kXsiNamespace;
extern const char* const kXsdNamespace;

// One parameter value of a request. Object, array and byte arguments refer to the caller's
// values, which must outlive the call that writes the request.
class Arg {
public:
    static Arg Text(std::string v);
    static Arg Int(int64_t v);
    static Arg Bool(bool v);
    static Arg Ordinal(int32_t ordinal);
    template <class E>
    static Arg Enum(E v) { return Ordinal(static_cast<int32_t>(v)); }
    static Arg Object(const TRemotable* v);  // contract, TXSDecimal, TXSDateTime; nullptr for none
    static Arg Objects(const ObjectArray& v);
    static Arg Texts(const std::vector<std::string>& v);
    static Arg Ints(const std::vector<int32_t>& v);
    static Arg Variants(const std::vector<Variant>& v);
    static Arg Bytes(const ByteArray& v);
    static Arg Any(const Variant& v);  // a Variant parameter (RPC-style interfaces)

    enum class Form : uint8_t { Text, Int, Bool, Ordinal, Object, Objects, Texts, Ints, Variants, Bytes, Any };
    Form form = Form::Text;
    int64_t num = 0;
    std::string text;
    const void* ref = nullptr;
};

struct RequestMessage {
    std::string soapAction;
    std::string xml;
};

// The request of one operation of a registered interface: the envelope with the operation's
// element and its parameters in order (RPC-style interfaces: RpcEncoded.h). Throws Error on a missing or mistyped parameter and on
// a required, not nillable value that is absent.
RequestMessage WriteRequest(std::string_view iface, std::string_view operation, const std::vector<Arg>& args);

// The response of one operation (what a server sends): <op>Response holding <op>Result.
std::string WriteResponse(std::string_view iface, std::string_view operation, const TRemotable* result);

// Reads the result of an operation; nullptr when the response carries no result or a nil one.
// A SOAP fault is thrown as Error with the fault's text: its unqualified faultstring, else one in
// the envelope's namespace, else its faultcode likewise (a part of another namespace is none).
std::unique_ptr<TRemotable> ReadResponse(std::string_view iface, std::string_view operation, std::string_view xml);

// Reads a result that is an array of contracts (an empty array for none or nil).
ObjectArray ReadResponseArray(std::string_view iface, std::string_view operation, std::string_view xml);

// Reads the first element of an envelope's body (a request, on the server's side): `make` gets
// the element's namespace and local name and returns the contract that its child elements are
// read into, as members by name. Throws Error on a malformed envelope or a fault.
using BodyReader = std::function<std::unique_ptr<Contract>(const std::string& ns, std::string_view name)>;
std::unique_ptr<Contract> ReadBodyElement(std::string_view xml, const BodyReader& make);

// A contract as an XML document under its global element, and back.
std::string WriteDocument(const Contract& object);
std::unique_ptr<TRemotable> ReadDocument(std::string_view xml);

}  // namespace soap
