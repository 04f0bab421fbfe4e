// The auxiliary clients: trip monitoring (three bindings), traceability and postal codes.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/soap/Registry.h"
#include "platform/soap/RpcEncoded.h"
#include "platform/soap/Serializer.h"
#include "services/auxiliary/Register.h"
#include "services/auxiliary/cep/ISDMCep.h"
#include "services/auxiliary/monitoramento/MonitoramentoTypes.h"
#include "services/auxiliary/monitoramento/SiviraFullWebService.h"
#include "services/auxiliary/rastreabilidade/LeitorCarnesWS.h"
#include "services/cargas/Register.h"
#include "tests/platform/soap/SoapTestUtil.h"

namespace {

using soap::Arg;
using soap::Cat;

// Tests for registering the auxiliary SOAP clients and for reading and writing their messages. The
// clients are a trip-monitoring service with one document-style SOAP binding and two HTTP
// bindings, a traceability service and a postal-code service. The fixture empties both registries,
// the registry log and the auxiliary and freight registrations, then registers the auxiliary
// clients with logging on, so every test starts from the same registrations and log. Round-trip
// tests build arguments and results from the interface declarations, write them, read them back
// and compare them deeply. Hand-written envelopes then check namespaces, references, faults,
// headers and refusals, and the last tests check how trip contracts are written, destroyed and
// range-checked.
const std::string kMon = monitoring::kServiceNamespace;

// Clears everything a registration leaves behind: invocation entries, class entries and logged
// lines. It then finalizes both client groups, so a later RegisterAuxiliaryClients runs its
// registrations again; the SecondStart test shows that a repeated call without finalizing logs
// nothing. Freight is finalized too because one test registers the cargo client beside the
// auxiliary ones.
void ResetRegistries() {
    soap::InvRegistry().Clear();
    soap::RemClassRegistry().Clear();
    soap::ClearRegistryLog();
    auxiliary::FinalizeAuxiliaryClients();
    freight::FinalizeCargas();
}

class AuxiliaryClients : public ::testing::Test {
protected:
    // Logging is on only around the auxiliary registration, so the log holds exactly those calls.
    // Registrations made later in a test, such as the cargo client's, are not logged unless the
    // test turns logging on itself.
    void SetUp() override {
        ResetRegistries();
        soap::SetRegistryLogging(true);
        auxiliary::RegisterAuxiliaryClients();
        soap::SetRegistryLogging(false);
    }
    // Resets again so registrations made by this test do not carry over into later tests.
    void TearDown() override { ResetRegistries(); }

    // Returns up to count log entries, starting at the first entry that begins with first. The
    // rfind(first, 0) == 0 test is a prefix match. The slice is cut at the log's end: with 10
    // entries, a match at index 8 and a count of 5, only entries 8 and 9 come back. When nothing
    // matches, the result is empty, and comparing it with a non-empty expectation fails.
    static std::vector<std::string> LogFrom(const std::string& first, size_t count) {
        const auto& log = soap::RegistryLog();
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(first, 0) == 0)
                return {log.begin() + long(i), log.begin() + long(std::min(log.size(), i + count))};
        return {};
    }
};

// Wraps s in double quotes without escaping anything, matching how the registry log spells string
// arguments.
std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Builds the log line for a class registration. The name is repeated as the third argument, and
// the XML name defaults to empty; the last two arguments are always False and ocDefault. Example:
// ClassLine("Retorno2", ns, "Retorno") gives RegisterXSClass(Retorno2, "ns", "Retorno2",
// "Retorno", False, ocDefault).
std::string ClassLine(const std::string& name, const std::string& ns, const std::string& xml = "") {
    return "RegisterXSClass(" + name + ", " + Q(ns) + ", " + Q(name) + ", " + Q(xml) + ", False, ocDefault)";
}
// Same shape as ClassLine without the two trailing arguments; the tests use it for the array
// types.
std::string InfoLine(const std::string& name, const std::string& ns, const std::string& xml = "") {
    return "RegisterXSInfo(" + name + ", " + Q(ns) + ", " + Q(name) + ", " + Q(xml) + ")";
}
// Builds the log line that names the element used for each item of an array member. The item name
// is wrapped as [ArrayItemName="item"], and that whole text is quoted again.
std::string ItemLine(const std::string& cls, const std::string& member, const std::string& item) {
    return "RegisterExternalPropName(" + cls + ", " + Q(member) + ", " + Q("[ArrayItemName=\"" + item + "\"]") + ")";
}

