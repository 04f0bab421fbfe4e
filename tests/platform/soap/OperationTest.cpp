/*
 * Checks that a document-style request for IPedidos, built with soap::Request, writes, reads back
 * and writes again to the same XML. It also checks that parameters are looked up by their exact
 * name, and that requests which are incomplete or addressed to another interface raise
 * soap::Error. The fixture clears the registries and registers the test service before each test,
 * then clears them again afterward, so every test starts from the same registrations.
 */
#include <gtest/gtest.h>

#include "platform/soap/Operation.h"
#include "platform/soap/Registry.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/platform/soap/TestTypes.h"

using namespace soaptest;

namespace {

class OperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistries();
        RegisterTestService();
    }
    void TearDown() override { ClearRegistries(); }
};

TEST_F(OperationTest, RequestWithEveryParameterRoundTrips) {
    soap::Request req(IPedidos, "Enviar");
    FillAll(req, 5, 2);
    soap::RequestMessage msg = req.Write();
    EXPECT_EQ(msg.soapAction, "http://test.local/IPedidos/Enviar");
    // The same message as the serializer writes from explicit arguments.
    EXPECT_EQ(msg.xml, soap::WriteRequest("IPedidos", "Enviar", req.Args()).xml);

    // Reading the written XML must resolve to the very operation record the request was built on;
    // the check compares addresses, not names.
    std::unique_ptr<soap::Request> back = soap::ReadRequest(IPedidos, msg.xml);
    EXPECT_EQ(&back->Operation(), &req.Operation());
    std::string where;
    // On a mismatch, DeepEqual reports through where the first place that differs; it is printed
    // with the whole message.
    EXPECT_TRUE(DeepEqual(req, *back, &where)) << where << "\n" << msg.xml;
    // Writing the read request again must give the same XML text, so the writer and reader agree
    // on every value FillAll set.
    EXPECT_EQ(back->Write().xml, msg.xml);
}

TEST_F(OperationTest, ParametersByNameAndOperationsWithoutParameters) {
    soap::Request req(IPedidos, "Enviar");
    // Index and FindIndex differ only on a miss: Index throws soap::Error, while FindIndex returns
    // -1.
    EXPECT_EQ(req.Index("quantidade"), 1);
    EXPECT_EQ(req.FindIndex("Quantidade"), -1);  // names keep their letter case
    EXPECT_THROW(req.Index("inexistente"), soap::Error);
    // Naming an operation the interface lacks fails at construction, before anything is written.
    EXPECT_THROW(soap::Request(IPedidos, "Nada"), soap::Error);

    soap::Request listar(IPedidos, "Listar");
    const std::string xml = listar.Write().xml;
    // Listar declares no parameters, so its body holds only an empty Listar element.
    EXPECT_NE(soaptest::LocalForm(xml).find("<soap:Body><Listar/></soap:Body>"), std::string::npos) << xml;
    EXPECT_EQ(soap::ReadRequest(IPedidos, xml)->Operation().name, std::string("Listar"));
}

TEST_F(OperationTest, UnsetRequiredValueAndForeignRequestsAreErrors) {
    soap::Request req(IPedidos, "Enviar");  // no pedido, no valor: neither is nillable
    // Write checks required values before it produces XML, so an unfilled request yields no
    // message at all.
    EXPECT_THROW(req.Write(), soap::Error);

    const std::string env = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    const std::string end = "</s:Body></s:Envelope>";
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"other namespace", env + "<Listar xmlns=\"http://outro.local/\"/>" + end},
        {"no namespace", env + "<Listar/>" + end},
        {"unknown operation", env + "<Apagar xmlns=\"http://test.local/\"/>" + end},
        {"empty body", env + end},
        {"not an envelope", "<Listar xmlns=\"http://test.local/\"/>"},
        {"bad value", env + "<Enviar xmlns=\"http://test.local/\"><quantidade>x</quantidade></Enviar>" + end},
    };
    // Each case must throw soap::Error; the case name is printed beside any case that reads
    // without one.
    for (auto& c : cases) EXPECT_THROW(soap::ReadRequest(IPedidos, c.xml), soap::Error) << c.name;
}

}  // namespace
