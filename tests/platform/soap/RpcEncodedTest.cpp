/*
 * Tests the RPC/encoded response reader and writer against IConsultas, an RPC interface registered
 * beside the test service, using envelopes assembled by small string helpers.
 * soap::ReadRpcResponse reads each message, and the test inspects the result and parameter slots
 * of the response it returns. Most often this goes through Codes, which turns a Buscar result into
 * one code per item. The tests cover the SOAP 1.1 section 5 forms the reader must accept
 * (multi-reference values, sparse and partially transmitted arrays, root marks) and the forms it
 * must refuse with a given message. They also cover bounds on how far references and sparse arrays
 * may expand the content, and whether this reader and the document reader judge envelopes, header
 * entries and other stacks' spellings alike. An expected error is matched as a part of the
 * message, not as the whole.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/soap/RpcEncoded.h"
#include "platform/soap/Serializer.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/platform/soap/TestTypes.h"

using namespace soaptest;
using soap::Cat;
using soap::Dir;

namespace {

// An RPC-style service over the test types: an array result, a contract result beside an in-out
// and an out parameter, and an array of values.
const soap::ParamDecl kObter[] = {{"chave", Cat::Text},
                                  {"extra", Cat::Variant, "", false, Dir::InOut},
                                  {"total", Cat::Int, "", false, Dir::Out}};
// Both of Valores' out parameters are variant arrays, so one response can hold three sparse
// arrays: its result and these two.
const soap::ParamDecl kValores[] = {{"mais", Cat::VariantArray, "ArrayOfanyType", false, Dir::Out},
                                    {"outros", Cat::VariantArray, "ArrayOfanyType", false, Dir::Out}};
// Each entry gives the operation name, its parameter array and count, and then the result's
// category and registered XML type; each count has to match its array, as Obter's 3 and Valores' 2
// do.
const soap::OperationDecl kConsultas[] = {
    {"Buscar", nullptr, 0, Cat::ObjectArray, "ArrayOfItem"},
    {"Obter", kObter, 3, Cat::Object, "Item2"},
    {"Numeros", nullptr, 0, Cat::IntArray, "ArrayOfint"},
    {"Valores", kValores, 2, Cat::VariantArray, "ArrayOfanyType"},
    {"Reservar", nullptr, 0, Cat::Object, "Reserva2"},
};
// The last field is the operation count, 5, which has to match kConsultas.
const soap::InterfaceDecl IConsultas{"soaptest", "IConsultas", "{22222222-3333-4444-5555-666666666666}", kConsultas, 5};

class RpcEncodedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistries();
        RegisterTestService();
        // IConsultas registers under urn:consultas, the namespace every Response element below
        // declares, and after RegisterTestService, whose types its results name.
        soap::InvRegistry().RegisterInterface(IConsultas, "urn:consultas", "utf-8", "", "");
    }
    void TearDown() override { ClearRegistries(); }
};

// Wraps content in a SOAP 1.1 envelope declaring the envelope, XSD, XSI and encoding namespaces,
// plus t for the test types, so the helpers below use those prefixes without declaring them.
std::string Envelope(const std::string& content) {
    return std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + soap::kEnvelopeNamespace + "\" xmlns:xsd=\"" +
           soap::kXsdNamespace + "\" xmlns:xsi=\"" + soap::kXsiNamespace + "\" xmlns:SOAP-ENC=\"" +
           soap::kEncodingNamespace + "\" xmlns:t=\"" + kTypesNs + "\">" + content + "</SOAP-ENV:Envelope>";
}
// Places the entries directly inside a SOAP-ENV:Body within the envelope.
std::string InBody(const std::string& entries) { return Envelope("<SOAP-ENV:Body>" + entries + "</SOAP-ENV:Body>"); }
// Builds the operation's response element in urn:consultas under the prefix c; attrs is pasted
// into the start tag, so it must begin with a blank, as At and From produce.
std::string Response(const std::string& op, const std::string& accessors, const std::string& attrs = "") {
    return "<c:" + op + "Response xmlns:c=\"urn:consultas\"" + attrs + ">" + accessors + "</c:" + op + "Response>";
}
// An item of xsi:type t:Item holding one xsd:int Codigo; for example, Item(7, At("[2]")) gives
// that item a position attribute.
std::string Item(int codigo, const std::string& attrs = "") {
    return "<item xsi:type=\"t:Item\"" + attrs + "><Codigo xsi:type=\"xsd:int\">" + std::to_string(codigo) + "</Codigo></item>";
}
// A position attribute with its leading blank; position is used as given, brackets included, so
// malformed coordinates can be built too.
std::string At(const std::string& position) { return " SOAP-ENC:position=\"" + position + "\""; }
// An encoded array of t:Item whose arrayType takes size verbatim: "" gives t:Item[] and "2,1"
// gives two dimensions. The name defaults to return, the result accessor.
std::string Array(const std::string& size, const std::string& items, const std::string& name = "return",
                  const std::string& attrs = "") {
    return "<" + name + " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"t:Item[" + size + "]\"" + attrs + ">" + items +
           "</" + name + ">";
}
// An offset attribute, built like At and likewise taking its text unchanged.
std::string From(const std::string& offset) { return " SOAP-ENC:offset=\"" + offset + "\""; }
// A result accessor of one item with code 7; most cases put it beside the form under test.
const std::string kOne = Array("1", Item(7));

// The codes of the items a Buscar response reads as: -1 for a nil item, kUnset for an item whose
// Codigo the message does not hold.
constexpr int kUnset = -2;
// Reads xml as a Buscar response and maps each result item to nil as -1, to kUnset when its Codigo
// slot is unspecified, and otherwise to its code. For example, Array("3", Item(7, At("[2]")))
// gives {-1, -1, 7}. Any reader error propagates to the caller.
std::vector<int> Codes(const std::string& xml) {
    auto r = soap::ReadRpcResponse("IConsultas", "Buscar", xml);
    std::vector<int> codes;
    const soap::ObjectArray& a = r->SlotObjects(r->ResultIndex());
    for (size_t k = 0; k < a.size(); ++k) {
        const auto* item = static_cast<Item2*>(a.At(k));
        // SlotSpecified(0) tells whether Codigo was given, which separates an absent member from
        // one read as zero.
        codes.push_back(!item ? -1 : item->SlotSpecified(0) ? item->Codigo() : kUnset);
    }
    return codes;
}

TEST_F(RpcEncodedTest, TheWriterFormReadsBack) {
    // The response is built by hand, so that the writer's own form can be read back through Codes.
    soap::Response sent("IConsultas", "Buscar");
    soap::ObjectArray items;
    for (int c : {7, 8}) {
        auto i = std::make_unique<Item2>();
        i->SetCodigo(c);
        items.Add(std::move(i));
    }
    // The array is moved into the result slot, which then owns the two items.
    sent.SlotSetObjects(sent.ResultIndex(), std::move(items));
    // Codes reads what the writer produced, so this round trip exercises writer and reader
    // together.
    EXPECT_EQ(Codes(soap::WriteRpcResponse("IConsultas", "Buscar", sent)), (std::vector<int>{7, 8}));
    // A hand-written envelope must read the same way the writer's output does.
    EXPECT_EQ(Codes(InBody(Response("Buscar", kOne))), std::vector<int>{7});
}

// Forms no conforming peer sends, each of which the reader once took for a message.
TEST_F(RpcEncodedTest, FormsThatWouldBeMisreadAreRefused) {
    // A header entry that the cases place after the body, twice before it, or before a stray
    // element.
    const std::string header = "<SOAP-ENV:Header><h:Sessao xmlns:h=\"urn:h\">x</h:Sessao></SOAP-ENV:Header>";
    const std::string body = "<SOAP-ENV:Body>" + Response("Buscar", kOne) + "</SOAP-ENV:Body>";
    const struct {
        const char* what;
        std::string op, xml, error;
    } cases[] = {
        {"a second result accessor", "Buscar", InBody(Response("Buscar", kOne + Array("3", Item(1) + Item(2) + Item(3)))),
         "The response holds its result twice, as return and as return"},
        {"the result under its own name, then as return", "Buscar",
         InBody(Response("Buscar", Array("1", Item(1), "itens") + kOne)), "its result twice, as itens and as return"},
        {"a parameter twice", "Obter",
         InBody(Response("Obter", "<return xsi:type=\"t:Item\"/><total>1</total><total>2</total>")),
         "The response holds its parameter total twice"},
        {"an item of text only", "Buscar", InBody(Response("Buscar", Array("1", "<item>garbage</item>"))),
         "text where only elements may stand, inside item"},
        {"an array of text only", "Buscar", InBody(Response("Buscar", Array("1", "garbage"))),
         "text where only elements may stand, inside return"},
        {"an unknown first accessor of text", "Buscar", InBody(Response("Buscar", "<lixo>garbage</lixo>" + kOne)),
         "text where only elements may stand, inside lixo"},
        {"text beside a member", "Buscar",
         InBody(Response("Buscar", Array("1", "<item><Codigo>7</Codigo>lixo</item>"))), "inside item"},
        {"a nested struct of text", "Obter", InBody(Response("Obter", "<return><Filho>texto</Filho></return>")),
         "text where only elements may stand, inside Filho"},
        {"text in the body", "Buscar", InBody("texto" + Response("Buscar", kOne)),
         "text where only elements may stand, inside SOAP-ENV:Body"},
        {"text in the response element", "Buscar", InBody(Response("Buscar", kOne + "texto")),
         "text where only elements may stand, inside c:BuscarResponse"},
        {"text in the envelope", "Buscar", Envelope(body + "texto"), "inside SOAP-ENV:Envelope"},
        {"text in the header", "Buscar", Envelope("<SOAP-ENV:Header>texto</SOAP-ENV:Header>" + body),
         "inside SOAP-ENV:Header"},
        {"a header after the body", "Buscar", Envelope(body + header),
         std::string("The response's envelope holds {") + soap::kEnvelopeNamespace + "}Header after its body"},
        {"two headers", "Buscar", Envelope(header + header + body),
         std::string("The response's envelope holds {") + soap::kEnvelopeNamespace + "}Header where its body belongs"},
        {"an element between header and body", "Buscar", Envelope(header + "<x:Meio xmlns:x=\"urn:x\"/>" + body),
         "The response's envelope holds {urn:x}Meio where its body belongs"},
        {"a body in another namespace", "Buscar", Envelope("<Body>" + Response("Buscar", kOne) + "</Body>"),
         "The response's envelope holds {}Body where its body belongs"},
        {"no body", "Buscar", Envelope(header), "The response has no SOAP body"},
        {"more items than declared", "Buscar", InBody(Response("Buscar", Array("2", Item(1) + Item(2) + Item(3)))),
         "Member return of Buscar: The array holds 3 items, more than the 2 its SOAP-ENC:arrayType declares"},
        {"more items than two dimensions hold", "Buscar",
         InBody(Response("Buscar", Array("2,1", Item(1) + Item(2) + Item(3)))), "3 items, more than the 2"},
        {"an array size that is no number", "Buscar", InBody(Response("Buscar", Array("x", Item(1)))),
         "SOAP-ENC:arrayType \"t:Item[x]\" declares no array size"},
        {"no array size at all", "Buscar",
         InBody(Response("Buscar", "<return SOAP-ENC:arrayType=\"t:Item\">" + Item(1) + "</return>")),
         "declares no array size"},
        {"two responses", "Buscar", InBody(Response("Buscar", kOne) + "<t:Item id=\"i\"/>" + Response("Buscar", kOne)),
         "The response body holds a second element {urn:consultas}BuscarResponse"},
        {"a second response, the first marked as the root", "Buscar",
         InBody(Response("Buscar", kOne, " SOAP-ENC:root=\"1\"") + Response("Buscar", kOne)),
         "a second element {urn:consultas}BuscarResponse"},
        {"two roots", "Buscar",
         InBody(Response("Buscar", kOne, " SOAP-ENC:root=\"1\"") + "<t:Item SOAP-ENC:root=\"true\"/>"),
         "The response body marks both {urn:consultas}BuscarResponse and {" + std::string(kTypesNs) + "}Item as its root"},
        {"only multi-reference values", "Buscar", InBody("<t:Item id=\"i1\"/><t:Item id=\"i2\"/>"),
         "The response body holds only multi-reference values, no response element"},
        {"a root that is no Boolean", "Buscar", InBody(Response("Buscar", kOne, " SOAP-ENC:root=\"sim\"")),
         "SOAP-ENC:root of {urn:consultas}BuscarResponse: Invalid Boolean \"sim\""},
        {"another operation's response beside a multi-reference value", "Buscar",
         InBody("<t:Item id=\"i1\"/>" + Response("Obter", "")), "The response's element is c:ObterResponse, not BuscarResponse"},
        {"an empty body", "Buscar", InBody(""), "The response body is empty"},
        {"a member of a struct twice", "Buscar",
         InBody(Response("Buscar", Array("1", "<item><Codigo>100002</Codigo><Nome>a</Nome><Codigo>7</Codigo></item>"))),
         "Member return of Buscar: Member Codigo of Item2: the member is given twice"},
        {"a nested struct twice, once nil", "Obter",
         InBody(Response("Obter", "<return><Filho/><Filho xsi:nil=\"true\"/></return>")),
         "Member Filho of Item2: the member is given twice"},
        {"a failing first accessor under its own name", "Buscar", InBody(Response("Buscar", Array("0", Item(1), "lixo") + kOne)),
         "Member lixo of Buscar: The array holds 1 items, more than the 0"},
        {"xsi:nil in capitals", "Buscar", InBody(Response("Buscar", Array("1", "<item xsi:nil=\"TRUE\"/>"))),
         "xsi:nil holds \"TRUE\", which is not a Boolean"},
        {"xsi:nil yes", "Obter", InBody(Response("Obter", "<return xsi:nil=\"yes\"/>")), "xsi:nil holds \"yes\""},
        {"a position past the declared size", "Buscar", InBody(Response("Buscar", Array("2", Item(1, At("[2]"))))),
         "SOAP-ENC:position \"[2]\" places an item past the 2 its SOAP-ENC:arrayType declares"},
        {"an offset whose items run past the declared size", "Buscar",
         InBody(Response("Buscar", Array("2", Item(1) + Item(2), "return", From("[1]")))),
         "SOAP-ENC:offset \"[1]\" places an item past the 2"},
        {"an offset past the declared size, no item", "Buscar", InBody(Response("Buscar", Array("3", "", "return", From("[3]")))),
         "SOAP-ENC:offset \"[3]\" places an item past the 3"},
        {"a position given twice", "Buscar", InBody(Response("Buscar", Array("3", Item(1, At("[1]")) + Item(2, At("[1]"))))),
         "The array holds two items at index 1"},
        {"an item after a position, onto a position given", "Buscar",
         InBody(Response("Buscar", Array("3", Item(1, At("[1]")) + Item(2) + Item(3, At("[2]"))))),
         "The array holds two items at index 2"},
        {"a position of two numbers in one dimension", "Buscar", InBody(Response("Buscar", Array("3", Item(1, At("[1,0]"))))),
         "SOAP-ENC:position \"[1,0]\" does not match the dimensions its SOAP-ENC:arrayType declares"},
        {"a position of one number in two dimensions", "Buscar", InBody(Response("Buscar", Array("2,2", Item(1, At("[2]"))))),
         "SOAP-ENC:position \"[2]\" does not match the dimensions"},
        {"a position past one of two dimensions", "Buscar", InBody(Response("Buscar", Array("2,2", Item(1, At("[0,2]"))))),
         "SOAP-ENC:position \"[0,2]\" lies past the size"},
        {"a position that is no coordinate", "Buscar", InBody(Response("Buscar", Array("3", Item(1, At("2"))))),
         "SOAP-ENC:position \"2\" is no array coordinate"},
        {"a position far past an array of no size", "Buscar", InBody(Response("Buscar", Array("", Item(1, At("[4000000000]"))))),
         "places an item past the 1048576 a sparse array may hold"},
        {"a gap in an array of values", "Numeros",
         InBody(Response("Numeros", "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:int[3]\">"
                                    "<item SOAP-ENC:position=\"[2]\">5</item></return>")),
         "The array transmits no item at index 0, and an array of Integer holds none missing"},
        {"an unreferenced entry after the response", "Buscar", InBody(Response("Buscar", kOne) + "<x:Extra xmlns:x=\"urn:x\"/>"),
         "The response body holds a second element {urn:x}Extra"},
        {"an unreferenced multi-reference value", "Buscar", InBody("<t:Item id=\"solto\"/>" + Response("Buscar", kOne)),
         "The response body holds a second element {" + std::string(kTypesNs) + "}Item"},
        {"an unqualified element after the body", "Buscar", Envelope(body + "<Tail/>"),
         "The response's envelope holds {}Tail after its body"},
        {"a second body", "Buscar", Envelope(body + body),
         std::string("The response's envelope holds {") + soap::kEnvelopeNamespace + "}Body after its body"},
    };
    // Every case must throw soap::Error whose message contains the expected part; a case that
    // reads instead fails, printing its XML.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            soap::ReadRpcResponse("IConsultas", c.op, c.xml);
            ADD_FAILURE() << "read: " << c.xml;
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.xml << "\n" << e.what();
        }
    }
}

// Forms that SOAP 1.1 section 5 allows.
TEST_F(RpcEncodedTest, SectionFiveFormsAreRead) {
    // Two items with codes 1 and 2, shared by several array cases.
    const std::string items = Item(1) + Item(2);
    const struct {
        const char* what;
        std::string xml;
        std::vector<int> codes;
    } cases[] = {
        {"items as multi-reference values before the response",
         InBody("<t:Item id=\"i1\" xsi:type=\"t:Item\"><Codigo>5</Codigo></t:Item>" +
                Response("Buscar", Array("2", "<item href=\"#i1\"/><item href=\"#i2\"/>")) +
                "<t:Item id=\"i2\"><Codigo>6</Codigo></t:Item>"),
         {5, 6}},
        {"the array itself as a multi-reference value before the response",
         InBody("<a id=\"a\" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"t:Item[2]\">" + items + "</a>" +
                Response("Buscar", "<return href=\"#a\"/>")),
         {1, 2}},
        {"the response marked as the root, with an id, after values marked as none",
         InBody("<t:Item SOAP-ENC:root=\"0\"/>" + Response("Buscar", kOne, " id=\"r\" SOAP-ENC:root=\" 1 \"")), {7}},
        {"the response marked as the root after an entry of no id",
         InBody("<t:Item/>" + Response("Buscar", kOne, " SOAP-ENC:root=\"1\"")), {7}},
        {"fewer items than declared: a partially transmitted array",
         InBody(Response("Buscar", Array("5", items))), {1, 2}},
        {"no size given", InBody(Response("Buscar", Array("", items))), {1, 2}},
        {"two dimensions", InBody(Response("Buscar", Array("1, 2", items))), {1, 2}},
        {"an item at its position", InBody(Response("Buscar", Array("3", Item(7, At("[2]"))))), {-1, -1, 7}},
        {"a partially transmitted array from an offset", InBody(Response("Buscar", Array("3", items, "return", From(" [1] ")))),
         {-1, 1, 2}},
        {"a sparse array, its positions in any order",
         InBody(Response("Buscar", Array("4", Item(5, At("[3]")) + Item(6, At("[0]"))))), {6, -1, -1, 5}},
        {"items after a position follow it", InBody(Response("Buscar", Array("4", Item(1, At("[1]")) + Item(2)))), {-1, 1, 2}},
        {"a position in two dimensions", InBody(Response("Buscar", Array("2,2", Item(7, At("[1, 0]"))))), {-1, -1, 7}},
        {"a position in an array of no declared size", InBody(Response("Buscar", Array("", Item(7, At("[1]"))))), {-1, 7}},
        {"an offset at the start of an empty array", InBody(Response("Buscar", Array("0", "", "return", From("[0]")))), {}},
        {"references with blanks around them",
         InBody(Response("Buscar", Array("2", "<item href=\" #i1 \"/><item href=\"\t#i2\n\"/>")) +
                "<t:Item id=\"i1\"><Codigo>5</Codigo></t:Item><t:Item id=\" i2 \"><Codigo>6</Codigo></t:Item>"),
         {5, 6}},
        {"a lone response with an id nothing references", InBody(Response("Buscar", kOne, " id=\"r1\"")), {7}},
        {"a lone response with an id, beside a value marked as no root",
         InBody(Response("Buscar", kOne, " id=\"r1\"") + "<t:Item id=\"v\" SOAP-ENC:root=\"0\"/>"), {7}},
        {"xsi:nil with white space around it",
         InBody(Response("Buscar", Array("3", "<item xsi:nil=\" true \"/><item xsi:nil=\"\t1\n\"/>" +
                                                  Item(4, " xsi:nil=\" false \"")))),
         {-1, -1, 4}},
        {"a namespace-qualified element after the body", Envelope("<SOAP-ENV:Body>" + Response("Buscar", kOne) +
                                                                  "</SOAP-ENV:Body><x:Tail xmlns:x=\"urn:x\">t<y/></x:Tail>"),
         {7}},
        {"white space, comments and CDATA of white space between elements",
         Envelope("\n <!-- c -->\n<SOAP-ENV:Body>\n\t" + Response("Buscar", "\n  " + Array("1", "\n   " + Item(3) + "<![CDATA[ ]]>\n  ") + "\n") +
                  "\n</SOAP-ENV:Body>\n"),
         {3}},
    };
    // Every case here must read; a reader error fails the case and prints the message. The
    // expected codes follow Codes' convention, with -1 for each position no item was transmitted
    // at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(Codes(c.xml), c.codes) << c.xml;
        } catch (const soap::Error& e) {
            ADD_FAILURE() << c.xml << "\n" << e.what();
        }
    }
    // The result under its own name, the parameters after it by name.
    auto r = soap::ReadRpcResponse(
        "IConsultas", "Obter",
        InBody("<v id=\"x\" xsi:type=\"xsd:decimal\">1.50</v>" +
               Response("Obter", "<resultado href=\"#r\"/><extra href=\"#x\"/><total xsi:type=\"xsd:int\">2</total>") +
               "<t:Item id=\"r\"><Nome>um</Nome></t:Item>"));
    // Obter's result is named resultado here rather than return and is reached by a reference to
    // an Item placed after the response; the parameters follow by name, and extra refers to a
    // decimal value placed before it.
    ASSERT_NE(r->SlotObject(r->ResultIndex()), nullptr);
    EXPECT_EQ(static_cast<const Item2*>(r->SlotObject(r->ResultIndex()))->Nome(), "um");
    // extra is an in-out Variant, so the value comes back as a Decimal variant equal to
    // Decimal("1.50").
    EXPECT_EQ(r->SlotVariant(r->Index("extra")), soap::Variant::Decimal("1.50"));
    // total is read from its accessor by name even though the response holds it last.
    EXPECT_EQ(r->SlotInt(r->Index("total")), 2);
    // An array of values takes its items at their positions too, when none is left out.
    auto numeros = soap::ReadRpcResponse(
        "IConsultas", "Numeros",
        InBody(Response("Numeros", "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:int[2]\">"
                                   "<item SOAP-ENC:position=\"[1]\">2</item><item SOAP-ENC:position=\"[0]\">1</item></return>")));
    // The items at [1] then [0] land at their indices, giving {1, 2} whatever their order in the
    // document.
    EXPECT_EQ(numeros->SlotInts(numeros->ResultIndex()), (std::vector<int32_t>{1, 2}));
}

// Ids, qualified elements and root marks, each fault beside the form it resembles. An id stands
// on one element; an accessor is unqualified, so an element of any namespace is passed over as
// an unknown one is; the response is the entry that no reference reaches.
TEST_F(RpcEncodedTest, IdsAccessorsAndTheResponseEntry) {
    // A one-item array whose single item refers to the value with id m1.
    const std::string one = Array("1", "<item href=\"#m1\"/>");
    // The multi-reference value m1 with the given code; attrs may add a root mark.
    auto value = [](int codigo, const std::string& attrs) {
        return "<t:Item id=\"m1\"" + attrs + "><Codigo>" + std::to_string(codigo) + "</Codigo></t:Item>";
    };
    // Wraps members in the single item of a Buscar result; attrs go on the item, for example to
    // declare a default namespace there.
    auto item = [](const std::string& members, const std::string& attrs = "") {
        return InBody(Response("Buscar", Array("1", "<item" + attrs + ">" + members + "</item>")));
    };
    const std::string root = " SOAP-ENC:root=\"1\"";
    // The refusal that every duplicate-id case expects.
    const std::string twice = "The response body gives the id \"m1\" to two elements";
    const struct {
        const char* what;
        std::string xml;
        std::vector<int> codes;
        std::string error;  // empty: read as codes
    } cases[] = {
        {"one id on one value", InBody(Response("Buscar", one) + value(4, "")), {4}, ""},
        {"one id on two values", InBody(Response("Buscar", one) + value(4, "") + value(5, "")), {}, twice},
        {"one id on two values, both before the response", InBody(value(4, "") + value(5, "") + Response("Buscar", one)),
         {}, twice},
        {"one id on the response and on a value", InBody(Response("Buscar", one, " id=\"m1\"") + value(4, "")), {}, twice},
        {"one id on two items that nothing references",
         InBody(Response("Buscar", Array("2", Item(1, " id=\"m1\"") + Item(2, " id=\"m1\"")))), {}, twice},
        {"an unqualified accessor", item("<Codigo>5</Codigo>"), {5}, ""},
        {"an accessor in the envelope's namespace", item("<SOAP-ENV:Codigo>5</SOAP-ENV:Codigo>"), {kUnset}, ""},
        {"an accessor in the types' namespace", item("<t:Codigo>5</t:Codigo>"), {kUnset}, ""},
        {"an accessor in a default namespace", item("<Codigo xmlns=\"urn:x\">5</Codigo>"), {kUnset}, ""},
        {"an accessor in the struct's default namespace", item("<Codigo>5</Codigo>", " xmlns=\"urn:x\""), {5}, ""},
        {"an accessor in another default namespace than its struct's",
         item("<Codigo xmlns=\"urn:y\">5</Codigo>", " xmlns=\"urn:x\""), {kUnset}, ""},
        {"an accessor that undeclares the default namespace", item("<Codigo xmlns=\"\">5</Codigo>", " xmlns=\"urn:x\""),
         {5}, ""},
        {"a qualified accessor beside the member",
         item("<Codigo>5</Codigo><x:Codigo xmlns:x=\"urn:x\">9</x:Codigo><SOAP-ENV:Codigo>8</SOAP-ENV:Codigo>"), {5}, ""},
        {"a qualified accessor before the result",
         InBody(Response("Buscar", Array("2", Item(1) + Item(2), "SOAP-ENV:return") + kOne)), {7}, ""},
        {"a qualified result alone", InBody(Response("Buscar", Array("1", Item(1), "t:return"))), {},
         "The response c:BuscarResponse holds no result (return)"},
        {"no result at all", InBody(Response("Buscar", "")), {}, "The response c:BuscarResponse holds no result (return)"},
        {"a referenced value marked as the root, after the response", InBody(Response("Buscar", one) + value(4, root)),
         {4}, ""},
        {"a referenced value marked as the root, before the response", InBody(value(4, root) + Response("Buscar", one)),
         {4}, ""},
        {"a referenced value and the response, both marked as the root",
         InBody(value(4, root) + Response("Buscar", one, root)), {4}, ""},
        {"a value marked as the root that nothing references", InBody(Response("Buscar", kOne) + value(4, root)), {},
         "The response's element is t:Item, not BuscarResponse"},
        {"an unreferenced entry before the response", InBody("<x:Extra xmlns:x=\"urn:x\"/>" + Response("Buscar", kOne)), {},
         "The response body holds a second element {urn:consultas}BuscarResponse"},
        {"values that reference only each other",
         InBody("<t:Item id=\"a\"><Filho href=\"#b\"/></t:Item><t:Item id=\"b\"" + root + "><Filho href=\"#a\"/></t:Item>"),
         {}, "The response body holds only multi-reference values, no response element"},
    };
    // A case with an error must throw a message containing it, and a case without one must read to
    // its codes, so neither outcome passes for the wrong kind of case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const std::vector<int> codes = Codes(c.xml);
            if (!c.error.empty()) ADD_FAILURE() << "read: " << c.xml;
            else EXPECT_EQ(codes, c.codes) << c.xml;
        } catch (const soap::Error& e) {
            if (c.error.empty()) ADD_FAILURE() << c.xml << "\n" << e.what();
            else EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.xml << "\n" << e.what();
        }
    }
}

// A member the message does not hold is never read as a value: an optional one stays unset, a
// nillable one that can be nil is nil, a required one is refused naming it; so is a nil where a
// required number stands.
TEST_F(RpcEncodedTest, WhatTheMessageDoesNotHoldIsNeverAValue) {
    // Reserva2's members, each given; every case below leaves one out, qualifies it or makes it
    // nil.
    const std::string quantidade = "<Quantidade>2</Quantidade>", navio = "<Navio>N</Navio>",
                      detalhe = "<Detalhe><Codigo>5</Codigo></Detalhe>", partida = "<Partida>2026-01-05T08:00:00</Partida>";
    // Wraps members in the return struct of a Reservar response.
    auto reserva = [](const std::string& members) { return InBody(Response("Reservar", "<return>" + members + "</return>")); };
    const struct {
        const char* what;
        std::string xml, reads;  // "Quantidade/Navio/Detalhe's Codigo", or a part of the refusal
    } cases[] = {
        {"every member", reserva(quantidade + navio + detalhe + partida), "2/N/5"},
        {"a nillable contract left out: nil", reserva(quantidade + navio + partida), "2/N/nil"},
        {"a nil nillable contract", reserva(quantidade + navio + "<Detalhe xsi:nil=\"true\"/>" + partida), "2/N/nil"},
        {"a required number left out", reserva(navio + detalhe + partida),
         "Member return of Reservar: Member Quantidade of Reserva2: the message does not hold it, and it is required"},
        {"a required number in another namespace only", reserva("<t:Quantidade>2</t:Quantidade>" + navio + detalhe + partida),
         "Member Quantidade of Reserva2: the message does not hold it"},
        {"a required number nil", reserva("<Quantidade xsi:nil=\"true\"/>" + navio + detalhe + partida),
         "Member Quantidade of Reserva2: the value is nil, and a required Integer member holds no nil"},
        {"a nillable text left out, which has no nil", reserva(quantidade + detalhe + partida),
         "Member Navio of Reserva2: the message does not hold it"},
        {"a required date left out", reserva(quantidade + navio + detalhe), "Member Partida of Reserva2: the message does not hold it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        try {
            auto r = soap::ReadRpcResponse("IConsultas", "Reservar", c.xml);
            const auto& got = static_cast<const Reserva2&>(*r->SlotObject(r->ResultIndex()));
            // Renders the result as Quantidade/Navio/Detalhe's code, or nil when there is no
            // Detalhe, for comparison with reads.
            said = std::to_string(got.Quantidade()) + "/" + got.Navio() + "/" +
                   (got.Detalhe() ? std::to_string(got.Detalhe()->Codigo()) : "nil");
            // Slot 2 must count as specified in every case that reads, including the ones where a
            // member was left out.
            EXPECT_TRUE(got.SlotSpecified(2));
        } catch (const soap::Error& e) {
            said = e.what();
        }
        // A short text with a slash is a rendering to compare whole; anything else is a part of
        // the refusal. For example, "2/N/nil" has seven characters and is compared exactly.
        if (c.reads.find('/') != std::string::npos && c.reads.size() < 10) EXPECT_EQ(said, c.reads) << c.xml;
        else EXPECT_NE(said.find(c.reads), std::string::npos) << c.xml << "\n" << said;
    }
    // An optional number given as nil stays unset; a nil text reads as the document reader reads it.
    EXPECT_EQ(Codes(InBody(Response("Buscar", Array("1", "<item><Codigo xsi:nil=\"true\"/></item>")))), std::vector<int>{kUnset});
    // Nome is given as nil through the value 1, which the reader takes as true.
    auto obter = soap::ReadRpcResponse("IConsultas", "Obter", InBody(Response("Obter", "<return><Nome xsi:nil=\"1\"/></return>")));
    const auto& item = static_cast<const Item2&>(*obter->SlotObject(obter->ResultIndex()));
    // A nil text still counts as a specified member, and its value reads as empty.
    EXPECT_TRUE(item.SlotSpecified(2));
    EXPECT_EQ(item.Nome(), "");
    EXPECT_FALSE(obter->SlotSpecified(obter->Index("total")));  // an out parameter left out
}

// A value that references reach again is read again, each contract owning its copy; what that
// adds is bounded in proportion to the message. One text referenced twice by one struct, which
// every item references: a message of about 110 KB that would hold its text 2,000 times.
TEST_F(RpcEncodedTest, ReferencesExpandOnlyAsFarAsTheMessageAllows) {
    // Builds a Buscar response whose items all refer to s. s reaches the text t directly and again
    // through f, so each item reads t twice. With 1000 items and 100000 bytes of text, that is
    // 2000 copies, about 200 MB, from a message under 120 KB.
    auto message = [](size_t items, size_t textBytes) {
        std::string refs;
        for (size_t k = 0; k < items; ++k) refs += "<item href=\"#s\"/>";
        return InBody(Response("Buscar", Array(std::to_string(items), refs)) +
                      "<t:Item id=\"s\"><Codigo>3</Codigo><Nome href=\"#t\"/><Filho href=\"#f\"/></t:Item>"
                      "<t:Item id=\"f\"><Nome href=\"#t\"/></t:Item><v id=\"t\" xsi:type=\"xsd:string\">" +
                      std::string(textBytes, 'x') + "</v>");
    };
    const std::string vast = message(1000, 100000);
    // Confirms the message itself is small, so the refusal can only come from what the references
    // expand to.
    ASSERT_LT(vast.size(), 120000u);
    try {
        soap::ReadRpcResponse("IConsultas", "Buscar", vast);
        ADD_FAILURE() << "read";
    } catch (const soap::Error& e) {
        // The expected bound is 16 MiB plus eight bytes per message byte: for about 110,000 bytes
        // that is roughly 17.7 MB, far below the 200 MB the references would produce.
        EXPECT_NE(std::string(e.what()).find("would expand past " + std::to_string((16u << 20) + 8 * vast.size()) +
                                             " bytes through values its references reach again"),
                  std::string::npos)
            << e.what();
    }
    // Within the bound, every item reads the value whole.
    auto r = soap::ReadRpcResponse("IConsultas", "Buscar", message(50, 1000));
    // Each item owns its own copy, so every one is checked for the whole text, both directly and
    // through Filho.
    const soap::ObjectArray& a = r->SlotObjects(r->ResultIndex());
    ASSERT_EQ(a.size(), 50u);
    // A step of 49 visits indices 0 and 49, the first and last of the 50 items.
    for (size_t k = 0; k < a.size(); k += 49) {
        const auto* item = static_cast<const Item2*>(a.At(k));
        EXPECT_EQ(item->Codigo(), 3);
        EXPECT_EQ(item->Nome(), std::string(1000, 'x'));
        ASSERT_NE(item->Filho(), nullptr);
        EXPECT_EQ(item->Filho()->Nome(), std::string(1000, 'x'));
    }
    // The untransmitted items of sparse arrays count too, by what each holds: one array of 100,000
    // values reads, three do not, nor one of 1,000,000 values.
    auto sparse = [](const char* name, const char* position) {
        // A sparse anyType array of no declared size holding one item at the given position; the
        // untransmitted values before it count toward the bound.
        return std::string("<") + name + " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[]\">"
               "<i SOAP-ENC:position=\"[" + position + "]\">1</i></" + name + ">";
    };
    auto valores = soap::ReadRpcResponse("IConsultas", "Valores", InBody(Response("Valores", sparse("return", "100000"))));
    // Position 100000 makes the array 100001 values long, all but the last untransmitted.
    EXPECT_EQ(valores->SlotVariants(valores->ResultIndex()).size(), 100001u);
    // Three such arrays in one response, or one array reaching position 1000000, exceed the bound;
    // the message then names the gaps of the sparse arrays.
    for (const std::string& xml :
         {InBody(Response("Valores", sparse("return", "100000") + sparse("mais", "100000") + sparse("outros", "100000"))),
          InBody(Response("Valores", sparse("return", "1000000")))}) {
        try {
            soap::ReadRpcResponse("IConsultas", "Valores", xml);
            ADD_FAILURE() << "read";
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find("and the gaps of its sparse arrays"), std::string::npos) << e.what();
        }
    }
}

// An item as "Codigo/Nome", "-" for a member the message did not hold.
std::string Shown(const soap::TRemotable* read) {
    // A nil result shows as nil; otherwise slot 0 gives Codigo and slot 2 gives Nome, each shown
    // as - when unspecified.
    if (!read) return "nil";
    const auto& item = static_cast<const Item2&>(*read);
    return (item.SlotSpecified(0) ? std::to_string(item.Codigo()) : "-") + "/" + (item.SlotSpecified(2) ? item.Nome() : "-");
}

// The spellings other SOAP stacks give a response holding Codigo 4 and Nome "um", each in both
// readers' own style: what each must read, or where it refuses.
TEST_F(RpcEncodedTest, TheFormsOtherStacksWriteReadTheSameInBothReaders) {
    // The document reader reads Listar of IPedidos, whose members are qualified by the types
    // namespace; the RPC reader reads Obter of IConsultas, whose accessors are unqualified.
    const std::string target = "http://test.local/", types = kTypesNs;
    const std::string members = "<Codigo>4</Codigo><Nome>um</Nome>";
    const std::string docMembers = "<t:Codigo>4</t:Codigo><t:Nome>um</t:Nome>";
    // A multi-reference Item named multiRef with the id m1, shared by the cases that place it
    // before or after the response.
    const std::string value = "<multiRef id=\"m1\" xsi:type=\"t:Item\">" + members + "</multiRef>";
    const struct {
        const char* what;
        std::string document, documentReads, rpc, rpcReads;  // reads: "Codigo/Nome", or a part of the refusal
    } cases[] = {
        {"prefixes declared on the envelope and the response",
         "<p:ListarResponse xmlns:p=\"" + target + "\"><p:ListarResult>" + docMembers + "</p:ListarResult></p:ListarResponse>",
         "4/um", "<c:ObterResponse xmlns:c=\"urn:consultas\"><return xsi:type=\"t:Item\">" + members + "</return></c:ObterResponse>",
         "4/um"},
        {"default namespaces",
         "<ListarResponse xmlns=\"" + target + "\"><ListarResult><Codigo xmlns=\"" + types + "\">4</Codigo><Nome xmlns=\"" +
             types + "\">um</Nome></ListarResult></ListarResponse>",
         "4/um", "<ObterResponse xmlns=\"urn:consultas\"><return>" + members + "</return></ObterResponse>", "4/um"},
        {"the members' namespace declared on their holder",
         "<p:ListarResponse xmlns:p=\"" + target + "\"><p:ListarResult xmlns=\"" + types + "\">" + members +
             "</p:ListarResult></p:ListarResponse>",
         "4/um",
         "<c:ObterResponse xmlns:c=\"urn:consultas\"><c:return><c:Codigo>4</c:Codigo><c:Nome>um</c:Nome></c:return>"
         "</c:ObterResponse>",
         "4/um"},
        {"xmlns=\"\" undeclaring the default namespace",
         "<ListarResponse xmlns=\"" + target + "\"><ListarResult><Codigo xmlns=\"\">4</Codigo></ListarResult></ListarResponse>",
         "Member Codigo of Item2 (at Envelope/Body/ListarResponse/ListarResult/Codigo): the element is in the namespace \"\"",
         "<ObterResponse xmlns=\"urn:consultas\"><return xmlns=\"\">" + members + "</return></ObterResponse>", "4/um"},
        {"members of other namespaces beside the members",
         "<p:ListarResponse xmlns:p=\"" + target + "\"><p:ListarResult><x:Codigo xmlns:x=\"urn:x\">9</x:Codigo>" + docMembers +
             "</p:ListarResult></p:ListarResponse>",
         "Codigo): the element is in the namespace \"urn:x\"",
         "<c:ObterResponse xmlns:c=\"urn:consultas\"><return><x:Codigo xmlns:x=\"urn:x\">9</x:Codigo><SOAP-ENV:Nome>n"
         "</SOAP-ENV:Nome><t:Nome>t</t:Nome>" + members + "</return></c:ObterResponse>",
         "4/um"},
        {"members absent",
         "<p:ListarResponse xmlns:p=\"" + target + "\"><p:ListarResult/></p:ListarResponse>", "-/-",
         "<c:ObterResponse xmlns:c=\"urn:consultas\"><return xsi:type=\"t:Item\"/></c:ObterResponse>", "-/-"},
        {"a nil text",
         "<p:ListarResponse xmlns:p=\"" + target + "\"><p:ListarResult><t:Codigo>4</t:Codigo><t:Nome xsi:nil=\"true\"/>"
         "</p:ListarResult></p:ListarResponse>",
         "4/", "<c:ObterResponse xmlns:c=\"urn:consultas\"><return><Codigo>4</Codigo><Nome xsi:nil=\"1\"/></return></c:ObterResponse>",
         "4/"},
        {"a multi-reference value after the response, both marked",
         "<ListarResponse xmlns=\"" + target + "\"><ListarResult href=\"#m1\"/></ListarResponse>" + value,
         "The response body holds a second element {}multiRef",
         "<c:ObterResponse xmlns:c=\"urn:consultas\" SOAP-ENC:root=\"1\"><return href=\"#m1\"/></c:ObterResponse>"
         "<multiRef id=\"m1\" SOAP-ENC:root=\"0\" xsi:type=\"t:Item\">" + members + "</multiRef>",
         "4/um"},
        {"a multi-reference value before the response, no marks, a reference with blanks",
         value + "<ListarResponse xmlns=\"" + target + "\"><ListarResult href=\" #m1 \"/></ListarResponse>",
         "The response element is {}multiRef, not {" + target + "}ListarResponse of Listar",
         value + "<c:ObterResponse xmlns:c=\"urn:consultas\"><return href=\" #m1 \"/></c:ObterResponse>", "4/um"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case goes through both readers, index 0 for the document reader and 1 for the RPC
        // reader, each on its own form inside the same InBody envelope.
        for (int reader = 0; reader < 2; ++reader) {
            const std::string xml = InBody(reader == 0 ? c.document : c.rpc);
            const std::string& expected = reader == 0 ? c.documentReads : c.rpcReads;
            std::string said;
            try {
                if (reader == 0) {
                    said = Shown(soap::ReadResponse("IPedidos", "Listar", xml).get());
                } else {
                    auto r = soap::ReadRpcResponse("IConsultas", "Obter", xml);
                    said = Shown(r->SlotObject(r->ResultIndex()));
                }
            } catch (const soap::Error& e) {
                said = e.what();
            }
            // Renderings are short and hold a slash, such as 4/um, -/- or 4/ for a nil text read
            // as empty; longer texts are parts of a refusal.
            if (expected.find('/') != std::string::npos && expected.size() < 8) EXPECT_EQ(said, expected) << xml;
            else EXPECT_NE(said.find(expected), std::string::npos) << xml << "\n" << said;
        }
    }
}

// The same envelope around each reader's own response: the same failure, worded alike (where it
// lies at an offset of the message, at the text it refuses), or read by both.
TEST_F(RpcEncodedTest, BothReadersJudgeTheEnvelopeAlike) {
    // A document-style Listar response carrying Codigo 4 in the types namespace, the document
    // reader's counterpart of buscar.
    const std::string listar = "<ListarResponse xmlns=\"http://test.local/\"><ListarResult><Codigo "
                               "xmlns=\"http://test.local/2004/07/Tipos\">4</Codigo></ListarResult></ListarResponse>";
    const std::string buscar = Response("Buscar", kOne);
    // The SOAP 1.2 envelope namespace, which both readers must recognise and refuse with the same
    // words.
    const std::string soap12 = "http://www.w3.org/2003/05/soap-envelope";
    // The declarations Envelope would add, repeated here for the envelopes these cases build
    // without it.
    const std::string decls = std::string(" xmlns:xsd=\"") + soap::kXsdNamespace + "\" xmlns:xsi=\"" + soap::kXsiNamespace +
                              "\" xmlns:SOAP-ENC=\"" + soap::kEncodingNamespace + "\" xmlns:t=\"" + kTypesNs + "\"";
    const struct {
        const char* what;
        // Builds the envelope around either reader's response, so both see the same surroundings.
        std::function<std::string(const std::string&)> xml;
        std::string error;  // empty: read
    } cases[] = {
        {"text in the body", [](const std::string& r) { return InBody("texto" + r); },
         "text where only elements may stand, inside SOAP-ENV:Body"},
        {"a CDATA section in the body", [](const std::string& r) { return InBody("<![CDATA[texto]]>" + r); },
         "text where only elements may stand, inside SOAP-ENV:Body"},
        {"text after the body",
         [](const std::string& r) { return Envelope("<SOAP-ENV:Body>" + r + "</SOAP-ENV:Body>texto"); },
         "text where only elements may stand, inside SOAP-ENV:Envelope"},
        {"text in the header",
         [](const std::string& r) { return Envelope("<SOAP-ENV:Header>texto</SOAP-ENV:Header><SOAP-ENV:Body>" + r + "</SOAP-ENV:Body>"); },
         "text where only elements may stand, inside SOAP-ENV:Header"},
        {"a SOAP 1.2 envelope",
         [&](const std::string& r) { return "<e:Envelope xmlns:e=\"" + soap12 + "\"" + decls + "><e:Body>" + r + "</e:Body></e:Envelope>"; },
         "The response is a SOAP 1.2 envelope; these services speak SOAP 1.1"},
        {"no envelope", [&](const std::string& r) { return "<Envelope" + decls + "><Body>" + r + "</Body></Envelope>"; },
         "The response is not a SOAP 1.1 envelope: its root is {}Envelope"},
        {"an entry beside the response", [](const std::string& r) { return InBody(r + "<x:Extra xmlns:x=\"urn:x\"/>"); },
         "The response body holds a second element {urn:x}Extra"},
        {"an unqualified element after the body",
         [](const std::string& r) { return Envelope("<SOAP-ENV:Body>" + r + "</SOAP-ENV:Body><Tail/>"); },
         "The response's envelope holds {}Tail after its body"},
        {"a header after the body",
         [](const std::string& r) { return Envelope("<SOAP-ENV:Body>" + r + "</SOAP-ENV:Body><SOAP-ENV:Header/>"); },
         "The response's envelope holds {" + std::string(soap::kEnvelopeNamespace) + "}Header after its body"},
        {"no body", [](const std::string&) { return Envelope(""); }, "The response has no SOAP body"},
        {"a fault with qualified parts before its own",
         [](const std::string&) {
             // Qualified faultstrings of another namespace and of the envelope's come first, yet
             // the expected text is the unqualified one that follows them.
             return InBody("<SOAP-ENV:Fault><x:faultstring xmlns:x=\"urn:x\">X</x:faultstring><SOAP-ENV:faultstring>E"
                           "</SOAP-ENV:faultstring><faultcode>SOAP-ENV:Server</faultcode><faultstring>Servidor fora"
                           "</faultstring></SOAP-ENV:Fault>");
         },
         "SOAP fault: Servidor fora"},
        {"a fault whose text is in the envelope's namespace alone",
         [](const std::string&) {
             // With no unqualified faultstring, the one in the envelope's namespace is taken, and
             // urn:x is still passed over.
             return InBody("<SOAP-ENV:Fault><x:faultstring xmlns:x=\"urn:x\">X</x:faultstring><faultcode>SOAP-ENV:Server"
                           "</faultcode><SOAP-ENV:faultstring>Servidor fora</SOAP-ENV:faultstring></SOAP-ENV:Fault>");
         },
         "SOAP fault: Servidor fora"},
        {"a fault whose only text is of another namespace",
         [](const std::string&) {
             // With no faultstring to use, the message falls back to the fault code.
             return InBody("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><x:faultstring xmlns:x=\"urn:x\">X"
                           "</x:faultstring></SOAP-ENV:Fault>");
         },
         "SOAP fault: SOAP-ENV:Server"},
        {"an empty body", [](const std::string&) { return InBody(""); }, "The response body is empty"},
        {"namespace-qualified elements after the body",
         [](const std::string& r) {
             // Namespace-qualified elements after the body are passed over, so both readers must
             // read this case.
             return Envelope("<SOAP-ENV:Body>" + r + "</SOAP-ENV:Body><x:Tail xmlns:x=\"urn:x\"><y>t</y></x:Tail><x:Mais xmlns:x=\"urn:x\"/>");
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said[2];
        // Index 0 holds the Listar envelope for the document reader and index 1 the Buscar
        // envelope for the RPC reader.
        const std::string xml[2] = {c.xml(listar), c.xml(buscar)};
        for (int reader = 0; reader < 2; ++reader) {
            try {
                if (reader == 0) {
                    auto read = soap::ReadResponse("IPedidos", "Listar", xml[0]);
                    EXPECT_TRUE(read && static_cast<Item2&>(*read).Codigo() == 4) << xml[0];
                } else {
                    EXPECT_EQ(Codes(xml[1]), std::vector<int>{7}) << xml[1];
                }
                said[reader] = "read";
            } catch (const soap::XmlError& e) {
                // An XmlError carries the offset in the message where reading failed; the text
                // there must begin with the refused texto or its CDATA section.
                const std::string at = xml[reader].substr(e.Offset());
                EXPECT_TRUE(at.rfind("texto", 0) == 0 || at.rfind("<![CDATA[texto", 0) == 0) << e.what() << "\n" << xml[reader];
                const std::string what = e.what();
                // Both readers' messages begin with an offset, and the two messages place their
                // texts at different offsets, so only the part after the first ": " is compared.
                said[reader] = what.substr(what.find(": ") + 2);  // past the offset, which the responses set apart
            } catch (const soap::Error& e) {
                said[reader] = e.what();
            }
        }
        // The two readers must word the outcome identically, and that wording must match the
        // expected error, or read when none is expected.
        EXPECT_EQ(said[0], said[1]);
        EXPECT_EQ(said[0], c.error.empty() ? "read" : c.error);
    }
}

// HeaderCases and WithHeader are shared test utilities; a case without an error must read to code
// 4, and one with an error must fail with a message that joins "The response's " to it.
TEST_F(RpcEncodedTest, HeaderEntriesAreJudgedAsTheDocumentReaderJudgesThem) {
    // The return accessor declares the xsi prefix itself, so the body carries its own declaration
    // whatever the header cases wrap around it.
    const std::string body = Response("Buscar", "<return xsi:type=\"SOAP-ENC:Array\" xmlns:xsi=\"" + std::string(soap::kXsiNamespace) +
                                                    "\"><item><Codigo>4</Codigo></item></return>");
    for (const HeaderCase& c : HeaderCases()) {
        const std::string xml = WithHeader(c.entries, body);
        try {
            const std::vector<int> codes = Codes(xml);
            if (c.error) ADD_FAILURE() << "read: " << xml;
            else EXPECT_EQ(codes, std::vector<int>{4}) << xml;
        } catch (const soap::Error& e) {
            if (!c.error) ADD_FAILURE() << xml << "\n" << e.what();
            else EXPECT_NE(std::string(e.what()).find(std::string("The response's ") + c.error), std::string::npos)
                << xml << "\n" << e.what();
        }
    }
}

}  // namespace