// Pins the exact order of the trip-monitoring registrations. The SOAP binding comes first, with a
// default action of the namespace plus /%operationName% and document invoke options. The GET and
// POST bindings follow with an empty default action and no invoke options, and the types come
// after all three bindings. Classes ending in 2 carry the plain name as their XML name; for
// example, Retorno2 is registered as "Retorno" beside the class Retorno itself.
TEST_F(AuxiliaryClients, TripMonitoringRegistersItsBindingsThenItsTypesInTheServiceOrder) {
    const std::string c = "RegisterXSClass", a = "RegisterXSInfo";
    std::vector<std::string> expected = {
        "RegisterInterface(SiviraFullWebServiceSoap {E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}, " + Q(kMon) +
            ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(SiviraFullWebServiceSoap, " + Q(kMon + "/%operationName%") + ")",
        "RegisterInvokeOptions(SiviraFullWebServiceSoap, ioDocument)",
        "RegisterInterface(SiviraFullWebServiceHttpGet {B967EE7D-5068-8102-A688-E873E4CF59D9}, " + Q(kMon) +
            ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(SiviraFullWebServiceHttpGet, \"\")",
        "RegisterInterface(SiviraFullWebServiceHttpPost {6C49A10C-1583-6431-6EDC-3E776CC236E0}, " + Q(kMon) +
            ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(SiviraFullWebServiceHttpPost, \"\")",
        ClassLine("sgrRetornaReservasClienteResult2", kMon, "sgrRetornaReservasClienteResult"),
        ClassLine("ReturnDataset", kMon),
        InfoLine("ArrayOfEntrega", kMon),
        InfoLine("ArrayOfTable1", kMon),
        ClassLine("sgrRetornaReservasCliente", kMon),
        ItemLine("sgrRetornaReservasCliente", "Table", "Table1"),
        ClassLine("sgrRetornaReservasClienteResult", kMon),
        InfoLine("ArrayOfDestinatarioProgramacao", kMon),
        ClassLine("sgrAdicionarProgramacaoResult", kMon),
        ClassLine("Retorno2", kMon, "Retorno"),
        ClassLine("Retorno", kMon),
        ClassLine("Table1", kMon),
        ClassLine("sgrCancelaProgramacaoResult2", kMon, "sgrCancelaProgramacaoResult"),
        ClassLine("sgrCancelaProgramacaoResult", kMon),
        ClassLine("sgrEditarProgramacaoResult", kMon),
        ClassLine("programacao", kMon),
        ItemLine("programacao", "destinatarios", "DestinatarioProgramacao"),
        ClassLine("DestinatarioProgramacao", kMon),
        ClassLine("Viagem", kMon),
        InfoLine("ArrayOfAnomalia2", kMon, "ArrayOfAnomalia"),
        InfoLine("ArrayOfItemAnomalia", kMon),
        ClassLine("Anomalia", kMon),
        ItemLine("Anomalia", "ItensDevolvidos", "ItemAnomalia"),
        ClassLine("CoordenadaRoteiro", kMon),
        ClassLine("Indicadores", kMon),
        InfoLine("ArrayOfCoordenadaRoteiro", kMon),
        ClassLine("RoteiroViagem", kMon),
        ItemLine("RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"),
        InfoLine("ArrayOfEntregaPlanejada", kMon),
        ClassLine("ViagemPlanejada", kMon),
        ItemLine("ViagemPlanejada", "Entregas", "EntregaPlanejada"),
        ClassLine("EntregaPlanejada", kMon),
        ClassLine("StatusVeiculo2", kMon, "StatusVeiculo"),
        ClassLine("StatusVeiculo", kMon),
        ClassLine("ItemAnomalia", kMon),
        InfoLine("ArrayOfNotaEntregue2", kMon, "ArrayOfNotaEntregue"),
        ClassLine("NotaEntregue", kMon),
        InfoLine("ArrayOfIndicadores", kMon),
        ClassLine("Pessoa", kMon),
        ClassLine("Motorista", kMon),
        ClassLine("Item", kMon),
        InfoLine("ArrayOfNotaFiscal", kMon),
        ClassLine("Entrega", kMon),
        InfoLine("ArrayOfItem", kMon),
        ClassLine("NotaFiscal", kMon),
        InfoLine("ArrayOfItemDevolucao", kMon),
        ClassLine("RetornoDevolucao", kMon),
        ItemLine("RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"),
        ClassLine("ItemDevolucao", kMon),
        InfoLine("ArrayOfRetornoDevolucao2", kMon, "ArrayOfRetornoDevolucao"),
        ClassLine("Cliente", kMon),
        ClassLine("Transportadora", kMon),
        ClassLine("Produto", kMon),
    };
    // Anchoring on the SOAP binding's line ignores anything logged before it. Taking exactly
    // expected.size() entries cuts off the traceability and postal-code lines that follow, so only
    // order and content are compared.
    EXPECT_EQ(LogFrom("RegisterInterface(SiviraFullWebServiceSoap", expected.size()), expected);
}

// Traceability is compared against the tail of the log, so it must be logged last. Its interface
// keeps the upper-case encoding spelling "UTF-8" while the others use "utf-8". The postal-code
// types are registered in urn:ActionWebService, not in the service's own urn.
TEST_F(AuxiliaryClients, TraceabilityAndPostalCodesRegisterAfterTripMonitoring) {
    const std::vector<std::string> expected = {
        "RegisterInterface(LeitorCarnesWS {A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}, " + Q(traceability::kServiceNamespace) +
            ", \"UTF-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(LeitorCarnesWS, \"\")",
        "RegisterInvokeOptions(LeitorCarnesWS, ioDocument)",
        "RegisterInterface(ISDMCep {FBC15975-7967-BAC4-3087-4AD43087F34B}, \"urn:U_SDM-ISDMCep\", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(ISDMCep, \"urn:U_SDM-ISDMCep#%operationName%\")",
        ClassLine("CepStruct", "urn:ActionWebService"),
        InfoLine("CepStructArray", "urn:ActionWebService"),
    };
    const auto& log = soap::RegistryLog();
    // Guards the iterator arithmetic below: log.end() minus expected.size() would step before
    // begin() on a shorter log.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - long(expected.size()), log.end()), expected);
    // The very first logged line must be the trip-monitoring SOAP interface, which places trip
    // monitoring before the other two services.
    EXPECT_EQ(log.front().rfind("RegisterInterface(SiviraFullWebServiceSoap", 0), 0u);
}

// With the log cleared and logging on, a second RegisterAuxiliaryClients must log nothing at all.
// The cargo client must then register without throwing, even though some type names are shared.
TEST_F(AuxiliaryClients, SecondStartDoesNothingAndTheCargoClientRegistersBesideThem) {
    soap::SetRegistryLogging(true);
    soap::ClearRegistryLog();
    auxiliary::RegisterAuxiliaryClients();
    EXPECT_TRUE(soap::RegistryLog().empty());
    soap::SetRegistryLogging(false);
    // Seven trip-monitoring names also name freight types: separate scopes, separate identities.
    ASSERT_NO_THROW(freight::RegisterCargas());
    // Lookups take a scope plus a name, so "monitoring" and "freight" can each hold a type called
    // ArrayOfNotaFiscal. The monitoring entries must still carry the trip namespace after freight
    // registered its own types. FindByName is checked against nullptr, which is how it reports a
    // missing entry.
    auto& types = soap::RemClassRegistry();
    EXPECT_EQ(types.GetByName("monitoring", "Viagem").ns, kMon);
    EXPECT_EQ(types.GetByName("monitoring", "ArrayOfNotaFiscal").ns, kMon);
    EXPECT_NE(types.FindByName("freight", "ArrayOfNotaFiscal"), nullptr);
}

// The default action template expands per operation: %operationName% with Autenticar gives the
// trip namespace plus "/Autenticar". The postal-code service joins with '#' instead. The HTTP
// bindings and the traceability service send an empty action.
TEST_F(AuxiliaryClients, SoapActions) {
    auto& inv = soap::InvRegistry();
    EXPECT_EQ(inv.SOAPAction("SiviraFullWebServiceSoap", "Autenticar"), kMon + "/Autenticar");
    EXPECT_EQ(inv.SOAPAction("SiviraFullWebServiceHttpGet", "Autenticar"), "");
    EXPECT_EQ(inv.SOAPAction("SiviraFullWebServiceHttpPost", "Autenticar"), "");
    EXPECT_EQ(inv.SOAPAction("LeitorCarnesWS", "xml"), "");
    EXPECT_EQ(inv.SOAPAction("ISDMCep", "ConsultaCep"), "urn:U_SDM-ISDMCep#ConsultaCep");
}

// ---- round trips

// Deep enough that every contract of the trip tree is filled down to its items.
constexpr int kDepth = 8;

// Owns everything that the built arguments point at. Objects are heap-allocated through
// unique_ptr, so their addresses survive vector growth. Args must not be used after their
// ArgValues is gone.
struct ArgValues {
    std::vector<std::unique_ptr<soap::TRemotable>> objects;
    std::vector<soap::Variant> variants;
    std::vector<Arg> args;
};

// One argument per in and in-out parameter; contracts filled in every member.
ArgValues ArgsFor(const soap::InterfaceDecl& iface, const soap::OperationDecl& op) {
    // Reserving op.count up front bounds the variant count at one per parameter. No push_back
    // reallocates, so every earlier variant keeps the address its Arg was built from.
    ArgValues v;
    v.variants.reserve(op.count);
    // Out parameters are skipped because a request never carries them; every other parameter gets
    // exactly one argument, in declaration order.
    for (int k = 0; k < op.count; ++k) {
        const soap::ParamDecl& p = op.params[k];
        if (p.dir == soap::Dir::Out) continue;
        switch (p.cat) {
        // Markup characters and a non-ASCII letter test escaping and UTF-8 output, and the index
        // keeps each value distinct: k = 2 gives "valor <&> ç 2".
        case Cat::Text: v.args.push_back(Arg::Text("valor <&> ç " + std::to_string(k))); break;
        // A large negative value close to the 32-bit lower limit: k = 1 gives -1999999999.
        case Cat::Int: v.args.push_back(Arg::Int(-2000000000 + k)); break;
        // Alternates by position: even indexes send false and odd ones send true.
        case Cat::Bool: v.args.push_back(Arg::Bool(k % 2)); break;
        case Cat::DateTime:
            // The day is k % 9 + 1, always a single digit, so the fixed "0" before it keeps a
            // two-digit day; k = 10 gives day 2. The value includes a time-zone offset.
            v.objects.push_back(std::make_unique<soap::TXSDateTime>("2026-01-0" + std::to_string(k % 9 + 1) + "T10:20:30-03:00"));
            v.args.push_back(Arg::Object(v.objects.back().get()));
            break;
        case Cat::Variant:
            // Odd indexes send a 32-bit integer variant, and even ones send a text naming the
            // parameter, so both variant kinds are written.
            v.variants.push_back(k % 2 ? soap::Variant(int32_t{k}) : soap::Variant(std::string("texto ") + p.name));
            v.args.push_back(Arg::Any(v.variants.back()));
            break;
        case Cat::Object: {
            // The class is found by the interface's scope and the parameter's type name, then
            // created through its class reference. It is filled in every member down to kDepth
            // with seed k, and its ownership stays in v.objects.
            const soap::TypeEntry& t = soap::RemClassRegistry().GetByName(iface.scope, p.type);
            v.objects.emplace_back(t.classRef->create());
            soaptest::FillAll(static_cast<soap::Contract&>(*v.objects.back()), k, 2, kDepth);
            v.args.push_back(Arg::Object(v.objects.back().get()));
            break;
        }
        // Any other category, such as an object array, fails the test and sends no argument;
        // CheckRequest then also reports the missing parameter.
        default: ADD_FAILURE() << "no argument for " << p.name; break;
        }
    }
    return v;
}

// The request's operation element holds the in and in-out parameters in order.
void CheckRequest(const soap::InterfaceDecl& iface, const soap::OperationDecl& op, const std::string& xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node body = doc.document_element().first_child();
    pugi::xml_node el = body.first_child();
    std::string name = el.name();
    EXPECT_EQ(name.substr(name.find(':') + 1), op.name);
    pugi::xml_node child = el.first_child();
    for (int k = 0; k < op.count; ++k) {
        if (op.params[k].dir == soap::Dir::Out) continue;
        ASSERT_TRUE(child) << iface.name << "." << op.name << " lacks " << op.params[k].name;
        const std::string name = child.name();
        EXPECT_EQ(name.substr(name.find(':') + 1), op.params[k].name) << iface.name << "." << op.name;
        child = child.next_sibling();
    }
    // Any child left after the last in or in-out parameter means the writer sent something the
    // operation does not declare.
    EXPECT_FALSE(child) << iface.name << "." << op.name << " has more parameters";
}

// The request of an operation with every argument set: its SOAP action and its parameters.
void CheckRequestOf(const soap::InterfaceDecl& iface, const soap::OperationDecl& op, const std::string& action) {
    ArgValues v = ArgsFor(iface, op);
    soap::RequestMessage req = soap::WriteRequest(iface.name, op.name, v.args);
    EXPECT_EQ(req.soapAction, action);
    CheckRequest(iface, op, req.xml);
    if (action.empty() || action.find('#') != std::string::npos) {
        EXPECT_NE(req.xml.find("encodingStyle"), std::string::npos);  // the RPC style
    }
}

// A filled result for an operation, through the registry.
std::unique_ptr<soap::TRemotable> FilledResult(const soap::InterfaceDecl& iface, const soap::OperationDecl& op, int seed) {
    const soap::TypeEntry& t = soap::RemClassRegistry().GetByName(iface.scope, op.resultType);
    std::unique_ptr<soap::TRemotable> obj(t.classRef->create());
    soaptest::FillAll(static_cast<soap::Contract&>(*obj), seed, 2, kDepth);
    return obj;
}

// The array's registry entry names its item type through arrayDecl; that item class is created
// twice. The two items are filled with seeds seed and seed + 1 so they differ: operation 3 gets
// seeds 3 and 4.
soap::ObjectArray FilledArray(const soap::InterfaceDecl& iface, const soap::OperationDecl& op, int seed) {
    const soap::TypeEntry& array = soap::RemClassRegistry().GetByName(iface.scope, op.resultType);
    const soap::TypeEntry& item = soap::RemClassRegistry().GetByName(iface.scope, array.arrayDecl->itemType);
    soap::ObjectArray a;
    for (int i = 0; i < 2; ++i) {
        a.Add(std::unique_ptr<soap::TRemotable>(item.classRef->create()));
        soaptest::FillAll(static_cast<soap::Contract&>(*a.At(size_t(i))), seed + i, 2, kDepth);
    }
    return a;
}

// Sizes are checked with ASSERT first so the loop never indexes past either array; an ASSERT here
// returns only from this helper. Each item is compared deeply, and where names the first path that
// differs.
void ExpectSameArray(const soap::ObjectArray& a, const soap::ObjectArray& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        std::string where;
        EXPECT_TRUE(soaptest::DeepEqual(static_cast<const soap::Contract&>(*a.At(i)),
                                        static_cast<const soap::Contract&>(*b.At(i)), &where))
            << what << " item " << i << ": " << where;
    }
}

// Every one of the 27 SOAP operations must send a request with the namespace-plus-name action.
// Only GravarLog lacks a result, and a null result must read back as null. Array results are read
// from a hand-built response, and every other result is written by WriteResponse and read back.
TEST_F(AuxiliaryClients, EveryDocumentStyleOperationOfTheSoapBindingRoundTrips) {
    const soap::InterfaceDecl& iface = monitoring::SiviraFullWebServiceSoap;
    ASSERT_EQ(iface.count, 27);
    for (int o = 0; o < iface.count; ++o) {
        const soap::OperationDecl& op = iface.operations[o];
        SCOPED_TRACE(op.name);
        CheckRequestOf(iface, op, kMon + "/" + op.name);
        if (!op.resultType) {
            EXPECT_STREQ(op.name, "GravarLog");
            EXPECT_EQ(soap::ReadResponse(iface.name, op.name, soap::WriteResponse(iface.name, op.name, nullptr)), nullptr);
            continue;
        }
        if (op.resultCat == Cat::ObjectArray) {
            // A server's response, written by hand in the document form.
            soap::ObjectArray sent = FilledArray(iface, op, o);
            // The item element's name comes from two lookups: the result type's array declaration
            // gives the item type, and that type's entry gives its XML name.
            std::string item(soap::RemClassRegistry().GetByName(iface.scope, soap::RemClassRegistry().GetByName(iface.scope, op.resultType).arrayDecl->itemType).xmlName);
            // The response element sits in the trip namespace as a default namespace, wrapping an
            // element named after the operation plus Result, as a document-style server writes it.
            std::string xml = std::string("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"") + soap::kEnvelopeNamespace +
                              "\" xmlns:xsi=\"" + soap::kXsiNamespace + "\"><soap:Body><" + op.name + "Response xmlns=\"" + kMon + "\"><" + op.name + "Result>";
            for (size_t i = 0; i < sent.size(); ++i) {
                // Each item is written as its own document and reshaped into an item element. For
                // <?xml...?><R a xmlns:ns1="u">C</R>, rootEnd is the '>' after "u" and decls the
                // space before xmlns:ns1. That gives <Item xmlns:ns1="u">C</Item>, keeping the
                // namespace declarations the members need and dropping the root's name and any
                // attributes before them.
                std::string doc = soap::WriteDocument(static_cast<const soap::Contract&>(*sent.At(i)));
                // Searching from just after "?>" skips the XML declaration, whose own '>' would
                // otherwise be taken as the root tag's end.
                const size_t rootEnd = doc.find('>', doc.find("?>") + 2);
                const size_t decls = doc.find(" xmlns:ns");  // the namespaces the members use
                std::string inner = doc.substr(rootEnd + 1);
                // Cutting at the last "</" drops the root's closing tag, leaving only the member
                // content.
                inner = inner.substr(0, inner.rfind("</"));
                xml += "<" + item + doc.substr(decls, rootEnd - decls) + ">" + inner + "</" + item + ">";
            }
            xml += std::string("</") + op.name + "Result></" + op.name + "Response></soap:Body></soap:Envelope>";
            ExpectSameArray(sent, soap::ReadResponseArray(iface.name, op.name, xml), op.name);
            continue;
        }
        // Seeding with the operation's index gives each operation's result different values.
        std::unique_ptr<soap::TRemotable> sent = FilledResult(iface, op, o);
        std::unique_ptr<soap::TRemotable> back =
            soap::ReadResponse(iface.name, op.name, soap::WriteResponse(iface.name, op.name, sent.get()));
        ASSERT_NE(back, nullptr);
        std::string where;
        EXPECT_TRUE(soaptest::DeepEqual(static_cast<soap::Contract&>(*sent), static_cast<soap::Contract&>(*back), &where))
            << where;
    }
}

// The name of the first accessor of an encoded response (the result, when there is one).
std::string FirstAccessor(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return "<not XML>";
    pugi::xml_node response = doc.document_element().child("SOAP-ENV:Body").first_child();
    return response.first_child().name();
}

// Both HTTP bindings declare 11 operations, all taking only text parameters, and send an empty
// action. The whole Response is written in the RPC style and read back. Responses with a result
// must open with an accessor named "return". The comparison covers every slot, not just the
// result.
TEST_F(AuxiliaryClients, EveryOperationOfTheHttpBindingsRoundTripsInTheRpcStyle) {
    for (const soap::InterfaceDecl* iface : {&monitoring::SiviraFullWebServiceHttpGet, &monitoring::SiviraFullWebServiceHttpPost}) {
        ASSERT_EQ(iface->count, 11);
        for (int o = 0; o < iface->count; ++o) {
            const soap::OperationDecl& op = iface->operations[o];
            SCOPED_TRACE(std::string(iface->name) + "." + op.name);
            for (int k = 0; k < op.count; ++k) EXPECT_EQ(op.params[k].cat, Cat::Text) << op.params[k].name;
            CheckRequestOf(*iface, op, "");
            soap::Response sent(iface->name, op.name);
            // Without a result type, the Response has no result slot, which ResultIndex reports as
            // -1; only GravarLog is expected here.
            if (!op.resultType) {
                EXPECT_STREQ(op.name, "GravarLog");
                EXPECT_EQ(sent.ResultIndex(), -1);
            } else if (op.resultCat == Cat::ObjectArray) {
                sent.SlotSetObjects(sent.ResultIndex(), FilledArray(*iface, op, o));
            } else {
                const soap::TypeEntry& t = soap::RemClassRegistry().GetByName(iface->scope, op.resultType);
                // A single-object result must be registered as an element class.
                EXPECT_TRUE(t.element) << op.resultType << " is the element class";
                sent.SlotSetObject(sent.ResultIndex(), FilledResult(*iface, op, o));
            }
            const std::string xml = soap::WriteRpcResponse(iface->name, op.name, sent);
            if (op.resultType) {
                EXPECT_EQ(FirstAccessor(xml), "return") << xml;
            }
            auto back = soap::ReadRpcResponse(iface->name, op.name, xml);
            std::string where;
            EXPECT_TRUE(soaptest::DeepEqual(sent, *back, &where)) << where;
        }
    }
}

// The traceability operation is itself named xml, and so is its first parameter, so the request
// holds <xml><xml> with the document escaped as text rather than embedded. In expanded names, both
// elements are in the service namespace and the parameter's text reads back as the raw document.
// The reply is a plain document-style response read by the RPC reader, giving the text result "OK
// 42".
TEST_F(AuxiliaryClients, TraceabilitySendsItsDocumentAndReadsTheTextAnswer) {
    soap::RequestMessage req = soap::WriteRequest("LeitorCarnesWS", "xml",
                                                  {Arg::Text("<carnes/>"), Arg::Text("123"), Arg::Text("s")});
    EXPECT_EQ(req.soapAction, "");
    CheckRequest(traceability::LeitorCarnesWS, traceability::LeitorCarnesWS.operations[0], req.xml);
    EXPECT_NE(soaptest::LocalForm(req.xml).find("<xml><xml>&lt;carnes/&gt;</xml>"), std::string::npos) << req.xml;
    EXPECT_NE(soaptest::ExpandedNames(req.xml).find("{" + std::string(traceability::kServiceNamespace) + "}xml\n{" +
                                                    traceability::kServiceNamespace + "}xml\n=<carnes/>\n"),
              std::string::npos)
        << req.xml;
    const std::string response = std::string("<soap:Envelope xmlns:soap=\"") + soap::kEnvelopeNamespace +
                                 "\"><soap:Body><xmlResponse xmlns=\"" + traceability::kServiceNamespace +
                                 "\"><xmlResult>OK 42</xmlResult></xmlResponse></soap:Body></soap:Envelope>";
    auto back = soap::ReadRpcResponse("LeitorCarnesWS", "xml", response);
    EXPECT_EQ(back->SlotText(back->ResultIndex()), "OK 42");
}

// All 9 postal-code operations send the urn-plus-'#' action. Each Response is filled by member
// category: variant members get a decimal such as "-12.502" for member 2, integer members get 7 +
// i, and array members get two filled items. Text members keep their defaults. Every member must
// survive the write and read.
TEST_F(AuxiliaryClients, EveryOperationOfTheCepServiceRoundTrips) {
    const soap::InterfaceDecl& iface = postal::ISDMCep;
    ASSERT_EQ(iface.count, 9);
    for (int o = 0; o < iface.count; ++o) {
        const soap::OperationDecl& op = iface.operations[o];
        SCOPED_TRACE(op.name);
        CheckRequestOf(iface, op, std::string("urn:U_SDM-ISDMCep#") + op.name);
        soap::Response sent(iface.name, op.name);
        for (int i = 0; i < sent.Declaration().count; ++i) {
            const soap::MemberDecl& m = sent.Declaration().members[i];
            if (m.cat == Cat::Variant) sent.SlotSetVariant(i, soap::Variant::Decimal("-12.50" + std::to_string(i)));
            if (m.cat == Cat::Int) sent.SlotSetInt(i, 7 + i);
            if (m.cat == Cat::ObjectArray) sent.SlotSetObjects(i, FilledArray(iface, op, o));
        }
        const std::string xml = soap::WriteRpcResponse(iface.name, op.name, sent);
        if (op.resultType) {
            EXPECT_EQ(FirstAccessor(xml), "return") << xml;
        }
        auto back = soap::ReadRpcResponse(iface.name, op.name, xml);
        std::string where;
        EXPECT_TRUE(soaptest::DeepEqual(sent, *back, &where)) << where;
    }
    // AS_Execute has no result, so its Response reports no result slot.
    EXPECT_EQ(soap::Response("ISDMCep", "AS_Execute").ResultIndex(), -1);
    EXPECT_EQ(iface.operations[3].count, 0);  // AS_GetProviderNames
}

// ---- the RPC/encoded envelope

// The namespace a prefix stands for, declared on the element or above.
std::string NamespaceOfPrefix(pugi::xml_node n, const std::string& prefix) {
    for (; n; n = n.parent())
        if (auto a = n.attribute(("xmlns:" + prefix).c_str())) return a.value();
    return {};
}

// Returns the text before the first colon; a name without a colon comes back whole, so
// PrefixOf("return") is "return".
std::string PrefixOf(const std::string& qname) { return qname.substr(0, qname.find(':')); }

// The envelope and operation prefixes must be bound to the envelope namespace and the service urn,
// whatever the writer names them. The operation's first attribute must be encodingStyle in the
// envelope namespace, with the encoding namespace as its value.
TEST_F(AuxiliaryClients, ConsultaCepIsAnEncodedRpcRequest) {
    soap::RequestMessage req =
        soap::WriteRequest("ISDMCep", "ConsultaCep", {Arg::Text("h4sh"), Arg::Text("01310-100"), Arg::Text("")});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(req.xml.c_str()));
    pugi::xml_node env = doc.document_element();
    EXPECT_EQ(NamespaceOfPrefix(env, PrefixOf(env.name())), soap::kEnvelopeNamespace);
    pugi::xml_node op = env.first_child().first_child();
    // Cutting the prefix's length leaves the colon in place, so the result is ":ConsultaCep".
    EXPECT_EQ(std::string(op.name()).substr(PrefixOf(op.name()).size()), ":ConsultaCep");
    EXPECT_EQ(NamespaceOfPrefix(op, PrefixOf(op.name())), "urn:U_SDM-ISDMCep");
    pugi::xml_attribute style = op.first_attribute();
    EXPECT_EQ(NamespaceOfPrefix(op, PrefixOf(style.name())), soap::kEnvelopeNamespace);
    EXPECT_EQ(std::string(style.name()).substr(PrefixOf(style.name()).size()), ":encodingStyle");
    EXPECT_STREQ(style.value(), soap::kEncodingNamespace);
    // The accessors must be unqualified, typed as xsd string through prefixes bound to the right
    // namespaces, and in parameter order; the empty third argument is written as an empty element.
    const char* names[] = {"pHashAut", "cep", "pInfo"};
    const char* values[] = {"h4sh", "01310-100", ""};
    pugi::xml_node p = op.first_child();
    for (int k = 0; k < 3; ++k, p = p.next_sibling()) {
        ASSERT_TRUE(p);
        EXPECT_STREQ(p.name(), names[k]);  // unqualified accessors
        // The xsi:type attribute is looked up by its literal name, so the checks below also
        // confirm that the xsi prefix is bound to the instance namespace.
        std::string type = p.attribute("xsi:type").value();
        EXPECT_EQ(NamespaceOfPrefix(p, "xsi"), soap::kXsiNamespace);
        EXPECT_EQ(NamespaceOfPrefix(p, PrefixOf(type)), soap::kXsdNamespace);
        EXPECT_EQ(type.substr(type.find(':')), ":string");
        EXPECT_STREQ(p.text().get(), values[k]);
    }
    // A fourth child would mean an extra parameter was written.
    EXPECT_FALSE(p);
}

// The integer argument is typed int on the wire, and the six text arguments are typed string. A
// call with one argument for seven parameters is refused with soap::Error.
TEST_F(AuxiliaryClients, ConsultaEnderecoTypesItsLimitAsAnInteger) {
    soap::RequestMessage req = soap::WriteRequest(
        "ISDMCep", "ConsultaEndereco",
        {Arg::Text("h"), Arg::Text("Av. Paulista"), Arg::Text("Bela Vista"), Arg::Text("São Paulo"), Arg::Text("SP"),
         Arg::Int(25), Arg::Text("i")});
    EXPECT_EQ(req.soapAction, "urn:U_SDM-ISDMCep#ConsultaEndereco");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(req.xml.c_str()));
    pugi::xml_node op = doc.document_element().first_child().first_child();
    std::vector<std::pair<std::string, std::string>> got;
    for (pugi::xml_node p : op.children()) {
        std::string type = p.attribute("xsi:type").value();
        // Each parameter is recorded as its name and its unprefixed type plus text; "xsd:int" with
        // text 25 gives "int=25".
        got.emplace_back(p.name(), type.substr(type.find(':') + 1) + "=" + p.text().get());
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"pHashAut", "string=h"},   {"endereco", "string=Av. Paulista"}, {"bairro", "string=Bela Vista"},
        {"nome_munic", "string=São Paulo"}, {"uf", "string=SP"}, {"limit", "int=25"}, {"pInfo", "string=i"}};
    EXPECT_EQ(got, expected);
    EXPECT_THROW(soap::WriteRequest("ISDMCep", "ConsultaEndereco", {Arg::Text("h")}), soap::Error);
}

