#include "platform/soap/Serializer.h"

#include <cstring>

#include <pugixml.hpp>

#include "platform/soap/Registry.h"
#include "platform/soap/XmlText_p.h"

namespace soap {

const char* const kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// ---- arguments

Arg Arg::Text(std::string v) { Arg a; a.form = Form::Text; a.text = std::move(v); return a; }
Arg Arg::Int(int64_t v) { Arg a; a.form = Form::Int; a.num = v; return a; }
Arg Arg::Bool(bool v) { Arg a; a.form = Form::Bool; a.num = v; return a; }
Arg Arg::Ordinal(int32_t v) { Arg a; a.form = Form::Ordinal; a.num = v; return a; }
Arg Arg::Object(const TRemotable* v) { Arg a; a.form = Form::Object; a.ref = v; return a; }
Arg Arg::Objects(const ObjectArray& v) { Arg a; a.form = Form::Objects; a.ref = &v; return a; }
Arg Arg::Texts(const std::vector<std::string>& v) { Arg a; a.form = Form::Texts; a.ref = &v; return a; }
Arg Arg::Ints(const std::vector<int32_t>& v) { Arg a; a.form = Form::Ints; a.ref = &v; return a; }
Arg Arg::Variants(const std::vector<Variant>& v) { Arg a; a.form = Form::Variants; a.ref = &v; return a; }
Arg Arg::Bytes(const ByteArray& v) { Arg a; a.form = Form::Bytes; a.ref = &v; return a; }

namespace {

// A failure that already names its member and path; outer levels pass it on unchanged.
class PlacedError : public Error {
public:
    using Error::Error;
};

// "a/b/c"; a long path keeps its ends and counts what it leaves out.
std::string ElementPath(const std::vector<std::string_view>& names) {
    std::string out;
    const size_t n = names.size(), keep = 4;
    for (size_t k = 0; k < n; ++k) {
        if (n > 2 * keep && k == keep) {
            out += "/…(" + std::to_string(n - 2 * keep) + " more)…";
            k = n - keep - 1;
            continue;
        }
        if (k) out += '/';
        out += names[k];
    }
    return out;
}

[[noreturn]] void Place(const Error& e, const std::string& subject, const std::string& path) {
    if (dynamic_cast<const PlacedError*>(&e)) throw;
    throw PlacedError(subject + (path.empty() ? "" : " (at " + path + ")") + ": " + e.what());
}

const TRemotableTypeRegistry& Types() { return RemClassRegistry(); }

const TypeEntry& ClassEntry(const TRemotable& obj) {
    const TypeEntry* e = Types().FindByType(typeid(obj));
    if (!e || e->kind != TypeEntry::Class) {
        auto* c = dynamic_cast<const Contract*>(&obj);
        throw Error(std::string("The class of ") + (c ? c->Declaration().name : typeid(obj).name()) +
                    " is not registered");
    }
    return *e;
}

const Contract& AsContract(const TRemotable* obj, const char* what) {
    auto* c = dynamic_cast<const Contract*>(obj);
    if (!c) throw Error(std::string(what) + " is not a data contract");
    return *c;
}

// ---- writer

class Writer {
public:
    std::string out;

