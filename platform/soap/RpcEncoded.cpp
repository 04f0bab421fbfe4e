#include "platform/soap/RpcEncoded.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "platform/soap/Envelope_p.h"
#include "platform/soap/Registry.h"
#include "platform/soap/XmlReader_p.h"
#include "platform/soap/XmlText_p.h"

namespace soap {

const char* const kEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";

bool IsRpcStyle(const InterfaceEntry& e) { return (e.options & ioDocument) == 0; }

namespace {

const TRemotableTypeRegistry& Types() { return RemClassRegistry(); }

const InterfaceEntry& Entry(std::string_view iface) { return InvRegistry().Get(iface); }

std::string_view LocalName(std::string_view qname) {
    size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// ---- the response's members, one declaration per operation

struct ResponseDecl {
    std::string resultName;
    std::vector<MemberDecl> members;  // terminated like a declared contract's table
    ContractDecl decl{};
    int result = -1;
};

// The result's accessor: the return name the interface registers for the operation, else the
// message part's name, "return" in the RPC style and the operation's name with "Result" in the
// document style.
std::string ResultName(const InterfaceEntry& e, const OperationDecl& op) {
    auto it = e.methods.find(op.name);
    if (it != e.methods.end()) {
        std::string name = InfoValue(it->second.info, "ReturnName");
        if (!name.empty()) return name;
    }
    return IsRpcStyle(e) ? "return" : std::string(op.name) + "Result";
}

const ResponseDecl& ResponseDeclOf(const InterfaceEntry& e, const OperationDecl& op) {
    static std::mutex mutex;
    static std::map<std::pair<const OperationDecl*, std::string>, std::unique_ptr<ResponseDecl>> decls;
    std::string resultName = ResultName(e, op);
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = decls[{&op, resultName}];
    if (slot) return *slot;
    const InterfaceDecl& iface = *e.decl;
    auto d = std::make_unique<ResponseDecl>();
    d->resultName = std::move(resultName);
    d->members.reserve(op.count + 2);
    if (op.resultType) {
        d->result = 0;
        d->members.push_back({d->resultName.c_str(), op.resultCat, kFlag_OptNil, op.resultType, ""});
    }
    for (int k = 0; k < op.count; ++k)
        if (op.params[k].dir != Dir::In)
            d->members.push_back({op.params[k].name, op.params[k].cat, kFlag_OptNil, op.params[k].type, ""});
    const auto count = static_cast<uint16_t>(d->members.size());
    d->members.push_back({nullptr, Cat::Text, 0, "", ""});
    d->decl = ContractDecl{iface.scope, op.name, d->members.data(), count};
    slot = std::move(d);
    return *slot;
}

// ---- writer

class Writer {
public:
    pugi::xml_document doc;
    pugi::xml_node envelope, body;

    Writer() {
        auto decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        envelope = doc.append_child("SOAP-ENV:Envelope");
        envelope.append_attribute("xmlns:SOAP-ENV") = kEnvelopeNamespace;
        envelope.append_attribute("xmlns:xsd") = kXsdNamespace;
        envelope.append_attribute("xmlns:xsi") = kXsiNamespace;
        envelope.append_attribute("xmlns:SOAP-ENC") = kEncodingNamespace;
        body = envelope.append_child("SOAP-ENV:Body");
    }

    // The operation's element (or its response) in the interface's namespace.
    pugi::xml_node Operation(const std::string& name, const std::string& ns) {
        pugi::xml_node n = body.append_child(Qualified(ns, name).c_str());
        n.append_attribute("SOAP-ENV:encodingStyle") = kEncodingNamespace;
        return n;
    }

    std::string Qualified(std::string_view ns, std::string_view local) {
        auto it = prefixes_.find(ns);
        if (it == prefixes_.end()) {
            std::string p = "NS" + std::to_string(prefixes_.size() + 1);
            envelope.append_attribute(("xmlns:" + p).c_str()) = std::string(ns).c_str();
            it = prefixes_.emplace(ns, p).first;
        }
        return it->second + ":" + std::string(local);
    }

    static pugi::xml_node Typed(pugi::xml_node parent, std::string_view name, const std::string& type) {
        pugi::xml_node n = parent.append_child(std::string(name).c_str());
        n.append_attribute("xsi:type") = type.c_str();
        return n;
    }
    static void Nil(pugi::xml_node parent, std::string_view name) {
        parent.append_child(std::string(name).c_str()).append_attribute("xsi:nil") = "true";
    }
    static void Simple(pugi::xml_node parent, std::string_view name, const char* xsd, const std::string& text) {
        if (const size_t bad = xml::FirstInvalid(text); bad != std::string_view::npos)
            throw Error("The text of " + std::string(name) + " holds a character at offset " + std::to_string(bad) +
                        " that XML cannot carry");
        Typed(parent, name, std::string("xsd:") + xsd).text() = text.c_str();
    }

    void VariantValue(pugi::xml_node parent, std::string_view name, const Variant& v) {
        if (v.IsUnassigned() || v.type() == Variant::Type::Null) return Nil(parent, name);
        Simple(parent, name, v.XsdType(), v.Lexical());
    }

    void Struct(pugi::xml_node parent, std::string_view name, const Contract& c) {
        const TypeEntry* e = Types().FindByType(typeid(c));
        if (!e) throw Error(std::string("The class of ") + c.Declaration().name + " is not registered");
        pugi::xml_node n = Typed(parent, name, Qualified(e->ns, e->xmlName));
        Members(n, c);
    }

    // Optional members are written once set; the others always.
    void Members(pugi::xml_node n, const Contract& c) {
        const ContractDecl& d = c.Declaration();
        for (int i = 0; i < d.count; ++i) {
            if (IsOptional(d.members[i].flags) && !c.SlotSpecified(i)) continue;
            Member(n, c, i);
        }
    }

    void Member(pugi::xml_node n, const Contract& c, int i);
    void Objects(pugi::xml_node parent, std::string_view name, const TypeEntry& array, const ObjectArray& a);
    template <class T, class F>
    void Values(pugi::xml_node parent, std::string_view name, const std::string& itemType, const std::vector<T>& a,
                F item) {
        pugi::xml_node n = ArrayElement(parent, name, itemType, a.size());
        for (const T& v : a) item(n, v);
    }

    std::string Text() const {
        struct Sink : pugi::xml_writer {
            std::string out;
            void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
        } sink;
        doc.save(sink, "", pugi::format_raw);
        return std::move(sink.out);
    }

private:
    pugi::xml_node ArrayElement(pugi::xml_node parent, std::string_view name, const std::string& itemType,
                                size_t count) {
        pugi::xml_node n = Typed(parent, name, "SOAP-ENC:Array");
        n.append_attribute("SOAP-ENC:arrayType") = (itemType + "[" + std::to_string(count) + "]").c_str();
        return n;
    }
    std::map<std::string, std::string, std::less<>> prefixes_;
};

void Writer::Objects(pugi::xml_node parent, std::string_view name, const TypeEntry& array, const ObjectArray& a) {
    const TypeEntry& item = Types().ItemType(array);
    pugi::xml_node n = ArrayElement(parent, name, Qualified(item.ns, item.xmlName), a.size());
    for (size_t k = 0; k < a.size(); ++k) {
        const auto* c = dynamic_cast<const Contract*>(a.At(k));
        if (!c) {
            Nil(n, "item");
            continue;
        }
        Struct(n, "item", *c);
    }
}

// One value of a declared category: `slot` reads it from a contract or an argument.
struct Value {
    Cat cat;
    const char* type;  // canonical type name, resolved in `scope`
    const char* scope;
    const char* name;
    bool nillable;
    bool optional = false;  // read only: an optional member may stay unset
};

const TypeEntry& Resolve(const Value& v) { return Types().GetByName(v.scope, v.type); }

// Writes one value; `get` hands out the stored form (as the contract's slot accessors do).
template <class Source>
void WriteValue(Writer& w, pugi::xml_node parent, const Value& v, const Source& src) {
    auto missing = [&]() {
        if (v.nillable) return Writer::Nil(parent, v.name);
        throw Error(std::string("The required value ") + v.name + " is absent");
    };
    switch (v.cat) {
    case Cat::Text: return Writer::Simple(parent, v.name, "string", src.Text());
    case Cat::Int: return Writer::Simple(parent, v.name, "int", std::to_string(src.Int()));
    case Cat::Int64: return Writer::Simple(parent, v.name, "long", std::to_string(src.Int()));
    case Cat::Short: return Writer::Simple(parent, v.name, "short", std::to_string(src.Int()));
    case Cat::Byte: return Writer::Simple(parent, v.name, "unsignedByte", std::to_string(src.Int()));
    case Cat::Bool: return Writer::Simple(parent, v.name, "boolean", src.Int() ? "true" : "false");
    case Cat::Double: return Writer::Simple(parent, v.name, "double", FormatDouble(src.Double()));
    case Cat::Enum: {
        const TypeEntry& e = Resolve(v);
        Writer::Typed(parent, v.name, w.Qualified(e.ns, e.xmlName)).text() = e.EnumValue(src.Int(), v.name);
        return;
    }
    case Cat::Decimal: {
        auto* d = dynamic_cast<const TXSDecimal*>(src.Object());
        return d ? Writer::Simple(parent, v.name, "decimal", d->DecimalString()) : missing();
    }
    case Cat::DateTime: {
        auto* d = dynamic_cast<const TXSDateTime*>(src.Object());
        return d ? Writer::Simple(parent, v.name, "dateTime", d->ToXS()) : missing();
    }
    case Cat::Object: {
        auto* c = dynamic_cast<const Contract*>(src.Object());
        if (!c) return src.Object() ? throw Error(std::string(v.name) + " is not a data contract") : missing();
        return w.Struct(parent, v.name, *c);
    }
    case Cat::Variant: return w.VariantValue(parent, v.name, src.VariantValue());
    case Cat::Bytes: return Writer::Simple(parent, v.name, "base64Binary", Base64Encode(src.Bytes()));
    case Cat::XmlDoc: throw Error(std::string("An XML document (") + v.name + ") has no SOAP-encoded form");
    case Cat::ObjectArray: return w.Objects(parent, v.name, Resolve(v), src.Objects());
    case Cat::TextArray:
        return w.Values(parent, v.name, "xsd:string", src.Texts(),
                        [](pugi::xml_node n, const std::string& s) { Writer::Simple(n, "item", "string", s); });
    case Cat::IntArray:
        return w.Values(parent, v.name, "xsd:int", src.Ints(), [](pugi::xml_node n, int32_t i) {
            Writer::Simple(n, "item", "int", std::to_string(i));
        });
    case Cat::EnumArray: {
        const TypeEntry& e = Types().ItemType(Resolve(v));
        const std::string type = w.Qualified(e.ns, e.xmlName);
        return w.Values(parent, v.name, type, src.Ints(), [&](pugi::xml_node n, int32_t i) {
            Writer::Typed(n, "item", type).text() = e.EnumValue(i, v.name);
        });
    }
    case Cat::VariantArray:
        return w.Values(parent, v.name, "xsd:anyType", src.Variants(),
                        [&](pugi::xml_node n, const Variant& x) { w.VariantValue(n, "item", x); });
    }
}

// A contract's member as a value source.
struct SlotSource {
    const Contract& c;
    int i;
    const std::string& Text() const { return c.SlotText(i); }
    int64_t Int() const { return c.SlotInt(i); }
    double Double() const { return c.SlotDouble(i); }
    const TRemotable* Object() const { return c.SlotObject(i); }
    const Variant& VariantValue() const { return c.SlotVariant(i); }
    const ByteArray& Bytes() const { return c.SlotBytes(i); }
    const ObjectArray& Objects() const { return c.SlotObjects(i); }
    const std::vector<std::string>& Texts() const { return c.SlotTexts(i); }
    const std::vector<int32_t>& Ints() const { return c.SlotInts(i); }
    const std::vector<Variant>& Variants() const { return c.SlotVariants(i); }
};

// A request argument as a value source; a mistyped argument fails with the parameter's name.
struct ArgSource {
    const Arg& a;
    const char* name;
    Cat cat;
    void Expect(Arg::Form f) const {
        if (a.form != f) throw Error("Parameter " + std::string(name) + " expects " + CatName(cat));
    }
    template <class T>
    const T& Ref(Arg::Form f) const {
        Expect(f);
        return *static_cast<const T*>(a.ref);
    }
    const std::string& Text() const { Expect(Arg::Form::Text); return a.text; }
    int64_t Int() const {
        if (cat == Cat::Enum) Expect(Arg::Form::Ordinal);
        else if (cat == Cat::Bool) Expect(Arg::Form::Bool);
        else Expect(Arg::Form::Int);
        return a.num;
    }
    double Double() const { throw Error("Parameter " + std::string(name) + ": a Double parameter is not supported"); }
    const TRemotable* Object() const { Expect(Arg::Form::Object); return static_cast<const TRemotable*>(a.ref); }
    const Variant& VariantValue() const { return Ref<Variant>(Arg::Form::Any); }
    const ByteArray& Bytes() const { return Ref<ByteArray>(Arg::Form::Bytes); }
    const ObjectArray& Objects() const { return Ref<ObjectArray>(Arg::Form::Objects); }
    const std::vector<std::string>& Texts() const { return Ref<std::vector<std::string>>(Arg::Form::Texts); }
    const std::vector<int32_t>& Ints() const { return Ref<std::vector<int32_t>>(Arg::Form::Ints); }
    const std::vector<Variant>& Variants() const { return Ref<std::vector<Variant>>(Arg::Form::Variants); }
};

void Writer::Member(pugi::xml_node n, const Contract& c, int i) {
    const ContractDecl& d = c.Declaration();
    const MemberDecl& m = d.members[i];
    WriteValue(*this, n, Value{m.cat, m.type, d.scope, m.name, IsNillable(m.flags)}, SlotSource{c, i});
}

// ---- reader

// The namespace a prefix is bound to where node n stands ("" for no prefix: the default namespace).
std::string_view PrefixNamespace(pugi::xml_node n, std::string_view prefix) {
    const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node p = n; p; p = p.parent())
        if (pugi::xml_attribute a = p.attribute(attr.c_str())) return a.value();
    return {};
}

std::string_view Prefix(std::string_view qname) {
    size_t colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

// The namespace of element n: its prefix's, or the default namespace in scope ("" for none).
std::string NamespaceOf(pugi::xml_node n) { return std::string(PrefixNamespace(n, Prefix(n.name()))); }

// An attribute of the namespace ns; a prefix bound elsewhere (or none) is another attribute.
pugi::xml_attribute NsAttribute(pugi::xml_node n, std::string_view ns, std::string_view local) {
    for (pugi::xml_attribute a : n.attributes()) {
        std::string_view prefix = Prefix(a.name());
        if (!prefix.empty() && prefix != "xmlns" && LocalName(a.name()) == local && PrefixNamespace(n, prefix) == ns)
            return a;
    }
    return {};
}

pugi::xml_attribute XsiAttribute(pugi::xml_node n, std::string_view local) { return NsAttribute(n, kXsiNamespace, local); }

std::optional<std::string_view> EnvelopeAttribute(pugi::xml_node n, std::string_view local) {
    pugi::xml_attribute a = NsAttribute(n, kEnvelopeNamespace, local);
    return a ? std::optional<std::string_view>(a.value()) : std::nullopt;
}

// The whole character content of a simple value (the tree keeps every piece of text, white
// space included); an element inside it is refused.
std::string TextOf(pugi::xml_node n) {
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        else if (c.type() == pugi::node_element) throw Error("A simple value holds the element " + std::string(c.name()));
    }
    return out;
}

bool IsNil(pugi::xml_node n) {
    pugi::xml_attribute a = XsiAttribute(n, "nil");
    return a && XsiNil(a.value());
}

// The xsi:type of n: an XML Schema type's local name, or "Array" for a SOAP-encoded array. A type of
// any other namespace comes back whole, so that it matches no type the reader knows.
std::string_view XsiType(pugi::xml_node n) {
    pugi::xml_attribute a = XsiAttribute(n, "type");
    if (!a) return {};
    std::string_view value = a.value(), local = LocalName(value);
    std::string_view ns = PrefixNamespace(n, Prefix(value));
    if (ns == kXsdNamespace || (ns == kEncodingNamespace && local == "Array")) return local;
    return value;
}

// The first element from c on among the children of parent; text other than white space on the
// way is refused at its offset, worded as the document reader's XML reader words it.
pugi::xml_node ElementFrom(pugi::xml_node c, pugi::xml_node parent) {
    for (; c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) return c;
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) continue;
        for (const char* p = c.value(); *p; ++p)
            if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') {
                // The tree knows where a text's value begins: a CDATA section's "<![CDATA[" stands before it.
                const ptrdiff_t value = c.offset_debug() - (c.type() == pugi::node_cdata ? 9 : 0);
                const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(value, 0));
                throw XmlError("Malformed XML at offset " + std::to_string(offset) +
                                   ": text where only elements may stand, inside " + parent.name(),
                               offset);
            }
    }
    return {};
}