// Writes three addresses with three members set and checks the encoded array. Its arrayType prefix
// must be bound to urn:ActionWebService and name CepStruct[3], and its xsi:type must be
// SOAP-ENC:Array with that prefix bound to the encoding namespace.
TEST_F(AuxiliaryClients, ThreeAddressesAreReadBackFromAnEncodedArray) {
    soap::Response sent("ISDMCep", "ConsultaCep");
    postal::CepStructArray addresses;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_unique<postal::CepStruct>();
        c->Setcep("0131010" + std::to_string(i));
        c->Setendereco("Avenida Paulista " + std::to_string(i));
        c->Setuf("SP");
        addresses.Add(std::move(c));
    }
    sent.SlotSetObjects(sent.ResultIndex(), std::move(addresses));
    const std::string xml = soap::WriteRpcResponse("ISDMCep", "ConsultaCep", sent);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    pugi::xml_node result = doc.document_element().first_child().first_child().first_child();
    std::string arrayType = result.attribute("SOAP-ENC:arrayType").value();
    EXPECT_EQ(NamespaceOfPrefix(result, PrefixOf(arrayType)), "urn:ActionWebService");
    EXPECT_EQ(arrayType.substr(arrayType.find(':')), ":CepStruct[3]");
    EXPECT_STREQ(result.attribute("xsi:type").value(), "SOAP-ENC:Array");
    EXPECT_EQ(NamespaceOfPrefix(result, "SOAP-ENC"), soap::kEncodingNamespace);
    // Never assigned: all six members, as empty texts.
    pugi::xml_node first = result.first_child();
    std::vector<std::string> members;
    for (pugi::xml_node m : first.children()) members.push_back(std::string(m.name()) + "=" + m.text().get());
    EXPECT_EQ(members, (std::vector<std::string>{"cod_munic=", "cep=01310100", "endereco=Avenida Paulista 0", "uf=SP",
                                                 "nome_munic=", "bairro="}));

    // The result accessor bears the name of the binding's message part; the reader takes the
    // single result under any name.
    EXPECT_STREQ(result.name(), "return");
    // Renaming the result accessor to any of three names must still read all three addresses,
    // since the reader takes the single result whatever it is called.
    for (const std::string name : {"return", "ConsultaCepResult", "enderecos"}) {
        std::string renamed = xml;
        // Seven characters replace "<return" and keep the following space, so "<return xsi:type"
        // becomes "<enderecos xsi:type"; the nine characters of "</return>" are replaced whole.
        renamed.replace(renamed.find("<return "), 7, "<" + name);
        renamed.replace(renamed.find("</return>"), 9, "</" + name + ">");
        auto back = soap::ReadRpcResponse("ISDMCep", "ConsultaCep", renamed);
        const soap::ObjectArray& got = back->SlotObjects(back->ResultIndex());
        ASSERT_EQ(got.size(), 3u) << renamed;
        // The third item was built with index 2, so its cep is "0131010" plus "2". Its unset
        // bairro must read back as an empty text.
        auto* third = static_cast<postal::CepStruct*>(got.At(2));
        EXPECT_EQ(third->cep(), "01310102");
        EXPECT_EQ(third->endereco(), "Avenida Paulista 2");
        EXPECT_EQ(third->bairro(), "");
    }
}