    void Begin(std::string_view name, std::string_view ns) {
        out += '<';
        out += name;
        if (ns != current_) {
            out += " xmlns=\"";
            Escape(ns, true);
            out += '"';
        }
        stack_.push_back(current_);
        names_.push_back(name);
        current_ = ns;
    }
    void Raw(std::string_view s) { out += s; }
    void CloseStart() { out += '>'; }
    void End(std::string_view name) {
        out += "</";
        out += name;
        out += '>';
        Pop();
    }
    void EndEmpty() {
        out += "/>";
        Pop();
    }
    void Nil(std::string_view name, std::string_view ns) {
        Begin(name, ns);
        out += " xsi:nil=\"true\"";
        EndEmpty();
    }
    void TextElement(std::string_view name, std::string_view ns, std::string_view text) {
        Begin(name, ns);
        if (text.empty()) return EndEmpty();
        CloseStart();
        Escape(text, false);
        End(name);
    }
    // Escapes markup characters; refuses text XML cannot carry (malformed or overlong UTF-8,
    // surrogates, U+FFFE/U+FFFF, control characters).
    void Escape(std::string_view s, bool attr) {
        auto* p = reinterpret_cast<const unsigned char*>(s.data());
        auto* end = p + s.size();
        const unsigned char* start = p;
        for (const unsigned char* q = p; q < end;) {
            unsigned char b = *q;
            if (b >= 0x80) {
                size_t n = xml::MultiByteChar(q, end);
                if (!n) throw Error("The text holds a byte sequence at offset " + std::to_string(q - p) +
                                    " that is not a UTF-8 character XML can carry");
                q += n;
                continue;
            }
            const char* rep = nullptr;
            switch (b) {
            case '&': rep = "&amp;"; break;
            case '<': rep = "&lt;"; break;
            case '>': rep = "&gt;"; break;
            case '"': rep = attr ? "&quot;" : nullptr; break;
            case '\r': rep = "&#13;"; break;
            case '\t':
            case '\n': break;
            default:
                if (b < 0x20)
                    throw Error("The text holds a control character at offset " + std::to_string(q - p) +
                                " that XML cannot carry");
                break;
            }
            if (rep) {
                out.append(reinterpret_cast<const char*>(start), q - start);
                out += rep;
                start = q + 1;
            }
            ++q;
        }
        out.append(reinterpret_cast<const char*>(start), end - start);
    }
    void SetCurrent(std::string_view ns) { current_ = ns; }

