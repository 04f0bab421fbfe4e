/*
 * Tests the catalog that describes every registered SOAP type and interface, both through the
 * catalog functions in process and through the kelbo_soap_catalog program run as a child. The
 * suite registers the clients once. It then checks that the catalog's JSON lines are sorted and
 * hold the expected entries, that each class sample travels through the serializer and reads back
 * equal, and that requests and samples declare their namespaces as required. It also checks that
 * the program prints the same lines, samples, registration calls and requests on standard output,
 * and that it fails with empty output on bad arguments or under a file size limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/Clients.h"
#include "services/cargas/Namespaces.h"
#include "services/catalog/Catalog.h"
#include "platform/soap/RpcEncoded.h"
#include "tests/platform/soap/SoapTestUtil.h"

namespace {

class CatalogTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. Both registries and the namespace settings are reset and
    // the clients finalized before registering, so the catalog sees only what RegisterClients adds
    // and nothing left by another suite.
    static void SetUpTestSuite() {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        freight::Namespaces() = freight::NamespaceSettings();
        services::FinalizeClients();
        services::RegisterClients();
    }
    // Clears the registries and finalizes the clients again so that later suites start from empty
    // registries.
    static void TearDownTestSuite() {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        services::FinalizeClients();
    }
};

// What a run of the catalog program gave: status is the raw value from pclose, which stays -1 when
// the program could not be started, and out holds everything it wrote on standard output.
struct Output {
    int status = -1;
    std::string out;
};

// The program lives under bin of the directory named by KELBO_BINARY_DIR; without that variable
// the path is relative to the current directory, for example ./bin/kelbo_soap_catalog.
std::string CatalogProgram() {
    const char* bin = std::getenv("KELBO_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/bin/kelbo_soap_catalog";
}

// Runs the program through the shell with args appended as they stand, so they are split on
// spaces, and discards standard error so that only standard output is compared.
Output Catalog(const std::string& args) {
    const std::string cmd = CatalogProgram() + " " + args + " 2>/dev/null";
    Output r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Output is read in chunks until end of file, since fread may return less than the buffer and
    // the program may print more than one buffer's worth.
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the program and returns its wait status, which equals 0 only when it exited
    // normally with code 0.
    r.status = pclose(p);
    return r;
}

TEST_F(CatalogTest, LinesAreSortedByKindAndName) {
    auto lines = catalog::Lines();
    // One line per registered type plus one per registered interface.
    ASSERT_EQ(lines.size(), soap::RemClassRegistry().Entries().size() + soap::InvRegistry().Entries().size());
    // Sort key of a line is its kind, a newline, then its name. Since the newline sorts below any
    // printable character, the kind is compared in full before the names are.
    auto key = [](const std::string& l) {
        auto value = [&](const char* k) {
            // The search finds the opening quote of the pattern quote-key-quote-colon-quote, whose
            // length is the key's length plus 4, so at lands on the first character of the value;
            // for kind that is 8 characters past the quote.
            size_t at = l.find(std::string("\"") + k + "\":\"") + std::string(k).size() + 4;
            return l.substr(at, l.find('"', at) - at);
        };
        return value("kind") + "\n" + value("name");
    };
    // Neighbouring lines must not decrease, so the whole list is in ascending order by kind, then
    // name.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_LE(key(lines[i - 1]), key(lines[i])) << lines[i];
    const std::string root = "http://schemas.datacontract.org/2004/07/";
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("{\"kind\":\"enum\",\"name\":\"TipoContaBanco\",\"namespace\":\"" + root +
                    "Dominio.ObjetosDeValor.Embarcador.Enumeradores\",\"xml\":\"TipoContaBanco\",\"values\":["
                    "{\"name\":\"Nenhum\",\"wire\":\"Nenhum\"},{\"name\":\"Corrente\",\"wire\":\"Corrente\"},"
                    "{\"name\":\"Poupança\",\"wire\":\"Poupança\"},{\"name\":\"Salario\",\"wire\":\"Salario\"}]}"));
    // An array whose catalog name differs from its XML name, with its item type given by catalog
    // name.
    EXPECT_TRUE(has("{\"kind\":\"array\",\"name\":\"ArrayOfPedido2\",\"item\":\"Pedido5\",\"xml\":\"ArrayOfPedido\","
                    "\"namespace\":\"" + root + "Dominio.ObjetosDeValor.WebService.Rest.Unilever\"}"));
    EXPECT_TRUE(has("{\"kind\":\"array\",\"name\":\"ArrayOfint\",\"item\":\"int\",\"xml\":\"\",\"namespace\":"
                    "\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"}"));
    // Two entries share the XML name PaginacaoOfint: one in the type role with its members and one
    // in the element role with none.
    EXPECT_TRUE(has("{\"kind\":\"type\",\"name\":\"PaginacaoOfint2\",\"role\":\"type\",\"xml\":\"PaginacaoOfint\","
                    "\"namespace\":\"" + root + "ZUR.WebService\",\"members\":["
                    "{\"name\":\"Itens\",\"type\":\"ArrayOfint\",\"flags\":\"0x5\",\"item\":\"int\"},"
                    "{\"name\":\"NumeroTotalDeRegistro\",\"type\":\"int\",\"flags\":\"0x1\",\"item\":\"\"}]}"));
    EXPECT_TRUE(has("{\"kind\":\"type\",\"name\":\"PaginacaoOfint\",\"role\":\"element\",\"xml\":\"PaginacaoOfint\","
                    "\"namespace\":\"" + root + "ZUR.WebService\",\"members\":[]}"));
}

TEST_F(CatalogTest, JsonEscapes) {
    // Quote, backslash and newline get backslash escapes, the control character 0x01 becomes a
    // u0001 escape, and the non-ASCII ç is passed through unescaped.
    EXPECT_EQ(catalog::Json("a\"b\\c\nd\x01ç"), "\"a\\\"b\\\\c\\nd\\u0001ç\"");
}

// A member type that is a primitive or a registered type, with a registered item type.
bool Resolves(const char* scope, const char* type) {
    // An empty type name counts as resolved; any other must be found in the registry under the
    // declaration's scope.
    if (!*type) return true;
    const soap::TypeEntry* e = soap::RemClassRegistry().FindByName(scope, type);
    if (!e) return false;
    // A non-array entry is enough; an array also needs its item type to be empty or registered
    // under the same scope.
    if (e->kind != soap::TypeEntry::Array) return true;
    return e->arrayDecl->itemType[0] == 0 || soap::RemClassRegistry().FindByName(scope, e->arrayDecl->itemType);
}

// Every registered class: its sample sets every member it can, travels, and reads back equal.
TEST_F(CatalogTest, SamplesOfEveryClassRoundTrip) {
    int classes = 0;
    for (const soap::TypeEntry* e : soap::RemClassRegistry().Entries()) {
        // Only class entries have samples; entries of any other kind are skipped.
        if (e->kind != soap::TypeEntry::Class) continue;
        ++classes;
        // Samples are looked up by scope and name joined with a colon.
        const std::string name = std::string(e->scope) + ":" + std::string(e->name);
        auto sample = catalog::Sample(name);
        const soap::ContractDecl& d = sample->Declaration();
        for (int i = 0; i < d.count; ++i) {
            const soap::MemberDecl& m = d.members[i];
            // Only optional members whose types resolve are required to be set by the sample.
            if (soap::IsOptional(m.flags) && Resolves(d.scope, m.type)) {
                EXPECT_TRUE(sample->SlotSpecified(i)) << e->name << "." << m.name;
            }
        }
        std::string xml = soap::WriteDocument(*sample);
        // The catalog's own sample document must be the same text as writing the sample here.
        ASSERT_EQ(xml, catalog::SampleDocument(name));
        auto back = soap::ReadDocument(xml);
        std::string where;
        // back is read as a generic document and treated as a Contract for the member-by-member
        // comparison; where receives the path of the first difference.
        EXPECT_TRUE(soaptest::DeepEqual(*sample, static_cast<soap::Contract&>(*back), &where))
            << e->name << ": " << where << "\n" << xml;
    }
    EXPECT_GT(classes, 0);
    // A name with no registered class throws rather than giving an empty sample.
    EXPECT_THROW(catalog::Sample("NoSuchContract"), soap::Error);
}

TEST_F(CatalogTest, ProgramPrintsTheLinesAndSamples) {
    // With no arguments the program prints every catalog line, each ended by a newline, and
    // nothing else.
    Output all = Catalog("");
    EXPECT_EQ(all.status, 0);
    std::string expected;
    for (auto& line : catalog::Lines()) expected += line + "\n";
    EXPECT_EQ(all.out, expected);

    // --sample prints the sample document of one class followed by a newline.
    Output sample = Catalog("--sample RetornoOfint2");
    EXPECT_EQ(sample.status, 0);
    EXPECT_EQ(sample.out, catalog::SampleDocument("RetornoOfint2") + "\n");

    // An unknown class and an unknown option must both fail with a nonzero status and print
    // nothing on standard output.
    for (const char* bad : {"--sample NoSuchContract", "--bogus"}) {
        Output r = Catalog(bad);
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

// Returns the first line that starts with start, found by rfind at position 0, which only matches
// a prefix. With none, a placeholder naming the prefix is returned so a failed comparison shows
// what was missing.
std::string LineOf(const std::vector<std::string>& lines, const std::string& start) {
    for (auto& l : lines)
        if (l.rfind(start, 0) == 0) return l;
    return "<no line " + start + ">";
}

// Under a file size limit, with SIGXFSZ as a shell leaves it, an output past the limit ends the
// program with status 1 and the limit named, never killed by the signal.
TEST_F(CatalogTest, ProgramNamesTheFileSizeLimitOfItsOutput) {
    const std::string program = CatalogProgram();
    // mkstemp replaces the XXXXXX with a unique suffix and opens the file, so the child writes to
    // a fresh file.
    char out[] = "/tmp/kelbo-catalog-XXXXXX";
    const int fd = mkstemp(out);
    ASSERT_GE(fd, 0);
    // Standard error of the child comes back through this pipe to be compared.
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // In the child, SIGXFSZ gets its default disposition, whose default action ends the process.
    // Both the soft and hard limits become 16 << 10 = 16384 bytes, standard output goes to the
    // temporary file and standard error to the pipe.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{16 << 10, 16 << 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        dup2(fd, 1);
        dup2(errPipe[1], 2);
        // Runs the program with no arguments, which prints the whole catalog; exit code 127 marks
        // a failed exec.
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its copies of the file and of the pipe's write end; without closing the
    // write end, read would never see end of file.
    close(fd);
    close(errPipe[1]);
    std::string err;
    char buf[4096];
    for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;) err.append(buf, size_t(n));
    close(errPipe[0]);
    int status = 0;
    // The child is reaped only after its standard error is drained, so it cannot block on a full
    // pipe.
    waitpid(child, &status, 0);
    unlink(out);
    // A process ended by SIGXFSZ would not count as exited; the message then names the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The message names the limit in bytes, 16384 as set in the child.
    EXPECT_EQ(err, "kelbo_soap_catalog: cannot write the output: it would grow past the process's file size limit "
                   "(ulimit -f: 16384 bytes)\n");
}

TEST_F(CatalogTest, InterfaceLines) {
    // The ICargas line starts with the interface's guid, namespace, SOAP action pattern and style,
    // then its operations in order.
    const std::string line = LineOf(catalog::Lines(), "{\"kind\":\"interface\",\"name\":\"ICargas\"");
    EXPECT_EQ(line.rfind("{\"kind\":\"interface\",\"name\":\"ICargas\",\"guid\":\"{84AE44A1-D31A-3469-0250-07F89224BC94}\","
                         "\"namespace\":\"http://tempuri.org/\",\"soapAction\":\"http://tempuri.org/ICargas/%operationName%\","
                         "\"style\":\"document\",\"operations\":[{\"name\":\"GerarEncaixeRetira\",\"params\":[{\"name\":"
                         "\"carregamentoIntegracao\",\"type\":\"Carregamento4\",\"flags\":\"0x4\",\"registered\":true}],"
                         "\"result\":\"RetornoOfArrayOfProtocolosVQbIXuKl2\",\"returnName\":\"GerarEncaixeRetiraResult\"}",
                         0),
              0u)
        << line;
    // Parts from later in the same line: parameters with flags none (a registered enumeration and
    // an unregistered decimal), an operation with no parameters, and an int parameter.
    for (const char* part :
         {"{\"name\":\"forma\",\"type\":\"FormaAverbacaoCTE\",\"flags\":\"none\",\"registered\":true},"
          "{\"name\":\"novoValorMercadoria\",\"type\":\"decimal\",\"flags\":\"none\",\"registered\":false}]",
          "{\"name\":\"BuscarCargasPorTransportador\",\"params\":[],",
          "{\"name\":\"protocolo\",\"type\":\"int\",\"flags\":\"none\",\"registered\":false}"})
        EXPECT_NE(line.find(part), std::string::npos) << part;
}

TEST_F(CatalogTest, ProgramPrintsTheCallsAndRequests) {
    // --calls prints one JSON line per registration call.
    Output calls = Catalog("--calls");
    EXPECT_EQ(calls.status, 0);
    std::vector<std::string> lines;
    // Splits the output on newlines; text after the last newline would be dropped.
    for (size_t at = 0, nl; (nl = calls.out.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(calls.out.substr(at, nl - at));
    // The cargo client's interface steps, its operations' infos and its types.
    ASSERT_GE(lines.size(), 3u + 288u + 180u + 468u + 117u);
    // The interface registration line gives the interface name with its guid, then namespace and
    // encoding.
    EXPECT_EQ(LineOf(lines, "{\"call\":\"RegisterInterface\",\"args\":[\"ICargas"),
              "{\"call\":\"RegisterInterface\",\"args\":[\"ICargas {84AE44A1-D31A-3469-0250-07F89224BC94}\","
              "\"http://tempuri.org/\",\"utf-8\",\"\",\"\"]}");
    // The enumeration parameter forma carries its own namespace and flag value 0; the quotes
    // inside the Namespace text stay escaped as JSON.
    EXPECT_EQ(LineOf(lines, "{\"call\":\"RegisterParamInfo\",\"args\":[\"ICargas\",\"AverbarCarga\",\"forma\""),
              "{\"call\":\"RegisterParamInfo\",\"args\":[\"ICargas\",\"AverbarCarga\",\"forma\",\"\",\"[Namespace=\\\""
              "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\\\"]\",0]}");
    EXPECT_EQ(LineOf(lines, "{\"call\":\"RegisterXSClass\",\"args\":[\"Booking2\""),
              "{\"call\":\"RegisterXSClass\",\"args\":[\"Booking2\",\"http://schemas.datacontract.org/2004/07/"
              "Dominio.ObjetosDeValor.WebService.Carga\",\"Booking2\",\"Booking\",false,\"ocDefault\"]}");

    // --request prints the sample request of an operation, the same text as SampleRequest writes,
    // followed by a newline.
    Output request = Catalog("--request AverbarCarga");
    EXPECT_EQ(request.status, 0);
    EXPECT_EQ(request.out, catalog::SampleRequest("AverbarCarga")->Write().xml + "\n");
    for (const char* part : {"<AverbarCarga><protocoloIntegracaoCarga>123456",
                             "<forma>Provisoria</forma><novoValorMercadoria>12345.6789</novoValorMercadoria></AverbarCarga>"})
        EXPECT_NE(soaptest::LocalForm(request.out).find(part), std::string::npos) << part << "\n" << request.out;
    // In the raw text the body's elements carry the ns1 prefix declared on the envelope for the
    // interface namespace.
    EXPECT_NE(request.out.find(" xmlns:ns1=\"http://tempuri.org/\"><soap:Body><ns1:AverbarCarga><ns1:protocoloIntegracaoCarga>"),
              std::string::npos)
        << request.out;
    // An operation that two interfaces have is named with its interface.
    EXPECT_NE(soaptest::LocalForm(Catalog("--request ICargas.SolicitarCancelamentoDoPedido").out).find(
                  "<SolicitarCancelamentoDoPedido><protocoloIntegracaoPedido>"),
              std::string::npos);
    // An unknown operation, an operation shared by two interfaces named without its interface, and
    // a known operation under an unknown interface all fail with no output.
    for (const char* bad : {"NoSuchOperation", "SolicitarCancelamentoDoPedido", "INada.AverbarCarga"}) {
        Output r = Catalog(std::string("--request ") + bad);
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

TEST_F(CatalogTest, RequestsOfRpcInterfacesAreEncodedAndSharedOperationsAreQualified) {
    // ConsultaEndereco belongs to an RPC-style interface, so its request declares the SOAP
    // encoding style and types its accessors with xsi:type.
    const std::string cep = catalog::SampleRequest("ConsultaEndereco")->Write().xml;
    EXPECT_NE(cep.find("encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""), std::string::npos) << cep;
    EXPECT_NE(cep.find("<limit xsi:type=\"xsd:int\">"), std::string::npos) << cep;
    // Autenticar exists on more than one interface, so the bare name is refused.
    EXPECT_THROW(catalog::SampleRequest("Autenticar"), soap::Error);
    // Of the two qualified Autenticar operations, the HttpPost interface's request is encoded and
    // the Soap interface's is not.
    const std::string http = catalog::SampleRequest("SiviraFullWebServiceHttpPost.Autenticar")->Write().xml;
    EXPECT_NE(http.find("encodingStyle"), std::string::npos);
    const std::string soap = catalog::SampleRequest("SiviraFullWebServiceSoap.Autenticar")->Write().xml;
    EXPECT_EQ(soap.find("encodingStyle"), std::string::npos);
    // Samples are found by scope and name, here in the monitoring scope.
    EXPECT_NO_THROW(catalog::Sample("monitoring:Viagem"));
}

// Every request and every sample declares each namespace once, on its envelope or root, and
// every prefix it uses (xsi:type values of the RPC-encoded requests included) is declared.
TEST_F(CatalogTest, RequestsAndSamplesDeclareEachNamespaceOnceOnTheirRoot) {
    // why receives the reason of a failing check for the failure message.
    std::string why;
    int requests = 0;
    for (const soap::InterfaceEntry* e : soap::InvRegistry().Entries()) {
        for (int o = 0; o < e->decl->count; ++o) {
            // Each operation is named with its interface, so operations shared by interfaces are
            // reached too.
            const std::string name = std::string(e->decl->name) + "." + e->decl->operations[o].name;
            const std::string xml = catalog::SampleRequest(name)->Write().xml;
            EXPECT_TRUE(soaptest::PrefixesDeclared(xml, &why)) << name << ": " << why << "\n" << xml;
            if (soap::IsRpcStyle(*e)) continue;  // the encoded form has unqualified accessors of its own
            ++requests;
            EXPECT_TRUE(soaptest::DeclaredOnceOnTheRoot(xml, &why)) << name << ": " << why << "\n" << xml;
        }
    }
    // More than 100 document-style requests must have been checked, so an empty registry cannot
    // pass the loop with no checks.
    EXPECT_GT(requests, 100);
    for (const soap::TypeEntry* e : soap::RemClassRegistry().Entries()) {
        if (e->kind != soap::TypeEntry::Class) continue;
        const std::string xml = catalog::SampleDocument(std::string(e->scope) + ":" + std::string(e->name));
        EXPECT_TRUE(soaptest::PrefixesDeclared(xml, &why)) << e->name << ": " << why << "\n" << xml;
        // Samples holding an xs:schema are only checked for declared prefixes.
        if (xml.find("<xs:schema") != std::string::npos) continue;  // a held XML document keeps its own declarations
        EXPECT_TRUE(soaptest::DeclaredOnceOnTheRoot(xml, &why)) << e->name << ": " << why << "\n" << xml;
    }
}

}  // namespace
