/*
 * Tests how RegisterCargas registers the freight contract types in the SOAP class registry. Each
 * test starts from emptied registries that are then repopulated, with the registry log switched on
 * only during registration, so the log holds just those calls. The tests count enumerations,
 * arrays and wrapper classes by namespace, derive each wrapper's XML name from its payload's
 * namespace suffix, and check the order and text of the logged calls and the namespace hosts taken
 * from settings. They also write and read back every class, both fully filled and sparsely filled.
 * A destroy observer records the order in which owned objects are freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/Register.h"
#include "services/cargas/Wrappers.h"
#include "tests/platform/soap/SoapTestUtil.h"

namespace {

// Prefix of every data-contract namespace here; Tail strips it so entries can be grouped by the
// remainder.
const std::string kRoot = "http://schemas.datacontract.org/2004/07/";

class CargasTypesTest : public ::testing::Test {
protected:
    // The registries, log and namespace settings are reset before FinalizeCargas and
    // RegisterCargas run, because a second RegisterCargas in the same load registers nothing.
    // Logging is enabled only around RegisterCargas, so the log lists exactly this test's
    // registrations.
    void SetUp() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::Namespaces() = freight::NamespaceSettings();
        freight::FinalizeCargas();
        soap::SetRegistryLogging(true);
        freight::RegisterCargas();
        soap::SetRegistryLogging(false);
    }
    // Undoes SetUp, so settings a test changes, such as the hosts in NamespaceHostsAreSettings,
    // cannot leak into the next test.
    void TearDown() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        freight::FinalizeCargas();
        freight::Namespaces() = freight::NamespaceSettings();
    }
    // Keeps registry order, which the log-order checks and per-kind counts rely on.
    static std::vector<const soap::TypeEntry*> Entries(soap::TypeEntry::Kind kind) {
        std::vector<const soap::TypeEntry*> out;
        for (auto* e : soap::RemClassRegistry().Entries())
            if (e->kind == kind) out.push_back(e);
        return out;
    }
    // rfind(kRoot, 0) == 0 is a starts-with test: kRoot + "Dominio.Enumeradores" gives
    // "Dominio.Enumeradores", while any other namespace, such as the serialization arrays one, is
    // lumped into "(arrays)".
    static std::string Tail(std::string_view ns) {
        return ns.rfind(kRoot, 0) == 0 ? std::string(ns.substr(kRoot.size())) : "(arrays)";
    }
};

TEST_F(CargasTypesTest, Enumerations) {
    auto enums = Entries(soap::TypeEntry::Enumeration);
    // The 91 enumerations are split 20 + 1 + 70 over three namespaces, and their declarations hold
    // 676 values in all.
    ASSERT_EQ(enums.size(), 91u);
    std::map<std::string, int> perNamespace;
    size_t values = 0;
    for (auto* e : enums) {
        ++perNamespace[Tail(e->ns)];
        values += e->enumDecl->count;
        // UnidadeMedida2 is the one enumeration whose C++ name differs from its XML name; it is
        // registered under the XML name UnidadeMedida.
        if (e->name != "UnidadeMedida2") {
            EXPECT_EQ(e->xmlName, e->name);
        }
    }
    EXPECT_EQ(perNamespace, (std::map<std::string, int>{{"Dominio.Enumeradores", 20},
                                                        {"Dominio.ObjetosDeValor.Enumerador", 1},
                                                        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 70}}));
    EXPECT_EQ(values, 676u);
    auto& reg = soap::RemClassRegistry();
    // TipoIntegracao has 117 values. The last, Deca, sits at index 116 and the C++ enumerator has
    // ordinal 116, so declaration order and numeric value agree.
    const soap::EnumDecl& integracao = *reg.GetByName("freight", "TipoIntegracao").enumDecl;
    ASSERT_EQ(integracao.count, 117);
    EXPECT_STREQ(integracao.values[116], "Deca");
    EXPECT_EQ(static_cast<int>(freight::TipoIntegracao::Deca), 116);
    auto& unidade = reg.GetByName("freight", "UnidadeMedida2");
    EXPECT_EQ(unidade.xmlName, "UnidadeMedida");
    EXPECT_EQ(unidade.ns, kRoot + "Dominio.Enumeradores");
    // Lookup by XML name and namespace reaches the very entry found by the C++ name
    // UnidadeMedida2.
    EXPECT_EQ(reg.FindByXml(kRoot + "Dominio.Enumeradores", "UnidadeMedida", false), &unidade);
    EXPECT_STREQ(reg.GetByName("freight", "TipoContaBanco").enumDecl->values[2], "Poupança");
    EXPECT_STREQ(reg.GetByName("freight", "TipoEmbarcacao").enumDecl->values[50], "LançamentoDeLinhas");
    EXPECT_STREQ(reg.GetByName("freight", "ParametroRateioFormula").enumDecl->values[0], "todos");
    EXPECT_STREQ(reg.GetByName("freight", "TipoComponenteFrete").enumDecl->values[0], "TODOS");
}

TEST_F(CargasTypesTest, Arrays) {
    auto arrays = Entries(soap::TypeEntry::Array);
    ASSERT_EQ(arrays.size(), 89u);
    int ownXml = 0, serializer = 0;
    for (auto* a : arrays) {
        // Counts arrays whose XML name differs from their C++ name, such as ArrayOfPedido2
        // registered as ArrayOfPedido.
        if (a->xmlName != a->name) ++ownXml;
        // Arrays outside kRoot live in the serialization arrays namespace, such as ArrayOfint.
        if (Tail(a->ns) == "(arrays)") ++serializer;
    }
    EXPECT_EQ(ownXml, 13);  // with UnidadeMedida2, fourteen registrations pass an XML name of their own
    EXPECT_EQ(serializer, 3);
    auto& reg = soap::RemClassRegistry();
    std::set<std::string> pedidoNamespaces;
    // Four C++ array types share the XML name ArrayOfPedido. They stay distinguishable only
    // because each has its own namespace, which the set of size four confirms.
    for (const char* name : {"ArrayOfPedido", "ArrayOfPedido2", "ArrayOfPedido3", "ArrayOfPedido4"}) {
        auto& e = reg.GetByName("freight", name);
        EXPECT_EQ(e.xmlName, "ArrayOfPedido");
        pedidoNamespaces.emplace(e.ns);
    }
    EXPECT_EQ(pedidoNamespaces.size(), 4u);
    // An array of enumeration values is categorised as Enum items, not as plain ints.
    EXPECT_EQ(reg.GetByName("freight", "ArrayOfDiaSemana").arrayDecl->item, soap::Cat::Enum);
    EXPECT_EQ(reg.GetByName("freight", "ArrayOfint").ns, "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}

// The suffix of a wrapper's XML name depends only on the payload's namespace.
const std::map<std::string, std::string> kSuffix = {
    {"ZUR.WebService", "51p1vPsU"},
    {"Dominio.Enumeradores", "CgwIm_SdB"},
    {"Dominio.ObjetosDeValor.Embarcador.CTe", "_S2VakUsz"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga", "YCIsJlsP"},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", "oGuvdyq5"},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TRAZTvlX"},
    {"Dominio.ObjetosDeValor.Embarcador.NFe", "6G1AQy_Sx"},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido", "knUzgH84"},
    {"Dominio.ObjetosDeValor.WebService.CTe", "pIzbOyUQ"},
    {"Dominio.ObjetosDeValor.WebService.Carga", "VQbIXuKl"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "pqvO6z3K"},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", "g6I2ue_Sm"},
    {"Dominio.ObjetosDeValor.WebService.MDFe", "UBGeyIFJ"},
    {"Dominio.ObjetosDeValor.WebService.NFe", "gj5B5PAD"},
    {"Dominio.ObjetosDeValor.WebService.Pedido", "R2jBdO9H"},
    {"(arrays)", "uHEDJ7Dj"},
};

TEST_F(CargasTypesTest, WrappersFollowTheSuffixRule) {
    auto& reg = soap::RemClassRegistry();
    int types = 0, elements = 0, checked = 0;
    // Wrappers are the classes in ZUR.WebService. Each has a type class, whose C++ name is its XML
    // name plus "2", and an element class whose names are equal; there are 38 of each.
    for (auto* e : Entries(soap::TypeEntry::Class)) {
        if (Tail(e->ns) != "ZUR.WebService") continue;
        if (e->element) {
            ++elements;
            EXPECT_EQ(e->name, e->xmlName);
            continue;
        }
        ++types;
        EXPECT_EQ(e->name, std::string(e->xmlName) + "2");
        EXPECT_EQ(Tail(e->ns), "ZUR.WebService");
        const soap::ContractDecl& d = *e->classRef->decl;
        // A two-member contract is treated as a page, with its payload Itens at index 0; any other
        // is treated as a result, with its payload Objeto at index 3.
        const bool page = d.count == 2;
        const soap::MemberDecl& payload = d.members[page ? 0 : 3];
        EXPECT_STREQ(payload.name, page ? "Itens" : "Objeto");
        std::string expected;
        // Primitive payloads map to XML Schema names. An object payload gets the suffix that
        // kSuffix assigns to its entry's namespace: a result over AgrupamentoCarga in
        // Dominio.ObjetosDeValor.Embarcador.Carga becomes RetornoOfAgrupamentoCargaYCIsJlsP, as
        // the log check in RegistrationCallsAndNames also shows.
        switch (payload.cat) {
        case soap::Cat::Bool: expected = "boolean"; break;
        case soap::Cat::Int: expected = "int"; break;
        case soap::Cat::Text: expected = "string"; break;
        default: {
            const soap::TypeEntry* t = reg.FindByName("freight", payload.type);
            if (!t) continue;  // a payload contract of a later declaration file
            // A page over primitive items uses "int" for Int items and "string" for any other
            // non-object item. A page over object items uses the member's item name plus the
            // suffix of the array's namespace.
            if (page && t->arrayDecl->item != soap::Cat::Object)
                expected = t->arrayDecl->item == soap::Cat::Int ? "int" : "string";
            else if (page)
                expected = payload.item + kSuffix.at(Tail(t->ns));
            else
                expected = std::string(t->xmlName) + kSuffix.at(Tail(t->ns));
        }
        }
        // For example, a page of ints yields PaginacaoOfint.
        EXPECT_EQ(e->xmlName, (page ? "PaginacaoOf" : "RetornoOf") + expected);
        ++checked;
    }
    EXPECT_EQ(types, 38);
    EXPECT_EQ(elements, 38);
    // Wrappers whose payload type is not registered are skipped before checked is incremented, so
    // at least 32 of the 38 must be verified.
    EXPECT_GE(checked, 32);
}

TEST_F(CargasTypesTest, RegistrationCallsAndNames) {
    // The type registrations, after those of the interface (see ICargasTest).
    std::vector<std::string> log;
    // Keeps only the type registration calls and drops the interface calls logged before them.
    for (auto& line : soap::RegistryLog())
        if (line.rfind("RegisterXS", 0) == 0 || line.rfind("RegisterExternalPropName", 0) == 0) log.push_back(line);
    std::map<std::string, int> calls;
    // The key is the call name before '('. RegisterXSInfo totals 91 enumerations + 89 arrays =
    // 180. RegisterXSClass totals 76 wrapper classes (38 types + 38 elements) plus two per
    // contract: 76 + 2 × 196 = 468.
    for (auto& line : log) ++calls[line.substr(0, line.find('('))];
    // The wrappers, then the party, load-integration, load-service, waybill, load and invoice
    // contracts: type and element classes.
    EXPECT_EQ(calls, (std::map<std::string, int>{{"RegisterXSInfo", 180},
                                                 {"RegisterXSClass", 76 + 2 * (17 + 73 + 33 + 44 + 29)},
                                                 {"RegisterExternalPropName", 19 + 49 + 49}}));
    // Enumerations first, then arrays, then each type class before its element class.
    EXPECT_EQ(log.front(), "RegisterXSInfo(FormaAverbacaoCTE, \"" + kRoot + "Dominio.Enumeradores\", \"FormaAverbacaoCTE\", \"\")");
    // Enumerations fill indices 0–90, so index 91 is the first array, and index 180 is the first
    // class after the 180 RegisterXSInfo calls.
    EXPECT_EQ(log[91], "RegisterXSInfo(ArrayOfMotorista3, \"" + kRoot +
                           "Dominio.ObjetosDeValor\", \"ArrayOfMotorista3\", \"ArrayOfMotorista\")");
    EXPECT_EQ(log[180], "RegisterXSClass(RetornoOfAgrupamentoCargaYCIsJlsP2, \"" + kRoot +
                            "ZUR.WebService\", \"RetornoOfAgrupamentoCargaYCIsJlsP2\", \"RetornoOfAgrupamentoCargaYCIsJlsP\", False, ocDefault)");
    EXPECT_EQ(log[182], "RegisterXSClass(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2, \"" + kRoot +
                            "ZUR.WebService\", \"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2\", "
                            "\"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl\", False, ocDefault)");
    // The external property name is logged right after its type class. It gives the array member
    // Objeto its item element name.
    EXPECT_EQ(log[183], "RegisterExternalPropName(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2, "
                        "\"Objeto\", \"[ArrayItemName=\"CargaAgrupadaAguardandoIntegracao\"]\")");
    // Within one scope every name is distinct regardless of letter case.
    std::set<std::string> folded;
    // Names are lowercased before insertion, so two entries differing only in case, such as
    // ArrayOfint and ArrayOfInt, would fail the insert and be reported.
    for (auto* e : soap::RemClassRegistry().Entries()) {
        std::string f(e->name);
        std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(folded.insert(f).second) << e->name;
    }
    // A second start in the same load does nothing.
    soap::SetRegistryLogging(true);
    // An unchanged log size proves the second call registered nothing, and the call must also not
    // throw.
    size_t before = soap::RegistryLog().size();
    EXPECT_NO_THROW(freight::RegisterCargas());
    soap::SetRegistryLogging(false);
    EXPECT_EQ(soap::RegistryLog().size(), before);
}

TEST_F(CargasTypesTest, NamespaceHostsAreSettings) {
    // Clears and finalizes first, because the hosts must be set before registration builds the
    // namespaces.
    soap::RemClassRegistry().Clear();
    soap::InvRegistry().Clear();
    freight::FinalizeCargas();
    // Only the three known keys are accepted. An unknown key or an empty value returns false and
    // leaves the earlier setting in place.
    EXPECT_TRUE(freight::SetNamespaceSetting(freight::kDataContractHostKey, "http://dc.example/"));
    EXPECT_TRUE(freight::SetNamespaceSetting(freight::kSerializationHostKey, "http://ser.example"));
    EXPECT_TRUE(freight::SetNamespaceSetting(freight::kTargetNamespaceKey, "http://target.example"));
    EXPECT_FALSE(freight::SetNamespaceSetting("Other", "x"));
    EXPECT_FALSE(freight::SetNamespaceSetting(freight::kDataContractHostKey, ""));
    freight::RegisterCargas();
    auto& reg = soap::RemClassRegistry();
    // A host given with a trailing slash ("dc") and one without ("ser") both yield exactly one
    // slash before the path. The target namespace gains a trailing slash, and the message
    // namespace is the serialization host plus "/Message".
    EXPECT_EQ(reg.GetByName("freight", "TipoPessoa").ns, "http://dc.example/2004/07/Dominio.Enumeradores");
    EXPECT_EQ(reg.GetByName("freight", "ArrayOfstring").ns, "http://ser.example/2003/10/Serialization/Arrays");
    EXPECT_EQ(freight::MessageNamespace(), "http://ser.example/Message");
    EXPECT_EQ(freight::TargetNamespace(), "http://target.example/");
}

// Leaves every third member unset and gives the others a value that is no value: nil for
// nillable objects and any-values, otherwise the type's default (an empty array, text, zero).
// Members of a type that a later declaration file defines stay unset.
bool Resolves(const soap::ContractDecl& d, const soap::MemberDecl& m) {
    // An empty type name marks a member with no registered type, which always counts as resolved.
    // Otherwise the type must be registered in the contract's scope, and for an array with an item
    // type, that item type too.
    if (!*m.type) return true;
    auto& reg = soap::RemClassRegistry();
    const soap::TypeEntry* e = reg.FindByName(d.scope, m.type);
    if (!e || e->kind != soap::TypeEntry::Array || !*e->arrayDecl->itemType) return e != nullptr;
    return reg.FindByName(d.scope, e->arrayDecl->itemType) != nullptr;
}

// Gives a non-nillable object-like member a real value: decimal "0", a fixed date-time, or a fresh
// instance created through the registry's class reference. Any other category gets a variant zero.
void SetRequiredValue(soap::Contract& c, int i) {
    const soap::MemberDecl& m = c.Declaration().members[i];
    switch (m.cat) {
    case soap::Cat::Decimal: c.SlotSetObject(i, std::make_unique<soap::TXSDecimal>("0")); break;
    case soap::Cat::DateTime: c.SlotSetObject(i, std::make_unique<soap::TXSDateTime>("2001-01-01T00:00:00")); break;
    case soap::Cat::Object: {
        auto& t = soap::RemClassRegistry().GetByName(c.Declaration().scope, m.type);
        c.SlotSetObject(i, std::unique_ptr<soap::TRemotable>(t.classRef->create()));
        break;
    }
    default: c.SlotSetVariant(i, soap::Variant(int32_t{0})); break;
    }
}

void SetSparse(soap::Contract& c, std::vector<std::string>* absent, std::vector<std::string>* nil) {
    const soap::ContractDecl& d = c.Declaration();
    for (int i = 0; i < d.count; ++i) {
        const soap::MemberDecl& m = d.members[i];
        if (!Resolves(d, m)) continue;
        // Members 0, 3, 6 and so on become absent only if optional; a required member at such an
        // index falls through and is set like the others.
        if (i % 3 == 0 && soap::IsOptional(m.flags)) {
            absent->push_back(m.name);
            continue;
        }
        const bool objectLike = soap::IsObjectCat(m.cat) || m.cat == soap::Cat::Variant;
        // A non-nillable object-like member is not added to the nil list, since it carries an
        // actual value.
        if (objectLike && !soap::IsNillable(m.flags)) {  // a value must travel
            SetRequiredValue(c, i);
            continue;
        }
        // Only object-like members are expected as nil. The switch then clears each slot to its
        // category's empty value, for example nullptr for Object and Null for Variant.
        if (objectLike) nil->push_back(m.name);
        switch (m.cat) {
        case soap::Cat::Text: c.SlotSetText(i, ""); break;
        case soap::Cat::Double: c.SlotSetDouble(i, 0); break;
        case soap::Cat::Decimal:
        case soap::Cat::DateTime:
        case soap::Cat::Object: c.SlotSetObject(i, nullptr); break;
        case soap::Cat::Variant: c.SlotSetVariant(i, soap::Variant::Null()); break;
        case soap::Cat::XmlDoc: c.SlotSetXml(i, nullptr); break;
        case soap::Cat::Bytes: c.SlotSetBytes(i, {}); break;
        case soap::Cat::ObjectArray: c.SlotSetObjects(i, soap::ObjectArray()); break;
        case soap::Cat::TextArray: c.SlotSetTexts(i, {}); break;
        case soap::Cat::IntArray:
        case soap::Cat::EnumArray: c.SlotSetInts(i, {}); break;
        case soap::Cat::VariantArray: c.SlotSetVariants(i, {}); break;
        default: c.SlotSetInt(i, 0); break;
        }
    }
}

bool HasElement(const std::string& xml, const std::string& name) {
    // The name must be followed by '>', "/>" or a space, so "Status" does not match
    // "<StatusCode>".
    for (const char* end : {">", "/>", " "})
        if (xml.find("<" + name + end) != std::string::npos) return true;
    return false;
}

TEST_F(CargasTypesTest, RoundTripOfEveryRegisteredClass) {
    int classes = 0;
    for (auto* e : Entries(soap::TypeEntry::Class)) {
        // Each class is round-tripped with 0, 1 and 3 items, so empty, single and multiple arrays
        // are all exercised.
        for (size_t items : {0u, 1u, 3u}) {
            std::unique_ptr<soap::TRemotable> obj(e->classRef->create());
            auto& c = static_cast<soap::Contract&>(*obj);
            soaptest::FillAll(c, 7, items);
            std::string xml = soap::WriteDocument(c);
            auto back = soap::ReadDocument(xml);
            std::string where;
            EXPECT_TRUE(soaptest::DeepEqual(c, static_cast<soap::Contract&>(*back), &where))
                << e->name << " with " << items << " items: " << where << "\n" << xml;
        }
        // Kinds: an unset optional member is absent, a nillable one without value travels as nil,
        // a default value that was set travels and comes back set.
        std::unique_ptr<soap::TRemotable> obj(e->classRef->create());
        auto& sparse = static_cast<soap::Contract&>(*obj);
        std::vector<std::string> absent, nil;
        SetSparse(sparse, &absent, &nil);
        std::string xml = soap::WriteDocument(sparse);
        // The absent and nil checks search this local form for bare tags such as "<Objeto".
        const std::string local = soaptest::LocalForm(xml);
        for (auto& name : absent) EXPECT_FALSE(HasElement(local, name)) << e->name << "." << name << "\n" << xml;
        for (auto& name : nil)
            EXPECT_NE(local.find("<" + name + " xsi:nil=\"true\"/>"), std::string::npos) << e->name << "." << name;
        auto back = soap::ReadDocument(xml);
        std::string where;
        EXPECT_TRUE(soaptest::DeepEqual(sparse, static_cast<soap::Contract&>(*back), &where))
            << e->name << " sparse: " << where << "\n" << xml;
        ++classes;
    }
    // The same 468 as the RegisterXSClass count, so every registered class was round-tripped.
    EXPECT_EQ(classes, 76 + 2 * (17 + 73 + 33 + 44 + 29));
}

// Filled by Record through SetDestroyObserver. The tests clear it and unset the observer around a
// single reset, so it holds only that reset's destructions, in order.
std::vector<const soap::TRemotable*> g_destroyed;
void Record(const soap::TRemotable* p) { g_destroyed.push_back(p); }

TEST_F(CargasTypesTest, WrapperEdgeCases) {
    // A result that carries only Status: every other member is unspecified and empty.
    auto read = soap::ReadDocument("<RetornoOfArrayOfstringuHEDJ7Dj xmlns=\"" + kRoot +
                                   "ZUR.WebService\"><Status>true</Status></RetornoOfArrayOfstringuHEDJ7Dj>");
    // Reading a document that carries only Status marks only Status as specified. Every other
    // member stays unspecified, with an empty or zero value.
    auto& r = static_cast<freight::RetornoOfArrayOfstringuHEDJ7Dj2&>(*read);
    EXPECT_TRUE(r.Status());
    EXPECT_TRUE(r.FStatus_Specified());
    EXPECT_FALSE(r.FObjeto_Specified() || r.FMensagem_Specified() || r.FDataRetorno_Specified() ||
                 r.FCodigoMensagem_Specified());
    EXPECT_TRUE(r.Objeto().empty());
    EXPECT_EQ(r.CodigoMensagem(), 0);

    // An enumeration payload travels as its name and owns nothing.
    freight::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 cancel;
    // The enumeration value is written as its name inside Objeto.
    cancel.SetObjeto(freight::RetornoSolicitacaoCancelamento::AguardandoAprovacao);
    std::string xml = soap::WriteDocument(cancel);
    EXPECT_NE(soaptest::LocalForm(xml).find("<Objeto>AguardandoAprovacao</Objeto>"), std::string::npos) << xml;

    // Destroying a result of a page frees the page.
    auto result = std::make_unique<freight::RetornoOfPaginacaoOfint51p1vPsU2>();
    auto page = std::make_unique<freight::PaginacaoOfint2>();
    page->SetItens({1, 2, 3});
    page->SetNumeroTotalDeRegistro(3);
    const soap::TRemotable* pagePtr = page.get();
    result->SetObjeto(std::move(page));
    EXPECT_EQ(result->Objeto()->Itens().size(), 3u);
    g_destroyed.clear();
    soap::SetDestroyObserver(&Record);
    const soap::TRemotable* resultPtr = result.get();
    result.reset();
    soap::SetDestroyObserver(nullptr);
    // The owned page is reported before the result that owns it.
    EXPECT_EQ(g_destroyed, (std::vector<const soap::TRemotable*>{pagePtr, resultPtr}));

    // Destroying a result of a page of contracts frees the page, which frees its items first.
    // The items stand in for a contract of a later declaration file: ownership is generic.
    {
        auto outer = std::make_unique<freight::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>();
        auto inner = std::make_unique<freight::PaginacaoOfProtocolosVQbIXuKl2>();
        soap::ObjectArray items;
        std::vector<const soap::TRemotable*> expected;
        for (int k = 0; k < 3; ++k) {
            items.Add(std::make_unique<soap::TXSDecimal>(std::to_string(k)));
            expected.push_back(items.At(k));
        }
        // Slot 0 of a page is Itens, per the two-member page layout.
        inner->SlotSetObjects(0, std::move(items));
        expected.push_back(inner.get());
        outer->SetObjeto(std::move(inner));
        expected.push_back(outer.get());
        g_destroyed.clear();
        soap::SetDestroyObserver(&Record);
        outer.reset();
        soap::SetDestroyObserver(nullptr);
        // Expected order: the three items in insertion order, then the page, then the result.
        EXPECT_EQ(g_destroyed, expected);
    }

    // Two page wrappers of Protocolos items in two namespaces.
    auto& reg = soap::RemClassRegistry();
    // Both arrays share one XML name in different namespaces. Each page wrapper refers to its own
    // array through the C++ type name of member 0.
    auto& a = reg.GetByName("freight", "ArrayOfProtocolos");
    auto& b = reg.GetByName("freight", "ArrayOfProtocolos2");
    EXPECT_EQ(a.xmlName, b.xmlName);
    EXPECT_EQ(Tail(a.ns), "Dominio.ObjetosDeValor.Embarcador.Documentos");
    EXPECT_EQ(Tail(b.ns), "Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_STREQ(freight::PaginacaoOfProtocolosoGuvdyq52::SoapTypeDecl().members[0].type, "ArrayOfProtocolos");
    EXPECT_STREQ(freight::PaginacaoOfProtocolosVQbIXuKl2::SoapTypeDecl().members[0].type, "ArrayOfProtocolos2");
}

}  // namespace