    void Contract(const soap::Contract& c, std::string_view name, std::string_view ns);
    void ContractBody(const soap::Contract& c);
    void Member(const soap::Contract& c, int i, std::string_view ns);
    void Array(std::string_view name, std::string_view ns, const TypeEntry& array, const std::string& item,
               const void* data, Cat cat);
    void ArrayItems(const TypeEntry& array, std::string_view item, std::string_view itemNs, const void* data, Cat cat);
    void VariantElement(std::string_view name, std::string_view ns, const Variant& v, bool nillable);

private:
    void Pop() {
        current_ = stack_.back();
        stack_.pop_back();
        names_.pop_back();
    }
    std::string_view current_;
    std::vector<std::string_view> stack_;
    std::vector<std::string_view> names_;  // open elements, for naming where a failure lies
    int depth_ = 0;

public:
    std::string Path() const { return ElementPath(names_); }
};

const char* EnumName(const TypeEntry& e, int64_t ordinal, const char* where) {
    if (e.kind != TypeEntry::Enumeration) throw Error(e.name + " is not an enumeration");
    if (ordinal < 0 || ordinal >= e.enumDecl->count)
        throw Error(std::string("Value ") + std::to_string(ordinal) + " of " + where + " is not a value of " + e.name);
    return e.enumDecl->values[ordinal];
}

std::string DefaultItemName(const TypeEntry& array) {
    const ArrayDecl& a = *array.arrayDecl;
    switch (a.item) {
    case Cat::Text: return "string";
    case Cat::Int: return "int";
    case Cat::Variant: return "anyType";
    default: {
        const TypeEntry& item = Types().GetByName(a.scope, a.itemType);
        return item.xmlName;
    }
    }
}

void Writer::Contract(const soap::Contract& c, std::string_view name, std::string_view ns) {
    Begin(name, ns);
    CloseStart();
    ContractBody(c);
    End(name);
}

void Writer::ContractBody(const soap::Contract& c) {
    const TypeEntry& e = ClassEntry(c);
    const ContractDecl& d = c.Declaration();
    if (++depth_ > kMaxNesting)
        throw Error("contracts nest more than " + std::to_string(kMaxNesting) + " levels deep");
    for (int i = 0; i < d.count; ++i) {
        if (IsOptional(d.members[i].flags) && !c.SlotSpecified(i)) continue;
        try {
            Member(c, i, e.ns);
        } catch (const Error& err) {
            Place(err, std::string("Member ") + d.members[i].name + " of " + d.name, Path());
        }
    }
    --depth_;
}

// An unassigned value is an empty element without a type, a null one a nil element.
void Writer::VariantElement(std::string_view name, std::string_view ns, const Variant& v, bool nillable) {
    if (v.type() == Variant::Type::Unassigned) {
        Begin(name, ns);
        return EndEmpty();
    }
    if (v.type() == Variant::Type::Null) {
        if (!nillable) throw Error("a null value of type anyType cannot be written where no nil is allowed");
        return Nil(name, ns);
    }
    Begin(name, ns);
    out += " xsi:type=\"xsd:";
    out += v.XsdType();
    out += '"';
    std::string lex = v.Lexical();
    if (lex.empty()) return EndEmpty();
    CloseStart();
    Escape(lex, false);
    End(name);
}

void Writer::Member(const soap::Contract& c, int i, std::string_view ns) {
    const ContractDecl& d = c.Declaration();
    const MemberDecl& m = d.members[i];
    const bool nillable = IsNillable(m.flags);
    auto missing = [&]() {
        if (nillable) return Nil(m.name, ns);
        throw Error(std::string("The member ") + m.name + " of " + d.name + " has no value and is not nillable");
    };
    switch (m.cat) {
    case Cat::Text: return TextElement(m.name, ns, c.SlotText(i));
    case Cat::Int:
    case Cat::Int64:
    case Cat::Byte:
    case Cat::Short: return TextElement(m.name, ns, std::to_string(c.SlotInt(i)));
    case Cat::Bool: return TextElement(m.name, ns, c.SlotInt(i) ? "true" : "false");
    case Cat::Double: return TextElement(m.name, ns, FormatDouble(c.SlotDouble(i)));
    case Cat::Enum: return TextElement(m.name, ns, EnumName(Types().MemberType(d, i), c.SlotInt(i), m.name));
    case Cat::Decimal: {
        auto* v = static_cast<const TXSDecimal*>(c.SlotObject(i));
        return v ? TextElement(m.name, ns, v->DecimalString()) : missing();
    }
    case Cat::DateTime: {
        auto* v = static_cast<const TXSDateTime*>(c.SlotObject(i));
        return v ? TextElement(m.name, ns, v->ToXS()) : missing();
    }
    case Cat::Object: {
        const TRemotable* v = c.SlotObject(i);
        if (!v) return missing();
        Types().MemberType(d, i);  // the declared type must be registered
        const soap::Contract& child = AsContract(v, m.name);
        Begin(m.name, ns);
        CloseStart();
        ContractBody(child);
        return End(m.name);
    }
    case Cat::Variant: return VariantElement(m.name, ns, c.SlotVariant(i), nillable);
    case Cat::XmlDoc: {
        const IXMLDocument& doc = c.SlotXml(i);
        if (m.flags & kFlag_Schema) {
            if (doc) out += doc->SaveToXML();  // the schema element itself
            return;
        }
        if (!doc) return missing();
        Begin(m.name, ns);
        CloseStart();
        out += doc->SaveToXML();
        return End(m.name);
    }
    case Cat::Bytes: return TextElement(m.name, ns, Base64Encode(c.SlotBytes(i)));
    default: break;
    }
    // arrays
    const TypeEntry& array = Types().MemberType(d, i);
    if (array.kind != TypeEntry::Array) throw Error(array.name + " is not an array type");
    std::string item = Types().ItemName(d, i);
    if (item.empty()) item = DefaultItemName(array);
    const void* data = nullptr;
    switch (m.cat) {
    case Cat::ObjectArray: data = &c.SlotObjects(i); break;
    case Cat::TextArray: data = &c.SlotTexts(i); break;
    case Cat::IntArray:
    case Cat::EnumArray: data = &c.SlotInts(i); break;
    default: data = &c.SlotVariants(i); break;
    }
    Array(m.name, ns, array, item, data, m.cat);
}

// Items of a contract array switch the default namespace per item, so that their members
// inherit it; value items take a prefix declared once on the array element.
void Writer::Array(std::string_view name, std::string_view ns, const TypeEntry& array, const std::string& item,
                   const void* data, Cat cat) {
    Begin(name, ns);
    if (cat == Cat::ObjectArray || array.ns == ns) {
        CloseStart();
        ArrayItems(array, item, array.ns, data, cat);
    } else {
        out += " xmlns:q1=\"";
        Escape(array.ns, true);
        out += "\">";
        ArrayItems(array, "q1:" + item, ns, data, cat);
    }
    End(name);
}

void Writer::ArrayItems(const TypeEntry& array, std::string_view item, std::string_view ns, const void* data,
                        Cat cat) {
    switch (cat) {
    case Cat::ObjectArray: {
        auto& a = *static_cast<const ObjectArray*>(data);
        for (size_t k = 0; k < a.size(); ++k) {
            const TRemotable* v = a.At(k);
            if (!v) {
                Nil(item, ns);
                continue;
            }
            const soap::Contract& child = AsContract(v, array.name.c_str());
            Begin(item, ns);
            CloseStart();
            ContractBody(child);
            End(item);
        }
        break;
    }
    case Cat::TextArray:
        for (auto& s : *static_cast<const std::vector<std::string>*>(data)) TextElement(item, ns, s);
        break;
    case Cat::IntArray:
        for (int32_t v : *static_cast<const std::vector<int32_t>*>(data)) TextElement(item, ns, std::to_string(v));
        break;
    case Cat::EnumArray: {
        const TypeEntry& e = Types().GetByName(array.arrayDecl->scope, array.arrayDecl->itemType);
        for (int32_t v : *static_cast<const std::vector<int32_t>*>(data))
            TextElement(item, ns, EnumName(e, v, array.name.c_str()));
        break;
    }
    default:
        for (auto& v : *static_cast<const std::vector<Variant>*>(data)) VariantElement(item, ns, v, true);
        break;
    }
}

void BeginEnvelope(Writer& w) {
    w.Raw("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"");
    w.Raw(kEnvelopeNamespace);
    w.Raw("\" xmlns:xsi=\"");
    w.Raw(kXsiNamespace);
    w.Raw("\" xmlns:xsd=\"");
    w.Raw(kXsdNamespace);
    w.Raw("\"><soap:Body>");
}

void EndEnvelope(Writer& w) { w.Raw("</soap:Body></soap:Envelope>"); }

std::string ReturnName(const InterfaceEntry& e, std::string_view op) {
    auto it = e.methods.find(std::string(op));
    if (it != e.methods.end()) {
        std::string name = InfoValue(it->second.info, "ReturnName");
        if (!name.empty()) return name;
    }
    return std::string(op) + "Result";
}

const OperationDecl& Operation(const InterfaceEntry& e, std::string_view op) {
    const OperationDecl* o = e.Operation(op);
    if (!o) throw Error(std::string(e.decl->name) + " has no operation " + std::string(op));
    return *o;
}

const TypeEntry& ScopedType(const InterfaceEntry& e, const char* name) {
    return Types().GetByName(e.decl->scope, name);
}

// ---- reader

std::string_view LocalName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

const char* LocalPtr(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool IsNil(pugi::xml_node n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        if (LocalName(a.name()) == "nil") {
            std::string_view v = a.value();
            return v == "true" || v == "1";
        }
    }
    return false;
}

std::string NamespaceOf(pugi::xml_node n) {
    std::string_view name = n.name();
    size_t colon = name.find(':');
    std::string attr = colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
    for (pugi::xml_node p = n; p; p = p.parent()) {
        pugi::xml_attribute a = p.attribute(attr.c_str());
        if (a) return a.value();
    }
    return {};
}

pugi::xml_node Child(pugi::xml_node n, std::string_view local) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c.name()) == local) return c;
    return {};
}