pugi::xml_node FirstElement(pugi::xml_node n) { return ElementFrom(n.first_child(), n); }
pugi::xml_node NextElement(pugi::xml_node k) { return ElementFrom(k.next_sibling(), k.parent()); }

void TrimSpace(std::string_view& t) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && space(t.front())) t.remove_prefix(1);
    while (!t.empty() && space(t.back())) t.remove_suffix(1);
}

// The numbers of an array coordinate, "[2]" or "[1, 2]", from its last brackets on (an arrayType
// names its item type before them): false when it is none. "[]" is no number at all.
bool Coordinate(std::string_view v, std::vector<uint64_t>& out) {
    out.clear();
    TrimSpace(v);
    const size_t open = v.rfind('[');
    if (open == std::string_view::npos || v.back() != ']') return false;
    std::string_view list = v.substr(open + 1, v.size() - open - 2);
    TrimSpace(list);
    if (list.empty()) return true;
    for (;;) {
        const size_t comma = list.find(',');
        std::string_view d = list.substr(0, comma);
        TrimSpace(d);
        uint64_t number = 0;
        auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), number);
        if (d.empty() || ec != std::errc() || end != d.data() + d.size()) return false;
        out.push_back(number);
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

// A value of the message as an error shows it: its first 80 bytes.
std::string_view Shown(std::string_view value) { return value.substr(0, 80); }

