/*
 * Renders every registered type, enumeration, array and interface as one JSON object string,
 * returns them sorted, and builds sample contracts and requests with every member set. Types come
 * from the remotable class registry and interfaces from the invocation registry. Lines sorts by
 * kind, name, namespace and text, so the output does not depend on registration order. Sample and
 * SampleRequest find a class or an operation by name, then fill it through Fill and FillMember.
 * Objects nested directly inside the sample are filled once more, but their own nested objects are
 * left unset. JSON is assembled by hand: Field quotes a value, while Raw splices text that is
 * already JSON.
 */
#include "services/catalog/Catalog.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <variant>

#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"

namespace catalog {

using soap::Cat;
using soap::TypeEntry;

std::string Json(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : text) {
        // The cast keeps bytes from 0x80 up from reading as negative values, which would fall into
        // the control-character branch.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

namespace {

soap::TRemotableTypeRegistry& Types() { return soap::RemClassRegistry(); }

// The value is always written as a JSON string. Numbers, booleans, arrays and objects must go
// through Raw instead.
std::string Field(const char* key, std::string_view value) {
    std::string out = Json(key);
    out += ':';
    out += Json(value);
    return out;
}

// A JSON object of ready fields ("key":value), in order.
std::string Object(std::initializer_list<std::string> fields) {
    std::string out = "{";
    for (const std::string& f : fields) {
        // A size above 1 means a field already follows the opening brace, so a comma is placed
        // before every field except the first.
        if (out.size() > 1) out += ',';
        out += f;
    }
    out += '}';
    return out;
}

// The json text is inserted without escaping, so the caller must pass valid JSON.
std::string Raw(const char* key, const std::string& json) {
    std::string out = Json(key);
    out += ':';
    out += json;
    return out;
}

// A JSON array of `count` ready items: item(i) gives the i-th.
template <class Item>
std::string List(size_t count, Item item) {
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += item(i);
    }
    out += ']';
    return out;
}

// Zero becomes none. Any other value becomes lowercase hex without a leading zero, so 0x05 gives
// 0x5 and 0x2A gives 0x2a.
std::string Flags(uint8_t flags) {
    if (flags == 0) return "none";
    static const char hex[] = "0123456789abcdef";
    std::string out = "0x";
    if (flags >= 0x10) out.push_back(hex[flags >> 4]);
    out.push_back(hex[flags & 0xF]);
    return out;
}

// Built-in item categories map to their XML schema names. Any other category falls back to the
// itemType declared for the array.
std::string ItemTypeName(const soap::ArrayDecl& a) {
    switch (a.item) {
    case Cat::Text: return "string";
    case Cat::Int: return "int";
    case Cat::Variant: return "anyType";
    case Cat::Byte: return "unsignedByte";
    default: return a.itemType;
    }
}

std::string Members(const TypeEntry& e) {
    const soap::ContractDecl& d = *e.classRef->decl;
    // Element entries get an empty list, because their count is taken as 0. The members appear
    // only on the type entry of the same class.
    return List(e.element ? 0 : d.count, [&](size_t i) {
        const soap::MemberDecl& m = d.members[i];
        return Object({Field("name", m.name), Field("type", MemberTypeName(m)), Field("flags", Flags(m.flags)),
                       Field("item", Types().ItemName(d, static_cast<int>(i)))});
    });
}

std::string ClassLine(const TypeEntry& e) {
    return Object({Field("kind", "type"), Field("name", e.name), Field("role", e.element ? "element" : "type"),
                   Field("xml", e.xmlName), Field("namespace", e.ns), Raw("members", Members(e))});
}

std::string EnumLine(const TypeEntry& e) {
    const soap::EnumDecl& d = *e.enumDecl;
    // The identifiers of the declared enumerations are their wire names.
    const std::string values =
        List(d.count, [&](size_t i) { return Object({Field("name", d.values[i]), Field("wire", d.values[i])}); });
    return Object({Field("kind", "enum"), Field("name", e.name), Field("namespace", e.ns), Field("xml", e.xmlName),
                   Raw("values", values)});
}

// The xml field stays empty when the XML name equals the type name, so only names that differ show
// up.
std::string ArrayLine(const TypeEntry& e) {
    return Object({Field("kind", "array"), Field("name", e.name), Field("item", ItemTypeName(*e.arrayDecl)),
                   Field("xml", e.xmlName == e.name ? "" : e.xmlName), Field("namespace", e.ns)});
}

// Registrations are looked up under the key operation.param. When none is found, flags print as
// none and registered is false. A temporary MemberDecl lets MemberTypeName name the parameter
// type.
std::string ParamLine(const soap::InterfaceEntry& e, const soap::OperationDecl& op, const soap::ParamDecl& p) {
    auto it = e.params.find(std::string(op.name) + "." + p.name);
    const bool registered = it != e.params.end();
    const soap::MemberDecl m{p.name, p.cat, 0, p.type, ""};
    return Object({Field("name", p.name), Field("type", MemberTypeName(m)),
                   Field("flags", Flags(registered ? static_cast<uint8_t>(it->second.flags) : 0)),
                   Raw("registered", registered ? "true" : "false")});
}

std::string OperationLine(const soap::InterfaceEntry& e, const soap::OperationDecl& op) {
    const std::string params = List(op.count, [&](size_t k) { return ParamLine(e, op, op.params[k]); });
    auto method = e.methods.find(op.name);
    // returnName is empty when the operation has no registered method.
    const std::string returnName = method == e.methods.end() ? "" : soap::InfoValue(method->second.info, "ReturnName");
    return Object({Field("name", op.name), Raw("params", params), Field("result", op.resultType ? op.resultType : ""),
                   Field("returnName", returnName)});
}

std::string InterfaceLine(const soap::InterfaceEntry& e) {
    const soap::InterfaceDecl& d = *e.decl;
    const std::string ops = List(d.count, [&](size_t o) { return OperationLine(e, d.operations[o]); });
    return Object({Field("kind", "interface"), Field("name", d.name), Field("guid", d.guid), Field("namespace", e.ns),
                   Field("soapAction", e.soapAction),
                   Field("style", (e.options & soap::ioDocument) ? "document" : "rpc"), Raw("operations", ops)});
}

// Strings and names are quoted, integers are written as bare numbers, and booleans as the JSON
// literals true and false.
std::string CallArg(const soap::RegistryCall::Arg& a) {
    struct {
        std::string operator()(const std::string& s) const { return Json(s); }
        std::string operator()(const soap::RegistryCall::Name& n) const { return Json(n.text); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    } visit;
    return std::visit(visit, a);
}

// The kind, name and namespace are kept beside the rendered text only to serve as sort keys in
// Lines.
struct Line {
    std::string kind, name, ns, text;
};

Line LineOf(const TypeEntry& e) {
    // Any kind other than Enumeration or Array is rendered as a class.
    switch (e.kind) {
    case TypeEntry::Enumeration: return {"enum", std::string(e.name), std::string(e.ns), EnumLine(e)};
    case TypeEntry::Array: return {"array", std::string(e.name), std::string(e.ns), ArrayLine(e)};
    default: return {"type", std::string(e.name), std::string(e.ns), ClassLine(e)};
    }
}

// ---- samples

const TypeEntry* Registered(const soap::ContractDecl& d, int i) {
    return Types().FindByName(d.scope, d.members[i].type);
}

// This is the highest value index. An empty enumeration gives -1.
int32_t LastValue(const TypeEntry& e) { return e.enumDecl->count - 1; }

soap::IXMLDocument Document(std::string_view xml) {
    auto doc = std::make_shared<soap::XMLDocument>();
    doc->LoadFromXML(xml);
    return doc;
}

void Fill(soap::Contract& c, bool nested);

// Filling with nested false sets no nested objects inside the child. Filling therefore stops one
// level below the sample, even where contracts refer to each other.
std::unique_ptr<soap::TRemotable> Filled(const TypeEntry& e) {
    std::unique_ptr<soap::TRemotable> obj = e.NewContract();
    Fill(static_cast<soap::Contract&>(*obj), false);
    return obj;
}

// Sets member i, one kind of value per storage category. Nested contracts and arrays of
// contracts are made only when `nested` is true.
void FillMember(soap::Contract& c, int i, bool nested) {
    const soap::ContractDecl& d = c.Declaration();
    const soap::MemberDecl& m = d.members[i];
    switch (m.cat) {
    case Cat::Text: c.SlotSetText(i, std::string(m.name) + " ç <&>"); break;
    // Each member gets a distinct value, so member 2 gets 123458.
    case Cat::Int: c.SlotSetInt(i, 123456 + i); break;
    case Cat::Int64: c.SlotSetInt(i, 9007199254740993LL + i); break;
    case Cat::Double: c.SlotSetDouble(i, 0.1 + i); break;
    case Cat::Bool: c.SlotSetInt(i, 1); break;
    case Cat::Byte: c.SlotSetInt(i, 200); break;
    case Cat::Short: c.SlotSetInt(i, -1234); break;
    case Cat::Enum:
        // The member is left unset when its enumeration type is not registered in the contract's
        // scope.
        if (const TypeEntry* e = Registered(d, i)) c.SlotSetInt(i, LastValue(*e));
        break;
    case Cat::Decimal: c.SlotSetObject(i, std::make_unique<soap::TXSDecimal>("12345.6789")); break;
    case Cat::DateTime:
        c.SlotSetObject(i, std::make_unique<soap::TXSDateTime>("2024-02-29T13:45:30.1234567-03:00"));
        break;
    case Cat::Object:
        // The member is set only when the top-level fill allows nesting and the type is
        // registered.
        if (const TypeEntry* e = Registered(d, i); e && nested) c.SlotSetObject(i, Filled(*e));
        break;
    case Cat::Variant: c.SlotSetVariant(i, soap::Variant(std::string("valor ") + m.name)); break;
    case Cat::XmlDoc:
        // The schema flag decides which root is written: an xs:schema element or a plain Dados
        // element.
        c.SlotSetXml(i, Document((m.flags & soap::kFlag_Schema)
                                     ? "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"Dados\"/>"
                                     : "<Dados><Valor>1</Valor></Dados>"));
        break;
    case Cat::Bytes: c.SlotSetBytes(i, {0x4B, 0x45, 0x4C, 0x00, 0xFF}); break;
    case Cat::ObjectArray:
        // Two items are added, each filled without nesting. An unregistered item type leaves the
        // array unset.
        if (const TypeEntry* item = Types().FindItemType(Registered(d, i)); item && nested) {
            soap::ObjectArray items;
            items.Add(Filled(*item));
            items.Add(Filled(*item));
            c.SlotSetObjects(i, std::move(items));
        }
        break;
    case Cat::EnumArray:
        if (const TypeEntry* item = Types().FindItemType(Registered(d, i)))
            c.SlotSetInts(i, {LastValue(*item), std::max(0, LastValue(*item) - 1)});
        break;
    case Cat::TextArray: c.SlotSetTexts(i, {"primeiro", "segundo"}); break;
    // The minimum int is written as -2147483647 - 1, because the literal 2147483648 does not fit
    // in an int.
    case Cat::IntArray: c.SlotSetInts(i, {1, -2147483647 - 1}); break;
    case Cat::VariantArray: c.SlotSetVariants(i, {soap::Variant("texto"), soap::Variant(int32_t{7})}); break;
    }
}

void Fill(soap::Contract& c, bool nested) {
    for (int i = 0; i < c.Declaration().count; ++i) FillMember(c, i, nested);
}

// `name`, or `scope:name` where the name occurs in two scopes of type names.
const TypeEntry& ClassNamed(std::string_view name) {
    const TypeEntry* found = nullptr;
    const size_t colon = name.find(':');
    const std::string_view scope = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    for (const TypeEntry* e : Types().Entries()) {
        if (e->kind != TypeEntry::Class || e->name != local || (!scope.empty() && e->scope != scope)) continue;
        if (found) throw soap::Error("The class name " + std::string(name) + " is registered in two scopes");
        found = e;
    }
    if (!found) throw soap::Error("No contract class " + std::string(name) + " is registered");
    return *found;
}

}  // namespace

// Object, Enum and array categories have no fixed name, so they use the type declared on the
// member.
std::string MemberTypeName(const soap::MemberDecl& m) {
    switch (m.cat) {
    case Cat::Text: return "string";
    case Cat::Int: return "int";
    case Cat::Int64: return "long";
    case Cat::Double: return "double";
    case Cat::Bool: return "boolean";
    case Cat::Byte: return "unsignedByte";
    case Cat::Short: return "short";
    case Cat::Decimal: return "decimal";
    case Cat::DateTime: return "dateTime";
    case Cat::Variant: return "anyType";
    case Cat::XmlDoc: return "xmlDocument";
    case Cat::Bytes: return "base64Binary";
    default: return m.type;
    }
}

// Sorting on all four keys makes equal kind, name and namespace fall back to comparing the text.
std::vector<std::string> Lines() {
    std::vector<Line> lines;
    for (const TypeEntry* e : Types().Entries()) lines.push_back(LineOf(*e));
    for (const soap::InterfaceEntry* e : soap::InvRegistry().Entries())
        lines.push_back({"interface", e->decl->name, e->ns, InterfaceLine(*e)});
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.kind, a.name, a.ns, a.text) < std::tie(b.kind, b.name, b.ns, b.text);
    });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (Line& l : lines) out.push_back(std::move(l.text));
    return out;
}