// A member given twice is refused, not read as its last value; a nil item is nil whatever white
// space stands around xsi:nil's value.
TEST_F(AuxiliaryClients, AnAddressIsReadOnceAndNilWithWhiteSpace) {
    // Writes one address with only uf set, then corrupts the written text in two ways.
    soap::Response sent("ISDMCep", "ConsultaCep");
    postal::CepStructArray addresses;
    auto c = std::make_unique<postal::CepStruct>();
    c->Setuf("SP");
    addresses.Add(std::move(c));
    sent.SlotSetObjects(sent.ResultIndex(), std::move(addresses));
    const std::string xml = soap::WriteRpcResponse("ISDMCep", "ConsultaCep", sent);
    const size_t uf = xml.find("</uf>");
    ASSERT_NE(uf, std::string::npos) << xml;
    // Adding 5, the length of "</uf>", inserts the second uf right after the first one closes,
    // inside the same item.
    const std::string twice = std::string(xml).insert(uf + 5, "<uf>XX</uf>");
    // Only soap::Error is caught; a successful read fails the test, and any other exception type
    // escapes to gtest and fails it too.
    try {
        soap::ReadRpcResponse("ISDMCep", "ConsultaCep", twice);
        ADD_FAILURE() << "read: " << twice;
    } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Member uf of CepStruct: the member is given twice"), std::string::npos) << e.what();
    }
    const size_t item = xml.find("<item ");
    const size_t end = xml.find("</item>");
    // The check also covers a missing "<item ", since find then returns npos, which is never less
    // than end.
    ASSERT_LT(item, end) << xml;
    // Adding 7, the length of "</item>", replaces the whole item. Its xsi:nil value carries a
    // leading space and a trailing newline, yet it must read as one null entry.
    const std::string nil = std::string(xml).replace(item, end + 7 - item, "<item xsi:nil=\" true\n\"/>");
    auto r = soap::ReadRpcResponse("ISDMCep", "ConsultaCep", nil);
    const soap::ObjectArray& got = r->SlotObjects(r->ResultIndex());
    ASSERT_EQ(got.size(), 1u) << nil;
    EXPECT_EQ(got.At(0), nullptr) << nil;
}

