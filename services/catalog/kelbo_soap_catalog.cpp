// Prints what the service clients register with the SOAP runtime, one JSON object a line,
// sorted by kind and name (see Catalog.h); with --sample NAME, the sample document of the
// contract class NAME instead; with --calls, every registry call of the clients' registration
// in order; with --request OPERATION (or INTERFACE.OPERATION), the request of that operation
// with every parameter set.
// Nothing else goes to standard output.
//
//   kelbo_soap_catalog
//   kelbo_soap_catalog --sample Cliente2
//   kelbo_soap_catalog --calls
//   kelbo_soap_catalog --request AverbarCarga
#include <cstdio>
#include <exception>
#include <string>

#include "platform/soap/Registry.h"
#include "services/Clients.h"
#include "services/catalog/Catalog.h"

namespace {

int Usage() {
    std::fputs("usage: kelbo_soap_catalog [--sample NAME | --calls | --request OPERATION]\n", stderr);
    return 2;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string sample, request;
    bool calls = false;
    if (argc == 3 && std::string(argv[1]) == "--sample")
        sample = argv[2];
    else if (argc == 3 && std::string(argv[1]) == "--request")
        request = argv[2];
    else if (argc == 2 && std::string(argv[1]) == "--calls")
        calls = true;
    else if (argc != 1)
        return Usage();
    try {
        soap::SetRegistryLogging(calls);
        services::RegisterClients();
        soap::SetRegistryLogging(false);
        if (!sample.empty()) {
            Print(catalog::SampleDocument(sample));
        } else if (!request.empty()) {
            Print(catalog::SampleRequest(request)->Write().xml);
        } else if (calls) {
            for (const std::string& line : catalog::CallLines()) Print(line);
        } else {
            for (const std::string& line : catalog::Lines()) Print(line);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelbo_soap_catalog: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
