// Prints what the service clients register with the SOAP runtime, one JSON object a line,
// sorted by kind and name (see Catalog.h); with --sample NAME, the sample document of the
// contract class NAME instead. Nothing else goes to standard output.
//
//   kelbo_soap_catalog
//   kelbo_soap_catalog --sample Cliente2
#include <cstdio>
#include <exception>
#include <string>

#include "services/Clients.h"
#include "services/catalog/Catalog.h"

namespace {

int Usage() {
    std::fputs("usage: kelbo_soap_catalog [--sample NAME]\n", stderr);
    return 2;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string sample;
    if (argc == 3 && std::string(argv[1]) == "--sample")
        sample = argv[2];
    else if (argc != 1)
        return Usage();
    try {
        services::RegisterClients();
        if (!sample.empty()) {
            Print(catalog::SampleDocument(sample));
        } else {
            for (const std::string& line : catalog::Lines()) Print(line);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelbo_soap_catalog: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