std::string_view TextOf(pugi::xml_node n) { return n.text().get(); }

int64_t EnumOrdinal(const TypeEntry& e, std::string_view name) {
    if (e.kind != TypeEntry::Enumeration) throw Error(e.name + " is not an enumeration");
    const EnumDecl& d = *e.enumDecl;
    for (int k = 0; k < d.count; ++k)
        if (name == d.values[k]) return k;
    throw Error("\"" + std::string(name) + "\" is not a value of " + e.name);
}

Variant ReadVariant(pugi::xml_node n) {
    if (IsNil(n)) return Variant::Null();
    if (!n.first_attribute() && !n.first_child()) return Variant();
    for (pugi::xml_attribute a : n.attributes())
        if (LocalName(a.name()) == "type") return Variant::FromWire(LocalName(a.value()), TextOf(n));
    return Variant(std::string(TextOf(n)));
}

void ReadContract(pugi::xml_node node, Contract& c);

std::unique_ptr<TRemotable> NewContract(const TypeEntry& e) {
    if (e.kind != TypeEntry::Class) throw Error(e.name + " is not a contract class");
    return std::unique_ptr<TRemotable>(e.classRef->create());
}

// Nesting deeper than any message of the services is refused rather than risking the stack.
constexpr int kMaxDepth = 200;
thread_local int t_depth = 0;
struct DepthGuard {
    DepthGuard() {
        if (++t_depth > kMaxDepth) {
            --t_depth;
            throw Error("The message nests contracts more than " + std::to_string(kMaxDepth) + " levels deep");
        }
    }
    ~DepthGuard() { --t_depth; }
};

