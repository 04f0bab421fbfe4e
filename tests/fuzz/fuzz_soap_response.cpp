// The response readers over every operation the clients register: the first two bytes choose the
// operation, the rest is the message. A response reads into its values or fails with soap::Error,
// without exhausting the stack; what was read writes back, and that message reads again to the
// same values. RPC-style operations (SOAP encoding) go through ReadRpcResponse and
// WriteRpcResponse, document-style ones through ReadResponse and WriteResponse (an array result
// through ReadResponseArray, each item written back as a document).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/Registry.h"
#include "platform/soap/RpcEncoded.h"
#include "platform/soap/Serializer.h"
#include "services/Clients.h"
#include "tests/platform/soap/SoapTestUtil.h"

namespace {

struct Operation {
    std::string iface;
    const soap::OperationDecl* op;
    bool rpc;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = [] {
        services::RegisterClients();
        std::vector<Operation> v;
        for (const soap::InterfaceEntry* e : soap::InvRegistry().Entries())
            for (int o = 0; o < e->decl->count; ++o)
                v.push_back({e->decl->name, &e->decl->operations[o], soap::IsRpcStyle(*e)});
        return v;
    }();
    return all;
}

void same(const soap::Contract& a, const soap::Contract& b) {
    std::string where;
    if (!soaptest::DeepEqual(a, b, &where)) std::abort();
}

void rpc(const Operation& o, std::string_view xml) {
    const std::unique_ptr<soap::Response> first = soap::ReadRpcResponse(o.iface, o.op->name, xml);
    std::string again;
    try {
        again = soap::WriteRpcResponse(o.iface, o.op->name, *first);
    } catch (const soap::Error&) {
        return;  // a required value the message left out
    }
    same(*first, *soap::ReadRpcResponse(o.iface, o.op->name, again));
}

void document(const Operation& o, std::string_view xml) {
    if (o.op->resultType && o.op->resultCat == soap::Cat::ObjectArray) {
        const soap::ObjectArray items = soap::ReadResponseArray(o.iface, o.op->name, xml);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items.At(i)) continue;
            const auto& c = dynamic_cast<const soap::Contract&>(*items.At(i));
            std::string again;
            try {
                again = soap::WriteDocument(c);
            } catch (const soap::Error&) {
                continue;
            }
            same(c, dynamic_cast<const soap::Contract&>(*soap::ReadDocument(again)));
        }
        return;
    }
    if (o.op->resultType && !soap::IsObjectCat(o.op->resultCat)) {
        soap::ReadRpcResponse(o.iface, o.op->name, xml);  // a text result: read as the RPC reader does
        return;
    }
    const std::unique_ptr<soap::TRemotable> first = soap::ReadResponse(o.iface, o.op->name, xml);
    std::string again;
    try {
        again = soap::WriteResponse(o.iface, o.op->name, first.get());
    } catch (const soap::Error&) {
        return;
    }
    const std::unique_ptr<soap::TRemotable> back = soap::ReadResponse(o.iface, o.op->name, again);
    if (!first || !back) {
        if (first.get() != nullptr || back.get() != nullptr) std::abort();
        return;
    }
    same(dynamic_cast<const soap::Contract&>(*first), dynamic_cast<const soap::Contract&>(*back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<Operation>& ops = operations();
    if (size < 2 || ops.empty()) return 0;
    const Operation& o = ops[(size_t(data[0]) | size_t(data[1]) << 8) % ops.size()];
    const std::string_view xml(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        if (o.rpc)
            rpc(o, xml);
        else
            document(o, xml);
    } catch (const soap::Error&) {
    }
    return 0;
}