// Every occurrence of `from` in xml replaced by `to`.
std::string Replaced(std::string xml, const std::string& from, const std::string& to) {
    // Each search restarts after the inserted text, so a replacement that contains from is never
    // matched again. Replacing "<item " with "<item xmlns=... " would otherwise loop forever.
    for (size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size())) xml.replace(at, from.size(), to);
    return xml;
}

// The namespace spellings other writers give a response: each reads exactly what was sent. An
// accessor is unqualified or in its holder's namespace; one in any other namespace is passed
// over, and a member the message then lacks is refused, naming it, never read as "".
TEST_F(AuxiliaryClients, EncodedResponsesReadExactInEveryNamespaceSpelling) {
    // All six members of three addresses are set, so every member must come back exactly, and a
    // missing one cannot pass as an empty default.
    soap::Response sent("ISDMCep", "ConsultaCep");
    postal::CepStructArray addresses;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_unique<postal::CepStruct>();
        c->Setcod_munic("355030" + std::to_string(i));
        c->Setcep("0131010" + std::to_string(i));
        c->Setendereco("Avenida Paulista " + std::to_string(i));
        c->Setuf("SP");
        c->Setnome_munic("São Paulo");
        c->Setbairro("Bela Vista");
        addresses.Add(std::move(c));
    }
    sent.SlotSetObjects(sent.ResultIndex(), std::move(addresses));
    const std::string xml = soap::WriteRpcResponse("ISDMCep", "ConsultaCep", sent);
    // The cases below rewrite the NS1 and NS2 spellings this writer uses, so both must be present
    // first.
    ASSERT_NE(xml.find("<NS1:ConsultaCepResponse "), std::string::npos) << xml;
    ASSERT_NE(xml.find("NS2:CepStruct"), std::string::npos) << xml;
    // Moves the response element from the NS1 prefix to a default namespace declaration on the
    // element itself, leaving everything else untouched.
    auto defaultResponse = [](const std::string& x) {
        return Replaced(Replaced(x, "<NS1:ConsultaCepResponse ", "<ConsultaCepResponse xmlns=\"urn:U_SDM-ISDMCep\" "),
                        "</NS1:ConsultaCepResponse>", "</ConsultaCepResponse>");
    };
    const struct {
        const char* what;
        // An empty error means the case must read back equal to sent; otherwise the refusal's
        // message must contain this text.
        std::string xml, error;  // empty: reads as sent
    } cases[] = {
        {"as this writer writes it", xml, ""},
        {"the response in a default namespace", defaultResponse(xml), ""},
        {"the items in the types' default namespace", Replaced(xml, "<item ", "<item xmlns=\"urn:ActionWebService\" "), ""},
        {"the result prefixed with its response's namespace",
         Replaced(Replaced(xml, "<return ", "<NS1:return "), "</return>", "</NS1:return>"), ""},
        {"the items and members prefixed with the items' namespace",
         Replaced(Replaced(Replaced(Replaced(xml, "<item ", "<NS2:item "), "</item>", "</NS2:item>"), "<uf ", "<NS2:uf "),
                  "</uf>", "</NS2:uf>"),
         ""},
        {"a default namespace undeclared by the items", Replaced(defaultResponse(xml), "<item ", "<item xmlns=\"\" "), ""},
        {"a member in the response's namespace inside an unqualified item",
         Replaced(Replaced(xml, "<uf ", "<NS1:uf "), "</uf>", "</NS1:uf>"),
         "Member return of ConsultaCep: Member uf of CepStruct: the message does not hold it, and it is required"},
        {"a member in the envelope's namespace",
         Replaced(Replaced(xml, "<uf ", "<SOAP-ENV:uf "), "</uf>", "</SOAP-ENV:uf>"), "Member uf of CepStruct: the message does not hold it"},
        {"a member of a default namespace of its own", Replaced(xml, "<uf ", "<uf xmlns=\"urn:x\" "),
         "Member uf of CepStruct: the message does not hold it"},
        {"no member uf at all", Replaced(xml, "<uf xsi:type=\"xsd:string\">SP</uf>", ""),
         "Member uf of CepStruct: the message does not hold it, and it is required"},
        {"no result", xml.substr(0, xml.find("<return ")) + xml.substr(xml.find("</return>") + 9),
         "The response NS1:ConsultaCepResponse holds no result (return)"},
        {"the result in another namespace only",
         Replaced(Replaced(xml, "<return ", "<NS2:return "), "</return>", "</NS2:return>"), "holds no result (return)"},
    };
    // Each case must match its expectation exactly: a read that succeeds where an error was
    // expected fails, and so does an error where none was expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            auto back = soap::ReadRpcResponse("ISDMCep", "ConsultaCep", c.xml);
            std::string where;
            if (!c.error.empty()) ADD_FAILURE() << "read: " << c.xml;
            else EXPECT_TRUE(soaptest::DeepEqual(sent, *back, &where)) << where << "\n" << c.xml;
        } catch (const soap::Error& e) {
            if (c.error.empty()) ADD_FAILURE() << c.xml << "\n" << e.what();
            else EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.xml << "\n" << e.what();
        }
    }
    // The trip service's plain HTTP binding, its items in the service's default namespace.
    soap::Response anomalias("SiviraFullWebServiceHttpGet", "RetornarAnomalias");
    // Each anomaly is filled one level deep, and two integer members are then set to distinct
    // values so the spot checks below can tell the items apart.
    monitoring::ArrayOfAnomalia2 items;
    for (int i = 0; i < 2; ++i) {
        auto a = std::make_unique<monitoring::Anomalia>();
        soaptest::FillAll(*a, i, 1, 1);
        a->SetTipoRetorno(123456 + i);
        a->SetIdSetor(123460 + i);
        items.Add(std::move(a));
    }
    anomalias.SlotSetObjects(anomalias.ResultIndex(), std::move(items));
    const std::string written = soap::WriteRpcResponse("SiviraFullWebServiceHttpGet", "RetornarAnomalias", anomalias);
    const std::string inDefault =
        Replaced(written, "<item ", "<item xmlns=\"" + std::string(monitoring::kServiceNamespace) + "\" ");
    // Guards the case itself: if the writer had written no "<item " tags, no default namespace
    // would be added and the test would prove nothing.
    ASSERT_NE(inDefault, written);
    auto back = soap::ReadRpcResponse("SiviraFullWebServiceHttpGet", "RetornarAnomalias", inDefault);
    std::string where;
    EXPECT_TRUE(soaptest::DeepEqual(anomalias, *back, &where)) << where << "\n" << inDefault;
    const soap::ObjectArray& got = back->SlotObjects(back->ResultIndex());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(static_cast<monitoring::Anomalia*>(got.At(0))->TipoRetorno(), 123456);
    // The second item was built with i = 1, so its IdSetor is 123460 + 1.
    EXPECT_EQ(static_cast<monitoring::Anomalia*>(got.At(1))->IdSetor(), 123461);
}

