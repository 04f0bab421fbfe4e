#pragma once
// RPC-style SOAP 1.1 messages with SOAP encoding: the runtime's default style, for interfaces
// registered without the ioDocument option.
//
// A request is the operation's element in the interface's namespace, carrying the encoding
// style; each in and in-out parameter is an unqualified accessor with its xsi:type; contracts
// are structs typed by their registered XML name, arrays SOAP-encoded arrays with their item
// type and length, variants typed by their XML-schema type. The response carries the result
// as its first accessor, then the in-out and out parameters by name.
//
//   soap::RequestMessage m = soap::WriteRpcRequest("ISDMCep", "ConsultaCep", {Arg::Text(h), Arg::Text(cep), Arg::Text(i)});
//   std::unique_ptr<soap::Response> r = soap::ReadRpcResponse("ISDMCep", "ConsultaCep", xml);
//   const soap::ObjectArray& enderecos = r->SlotObjects(r->ResultIndex());
//
// The serializer's WriteRequest comes here for such interfaces (Serializer.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/Serializer.h"

namespace soap {

struct InterfaceEntry;

extern const char* const kEncodingNamespace;  // SOAP 1.1 encoding, also the encodingStyle value

// True for an interface registered without ioDocument.
bool IsRpcStyle(const InterfaceEntry& e);

// What an operation's response carries, as a contract: the result first (when the operation
// has one, under its message part's name: the return name registered for the operation, else
// "return"; "<operation>Result" for a document-style operation), then its in-out and out
// parameters in order. Values are set and read through the contract's slots.
class Response : public Contract {
public:
    Response(std::string_view iface, std::string_view operation);  // throws Error
    const OperationDecl& Operation() const { return *op_; }
    int ResultIndex() const;                      // -1 when the operation returns nothing
    int Index(std::string_view name) const;       // throws Error naming the parameter
    int FindIndex(std::string_view name) const;   // -1 when there is none

private:
    const OperationDecl* op_;
};

// The request of one operation: its in and in-out parameters, in order, one Arg each (out
// parameters take no Arg). Throws Error on a missing or mistyped argument.
RequestMessage WriteRpcRequest(std::string_view iface, std::string_view operation, const std::vector<Arg>& args);

// The response a server sends; members of `values` that were never set are left out.
std::string WriteRpcResponse(std::string_view iface, std::string_view operation, const Response& values);

// Reads a response: the result (its first accessor, under any name) and the in-out and out
// parameters it carries (multi-reference accessors included); text values are read whole, as the
// document reader reads them. An accessor is an element of no namespace or of the namespace of the
// element that holds it (by a prefix or a default namespace: <ns1:return> in <ns1:...Response>,
// members in an item's default namespace, xmlns="" undeclaring one); an element of any other
// namespace is no accessor and is passed over, as an element a contract does not declare is. The
// reader gives no value the message does not hold: a response without its result is refused, naming
// it; a member the message lacks stays unset when it is optional, is nil when it is nillable and its
// value can be nil (a contract, decimal, date-time or variant), and is refused, naming it,
// otherwise; a nil number, Boolean or enumeration leaves an optional member unset and is refused for
// a required one. The response is the body entry that no reference from another entry reaches (one
// reached is a value, whatever its SOAP-ENC:root says): the one marked SOAP-ENC:root="1", else the
// one that is no multi-reference value (one with an id), else the only one with an id; values may
// stand before it or after it. A reference's white space collapses (href=" #m1 "). A value that
// references reach again is read again, and with the untransmitted items of sparse arrays it may
// add at most 16 MiB and 8 times the message's size to what is held; past that the message is
// refused, saying so. It also reads the text result of a document-style operation, whose response
// carries the result as its one element. An array's items stand at their SOAP-ENC:position, or
// follow its SOAP-ENC:offset in document order: a partially transmitted or sparse array reads with
// its untransmitted items nil (an array of values that cannot be nil refuses a gap) and ends with
// its last item transmitted. A SOAP fault is thrown as Error with the fault's text (its unqualified
// faultstring, else one in the envelope's namespace, else its faultcode likewise); so are a body
// that is not the operation's response, a value that does not fit its declared type, an id on two
// elements of the body, and, as the document reader refuses them (Envelope_p.h, worded alike): an
// envelope other than an optional header, then the body, then namespace-qualified elements only
// (passed over); a header entry that must be understood; an xsi:nil that is no xs:boolean; a second
// response (two unreferenced entries, neither marked as the root), or any entry beside it that is
// neither a value its references reach nor marked as no serialization root (beside a response
// marked as the root, other entries are passed over); an accessor or a struct member given twice;
// text where only elements may stand (the envelope, header, body, response, a struct, an array: an
// XmlError at the text's offset); an array item past the size its arrayType declares, or two items
// at one index.
std::unique_ptr<Response> ReadRpcResponse(std::string_view iface, std::string_view operation, std::string_view xml);

}  // namespace soap