// The sizes an encoded array declares in the last brackets of its SOAP-ENC:arrayType
// ("NS2:CepStruct[3]", "xsd:int[2,3]"): empty without an arrayType or a size ("NS2:CepStruct[]").
std::vector<uint64_t> DeclaredSizes(pugi::xml_node n) {
    std::vector<uint64_t> sizes;
    pugi::xml_attribute a = NsAttribute(n, kEncodingNamespace, "arrayType");
    if (a && !Coordinate(a.value(), sizes))
        throw Error("SOAP-ENC:arrayType \"" + std::string(Shown(a.value())) +
                    "\" declares no array size");
    return sizes;
}

// How many items the sizes hold together.
uint64_t Product(const std::vector<uint64_t>& sizes) {
    uint64_t total = 1;
    for (uint64_t size : sizes) total = size != 0 && total > UINT64_MAX / size ? UINT64_MAX : total * size;
    return total;
}

// The index in the array's item order (row-major) of a SOAP-ENC:offset or SOAP-ENC:position
// ("[2]", "[1,0]"): one number for an array of one dimension (or of no declared size), one per
// declared dimension otherwise, each within its size. An index beyond counting is UINT64_MAX.
uint64_t ItemIndex(pugi::xml_attribute a, const std::vector<uint64_t>& sizes) {
    std::vector<uint64_t> at;
    auto bad = [&](const std::string& why) {
        return Error(std::string("SOAP-ENC:") + std::string(LocalName(a.name())) + " \"" +
                     std::string(Shown(a.value())) + "\" " + why);
    };
    std::string_view value = a.value();
    TrimSpace(value);
    if (value.empty() || value.front() != '[' || !Coordinate(value, at) || at.empty()) throw bad("is no array coordinate");
    if (at.size() == 1 && sizes.size() <= 1) return at[0];
    if (at.size() != sizes.size()) throw bad("does not match the dimensions its SOAP-ENC:arrayType declares");
    uint64_t index = 0;
    for (size_t d = 0; d < at.size(); ++d) {
        if (at[d] >= sizes[d]) throw bad("lies past the size its SOAP-ENC:arrayType declares");
        if (index > (UINT64_MAX - at[d]) / sizes[d]) return UINT64_MAX;
        index = index * sizes[d] + at[d];
    }
    return index;
}