std::unique_ptr<TRemotable> ReadObject(pugi::xml_node n, const TypeEntry& type) {
    DepthGuard guard;
    std::unique_ptr<TRemotable> obj = NewContract(type);
    ReadContract(n, static_cast<Contract&>(*obj));
    return obj;
}

void ReadArray(pugi::xml_node n, Contract& c, int i, const TypeEntry& array) {
    const MemberDecl& m = c.Declaration().members[i];
    switch (m.cat) {
    case Cat::ObjectArray: {
        const TypeEntry& item = Types().GetByName(array.arrayDecl->scope, array.arrayDecl->itemType);
        ObjectArray a;
        for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
            if (k.type() != pugi::node_element) continue;
            a.Add(IsNil(k) ? nullptr : ReadObject(k, item));
        }
        return c.SlotSetObjects(i, std::move(a));
    }
    case Cat::TextArray: {
        std::vector<std::string> a;
        for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling())
            if (k.type() == pugi::node_element) a.emplace_back(TextOf(k));
        return c.SlotSetTexts(i, std::move(a));
    }
    case Cat::IntArray:
    case Cat::EnumArray: {
        const TypeEntry* e = m.cat == Cat::EnumArray
                                 ? &Types().GetByName(array.arrayDecl->scope, array.arrayDecl->itemType)
                                 : nullptr;
        std::vector<int32_t> a;
        for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling())
            if (k.type() == pugi::node_element)
                a.push_back(static_cast<int32_t>(e ? EnumOrdinal(*e, TextOf(k)) : ParseInt(TextOf(k), INT32_MIN, INT32_MAX)));
        return c.SlotSetInts(i, std::move(a));
    }
    default: {
        std::vector<Variant> a;
        for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling())
            if (k.type() == pugi::node_element) a.push_back(ReadVariant(k));
        return c.SlotSetVariants(i, std::move(a));
    }
    }
}

