/*
 * Checks the generated contract classes against the serializer and their ownership rules. Setters
 * mark a member as specified, even when they are given an empty value, and only specified or
 * required members are written. A required or non-nillable member with no value makes writing
 * throw soap::Error naming the member and class. Setters take objects by unique_ptr; replaced and
 * owned objects are freed in a fixed order that a destroy observer records into g_destroyed. The
 * fixture resets the type registries, registers the test service and installs the observer before
 * each test, then removes the observer afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/soap/Serializer.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/platform/soap/TestTypes.h"

using namespace soaptest;

namespace {

// Addresses of freed contracts, in the order they were freed; cleared in SetUp so each test sees
// only its own.
std::vector<const soap::TRemotable*> g_destroyed;
void Record(const soap::TRemotable* p) { g_destroyed.push_back(p); }

class ContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing before registering leaves only the test service's types, which ReadDocument
        // maps back to classes.
        ClearRegistries();
        RegisterTestService();
        g_destroyed.clear();
        soap::SetDestroyObserver(&Record);
    }
    void TearDown() override {
        // Unset first, so contracts freed after this test are not recorded into g_destroyed.
        soap::SetDestroyObserver(nullptr);
        ClearRegistries();
    }
    static std::string Body(const soap::Contract& c) {
        std::string xml = soap::WriteDocument(c);
        // Searching for "<" from offset 5 passes over a leading "<?xml" declaration. The next ">"
        // ends the root's start tag, and the last "</" starts the root's end tag, so an empty
        // contract yields "".
        size_t open = xml.find('>', xml.find("<", 5)) + 1;  // end of the root's start tag
        return LocalForm(xml.substr(open, xml.rfind("</") - open));
    }
};

TEST_F(ContractTest, NewContractWritesNoMember) {
    Pedido2 p;
    EXPECT_EQ(Body(p), "");
    EXPECT_FALSE(p.FNota_Specified());
    // Reading the enum without setting it gives its first value; the flag stays false, which is
    // why nothing is written.
    EXPECT_EQ(p.Cor(), Cor::Azul);  // the first value
    EXPECT_EQ(p.Item(), nullptr);
    EXPECT_EQ(p.Itens().size(), 0u);
}

TEST_F(ContractTest, AssigningEmptyValuesSetsFlags) {
    struct Case {
        const char* name;
        void (*assign)(Pedido2&);
        bool (*flag)(const Pedido2&);
        const char* written;
    };
    // Each case assigns the empty value of its kind. Each one is still flagged and written: an
    // empty element for text, xsi:nil for a null object, and explicit 0, false and Azul.
    const Case cases[] = {
        {"empty text", [](Pedido2& p) { p.SetNota(""); }, [](const Pedido2& p) { return p.FNota_Specified(); }, "<Nota/>"},
        {"zero", [](Pedido2& p) { p.SetId(0); }, [](const Pedido2& p) { return p.FId_Specified(); }, "<Id>0</Id>"},
        {"false", [](Pedido2& p) { p.SetAtivo(false); }, [](const Pedido2& p) { return p.FAtivo_Specified(); },
         "<Ativo>false</Ativo>"},
        {"no object", [](Pedido2& p) { p.SetItem(nullptr); }, [](const Pedido2& p) { return p.FItem_Specified(); },
         "<Item xsi:nil=\"true\"/>"},
        {"empty array", [](Pedido2& p) { p.SetItens(ArrayOfItem()); },
         [](const Pedido2& p) { return p.FItens_Specified(); }, "<Itens></Itens>"},
        {"first enum value", [](Pedido2& p) { p.SetCor(Cor::Azul); }, [](const Pedido2& p) { return p.FCor_Specified(); },
         "<Cor>Azul</Cor>"},
    };
    for (const Case& c : cases) {
        Pedido2 p;
        c.assign(p);
        EXPECT_TRUE(c.flag(p)) << c.name;
        EXPECT_EQ(Body(p), c.written) << c.name;
        c.assign(p);  // assigning again keeps it set; nothing clears a flag
        EXPECT_TRUE(c.flag(p)) << c.name;
    }
}

TEST_F(ContractTest, OptionalNotNillableWithoutObjectIsAnError) {
    Pedido2 p;
    p.SetValor(nullptr);
    try {
        soap::WriteDocument(p);
        FAIL() << "written";
    } catch (const soap::Error& e) {
        // Only the "member of class" part of the message is checked, not its full wording.
        EXPECT_NE(std::string(e.what()).find("Valor of Pedido2"), std::string::npos) << e.what();
    }
}

// Required members are written even when never set: Quantidade as 0, Navio as empty and Detalhe as
// nil. Partida has no such form, so writing throws until it is set.
TEST_F(ContractTest, RequiredMembersAlwaysWritten) {
    Reserva2 r;
    try {
        soap::WriteDocument(r);
        FAIL() << "a required date-time without value was written";
    } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Partida of Reserva2"), std::string::npos) << e.what();
    }
    r.SetPartida(std::make_unique<soap::TXSDateTime>("2025-01-02T03:04:05Z"));
    EXPECT_EQ(Body(r),
              "<Quantidade>0</Quantidade><Navio/><Detalhe xsi:nil=\"true\"/><Partida>2025-01-02T03:04:05Z</Partida>");
}

TEST_F(ContractTest, ReplacedObjectFreedAtOnce) {
    auto p = std::make_unique<Pedido2>();
    auto first = std::make_unique<Item2>();
    auto second = std::make_unique<Item2>();
    const soap::TRemotable* a = first.get();
    const soap::TRemotable* b = second.get();
    p->SetItem(std::move(first));
    p->SetItem(std::move(second));
    // Setting the second Item frees the first at once, not when the contract is freed.
    EXPECT_EQ(g_destroyed, std::vector<const soap::TRemotable*>{a});
    EXPECT_EQ(p->Item(), b);
    g_destroyed.clear();
    p.reset();
    // Two entries: the held Item b first, then the contract itself.
    ASSERT_EQ(g_destroyed.size(), 2u);
    EXPECT_EQ(g_destroyed[0], b);
}

TEST_F(ContractTest, DestroyOrderArraysFirstThenObjects) {
    auto p = std::make_unique<Pedido2>();
    ArrayOfItem items;
    items.Add(std::make_unique<Item2>());
    items.Add(nullptr);  // an empty slot is skipped
    items.Add(std::make_unique<Item2>());
    const soap::TRemotable* i0 = items[0];
    const soap::TRemotable* i2 = items[2];
    p->SetItens(std::move(items));
    EXPECT_EQ(items.size(), 0u);  // moved in, not shared
    p->SetValor(std::make_unique<soap::TXSDecimal>("1.5"));
    p->SetItem(std::make_unique<Item2>());
    p->SetData(std::make_unique<soap::TXSDateTime>("2020-01-01T00:00:00"));
    const soap::TRemotable* valor = p->Valor();
    const soap::TRemotable* item = p->Item();
    const soap::TRemotable* data = p->Data();
    const soap::TRemotable* self = p.get();
    p.reset();
    // Arrays of contracts first, then objects in member order (Data, Item, Valor), then the contract.
    EXPECT_EQ(g_destroyed, (std::vector<const soap::TRemotable*>{i0, i2, data, item, valor, self}));
}

TEST_F(ContractTest, PuttingBackTheElementASlotHoldsKeepsIt) {
    auto p = std::make_unique<Pedido2>();
    ArrayOfItem items;
    items.Add(std::make_unique<Item2>());
    items[0]->SetCodigo(7);
    p->SetItens(std::move(items));
    // The slot is given back the pointer it already holds; Set must not free it, or the element
    // would be freed while still in use and freed again with the contract.
    p->Itens().Set(0, std::unique_ptr<Item2>(p->Itens()[0]));
    EXPECT_TRUE(g_destroyed.empty());
    EXPECT_EQ(p->Itens()[0]->Codigo(), 7);
    p.reset();
    EXPECT_EQ(g_destroyed.size(), 2u);  // the element and the contract, once each
}

TEST_F(ContractTest, DeepTreesAreFreedWithoutExhaustingTheStack) {
    auto root = std::make_unique<Pedido2>();
    ArrayOfItem items;
    items.Add(std::make_unique<Item2>());
    Item2* tip = items[0];
    root->SetItens(std::move(items));
    // A chain of 200000 Filho links below one array element. Freeing it must not recurse once per
    // level.
    for (int k = 0; k < 200000; ++k) {
        auto next = std::make_unique<Item2>();
        Item2* n = next.get();
        tip->SetFilho(std::move(next));
        tip = n;
    }
    root.reset();
    // Root + first item + 200000 children = 200002, and the set check shows each one was freed
    // exactly once.
    EXPECT_EQ(g_destroyed.size(), 200002u);
    EXPECT_EQ(std::set<const soap::TRemotable*>(g_destroyed.begin(), g_destroyed.end()).size(), 200002u);
}

// The storage of contracts is kept per thread: contracts made on one thread are freed on
// another, and at a thread's exit after that thread's storage is gone.
TEST_F(ContractTest, ContractsOutliveTheThreadThatMadeThem) {
    // Each call makes 102 objects: 100 items, one decimal and the contract.
    auto make = [] {
        auto p = std::make_unique<Pedido2>();
        ArrayOfItem items;
        for (int k = 0; k < 100; ++k) {
            items.Add(std::make_unique<Item2>());
            items[k]->SetCodigo(k);
        }
        p->SetItens(std::move(items));
        p->SetValor(std::make_unique<soap::TXSDecimal>("2.5"));
        return p;
    };
    std::unique_ptr<Pedido2> made;
    std::thread([&] { made = make(); }).join();
    std::thread([&] {
        thread_local std::unique_ptr<Pedido2> atExit;  // freed after this thread's storage
        atExit = std::move(made);
        // Three made and freed here (3 × 102), plus atExit's 102 and the added Item freed at this
        // thread's exit, give 4 × 102 + 1.
        for (int round = 0; round < 3; ++round) make().reset();
        EXPECT_EQ(atExit->Itens()[99]->Codigo(), 99);
        atExit->SetItem(std::make_unique<Item2>());
    }).join();
    EXPECT_EQ(g_destroyed.size(), 4u * 102 + 1);
    auto again = make();  // this thread's storage takes back what the others left alone
    EXPECT_EQ(again->Itens()[42]->Codigo(), 42);
}

TEST_F(ContractTest, ArrayViewAndTypedAccess) {
    Pedido2 p;
    ArrayOfItem items;
    items.Add(std::make_unique<Item2>());
    items[0]->SetCodigo(7);
    p.SetItens(std::move(items));
    // The view shares the contract's array, so an Add through it shows up in p.Itens().
    auto view = p.Itens();
    view.Add(std::make_unique<Item2>());
    ASSERT_EQ(p.Itens().size(), 2u);
    EXPECT_EQ(p.Itens()[0]->Codigo(), 7);
    p.SetCores({Cor::Poupança, Cor::Verde});
    EXPECT_EQ(p.Cores(), (ArrayOfCor{Cor::Poupança, Cor::Verde}));
}

TEST_F(ContractTest, ElementClassWritesAndReadsLikeItsTypeClass) {
    Pedido element;
    Pedido2 type;
    element.SetNota("x");
    type.SetNota("x");
    // An element class and its type class serialize to the same document.
    EXPECT_EQ(soap::WriteDocument(element), soap::WriteDocument(type));
    auto read = soap::ReadDocument(soap::WriteDocument(type));
    auto* asElement = dynamic_cast<Pedido*>(read.get());
    ASSERT_NE(asElement, nullptr);  // the global element maps to the element class
    EXPECT_EQ(asElement->Nota(), "x");
    EXPECT_TRUE(asElement->FNota_Specified());
}

}  // namespace
