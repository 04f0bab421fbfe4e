/*
 * Exercises the SOAP serializer end to end: contracts round-trip through WriteDocument and
 * ReadDocument, requests and responses for the IPedidos operations, fault and envelope checks,
 * depth limits, and a reader that refuses input it would otherwise misread. The fixture empties
 * the registries and registers the test service before every test, and empties them again
 * afterwards, so each test sees only that service. Most tests write or read a document and then
 * check either substrings of its local form or its expanded names. Errors are checked by a
 * fragment of their message, which names the member or parameter and the path where reading or
 * writing stopped.
 */
#include <gtest/gtest.h>

#include "platform/soap/Serializer.h"
#include "tests/platform/soap/SoapTestUtil.h"
#include "tests/platform/soap/TestTypes.h"

using namespace soaptest;

namespace {

// Fixture shared by every test below; it holds no state of its own, only the registry setup and
// teardown.
class SerializerTest : public ::testing::Test {
protected:
    // Clearing before registering means registrations left by an earlier test cannot duplicate or
    // mask the test service.
    void SetUp() override {
        ClearRegistries();
        RegisterTestService();
    }
    void TearDown() override { ClearRegistries(); }
};

// Returns the slice of xml from the first open tag through the first close tag after it. For
// example, ("<a><b/></a>", "<a>", "</a>") gives the whole string.
std::string Between(const std::string& xml, const std::string& open, const std::string& close) {
    size_t a = xml.find(open);
    // A marker string instead of an exception, so a missing tag shows up as a readable mismatch in
    // the EXPECT_EQ that uses the result.
    if (a == std::string::npos) return "<missing " + open + ">";
    size_t b = xml.find(close, a);
    return xml.substr(a, b + close.size() - a);
}

TEST_F(SerializerTest, RoundTripOfEveryMember) {
    // Zero, one and three items cover the empty array, a single item and several items, each with
    // one extra empty slot appended.
    for (size_t items : {0u, 1u, 3u}) {
        Pedido2 p;
        FillAll(p, 3, items);
        p.Itens().Resize(items + 1);  // a trailing empty slot travels as a nil item
        std::string xml = soap::WriteDocument(p);
        auto back = soap::ReadDocument(xml);
        std::string where;
        // DeepEqual fills where with the path of the first difference, and the failure message
        // prints it with the item count and the XML.
        EXPECT_TRUE(DeepEqual(p, static_cast<soap::Contract&>(*back), &where)) << items << " items: " << where << "\n" << xml;
    }
}

// Checks the exact text each member type is written as, along with namespace placement and member
// order.
TEST_F(SerializerTest, WireForms) {
    Pedido2 p;
    // A 64-bit value that must appear digit for digit in the output.
    p.SetId(9007199254740993LL);
    // In double arithmetic the sum is not 0.3, so the expected "0.30000000000000004" requires the
    // shortest text that reads back to the same double.
    p.SetPeso(0.1 + 0.2);
    // A decimal with more digits than a double can hold must keep every one of them.
    p.SetValor(std::make_unique<soap::TXSDecimal>("-123456789012345678901234567890.000000000000000000001"));
    // Seven fractional digits and a negative offset must be written exactly as given, with no
    // rounding and no conversion to UTC.
    p.SetData(std::make_unique<soap::TXSDateTime>("2024-02-29T23:59:59.1234567-03:00"));
    p.SetCor(Cor::Poupança);
    // A Variant member carries its type in xsi:type, here xsd:int.
    p.SetExtra(soap::Variant(int32_t{12}));
    // The bytes of Dados are expected as base64 text, and the int array as one int element per
    // value.
    p.SetDados({1, 2, 3, 4});
    p.SetNumeros({1, -2});
    const std::string written = soap::WriteDocument(p);
    // Substring checks use the local form, while the namespace check below uses the raw output,
    // because only the raw text keeps the namespaces.
    const std::string xml = LocalForm(written);
    for (const char* part : {"<Id>9007199254740993</Id>", "<Peso>0.30000000000000004</Peso>",
                             "<Valor>-123456789012345678901234567890.000000000000000000001</Valor>",
                             "<Data>2024-02-29T23:59:59.1234567-03:00</Data>", "<Cor>Poupança</Cor>",
                             "<Extra xsi:type=\"xsd:int\">12</Extra>", "<Dados>AQIDBA==</Dados>",
                             "<Numeros><int>1</int><int>-2</int></Numeros>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    // The items of an array of values stand in the array's namespace.
    EXPECT_NE(ExpandedNames(written).find("{http://test.local/2004/07/Tipos}Numeros\n{http://test.local/Arrays}int\n=1\n"),
              std::string::npos) << written;
    // Members travel in declaration order.
    EXPECT_LT(xml.find("<Cor>"), xml.find("<Dados>"));
    // Id is declared before Numeros, so its element must come first in the output.
    EXPECT_LT(xml.find("<Id>"), xml.find("<Numeros"));
}

// Builds an Enviar request and compares it by meaning, by namespace declarations and by local
// form.
TEST_F(SerializerTest, RequestOfAnOperation) {
    Pedido2 pedido;
    // The "<" in Nota has to come out escaped as &lt;.
    pedido.SetNota("a<b");
    std::vector<int32_t> codigos{4, 5};
    soap::TXSDecimal valor("10.50");
    // Arguments are positional. Their order pedido, quantidade, cor, codigos, valor, nota matches
    // the parameter elements in the expected XML, and an empty Text becomes the empty element
    // <nota/>.
    auto msg = soap::WriteRequest("IPedidos", "Enviar",
                                  {soap::Arg::Object(&pedido), soap::Arg::Int(3), soap::Arg::Enum(Cor::Verde),
                                   soap::Arg::Ints(codigos), soap::Arg::Object(&valor), soap::Arg::Text("")});
    EXPECT_EQ(msg.soapAction, "http://test.local/IPedidos/Enviar");
    // Equal in meaning to the form that declares a default namespace wherever it changes.
    EXPECT_EQ(ExpandedNames(msg.xml),
              ExpandedNames(InEnvelope("<Enviar xmlns=\"http://test.local/\">"
                                       "<pedido><Nota xmlns=\"http://test.local/2004/07/Tipos\">a&lt;b</Nota></pedido>"
                                       "<quantidade>3</quantidade><cor>Verde</cor>"
                                       "<codigos xmlns:q1=\"http://test.local/Arrays\"><q1:int>4</q1:int><q1:int>5</q1:int></codigos>"
                                       "<valor>10.50</valor><nota/></Enviar>")))
        << msg.xml;
    // Each namespace is declared once, on the envelope, with a prefix the elements bear.
    std::string why;
    // On failure, why describes the declaration that broke the rule.
    EXPECT_TRUE(DeclaredOnceOnTheRoot(msg.xml, &why)) << why << "\n" << msg.xml;
    // Once namespaces are out of the way, the body must hold exactly the parameter elements in
    // order.
    EXPECT_EQ(Between(LocalForm(msg.xml), "<Enviar>", "</Enviar>"),
              "<Enviar><pedido><Nota>a&lt;b</Nota></pedido><quantidade>3</quantidade><cor>Verde</cor>"
              "<codigos><int>4</int><int>5</int></codigos><valor>10.50</valor><nota/></Enviar>");
    // The envelope uses the soap prefix bound to the SOAP 1.1 namespace.
    EXPECT_NE(msg.xml.find("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""), std::string::npos);
    // An operation without parameters carries only its element.
    const std::string listar = soap::WriteRequest("IPedidos", "Listar", {}).xml;
    // An operation with no parameters still writes its own element, as an empty element.
    EXPECT_EQ(LocalForm(Between(listar, "<soap:Body>", "</soap:Body>")), "<soap:Body><Listar/></soap:Body>");
    EXPECT_EQ(ExpandedNames(listar), ExpandedNames(InEnvelope("<Listar xmlns=\"http://test.local/\"/>")));
}

// Covers request arguments that must be refused, plus unknown operations and interfaces.
TEST_F(SerializerTest, RequestErrors) {
    Pedido2 pedido;
    std::vector<int32_t> none;
    // Builds a valid six-argument list in which only the pedido and valor arguments vary between
    // cases.
    auto args = [&](soap::Arg pedidoArg, soap::Arg valorArg) {
        // Ordinal(0) gives the enumeration by position, so out-of-range positions can be tested
        // below.
        return std::vector<soap::Arg>{pedidoArg, soap::Arg::Int(1), soap::Arg::Ordinal(0), soap::Arg::Ints(none),
                                      valorArg, soap::Arg::Text("")};
    };
    soap::TXSDecimal valor("1");
    // A nillable contract parameter without value is a nil element.
    auto msg = soap::WriteRequest("IPedidos", "Enviar", args(soap::Arg::Object(nullptr), soap::Arg::Object(&valor)));
    EXPECT_NE(LocalForm(msg.xml).find("<pedido xsi:nil=\"true\"/>"), std::string::npos);
    // Each case is a complete argument list that WriteRequest must refuse with soap::Error; name
    // labels the case in the failure message.
    struct Case {
        const char* name;
        std::vector<soap::Arg> args;
    } cases[] = {
        {"unregistered decimal without value", args(soap::Arg::Object(&pedido), soap::Arg::Object(nullptr))},
        {"wrong form", args(soap::Arg::Text("x"), soap::Arg::Object(&valor))},
        {"too few", {soap::Arg::Object(&pedido)}},
        {"enumeration out of range", {soap::Arg::Object(&pedido), soap::Arg::Int(1), soap::Arg::Ordinal(9),
                                      soap::Arg::Ints(none), soap::Arg::Object(&valor), soap::Arg::Text("")}},
    };
    // An unknown operation of a known interface, and a known operation name under an unknown
    // interface, are both errors.
    for (auto& c : cases) EXPECT_THROW(soap::WriteRequest("IPedidos", "Enviar", c.args), soap::Error) << c.name;
    EXPECT_THROW(soap::WriteRequest("IPedidos", "Nada", {}), soap::Error);
    EXPECT_THROW(soap::WriteRequest("INada", "Listar", {}), soap::Error);
}

// Round-trips an object result, a nil result and a fault through the response functions.
TEST_F(SerializerTest, ResponseRoundTripNilAndFault) {
    Item2 item;
    item.SetCodigo(42);
    // The result is wrapped in ListarResponse and ListarResult in the service namespace, and its
    // members sit in the types namespace.
    std::string xml = soap::WriteResponse("IPedidos", "Listar", &item);
    EXPECT_EQ(ExpandedNames(xml), ExpandedNames(InEnvelope("<ListarResponse xmlns=\"http://test.local/\"><ListarResult><Codigo "
                                                           "xmlns=\"http://test.local/2004/07/Tipos\">42</Codigo></ListarResult></ListarResponse>")))
        << xml;
    std::string why;
    EXPECT_TRUE(DeclaredOnceOnTheRoot(xml, &why)) << why;
    // ReadResponse returns an owning pointer; the dynamic_cast confirms that the registered result
    // type, Item2, was built.
    auto back = soap::ReadResponse("IPedidos", "Listar", xml);
    auto* read = dynamic_cast<Item2*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Codigo(), 42);
    // Only members present in the XML are marked as specified; Nome was never set, so its flag
    // stays false.
    EXPECT_TRUE(read->FCodigo_Specified());
    EXPECT_FALSE(read->FNome_Specified());

    // A null result is written in a form that reads back as a null pointer instead of an empty
    // Item2.
    EXPECT_EQ(soap::ReadResponse("IPedidos", "Listar", soap::WriteResponse("IPedidos", "Listar", nullptr)), nullptr);
    // A SOAP 1.1 fault whose faultstring must become the message of the thrown error.
    const char* fault =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
        "<faultcode>s:Client</faultcode><faultstring>Protocolo inválido</faultstring></s:Fault></s:Body></s:Envelope>";
    try {
        soap::ReadResponse("IPedidos", "Listar", fault);
        // Reached only if ReadResponse returned instead of throwing.
        FAIL();
    } catch (const soap::Error& e) {
        EXPECT_EQ(std::string(e.what()), "SOAP fault: Protocolo inválido");
    }
    // Input that is not XML at all is reported as soap::Error too.
    EXPECT_THROW(soap::ReadResponse("IPedidos", "Listar", "<nao-e-xml"), soap::Error);
}

// A control character cannot be carried in XML text, so writing it fails instead of producing a
// document no reader can parse.
TEST_F(SerializerTest, TextThatXmlCannotCarryIsAnError) {
    Item2 item;
    item.SetNome(std::string("a\x01b"));
    EXPECT_THROW(soap::WriteDocument(item), soap::Error);
    // XML readers turn CR LF into LF, so the round trip below only keeps the CR if the writer
    // encodes it in a form that survives that rule.
    item.SetNome("linha 1\r\nlinha 2\t&");
    auto back = soap::ReadDocument(soap::WriteDocument(item));
    EXPECT_EQ(static_cast<Item2&>(*back).Nome(), "linha 1\r\nlinha 2\t&");
}

// Each byte string in the list must be refused on writing. The error must name the member and its
// class even though Item2 is nested inside Pedido2.
TEST_F(SerializerTest, TextThatIsNotXmlCharactersIsRefusedNamingItsMember) {
    for (const char* bad : {"a\xC3\x28", "\xC0\xBC", "\xED\xA0\x80", "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xF4\x90\x80\x80",
                            "\xC3", "\x80", "\xF8\x88\x80\x80\x80"}) {
        Pedido2 p;
        auto item = std::make_unique<Item2>();
        item->SetNome(bad);
        p.SetItem(std::move(item));
        try {
            soap::WriteDocument(p);
            ADD_FAILURE() << "written: " << bad;
        } catch (const soap::Error& e) {
            // The message names the innermost member, Nome of Item2, not the Pedido2 member that
            // holds it.
            EXPECT_NE(std::string(e.what()).find("Member Nome of Item2"), std::string::npos) << e.what();
        }
    }
    Item2 ok;
    // Valid multibyte text, including characters outside the basic plane, must come back byte for
    // byte.
    ok.SetNome("São Paulo \xE2\x82\xAC \xF0\x9F\x9A\x9A \xEF\xBF\xBD");
    EXPECT_EQ(static_cast<Item2&>(*soap::ReadDocument(soap::WriteDocument(ok))).Nome(), ok.Nome());
    // A parameter is named by its operation.
    soap::TXSDecimal valor("1");
    // When a request argument fails, the error names the parameter and its operation instead of a
    // member.
    try {
        soap::WriteRequest("IPedidos", "Enviar",
                           {soap::Arg::Object(nullptr), soap::Arg::Int(1), soap::Arg::Ordinal(0),
                            soap::Arg::Ints({}), soap::Arg::Object(&valor), soap::Arg::Text("\xC0\xBC")});
        ADD_FAILURE();
    } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Parameter nota of Enviar"), std::string::npos) << e.what();
    }
}

// Writing a chain of Filho members is limited by depth, and the error stays short however deep the
// chain is.
TEST_F(SerializerTest, WritingDeepTreesIsBoundedAndNamesThePathOnce) {
    for (int levels : {199, 50000}) {
        Item2 root;
        Item2* tip = &root;
        // Each pass hangs a new Item2 under the current tip. The raw pointer is taken before the
        // move, because next is empty once it has been moved.
        for (int k = 0; k < levels; ++k) {
            auto next = std::make_unique<Item2>();
            Item2* n = next.get();
            tip->SetFilho(std::move(next));
            tip = n;
        }
        // The 199-level chain has to survive both writing and reading.
        if (levels < 200) {
            EXPECT_NO_THROW(soap::ReadDocument(soap::WriteDocument(root)));
            continue;
        }
        try {
            soap::WriteDocument(root);
            ADD_FAILURE();
        } catch (const soap::Error& e) {
            std::string what = e.what();
            // With 50000 levels, a message that listed every level would be far longer than 300
            // characters.
            EXPECT_LT(what.size(), 300u) << what;
            // find equals rfind only when the text occurs at most once, so this check also passes
            // if "Member Filho" does not appear at all.
            EXPECT_EQ(what.find("Member Filho"), what.rfind("Member Filho")) << what;
            // The message states the limit of 200 levels.
            EXPECT_NE(what.find("200 levels"), std::string::npos) << what;
        }
    }
}

// An unassigned Variant, a null Variant, an empty string and an int must each read back with their
// own type.
TEST_F(SerializerTest, VariantsKeepUnassignedAndNullApart) {
    Pedido2 p;
    std::vector<soap::Variant> values{soap::Variant(), soap::Variant::Null(), soap::Variant(""), soap::Variant(int32_t{3})};
    p.SetValores(values);
    p.SetExtra(soap::Variant());
    auto back = soap::ReadDocument(soap::WriteDocument(p));
    auto& read = static_cast<Pedido2&>(*back);
    ASSERT_EQ(read.Valores().size(), values.size());
    // Types are compared element by element; the index k labels any mismatch.
    for (size_t k = 0; k < values.size(); ++k) EXPECT_EQ(read.Valores()[k].type(), values[k].type()) << k;
    // An unassigned Extra is still written, so it reads back as specified while staying
    // unassigned.
    EXPECT_TRUE(read.FExtra_Specified());
    EXPECT_TRUE(read.Extra().IsUnassigned());
}

// Reading is limited by nesting depth as well: 150 levels pass and 5000 levels fail with a short
// message.
TEST_F(SerializerTest, NestingDepthIsBounded) {
    auto nested = [](int levels) {
        std::string xml = "<Item xmlns=\"http://test.local/2004/07/Tipos\">";
        // Every Filho element is read as a nested Item2, so the depth grows by one per tag.
        for (int k = 0; k < levels; ++k) xml += "<Filho>";
        for (int k = 0; k < levels; ++k) xml += "</Filho>";
        return xml + "</Item>";
    };
    auto ok = soap::ReadDocument(nested(150));
    // Reading succeeded, so the first level of the chain exists.
    EXPECT_NE(static_cast<Item2&>(*ok).Filho(), nullptr);
    try {
        soap::ReadDocument(nested(5000));
        ADD_FAILURE();
    } catch (const soap::Error& e) {
        std::string what = e.what();
        EXPECT_LT(what.size(), 300u) << what;
        EXPECT_EQ(what.find("Member Filho"), what.rfind("Member Filho")) << what;
    }
    EXPECT_NO_THROW(soap::ReadDocument(nested(10)));  // the depth count recovers after a failure
}

// An array result whose items use the sender's own prefixes, with a nil item in the middle.
TEST_F(SerializerTest, ArrayResult) {
    const char* xml =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><BuscarResponse xmlns=\"http://test.local/\">"
        "<BuscarResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:a=\"http://test.local/2004/07/Tipos\">"
        "<a:Item><a:Codigo>1</a:Codigo></a:Item><a:Item i:nil=\"true\"/><a:Item><a:Nome>b</a:Nome></a:Item>"
        "</BuscarResult></BuscarResponse></s:Body></s:Envelope>";
    soap::ObjectArray items = soap::ReadResponseArray("IPedidos", "Buscar", xml);
    // Ref presents the untyped ObjectArray as Item2 items; the nil item becomes a null entry.
    ArrayOfItem::Ref view(items);
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[0]->Codigo(), 1);
    EXPECT_EQ(view[1], nullptr);
    EXPECT_EQ(view[2]->Nome(), "b");
    // The single-object reader refuses an operation that returns an array, and the array reader
    // refuses one that returns an object.
    EXPECT_THROW(soap::ReadResponse("IPedidos", "Buscar", xml), soap::Error);
    EXPECT_THROW(soap::ReadResponseArray("IPedidos", "Listar", xml), soap::Error);
}

// Prefixes chosen by the sender and unknown members are accepted, but a value that does not fit
// its member's type is refused.
TEST_F(SerializerTest, ReadingIsLenientOnPrefixesAndStrictOnValues) {
    const char* prefixed =
        "<a:Pedido xmlns:a=\"http://test.local/2004/07/Tipos\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<a:Ativo>true</a:Ativo><a:Desconhecido>x</a:Desconhecido><a:Item i:nil=\"true\"/>"
        "<a:Tags xmlns:b=\"http://test.local/Arrays\"><b:string>um</b:string><b:string/></a:Tags></a:Pedido>";
    auto obj = soap::ReadDocument(prefixed);
    auto& p = static_cast<Pedido2&>(*obj);
    EXPECT_TRUE(p.Ativo());
    // A nil Item counts as specified and holds a null pointer.
    EXPECT_TRUE(p.FItem_Specified());
    EXPECT_EQ(p.Item(), nullptr);
    // An empty string element reads as an empty string, not as a missing item.
    EXPECT_EQ(p.Tags(), (std::vector<std::string>{"um", ""}));
    // Nota was not given, so its flag stays false.
    EXPECT_FALSE(p.FNota_Specified());
    struct Case {
        const char* member;
        const char* xml;
    } bad[] = {
        {"Cor", "<Cor>azul</Cor>"},  // enumeration names compare with their letter case
        {"Octeto", "<Octeto>256</Octeto>"},
        {"Id", "<Id>1.5</Id>"},
        {"Data", "<Data>2020-13-01T00:00:00</Data>"},
        {"Valor", "<Valor>1,5</Valor>"},
    };
    // Each bad value sits alone in a Pedido, and the error must name the member it failed in: 256
    // for Octeto, a fractional Id, month 13 in Data and a comma separator in Valor.
    for (auto& c : bad) {
        std::string xml = std::string("<Pedido xmlns=\"http://test.local/2004/07/Tipos\">") + c.xml + "</Pedido>";
        try {
            soap::ReadDocument(xml);
            ADD_FAILURE() << c.xml;
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Member ") + c.member + " of Pedido2"), std::string::npos)
                << e.what();
        }
    }
}

// Wraps body in a root element whose default namespace is the types namespace, with prefix i bound
// to XML Schema instance. decls is inserted into the start tag so cases can bind more prefixes.
std::string Doc(const std::string& root, const std::string& body, const std::string& decls = "") {
    return "<" + root + " xmlns=\"http://test.local/2004/07/Tipos\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"" +
           decls + ">" + body + "</" + root + ">";
}

// TextForms pairs raw element content with the text it must read as. Each form is checked both as
// a member value and as a faultstring.
TEST_F(SerializerTest, TextMembersKeepTheirWholeContent) {
    for (const TextForm& c : TextForms()) {
        auto obj = soap::ReadDocument(Doc("Item", std::string("<Nome>") + c.content + "</Nome>"));
        EXPECT_EQ(static_cast<Item2&>(*obj).Nome(), c.text) << c.content;
        try {
            soap::ReadResponse("IPedidos", "Listar",
                               std::string("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                           "<s:Fault><faultcode>s:Server</faultcode><faultstring>") +
                                   c.content + "</faultstring></s:Fault></s:Body></s:Envelope>");
            ADD_FAILURE() << "no fault";
        } catch (const soap::Error& e) {
            // When the content reads as empty text, the fault message falls back to the faultcode.
            EXPECT_EQ(std::string(e.what()), std::string("SOAP fault: ") + (*c.text ? c.text : "s:Server")) << c.content;
        }
    }
    // An attribute of another namespace is no xsi:nil.
    auto obj = soap::ReadDocument(Doc("Item", "<Nome q:nil=\"true\">texto</Nome>", " xmlns:q=\"urn:q\""));
    EXPECT_EQ(static_cast<Item2&>(*obj).Nome(), "texto");
}

// Cases the reader must refuse, each with a fragment its error message must contain.
TEST_F(SerializerTest, ReadingRefusesWhatWouldBeMisread) {
    struct Case {
        const char* root;
        std::string body, decls;
        const char* error;
    } cases[] = {
        {"Item", "<Nome>a&#0;b</Nome>", "", "character XML forbids"},
        {"Item", "<Nome>a<b/>c</Nome>", "", "element inside a text value"},
        {"Item", "<Nome>a&nbsp;</Nome>", "", "not declared"},
        {"Item", "<Nome i:nil=\"true\">texto</Nome>", "", "nil element holds content"},
        {"Item", "<Nome i:nil=\"maybe\"/>", "", "not a Boolean"},
        {"Item", "<Codigo i:nil=\"true\"/>", "", "Member Codigo of Item2"},
        {"Pedido", "<Cor i:nil=\"true\"/>", "", "not nillable"},
        {"Reserva", "<Quantidade i:nil=\"true\"/>", "", "not nillable"},
        {"Item", "<Nome xmlns=\"urn:other\">a</Nome>", "", "Member Nome of Item2"},
        {"Pedido", "<Extra i:type=\"x:int\">5</Extra>", " xmlns:x=\"urn:x\"", "not an XML Schema type"},
        {"Pedido", "<Extra i:type=\"y:int\">5</Extra>", "", "not bound"},
        {"Pedido", "<Tags xmlns:b=\"http://test.local/Arrays\"><b:texto>um</b:texto></Tags>", "", "where its items are"},
        {"Pedido", "<Tags><string>um</string></Tags>", "", "where its items are"},
        {"Pedido", "<Itens><Pedido/></Itens>", "", "where its items are"},
        {"Pedido", "<Numeros xmlns:b=\"http://test.local/Arrays\"><b:int i:nil=\"true\"/></Numeros>", "", "nil item"},
        {"Item", "texto<Nome>a</Nome>", "", "text where only elements"},
        {"Item", "<q:Nome>a</q:Nome>", "", "not bound"},
        {"Item", "<Nome>a</Nome><?pi x?>", "", "processing instruction"},
        {"Item", "<Nome>\x01</Nome>", "", "control character"},
        {"Item", "<Nome>\xC3\x28</Nome>", "", "UTF-8"},
        {"Item", "<Nome a=\"1\" a=\"2\">x</Nome>", "", "occurs twice"},
        {"Item", "<Nome>x</Nomes>", "", "does not match"},
        {"Item", "<Nome>a</Nome><Codigo>1</Codigo><Nome>b</Nome>", "", "Member Nome of Item2 (at Item/Nome): the member is given twice"},
        {"Pedido", "<Tags/><Tags><string>a</string></Tags>", "", "Member Tags of Pedido2 (at Pedido/Tags): the member is given twice"},
        {"Pedido", "<Item i:nil=\"true\"/><Item><Codigo>1</Codigo></Item>", "", "Member Item of Pedido2 (at Pedido/Item): the member"},
        {"Pedido", "<Item><Codigo>1</Codigo><Codigo>2</Codigo></Item>", "", "Member Codigo of Item2 (at Pedido/Item/Codigo): the member"},
        {"Item", "<Nome i:nil=\"TRUE\"/>", "", "xsi:nil holds \"TRUE\", which is not a Boolean"},
        {"Item", "<Nome i:nil=\"yes\"/>", "", "xsi:nil holds \"yes\", which is not a Boolean"},
        // A name that recurs where it stood under the previous item, then goes wrong.
        {"Pedido", "<Itens><Item><Nome>a</Nome></Item><Item><Nome>b</Nomes></Item></Itens>", "", "does not match"},
        {"Pedido", "<Itens><Item><Nome>a</Nome></Item><Item><Nome:x>b</Nome:x></Item></Itens>", "", "not bound"},
        {"Pedido", "<Itens><Item><Nome>a</Nome></Item><Item><Nome>b</Nome><Nome>c</Nome></Item></Itens>", "",
         "Member Nome of Item2 (at Pedido/Itens/Item/Nome): the member is given twice"},
        {"Pedido", "<Itens><Item><q:Extra xmlns:q=\"urn:q\">a</q:Extra></Item><Item><q:Extra>b</q:Extra></Item></Itens>", "",
         "not bound"},
    };
    // Each case is wrapped by Doc, so the root always carries the default and i bindings plus any
    // case-specific declarations.
    for (const Case& c : cases) {
        std::string xml = Doc(c.root, c.body, c.decls);
        try {
            soap::ReadDocument(xml);
            ADD_FAILURE() << "read: " << xml;
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << xml << "\n" << e.what();
        }
    }
    // A valid document that the document-level cases below build on.
    const std::string ok = Doc("Item", "<Nome>a</Nome>");
    // These failures are at the level of the whole document and must be thrown as soap::XmlError.
    for (auto [xml, error] : {std::pair{"<!DOCTYPE Item [<!ENTITY e \"x\">]>" + ok, "document type declaration"},
                              {ok + "<Item/>", "content after the root element"},
                              {ok + "texto", "content after the root element"},
                              {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + ok, "encoding"},
                              {ok.substr(0, ok.size() - 7), "ends inside"}}) {
        try {
            soap::ReadDocument(xml);
            ADD_FAILURE() << "read: " << xml;
        } catch (const soap::XmlError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << xml << "\n" << e.what();
        }
    }
    // Leading bytes before the declaration, an XML declaration naming UTF-8, comments and white
    // space around the root are all accepted.
    EXPECT_NO_THROW(soap::ReadDocument("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--c-->" + ok + "<!--c--> "));
    // Names that begin as the names before them did, or stand where others stood, read as themselves.
    auto pedido = soap::ReadDocument(Doc(
        "Pedido", "<Itens><Item><Codigo>1</Codigo><Nome>a</Nome></Item><Item><Codigox>9</Codigox><Codigo>2</Codigo>"
                  "<Nome\xC3\xA7>z</Nome\xC3\xA7><Nome>b</Nome></Item><Item><Nome>c</Nome><Codigo>3</Codigo></Item>"
                  "</Itens>"));
    const auto& itens = static_cast<Pedido2&>(*pedido).Itens();
    // Three items come back, with the unknown members ignored.
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(std::make_pair(itens[0]->Codigo(), itens[0]->Nome()), std::make_pair(1, std::string("a")));
    EXPECT_EQ(std::make_pair(itens[1]->Codigo(), itens[1]->Nome()), std::make_pair(2, std::string("b")));
    EXPECT_EQ(std::make_pair(itens[2]->Codigo(), itens[2]->Nome()), std::make_pair(3, std::string("c")));
}

// xsi:nil is an xs:boolean: white space around it is collapsed.
TEST_F(SerializerTest, XsiNilCollapsesWhiteSpace) {
    // Each nil value is paired with whether it means nil once surrounding white space is removed.
    const struct {
        const char* nil;
        bool isNil;
    } cases[] = {{" true ", true}, {"\t1\n", true}, {"\r\ntrue", true}, {" false ", false}, {"0 ", false}};
    for (const auto& c : cases) {
        // A true value is paired with an empty element, and a false one with an element holding
        // Codigo 3, so both readings can be checked.
        const std::string xml = Doc("Pedido", std::string("<Item i:nil=\"") + c.nil + "\"" + (c.isNil ? "/>" : "><Codigo>3</Codigo></Item>"));
        try {
            auto obj = soap::ReadDocument(xml);
            const auto& p = static_cast<Pedido2&>(*obj);
            EXPECT_TRUE(p.FItem_Specified()) << xml;
            // In both cases the member counts as specified, and only the true values leave Item
            // null.
            EXPECT_EQ(p.Item() == nullptr, c.isNil) << xml;
            if (p.Item()) {
                EXPECT_EQ(p.Item()->Codigo(), 3) << xml;
            }
        } catch (const soap::Error& e) {
            ADD_FAILURE() << xml << "\n" << e.what();
        }
    }
}

// A response has to match its operation: the envelope version, the response and result names and
// namespaces, and the element counts are all checked.
TEST_F(SerializerTest, ResponsesAreCheckedAgainstTheirOperation) {
    const std::string env = "http://schemas.xmlsoap.org/soap/envelope/";
    // The header holds an ordinary entry, so the valid case proves that headers are tolerated. ns
    // lets a case swap in another envelope namespace.
    auto envelope = [&](const std::string& body, const std::string& ns = "http://schemas.xmlsoap.org/soap/envelope/") {
        return "<s:Envelope xmlns:s=\"" + ns + "\"><s:Header><x xmlns=\"urn:h\"/></s:Header><s:Body>" + body +
               "</s:Body></s:Envelope>";
    };
    const std::string listar = "<ListarResponse xmlns=\"http://test.local/\"><ListarResult><Codigo "
                               "xmlns=\"http://test.local/2004/07/Tipos\">4</Codigo></ListarResult></ListarResponse>";
    // The valid response, header included, reads as an Item2 with Codigo 4.
    auto read = soap::ReadResponse("IPedidos", "Listar", envelope(listar));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<Item2&>(*read).Codigo(), 4);
    struct Case {
        std::string xml;
        const char* error;
    } cases[] = {
        {envelope(listar, "http://www.w3.org/2003/05/soap-envelope"), "SOAP 1.2"},
        {"<Envelope><Body>" + listar + "</Body></Envelope>", "not a SOAP 1.1 envelope"},
        {envelope("<EnviarResponse xmlns=\"http://test.local/\"><EnviarResult/></EnviarResponse>"), "not {http://test.local/}ListarResponse"},
        {envelope("<ListarResponse xmlns=\"http://outro.local/\"><ListarResult/></ListarResponse>"), "not {http://test.local/}ListarResponse"},
        {envelope("<ListarResponse xmlns=\"http://test.local/\"><ListarResult xmlns=\"urn:x\"/></ListarResponse>"), "not in the namespace"},
        {envelope(listar + listar), "second element"},
        {envelope("<ListarResponse xmlns=\"http://test.local/\"><ListarResult/><ListarResult/></ListarResponse>"), "twice"},
        {"<s:Envelope xmlns:s=\"" + env + "\"><s:Body>" + listar + "</s:Body><s:Body/></s:Envelope>", "after its body"},
        {"<s:Envelope xmlns:s=\"" + env + "\"><Body>" + listar + "</Body></s:Envelope>", "where its body belongs"},
    };
    // Every case must be refused with a message containing its fragment.
    for (const Case& c : cases) {
        try {
            soap::ReadResponse("IPedidos", "Listar", c.xml);
            ADD_FAILURE() << "read: " << c.xml;
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.xml << "\n" << e.what();
        }
    }
}

// Header entries marked mustUnderstand refuse the message, on the client side and on the server
// side.
TEST_F(SerializerTest, HeaderEntriesThatMustBeUnderstoodRefuseTheMessage) {
    const std::string listar = "<ListarResponse xmlns=\"http://test.local/\"><ListarResult><Codigo "
                               "xmlns=\"http://test.local/2004/07/Tipos\">4</Codigo></ListarResult></ListarResponse>";
    // A case whose error is null must be read; otherwise the message must begin with "The
    // response's " followed by the case's fragment.
    for (const HeaderCase& c : HeaderCases()) {
        const std::string xml = WithHeader(c.entries, listar);
        try {
            auto read = soap::ReadResponse("IPedidos", "Listar", xml);
            if (c.error) {
                ADD_FAILURE() << "read: " << xml;
                // Without continue, the assertions below would run on a message that should have
                // been refused.
                continue;
            }
            ASSERT_NE(read, nullptr) << xml;
            EXPECT_EQ(static_cast<Item2&>(*read).Codigo(), 4) << xml;
        } catch (const soap::Error& e) {
            if (!c.error) ADD_FAILURE() << xml << "\n" << e.what();
            else EXPECT_NE(std::string(e.what()).find(std::string("The response's ") + c.error), std::string::npos)
                << xml << "\n" << e.what();
        }
    }
    // A request (the server's side) is held to the same rule.
    const auto make = [](const std::string&, std::string_view) { return std::make_unique<Item2>(); };
    const std::string request = "<Listar xmlns=\"http://test.local/\"/>";
    // mustUnderstand="0" does not require understanding, so the request is read.
    EXPECT_NO_THROW(soap::ReadBodyElement(WithHeader("<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"0\"/>", request), make));
    try {
        soap::ReadBodyElement(WithHeader("<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"1\"/>", request), make);
        ADD_FAILURE() << "read a request whose header must be understood";
    } catch (const soap::Error& e) {
        // On the server side, the message names the entry by its expanded name and says
        // "message's" instead of "response's".
        EXPECT_NE(std::string(e.what()).find("The message's header entry {urn:h}Sessao"), std::string::npos) << e.what();
    }
}

// A Dataset schema member holding an XMLDocument is written inline as its own element and read
// back with the same XML.
TEST_F(SerializerTest, SchemaReferenceIsTheDocumentItself) {
    Dataset d;
    auto doc = std::make_shared<soap::XMLDocument>();
    doc->LoadFromXML("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"/>");
    // Setschema takes a shared_ptr, so the contract and this test share ownership of doc.
    d.Setschema(doc);
    std::string xml = soap::WriteDocument(d);
    EXPECT_NE(LocalForm(xml).find("><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"/></Dataset>"),
              std::string::npos) << xml;
    auto back = soap::ReadDocument(xml);
    auto& read = static_cast<Dataset&>(*back);
    ASSERT_TRUE(read.schema());
    // The schema read back must save to the same text as the original.
    EXPECT_EQ(read.schema()->SaveToXML(), doc->SaveToXML());
    // The weak_ptr watches doc, so the check below shows whether the document outlives the
    // contract.
    std::weak_ptr<soap::XMLDocument> weak = doc;
    back.reset();
    EXPECT_FALSE(weak.expired());  // the contract dropped its reference; the caller's keeps the document
}

}  // namespace
