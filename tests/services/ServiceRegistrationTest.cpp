/*
 * Registers a small interface written in the freight conventions from static tables, against the
 * cargo client's enumeration, array and wrapper rows. Logging is on only for that call, so the
 * registry log holds just its calls, and the cargo types are registered afterwards without
 * logging. The tests check the logged call sequence and the SOAP action, then write a request,
 * round-trip a response, read a paged result from a literal envelope, and check that an unknown
 * parameter type is refused at registration.
 */
#include <gtest/gtest.h>

#include "tests/platform/soap/SoapTestUtil.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/Register.h"
#include "services/cargas/ServiceRegistration.h"
#include "services/cargas/Wrappers.h"

namespace {

using soap::Cat;

// A small service in the freight conventions, over the cargo client's types.
const soap::ParamDecl kAverbar[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"forma", Cat::Enum, "FormaAverbacaoCTE"},
    {"novoValorMercadoria", Cat::Decimal},
    {"faixaFinal", Cat::Decimal, "", true},
    {"ProtocoloCargas", Cat::IntArray, "ArrayOfint"},
    {"naoRetornarCargasComplementares", Cat::Bool, "", true},
    {"separacaoMercadoriaConfirmada", Cat::Bool},
};
// The first operation's count of 8 must match the length of kAverbar. The second operation has no
// parameters, so it passes nullptr with a count of 0.
const soap::OperationDecl kOps[] = {
    {"AverbarTeste", kAverbar, 8, Cat::Object, "RetornoOfboolean2"},
    {"BuscarSemParametros", nullptr, 0, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
};
// The interface declaration gives the namespace key, name and GUID, then the operation table and
// its count of 2.
const soap::InterfaceDecl ITeste{"freight", "ITeste", "{00000000-1111-2222-3333-444444444444}", kOps, 2};

const std::string kTarget = "http://tempuri.org/";
const std::string kZur = "http://schemas.datacontract.org/2004/07/ZUR.WebService";

class ServiceRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::FinalizeCargas();
        // Logging covers only RegisterFreightInterface, so RegisterCargas below adds nothing to
        // the log the test compares.
        soap::SetRegistryLogging(true);
        freight::RegisterFreightInterface(ITeste, {freight::CargasEnumerationRows(), freight::CargasArrayRows(),
                                                   freight::CargasWrapperRows()});
        soap::SetRegistryLogging(false);
        freight::RegisterCargas();
    }
    void TearDown() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::FinalizeCargas();
    }
};

// For each method, a method info with ReturnName <op>Result is followed by parameter infos and
// then a result info in the ZUR namespace. Only some parameters get an info: here the non-nillable
// int, decimal and bool have none, while the enum gets its namespace with flag 0. The array gets
// its namespace and item name, and the text and nillable parameters get flag 4.
TEST_F(ServiceRegistrationTest, ParameterInfosFollowTheirTypes) {
    const std::vector<std::string> expected = {
        "RegisterInterface(ITeste {00000000-1111-2222-3333-444444444444}, \"http://tempuri.org/\", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(ITeste, \"http://tempuri.org/ITeste/%operationName%\")",
        "RegisterInvokeOptions(ITeste, ioDocument)",
        R"(RegisterMethodInfo(ITeste, "AverbarTeste", "", "[ReturnName="AverbarTesteResult"]", 5))",
        R"(RegisterParamInfo(ITeste, "AverbarTeste", "numeroBooking", "", "", 4))",
        R"(RegisterParamInfo(ITeste, "AverbarTeste", "forma", "", "[Namespace="http://schemas.datacontract.org/2004/07/Dominio.Enumeradores"]", 0))",
        R"(RegisterParamInfo(ITeste, "AverbarTeste", "faixaFinal", "", "", 4))",
        R"(RegisterParamInfo(ITeste, "AverbarTeste", "ProtocoloCargas", "", "[Namespace="http://schemas.microsoft.com/2003/10/Serialization/Arrays", ArrayItemName="int"]", 4))",
        R"(RegisterParamInfo(ITeste, "AverbarTeste", "naoRetornarCargasComplementares", "", "", 4))",
        R"(RegisterParamInfo(ITeste, "AverbarTeste", "AverbarTesteResult", "", "[Namespace="http://schemas.datacontract.org/2004/07/ZUR.WebService"]", 4))",
        R"(RegisterMethodInfo(ITeste, "BuscarSemParametros", "", "[ReturnName="BuscarSemParametrosResult"]", 5))",
        R"(RegisterParamInfo(ITeste, "BuscarSemParametros", "BuscarSemParametrosResult", "", "[Namespace="http://schemas.datacontract.org/2004/07/ZUR.WebService"]", 4))",
    };
    EXPECT_EQ(soap::RegistryLog(), expected);
    // The %operationName% placeholder of the default action is replaced by the operation name.
    EXPECT_EQ(soap::InvRegistry().SOAPAction("ITeste", "AverbarTeste"), kTarget + "ITeste/AverbarTeste");
}

