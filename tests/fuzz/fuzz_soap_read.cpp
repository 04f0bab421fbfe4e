// The SOAP reader into the registered types (the runtime's test service and every client of the
// module): any message reads into contracts or fails with soap::Error, without exhausting the
// stack; a contract that was read writes back, and that document reads again to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/soap/Serializer.h"
#include "services/Clients.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/platform/soap/TestTypes.h"

namespace {

void RoundTrip(const soap::TRemotable& obj) {
    auto& c = dynamic_cast<const soap::Contract&>(obj);
    std::string again;
    try {
        again = soap::WriteDocument(c);
    } catch (const soap::Error&) {
        return;  // a required member the message left out
    }
    std::unique_ptr<soap::TRemotable> back = soap::ReadDocument(again);
    std::string where;
    if (!soaptest::DeepEqual(c, dynamic_cast<const soap::Contract&>(*back), &where)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        soaptest::RegisterTestService();
        services::RegisterClients();
        return true;
    }();
    (void)registered;
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    try {
        RoundTrip(*soap::ReadDocument(xml));
    } catch (const soap::Error&) {
    }
    for (const char* op : {"Listar", "Enviar"}) {
        try {
            if (auto r = soap::ReadResponse("IPedidos", op, xml)) RoundTrip(*r);
        } catch (const soap::Error&) {
        }
    }
    try {
        soap::ReadResponseArray("IPedidos", "Buscar", xml);
    } catch (const soap::Error&) {
    }
    return 0;
}