// A sparse or partially transmitted array may not reach further than this (nor than its items
// count), so that a short message cannot make the reader hold a vast array.
constexpr uint64_t kMaxSparseItems = uint64_t{1} << 20;

constexpr int kMaxDepth = 200;

// Which children of an element are accessors: an RPC/encoded accessor is an element of no
// namespace or of the namespace of the element that holds it (by a prefix or a default namespace,
// as the writer of the holder chose); an element of any other namespace is none, whatever its local
// name, and is passed over as an element the contract does not declare is. The holder's namespace
// and the default namespace in scope there are looked up once for all its children.
class Accessors {
public:
    explicit Accessors(pugi::xml_node parent) : inherited_(PrefixNamespace(parent, "")) {
        const std::string_view prefix = Prefix(parent.name());
        own_ = prefix.empty() ? inherited_ : PrefixNamespace(parent, prefix);
    }
    bool Is(pugi::xml_node k) const {
        const char* name = k.name();
        std::string_view ns;
        if (const char* colon = std::strchr(name, ':')) {
            ns = PrefixNamespace(k, std::string_view(name, static_cast<size_t>(colon - name)));
        } else {
            pugi::xml_attribute own = k.attribute("xmlns");
            ns = own ? std::string_view(own.value()) : inherited_;
        }
        return ns.empty() || ns == own_;
    }

private:
    std::string_view inherited_;
    std::string_view own_;  // both views into the document, which outlives the reading
};

// Calls visit on root and on every element inside it, in document order, until it returns true;
// true when it did. A loop, not a recursion: nesting is as deep as the message makes it.
template <class Visit>
bool AnyElement(pugi::xml_node root, Visit visit) {
    for (pugi::xml_node x = root; x;) {
        if (x.type() == pugi::node_element && visit(x)) return true;
        if (x.first_child()) {
            x = x.first_child();
            continue;
        }
        while (x != root && !x.next_sibling()) x = x.parent();
        if (x == root) break;
        x = x.next_sibling();
    }
    return false;
}

// The body's elements by id, and the entries that a reference from another entry reaches (a
// multi-reference value, or an entry that holds one), found in one walk of the body. An id names
// one element: a second element of an id refuses the message, for a peer could read either.
class BodyIndex {
public:
    explicit BodyIndex(pugi::xml_node body) {
        std::vector<std::pair<std::string_view, pugi::xml_node>> refs;  // the id named, the entry naming it
        for (pugi::xml_node entry = body.first_child(); entry; entry = entry.next_sibling())
            AnyElement(entry, [&](pugi::xml_node x) {
                if (pugi::xml_attribute id = x.attribute("id")) {
                    std::string_view value = id.value();
                    TrimSpace(value);  // an ID's white space collapses
                    if (!ids_.emplace(value, Target{x, entry}).second)
                        throw Error("The response body gives the id \"" + std::string(Shown(value)) + "\" to two elements");
                }
                if (pugi::xml_attribute href = x.attribute("href")) {
                    std::string_view ref = href.value();
                    TrimSpace(ref);  // as an anyURI's does
                    if (!ref.empty() && ref[0] == '#') refs.emplace_back(ref.substr(1), entry);
                }
                return false;
            });
        for (const auto& [id, from] : refs)
            if (auto target = ids_.find(id); target != ids_.end() && target->second.entry != from)
                reached_.insert(target->second.entry.internal_object());
    }

    // The element of this id, or null.
    pugi::xml_node Find(std::string_view id) const {
        auto target = ids_.find(id);
        return target == ids_.end() ? pugi::xml_node() : target->second.element;
    }
    bool Reached(pugi::xml_node entry) const { return reached_.count(entry.internal_object()) != 0; }

private:
    struct Target {
        pugi::xml_node element, entry;
    };
    std::unordered_map<std::string_view, Target> ids_;
    std::unordered_set<const void*> reached_;
};

