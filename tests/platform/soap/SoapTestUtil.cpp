/*
 * Test helpers for a SOAP serialization layer. FillAll walks a contract's member declarations and
 * stores a deterministic, limit-leaning value in each slot, recursing into nested objects and
 * arrays down to a given depth. DeepEqual walks the same declarations to compare two contracts
 * slot by slot and reports the path of the first difference. The XML helpers work on serialized
 * text: they strip generated nsN prefixes, rewrite every element and attribute as a
 * namespace-qualified name, and check where namespaces are declared and whether each is declared
 * only once. InEnvelope and WithHeader wrap fragments in SOAP envelopes, and TextForms and
 * HeaderCases return fixed input/expectation tables that are built on first call.
 */
#include "tests/platform/soap/SoapTestUtil.h"

#include "platform/soap/Registry.h"

#include <algorithm>
#include <regex>
#include <vector>

#include <pugixml.hpp>

namespace soaptest {

using soap::Cat;

namespace {
// Looks up the registry entry named by member i's type, within the declaration's scope. It returns
// null when the name is not registered, and every caller then leaves the slot untouched.
const soap::TypeEntry* MemberType(const soap::Contract& c, int i) {
    const soap::MemberDecl& m = c.Declaration().members[i];
    return soap::RemClassRegistry().FindByName(c.Declaration().scope, m.type);
}

// Creates an instance through the entry's class reference and fills it only while depth is
// positive, passing depth-1 on. A depth of 0 therefore yields an unfilled instance. The cast
// assumes every created object is a Contract.
std::unique_ptr<soap::TRemotable> NewFilled(const soap::TypeEntry& e, int seed, size_t items, int depth) {
    std::unique_ptr<soap::TRemotable> obj(e.classRef->create());
    if (depth > 0) FillAll(static_cast<soap::Contract&>(*obj), seed, items, depth - 1);
    return obj;
}
}  // namespace

// Each member gets s = seed*31 + i, so sibling members and nested levels differ; for example, seed
// 1 and member 2 give s = 33.
void FillAll(soap::Contract& c, int seed, size_t items, int depth) {
    const soap::ContractDecl& d = c.Declaration();
    for (int i = 0; i < d.count; ++i) {
        const soap::MemberDecl& m = d.members[i];
        const int s = seed * 31 + i;
        switch (m.cat) {
        // The text carries XML markup characters, a quote and a non-ASCII letter, so it only
        // survives a round trip if it is escaped and encoded.
        case Cat::Text: c.SlotSetText(i, "texto <&> \"ç\" " + std::to_string(s)); break;
        case Cat::Int: c.SlotSetInt(i, -2000000000 + s); break;
        case Cat::Int64: c.SlotSetInt(i, 9007199254740993LL + s); break;
        // s % 50 keeps the value in 200..249, near the top of an unsigned byte.
        case Cat::Byte: c.SlotSetInt(i, 200 + s % 50); break;
        case Cat::Short: c.SlotSetInt(i, -30000 + s); break;
        // Even s stores true (1), odd s stores false (0).
        case Cat::Bool: c.SlotSetInt(i, s % 2 == 0); break;
        // 0.1 + 0.2 is not exactly 0.3, so a text form must keep full precision to read back the
        // same double. The s*1e-300 term lies far below the last bit of that sum and does not
        // change it.
        case Cat::Double: c.SlotSetDouble(i, 0.1 + 0.2 + s * 1e-300); break;
        case Cat::Enum:
            // Counts down from the last enumerator: with 4 enumerators and s = 33, the value is 3
            // - 1 = 2.
            if (auto* e = MemberType(c, i)) c.SlotSetInt(i, e->enumDecl->count - 1 - s % e->enumDecl->count);
            break;
        case Cat::Decimal:
            // With s = 33 this builds "-12345678901234567890.330001", a value too wide for a
            // 64-bit integer.
            c.SlotSetObject(i, std::make_unique<soap::TXSDecimal>("-12345678901234567890." + std::to_string(s) + "0001"));
            break;
        case Cat::DateTime:
            // 10 + s % 50 always yields two digits (10..59). The stamp uses a leap day, seven
            // fractional digits and a half-hour offset.
            c.SlotSetObject(i, std::make_unique<soap::TXSDateTime>("2024-02-29T23:59:" + std::to_string(10 + s % 50) +
                                                                   ".1234567-03:30"));
            break;
        case Cat::Object:
            // NewFilled receives the same depth and lowers it itself, so a nested object is filled
            // one level down.
            if (auto* e = MemberType(c, i); e && depth > 0) c.SlotSetObject(i, NewFilled(*e, s, items, depth));
            break;
        // A 64-bit value outside the int32 range.
        case Cat::Variant: c.SlotSetVariant(i, soap::Variant(int64_t{5000000000LL + s})); break;
        case Cat::XmlDoc: break;
        // The bytes include 0 and 255; the last byte is s truncated to 8 bits.
        case Cat::Bytes: c.SlotSetBytes(i, {0, 1, 254, 255, static_cast<uint8_t>(s)}); break;
        case Cat::ObjectArray: {
            auto* a = MemberType(c, i);
            if (!a || depth <= 0) break;
            auto* item = soap::RemClassRegistry().FindByName(a->arrayDecl->scope, a->arrayDecl->itemType);
            if (!item) break;
            soap::ObjectArray arr;
            // Each item gets seed s+k. Because depth-1 is passed and NewFilled lowers it again,
            // array items use two levels where a plain object uses one.
            for (size_t k = 0; k < items; ++k) arr.Add(NewFilled(*item, s + static_cast<int>(k), items, depth - 1));
            c.SlotSetObjects(i, std::move(arr));
            break;
        }
        case Cat::EnumArray: {
            auto* a = MemberType(c, i);
            if (!a) break;
            auto* e = soap::RemClassRegistry().FindByName(a->arrayDecl->scope, a->arrayDecl->itemType);
            if (!e) break;
            std::vector<int32_t> v;
            // The modulo keeps each value inside the enumerator count.
            for (size_t k = 0; k < items; ++k) v.push_back(static_cast<int32_t>((s + k) % e->enumDecl->count));
            c.SlotSetInts(i, std::move(v));
            break;
        }
        case Cat::TextArray: {
            std::vector<std::string> v;
            for (size_t k = 0; k < items; ++k) v.push_back("item " + std::to_string(k));
            c.SlotSetTexts(i, std::move(v));
            break;
        }
        case Cat::IntArray: {
            std::vector<int32_t> v;
            // Starts at the int32 minimum plus one and rises by one per item.
            for (size_t k = 0; k < items; ++k) v.push_back(static_cast<int32_t>(k) - 2147483647);
            c.SlotSetInts(i, std::move(v));
            break;
        }
        case Cat::VariantArray: {
            std::vector<soap::Variant> v;
            const soap::Variant samples[] = {soap::Variant("texto"), soap::Variant(int32_t{-7}), soap::Variant(true),
                                             soap::Variant(2.5e-10), soap::Variant::Decimal("0.000000000000000001"),
                                             soap::Variant::DateTime("2020-01-01T00:00:00Z")};
            // Cycles through the six samples; with 8 items, items 6 and 7 repeat the text and the
            // -7.
            for (size_t k = 0; k < items; ++k) v.push_back(samples[k % 6]);
            c.SlotSetVariants(i, std::move(v));
            break;
        }
        }
    }
}

// Compares slots in declaration order and stops at the first difference. The two contracts must
// share the same declaration object (pointer identity). When where is given, it receives
// "Name.member". A difference inside a nested contract returns false directly, so where keeps the
// innermost contract's path.
bool DeepEqual(const soap::Contract& a, const soap::Contract& b, std::string* where) {
    const soap::ContractDecl& d = a.Declaration();
    auto diff = [&](const std::string& what) {
        if (where) *where = std::string(d.name) + "." + what;
        return false;
    };
    if (&d != &b.Declaration()) return diff("(declaration)");
    for (int i = 0; i < d.count; ++i) {
        const soap::MemberDecl& m = d.members[i];
        // For optional members the specified flags must match. The values are compared even when
        // neither side is specified.
        if (soap::IsOptional(m.flags) && a.SlotSpecified(i) != b.SlotSpecified(i)) return diff(std::string(m.name) + " flag");
        switch (m.cat) {
        case Cat::Text:
            if (a.SlotText(i) != b.SlotText(i)) return diff(m.name);
            break;
        case Cat::Double:
            // Compared with !=, so a NaN slot never equals itself.
            if (a.SlotDouble(i) != b.SlotDouble(i)) return diff(m.name);
            break;
        case Cat::Decimal:
        case Cat::DateTime:
        case Cat::Object: {
            auto* x = a.SlotObject(i);
            auto* y = b.SlotObject(i);
            // Null on both sides counts as equal; null on only one side is a difference.
            if (!x || !y) {
                if (x != y) return diff(m.name);
                break;
            }
            if (m.cat == Cat::Decimal) {
                if (!(*static_cast<soap::TXSDecimal*>(x) == *static_cast<soap::TXSDecimal*>(y))) return diff(m.name);
            } else if (m.cat == Cat::DateTime) {
                if (!(*static_cast<soap::TXSDateTime*>(x) == *static_cast<soap::TXSDateTime*>(y))) return diff(m.name);
            } else if (!DeepEqual(static_cast<soap::Contract&>(*x), static_cast<soap::Contract&>(*y), where)) {
                return false;
            }
            break;
        }
        case Cat::Variant:
            if (!(a.SlotVariant(i) == b.SlotVariant(i))) return diff(m.name);
            break;
        case Cat::XmlDoc: {
            auto& x = a.SlotXml(i);
            auto& y = b.SlotXml(i);
            // XML documents are compared by their saved text, and an absent document counts as an
            // empty string.
            if ((x ? x->SaveToXML() : "") != (y ? y->SaveToXML() : "")) return diff(m.name);
            break;
        }
        case Cat::Bytes:
            if (a.SlotBytes(i) != b.SlotBytes(i)) return diff(m.name);
            break;
        case Cat::ObjectArray: {
            auto& x = a.SlotObjects(i);
            auto& y = b.SlotObjects(i);
            // Sizes are compared first, so the index loop below never runs past either array.
            if (x.size() != y.size()) return diff(std::string(m.name) + " size");
            for (size_t k = 0; k < x.size(); ++k) {
                if (!x.At(k) || !y.At(k)) {
                    if (x.At(k) != y.At(k)) return diff(std::string(m.name) + "[" + std::to_string(k) + "]");
                    continue;
                }
                if (!DeepEqual(static_cast<soap::Contract&>(*x.At(k)), static_cast<soap::Contract&>(*y.At(k)), where))
                    return false;
            }
            break;
        }
        case Cat::TextArray:
            if (a.SlotTexts(i) != b.SlotTexts(i)) return diff(m.name);
            break;
        case Cat::IntArray:
        case Cat::EnumArray:
            if (a.SlotInts(i) != b.SlotInts(i)) return diff(m.name);
            break;
        case Cat::VariantArray:
            if (a.SlotVariants(i) != b.SlotVariants(i)) return diff(m.name);
            break;
        // Covers the categories stored as integers: Int, Int64, Byte, Short, Bool and Enum.
        default:
            if (a.SlotInt(i) != b.SlotInt(i)) return diff(m.name);
            break;
        }
    }
    return true;
}

// Removes xmlns:nsN declarations and the nsN: prefix from element tags, so <ns1:Pedido
// xmlns:ns1="urn:x"> becomes <Pedido>. Prefixes on attributes and inside attribute values stay as
// they are.
std::string LocalForm(std::string_view xml) {
    static const std::regex declaration(" xmlns:ns[0-9]+=\"[^\"]*\"");
    static const std::regex prefix("<(/?)ns[0-9]+:");
    std::string out = std::regex_replace(std::string(xml), declaration, "");
    return std::regex_replace(out, prefix, "<$1");
}

namespace {
// Finds the URI bound to the qname's prefix by walking from n up through its ancestors. An
// unprefixed element takes the default xmlns, while an unprefixed attribute has no namespace.
// Returns empty when nothing is found. The view points into the pugixml document and is valid only
// while that document is alive.
std::string_view Resolve(pugi::xml_node n, std::string_view qname, bool attribute) {
    const size_t colon = qname.find(':');
    if (colon == std::string_view::npos && attribute) return {};
    const std::string decl =
        colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(qname.substr(0, colon));
    for (pugi::xml_node p = n; p; p = p.parent())
        if (pugi::xml_attribute a = p.attribute(decl.c_str())) return a.value();
    return {};
}
std::string_view Local(std::string_view qname) {
    const size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}
// Writes one line per item: "{uri}local" at an element start, "@{uri}local=value" for each
// attribute, "=text" for each text node and "/" at the element end. Namespace declarations are
// dropped, so documents that differ only in prefixes produce the same string. For example, <p:a
// xmlns:p="urn:x" b="1">t</p:a> gives "{urn:x}a", "@{}b=1", "=t" and "/". Node types other than
// element and plain text are skipped.
void Expand(pugi::xml_node n, std::string& out) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
        if (k.type() == pugi::node_pcdata) {
            out += "=";
            out += k.value();
            out += "\n";
            continue;
        }
        if (k.type() != pugi::node_element) continue;
        out += "{" + std::string(Resolve(k, k.name(), false)) + "}" + std::string(Local(k.name())) + "\n";
        for (pugi::xml_attribute a : k.attributes()) {
            std::string_view name = a.name();
            if (name == "xmlns" || name.substr(0, 6) == "xmlns:") continue;
            out += "@{" + std::string(Resolve(k, name, true)) + "}" + std::string(Local(name)) + "=" + a.value() + "\n";
        }
        Expand(k, out);
        out += "/\n";
    }
}
}  // namespace

