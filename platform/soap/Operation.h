#pragma once
// The messages of one operation of a registered service interface, with owned values.
//
// A Request holds one value per parameter: it is a contract whose members are the operation's
// parameters, in order, so it is set and read through the contract's slots (or by name through
// Index). Write() builds the request envelope through the serializer (Serializer.h); ReadRequest
// reads one back, as the service's side would. Responses are the serializer's WriteResponse and
// ReadResponse (the result travels as <operation>Result).
//
//   soap::Request req(IPedidos, "Enviar");
//   req.SlotSetInt(req.Index("quantidade"), 3);
//   soap::RequestMessage msg = req.Write();
//   std::unique_ptr<soap::Request> back = soap::ReadRequest(IPedidos, msg.xml);
#include <memory>
#include <string_view>
#include <vector>

#include "platform/soap/Serializer.h"

namespace soap {

// The contract declaration of an operation's parameters; lives as long as the process.
const ContractDecl& ParameterDecl(const InterfaceDecl& iface, const OperationDecl& op);

class Request : public Contract {
public:
    // Throws Error when the interface has no such operation.
    Request(const InterfaceDecl& iface, std::string_view operation);

    const InterfaceDecl& Interface() const { return *iface_; }
    const OperationDecl& Operation() const { return *op_; }
    int Index(std::string_view param) const;      // throws Error naming the parameter
    int FindIndex(std::string_view param) const;  // -1 when there is none

    // The serializer's arguments; they refer to this request's values.
    std::vector<Arg> Args() const;
    // The request envelope with its SOAP action; the interface must be registered.
    RequestMessage Write() const;

private:
    const InterfaceDecl* iface_;
    const OperationDecl* op_;
};

// Reads a request envelope of `iface`: the body's element names the operation and must be in
// the interface's registered namespace. Throws Error otherwise.
std::unique_ptr<Request> ReadRequest(const InterfaceDecl& iface, std::string_view xml);

}  // namespace soap