void ReadMember(pugi::xml_node n, Contract& c, int i) {
    const ContractDecl& d = c.Declaration();
    const MemberDecl& m = d.members[i];
    const bool nil = IsNil(n);
    try {
        switch (m.cat) {
        case Cat::Text: return c.SlotSetText(i, nil ? std::string() : std::string(TextOf(n)));
        case Cat::Int: return c.SlotSetInt(i, nil ? 0 : ParseInt(TextOf(n), INT32_MIN, INT32_MAX));
        case Cat::Int64: return c.SlotSetInt(i, nil ? 0 : ParseInt(TextOf(n), INT64_MIN, INT64_MAX));
        case Cat::Byte: return c.SlotSetInt(i, nil ? 0 : ParseInt(TextOf(n), 0, 255));
        case Cat::Short: return c.SlotSetInt(i, nil ? 0 : ParseInt(TextOf(n), INT16_MIN, INT16_MAX));
        case Cat::Bool: return c.SlotSetInt(i, nil ? 0 : ParseBool(TextOf(n)));
        case Cat::Double: return c.SlotSetDouble(i, nil ? 0 : ParseDouble(TextOf(n)));
        case Cat::Enum: return c.SlotSetInt(i, nil ? 0 : EnumOrdinal(Types().MemberType(d, i), TextOf(n)));
        case Cat::Decimal:
            return c.SlotSetObject(i, nil ? nullptr : std::make_unique<TXSDecimal>(TextOf(n)));
        case Cat::DateTime:
            return c.SlotSetObject(i, nil ? nullptr : std::make_unique<TXSDateTime>(TextOf(n)));
        case Cat::Object:
            return c.SlotSetObject(i, nil ? nullptr : ReadObject(n, Types().MemberType(d, i)));
        case Cat::Variant: return c.SlotSetVariant(i, ReadVariant(n));
        case Cat::XmlDoc: {
            if (nil) return c.SlotSetXml(i, nullptr);
            pugi::xml_node content = n;
            if (!(m.flags & kFlag_Schema)) content = n.first_child();
            auto doc = std::make_shared<XMLDocument>();
            if (content) {
                std::string xml;
                struct Sink : pugi::xml_writer {
                    std::string* s;
                    void write(const void* data, size_t size) override { s->append(static_cast<const char*>(data), size); }
                } sink;
                sink.s = &xml;
                content.print(sink, "", pugi::format_raw);
                doc->LoadFromXML(xml);
            }
            return c.SlotSetXml(i, std::move(doc));
        }
        case Cat::Bytes: return c.SlotSetBytes(i, nil ? ByteArray() : Base64Decode(TextOf(n)));
        default: break;
        }
        const TypeEntry& array = Types().MemberType(d, i);
        if (array.kind != TypeEntry::Array) throw Error(array.name + " is not an array type");
        ReadArray(n, c, i, array);
    } catch (const Error& e) {
        throw Error(std::string("Member ") + m.name + " of " + d.name + ": " + e.what());
    }
}

void ReadContract(pugi::xml_node node, Contract& c) {
    const ContractDecl& d = c.Declaration();
    int next = 0;
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const char* local = LocalPtr(n.name());
        // Members come in declaration order; search from the one after the last match.
        int found = -1;
        for (int k = 0; k < d.count && found < 0; ++k) {
            int i = next + k < d.count ? next + k : next + k - d.count;
            const MemberDecl& m = d.members[i];
            if (std::strcmp(local, (m.flags & kFlag_Schema) ? "schema" : m.name) == 0) found = i;
        }
        if (found < 0) continue;  // elements this contract does not declare are skipped
        ReadMember(n, c, found);
        next = found + 1;
    }
}

pugi::xml_node Parse(pugi::xml_document& doc, std::string_view xml) {
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res) throw Error(std::string("Malformed XML: ") + res.description());
    return doc.document_element();
}