// What reading may hold beyond the message's own size: a value reached again by a reference is
// read again (each contract owns what it holds), and a sparse array holds its untransmitted items.
// Both are counted, in bytes roughly as held, against this many bytes plus kExpansionFactor times
// the message's size; past that the message is refused. A message without references, or whose
// references each reach a value once, reads each value once and counts nothing but sparse gaps.
constexpr uint64_t kExpansionFloor = uint64_t{16} << 20;
constexpr uint64_t kExpansionFactor = 8;

class Reader {
public:
    Reader(const BodyIndex& index, size_t messageSize)
        : index_(index), budget_(kExpansionFloor + kExpansionFactor * static_cast<uint64_t>(messageSize)) {}

    // An accessor, or what its reference (href="#id") stands for: the element with that id.
    // `again` tells whether a reference on the way reached a value that was read before.
    struct Target {
        pugi::xml_node node;
        bool again = false;
    };
    Target Deref(pugi::xml_node n) {
        Target t{n};
        for (int hops = 0; hops < 8; ++hops) {
            pugi::xml_attribute href = n.attribute("href");
            if (!href) return t;
            std::string_view ref = href.value();
            TrimSpace(ref);  // an anyURI's white space collapses
            if (ref.empty() || ref[0] != '#') throw Error("Unsupported reference " + std::string(Shown(href.value())));
            pugi::xml_node target = index_.Find(ref.substr(1));
            if (!target) throw Error("No element with id " + std::string(Shown(ref.substr(1))));
            if (!referenced_.insert(ref.substr(1)).second) t.again = true;
            t.node = n = target;
        }
        throw Error("Too many nested references");
    }

    void Contract(pugi::xml_node n, soap::Contract& c, int depth) {
        if (depth > kMaxDepth)
            throw Error("The message nests contracts more than " + std::to_string(kMaxDepth) + " levels deep");
        const ContractDecl& d = c.Declaration();
        SeenMembers seen;
        const Accessors accessors(n);
        for (pugi::xml_node k = FirstElement(n); k; k = NextElement(k)) {
            if (!accessors.Is(k)) continue;
            const std::string_view local = LocalName(k.name());
            for (int i = 0; i < d.count; ++i)
                if (local == d.members[i].name) {
                    if (!seen.Mark(i))
                        throw Error(std::string("Member ") + d.members[i].name + " of " + d.name + ": " + kGivenTwice);
                    Member(k, c, i, depth);
                    break;
                }
        }
        for (int i = 0; i < d.count; ++i)
            if (!seen.Has(i)) Absent(c, i);
    }

    // Member i of c from the accessor raw; a failure names the accessor (as the message names it)
    // and the contract. One at an offset of the message passes on as it is.
    void Member(pugi::xml_node raw, soap::Contract& c, int i, int depth) {
        const ContractDecl& d = c.Declaration();
        const MemberDecl& m = d.members[i];
        try {
            const Target t = Deref(raw);
            const Again again(*this, t.again);
            Slot(t.node, c, i, Value{m.cat, m.type, d.scope, m.name, IsNillable(m.flags), IsOptional(m.flags)}, depth);
        } catch (const XmlError&) {
            throw;
        } catch (const Error& e) {
            throw Error("Member " + std::string(LocalName(raw.name())) + " of " + d.name + ": " + e.what());
        }
    }

    // Whether an entry of the body, or an element inside it, is the value of a reference read.
    bool Referenced(pugi::xml_node entry) const {
        if (referenced_.empty()) return false;
        return AnyElement(entry, [&](pugi::xml_node x) {
            pugi::xml_attribute id = x.attribute("id");
            if (!id) return false;
            std::string_view value = id.value();
            TrimSpace(value);
            return referenced_.count(value) != 0;
        });
    }

private:
    // While a value reached again is read, what it builds is counted (see kExpansionFloor).
    class Again {
    public:
        Again(Reader& r, bool again) : r_(again ? &r : nullptr) {
            if (r_) ++r_->again_;
        }
        ~Again() {
            if (r_) --r_->again_;
        }
        Again(const Again&) = delete;
        Again& operator=(const Again&) = delete;

    private:
        Reader* r_;
    };
    void Expand(uint64_t bytes) {
        if (bytes <= budget_ - expanded_) {
            expanded_ += bytes;
            return;
        }
        throw Error("The response would expand past " + std::to_string(budget_) +
                    " bytes through values its references reach again and the gaps of its sparse arrays (at most " +
                    std::to_string(kExpansionFloor >> 20) + " MiB and " + std::to_string(kExpansionFactor) +
                    " times the message's size)");
    }
    // What a value read again holds: its bytes of text, or its slots.
    void Held(uint64_t bytes) {
        if (again_) Expand(bytes + 32);
    }
    std::string Text(pugi::xml_node n) {
        std::string t = TextOf(n);
        Held(t.size());
        return t;
    }

    // A member the message does not hold: an optional one stays unset; a nillable one whose value
    // can be nil (a contract, decimal, date-time, variant or array) is nil; any other is refused,
    // for no value would stand for it but one the sender never sent.
    static void Absent(soap::Contract& c, int i) {
        const ContractDecl& d = c.Declaration();
        const MemberDecl& m = d.members[i];
        if (IsOptional(m.flags)) return;
        if (IsNillable(m.flags)) {
            // As a nil accessor reads.
            if (IsObjectCat(m.cat)) return c.SlotSetObject(i, nullptr);
            switch (m.cat) {
            case Cat::Variant: return c.SlotSetVariant(i, Variant::Null());
            case Cat::ObjectArray: return c.SlotSetObjects(i, ObjectArray());
            case Cat::TextArray: return c.SlotSetTexts(i, {});
            case Cat::IntArray:
            case Cat::EnumArray: return c.SlotSetInts(i, {});
            case Cat::VariantArray: return c.SlotSetVariants(i, {});
            default: break;
            }
        }
        throw Error(std::string("Member ") + m.name + " of " + d.name + ": the message does not hold it, and it is required");
    }