std::unique_ptr<soap::Contract> Sample(std::string_view name) {
    // The object from create() is adopted as a Contract and owned by the returned pointer.
    std::unique_ptr<soap::Contract> out(static_cast<soap::Contract*>(ClassNamed(name).classRef->create()));
    Fill(*out, true);
    return out;
}

// The sample is a temporary that lives only until WriteDocument returns.
std::string SampleDocument(std::string_view name) { return soap::WriteDocument(*Sample(name)); }

std::vector<std::string> CallLines() {
    std::vector<std::string> out;
    // Calls are kept in the order RegistryCalls yields them, not sorted.
    for (const soap::RegistryCall& c : soap::RegistryCalls())
        out.push_back(Object(
            {Field("call", c.call), Raw("args", List(c.args.size(), [&](size_t i) { return CallArg(c.args[i]); }))}));
    return out;
}

// INTERFACE.OPERATION is split at the first dot. A bare operation name searches every interface
// and throws if two interfaces have that operation.
std::unique_ptr<soap::Request> SampleRequest(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view iface = dot == std::string_view::npos ? "" : name.substr(0, dot);
    const std::string_view operation = dot == std::string_view::npos ? name : name.substr(dot + 1);
    const soap::InterfaceDecl* found = nullptr;
    for (const soap::InterfaceEntry* e : soap::InvRegistry().Entries()) {
        if (!iface.empty() && iface != e->decl->name) continue;
        if (!e->decl->FindOperation(operation)) continue;
        if (found)
            throw soap::Error("The operation " + std::string(operation) + " is registered in " + found->name + " and " +
                              e->decl->name + "; name it as INTERFACE.OPERATION");
        found = e->decl;
    }
    if (!found) throw soap::Error("No registered interface has the operation " + std::string(name));
    auto request = std::make_unique<soap::Request>(*found, operation);
    Fill(*request, true);
    return request;
}

}  // namespace catalog