// Returns the marker "not well-formed" instead of a listing when parsing fails.
std::string ExpandedNames(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return "not well-formed";
    std::string out;
    Expand(doc, out);
    return out;
}

// Binds the prefix soap to the SOAP 1.1 envelope namespace and declares xsi and xsd on the root,
// so the body can use xsi:type without declaring them itself.
std::string InEnvelope(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// Pairs raw element content with the text expected after parsing. CDATA is unwrapped, comments are
// dropped, character references are decoded, and CR LF or a lone CR becomes LF, while &#13; stays
// a CR. White space on either side of a comment or CDATA section is kept.
const std::vector<TextForm>& TextForms() {
    static const std::vector<TextForm> forms = {
        {"ab<![CDATA[<cd>]]>", "ab<cd>"},
        {"ab<!--x-->cd", "abcd"},
        {"a&#x1F69A;&#233;&lt;&amp;&apos;&quot;&gt;", "a\xF0\x9F\x9A\x9A\xC3\xA9<&'\">"},
        {"l1\r\nl2\rl3&#13;", "l1\nl2\nl3\r"},
        {"<![CDATA[]]>", ""},
        {"  ", "  "},
        // White space beside a comment or a CDATA section.
        {"  <!--c-->3550308", "  3550308"},
        {"3550308<!--c-->  ", "3550308  "},
        {"Rua A<!--c--> <!--d-->B", "Rua A B"},
        {" <![CDATA[01001-000]]> ", " 01001-000 "},
        {"\t<![CDATA[ ]]>\r\n", "\t \n"},
        {" <!--c--> ", "  "},
        {"<!--c-->\n", "\n"},
        {" &#32;<!--c-->", "  "},
    };
    return forms;
}

// Header entries paired with an expected error message, where null means the entry is accepted.
// The entries use the prefix s, which WithHeader binds to the envelope namespace.
const std::vector<HeaderCase>& HeaderCases() {
    static const std::vector<HeaderCase> cases = {
        {"", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\">x</h:Sessao>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"0\">x</h:Sessao>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"false\"/>", nullptr},
        // An xs:boolean, white space collapsed: false, then true and so not understood.
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\" 0 \"/>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"&#9;false&#10;\"/>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\" 1 \"/>", "header entry {urn:h}Sessao must be understood"},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"&#13;true \"/>", "header entry {urn:h}Sessao must be understood"},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"\"/>", "header entry {urn:h}Sessao holds mustUnderstand=\"\", which is not a Boolean"},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"0 0\"/>", "header entry {urn:h}Sessao holds mustUnderstand=\"0 0\""},
        // Not the envelope's attribute: no prefix, or a prefix of another namespace.
        {"<h:Sessao xmlns:h=\"urn:h\" mustUnderstand=\"1\"/>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" h:mustUnderstand=\"1\"/>", nullptr},
        // For another receiver.
        {"<h:Sessao xmlns:h=\"urn:h\" s:actor=\"urn:outro\" s:mustUnderstand=\"1\"/>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" s:actor=\"\" s:mustUnderstand=\"1\"/>", nullptr},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"1\">x</h:Sessao>",
         "header entry {urn:h}Sessao must be understood (mustUnderstand=\"1\")"},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"true\"/>", "header entry {urn:h}Sessao must be understood"},
        {"<h:Sessao xmlns:h=\"urn:h\" s:actor=\"http://schemas.xmlsoap.org/soap/actor/next\" s:mustUnderstand=\"1\"/>",
         "header entry {urn:h}Sessao must be understood"},
        {"<a xmlns=\"urn:a\"/><Seguranca xmlns=\"urn:seg\" xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "e:mustUnderstand=\"1\"><t/></Seguranca>",
         "header entry {urn:seg}Seguranca must be understood"},
        {"<Sem s:mustUnderstand=\"1\"/>", "header entry {}Sem must be understood"},
        {"<h:Sessao xmlns:h=\"urn:h\" s:mustUnderstand=\"sim\"/>", "header entry {urn:h}Sessao holds mustUnderstand=\"sim\", which is not a Boolean"},
    };
    return cases;
}

