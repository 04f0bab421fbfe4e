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
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

#include "platform/soap/Registry.h"
#include "services/Clients.h"
#include "services/catalog/Catalog.h"

namespace {

int Usage() {
    std::fputs("usage: kelbo_soap_catalog [--sample NAME | --calls | --request OPERATION]\n", stderr);
    return 2;
}

// Why the output could not be written: the file size limit (ulimit -f) where that refused it,
// else the system's reason.
std::runtime_error OutputFailure(int error) {
    rlimit limit{};
    if (error == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return std::runtime_error("cannot write the output: it would grow past the process's file size limit (ulimit -f: " +
                                  std::to_string(limit.rlim_cur) + " bytes)");
    return std::runtime_error(std::string("cannot write the output: ") + std::strerror(error));
}

void Print(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fputc('\n', stdout) == EOF)
        throw OutputFailure(errno);
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file size limit (ulimit -f) fails with EFBIG, which is reported, instead of
    // killing the process with no word.
    std::signal(SIGXFSZ, SIG_IGN);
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
        if (std::fflush(stdout) != 0) throw OutputFailure(errno);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelbo_soap_catalog: %s\n", e.what());
        return 1;
    }
    return 0;
}