// Every text form from soaptest must read as its expected text in three places. These are string
// members with and without xsi:type, an untyped variant result that reads as a string, and a
// fault's faultstring.
TEST_F(AuxiliaryClients, EncodedTextsKeepTheirWholeContent) {
    const std::string head = std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + soap::kEnvelopeNamespace +
                             "\" xmlns:xsd=\"" + soap::kXsdNamespace + "\" xmlns:xsi=\"" + soap::kXsiNamespace +
                             "\"><SOAP-ENV:Body>";
    const std::string tail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    for (const soaptest::TextForm& c : soaptest::TextForms()) {
        SCOPED_TRACE(c.content);
        auto cep = soap::ReadRpcResponse(
            "ISDMCep", "ConsultaCep",
            head + "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return><item><cod_munic xsi:type=\"xsd:string\">" +
                c.content + "</cod_munic><endereco>" + c.content + "</endereco><cep/><uf/><nome_munic/><bairro/></item></return>"
                   "</NS1:ConsultaCepResponse>" + tail);
        const soap::ObjectArray& got = cep->SlotObjects(cep->ResultIndex());
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(0))->cod_munic(), c.text);
        EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(0))->endereco(), c.text);
        auto any = soap::ReadRpcResponse("ISDMCep", "AS_DataRequest",
                                         head + "<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return>" +
                                             c.content + "</return></NS1:AS_DataRequestResponse>" + tail);
        EXPECT_EQ(any->SlotVariant(any->ResultIndex()), soap::Variant(std::string(c.text)));
        try {
            soap::ReadRpcResponse("ISDMCep", "ConsultaCep",
                                  head + "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>" + c.content +
                                      "</faultstring></SOAP-ENV:Fault>" + tail);
            ADD_FAILURE() << "no fault";
        } catch (const soap::Error& e) {
            // A fault whose string is empty is reported by its faultcode, "Server", instead;
            // *c.text is false exactly for an empty C string.
            EXPECT_EQ(std::string(e.what()), std::string("SOAP fault: ") + (*c.text ? c.text : "Server"));
        }
    }
}

TEST_F(AuxiliaryClients, EncodedResponsesWhoseHeaderMustBeUnderstoodAreRefused) {
    const std::string body = "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return><item><cep>01001-000</cep>"
                             "<cod_munic/><endereco/><uf/><nome_munic/><bairro/></item></return></NS1:ConsultaCepResponse>";
    // Cases with an error must be refused with a message that contains "The response's " followed
    // by that error. The others must read the single address and its cep.
    for (const soaptest::HeaderCase& c : soaptest::HeaderCases()) {
        const std::string xml = soaptest::WithHeader(c.entries, body);
        try {
            auto r = soap::ReadRpcResponse("ISDMCep", "ConsultaCep", xml);
            if (c.error) {
                ADD_FAILURE() << "read: " << xml;
                continue;
            }
            const soap::ObjectArray& got = r->SlotObjects(r->ResultIndex());
            ASSERT_EQ(got.size(), 1u) << xml;
            EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(0))->cep(), "01001-000");
        } catch (const soap::Error& e) {
            if (!c.error) ADD_FAILURE() << xml << "\n" << e.what();
            else EXPECT_NE(std::string(e.what()).find(std::string("The response's ") + c.error), std::string::npos)
                << xml << "\n" << e.what();
        }
    }
}