// Writes the value of one parameter (or result) element.
void WriteValue(Writer& w, const InterfaceEntry& e, std::string_view name, std::string_view ns, Cat cat,
                const char* type, const Arg& a, int flags, const std::string& info) {
    auto form = [&](Arg::Form f) {
        if (a.form != f) throw Error("Parameter " + std::string(name) + " expects " + CatName(cat));
    };
    auto absent = [&]() {
        if (IsNillable(static_cast<uint8_t>(flags))) return w.Nil(name, ns);
        throw Error("The required parameter " + std::string(name) + " has no value");
    };
    switch (cat) {
    case Cat::Text: form(Arg::Form::Text); return w.TextElement(name, ns, a.text);
    case Cat::Int:
    case Cat::Int64:
    case Cat::Byte:
    case Cat::Short: form(Arg::Form::Int); return w.TextElement(name, ns, std::to_string(a.num));
    case Cat::Bool: form(Arg::Form::Bool); return w.TextElement(name, ns, a.num ? "true" : "false");
    case Cat::Enum:
        form(Arg::Form::Ordinal);
        return w.TextElement(name, ns, EnumName(ScopedType(e, type), a.num, std::string(name).c_str()));
    case Cat::Decimal:
    case Cat::DateTime:
    case Cat::Object: {
        form(Arg::Form::Object);
        auto* obj = static_cast<const TRemotable*>(a.ref);
        if (!obj) return absent();
        if (cat == Cat::Decimal) {
            auto* v = dynamic_cast<const TXSDecimal*>(obj);
            if (!v) throw Error("Parameter " + std::string(name) + " expects TXSDecimal");
            return w.TextElement(name, ns, v->DecimalString());
        }
        if (cat == Cat::DateTime) {
            auto* v = dynamic_cast<const TXSDateTime*>(obj);
            if (!v) throw Error("Parameter " + std::string(name) + " expects TXSDateTime");
            return w.TextElement(name, ns, v->ToXS());
        }
        const Contract& c = AsContract(obj, std::string(name).c_str());
        return w.Contract(c, name, ns);
    }
    case Cat::Bytes: form(Arg::Form::Bytes); return w.TextElement(name, ns, Base64Encode(*static_cast<const ByteArray*>(a.ref)));
    default: break;
    }
    const TypeEntry& array = ScopedType(e, type);
    if (array.kind != TypeEntry::Array) throw Error(array.name + " is not an array type");
    if (array.arrayDecl->item == Cat::Byte) {
        form(Arg::Form::Bytes);
        return w.TextElement(name, ns, Base64Encode(*static_cast<const ByteArray*>(a.ref)));
    }
    std::string item = InfoValue(info, "ArrayItemName");
    if (item.empty()) item = DefaultItemName(array);
    switch (cat) {
    case Cat::ObjectArray: form(Arg::Form::Objects); break;
    case Cat::TextArray: form(Arg::Form::Texts); break;
    case Cat::IntArray:
    case Cat::EnumArray: form(Arg::Form::Ints); break;
    default: form(Arg::Form::Variants); break;
    }
    w.Array(name, ns, array, item, a.ref, cat);
}

}  // namespace

RequestMessage WriteRequest(std::string_view iface, std::string_view operation, const std::vector<Arg>& args) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = Operation(e, operation);
    if (args.size() != op.count)
        throw Error(std::string(op.name) + " takes " + std::to_string(op.count) + " parameters, not " +
                    std::to_string(args.size()));
    Writer w;
    BeginEnvelope(w);
    w.Begin(op.name, e.ns);
    if (op.count == 0) {
        w.EndEmpty();
    } else {
        w.CloseStart();
        for (int k = 0; k < op.count; ++k) {
            const ParamDecl& p = op.params[k];
            auto it = e.params.find(std::string(op.name) + "." + p.name);
            int flags = it == e.params.end() ? 0 : it->second.flags;
            static const std::string none;
            const std::string& info = it == e.params.end() ? none : it->second.info;
            try {
                WriteValue(w, e, p.name, e.ns, p.cat, p.type, args[k], flags, info);
            } catch (const Error& err) {
                Place(err, std::string("Parameter ") + p.name + " of " + op.name, "");
            }
        }
        w.End(op.name);
    }
    EndEnvelope(w);
    return {InvRegistry().SOAPAction(iface, operation), std::move(w.out)};
}

std::string WriteResponse(std::string_view iface, std::string_view operation, const TRemotable* result) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = Operation(e, operation);
    std::string response = std::string(op.name) + "Response";
    Writer w;
    BeginEnvelope(w);
    w.Begin(response, e.ns);
    w.CloseStart();
    if (op.resultType) {
        std::string name = ReturnName(e, operation);
        if (!result) {
            w.Nil(name, e.ns);
        } else {
            try {
                w.Contract(AsContract(result, name.c_str()), name, e.ns);
            } catch (const Error& err) {
                Place(err, "Result " + name + " of " + op.name, "");
            }
        }
    }
    w.End(response);
    EndEnvelope(w);
    return std::move(w.out);
}

