/*
 * Checks the cargo client's load contracts as registered: how many types and members each row list
 * holds, which namespaces they fall in, how element classes are named, and the flags and order of
 * their members. It also checks how required and optional members are written and read back, the
 * order in which owned children are destroyed, and that a member given twice is refused on read.
 * The fixture clears both registries, resets the namespace settings, then finalizes and registers
 * the cargo types before each test, so each test sees exactly one fresh registration. Teardown
 * clears and finalizes again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "tests/platform/soap/SoapTestUtil.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/cargas/CargasTypes.h"
#include "services/cargas/LoadIntegration.h"
#include "services/cargas/LoadMessages.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/Register.h"

namespace {

using soap::Cat;
// Root of the data-contract namespaces; each row's namespace tail is appended to it to form a full
// XML namespace.
const std::string kRoot = "http://schemas.datacontract.org/2004/07/";

// Finalizing before registering lets the registration run again in the same process, since a
// second start without finalizing does nothing.
class LoadContractsTest : public ::testing::Test {
protected:
    void SetUp() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        // Restores the default namespace settings so that a change made elsewhere cannot alter the
        // registered namespaces.
        freight::Namespaces() = freight::NamespaceSettings();
        freight::FinalizeCargas();
        freight::RegisterCargas();
    }
    void TearDown() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        freight::FinalizeCargas();
    }
};

// The totals come only from type rows, while renamedElements holds only element rows that carry a
// non-empty XML name.
struct Summary {
    int types = 0, members = 0;
    std::map<std::string, int> perNamespace;
    std::map<std::string, std::string> renamedElements;  // element class -> its XML name
};

// Walks the rows in order and depends on each element row sitting directly after the type row it
// belongs to, since it compares against the row before it.
Summary Summarize(freight::RowList list) {
    Summary s;
    for (size_t r = 0; r < list.count; ++r) {
        const soap::TypeRow& row = list.rows[r];
        const soap::ClassRef& cls = row.cls();
        if (cls.element) {
            // Element rows with an empty XML name are counted nowhere.
            if (*row.xmlName) s.renamedElements[row.name] = row.xmlName;
            // The element class follows its type class, in the same namespace.
            EXPECT_EQ(cls.decl, list.rows[r - 1].cls().decl) << row.name;
            EXPECT_STREQ(row.nsTail, list.rows[r - 1].nsTail) << row.name;
            continue;
        }
        ++s.types;
        s.members += cls.decl->count;
        ++s.perNamespace[row.nsTail];
        // A type class is its XML name followed by a number.
        const std::string name = row.name, xml = row.xmlName;
        // A type row must be its XML name plus a purely numeric tail. For example, "Carga2" with
        // "Carga" passes, while "Carga" itself fails because it is not longer, and "CargaX1" fails
        // on the non-digit.
        EXPECT_TRUE(name.rfind(xml, 0) == 0 && name.size() > xml.size() &&
                    name.find_first_not_of("0123456789", xml.size()) == std::string::npos)
            << name;
    }
    return s;
}

// This is a prefix match on the first seven characters, so Booking2, BookingStatus2 and the other
// Booking* contracts all count.
bool IsBooking(const soap::ContractDecl& d) { return std::strncmp(d.name, "Booking", 7) == 0; }

TEST_F(LoadContractsTest, CountsNamesAndNamespaces) {
    Summary integration = Summarize(freight::CargasLoadIntegrationRows());
    EXPECT_EQ(integration.types, 40);
    EXPECT_EQ(integration.members, 581);
    // All 40 integration types share one namespace tail.
    EXPECT_EQ(integration.perNamespace, (std::map<std::string, int>{{"Dominio.ObjetosDeValor.WebService.Carga", 40}}));
    EXPECT_EQ(integration.renamedElements, (std::map<std::string, std::string>{
                                               {"Carga2", "Carga"}, {"CargaCancelamento2", "CargaCancelamento"},
                                               {"Pedido3", "Pedido"}, {"Protocolos2", "Protocolos"}}));
    EXPECT_EQ(freight::CargaIntegracao2::SoapTypeDecl().count, 269);

    Summary messages = Summarize(freight::CargasLoadMessageRows());
    EXPECT_EQ(messages.types, 33);
    EXPECT_EQ(messages.members, 330);
    const std::string ws = "Dominio.ObjetosDeValor.WebService";
    EXPECT_EQ(messages.perNamespace,
              (std::map<std::string, int>{{ws, 5}, {ws + ".CTe", 4}, {ws + ".Carga.Agrupamento", 3},
                                          {ws + ".Carga.Resumo", 3}, {ws + ".CargaCancelamento", 5},
                                          {ws + ".Carregamento.EncaixeRetira", 3}, {ws + ".GestaoPatio", 1},
                                          {ws + ".Pedido", 4}, {ws + ".Rest", 3}, {ws + ".Rest.Unilever", 2}}));
    EXPECT_EQ(messages.renamedElements, (std::map<std::string, std::string>{
                                            {"Pedido2", "Pedido"}, {"Pedido4", "Pedido"}, {"Produto2", "Produto"}}));
    EXPECT_EQ(freight::CTe4::SoapTypeDecl().count, 127);

    // "Pedido" names four contracts, one per namespace.
    auto& reg = soap::RemClassRegistry();
    // The same XML name "Pedido" resolves to a different numbered class in each namespace, shown
    // by the map from tail to class name.
    std::map<std::string, std::string> pedidos;
    for (const char* tail : {".Carga", ".Carga.Resumo", ".Carregamento.EncaixeRetira", ".Rest.Unilever"}) {
        const soap::TypeEntry* e = reg.FindByXml(kRoot + ws + tail, "Pedido", false);
        ASSERT_NE(e, nullptr) << tail;
        pedidos[tail] = e->name;
    }
    EXPECT_EQ(pedidos, (std::map<std::string, std::string>{{".Carga", "Pedido7"}, {".Carga.Resumo", "Pedido6"},
                                                           {".Carregamento.EncaixeRetira", "Pedido8"},
                                                           {".Rest.Unilever", "Pedido5"}}));
}

// Booking contracts are checked only for flags and kinds: every member is required, and they skip
// the order check. Every other contract must have optional members in strictly ascending byte
// order. Bool and enum members that are also nillable are counted across both lists.
TEST_F(LoadContractsTest, KindsAndMemberOrder) {
    int bookingClasses = 0, bookingMembers = 0, nullableValues = 0;
    for (freight::RowList list : {freight::CargasLoadIntegrationRows(), freight::CargasLoadMessageRows()}) {
        for (size_t r = 0; r < list.count; ++r) {
            const soap::ClassRef& cls = list.rows[r].cls();
            if (cls.element) continue;
            const soap::ContractDecl& d = *cls.decl;
            for (int i = 0; i < d.count; ++i) {
                const soap::MemberDecl& m = d.members[i];
                // Texts, nested contracts and arrays are the kinds that can be written as nil.
                const bool objectLike = m.cat == Cat::Text || m.cat == Cat::Object || soap::IsArrayCat(m.cat);
                if (IsBooking(d)) {
                    // Required only: texts and contracts nillable, integers and date-times not.
                    EXPECT_EQ(m.flags, objectLike ? soap::kFlag_ReqNil : soap::kFlag_Req) << d.name << "." << m.name;
                    EXPECT_TRUE(objectLike || m.cat == Cat::Int || m.cat == Cat::DateTime) << d.name << "." << m.name;
                    // Leaving here skips the order check, which is why booking members may keep a
                    // non-alphabetical order.
                    continue;
                }
                EXPECT_TRUE(soap::IsOptional(m.flags)) << d.name << "." << m.name;
                if (objectLike) {
                    EXPECT_EQ(m.flags, soap::kFlag_OptNil) << d.name << "." << m.name;
                }
                // Only bool and enum members can reach this count, and only when their flags are
                // optional and nillable.
                if ((m.cat == Cat::Bool || m.cat == Cat::Enum) && m.flags == soap::kFlag_OptNil) ++nullableValues;
                // Ordinal order of the names: capitals before small letters.
                if (i > 0) {
                    // strcmp compares bytes, so "Zona" sorts before "acao" ('Z' 0x5A < 'a' 0x61).
                    // A duplicate name gives 0 and fails.
                    EXPECT_LT(std::strcmp(d.members[i - 1].name, m.name), 0) << d.name << "." << m.name;
                }
            }
            if (IsBooking(d)) {
                ++bookingClasses;
                bookingMembers += d.count;
            }
        }
    }
    EXPECT_EQ(bookingClasses, 10);
    EXPECT_EQ(bookingMembers, 56);
    EXPECT_EQ(nullableValues, 16);
    // The booking family keeps the service's order.
    const soap::ContractDecl& booking = freight::Booking2::SoapTypeDecl();
    EXPECT_STREQ(booking.members[0].name, "ProtocolReferenceIntegration");
    EXPECT_STREQ(booking.members[7].name, "Container");
}

// Skips past the end of the XML declaration and then the root's opening tag, and stops at the last
// "</" (the root's closing tag). For example, `<?xml ...?><Booking2 ...><A/></Booking2>` yields
// "<A/>".
std::string Body(const std::string& doc) {
    size_t open = doc.find('>', doc.find("?>") + 2) + 1;
    return soaptest::LocalForm(doc.substr(open, doc.rfind("</") - open));
}

TEST_F(LoadContractsTest, BookingMembersAlwaysTravel) {
    // Never assigned: every member is written, contracts as nil.
    freight::Booking2 booking;
    // An unset text becomes an empty element, an unset integer becomes 0, and an unset contract
    // becomes a nil element.
    EXPECT_EQ(Body(soap::WriteDocument(booking)),
              "<ProtocolReferenceIntegration/><ClientReference/><Reference/><ModeOfTransport>0</ModeOfTransport>"
              "<TypeOfTransport>0</TypeOfTransport><Status xsi:nil=\"true\"/><Portage xsi:nil=\"true\"/>"
              "<Container xsi:nil=\"true\"/>");
    freight::BookingPortageCargoDetails2 details;
    // An unassigned required integer is still written, with the value 0.
    EXPECT_NE(soaptest::LocalForm(soap::WriteDocument(details)).find("><TotalNumberOfPackages>0</TotalNumberOfPackages></"), std::string::npos)
        << soap::WriteDocument(details);

    // A required date-time without a value cannot travel.
    auto status = std::make_unique<freight::BookingStatus2>();
    status->SetStatusAir(std::make_unique<freight::BookingStatusAir2>());
    booking.SetStatus(std::move(status));
    try {
        soap::WriteDocument(booking);
        FAIL() << "written without StatusDateTime";
    } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find("StatusDateTime of BookingStatusAir2"), std::string::npos) << e.what();
    }
    booking.Status()->StatusAir()->SetStatusDateTime(std::make_unique<soap::TXSDateTime>("2026-03-01T08:30:00-03:00"));
    booking.SetReference("BK-9");
    const std::string xml = soap::WriteDocument(booking);
    // The unset enum is written as 0, the absent StatusMaritme as nil, and the unset StatusCode as
    // an empty element.
    EXPECT_NE(soaptest::LocalForm(xml).find("<Status><ShipmentStatus>0</ShipmentStatus><StatusMaritme xsi:nil=\"true\"/><StatusAir>"
                       "<StatusCode/><StatusDateTime>2026-03-01T08:30:00-03:00</StatusDateTime>"),
              std::string::npos)
        << xml;
    auto back = soap::ReadDocument(xml);
    // This dynamic_cast on a reference throws std::bad_cast if the document reads back as another
    // class.
    auto& read = dynamic_cast<freight::Booking2&>(*back);
    EXPECT_EQ(read.Reference(), "BK-9");
    ASSERT_NE(read.Status(), nullptr);
    // A nil contract element reads back as a null pointer.
    EXPECT_EQ(read.Status()->StatusMaritme(), nullptr);
    EXPECT_EQ(read.Status()->StatusAir()->StatusDateTime()->ToXS(), "2026-03-01T08:30:00-03:00");
}

// Filled by Record while an observer is installed, in the order the objects are destroyed.
std::vector<const soap::TRemotable*> g_destroyed;
void Record(const soap::TRemotable* p) { g_destroyed.push_back(p); }

template <class T>
const T* Keep(std::unique_ptr<T>& p, std::vector<const soap::TRemotable*>& order) {
    order.push_back(p.get());
    return p.get();
}

TEST_F(LoadContractsTest, DestructionOrderAndOptionalMembers) {
    // Trailers are freed in array order, each with its own trailers first.
    std::vector<const soap::TRemotable*> expected;
    // Builds the vehicle with trailers [first (holding inner), null, second]. The expected
    // destruction order is inner, first, second and then vehicle: children before their owner, and
    // siblings in array order.
    auto vehicle = std::make_unique<freight::Veiculo3>();
    {
        auto first = std::make_unique<freight::Veiculo3>();
        auto inner = std::make_unique<freight::Veiculo3>();
        auto second = std::make_unique<freight::Veiculo3>();
        inner->SetPlaca("INR-0001");
        expected = {inner.get(), first.get(), second.get(), vehicle.get()};
        freight::ArrayOfVeiculo innerList;
        innerList.Add(std::move(inner));
        first->SetReboques(std::move(innerList));
        freight::ArrayOfVeiculo list;
        list.Add(std::move(first));
        list.Add(nullptr);  // an empty slot is skipped
        list.Add(std::move(second));
        vehicle->SetReboques(std::move(list));
    }
    // In the written XML, the null slot appears as a nil Veiculo, and second appears as an empty
    // Veiculo because none of its optional members are set.
    const std::string xml = soaptest::LocalForm(soap::WriteDocument(*vehicle));
    EXPECT_NE(xml.find("<Reboques><Veiculo><Reboques><Veiculo><Placa>INR-0001</Placa></Veiculo></Reboques></Veiculo>"
                       "<Veiculo xsi:nil=\"true\"/><Veiculo></Veiculo></Reboques>"),
              std::string::npos)
        << xml;
    g_destroyed.clear();
    // The observer is installed only around the reset, so only these destructions are recorded.
    soap::SetDestroyObserver(&Record);
    vehicle.reset();
    soap::SetDestroyObserver(nullptr);
    EXPECT_EQ(g_destroyed, expected);

    // Two arrays of one type: the elements of CTe go before those of NFSe.
    auto pedido = std::make_unique<freight::Pedido6>();
    freight::ArrayOfDocumento cte, nfse;
    cte.Add(std::make_unique<freight::Documento2>());
    nfse.Add(std::make_unique<freight::Documento2>());
    // These raw pointers are taken before the moves, so the test relies on the moves keeping the
    // same objects.
    expected = {cte[0], nfse[0], pedido.get()};
    // NFSe is assigned before CTe, yet CTe's element must be freed first, so destruction does not
    // follow assignment order.
    pedido->SetNFSe(std::move(nfse));
    pedido->SetCTe(std::move(cte));
    g_destroyed.clear();
    soap::SetDestroyObserver(&Record);
    pedido.reset();
    soap::SetDestroyObserver(nullptr);
    EXPECT_EQ(g_destroyed, expected);

    // Optional members travel only once assigned.
    freight::AtualizacaoStatusEtapa2 etapa;
    EXPECT_EQ(Body(soap::WriteDocument(etapa)), "");
    // Assigning even an empty string marks the member as set, so it is then written as an empty
    // element.
    etapa.SetStatus("");
    EXPECT_EQ(Body(soap::WriteDocument(etapa)), "<Status/>");
}

// The widest contract reads each text member once, the last of its members as the first; one
// given twice is refused, naming it.
TEST_F(LoadContractsTest, EveryMemberOfTheWidestContractComesOnce) {
    // GetByName is looked up by namespace key and class name, and the contract's declaration is
    // reached through its class reference.
    const soap::TypeEntry& type = soap::RemClassRegistry().GetByName("freight", "CargaIntegracao2");
    const soap::ContractDecl& d = *type.classRef->decl;
    // Requires more than 128 members, so the loop below reaches member indexes past 128.
    ASSERT_GT(d.count, 128);
    // Wraps the given members in the type's root element, with the type namespace as the default
    // namespace, so the unprefixed member elements fall in that namespace.
    auto document = [&](const std::string& members) {
        return "<" + std::string(type.xmlName) + " xmlns=\"" + std::string(type.ns) + "\">" + members + "</" + std::string(type.xmlName) + ">";
    };
    int checked = 0;
    for (int i = 0; i < d.count; ++i) {
        // Only text members are exercised, since each can carry the same literal value "v".
        if (d.members[i].cat != Cat::Text) continue;
        const std::string name = d.members[i].name, element = "<" + name + ">v</" + name + ">";
        auto once = soap::ReadDocument(document(element));
        // SlotText is indexed by declaration position, the same index i used to pick the member.
        EXPECT_EQ(static_cast<soap::Contract&>(*once).SlotText(i), "v") << name;
        try {
            soap::ReadDocument(document(element + element));
            ADD_FAILURE() << name << " read twice";
        } catch (const soap::Error& e) {
            // The error must name both the member and the contract, and give the reason.
            EXPECT_NE(std::string(e.what()).find("Member " + name + " of " + d.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("the member is given twice"), std::string::npos) << e.what();
        }
        ++checked;
    }
    // At least 65 text members must have been exercised.
    EXPECT_GT(checked, 64);
}

}  // namespace
