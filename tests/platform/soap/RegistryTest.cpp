/*
 * Exercises the invocation and remotable-class registries as the test service fills them. One test
 * checks the exact text and order of every registration call, which the logging switch records.
 * Others cover an interface's SOAP actions and invoke options, and lookups of type entries by C++
 * type, by scope and name, and by namespace, XML name and role. Further tests cover how duplicate
 * registrations are refused and the grammar of bracketed info texts. RegistryOrder runs without
 * the fixture and clears the registries itself, because it registers one contract alone to see
 * when member types must be known.
 */
#include <gtest/gtest.h>

#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/platform/soap/TestTypes.h"

using namespace soaptest;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistries();
        // Logging must be on before RegisterTestService runs, or the calls it makes first would be
        // missing from the log that CallLogInOrder compares.
        soap::SetRegistryLogging(true);
        RegisterTestService();
    }
    void TearDown() override {
        // Logging is switched off before clearing, so clearing the registries adds nothing to a
        // log.
        soap::SetRegistryLogging(false);
        ClearRegistries();
    }
};

TEST_F(RegistryTest, CallLogInOrder) {
    // Each string is one registration call rendered as text, in the order the service made it; the
    // comparison is exact, so adding, dropping or reordering any registration changes this list.
    const std::vector<std::string> expected = {
        R"(RegisterInterface(IPedidos {11111111-2222-3333-4444-555555555555}, "http://test.local/", "utf-8", "", ""))",
        R"(RegisterDefaultSOAPAction(IPedidos, "http://test.local/IPedidos/%operationName%"))",
        R"(RegisterInvokeOptions(IPedidos, ioDocument))",
        R"(RegisterMethodInfo(IPedidos, "Enviar", "", "[ReturnName="EnviarResult"]", 5))",
        R"(RegisterParamInfo(IPedidos, "Enviar", "pedido", "", "[Namespace="http://test.local/2004/07/Tipos"]", 4))",
        R"(RegisterParamInfo(IPedidos, "Enviar", "cor", "", "[Namespace="http://test.local/2004/07/Tipos"]", 0))",
        R"(RegisterParamInfo(IPedidos, "Enviar", "codigos", "", "[Namespace="http://test.local/Arrays", ArrayItemName="int"]", 4))",
        R"(RegisterParamInfo(IPedidos, "Enviar", "nota", "", "", 4))",
        R"(RegisterParamInfo(IPedidos, "Enviar", "EnviarResult", "", "[Namespace="http://test.local/2004/07/Tipos"]", 4))",
        R"(RegisterMethodInfo(IPedidos, "Listar", "", "[ReturnName="ListarResult"]", 5))",
        R"(RegisterMethodInfo(IPedidos, "Reservar", "", "[ReturnName="ReservarResult"]", 5))",
        R"(RegisterParamInfo(IPedidos, "Reservar", "reserva", "", "[Namespace="http://test.local/2004/07/Tipos"]", 4))",
        R"(RegisterXSInfo(Cor, "http://test.local/2004/07/Tipos", "Cor", ""))",
        R"(RegisterXSInfo(ArrayOfItem, "http://test.local/2004/07/Tipos", "ArrayOfItem", ""))",
        R"(RegisterXSInfo(ArrayOfCor, "http://test.local/2004/07/Tipos", "ArrayOfCor", ""))",
        R"(RegisterXSInfo(ArrayOfstring, "http://test.local/Arrays", "ArrayOfstring", ""))",
        R"(RegisterXSInfo(ArrayOfint, "http://test.local/Arrays", "ArrayOfint", ""))",
        R"(RegisterXSInfo(ArrayOfanyType, "http://test.local/Arrays", "ArrayOfanyType", ""))",
        R"(RegisterXSClass(Item2, "http://test.local/2004/07/Tipos", "Item2", "Item", False, ocDefault))",
        R"(RegisterXSClass(Item, "http://test.local/2004/07/Tipos", "Item", "", False, ocDefault))",
        R"(RegisterXSClass(Pedido2, "http://test.local/2004/07/Tipos", "Pedido2", "Pedido", False, ocDefault))",
        R"(RegisterExternalPropName(Pedido2, "Cores", "[ArrayItemName="Cor"]"))",
        R"(RegisterExternalPropName(Pedido2, "Itens", "[ArrayItemName="Item"]"))",
        R"(RegisterExternalPropName(Pedido2, "Numeros", "[ArrayItemName="int"]"))",
        R"(RegisterExternalPropName(Pedido2, "Tags", "[ArrayItemName="string"]"))",
        R"(RegisterExternalPropName(Pedido2, "Valores", "[ArrayItemName="anyType"]"))",
        R"(RegisterXSClass(Pedido, "http://test.local/2004/07/Tipos", "Pedido", "", False, ocDefault))",
        R"(RegisterXSClass(Reserva2, "http://test.local/2004/07/Tipos", "Reserva2", "Reserva", False, ocDefault))",
        R"(RegisterXSClass(Dataset, "http://test.local/2004/07/Tipos", "Dataset", "", False, ocDefault))",
    };
    // RegistryLog returns every recorded call since logging was switched on in SetUp.
    EXPECT_EQ(soap::RegistryLog(), expected);
}