    std::unique_ptr<TRemotable> Object(pugi::xml_node n, const TypeEntry& type, int depth) {
        std::unique_ptr<TRemotable> obj = type.NewContract();
        auto& c = static_cast<soap::Contract&>(*obj);
        Held(64 + uint64_t{c.Declaration().count} * 48);  // about a slot's size each
        Contract(n, c, depth + 1);
        return obj;
    }

    // The items of an encoded array at their indexes (each dereferenced), no more than its
    // arrayType declares: in document order from its SOAP-ENC:offset (0 when it has none), an item
    // with a SOAP-ENC:position at that position and the items after it from there. An index past
    // the declared size, or given twice, is refused; where no item was transmitted (before the
    // offset, between positions) the node is null, and the array ends with the last item
    // transmitted, as a partially transmitted array does. An item read takes itemBytes.
    std::vector<Target> Items(pugi::xml_node n, size_t itemBytes) {
        const uint64_t slot = sizeof(Target) + itemBytes;
        uint64_t count = 0;
        for (pugi::xml_node k = FirstElement(n); k; k = NextElement(k)) ++count;
        const std::vector<uint64_t> sizes = DeclaredSizes(n);
        const std::optional<uint64_t> declared = sizes.empty() ? std::nullopt : std::optional(Product(sizes));
        if (declared && count > *declared)
            throw Error("The array holds " + std::to_string(count) + " items, more than the " +
                        std::to_string(*declared) + " its SOAP-ENC:arrayType declares");
        const uint64_t limit = std::min(declared.value_or(UINT64_MAX), std::max(count, kMaxSparseItems));
        auto past = [&](pugi::xml_attribute a, uint64_t index) {
            const std::string what = std::string("SOAP-ENC:") + std::string(LocalName(a.name())) + " \"" +
                                     std::string(Shown(a.value())) + "\"";
            if (declared && index >= *declared)
                return Error(what + " places an item past the " + std::to_string(*declared) +
                             " its SOAP-ENC:arrayType declares");
            return Error(what + " places an item past the " + std::to_string(limit) + " a sparse array may hold");
        };
        std::vector<Target> at;
        at.reserve(static_cast<size_t>(count));
        uint64_t next = 0;
        pugi::xml_attribute from = NsAttribute(n, kEncodingNamespace, "offset");
        if (from) {
            next = ItemIndex(from, sizes);
            if (next > 0 && next >= limit) throw past(from, next);
        }
        for (pugi::xml_node k = FirstElement(n); k; k = NextElement(k)) {
            if (pugi::xml_attribute position = NsAttribute(k, kEncodingNamespace, "position")) {
                from = position;
                next = ItemIndex(position, sizes);
            }
            if (next >= limit) throw past(from, next);
            const auto index = static_cast<size_t>(next++);
            if (index >= at.size()) {
                Expand(slot * (index - at.size()));  // the untransmitted items before it
                at.resize(index + 1);
            } else if (at[index].node) {
                throw Error("The array holds two items at index " + std::to_string(index));
            }
            at[index] = Deref(k);
        }
        Held(slot * at.size());
        return at;
    }

    // Where an array of values that cannot be nil was given no item.
    static void NeedItem(const Target& k, size_t index, Cat cat) {
        if (!k.node)
            throw Error("The array transmits no item at index " + std::to_string(index) + ", and an array of " +
                        CatName(cat) + " holds none missing");
    }

    Variant VariantOf(pugi::xml_node n) {
        if (IsNil(n)) return Variant::Null();
        std::string_view t = XsiType(n);
        if (t == "Array") throw Error("An array is not a simple value");
        return t.empty() ? Variant(Text(n)) : Variant::FromWire(t, Text(n));
    }

    // Whether a value of this category has a nil of its own in a contract.
    static bool HoldsNil(Cat cat) {
        switch (cat) {
        case Cat::Int:
        case Cat::Int64:
        case Cat::Short:
        case Cat::Byte:
        case Cat::Bool:
        case Cat::Double:
        case Cat::Enum: return false;
        default: return true;
        }
    }

    void Slot(pugi::xml_node n, soap::Contract& c, int i, const Value& v, int depth) {
        const bool nil = IsNil(n);
        if (nil && !HoldsNil(v.cat)) {
            // A nil number, Boolean or enumeration: an optional member stays unset; a required
            // one has no value to stand for it.
            if (v.optional) return;
            throw Error("the value is nil, and a required " + std::string(CatName(v.cat)) + " member holds no nil");
        }
        switch (v.cat) {
        case Cat::Text: return c.SlotSetText(i, nil ? std::string() : Text(n));  // as the document reader reads it
        case Cat::Int: return c.SlotSetInt(i, ParseInt(TextOf(n), INT32_MIN, INT32_MAX));
        case Cat::Int64: return c.SlotSetInt(i, ParseInt(TextOf(n), INT64_MIN, INT64_MAX));
        case Cat::Short: return c.SlotSetInt(i, ParseInt(TextOf(n), INT16_MIN, INT16_MAX));
        case Cat::Byte: return c.SlotSetInt(i, ParseInt(TextOf(n), 0, 255));
        case Cat::Bool: return c.SlotSetInt(i, ParseBool(TextOf(n)));
        case Cat::Double: return c.SlotSetDouble(i, ParseDouble(TextOf(n)));
        case Cat::Enum: return c.SlotSetInt(i, Resolve(v).Ordinal(TextOf(n)));
        case Cat::Decimal: return c.SlotSetObject(i, nil ? nullptr : std::make_unique<TXSDecimal>(Text(n)));
        case Cat::DateTime: return c.SlotSetObject(i, nil ? nullptr : std::make_unique<TXSDateTime>(Text(n)));
        case Cat::Object: return c.SlotSetObject(i, nil ? nullptr : Object(n, Resolve(v), depth));
        case Cat::Variant: return c.SlotSetVariant(i, VariantOf(n));
        case Cat::Bytes: return c.SlotSetBytes(i, nil ? ByteArray() : Base64Decode(Text(n)));
        case Cat::XmlDoc: throw Error("An XML document has no SOAP-encoded form");
        case Cat::ObjectArray: {
            const TypeEntry& item = Types().ItemType(Resolve(v));
            ObjectArray a;
            if (!nil)
                for (const Target& k : Items(n, sizeof(std::unique_ptr<TRemotable>))) {
                    const Again again(*this, k.again);
                    a.Add(!k.node || IsNil(k.node) ? nullptr : Object(k.node, item, depth));
                }
            return c.SlotSetObjects(i, std::move(a));
        }
        case Cat::TextArray: {
            std::vector<std::string> a;
            if (!nil)
                for (const Target& k : Items(n, sizeof(std::string))) {
                    NeedItem(k, a.size(), Cat::Text);
                    const Again again(*this, k.again);
                    a.push_back(Text(k.node));
                }
            return c.SlotSetTexts(i, std::move(a));
        }
        case Cat::IntArray:
        case Cat::EnumArray: {
            const TypeEntry* e = v.cat == Cat::EnumArray ? &Types().ItemType(Resolve(v)) : nullptr;
            std::vector<int32_t> a;
            if (!nil)
                for (const Target& k : Items(n, sizeof(int32_t))) {
                    NeedItem(k, a.size(), e ? Cat::Enum : Cat::Int);
                    const std::string text = TextOf(k.node);
                    a.push_back(static_cast<int32_t>(e ? e->Ordinal(text) : ParseInt(text, INT32_MIN, INT32_MAX)));
                }
            return c.SlotSetInts(i, std::move(a));
        }
        case Cat::VariantArray: {
            std::vector<Variant> a;
            if (!nil)
                for (const Target& k : Items(n, sizeof(Variant))) {
                    const Again again(*this, k.again);
                    a.push_back(k.node ? VariantOf(k.node) : Variant::Null());
                }
            return c.SlotSetVariants(i, std::move(a));
        }
        }
    }