namespace {
// The first element of an envelope's body. Throws on a fault.
pugi::xml_node FirstBodyElement(pugi::xml_document& doc, std::string_view xml, const std::string& what) {
    pugi::xml_node env = Parse(doc, xml);
    if (LocalName(env.name()) != "Envelope") throw Error("The " + what + " is not a SOAP envelope");
    pugi::xml_node body = Child(env, "Body");
    if (!body) throw Error("The " + what + " has no SOAP body");
    pugi::xml_node first;
    for (pugi::xml_node n = body.first_child(); n && !first; n = n.next_sibling())
        if (n.type() == pugi::node_element) first = n;
    if (!first) throw Error("The " + what + " body is empty");
    if (LocalName(first.name()) == "Fault") {
        std::string text(TextOf(Child(first, "faultstring")));
        throw Error("SOAP fault: " + (text.empty() ? std::string(TextOf(Child(first, "faultcode"))) : text));
    }
    return first;
}

// The result element of a response; an empty node when there is none. Throws on a fault.
pugi::xml_node ResultNode(pugi::xml_document& doc, const InterfaceEntry& e, const OperationDecl& op,
                          std::string_view xml) {
    pugi::xml_node first = FirstBodyElement(doc, xml, "response");
    if (!op.resultType) return {};
    pugi::xml_node result = Child(first, ReturnName(e, op.name));
    if (!result || IsNil(result)) return {};
    return result;
}
}  // namespace

std::unique_ptr<TRemotable> ReadResponse(std::string_view iface, std::string_view operation, std::string_view xml) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = Operation(e, operation);
    pugi::xml_document doc;
    pugi::xml_node result = ResultNode(doc, e, op, xml);
    if (op.resultType && op.resultCat != Cat::Object)
        throw Error(std::string("The result of ") + op.name + " is not a contract");
    if (!result) return nullptr;
    return ReadObject(result, ScopedType(e, op.resultType));
}

ObjectArray ReadResponseArray(std::string_view iface, std::string_view operation, std::string_view xml) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = Operation(e, operation);
    if (!op.resultType || op.resultCat != Cat::ObjectArray)
        throw Error(std::string("The result of ") + op.name + " is not an array of contracts");
    pugi::xml_document doc;
    pugi::xml_node result = ResultNode(doc, e, op, xml);
    ObjectArray out;
    if (!result) return out;
    const TypeEntry& array = ScopedType(e, op.resultType);
    if (array.kind != TypeEntry::Array) throw Error(array.name + " is not an array type");
    const TypeEntry& item = Types().GetByName(array.arrayDecl->scope, array.arrayDecl->itemType);
    for (pugi::xml_node k = result.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element) out.Add(IsNil(k) ? nullptr : ReadObject(k, item));
    return out;
}

std::unique_ptr<Contract> ReadBodyElement(std::string_view xml, const BodyReader& make) {
    pugi::xml_document doc;
    pugi::xml_node first = FirstBodyElement(doc, xml, "message");
    std::unique_ptr<Contract> into = make(NamespaceOf(first), LocalName(first.name()));
    DepthGuard guard;
    ReadContract(first, *into);
    return into;
}

std::string WriteDocument(const Contract& object) {
    const TypeEntry& e = ClassEntry(object);
    Writer w;
    w.Raw("<?xml version=\"1.0\" encoding=\"utf-8\"?><");
    w.Raw(e.xmlName);
    w.Raw(" xmlns=\"");
    w.Escape(e.ns, true);
    w.Raw("\" xmlns:xsi=\"");
    w.Raw(kXsiNamespace);
    w.Raw("\" xmlns:xsd=\"");
    w.Raw(kXsdNamespace);
    w.Raw("\">");
    w.SetCurrent(e.ns);
    w.ContractBody(object);
    w.Raw("</");
    w.Raw(e.xmlName);
    w.Raw(">");
    return std::move(w.out);
}

std::unique_ptr<TRemotable> ReadDocument(std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_node root = Parse(doc, xml);
    std::string ns = NamespaceOf(root);
    std::string_view local = LocalName(root.name());
    const TypeEntry* e = Types().FindByXml(ns, local, true);
    if (!e) e = Types().FindByXml(ns, local, false);
    if (!e || e->kind != TypeEntry::Class)
        throw Error("No class is registered for the element " + ns + " " + std::string(local));
    return ReadObject(root, *e);
}

}  // namespace soap