TEST_F(RegistryTest, SoapActionAndOptions) {
    EXPECT_EQ(soap::InvRegistry().SOAPAction("IPedidos", "Enviar"), "http://test.local/IPedidos/Enviar");
    auto& e = soap::InvRegistry().Get("IPedidos");
    EXPECT_EQ(e.options, soap::ioDocument);
    // The options are combined with a bitwise OR, so the 0x4 bit joins ioDocument rather than
    // replacing it; e is a reference into the registry, so the change shows without a second Get.
    soap::InvRegistry().RegisterInvokeOptions(IPedidos, 0x4);  // added to what the interface has
    EXPECT_EQ(e.options, soap::ioDocument | 0x4u);
    // Even with an empty argument list, the action comes from the default pattern, with
    // %operationName% replaced by Listar.
    EXPECT_EQ(soap::WriteRequest("IPedidos", "Listar", {}).soapAction, "http://test.local/IPedidos/Listar");
}

TEST_F(RegistryTest, LookupsBothWays) {
    auto& reg = soap::RemClassRegistry();
    // Pedido2 is registered under the name Pedido2 but with the XML name Pedido, which is what the
    // type entry reports.
    const soap::TypeEntry* type = reg.FindByType(typeid(Pedido2));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->xmlName, "Pedido");
    EXPECT_FALSE(type->element);
    // The last argument selects the role: true finds the element entry and false the type entry,
    // and the two share one namespace and XML name.
    const soap::TypeEntry* element = reg.FindByXml(kTypesNs, "Pedido", true);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->name, "Pedido");
    EXPECT_EQ(element->classRef->type, &typeid(Pedido));
    EXPECT_EQ(reg.FindByXml(kTypesNs, "Pedido", false), type);  // same namespace and XML name, other role
    // The enumeration's declared values are kept as given, so index 2 still holds its non-ASCII
    // text.
    EXPECT_EQ(reg.FindByName("soaptest", "Cor")->enumDecl->values[2], std::string("Poupança"));
    EXPECT_EQ(reg.FindByType(typeid(Cor))->name, "Cor");
    EXPECT_EQ(reg.FindByName("other", "Cor"), nullptr);  // names resolve within their scope
}