// Both items point through href at values that are siblings of the response inside the body, one
// before it and one after. The second value has no xsi:type, and its character reference must read
// back as the accented letter.
TEST_F(AuxiliaryClients, AddressesAreReadFromMultiReferenceValuesOnEitherSideOfTheResponse) {
    const std::string xml =
        std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + soap::kEnvelopeNamespace + "\" xmlns:xsi=\"" +
        soap::kXsiNamespace + "\" xmlns:SOAP-ENC=\"" + soap::kEncodingNamespace +
        "\" xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\"><SOAP-ENV:Body>"
        "<NS2:CepStruct id=\"c1\" xsi:type=\"NS2:CepStruct\"><cep>01310-100</cep><uf>SP</uf>"
        "<cod_munic/><endereco/><nome_munic/><bairro/></NS2:CepStruct>"
        "<NS1:ConsultaEnderecoResponse><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[2]\">"
        "<item href=\"#c1\"/><item href=\"#c2\"/></return></NS1:ConsultaEnderecoResponse>"
        "<NS2:CepStruct id=\"c2\"><cep>01001-000</cep><bairro>S&#233;</bairro>"
        "<cod_munic/><endereco/><uf/><nome_munic/></NS2:CepStruct>"
        "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    auto r = soap::ReadRpcResponse("ISDMCep", "ConsultaEndereco", xml);
    const soap::ObjectArray& got = r->SlotObjects(r->ResultIndex());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(0))->cep(), "01310-100");
    EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(0))->uf(), "SP");
    EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(1))->cep(), "01001-000");
    EXPECT_EQ(static_cast<postal::CepStruct*>(got.At(1))->bairro(), "Sé");
}