    const BodyIndex& index_;
    std::unordered_set<std::string_view> referenced_;  // the ids references named
    const uint64_t budget_;
    uint64_t expanded_ = 0;  // counted against budget_
    int again_ = 0;          // how many values reached again are being read
};

// A fault's part (faultcode, faultstring): the unqualified element, as SOAP 1.1 writes it, else
// one in the envelope's namespace; an element of any other namespace is none.
pugi::xml_node FaultPart(pugi::xml_node fault, std::string_view local) {
    pugi::xml_node qualified;
    for (pugi::xml_node c = fault.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || LocalName(c.name()) != local) continue;
        const std::string ns = NamespaceOf(c);
        if (ns.empty()) return c;
        if (!qualified && ns == kEnvelopeNamespace) qualified = c;
    }
    return qualified;
}

std::string Quoted(pugi::xml_node n) { return "{" + NamespaceOf(n).substr(0, 120) + "}" + std::string(LocalName(n.name())); }

bool IsEnvelopeElement(pugi::xml_node n, std::string_view local) {
    return LocalName(n.name()) == local && NamespaceOf(n) == kEnvelopeNamespace;
}

// The envelope's body: an optional header first, whose entries are judged (Envelope_p.h), then
// the body, then only namespace-qualified elements, which are passed over.
pugi::xml_node EnvelopeBody(pugi::xml_node env) {
    bool header = false;
    pugi::xml_node body;
    for (pugi::xml_node k = FirstElement(env); k; k = NextElement(k)) {
        if (body) {
            CheckAfterBody("response", NamespaceOf(k), LocalName(k.name()));
            continue;
        }
        if (!header && IsEnvelopeElement(k, "Header")) {
            header = true;
            for (pugi::xml_node entry = FirstElement(k); entry; entry = NextElement(entry))
                CheckHeaderEntry("response", NamespaceOf(entry), LocalName(entry.name()),
                                 EnvelopeAttribute(entry, "mustUnderstand"), EnvelopeAttribute(entry, "actor"));
            continue;
        }
        header = true;  // a header stands first or not at all
        if (!IsEnvelopeElement(k, "Body"))
            throw Error("The response's envelope holds " + Quoted(k) + " where its body belongs");
        body = k;
    }
    if (!body) throw Error("The response has no SOAP body");
    return body;
}

// A body entry's SOAP-ENC:root, when it has one.
std::optional<bool> RootMark(pugi::xml_node entry) {
    pugi::xml_attribute root = NsAttribute(entry, kEncodingNamespace, "root");
    if (!root) return std::nullopt;
    try {
        return ParseBool(root.value());
    } catch (const Error& e) {
        throw Error("SOAP-ENC:root of " + Quoted(entry) + ": " + e.what());
    }
}

bool SameName(pugi::xml_node a, pugi::xml_node b) {
    return LocalName(a.name()) == LocalName(b.name()) && NamespaceOf(a) == NamespaceOf(b);
}

// A fault among the body's entries is thrown with its text, before anything else is judged.
void ThrowFault(pugi::xml_node body) {
    for (pugi::xml_node k = FirstElement(body); k; k = NextElement(k))
        if (IsEnvelopeElement(k, "Fault")) {
            std::string text = TextOf(FaultPart(k, "faultstring"));
            throw Error("SOAP fault: " + (text.empty() ? TextOf(FaultPart(k, "faultcode")) : text));
        }
}

// The body's entry that is the response. Of the entries that no reference from another entry
// reaches (one reached is a value, whatever its SOAP-ENC:root says), it is the one marked
// SOAP-ENC:root="1", else the one that is neither a multi-reference value (one with an id, which
// may stand before the response as well as after it) nor marked as no root, else the only one
// with an id that is not marked as no root. A second such entry, or two marked as the root, are
// refused. `marked_root` tells whether the response was marked.
pugi::xml_node ResponseEntry(pugi::xml_node body, const BodyIndex& index, bool& marked_root) {
    pugi::xml_node marked, plain, second, identified;
    int identifiedCount = 0;
    for (pugi::xml_node k = FirstElement(body); k; k = NextElement(k)) {
        std::optional<bool> root = RootMark(k);
        if (index.Reached(k)) continue;
        if (root && *root) {
            if (marked) throw Error("The response body marks both " + Quoted(marked) + " and " + Quoted(k) + " as its root");
            marked = k;
        } else if (!root && !k.attribute("id")) {
            if (!plain) plain = k;
            else if (!second) second = k;
        } else if (!root) {
            identified = k;
            ++identifiedCount;
        }
    }
    // A lone entry that carries an id no reference names is the response all the same.
    pugi::xml_node response = marked ? marked : plain ? plain : identifiedCount == 1 ? identified : pugi::xml_node();
    marked_root = static_cast<bool>(marked);
    if (!response) {
        if (!FirstElement(body)) throw Error("The response body is empty");
        throw Error("The response body holds only multi-reference values, no response element");
    }
    if (!marked && second) throw Error("The response body holds a second element " + Quoted(second));
    for (pugi::xml_node k = FirstElement(body); k; k = NextElement(k))
        if (k != response && !k.attribute("id") && !index.Reached(k) && SameName(k, response))
            throw Error("The response body holds a second element " + Quoted(k));
    return response;
}
}  // namespace