// Every entry is found again by each of its keys, whatever the order the types came in; texts
// the caller passed are the registry's own copies, one for equal texts.
TEST_F(RegistryTest, EveryEntryFoundByEachKey) {
    auto& reg = soap::RemClassRegistry();
    {
        // These strings live only inside this block and are overwritten before it ends, so the
        // lookups below succeed only if the registry keeps copies of its own.
        std::string ns = "http://late.local/", name = "Zz", xml = "Aa";
        static const char* const values[] = {"Um"};
        // Static, so the declaration outlives the block, unlike the three strings handed over
        // beside it.
        static const soap::EnumDecl late{"soaptest", "Zz", values, 1, nullptr};
        reg.RegisterXSInfo(late, ns, name, xml);
        ns.assign(ns.size(), '#');  // the caller's buffers change and go
        name.assign(name.size(), '#');
        xml.assign(xml.size(), '#');
    }
    const soap::TypeEntry* late = reg.FindByName("soaptest", "Zz");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->ns, "http://late.local/");
    EXPECT_EQ(late->xmlName, "Aa");
    EXPECT_EQ(reg.FindByXml("http://late.local/", "Aa", false), late);
    // Requiring more than ten entries keeps the loop from passing trivially over an empty
    // registry.
    ASSERT_GT(reg.Entries().size(), 10u);
    for (const soap::TypeEntry* e : reg.Entries()) {
        SCOPED_TRACE(std::string(e->name));
        EXPECT_EQ(reg.FindByName(e->scope, e->name), e);
        EXPECT_EQ(reg.FindByXml(e->ns, e->xmlName, e->element), e);
        // Only class and enumeration entries carry a C++ type to look up by; entries of any other
        // kind skip the by-type check.
        const std::type_info* type = e->kind == soap::TypeEntry::Class         ? e->classRef->type
                                     : e->kind == soap::TypeEntry::Enumeration ? e->enumDecl->cppType
                                                                                 : nullptr;
        if (type) {
            EXPECT_EQ(reg.FindByType(*type), e);
        }
        // Near misses find nothing.
        EXPECT_EQ(reg.FindByName(e->scope, std::string(e->name) + "_"), nullptr);
        // Adding one character to the name or the namespace makes a near miss, so a lookup that
        // matched on a prefix would be caught here.
        EXPECT_EQ(reg.FindByXml(std::string(e->ns) + "/", e->xmlName, e->element), nullptr);
    }
    const soap::TypeEntry* cor = reg.FindByName("soaptest", "Cor");
    const soap::TypeEntry* item = reg.FindByName("soaptest", "Item2");
    ASSERT_TRUE(cor && item);
    EXPECT_EQ(cor->ns, item->ns);
    // Equal namespace texts share one stored copy: the two entries' data pointers are equal, not
    // only their contents.
    EXPECT_EQ(cor->ns.data(), item->ns.data());  // one copy of a namespace
    // int was never registered, so the lookup by type finds nothing.
    EXPECT_EQ(reg.FindByType(typeid(int)), nullptr);
}

TEST_F(RegistryTest, ItemNameRenamesNothing) {
    auto& reg = soap::RemClassRegistry();
    const soap::ContractDecl& d = Pedido2::SoapTypeDecl();
    // Only the array item name of Tags changes; the property keeps its own XML name, as the
    // expected output shows.
    reg.RegisterExternalPropName(soap::ClassOf<Pedido2>(), "Tags", "[ArrayItemName=\"etiqueta\"]");
    Pedido2 p;
    p.SetTags({"a"});
    std::string xml = soap::WriteDocument(p);
    // The expected text lists each element as {namespace}name and each text after =, one per line:
    // Tags stays in the types namespace, and its item is now etiqueta in the Arrays namespace.
    EXPECT_NE(soaptest::ExpandedNames(xml).find("{http://test.local/2004/07/Tipos}Tags\n{http://test.local/Arrays}etiqueta\n=a\n"),
              std::string::npos) << xml;
    // ItemName reads the new item name back through the contract's declaration.
    EXPECT_EQ(reg.ItemName(d, 14), "etiqueta");
    // Both Nota and Nada are refused with soap::Error, so renaming depends on which property it
    // names and does not accept every name.
    EXPECT_THROW(reg.RegisterExternalPropName(soap::ClassOf<Pedido2>(), "Nota", "[ArrayItemName=\"x\"]"), soap::Error);
    EXPECT_THROW(reg.RegisterExternalPropName(soap::ClassOf<Pedido2>(), "Nada", "[ArrayItemName=\"x\"]"), soap::Error);
}