// The response mixes the result, an in-out variant reached through a reference to a decimal, a nil
// in-out variant that reads as Null, and an out-only integer. An input-only parameter has no slot
// in the response.
TEST_F(AuxiliaryClients, GetRecordsReadsItsInOutAndOutParameters) {
    // As a server writes it: the result first under its own name, a multi-reference value.
    const std::string xml = std::string("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
                            soap::kEnvelopeNamespace + "\" xmlns:xsd=\"" + soap::kXsdNamespace + "\" xmlns:xsi=\"" +
                            soap::kXsiNamespace +
                            "\"><SOAP-ENV:Body><NS1:AS_GetRecordsResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
                            "<return xsi:type=\"xsd:string\">dados</return>"
                            "<Params href=\"#1\"/>"
                            "<OwnerData xsi:nil=\"true\"/>"
                            "<RecsOut xsi:type=\"xsd:int\">3</RecsOut>"
                            "</NS1:AS_GetRecordsResponse>"
                            "<v id=\"1\" xsi:type=\"xsd:decimal\">10.50</v></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    auto r = soap::ReadRpcResponse("ISDMCep", "AS_GetRecords", xml);
    EXPECT_EQ(r->SlotVariant(r->ResultIndex()), soap::Variant(std::string("dados")));
    EXPECT_EQ(r->SlotVariant(r->Index("Params")), soap::Variant::Decimal("10.50"));
    EXPECT_EQ(r->SlotVariant(r->Index("OwnerData")).type(), soap::Variant::Type::Null);
    EXPECT_EQ(r->SlotInt(r->Index("RecsOut")), 3);
    EXPECT_EQ(r->FindIndex("ProviderName"), -1);  // an input parameter does not come back

    // The request carries the in and in-out parameters, not RecsOut.
    soap::Variant params = soap::Variant::Decimal("1.5"), owner;
    soap::RequestMessage req = soap::WriteRequest("ISDMCep", "AS_GetRecords",
                                                  {Arg::Text("p"), Arg::Int(-1), Arg::Int(0), Arg::Text("select"),
                                                   Arg::Any(params), Arg::Any(owner)});
    EXPECT_NE(req.xml.find("<Params xsi:type=\"xsd:decimal\">1.5</Params><OwnerData xsi:nil=\"true\"/>"),
              std::string::npos)
        << req.xml;
    EXPECT_EQ(req.xml.find("RecsOut"), std::string::npos);
}

// A reference finds its id on any element of the body, however deep; an id on two elements
// refuses the message, whichever of them a reference would reach.
TEST_F(AuxiliaryClients, ReferencesFindTheirIdAnywhereInTheBody) {
    const std::string xml = std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + soap::kEnvelopeNamespace +
                            "\" xmlns:xsd=\"" + soap::kXsdNamespace + "\" xmlns:xsi=\"" + soap::kXsiNamespace +
                            "\"><SOAP-ENV:Body><NS1:AS_GetRecordsResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
                            "<return href=\"#a\"/><Params href=\"#b\"/><RecsOut href=\"#c\"/>"
                            "</NS1:AS_GetRecordsResponse>"
                            "<w><v id=\"a\" xsi:type=\"xsd:string\">um<i/></v></w>"
                            "<w><x><v id=\"b\" xsi:type=\"xsd:int\">2</v></x><v id=\"c\" href=\"#d\"/></w>"
                            "<v id=\"d\">3</v>"
                            "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    EXPECT_THROW(soap::ReadRpcResponse("ISDMCep", "AS_GetRecords", xml), soap::Error);  // <i/> in a text
    // Removes exactly the four characters of "<i/>" so the same message becomes readable.
    const std::string fixed = std::string(xml).replace(xml.find("<i/>"), 4, "");
    auto r = soap::ReadRpcResponse("ISDMCep", "AS_GetRecords", fixed);
    EXPECT_EQ(r->SlotVariant(r->ResultIndex()), soap::Variant(std::string("um")));
    EXPECT_EQ(r->SlotVariant(r->Index("Params")), soap::Variant(int32_t{2}));
    EXPECT_EQ(r->SlotInt(r->Index("RecsOut")), 3);
    // Both duplicates are added just before the body closes, one as a sibling value and one nested
    // with no content. Either must refuse the whole message with the same exact text.
    for (const std::string second : {"<v id=\"b\" xsi:type=\"xsd:int\">9</v>", "<w><u id=\"b\"/></w>"}) {
        const std::string twice = std::string(fixed).insert(fixed.find("</SOAP-ENV:Body>"), second);
        try {
            soap::ReadRpcResponse("ISDMCep", "AS_GetRecords", twice);
            ADD_FAILURE() << "read: " << twice;
        } catch (const soap::Error& e) {
            EXPECT_STREQ(e.what(), "The response body gives the id \"b\" to two elements") << twice;
        }
    }
}

// The refusals below must carry text naming the cause. A fault gives its faultstring. A response
// of another operation, or one with the right name in another namespace, is reported as not
// ConsultaCepResponse. A reference to a missing id names that id.
TEST_F(AuxiliaryClients, EncodedResponsesThatDoNotFitAreRefused) {
    const std::string head = std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + soap::kEnvelopeNamespace +
                             "\"><SOAP-ENV:Body>";
    const std::string tail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const struct {
        std::string body, error;
    } cases[] = {
        {"<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>CEP inválido</faultstring></SOAP-ENV:Fault>",
         "CEP inválido"},
        {"<NS1:ConsultaEnderecoResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"/>", "not ConsultaCepResponse"},
        {"<NS1:ConsultaCepResponse xmlns:NS1=\"urn:outro\"/>", "not ConsultaCepResponse"},
        {"<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return><item><cep href=\"#9\"/></item></return>"
         "</NS1:ConsultaCepResponse>",
         "No element with id 9"},
    };
    for (const auto& c : cases) {
        try {
            soap::ReadRpcResponse("ISDMCep", "ConsultaCep", head + c.body + tail);
            ADD_FAILURE() << "accepted " << c.body;
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // Not a message the SOAP reader takes: a document type declaration, malformed UTF-8.
    EXPECT_THROW(soap::ReadRpcResponse("ISDMCep", "ConsultaCep", "<!DOCTYPE x [<!ENTITY a \"b\">]>" + head +
                                                                     "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"/>" + tail),
                 soap::XmlError);
    EXPECT_THROW(soap::ReadRpcResponse("ISDMCep", "ConsultaCep", head + "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">\xC3(</NS1:ConsultaCepResponse>" + tail),
                 soap::XmlError);
    // A control character is not allowed in XML 1.0 text, so writing the request must throw
    // instead of sending it.
    EXPECT_THROW(soap::WriteRequest("ISDMCep", "ConsultaCep", {Arg::Text("h"), Arg::Text("\x01"), Arg::Text("")}),
                 soap::Error);
    // A text split by a comment is read whole.
    auto split = soap::ReadRpcResponse(
        "ISDMCep", "AS_DataRequest",
        head + "<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return>ab<!-- c -->cd</return>"
               "</NS1:AS_DataRequestResponse>" + tail);
    EXPECT_EQ(split->SlotVariant(split->ResultIndex()), soap::Variant(std::string("abcd")));
    // A value that does not fit its xsi:type.
    EXPECT_THROW(soap::ReadRpcResponse("ISDMCep", "AS_GetRecords",
                                       head + "<NS1:AS_GetRecordsResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><r xmlns:xsi=\"" +
                                           soap::kXsiNamespace + "\" xsi:type=\"xsd:int\">x</r></NS1:AS_GetRecordsResponse>" +
                                           tail),
                 soap::Error);
}

TEST_F(AuxiliaryClients, NilAndTypeCountOnlyInTheirOwnNamespaces) {
    // q: and x: are bound elsewhere: q:nil is not a nil, x:int is not the schema's int.
    const std::string head = std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + soap::kEnvelopeNamespace +
                             "\" xmlns:xsi=\"" + soap::kXsiNamespace + "\" xmlns:q=\"urn:q\" xmlns:x=\"urn:x\"><SOAP-ENV:Body>"
                             "<NS1:AS_GetRecordsResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">";
    const std::string tail = "</NS1:AS_GetRecordsResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // The text result reads as written, because q:nil is in another namespace and is not a nil.
    auto r = soap::ReadRpcResponse("ISDMCep", "AS_GetRecords", head + "<return q:nil=\"true\">texto</return>" + tail);
    EXPECT_EQ(r->SlotVariant(r->ResultIndex()), soap::Variant(std::string("texto")));
    EXPECT_THROW(soap::ReadRpcResponse("ISDMCep", "AS_GetRecords", head + "<return xsi:type=\"x:int\">7</return>" + tail),
                 soap::Error);
}

// ---- the trip contracts' kinds

TEST_F(AuxiliaryClients, ANewTripWritesItsRequiredMembersOnlyAndAnEmptyWeightAsNil) {
    // With only the two required dates set, the writer emits every member in declaration order.
    // Integers go out as 0 and the boolean as false. The decimals and the optional dates, left
    // unset, go out as nil.
    monitoring::Viagem v;
    v.SetEstimativaInicio(std::make_unique<soap::TXSDateTime>("2026-01-05T08:00:00"));
    v.SetEstimativaFim(std::make_unique<soap::TXSDateTime>("2026-01-05T18:00:00"));
    const std::string xml = soaptest::LocalForm(soap::WriteDocument(v));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::string> written;
    for (pugi::xml_node m : doc.document_element().children())
        written.push_back(std::string(m.name()) + (m.attribute("xsi:nil") ? "=nil" : "=" + std::string(m.text().get())));
    const std::vector<std::string> expected = {
        "EstimativaInicio=2026-01-05T08:00:00", "EstimativaFim=2026-01-05T18:00:00", "IdCliente=0", "IdEmbarcador=0",
        "IdUnidade=0", "IdCooperativa=0", "IdTransportadora=0", "TemperaturaMinima=0", "TemperaturaMaxima=0",
        "Peso=nil", "Valor=nil", "Cubagem=nil", "ViagemPrioritaria=0", "QtdCaixas=0", "PossuiOrdemEspecial=false",
        "InicioCarregamento=nil", "FimCarregamento=nil", "InicioPreFrio=nil"};
    EXPECT_EQ(written, expected);
    // A required date that is not nillable has no way to go out empty.
    monitoring::Viagem empty;
    EXPECT_THROW(soap::WriteDocument(empty), soap::Error);
}

// Records every destroyed remotable in destruction order while Observe is installed as the destroy
// observer.
std::vector<const soap::TRemotable*> g_destroyed;
void Observe(const soap::TRemotable* p) { g_destroyed.push_back(p); }

TEST_F(AuxiliaryClients, DestroyingATripFreesItsDeliveriesBeforeItsDatesAndDecimals) {
    // Builds the chain trip, delivery, invoice and item through moves into their arrays. The raw
    // pointers are saved before each move hands ownership to the parent.
    auto v = std::make_unique<monitoring::Viagem>();
    std::vector<const soap::TRemotable*> expected;
    monitoring::ArrayOfEntrega entregas;
    auto entrega = std::make_unique<monitoring::Entrega>();
    monitoring::ArrayOfNotaFiscal notas;
    auto nota = std::make_unique<monitoring::NotaFiscal>();
    monitoring::ArrayOfItem itens;
    auto item = std::make_unique<monitoring::Item>();
    const soap::TRemotable *pEntrega = entrega.get(), *pNota = nota.get(), *pItem = item.get();
    itens.Add(std::move(item));
    nota->SetItens(std::move(itens));
    notas.Add(std::move(nota));
    entrega->SetNotasFiscais(std::move(notas));
    entregas.Add(std::move(entrega));
    v->SetEntregas(std::move(entregas));
    // Records the object's address before moving it into the trip through a setter passed as a
    // member pointer, so expected follows the order of the calls below.
    auto add = [&](auto setter, auto obj) {
        expected.push_back(obj.get());
        ((*v).*setter)(std::move(obj));
    };
    using DT = soap::TXSDateTime;
    using D = soap::TXSDecimal;
    add(&monitoring::Viagem::SetEstimativaInicio, std::make_unique<DT>());
    add(&monitoring::Viagem::SetEstimativaFim, std::make_unique<DT>());
    add(&monitoring::Viagem::SetPeso, std::make_unique<D>());
    add(&monitoring::Viagem::SetValor, std::make_unique<D>());
    add(&monitoring::Viagem::SetCubagem, std::make_unique<D>());
    add(&monitoring::Viagem::SetInicioCarregamento, std::make_unique<DT>());
    add(&monitoring::Viagem::SetFimCarregamento, std::make_unique<DT>());
    add(&monitoring::Viagem::SetInicioPreFrio, std::make_unique<DT>());
    // The nested chain must be freed first, innermost first: item, then invoice, then delivery.
    // The eight dates and decimals follow in the order they were set, and the trip itself comes
    // last.
    expected.insert(expected.begin(), {pItem, pNota, pEntrega});
    expected.push_back(v.get());
    g_destroyed.clear();
    // The observer is set only around the reset and removed at once, so no later destruction is
    // recorded.
    soap::SetDestroyObserver(&Observe);
    v.reset();
    soap::SetDestroyObserver(nullptr);
    EXPECT_EQ(g_destroyed, expected);
}

TEST_F(AuxiliaryClients, TheDataSetSchemaIsACountedReferenceWrittenInPlace) {
    // The schema is a shared document: the contract keeps a counted reference to it instead of a
    // copy.
    auto doc = std::make_shared<soap::XMLDocument>();
    doc->LoadFromXML("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"/>");
    {
        monitoring::sgrAdicionarProgramacaoResult r;
        r.SetReturnID(7);
        auto ds = std::make_unique<monitoring::ReturnDataset>();
        ds->Setschema(doc);
        r.SetReturnDataset(std::move(ds));
        const std::string xml = soap::WriteDocument(r);
        // The schema element must be written in place inside ReturnDataset, not escaped as text.
        EXPECT_NE(soaptest::LocalForm(xml).find("<ReturnDataset><xs:schema"), std::string::npos) << xml;
        auto back = soap::ReadDocument(xml);
        auto& read = static_cast<monitoring::sgrAdicionarProgramacaoResult&>(*back);
        ASSERT_NE(read.ReturnDataset(), nullptr);
        ASSERT_TRUE(read.ReturnDataset()->schema());
        EXPECT_NE(read.ReturnDataset()->schema()->SaveToXML().find("NewDataSet"), std::string::npos);
        // Two owners while r is alive: this test and the written contract. The read-back
        // contract's schema is a separately loaded document and does not share this one.
        EXPECT_EQ(doc.use_count(), 2);
    }
    EXPECT_EQ(doc.use_count(), 1);  // the contract released its reference; the document lives on
}

TEST_F(AuxiliaryClients, SequencesHoldTheirRanges) {
    // Both sequence members must hold the values at the ends of the ranges the test sets, 255 and
    // -32768.
    monitoring::Item item;
    item.SetSequencia(255);
    EXPECT_EQ(item.Sequencia(), 255);
    monitoring::Entrega e;
    e.SetSequencia(-32768);
    // Both required dates are set so that writing the delivery succeeds.
    e.SetEstimativaInicio(std::make_unique<soap::TXSDateTime>("2026-01-05T08:00:00"));
    e.SetEstimativaFim(std::make_unique<soap::TXSDateTime>("2026-01-05T09:00:00"));
    EXPECT_EQ(e.Sequencia(), -32768);
    const std::string doc = soap::WriteDocument(e);
    // Reading refuses what the type cannot hold.
    std::string tooBig = doc;
    // The six characters of "-32768" are replaced by the five of "32768", and the reader must
    // refuse that value for this member.
    tooBig.replace(tooBig.find("-32768"), 6, "32768");
    EXPECT_THROW(soap::ReadDocument(tooBig), soap::Error);
}

}  // namespace