// ---- Response

Response::Response(std::string_view iface, std::string_view operation)
    : Contract([&]() -> const ContractDecl& {
          const InterfaceEntry& e = Entry(iface);
          return ResponseDeclOf(e, e.decl->Operation(operation)).decl;
      }()),
      op_(&Entry(iface).decl->Operation(operation)) {}

int Response::ResultIndex() const { return op_->resultType ? 0 : -1; }

int Response::FindIndex(std::string_view name) const {
    const ContractDecl& d = Declaration();
    for (int i = 0; i < d.count; ++i)
        if (name == d.members[i].name) return i;
    return -1;
}

int Response::Index(std::string_view name) const {
    int i = FindIndex(name);
    if (i < 0) throw Error(std::string(op_->name) + " returns no parameter " + std::string(name));
    return i;
}

// ---- messages

RequestMessage WriteRpcRequest(std::string_view iface, std::string_view operation, const std::vector<Arg>& args) {
    const InterfaceEntry& e = Entry(iface);
    const OperationDecl& op = e.decl->Operation(operation);
    size_t expected = 0;
    for (int k = 0; k < op.count; ++k) expected += op.params[k].dir != Dir::Out;
    if (args.size() != expected)
        throw Error(std::string(op.name) + " takes " + std::to_string(expected) + " parameters, not " +
                    std::to_string(args.size()));
    Writer w;
    pugi::xml_node n = w.Operation(op.name, e.ns);
    size_t a = 0;
    for (int k = 0; k < op.count; ++k) {
        const ParamDecl& p = op.params[k];
        if (p.dir == Dir::Out) continue;
        WriteValue(w, n, Value{p.cat, p.type, e.decl->scope, p.name, true}, ArgSource{args[a++], p.name, p.cat});
    }
    return {InvRegistry().SOAPAction(iface, operation), w.Text()};
}

std::string WriteRpcResponse(std::string_view iface, std::string_view operation, const Response& values) {
    const InterfaceEntry& e = Entry(iface);
    const OperationDecl& op = e.decl->Operation(operation);
    if (&values.Operation() != &op) throw Error("The values are not those of " + std::string(op.name));
    Writer w;
    pugi::xml_node n = w.Operation(std::string(op.name) + "Response", e.ns);
    w.Members(n, values);
    return w.Text();
}

std::unique_ptr<Response> ReadRpcResponse(std::string_view iface, std::string_view operation, std::string_view xml) {
    const InterfaceEntry& e = Entry(iface);
    const OperationDecl& op = e.decl->Operation(operation);
    {
        // Well-formed as the SOAP reader takes a message (UTF-8, no DTD, bounded nesting), before
        // the tree that multi-reference accessors need is built.
        xml::Reader check(xml);
        check.Skip();
        check.Finish();
    }
    // Every piece of text is kept, white space beside a comment or a CDATA section included: a
    // value reads as the document reader reads it.
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!res) throw Error(std::string("Malformed XML: ") + res.description());
    pugi::xml_node env = doc.document_element();
    CheckEnvelopeRoot("response", NamespaceOf(env), LocalName(env.name()));
    const pugi::xml_node body = EnvelopeBody(env);
    ThrowFault(body);
    const BodyIndex index(body);
    bool markedRoot = false;
    const pugi::xml_node response = ResponseEntry(body, index, markedRoot);
    const std::string expected = std::string(op.name) + "Response";
    if (LocalName(response.name()) != expected || NamespaceOf(response) != e.ns)
        throw Error("The response's element is " + std::string(response.name()) + ", not " + expected + " of " + e.ns);

    auto out = std::make_unique<Response>(iface, operation);
    Reader reader(index, xml.size());
    // The result is the first accessor, whatever its name; the parameters follow by name. Each
    // comes once. A document-style response carries its result qualified, as its one element.
    const int result = out->ResultIndex();
    std::vector<pugi::xml_node> read(static_cast<size_t>(out->Declaration().count));
    const bool encoded = IsRpcStyle(e);
    const Accessors accessors(response);
    bool first = true;
    for (pugi::xml_node k = FirstElement(response); k; k = NextElement(k)) {
        if (encoded && !accessors.Is(k)) continue;
        int i = out->FindIndex(LocalName(k.name()));
        if (first && result >= 0 && i < 0) i = result;
        first = false;
        if (i < 0) continue;
        if (pugi::xml_node before = read[static_cast<size_t>(i)])
            throw Error(i == result ? "The response holds its result twice, as " + std::string(before.name()) +
                                          " and as " + k.name()
                                    : "The response holds its parameter " + std::string(k.name()) + " twice");
        read[static_cast<size_t>(i)] = k;
        reader.Member(k, *out, i, 0);
    }
    if (result >= 0 && !read[static_cast<size_t>(result)])
        throw Error("The response " + std::string(response.name()) + " holds no result (" +
                    out->Declaration().members[result].name + ")");
    // Beside the response, the body holds the values its references reach (multi-reference
    // values, or entries that hold them) and entries marked as no serialization root; beside a
    // response marked as the root, the other serialization roots too. Anything else is a second
    // element, refused as the document reader refuses it.
    if (!markedRoot)
        for (pugi::xml_node k = FirstElement(body); k; k = NextElement(k))
            if (k != response && RootMark(k) != std::optional<bool>(false) && !reader.Referenced(k))
                throw Error("The response body holds a second element " + Quoted(k));
    return out;
}

}  // namespace soap