TEST_F(RegistryTest, SecondRegistrationRefused) {
    auto& reg = soap::RemClassRegistry();
    auto& inv = soap::InvRegistry();
    // Takes any callable and passes only if it throws soap::Error whose message mentions already
    // registered; a call that returns counts as a failure, and any other exception type escapes
    // the lambda.
    auto expectRefused = [](auto&& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << " was accepted";
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find("already registered"), std::string::npos) << e.what();
        }
    };
    expectRefused([&] { reg.RegisterXSClass(soap::ClassOf<Item2>(), kTypesNs, "Item2", "Item"); }, "same class");
    // Reserva2 is a new class, but it asks for the XML name Item in the namespace where Item2
    // already holds it, so the identity alone causes the refusal.
    expectRefused([&] { reg.RegisterXSClass(soap::ClassOf<Reserva2>(), kTypesNs, "Outro", "Item"); }, "same identity");
    expectRefused([&] { reg.RegisterXSInfo(*reg.FindByName("soaptest", "Cor")->enumDecl, kTypesNs, "Cor"); }, "enum");
    expectRefused([&] { inv.RegisterInterface(IPedidos, kTarget, "utf-8"); }, "interface");
    static const char* const values[] = {"A"};
    static const soap::EnumDecl outra{"soaptest", "Outra", values, 1, nullptr};
    // The refusal crosses kinds: an enumeration cannot take an XML identity that a class already
    // holds.
    expectRefused([&] { reg.RegisterXSInfo(outra, kTypesNs, "Outra", "Item"); }, "identity of a type class");
    // The same XML name in another namespace is another identity.
    EXPECT_NO_THROW(reg.RegisterXSInfo(outra, "http://other/", "Outra", "Item"));
}

TEST(RegistryOrder, MemberTypesResolveWhenAMessageIsWritten) {
    // No fixture runs for this test, so it clears the registries by hand at the start and again at
    // the end, leaving nothing behind for later tests.
    ClearRegistries();
    // A contract registers before the types its members name.
    soap::RemClassRegistry().RegisterXSClass(soap::ClassOf<Pedido2>(), kTypesNs, "Pedido2", "Pedido");
    Pedido2 p;
    p.SetItem(std::make_unique<Item2>());
    try {
        // Registering Pedido2 alone succeeded; the missing member type surfaces only when writing
        // reaches Item, and the message names the type, the member and the contract.
        soap::WriteDocument(p);
        ADD_FAILURE() << "written with an unregistered member type";
    } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Type Item2 of member Item of Pedido2 is not registered"), std::string::npos)
            << e.what();
    }
    // After Item2 registers, the same object writes, so a registration made after the contract's
    // is enough.
    soap::RemClassRegistry().RegisterXSClass(soap::ClassOf<Item2>(), kTypesNs, "Item2", "Item");
    EXPECT_NE(soaptest::LocalForm(soap::WriteDocument(p)).find("<Item></Item>"), std::string::npos);
    ClearRegistries();
}

TEST(InfoText, Grammar) {
    // Pairs are joined in the order given, as Key="value" separated by a comma and a blank, inside
    // brackets.
    EXPECT_EQ(soap::FormatInfo({{"Namespace", "http://a/"}, {"ArrayItemName", "int"}}),
              R"([Namespace="http://a/", ArrayItemName="int"])");
    EXPECT_EQ(soap::InfoValue(R"([Namespace="http://a/", ArrayItemName="int"])", "ArrayItemName"), "int");
    // An empty info text yields an empty value rather than an error.
    EXPECT_EQ(soap::InfoValue("", "ReturnName"), "");
    // Each refused text breaks the grammar one way: no brackets, an unquoted value, two pairs with
    // no comma, or an empty key.
    for (const char* bad : {"ReturnName=\"x\"", "[ReturnName=x]", "[ReturnName=\"x\" Namespace=\"y\"]", "[=\"x\"]"})
        EXPECT_THROW(soap::ParseInfo(bad), soap::Error) << bad;
}

}  // namespace
