/*
 * Tests the registration of the ICargas cargo interface and the SOAP traffic built from it. Each
 * test starts from cleared registries and an empty registry log, then registers ICargas with
 * logging switched on only for that call, so the log and the recorded calls hold exactly its
 * registration. The tests then check the interface's declared operations, the count and order of
 * the registration calls and the exact parameter infos of chosen operations. They also check that
 * requests and result wrappers of every operation are written and read back equal, and that a
 * repeated result member is refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/soap/Operation.h"
#include "platform/soap/Registry.h"
#include "services/cargas/ICargas.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/Register.h"
#include "tests/platform/soap/SoapTestUtil.h"

namespace {

// Prefix of the data contract namespaces; the tests append the rest of each namespace to it.
const std::string kRoot = "http://schemas.datacontract.org/2004/07/";
// Namespace of the serialized arrays, used with ArrayItemName for int array parameters.
const std::string kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

class ICargasTest : public ::testing::Test {
protected:
    // Runs before each test. Finalizing before registering lets RegisterCargas register afresh in
    // every test, since a second call without it adds nothing, as the order test shows.
    void SetUp() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::Namespaces() = freight::NamespaceSettings();
        freight::FinalizeCargas();
        // Logging is on only around RegisterCargas so the log holds nothing but its calls.
        soap::SetRegistryLogging(true);
        freight::RegisterCargas();
        soap::SetRegistryLogging(false);
    }
    // Leaves the registries, the log and the interface registration empty for the next test.
    void TearDown() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::FinalizeCargas();
    }
    // The log lines of one operation's method and parameter infos.
    static std::vector<std::string> OperationCalls(const std::string& op) {
        std::vector<std::string> out;
        // The closing quote after op in the prefix keeps an operation from matching a longer one
        // that starts with its name, such as BuscarCargasPorTransportador and
        // BuscarCargasPorTransportadorV2.
        for (const std::string& line : soap::RegistryLog())
            if (line.rfind("RegisterMethodInfo(ICargas, \"" + op + "\"", 0) == 0 ||
                line.rfind("RegisterParamInfo(ICargas, \"" + op + "\"", 0) == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(ICargasTest, InterfaceIdentityAndWireSpellings) {
    EXPECT_STREQ(freight::ICargas.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    // 101 operations in declaration order; the first and last are checked by name.
    ASSERT_EQ(freight::ICargas.count, 101);
    EXPECT_STREQ(freight::ICargas.operations[0].name, "GerarEncaixeRetira");
    EXPECT_STREQ(freight::ICargas.operations[100].name, "AtualizarPrevisaoEntrega");
    std::set<std::string> names;
    int params = 0;
    for (int o = 0; o < freight::ICargas.count; ++o) {
        const soap::OperationDecl& op = freight::ICargas.operations[o];
        // insert gives false in second for a name already seen, so a duplicate name fails here.
        EXPECT_TRUE(names.insert(op.name).second) << op.name;
        // Every result type name starts with RetornoOf.
        EXPECT_EQ(std::string(op.resultType).rfind("RetornoOf", 0), 0u) << op.name;
        params += op.count;
    }
    // The parameter counts of all operations add up to 157.
    EXPECT_EQ(params, 157);
    for (const char* name : {"AtualizarPLPeObejtoPostalCorreios", "InformarSinitroAvariaCarga", "BuscaTiposDeOperacao"})
        EXPECT_TRUE(names.count(name)) << name;
    // Index gives a parameter's position in its operation, counted from 0; numeroOrgemServico is
    // the fifth parameter of AverbarCarga.
    soap::Request averbar(freight::ICargas, "AverbarCarga");
    EXPECT_EQ(averbar.Index("numeroOrgemServico"), 4);
    EXPECT_EQ(soap::Request(freight::ICargas, "EncerrarCarga").Index("ObservacaoEncerramento"), 1);
    EXPECT_EQ(soap::Request(freight::ICargas, "AdicionarAgrupamentoDeCargas").Index("Agrupador"), 0);
}

TEST_F(ICargasTest, RegistrationCallsInOrder) {
    const auto& calls = soap::RegistryCalls();
    std::map<std::string, int> perCall;
    // Counts each kind of registration call by name.
    for (auto& c : calls) ++perCall[c.call];
    // RegisterMethodInfo and RegisterParamInfo together make 101 + 187 = 288 calls after the three
    // interface-level ones.
    EXPECT_EQ(perCall, (std::map<std::string, int>{{"RegisterInterface", 1},
                                                   {"RegisterDefaultSOAPAction", 1},
                                                   {"RegisterInvokeOptions", 1},
                                                   {"RegisterMethodInfo", 101},
                                                   {"RegisterParamInfo", 187},
                                                   {"RegisterXSInfo", 180},
                                                   {"RegisterXSClass", 468},
                                                   {"RegisterExternalPropName", 117}}));
    const auto& log = soap::RegistryLog();
    // The first three calls register the interface, its default SOAP action pattern and the
    // document style, in that order.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "RegisterInterface(ICargas {84AE44A1-D31A-3469-0250-07F89224BC94}, \"http://tempuri.org/\", "
                      "\"utf-8\", \"\", \"\")");
    EXPECT_EQ(log[1], "RegisterDefaultSOAPAction(ICargas, \"http://tempuri.org/ICargas/%operationName%\")");
    EXPECT_EQ(log[2], "RegisterInvokeOptions(ICargas, ioDocument)");
    // Per operation in interface order: its method info, its parameter infos, its result; then
    // the types, each type class directly followed by the item names of its array members.
    size_t k = 3;
    // k walks the calls from index 3. Each operation has a method info, then parameter infos up to
    // the one named op followed by Result, which must carry the ZUR.WebService namespace.
    for (int o = 0; o < freight::ICargas.count; ++o) {
        const std::string op = freight::ICargas.operations[o].name;
        ASSERT_EQ(calls[k].call, "RegisterMethodInfo") << op;
        EXPECT_EQ(std::get<std::string>(calls[k].args[1]), op);
        // Stops at the first call that is not a parameter info or is the result's info; args[2] is
        // the parameter name and args[1] the operation.
        for (++k; calls[k].call == "RegisterParamInfo" && std::get<std::string>(calls[k].args[2]) != op + "Result"; ++k)
            EXPECT_EQ(std::get<std::string>(calls[k].args[1]), op);
        ASSERT_EQ(std::get<std::string>(calls[k].args[2]), op + "Result") << op;
        EXPECT_EQ(std::get<std::string>(calls[k].args[4]), "[Namespace=\"" + kRoot + "ZUR.WebService\"]");
        ++k;
    }
    // 3 interface calls plus 288 operation calls; the 180 type infos follow directly.
    EXPECT_EQ(k, 3u + 288u);
    for (size_t i = k; i < k + 180; ++i) EXPECT_EQ(calls[i].call, "RegisterXSInfo") << i;
    std::string lastClass;
    // After the type infos, each external property name belongs to the nearest preceding class
    // registration; args[0] of both is a name whose text is compared.
    for (size_t i = k + 180; i < calls.size(); ++i) {
        if (calls[i].call == "RegisterXSClass") {
            lastClass = std::get<soap::RegistryCall::Name>(calls[i].args[0]).text;
            continue;
        }
        ASSERT_EQ(calls[i].call, "RegisterExternalPropName") << i;
        EXPECT_EQ(std::get<soap::RegistryCall::Name>(calls[i].args[0]).text, lastClass);
    }
    // Only the enumeration parameter has the flag value 0.
    for (auto& c : calls) {
        // args[5] is the flags value; every parameter info but forma's has 4.
        if (c.call == "RegisterParamInfo" && std::get<int64_t>(c.args[5]) != 4) {
            EXPECT_EQ(std::get<std::string>(c.args[2]), "forma");
        }
    }

    // A second start in the same load does nothing.
    soap::SetRegistryLogging(true);
    // A second RegisterCargas with logging on must log no calls.
    const size_t before = log.size();
    freight::RegisterCargas();
    soap::SetRegistryLogging(false);
    EXPECT_EQ(log.size(), before);
}

TEST_F(ICargasTest, ParameterInfosOfTheEdgeCases) {
    // Info text of every result parameter.
    const std::string zur = "[Namespace=\"" + kRoot + "ZUR.WebService\"]";
    // Builds the expected log line of a method info, with the return name op followed by Result
    // and the final value 5.
    auto method = [](const std::string& op) {
        return "RegisterMethodInfo(ICargas, \"" + op + "\", \"\", \"[ReturnName=\"" + op + "Result\"]\", 5)";
    };
    // Builds the expected log line of a parameter info; info holds Namespace and ArrayItemName
    // settings or is empty.
    auto param = [](const std::string& op, const std::string& p, const std::string& info, int flags) {
        return "RegisterParamInfo(ICargas, \"" + op + "\", \"" + p + "\", \"\", \"" + info + "\", " +
               std::to_string(flags) + ")";
    };
    // Each case lists an operation's whole log in order: method info, parameter infos, result
    // info. The cases cover an enumeration, zero, one and four plain parameters, int arrays, and
    // class parameters in their own namespaces.
    const struct {
        std::string op;
        std::vector<std::string> calls;
    } cases[] = {
        {"AverbarCarga",
         {method("AverbarCarga"), param("AverbarCarga", "numeroBooking", "", 4),
          param("AverbarCarga", "numeroOrgemServico", "", 4),
          param("AverbarCarga", "forma", "[Namespace=\"" + kRoot + "Dominio.Enumeradores\"]", 0),
          param("AverbarCarga", "AverbarCargaResult", zur, 4)}},
        {"CriarFaixaTemperatura",
         {method("CriarFaixaTemperatura"), param("CriarFaixaTemperatura", "codigoIntegracao", "", 4),
          param("CriarFaixaTemperatura", "descricao", "", 4),
          param("CriarFaixaTemperatura", "CriarFaixaTemperaturaResult", zur, 4)}},
        {"AtualizarFaixaTemperatura",
         {method("AtualizarFaixaTemperatura"), param("AtualizarFaixaTemperatura", "codigoIntegracao", "", 4),
          param("AtualizarFaixaTemperatura", "descricao", "", 4), param("AtualizarFaixaTemperatura", "faixaInicial", "", 4),
          param("AtualizarFaixaTemperatura", "faixaFinal", "", 4),
          param("AtualizarFaixaTemperatura", "AtualizarFaixaTemperaturaResult", zur, 4)}},
        {"InformarSeparacaoMercadoria",
         {method("InformarSeparacaoMercadoria"),
          param("InformarSeparacaoMercadoria", "InformarSeparacaoMercadoriaResult", zur, 4)}},
        {"BuscarCargasPorTransportadorV2",
         {method("BuscarCargasPorTransportadorV2"),
          param("BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", 4),
          param("BuscarCargasPorTransportadorV2", "BuscarCargasPorTransportadorV2Result", zur, 4)}},
        {"AgruparCargas",
         {method("AgruparCargas"),
          param("AgruparCargas", "ProtocoloCargas", "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", 4),
          param("AgruparCargas", "AgruparCargasResult", zur, 4)}},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas",
         {method("ConfirmarConsultaAlteracoesPedidosFinalizadas"),
          param("ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido",
                "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", 4),
          param("ConfirmarConsultaAlteracoesPedidosFinalizadas", "ConfirmarConsultaAlteracoesPedidosFinalizadasResult",
                zur, 4)}},
        {"GerarEncaixeRetira",
         {method("GerarEncaixeRetira"),
          param("GerarEncaixeRetira", "carregamentoIntegracao",
                "[Namespace=\"" + kRoot + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"]", 4),
          param("GerarEncaixeRetira", "GerarEncaixeRetiraResult", zur, 4)}},
        {"AtualizarPLPeObejtoPostalCorreios",
         {method("AtualizarPLPeObejtoPostalCorreios"),
          param("AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
                "[Namespace=\"" + kRoot + "Dominio.ObjetosDeValor.WebService.Carga\", ArrayItemName=\"PostagemCorreios\"]",
                4),
          param("AtualizarPLPeObejtoPostalCorreios", "AtualizarPLPeObejtoPostalCorreiosResult", zur, 4)}},
    };
    for (auto& c : cases) EXPECT_EQ(OperationCalls(c.op), c.calls) << c.op;
    // Index 0 is the method info, so [1] is the first parameter's info.
    EXPECT_EQ(OperationCalls("ConfirmarIntegracaoCargasAgrupadas")[1],
              param("ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga",
                    "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", 4));
    EXPECT_EQ(soap::InvRegistry().SOAPAction("ICargas", "GerarEncaixeRetira"),
              "http://tempuri.org/ICargas/GerarEncaixeRetira");
}

TEST_F(ICargasTest, OperationsWithoutParametersCarryOnlyTheirElement) {
    int none = 0;
    for (int o = 0; o < freight::ICargas.count; ++o) {
        const soap::OperationDecl& op = freight::ICargas.operations[o];
        // Only operations with no parameters are checked.
        if (op.count) continue;
        ++none;
        const std::string xml = soap::Request(freight::ICargas, op.name).Write().xml;
        // The body holds the operation's element alone, written as an empty element.
        EXPECT_NE(soaptest::LocalForm(xml).find("<soap:Body><" + std::string(op.name) + "/></soap:Body>"),
                  std::string::npos)
            << xml;
    }
    // Exactly four operations of ICargas take no parameters.
    EXPECT_EQ(none, 4);
}

// Every operation: a request with every parameter set, and a response with a filled result
// wrapper, written and read back.
TEST_F(ICargasTest, EveryOperationRoundTrips) {
    const auto& reg = soap::RemClassRegistry();
    for (int o = 0; o < freight::ICargas.count; ++o) {
        const soap::OperationDecl& op = freight::ICargas.operations[o];
        soap::Request req(freight::ICargas, op.name);
        // FillAll sets the request's parameters; the operation's index o is passed along.
        soaptest::FillAll(req, o, 2, 2);
        const soap::RequestMessage msg = req.Write();
        // Each operation's SOAP action is the interface path plus its name.
        EXPECT_EQ(msg.soapAction, std::string("http://tempuri.org/ICargas/") + op.name);
        std::unique_ptr<soap::Request> back = soap::ReadRequest(freight::ICargas, msg.xml);
        std::string where;
        EXPECT_TRUE(soaptest::DeepEqual(req, *back, &where)) << op.name << ": " << where;
        // Writing the read request again gives the same text, so nothing is lost or reordered on
        // reading.
        EXPECT_EQ(back->Write().xml, msg.xml) << op.name;

        // The result wrapper class is found by its type name in the freight scope and created
        // through its class reference.
        const soap::TypeEntry& result = reg.GetByName("freight", op.resultType);
        std::unique_ptr<soap::TRemotable> wrapper(result.classRef->create());
        soaptest::FillAll(static_cast<soap::Contract&>(*wrapper), o, 2, 2);
        const std::string response = soap::WriteResponse("ICargas", op.name, wrapper.get());
        // The response carries the result under an element named op followed by Result.
        EXPECT_NE(soaptest::LocalForm(response).find(std::string("<").append(op.name).append("Result>")), std::string::npos) << op.name;
        std::unique_ptr<soap::TRemotable> read = soap::ReadResponse("ICargas", op.name, response);
        ASSERT_NE(read, nullptr) << op.name;
        // The read result must be of the same dynamic type as the wrapper written.
        EXPECT_EQ(typeid(*read), typeid(*wrapper)) << op.name;
        EXPECT_TRUE(soaptest::DeepEqual(static_cast<soap::Contract&>(*wrapper), static_cast<soap::Contract&>(*read),
                                        &where))
            << op.name << " result: " << where;
    }
}

// A member of a result given twice is refused, naming it, not read as its last value.
TEST_F(ICargasTest, AResultMemberGivenTwiceIsRefused) {
    // The result wrapper of BuscarCargasPorTransportador, which has a CodigoMensagem member.
    const soap::OperationDecl& op = freight::ICargas.Operation("BuscarCargasPorTransportador");
    const soap::TypeEntry& result = soap::RemClassRegistry().GetByName("freight", op.resultType);
    std::unique_ptr<soap::TRemotable> wrapper(result.classRef->create());
    auto& c = static_cast<soap::Contract&>(*wrapper);
    const soap::ContractDecl& d = c.Declaration();
    // Finds the member's slot index by name; codigo stays -1 if it is absent.
    int codigo = -1;
    for (int i = 0; i < d.count; ++i)
        if (std::string(d.members[i].name) == "CodigoMensagem") codigo = i;
    ASSERT_GE(codigo, 0);
    // The value 100002 must survive a plain write and read before the document is altered.
    c.SlotSetInt(codigo, 100002);
    const std::string xml = soap::WriteResponse("ICargas", op.name, wrapper.get());
    auto read = soap::ReadResponse("ICargas", op.name, xml);
    EXPECT_EQ(static_cast<soap::Contract&>(*read).SlotInt(codigo), 100002);
    // The element as written, prefix and all, then the same element again with another value.
    const size_t close = xml.find("CodigoMensagem>", xml.find("CodigoMensagem>") + 1);
    ASSERT_NE(close, std::string::npos) << xml;
    // The last CodigoMensagem> before the closing one ends the opening tag, and the < before it
    // starts the element, prefix included.
    const size_t open = xml.rfind('<', xml.rfind("CodigoMensagem>", close - 1));
    // 15 is the length of CodigoMensagem>, so the substring runs from the opening < through the
    // closing tag's >.
    const std::string element = xml.substr(open, close + 15 - open);
    ASSERT_NE(element.find(">100002<"), std::string::npos) << element;
    std::string twice = xml;
    // A copy of the element with 100002 replaced by 7 (6 characters by 1) is inserted right after
    // the original, so the member appears twice in a row.
    twice.insert(close + 15, std::string(element).replace(element.find("100002"), 6, "7"));
    // Reading must throw; a returned result fails the test with the document shown.
    try {
        soap::ReadResponse("ICargas", op.name, twice);
        ADD_FAILURE() << "read: " << twice;
    } catch (const soap::Error& e) {
        // The error names the member and the class name from the declaration, and states that the
        // member is given twice.
        EXPECT_NE(std::string(e.what()).find(std::string("Member CodigoMensagem of ") + d.name), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("the member is given twice"), std::string::npos) << e.what();
    }
}

}  // namespace