// Unlike InEnvelope, this adds no XML declaration and uses the prefix s, which the HeaderCases
// entries rely on.
std::string WithHeader(const std::string& entries, const std::string& body) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>" + entries +
           "</s:Header><s:Body>" + body + "</s:Body></s:Envelope>";
}

// The root start tag is taken as the first '<' after the "?>" of an XML declaration, or from the
// start of the text. Every xmlns declaration must begin before that tag's '>', and no URI may be
// declared twice. On failure, why must be non-null; it receives the reason and, for a misplaced
// declaration, up to 120 characters of context.
bool DeclaredOnceOnTheRoot(const std::string& xml, std::string* why) {
    size_t root = xml.find('<', xml.find("?>") == std::string::npos ? 0 : xml.find("?>"));
    const size_t rootEnd = xml.find('>', root);
    std::vector<std::string> uris;
    static const std::regex declaration(" xmlns(:[A-Za-z0-9_.-]+)?=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), declaration); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position());
        if (at > rootEnd) {
            *why = "a declaration after the root's start tag: " + xml.substr(at, 120);
            return false;
        }
        const std::string uri = (*it)[2];
        if (std::find(uris.begin(), uris.end(), uri) != uris.end()) {
            *why = "the namespace " + uri + " is declared twice";
            return false;
        }
        uris.push_back(uri);
    }
    return true;
}