TEST_F(ServiceRegistrationTest, RequestAndResponseOfAnOperation) {
    std::vector<int32_t> protocolos{10, 20};
    soap::TXSDecimal valor("1500.25");
    // The arguments follow kAverbar's order, and the decimal is passed as an object so the second
    // call can pass null.
    auto args = [&](const soap::TRemotable* novoValor) {
        return std::vector<soap::Arg>{soap::Arg::Int(7), soap::Arg::Text("BK-1"),
                                      soap::Arg::Enum(freight::FormaAverbacaoCTE::Provisoria), soap::Arg::Object(novoValor),
                                      soap::Arg::Object(nullptr), soap::Arg::Ints(protocolos), soap::Arg::Bool(true),
                                      soap::Arg::Bool(false)};
    };
    auto msg = soap::WriteRequest("ITeste", "AverbarTeste", args(&valor));
    // Equal in meaning to the form with a default namespace wherever it changes.
    EXPECT_EQ(soaptest::ExpandedNames(msg.xml),
              soaptest::ExpandedNames(soaptest::InEnvelope(
                  "<AverbarTeste xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>7</protocoloIntegracaoCarga>"
                  "<numeroBooking>BK-1</numeroBooking><forma>Provisoria</forma>"
                  "<novoValorMercadoria>1500.25</novoValorMercadoria><faixaFinal xsi:nil=\"true\"/>"
                  "<ProtocoloCargas xmlns:q1=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                  "<q1:int>10</q1:int><q1:int>20</q1:int></ProtocoloCargas>"
                  "<naoRetornarCargasComplementares>true</naoRetornarCargasComplementares>"
                  "<separacaoMercadoriaConfirmada>false</separacaoMercadoriaConfirmada></AverbarTeste>")))
        << msg.xml;
    // A decimal that is not nillable needs a value.
    EXPECT_THROW(soap::WriteRequest("ITeste", "AverbarTeste", args(nullptr)), soap::Error);

    freight::RetornoOfboolean2 result;
    result.SetStatus(true);
    result.SetObjeto(true);
    result.SetMensagem("Averbado");
    // Round-trips the response: members that were set read back as specified, while DataRetorno,
    // never set, stays unspecified.
    auto back = soap::ReadResponse("ITeste", "AverbarTeste", soap::WriteResponse("ITeste", "AverbarTeste", &result));
    auto* read = dynamic_cast<freight::RetornoOfboolean2*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Objeto() && read->Status() && read->FObjeto_Specified());
    EXPECT_EQ(read->Mensagem(), "Averbado");
    EXPECT_FALSE(read->FDataRetorno_Specified());
}

TEST_F(ServiceRegistrationTest, OperationWithoutParametersAndAPagedResult) {
    auto msg = soap::WriteRequest("ITeste", "BuscarSemParametros", {});
    // With no parameters, the body holds only the empty operation element.
    EXPECT_NE(soaptest::LocalForm(msg.xml).find("<soap:Body><BuscarSemParametros/></soap:Body>"), std::string::npos)
        << msg.xml;
    // This is a literal response with its own prefixes (s, a, i, b) for the envelope, contract,
    // instance and array namespaces.
    const std::string response =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<BuscarSemParametrosResponse xmlns=\"http://tempuri.org/\"><BuscarSemParametrosResult xmlns:a=\"" + kZur +
        "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>0</a:CodigoMensagem>"
        "<a:DataRetorno>15/12/2026</a:DataRetorno><a:Mensagem i:nil=\"true\"/><a:Objeto><a:Itens "
        "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><b:int>3</b:int><b:int>5</b:int>"
        "</a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>"
        "</BuscarSemParametrosResult></BuscarSemParametrosResponse></s:Body></s:Envelope>";
    auto back = soap::ReadResponse("ITeste", "BuscarSemParametros", response);
    auto& r = dynamic_cast<freight::RetornoOfPaginacaoOfint51p1vPsU2&>(*back);
    ASSERT_NE(r.Objeto(), nullptr);
    EXPECT_EQ(r.Objeto()->Itens(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(r.Objeto()->NumeroTotalDeRegistro(), 2);
    // A nil text element still counts as specified and reads as an empty string.
    EXPECT_TRUE(r.FMensagem_Specified());
    EXPECT_EQ(r.Mensagem(), "");
    // DataRetorno keeps the literal text "15/12/2026".
    EXPECT_EQ(r.DataRetorno(), "15/12/2026");
}

TEST_F(ServiceRegistrationTest, UndeclaredParameterTypeIsAnError) {
    // These tables are static, so they stay alive after the interface declaration points into
    // them.
    static const soap::ParamDecl params[] = {{"x", Cat::Object, "Inexistente2"}};
    static const soap::OperationDecl ops[] = {{"Op", params, 1, Cat::Object, "RetornoOfboolean2"}};
    static const soap::InterfaceDecl other{"freight", "IOutro", "{}", ops, 1};
    // The type name Inexistente2 is in none of the given rows, so registration throws.
    EXPECT_THROW(freight::RegisterFreightInterface(other, {freight::CargasWrapperRows()}), soap::Error);
}

}  // namespace
