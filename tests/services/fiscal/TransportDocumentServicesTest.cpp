/*
 * Checks the waybill (CTe), manifest (MDFe) and invoice (NFe) clients. The fixture registers each
 * one in loading order with logging on, keeps each client's log separately in logs_, then
 * registers the cargo client without logging. The tests compare each log with the calls rebuilt
 * from the operation and parameter-info tables, count the type registrations, and check operation
 * and result counts. They also check that every named type resolves, that every request and
 * response round-trips, that byte uploads survive exactly, and the order in which the whole module
 * registers its clients.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/soap/Operation.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/Clients.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/Register.h"
#include "services/fiscal/cte/CTeTypes.h"
#include "services/fiscal/mdfe/MDFeTypes.h"
#include "services/fiscal/nfe/NFeTypes.h"
#include "services/fiscal/cte/ICTe.h"
#include "services/fiscal/mdfe/IMDFe.h"
#include "services/fiscal/nfe/INFe.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/services/fiscal/ExpectedParamInfos.h"

namespace {

const std::string kRoot = "http://schemas.datacontract.org/2004/07/";
const std::string kTarget = "http://tempuri.org/";

// typeInfos, classes and itemNames are the expected counts of RegisterXSInfo, RegisterXSClass and
// RegisterExternalPropName calls after the interface calls in this client's log.
struct Service {
    const soap::InterfaceDecl* iface;
    void (*start)();
    const ExpectedParamInfo* infos;
    size_t infoCount;
    size_t typeInfos, classes, itemNames;  // the own types' registration calls
};
// These entries are in loading order, and index k matches logs_[k].
const Service kServices[] = {
    {&freight::ICTe, freight::RegisterCTe, kCTeParamInfos, std::size(kCTeParamInfos), 21, 72, 12},
    {&freight::IMDFe, freight::RegisterMDFe, kMDFeParamInfos, std::size(kMDFeParamInfos), 6, 22, 9},
    {&freight::INFe, freight::RegisterNFe, kNFeParamInfos, std::size(kNFeParamInfos), 7, 28, 4},
};

// Finalizing every client lets the next registration run again rather than being skipped as a
// repeat.
void Finalize() {
    freight::FinalizeCTe();
    freight::FinalizeMDFe();
    freight::FinalizeNFe();
    freight::FinalizeCargas();
}

// The three clients registered in loading order, then the cargo client; each client's calls
// logged apart.
class TransportDocumentServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::Namespaces() = freight::NamespaceSettings();
        Finalize();
        soap::SetRegistryLogging(true);
        // Each client's log is taken and cleared before the next client starts, so no log holds
        // another client's calls.
        for (const Service& s : kServices) {
            s.start();
            logs_.push_back(soap::RegistryLog());
            soap::ClearRegistryLog();
        }
        soap::SetRegistryLogging(false);
        freight::RegisterCargas();
    }
    void TearDown() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        Finalize();
    }
    std::vector<std::vector<std::string>> logs_;
};

// Wraps the text in double quotes without escaping anything inside it.
std::string Q(const std::string& s) { return "\"" + s + "\""; }

// The info text of an expected parameter info.
std::string InfoText(const std::string& spec) {
    if (spec.empty()) return "";
    std::string ns = spec, item;
    if (size_t bar = spec.find('|'); bar != std::string::npos) {
        ns = spec.substr(0, bar);
        item = spec.substr(bar + 1);
    }
    if (ns.rfind("root:", 0) == 0) ns = kRoot + ns.substr(5);
    else if (ns == "arrays") ns = freight::ArraysNamespace();
    else if (ns == "message") ns = freight::MessageNamespace();
    soap::InfoAttributes attributes{{"Namespace", ns}};
    if (!item.empty()) attributes.push_back({"ArrayItemName", item});
    return soap::FormatInfo(attributes);
}

// The interface's calls, as the tables of its operations and parameter infos give them.
std::vector<std::string> ExpectedInterfaceCalls(const Service& s) {
    const std::string name = s.iface->name;
    std::vector<std::string> out = {
        "RegisterInterface(" + name + " " + s.iface->guid + ", " + Q(kTarget) + ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(" + name + ", " + Q(kTarget + name + "/%operationName%") + ")",
        "RegisterInvokeOptions(" + name + ", ioDocument)",
    };
    size_t next = 0;
    for (int o = 0; o < s.iface->count; ++o) {
        const std::string op = s.iface->operations[o].name;
        out.push_back("RegisterMethodInfo(" + name + ", " + Q(op) + ", \"\", " +
                      Q(soap::FormatInfo({{"ReturnName", op + "Result"}})) + ", 5)");
        // The index next carries over between operations, so the parameter infos must be grouped
        // by operation in interface order. Otherwise next stops short of infoCount and the check
        // below fails.
        for (; next < s.infoCount && s.infos[next].operation == op; ++next)
            out.push_back("RegisterParamInfo(" + name + ", " + Q(op) + ", " + Q(s.infos[next].param) + ", \"\", " +
                          Q(InfoText(s.infos[next].ns)) + ", " + std::to_string(s.infos[next].flags) + ")");
        out.push_back("RegisterParamInfo(" + name + ", " + Q(op) + ", " + Q(op + "Result") + ", \"\", " +
                      Q(InfoText("root:ZUR.WebService")) + ", 4)");
    }
    EXPECT_EQ(next, s.infoCount) << "infos of operations out of interface order";
    return out;
}

TEST_F(TransportDocumentServicesTest, RegistrationCallsOfEachClient) {
    for (size_t k = 0; k < std::size(kServices); ++k) {
        const Service& s = kServices[k];
        SCOPED_TRACE(s.iface->name);
        const std::vector<std::string> expected = ExpectedInterfaceCalls(s);
        // The log must begin with exactly the rebuilt calls. The rest is counted by function name,
        // the text before '('.
        ASSERT_GE(logs_[k].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(logs_[k][i], expected[i]) << "call " << i;
        std::map<std::string, size_t> typeCalls;
        for (size_t i = expected.size(); i < logs_[k].size(); ++i)
            ++typeCalls[logs_[k][i].substr(0, logs_[k][i].find('('))];
        EXPECT_EQ(typeCalls, (std::map<std::string, size_t>{{"RegisterXSInfo", s.typeInfos},
                                                           {"RegisterXSClass", s.classes},
                                                           {"RegisterExternalPropName", s.itemNames}}));
        // A second start in the same load does nothing.
        soap::SetRegistryLogging(true);
        EXPECT_NO_THROW(s.start());
        soap::SetRegistryLogging(false);
        EXPECT_TRUE(soap::RegistryLog().empty());
    }
    // These are the lengths of the expected parameter-info tables for CTe, MDFe and NFe, in
    // kServices order.
    const size_t parameterInfos[] = {68, 17, 48};
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(kServices[k].infoCount, parameterInfos[k]);
    auto& inv = soap::InvRegistry();
    EXPECT_EQ(inv.SOAPAction("ICTe", "EnviarCTe"), kTarget + "ICTe/EnviarCTe");
    EXPECT_EQ(inv.SOAPAction("IMDFe", "SolicitarEmissaoMDFe"), kTarget + "IMDFe/SolicitarEmissaoMDFe");
    EXPECT_EQ(inv.SOAPAction("INFe", "VincularNotaFiscal"), kTarget + "INFe/VincularNotaFiscal");
}

TEST_F(TransportDocumentServicesTest, OperationsAndTheirResults) {
    std::map<std::string, int> results;
    for (const Service& s : kServices)
        for (int o = 0; o < s.iface->count; ++o) ++results[std::string(s.iface->name) + " " + s.iface->operations[o].resultType];
    EXPECT_EQ(freight::ICTe.count, 42);
    EXPECT_EQ(freight::IMDFe.count, 11);
    EXPECT_EQ(freight::INFe.count, 34);
    EXPECT_EQ(results["ICTe RetornoOfboolean2"], 20);
    EXPECT_EQ(results["ICTe RetornoOfstring2"], 1);
    EXPECT_EQ(results["ICTe RetornoOfPaginacaoOfint51p1vPsU2"], 2);
    EXPECT_EQ(results["INFe RetornoOfboolean2"], 20);
    EXPECT_EQ(results["INFe RetornoOfstring2"], 4);
    EXPECT_EQ(results["INFe RetornoOfint2"], 1);
    EXPECT_EQ(results["IMDFe RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"], 4);
    // Every parameter and result type is registered, by the client that owns it.
    auto& reg = soap::RemClassRegistry();
    for (const Service& s : kServices)
        for (int o = 0; o < s.iface->count; ++o) {
            const soap::OperationDecl& op = s.iface->operations[o];
            EXPECT_NE(reg.FindByName("freight", op.resultType), nullptr) << op.resultType;
            for (int p = 0; p < op.count; ++p)
                if (*op.params[p].type) {
                    EXPECT_NE(reg.FindByName("freight", op.params[p].type), nullptr) << op.params[p].type;
                }
        }
}

// After every client has registered (each identity once, or the registry would have refused
// it), every type a member or an array of the three clients names is registered.
TEST_F(TransportDocumentServicesTest, EveryReferenceResolves) {
    auto& reg = soap::RemClassRegistry();
    size_t references = 0;
    // References are counted from two sources: array rows that name an item type, and class
    // members that name a type. Each reference must resolve, and the total must be 199.
    for (freight::RowList (*rows)() : {freight::CTeTypeRows, freight::MDFeTypeRows, freight::NFeTypeRows}) {
        freight::RowList l = rows();
        for (size_t i = 0; i < l.count; ++i) {
            const soap::TypeRow& r = l.rows[i];
            if (r.kind == soap::TypeRow::Array) {
                const auto& a = *static_cast<const soap::ArrayDecl*>(r.decl);
                if (*a.itemType) {
                    EXPECT_NE(reg.FindByName("freight", a.itemType), nullptr) << r.name << " of " << a.itemType;
                    ++references;
                }
            }
            if (r.kind != soap::TypeRow::Class) continue;
            const soap::ContractDecl& d = *r.cls().decl;
            for (int m = 0; m < d.count; ++m) {
                if (!*d.members[m].type) continue;
                // MemberType must find the named type without throwing.
                EXPECT_NO_THROW(reg.MemberType(d, m)) << d.name << "." << d.members[m].name;
                ++references;
            }
        }
    }
    EXPECT_EQ(references, 199u);
}

// Every request and every response of the three interfaces, filled in every value, reads back
// as written.
TEST_F(TransportDocumentServicesTest, EveryOperationRoundTrips) {
    auto& reg = soap::RemClassRegistry();
    // The seed is incremented for every request and every response, so each one is filled with
    // different values.
    int seed = 0;
    for (const Service& s : kServices) {
        for (int o = 0; o < s.iface->count; ++o) {
            const soap::OperationDecl& op = s.iface->operations[o];
            SCOPED_TRACE(std::string(s.iface->name) + "." + op.name);
            soap::Request req(*s.iface, op.name);
            soaptest::FillAll(req, ++seed, 2);
            soap::RequestMessage msg = req.Write();
            EXPECT_EQ(msg.soapAction, kTarget + s.iface->name + "/" + op.name);
            // The request is read back from the written XML alone and must equal the filled
            // request, with where naming the first difference.
            std::unique_ptr<soap::Request> back = soap::ReadRequest(*s.iface, msg.xml);
            std::string where;
            EXPECT_TRUE(soaptest::DeepEqual(req, *back, &where)) << where << "\n" << msg.xml;

            // The result is created through the registered class reference, and the unique_ptr
            // owns it.
            std::unique_ptr<soap::TRemotable> result(reg.GetByName("freight", op.resultType).classRef->create());
            auto& filled = dynamic_cast<soap::Contract&>(*result);
            soaptest::FillAll(filled, ++seed, 2);
            const std::string response = soap::WriteResponse(s.iface->name, op.name, &filled);
            auto read = soap::ReadResponse(s.iface->name, op.name, response);
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(soaptest::DeepEqual(filled, dynamic_cast<const soap::Contract&>(*read), &where))
                << where << "\n" << response;
        }
    }
}

// The raw bodies of the uploads travel byte for byte; an empty body reads back empty.
TEST_F(TransportDocumentServicesTest, UploadBodiesTravelByteForByte) {
    soap::ByteArray all(256);
    for (int b = 0; b < 256; ++b) all[b] = static_cast<uint8_t>(b);
    // The bodies are all 256 byte values, a single zero byte, FF 00 FF, and an empty body.
    const soap::ByteArray bodies[] = {all, {0x00}, {0xFF, 0x00, 0xFF}, {}};
    const struct {
        const soap::InterfaceDecl* iface;
        const char* op;
        const char* param;
    } uploads[] = {
        {&freight::ICTe, "EnviarArquivoXMLCTe", "arquivo"},   {&freight::IMDFe, "EnviarArquivoXMLMDFe", "arquivo"},
        {&freight::INFe, "EnviarStreamImagemCanhoto", "imagem"}, {&freight::INFe, "EnviarArquivoXMLNFe", "arquivo"},
        {&freight::INFe, "EnviarStreamImagemOcorrencia", "imagem"}, {&freight::INFe, "EnviarXMLNotaFiscal", "arquivo"},
    };
    for (auto& u : uploads) {
        for (const soap::ByteArray& body : bodies) {
            SCOPED_TRACE(std::string(u.op) + " of " + std::to_string(body.size()) + " bytes");
            const auto& info = soap::InvRegistry().Get(u.iface->name).params.at(std::string(u.op) + "." + u.param);
            EXPECT_EQ(info.flags, 0);  // not nillable
            EXPECT_EQ(info.info, soap::FormatInfo({{"Namespace", freight::MessageNamespace()}}));
            soap::Request req(*u.iface, u.op);
            req.SlotSetBytes(req.Index(u.param), body);
            const std::string xml = req.Write().xml;
            const std::string p = u.param;
            // An empty body is expected as a self-closing element, and any other body as its
            // Base64 text.
            const std::string element = body.empty() ? "<" + p + "/>" : "<" + p + ">" + soap::Base64Encode(body) + "</" + p + ">";
            EXPECT_NE(soaptest::LocalForm(xml).find(element), std::string::npos) << xml;
            // The bytes are read from slot 0, so this holds only where the upload parameter is the
            // request's first slot.
            EXPECT_EQ(soap::ReadRequest(*u.iface, xml)->SlotBytes(0), body);
        }
    }
}

// The module's load registers the auxiliary clients, then the waybill, manifest and invoice
// clients in this order, each once, and the cargo client after them.
TEST(TransportDocumentLoadTest, ClientsRegisterInLoadingOrderOnce) {
    // This test has no fixture: it clears and finalizes everything itself, both before and after,
    // so no registration leaks into other tests.
    soap::InvRegistry().Clear();
    soap::RemClassRegistry().Clear();
    soap::ClearRegistryLog();
    freight::Namespaces() = freight::NamespaceSettings();
    services::FinalizeClients();
    soap::SetRegistryLogging(true);
    services::RegisterClients();
    // The second call must register nothing more, which the count of ICTe below checks.
    services::RegisterClients();
    soap::SetRegistryLogging(false);
    const std::vector<std::string> log = soap::RegistryLog();
    soap::ClearRegistryLog();
    soap::InvRegistry().Clear();
    soap::RemClassRegistry().Clear();
    services::FinalizeClients();

    std::vector<std::string> interfaces;
    for (const std::string& line : log)
        if (line.rfind("RegisterInterface(", 0) == 0) interfaces.push_back(line.substr(18, line.find(' ') - 18));
    // The auxiliary clients come first.
    const std::vector<std::string> expected = {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                                               "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "ISDMCep",
                                               "ICTe", "IMDFe", "INFe"};
    ASSERT_GE(interfaces.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(interfaces.begin(), interfaces.begin() + long(expected.size())), expected);
    EXPECT_EQ(std::count(interfaces.begin(), interfaces.end(), "ICTe"), 1);
    // Returns the index of the first log line starting with the prefix, or log.size() if no line
    // does.
    auto at = [&](const std::string& prefix) {
        return std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
               log.begin();
    };
    // The invoice client's last type, then the cargo client's first.
    EXPECT_LT(at("RegisterXSClass(NotaFiscalChave,"), at("RegisterXSInfo(FormaAverbacaoCTE,"));
    // This confirms that the cargo client's line was actually found in the log.
    EXPECT_LT(at("RegisterXSInfo(FormaAverbacaoCTE,"), static_cast<long>(log.size()));
}

}  // namespace