namespace {
// Unprefixed names and the reserved xml and xmlns prefixes always count as declared. Any other
// prefix must resolve to a non-empty URI on n or one of its ancestors.
bool Declared(pugi::xml_node n, std::string_view qname, std::string* why) {
    const size_t colon = qname.find(':');
    if (colon == std::string_view::npos || qname.substr(0, colon) == "xml" || qname.substr(0, colon) == "xmlns")
        return true;
    if (!Resolve(n, qname, false).empty()) return true;
    *why = "the prefix of " + std::string(qname) + " is not declared (in " + n.name() + ")";
    return false;
}
// Checks element names, attribute names and the QName values of type and arrayType attributes. For
// example, xsi:type="xsd:int" also needs xsd to be declared, and an arrayType value such as
// "xsd:int[2]" is checked by its prefix alone.
bool DeclaredBelow(pugi::xml_node n, std::string* why) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (!Declared(k, k.name(), why)) return false;
        for (pugi::xml_attribute a : k.attributes()) {
            if (!Declared(k, a.name(), why)) return false;
            const std::string_view local = Local(a.name());
            if ((local == "type" || local == "arrayType") && !Declared(k, a.value(), why)) return false;
        }
        if (!DeclaredBelow(k, why)) return false;
    }
    return true;
}
}  // namespace

// why must be non-null. It receives "not well-formed" or the first undeclared prefix found in
// document order.
bool PrefixesDeclared(const std::string& xml, std::string* why) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        *why = "not well-formed";
        return false;
    }
    return DeclaredBelow(doc, why);
}

}  // namespace soaptest
