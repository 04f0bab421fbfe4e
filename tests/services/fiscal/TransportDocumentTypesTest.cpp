/*
 * Checks that the type rows of three document clients (waybill, manifest and invoice) register the
 * expected entries in the SOAP class registry next to the cargo client's interface. SetUp clears
 * both registries and the log, resets namespace settings and registers each client's rows with
 * logging on. It keeps one log per client in logs_, in kClients order, then registers the cargo
 * client; TearDown clears everything again. The tests compare counts and exact registration calls
 * against kClients, check member flags and declared types, and check how enumerations are written.
 * They also check that every registered class reads back what it writes.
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
#include "services/fiscal/cte/CTeTypes.h"
#include "services/fiscal/mdfe/MDFeTypes.h"
#include "services/fiscal/nfe/NFeTypes.h"
#include "tests/platform/soap/SoapTestUtil.h"

namespace {

// Prefix joined with dotted names to build the expected namespace strings in the registration-call
// test.
const std::string kRoot = "http://schemas.datacontract.org/2004/07/";

// Expected registration counts for one client. itemNames is the number of array members across its
// type classes, and each of them gets one RegisterExternalPropName call.
struct Client {
    const char* name;
    freight::RowList (*rows)();
    size_t enums, arrays, typeClasses, itemNames;
};
// Order matters: SetUp fills logs_ in this order, so logs_[0] is the waybill log and logs_[1] the
// manifest log.
const Client kClients[] = {
    {"waybill", freight::CTeTypeRows, 10, 11, 36, 12},
    {"manifest", freight::MDFeTypeRows, 2, 4, 11, 9},
    {"invoice", freight::NFeTypeRows, 2, 5, 14, 4},
};

// The own types of the three clients registered by their rows, with the cargo client's.
class TransportDocumentTypesTest : public ::testing::Test {
protected:
    // The cargo client registers its interface too: both registries start and end empty, so
    // that each test registers it again in one process.
    void SetUp() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        soap::ClearRegistryLog();
        // Namespace settings go back to their defaults so one test's changes cannot reach the next
        // test's registrations.
        freight::Namespaces() = freight::NamespaceSettings();
        freight::FinalizeCargas();
        // Logging stays on only around the three clients' rows, so the cargo client's registration
        // further down leaves no lines in logs_.
        soap::SetRegistryLogging(true);
        for (const Client& c : kClients) {
            freight::RowList l = c.rows();
            soap::RegisterTypeRows(l.rows, l.count, &freight::NamespaceOf);
            // Each log is copied and then cleared, so every client's entry holds only its own
            // calls.
            logs_.push_back(soap::RegistryLog());
            soap::ClearRegistryLog();
        }
        soap::SetRegistryLogging(false);
        freight::RegisterCargas();
    }
    void TearDown() override {
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        freight::FinalizeCargas();
    }
    static const soap::TypeEntry& Type(const char* name) { return soap::RemClassRegistry().GetByName("freight", name); }
    // Searches the declared members in order and throws soap::Error naming the class and member,
    // so a missing member fails the test with a message.
    static const soap::MemberDecl& Member(const char* cls, const char* member) {
        const soap::ContractDecl& d = *Type(cls).classRef->decl;
        for (int i = 0; i < d.count; ++i)
            if (std::string_view(d.members[i].name) == member) return d.members[i];
        throw soap::Error(std::string(cls) + " has no member " + member);
    }
    // Type classes the rows of the three clients declare.
    static std::vector<const soap::ContractDecl*> OwnTypeClasses() {
        std::vector<const soap::ContractDecl*> out;
        for (const Client& c : kClients) {
            freight::RowList l = c.rows();
            // Element-class rows are skipped, so the member total in MemberKinds counts type
            // classes alone.
            for (size_t i = 0; i < l.count; ++i)
                if (l.rows[i].kind == soap::TypeRow::Class && !l.rows[i].cls().element)
                    out.push_back(l.rows[i].cls().decl);
        }
        return out;
    }
    // One registration log per client in kClients order; each line is the text of one call, such
    // as "RegisterXSClass(...)".
    std::vector<std::vector<std::string>> logs_;
};

TEST_F(TransportDocumentTypesTest, EachClientRegistersItsOwnTypes) {
    for (size_t k = 0; k < std::size(kClients); ++k) {
        const Client& c = kClients[k];
        SCOPED_TRACE(c.name);
        std::map<std::string, size_t> calls;
        size_t enums = 0, arrays = 0, types = 0, elements = 0, arrayMembers = 0;
        freight::RowList l = c.rows();
        std::set<std::pair<std::string, std::string>> typeIdentities;
        for (size_t i = 0; i < l.count; ++i) {
            const soap::TypeRow& r = l.rows[i];
            const soap::TypeEntry& e = Type(r.name);
            if (r.kind == soap::TypeRow::Enumeration) ++enums;
            if (r.kind == soap::TypeRow::Array) ++arrays;
            if (r.kind != soap::TypeRow::Class) continue;
            if (!e.element) {
                ++types;
                // Records the namespace and XML name so a later element row can be checked against
                // an identity already seen.
                typeIdentities.emplace(e.ns, e.xmlName);
                const soap::ContractDecl& d = *e.classRef->decl;
                // IsArrayCat yields 0 or 1, so this counts the array members that each need an
                // item name.
                for (int m = 0; m < d.count; ++m) arrayMembers += soap::IsArrayCat(d.members[m].cat);
                // The type class bears the XML name and a number.
                EXPECT_TRUE(e.name.size() > e.xmlName.size() && e.name.rfind(e.xmlName, 0) == 0) << e.name;
            } else {
                ++elements;
                // The element class comes after the type class of its identity.
                EXPECT_TRUE(typeIdentities.count({std::string(e.ns), std::string(e.xmlName)})) << e.name;
            }
        }
        // Keeps only the function name before '(', so a line like "RegisterXSInfo(ArrayOfPedido5,
        // ...)" counts under "RegisterXSInfo".
        for (const std::string& line : logs_[k]) ++calls[line.substr(0, line.find('('))];
        EXPECT_EQ(enums, c.enums);
        EXPECT_EQ(arrays, c.arrays);
        EXPECT_EQ(types, c.typeClasses);
        EXPECT_EQ(elements, c.typeClasses);
        EXPECT_EQ(arrayMembers, c.itemNames);
        // Each enumeration and each array makes one RegisterXSInfo call, and each type class makes
        // two RegisterXSClass calls, one for itself and one for its element class. For the waybill
        // that is 21, 72 and 12; map equality also rejects any other call name.
        EXPECT_EQ(calls, (std::map<std::string, size_t>{{"RegisterXSInfo", c.enums + c.arrays},
                                                       {"RegisterXSClass", 2 * c.typeClasses},
                                                       {"RegisterExternalPropName", c.itemNames}}));
    }
    // With the cargo client's, every name of the scope is distinct regardless of letter case.
    std::set<std::string> folded;
    for (auto* e : soap::RemClassRegistry().Entries()) {
        std::string f(e->name);
        // The character is converted through unsigned char so that tolower never receives a
        // negative value.
        std::transform(f.begin(), f.end(), f.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // insert returns false for a name already folded, which flags two names that differ only
        // in case.
        EXPECT_TRUE(folded.insert(f).second) << e->name;
    }
}

TEST_F(TransportDocumentTypesTest, RegistrationCallsOfNamesThatDifferFromTheirXmlNames) {
    // Matches a whole log line exactly, arguments included.
    auto has = [](const std::vector<std::string>& log, const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    const std::string ws = kRoot + "Dominio.ObjetosDeValor.WebService.CTe";
    const std::string oc = kRoot + "Dominio.ObjetosDeValor.WebService.Ocorrencia";
    const std::string mdfe = kRoot + "Dominio.ObjetosDeValor.MDFe";
    // A numbered type class registers with its XML name as the fourth argument. StreamBody
    // registers with an empty one.
    for (const std::string& line : std::vector<std::string>{
             "RegisterXSClass(CTeComplementar4, \"" + ws + "\", \"CTeComplementar4\", \"CTeComplementar\", False, ocDefault)",
             "RegisterXSClass(CTeComplementar3, \"" + ws + "\", \"CTeComplementar3\", \"CTeComplementar\", False, ocDefault)",
             "RegisterXSInfo(ArrayOfPedido5, \"" + oc + "\", \"ArrayOfPedido5\", \"ArrayOfPedido\")",
             "RegisterXSClass(Pedido9, \"" + oc + "\", \"Pedido9\", \"Pedido\", False, ocDefault)",
             "RegisterXSInfo(StreamBody, \"http://schemas.microsoft.com/Message\", \"StreamBody\", \"\")",
             "RegisterExternalPropName(Ocorrencia2, \"Pedidos\", \"[ArrayItemName=\"Pedido\"]\")",
         })
        EXPECT_TRUE(has(logs_[0], line)) << line;
    for (const std::string& line : std::vector<std::string>{
             "RegisterXSInfo(ArrayOfValePedagio2, \"" + mdfe + "\", \"ArrayOfValePedagio2\", \"ArrayOfValePedagio\")",
             "RegisterXSClass(ValePedagio3, \"" + mdfe + "\", \"ValePedagio3\", \"ValePedagio\", False, ocDefault)",
             "RegisterExternalPropName(MDFeManual2, \"ProtocolosDasCargas\", \"[ArrayItemName=\"int\"]\")",
         })
        EXPECT_TRUE(has(logs_[1], line)) << line;
    // The waybill client's first type class: its item name right after it, then five arrays,
    // then its element class.
    const std::vector<std::string> first(logs_[0].begin() + 2, logs_[0].begin() + 10);
    EXPECT_EQ(first[0], "RegisterXSClass(CamposCCe2, \"" + ws + "\", \"CamposCCe2\", \"CamposCCe\", False, ocDefault)");
    EXPECT_EQ(first[1], "RegisterExternalPropName(CamposCCe2, \"CampoCCe\", \"[ArrayItemName=\"CampoCCe\"]\")");
    // Compares only the 34-character prefix, so the array's numbered suffix and its arguments are
    // not pinned.
    EXPECT_EQ(first[2].substr(0, 34), "RegisterXSInfo(ArrayOfCTeAverbacao");
    // The element class registers under its bare XML name with an empty fourth argument, unlike
    // the type class at first[0].
    EXPECT_EQ(first[7], "RegisterXSClass(CamposCCe, \"" + ws + "\", \"CamposCCe\", \"\", False, ocDefault)");
    // Same XML name, distinct identities.
    EXPECT_NE(Type("ArrayOfValePedagio2").ns, Type("ArrayOfValePedagio").ns);
}

TEST_F(TransportDocumentTypesTest, MemberKinds) {
    // Every member is optional; texts, contracts and arrays are nillable too; of the other
    // kinds only these are nillable.
    const std::set<std::string> nillableValues = {
        "CCe2.DataEmissao", "CCe2.DataRetornoSefaz", "CTeFatura2.DataEmissaoFatura", "CTeFatura2.SituacaoFatura",
        "Faturas2.DataEmissaoFatura", "Faturas2.SituacaoFatura", "ApoliceSeguro2.DataUltimoAlerta",
        "DadosAverbacao2.DataRetorno", "DadosAverbacao2.Percentual", "ValePedagio4.TipoCompra",
    };
    std::set<std::string> found;
    size_t members = 0;
    for (const soap::ContractDecl* d : OwnTypeClasses()) {
        for (int i = 0; i < d->count; ++i) {
            const soap::MemberDecl& m = d->members[i];
            const std::string name = std::string(d->name) + "." + m.name;
            ++members;
            ASSERT_TRUE(soap::IsOptional(m.flags)) << name;
            // Text, contract and array members must always be nillable; any other nillable member
            // is collected and must match nillableValues exactly.
            const bool alwaysNil = m.cat == soap::Cat::Text || m.cat == soap::Cat::Object || soap::IsArrayCat(m.cat);
            if (alwaysNil) {
                EXPECT_TRUE(soap::IsNillable(m.flags)) << name;
            } else if (soap::IsNillable(m.flags)) {
                found.insert(name);
            }
        }
    }
    EXPECT_EQ(found, nillableValues);
    // Total number of members declared across the own type classes of all three clients.
    EXPECT_EQ(members, 336u);
    // Spellings and types as the service declares them.
    EXPECT_STREQ(Member("DadosAverbacao2", "SeguradoraAverbacao").type, "IntegradoraAverbacao");
    EXPECT_STREQ(Member("ApoliceSeguro2", "SeguradoraAverbacao").type, "SeguradoraAverbacao");
    EXPECT_EQ(Member("DadosAverbacao2", "NummeroBooking").cat, soap::Cat::Text);
    EXPECT_EQ(Member("RetornoIntegracaoPagamento2", "ProtolocoIntegracao").cat, soap::Cat::Int);
    const soap::ContractDecl& averbacao = *Type("DadosAverbacao2").classRef->decl;
    // The last declared member must be this one, so member order follows the declaration.
    EXPECT_STREQ(averbacao.members[averbacao.count - 1].name, "tentativasIntegracao");
    EXPECT_STREQ(Member("MDFeAquaviario2", "TransportadoraEmitente").type, "Empresa4");
    EXPECT_STREQ(Member("MDFe2", "TransportadoraEmitente").type, "Empresa3");
    // Flags equal kFlag_Opt alone: this member is optional but not nillable.
    EXPECT_EQ(Member("RetornoOfStatusMDFeCgwIm_SdB2", "Objeto").flags, soap::kFlag_Opt);
    EXPECT_EQ(Member("DadosNotaFiscal2", "Serie").cat, soap::Cat::Text);
    EXPECT_STREQ(Member("PaginacaoOfNotaFiscal6G1AQy_Sx2", "Itens").type, "ArrayOfNotaFiscal2");
}

TEST_F(TransportDocumentTypesTest, AnEnumerationIsWrittenOnceSetWhateverItsValue) {
    freight::CTeFatura2 fatura;
    freight::ValePedagio4 vale;
    freight::NotaFiscalChave2 chave;
    // Each freshly constructed object must write none of the three enumeration tags, since none of
    // them has been set yet.
    for (const soap::Contract* c : {static_cast<const soap::Contract*>(&fatura), static_cast<const soap::Contract*>(&vale),
                                    static_cast<const soap::Contract*>(&chave)}) {
        std::string xml = soaptest::LocalForm(soap::WriteDocument(*c));
        EXPECT_EQ(xml.find("<SituacaoFatura"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<TipoCompra"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<Status"), std::string::npos) << xml;
    }
    fatura.SetSituacaoFatura(freight::SituacaoFatura::EmAntamento);
    vale.SetTipoCompra(freight::TipoCompraValePedagio::Nenhum);
    // Setting any value, including one named Nenhum, makes the element appear in the written XML.
    chave.SetStatus(freight::StatusNfe::Autorizado);
    EXPECT_NE(soaptest::LocalForm(soap::WriteDocument(fatura)).find("<SituacaoFatura>EmAntamento</SituacaoFatura>"), std::string::npos);
    EXPECT_NE(soaptest::LocalForm(soap::WriteDocument(vale)).find("<TipoCompra>Nenhum</TipoCompra>"), std::string::npos);
    EXPECT_NE(soaptest::LocalForm(soap::WriteDocument(chave)).find("<Status>Autorizado</Status>"), std::string::npos);
    // Reading back marks the set enumeration as specified and restores its value; Viagem, never
    // set, stays unspecified.
    auto back = soap::ReadDocument(soap::WriteDocument(fatura));
    auto& read = dynamic_cast<freight::CTeFatura2&>(*back);
    EXPECT_TRUE(read.FSituacaoFatura_Specified());
    EXPECT_EQ(read.SituacaoFatura(), freight::SituacaoFatura::EmAntamento);
    EXPECT_FALSE(read.FViagem_Specified());
}

// Every own class, filled in every member whose type is registered, reads back as written;
// so does each element class.
TEST_F(TransportDocumentTypesTest, EveryClassReadsBackWhatItWrites) {
    size_t checked = 0;
    for (const Client& c : kClients) {
        freight::RowList l = c.rows();
        for (size_t i = 0; i < l.count; ++i) {
            if (l.rows[i].kind != soap::TypeRow::Class) continue;
            const soap::ClassRef& cls = l.rows[i].cls();
            // unique_ptr owns the created object, so it is freed whichever way the iteration ends.
            std::unique_ptr<soap::TRemotable> made(cls.create());
            auto& object = dynamic_cast<soap::Contract&>(*made);
            // Fills every member whose type is registered, passing the row index and 2 as
            // arguments.
            soaptest::FillAll(object, static_cast<int>(i), 2);
            std::string xml = soap::WriteDocument(object);
            auto back = soap::ReadDocument(xml);
            // Read through the element class of the contract's identity.
            auto& read = dynamic_cast<const soap::Contract&>(*back);
            // ASSERT stops the test here, because DeepEqual against an object of another
            // declaration would not be meaningful.
            ASSERT_EQ(&read.Declaration(), cls.decl) << l.rows[i].name;
            std::string where;
            EXPECT_TRUE(soaptest::DeepEqual(object, read, &where))
                << l.rows[i].name << ": " << where << "\n" << xml;
            ++checked;
        }
    }
    // One check per type-class row and one per element-class row: 2 × (36 + 11 + 14) = 122.
    EXPECT_EQ(checked, 2u * (36 + 11 + 14));
}

TEST_F(TransportDocumentTypesTest, StreamBodyIsAByteArrayInTheMessageNamespace) {
    const soap::TypeEntry& stream = Type("StreamBody");
    EXPECT_EQ(stream.kind, soap::TypeEntry::Array);
    EXPECT_EQ(stream.arrayDecl->item, soap::Cat::Byte);
    EXPECT_EQ(stream.ns, freight::MessageNamespace());
    // Checked at compile time: StreamBody is the same type as the byte array, not a wrapper around
    // it.
    static_assert(std::is_same_v<freight::StreamBody, soap::ByteArray>);
}

}  // namespace
