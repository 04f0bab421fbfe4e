#include "platform/soap/Serializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/soap/Contract_p.h"
#include "platform/soap/Envelope_p.h"
#include "platform/soap/Registry.h"
#include "platform/soap/XmlReader_p.h"
#include "platform/soap/XmlText_p.h"
#include "platform/soap/RpcEncoded.h"

namespace soap {

const char* const kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
const char* const kNextActor = "http://schemas.xmlsoap.org/soap/actor/next";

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
Arg Arg::Any(const Variant& v) { Arg a; a.form = Form::Any; a.ref = &v; return a; }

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
    if (dynamic_cast<const PlacedError*>(&e) || dynamic_cast<const XmlError*>(&e)) throw;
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

// The output of one message: a buffer written through a cursor, so that each of a message's many
// small appends is an inline copy. Its memory is reserved at once (a hint of the size to come)
// but made writable in steps, so that only what a message uses is cleared; beyond the
// reservation it grows by doubling.
class Buffer {
public:
    explicit Buffer(size_t reserve) {
        text_.reserve(reserve);
        Grow(0);
    }
    void operator+=(char c) {
        Need(1);
        *p_++ = c;
    }
    void operator+=(std::string_view s) { append(s.data(), s.size()); }
    void append(const char* s, size_t n) {
        Need(n);
        std::memcpy(p_, s, n);
        p_ += n;
    }
    void append(const char* s, const char* end) { append(s, static_cast<size_t>(end - s)); }
    // Room for n bytes at the cursor; Commit moves the cursor past what was written there.
    char* Reserve(size_t n) {
        Need(n);
        return p_;
    }
    void Commit(char* to) { p_ = to; }
    size_t size() const { return static_cast<size_t>(p_ - text_.data()); }
    // The text; a reservation much larger than the message is given back.
    std::string Take() {
        const size_t used = size();
        text_.resize(used);
        if (text_.capacity() > used + used / 4 + 4096) text_.shrink_to_fit();
        p_ = end_ = nullptr;
        return std::move(text_);
    }

private:
    static constexpr size_t kStep = size_t{256} << 10;  // bytes made writable at a time
    void Need(size_t n) {
        if (static_cast<size_t>(end_ - p_) < n) Grow(n);
    }
    void Grow(size_t n) {
        const size_t used = p_ ? size() : 0;
        const size_t want = used + n;
        if (want > text_.capacity()) text_.reserve(std::max(want, text_.capacity() * 2));
        text_.resize(std::min(text_.capacity(), std::max(want, text_.size() + kStep)));
        p_ = text_.data() + used;
        end_ = text_.data() + text_.size();
    }
    std::string text_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// Escapes markup characters; refuses text XML cannot carry (malformed or overlong UTF-8,
// surrogates, U+FFFE/U+FFFF, control characters).
void Escape(Buffer& out, std::string_view s, bool attr) {
    auto* p = reinterpret_cast<const unsigned char*>(s.data());
    auto* end = p + s.size();
    const unsigned char* start = p;
    for (const unsigned char* q = p; q < end;) {
        unsigned char b = *q;
        if (b >= 0x80) {
            size_t n = xml::MultiByteChar(q, end);
            if (!n)
                throw Error("The text holds a byte sequence at offset " + std::to_string(q - p) +
                            " that is not a UTF-8 character XML can carry");
            q += n;
            continue;
        }
        if (b > '>') {  // no markup character lies above '>'
            ++q;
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
            out.append(reinterpret_cast<const char*>(start), static_cast<size_t>(q - start));
            out += rep;
            start = q + 1;
        }
        ++q;
    }
    out.append(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
}

// ---- namespaces of the writer

// Every namespace the registries know bears one prefix, "ns" and its number, while the
// registrations stand: the interfaces' namespaces (by interface name), then those of the types
// (in registration order); a namespace no registration gives takes the next number when met.
// A prefix is so the same in every message, and the tags of a declaration's members are
// planned whole. A message declares the namespaces its values can reach once, on its envelope
// (or its root element); one met beyond them is declared there too when the message is taken.
struct NsTable {
    uint64_t types = ~uint64_t{0}, interfaces = ~uint64_t{0};
    std::vector<std::string> uris, prefixes;  // by number
    std::map<std::string, int, std::less<>> numbers;
    // The namespaces a message can reach, by what it is written from.
    std::map<std::pair<const void*, const void*>, std::vector<int>> reach;
};

int NsNumber(NsTable& t, std::string_view ns) {
    if (ns.empty()) return -1;  // no namespace: an unprefixed name (no default namespace is declared)
    auto it = t.numbers.find(ns);
    if (it != t.numbers.end()) return it->second;
    const int n = static_cast<int>(t.uris.size());
    t.uris.emplace_back(ns);
    t.prefixes.push_back("ns" + std::to_string(n + 1));
    t.numbers.emplace(std::string(ns), n);
    return n;
}

NsTable& Namespaces() {
    thread_local NsTable t;
    if (t.types != Types().Generation() || t.interfaces != InvRegistry().Generation()) {
        t = NsTable{};
        t.types = Types().Generation();
        t.interfaces = InvRegistry().Generation();
        for (const InterfaceEntry* e : InvRegistry().Entries()) NsNumber(t, e->ns);
        for (const TypeEntry* e : Types().Entries()) NsNumber(t, e->ns);
    }
    return t;
}

// "prefix:local", or the local name alone for no namespace.
std::string QName(std::string_view ns, std::string_view local) {
    NsTable& t = Namespaces();
    const int n = NsNumber(t, ns);
    if (n < 0) return std::string(local);
    std::string q = t.prefixes[n];
    q += ':';
    q += local;
    return q;
}

// The namespaces of a type and of every type its members, arrays and items can hold.
void Reach(NsTable& t, const TypeEntry* type, std::vector<const TypeEntry*>& seen, std::vector<int>& out) {
    if (!type || std::find(seen.begin(), seen.end(), type) != seen.end()) return;
    seen.push_back(type);
    if (int n = NsNumber(t, type->ns); n >= 0) out.push_back(n);
    if (type->kind == TypeEntry::Array) return Reach(t, Types().FindItemType(type), seen, out);
    if (type->kind != TypeEntry::Class) return;
    const ContractDecl& d = *type->classRef->decl;
    for (int i = 0; i < d.count; ++i)
        if (d.members[i].cat == Cat::Object || IsArrayCat(d.members[i].cat))
            Reach(t, Types().FindByName(d.scope, d.members[i].type), seen, out);
}

// The sorted numbers of `own` and of the namespaces `types` reach; kept by `key`.
const std::vector<int>& Reachable(std::pair<const void*, const void*> key, std::string_view own,
                                  const std::vector<const TypeEntry*>& types) {
    NsTable& t = Namespaces();
    auto [it, fresh] = t.reach.try_emplace(key);
    if (!fresh) return it->second;
    std::vector<int>& out = it->second;
    if (int n = NsNumber(t, own); n >= 0) out.push_back(n);
    std::vector<const TypeEntry*> seen;
    for (const TypeEntry* type : types) Reach(t, type, seen, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// ---- writer

struct DeclPlan;

// What writing one member of a declaration looks up, resolved once per registry state. Tags
// carry the prefix of the member's namespace (that of the contract's class).
struct MemberPlan {
    std::string_view name;
    Cat cat = Cat::Text;
    bool optional = false;
    std::string qname;                // prefix:Name
    std::string open, close, empty;   // <prefix:Name>, </prefix:Name>, <prefix:Name/>
    const TypeEntry* type = nullptr;  // enumeration, contract or array; null when not registered
    std::string item;                 // item name of an array member
    std::string itemQName;            // the item's name in the array's namespace, prefixed
    std::string itemOpen, itemClose;  // <itemQName>, </itemQName>
    int itemNs = -1;                  // number of the array's namespace
    // The whole element for each value: an enumeration's ordinals, a Boolean's false and true.
    std::vector<std::string> whole;
    // The plan of the contracts this member holds (of its declared class), found on first use.
    mutable const DeclPlan* child = nullptr;
};
struct DeclPlan {
    const ContractDecl* decl = nullptr;
    const char* ns = nullptr;  // the class's namespace (its registry string) the tags are of
    int nsNumber = -1;
    std::vector<MemberPlan> members;
};

// The sizes of the last messages this thread wrote: the next one reserves the largest of them,
// which spares most growing and copying when messages are alike or alternate.
struct RecentSizes {
    size_t sizes[16] = {};
    size_t next = 0;
    size_t Largest() const { return std::max<size_t>(*std::max_element(std::begin(sizes), std::end(sizes)), 256); }
    void Add(size_t n) {
        sizes[next] = n;
        next = (next + 1) % std::size(sizes);
    }
};
thread_local RecentSizes t_sizes;

class Writer {
public:
    Writer() : out(t_sizes.Largest() + 64), declared_(Namespaces().uris.size() + 8, 0) {}
    // Taking the output leaves `out` empty; the size is noted when the message is complete.
    // Namespaces met beyond those declared at the start are declared there now.
    std::string Take() {
        t_sizes.Add(out.size());
        std::string text = out.Take();
        if (!late_.empty()) {
            Buffer decls(256);
            for (int n : late_) Declaration(decls, n);
            text.insert(declAt_, decls.Take());
        }
        return text;
    }
    Buffer out;

    // The declarations of `numbers`, written where the start tag being written stands; later
    // ones go to the same place.
    void Declare(const std::vector<int>& numbers) {
        for (int n : numbers) {
            Mark(n);
            Declaration(out, n);
        }
        declAt_ = out.size();
    }
    // Makes sure the namespace of number n is declared in this message.
    void Need(int n) {
        if (n < 0) return;
        if (static_cast<size_t>(n) >= declared_.size()) declared_.resize(static_cast<size_t>(n) + 8, 0);
        if (declared_[static_cast<size_t>(n)]) return;
        declared_[static_cast<size_t>(n)] = 1;
        late_.push_back(n);
    }
    void Need(std::string_view ns) { Need(NsNumber(Namespaces(), ns)); }

    // Elements by their prefixed name; `local` (a name that outlives the writer's use of it)
    // goes to the path a failure names.
    void Begin(std::string_view qname, std::string_view local) {
        out += '<';
        out += qname;
        names_.push_back(local);
    }
    void Raw(std::string_view s) { out += s; }
    void CloseStart() { out += '>'; }
    void End(std::string_view qname) {
        out += "</";
        out += qname;
        out += '>';
        names_.pop_back();
    }
    void EndEmpty() {
        out += "/>";
        names_.pop_back();
    }
    void Nil(std::string_view qname, std::string_view local) {
        Begin(qname, local);
        out += " xsi:nil=\"true\"";
        EndEmpty();
    }
    template <class T>
    void NumberElement(std::string_view qname, std::string_view local, T v) {
        Begin(qname, local);
        CloseStart();
        Number(v);
        End(qname);
    }
    template <class T>
    void Number(T v) {
        char* p = out.Reserve(32);
        out.Commit(std::to_chars(p, p + 32, v).ptr);
    }
    void TextElement(std::string_view qname, std::string_view local, std::string_view text) {
        Begin(qname, local);
        if (text.empty()) return EndEmpty();
        CloseStart();
        Escape(text, false);
        End(qname);
    }
    void Escape(std::string_view s, bool attr) { soap::Escape(out, s, attr); }

    void Contract(const soap::Contract& c, std::string_view qname, std::string_view local);
    // `known`: the class the contract is expected to be of (its member type), which spares a
    // lookup; `plan`: where the plan of its declaration is kept between calls.
    void ContractBody(const soap::Contract& c, const TypeEntry* known, const DeclPlan*& plan);
    void Member(const soap::Contract& c, int i, const MemberPlan& plan);
    void Leaf(const MemberPlan& p, std::string_view text);
    template <class T>
    void NumberLeaf(const MemberPlan& p, T v);
    // An array element and its items: `item` is the items' prefixed name, `itemLocal` their name.
    void Array(std::string_view qname, std::string_view local, const TypeEntry& array, const std::string& item,
               std::string_view itemLocal, const void* data, Cat cat, const MemberPlan* plan = nullptr);
    void VariantElement(std::string_view qname, std::string_view local, const Variant& v, bool nillable);

private:
    void ArrayItems(const TypeEntry& array, const std::string& item, std::string_view itemLocal, const void* data,
                    Cat cat, const MemberPlan* plan);
    void Mark(int n) {
        if (static_cast<size_t>(n) >= declared_.size()) declared_.resize(static_cast<size_t>(n) + 8, 0);
        declared_[static_cast<size_t>(n)] = 1;
    }
    static void Declaration(Buffer& b, int n) {
        const NsTable& t = Namespaces();
        b += " xmlns:";
        b += t.prefixes[static_cast<size_t>(n)];
        b += "=\"";
        soap::Escape(b, t.uris[static_cast<size_t>(n)], true);
        b += '"';
    }
    std::vector<std::string_view> names_;  // open elements, for naming where a failure lies
    std::vector<char> declared_;           // by namespace number
    std::vector<int> late_;                // declared when the message is taken
    size_t declAt_ = 0;                    // where declarations go in the output
    int depth_ = 0;

public:
    std::string Path() const { return ElementPath(names_); }
};

std::string DefaultItemName(const TypeEntry& array) {
    const ArrayDecl& a = *array.arrayDecl;
    switch (a.item) {
    case Cat::Text: return "string";
    case Cat::Int: return "int";
    case Cat::Variant: return "anyType";
    default: {
        const TypeEntry& item = Types().GetByName(a.scope, a.itemType);
        return std::string(item.xmlName);
    }
    }
}

// "<name>" + text + "</name>", the text escaped; empty when XML cannot carry the text.
std::string WholeElement(const MemberPlan& m, std::string_view text) {
    Buffer b(m.open.size() + m.close.size() + text.size() + 16);
    b += m.open;
    try {
        Escape(b, text, false);
    } catch (const Error&) {
        return {};
    }
    b += m.close;
    return b.Take();
}

void PlanMember(const ContractDecl& d, int i, std::string_view ns, MemberPlan& m) {
    const Cat cat = d.members[i].cat;
    m.name = d.members[i].name;
    m.cat = cat;
    m.optional = IsOptional(d.members[i].flags);
    m.qname = QName(ns, d.members[i].name);
    m.open = "<" + m.qname + ">";
    m.close = "</" + m.qname + ">";
    m.empty = "<" + m.qname + "/>";
    if (cat == Cat::Bool) m.whole = {WholeElement(m, "false"), WholeElement(m, "true")};
    if (cat != Cat::Enum && cat != Cat::Object && !IsArrayCat(cat)) return;
    const TypeEntry* t = Types().FindByName(d.scope, d.members[i].type);
    m.type = t;
    if (t && cat == Cat::Enum && t->kind == TypeEntry::Enumeration) {
        for (int k = 0; k < t->enumDecl->count; ++k) m.whole.push_back(WholeElement(m, t->enumDecl->values[k]));
        // A value XML cannot carry goes the slow way, which says so.
        if (std::find(m.whole.begin(), m.whole.end(), std::string()) != m.whole.end()) m.whole.clear();
    }
    if (t && IsArrayCat(cat) && t->kind == TypeEntry::Array) {
        try {
            m.item = Types().ItemName(d, i);
            if (m.item.empty()) m.item = DefaultItemName(*t);
        } catch (const Error&) {
            m.type = nullptr;  // the item type is missing: the slow path says so
        }
        m.itemQName = QName(t->ns, m.item);
        m.itemOpen = "<" + m.itemQName + ">";
        m.itemClose = "</" + m.itemQName + ">";
        m.itemNs = NsNumber(Namespaces(), t->ns);
    }
}

// The plan of a declaration whose members stand in `ns` (the registry string of its class).
const DeclPlan& PlanOf(const ContractDecl& d, std::string_view ns) {
    thread_local uint64_t types = ~uint64_t{0}, interfaces = ~uint64_t{0};
    thread_local std::map<std::pair<const ContractDecl*, const char*>, DeclPlan> plans;
    if (types != Types().Generation() || interfaces != InvRegistry().Generation()) {
        plans.clear();
        types = Types().Generation();
        interfaces = InvRegistry().Generation();
    }
    auto [it, fresh] = plans.try_emplace({&d, ns.data()});
    if (!fresh) return it->second;
    DeclPlan& plan = it->second;
    plan.decl = &d;
    plan.ns = ns.data();
    plan.nsNumber = NsNumber(Namespaces(), ns);
    plan.members.resize(d.count);
    for (int i = 0; i < d.count; ++i) PlanMember(d, i, ns, plan.members[i]);
    return plan;
}

bool OfClass(const TRemotable& obj, const TypeEntry* t) {
    return t && t->kind == TypeEntry::Class && typeid(obj) == *t->classRef->type;
}

void Writer::Contract(const soap::Contract& c, std::string_view qname, std::string_view local) {
    Begin(qname, local);
    CloseStart();
    const DeclPlan* plan = nullptr;
    ContractBody(c, nullptr, plan);
    End(qname);
}

void Writer::ContractBody(const soap::Contract& c, const TypeEntry* known, const DeclPlan*& kept) {
    const TypeEntry& e = OfClass(c, known) ? *known : ClassEntry(c);
    const ContractDecl& d = c.Declaration();
    if (++depth_ > kMaxNesting)
        throw Error("contracts nest more than " + std::to_string(kMaxNesting) + " levels deep");
    if (!kept || kept->decl != &d || kept->ns != e.ns.data()) kept = &PlanOf(d, e.ns);
    const DeclPlan& plan = *kept;
    if (plan.nsNumber >= 0 && (static_cast<size_t>(plan.nsNumber) >= declared_.size() || !declared_[plan.nsNumber]))
        Need(plan.nsNumber);
    for (int i = 0; i < d.count; ++i) {
        const MemberPlan& m = plan.members[i];
        if (m.optional && !ContractSlots::Get(c, i).specified) continue;
        try {
            Member(c, i, m);
        } catch (const Error& err) {
            Place(err, std::string("Member ") + d.members[i].name + " of " + d.name, Path());
        }
    }
    --depth_;
}

// An unassigned value is an empty element without a type, a null one a nil element.
void Writer::VariantElement(std::string_view qname, std::string_view local, const Variant& v, bool nillable) {
    if (v.type() == Variant::Type::Unassigned) {
        Begin(qname, local);
        return EndEmpty();
    }
    if (v.type() == Variant::Type::Null) {
        if (!nillable) throw Error("a null value of type anyType cannot be written where no nil is allowed");
        return Nil(qname, local);
    }
    Begin(qname, local);
    out += " xsi:type=\"xsd:";
    out += v.XsdType();
    out += '"';
    std::string lex = v.Lexical();
    if (lex.empty()) return EndEmpty();
    CloseStart();
    Escape(lex, false);
    End(qname);
}

// A member without children, its tags taken whole from the plan.
void Writer::Leaf(const MemberPlan& p, std::string_view text) {
    if (text.empty()) {
        out += p.empty;
        return;
    }
    out += p.open;
    Escape(text, false);
    out += p.close;
}

template <class T>
void Writer::NumberLeaf(const MemberPlan& p, T v) {
    char* q = out.Reserve(p.open.size() + 32 + p.close.size());
    std::memcpy(q, p.open.data(), p.open.size());
    q = std::to_chars(q + p.open.size(), q + p.open.size() + 32, v).ptr;
    std::memcpy(q, p.close.data(), p.close.size());
    out.Commit(q + p.close.size());
}

void Writer::Member(const soap::Contract& c, int i, const MemberPlan& plan) {
    const ContractDecl& d = c.Declaration();
    const MemberDecl& m = d.members[i];
    const std::string_view name = plan.name;
    const bool nillable = IsNillable(m.flags);
    auto missing = [&]() {
        if (nillable) return Nil(plan.qname, name);
        throw Error(std::string("The member ") + m.name + " of " + d.name + " has no value and is not nillable");
    };
    auto type = [&]() -> const TypeEntry& { return plan.type ? *plan.type : Types().MemberType(d, i); };
    switch (plan.cat) {
    case Cat::Text: return Leaf(plan, ContractSlots::Value<sText>(c, i));
    case Cat::Int:
    case Cat::Int64:
    case Cat::Byte:
    case Cat::Short: return NumberLeaf(plan, ContractSlots::Value<sNum>(c, i));
    case Cat::Bool: {
        const bool v = ContractSlots::Value<sNum>(c, i) != 0;
        if (!plan.whole.empty()) return out += plan.whole[v];
        return Leaf(plan, v ? std::string_view("true") : std::string_view("false"));
    }
    case Cat::Double: {
        double v = ContractSlots::Value<sDbl>(c, i);
        if (std::isnan(v) || std::isinf(v)) return Leaf(plan, FormatDouble(v));
        return NumberLeaf(plan, v);
    }
    case Cat::Enum: {
        const int64_t v = ContractSlots::Value<sNum>(c, i);
        if (v >= 0 && static_cast<size_t>(v) < plan.whole.size()) return out += plan.whole[v];
        return Leaf(plan, type().EnumValue(v, m.name));
    }
    case Cat::Decimal: {
        auto* v = static_cast<const TXSDecimal*>(c.SlotObject(i));
        return v ? Leaf(plan, v->DecimalString()) : missing();
    }
    case Cat::DateTime: {
        auto* v = static_cast<const TXSDateTime*>(c.SlotObject(i));
        return v ? Leaf(plan, v->ToXS()) : missing();
    }
    case Cat::Object: {
        const TRemotable* v = ContractSlots::Value<sObj>(c, i).get();
        if (!v) return missing();
        const TypeEntry& t = type();  // the declared type must be registered
        const soap::Contract& child = OfClass(*v, &t) ? static_cast<const soap::Contract&>(*v) : AsContract(v, m.name);
        out += plan.open;
        names_.push_back(name);
        ContractBody(child, &t, plan.child);
        names_.pop_back();
        out += plan.close;
        return;
    }
    case Cat::Variant: return VariantElement(plan.qname, name, c.SlotVariant(i), nillable);
    case Cat::XmlDoc: {
        const IXMLDocument& doc = c.SlotXml(i);
        if (m.flags & kFlag_Schema) {
            if (doc) out += doc->SaveToXML();  // the schema element itself
            return;
        }
        if (!doc) return missing();
        out += plan.open;
        out += doc->SaveToXML();
        out += plan.close;
        return;
    }
    case Cat::Bytes: return Leaf(plan, Base64Encode(c.SlotBytes(i)));
    default: break;
    }
    // arrays
    const TypeEntry& array = type();
    if (array.kind != TypeEntry::Array) throw Error(std::string(array.name) + " is not an array type");
    const void* data = nullptr;
    switch (m.cat) {
    case Cat::ObjectArray: data = &c.SlotObjects(i); break;
    case Cat::TextArray: data = &c.SlotTexts(i); break;
    case Cat::IntArray:
    case Cat::EnumArray: data = &c.SlotInts(i); break;
    default: data = &c.SlotVariants(i); break;
    }
    if (plan.type) return Array(plan.qname, name, array, plan.itemQName, plan.item, data, m.cat, &plan);
    std::string item = Types().ItemName(d, i);
    if (item.empty()) item = DefaultItemName(array);
    Array(plan.qname, name, array, QName(array.ns, item), item, data, m.cat);
}

// Items stand in the array's namespace, each under the item name.
void Writer::Array(std::string_view qname, std::string_view local, const TypeEntry& array, const std::string& item,
                   std::string_view itemLocal, const void* data, Cat cat, const MemberPlan* plan) {
    Begin(qname, local);
    CloseStart();
    ArrayItems(array, item, itemLocal, data, cat, plan);
    End(qname);
}

void Writer::ArrayItems(const TypeEntry& array, const std::string& item, std::string_view itemLocal,
                        const void* data, Cat cat, const MemberPlan* plan) {
    if (plan) Need(plan->itemNs);
    else Need(array.ns);
    switch (cat) {
    case Cat::ObjectArray: {
        auto& a = *static_cast<const ObjectArray*>(data);
        const TypeEntry* type = Types().FindItemType(&array);
        const std::string open = plan ? std::string() : "<" + item + ">";
        const std::string close = plan ? std::string() : "</" + item + ">";
        const std::string& itemOpen = plan ? plan->itemOpen : open;
        const std::string& itemClose = plan ? plan->itemClose : close;
        const DeclPlan* local = nullptr;
        const DeclPlan*& kept = plan ? plan->child : local;
        for (size_t k = 0; k < a.size(); ++k) {
            const TRemotable* v = a.At(k);
            if (!v) {
                Nil(item, itemLocal);
                continue;
            }
            out += itemOpen;
            names_.push_back(itemLocal);
            if (OfClass(*v, type))
                ContractBody(static_cast<const soap::Contract&>(*v), type, kept);
            else
                ContractBody(AsContract(v, std::string(array.name).c_str()), nullptr, kept);
            out += itemClose;
            names_.pop_back();
        }
        break;
    }
    case Cat::TextArray:
        for (auto& s : *static_cast<const std::vector<std::string>*>(data)) TextElement(item, itemLocal, s);
        break;
    case Cat::IntArray:
        for (int32_t v : *static_cast<const std::vector<int32_t>*>(data)) NumberElement(item, itemLocal, v);
        break;
    case Cat::EnumArray: {
        const TypeEntry& e = Types().ItemType(array);
        for (int32_t v : *static_cast<const std::vector<int32_t>*>(data))
            TextElement(item, itemLocal, e.EnumValue(v, array.name));
        break;
    }
    default:
        for (auto& v : *static_cast<const std::vector<Variant>*>(data)) VariantElement(item, itemLocal, v, true);
        break;
    }
}

// The envelope's start, with the declarations of `numbers`, through the body's start tag.
void BeginEnvelope(Writer& w, const std::vector<int>& numbers) {
    w.Raw("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"");
    w.Raw(kEnvelopeNamespace);
    w.Raw("\" xmlns:xsi=\"");
    w.Raw(kXsiNamespace);
    w.Raw("\" xmlns:xsd=\"");
    w.Raw(kXsdNamespace);
    w.Raw("\"");
    w.Declare(numbers);
    w.Raw("><soap:Body>");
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

const TypeEntry& ScopedType(const InterfaceEntry& e, const char* name) {
    return Types().GetByName(e.decl->scope, name);
}

// ---- reader

const std::string_view kSoap12Namespace = "http://www.w3.org/2003/05/soap-envelope";

std::string Quoted(std::string_view ns, std::string_view local) {
    // Appended in place: a chain of + here draws a false -Wrestrict from GCC 12 once inlined.
    std::string q = "{";
    q.append(ns.substr(0, 120)).append("}").append(local.substr(0, 80));
    return q;
}

// Reads one message into contracts, element by element, as the registries describe them.
// Names and namespaces are compared with the registered ones; elements a contract does not
// declare are passed over (a newer service may send members this client does not know).
class MessageReader {
public:
    explicit MessageReader(std::string_view xml) : x(xml) {}

    xml::Reader x;

    // xsi:nil of the current element; a nil element must be empty.
    bool Nil() {
        if (x.Attributes().empty()) return false;
        const xml::Reader::Attr* a = x.FindAttr(kXsiNamespace, "nil");
        if (!a) return false;
        return XsiNil(a->value);
    }
    void NilContent() {
        if (x.Skip()) throw Error("a nil element holds content");
    }
    const std::string& Text() {
        x.ReadText(text_);
        return text_;
    }

    std::unique_ptr<TRemotable> Object(const TypeEntry& type) {
        if (++depth_ > kMaxNesting)
            throw Error("contracts nest more than " + std::to_string(kMaxNesting) + " levels deep");
        std::unique_ptr<TRemotable> obj = type.NewContract();
        Contract(static_cast<soap::Contract&>(*obj), type.ns);
        --depth_;
        return obj;
    }
    // The members of c are child elements of the current element, in the namespace ns.
    void Contract(soap::Contract& c, std::string_view ns);
    // Elements of the envelope up to the first element of the body (a fault is thrown).
    void OpenBody(const char* what);
    // The rest of the body and the envelope: nothing more may follow.
    void CloseBody(const char* what);
    void Place(const Error& e, const std::string& subject) const { soap::Place(e, subject, ElementPath(x.Names())); }
    // The items of an array of contracts: child elements named `item` in `ns`, each a `type`
    // or nil.
    ObjectArray Objects(const TypeEntry& type, std::string_view item, std::string_view ns);

private:
    // a == b, for names the message holds against a declared name, without measuring it first.
    static bool SameName(std::string_view a, const char* b) {
        return std::strncmp(a.data(), b, a.size()) == 0 && b[a.size()] == '\0';
    }
    // a == b, where a's text stands in the message: the reader hands out one view per namespace
    // declaration, so the last pair found equal is compared by address first.
    bool SameNs(std::string_view a, std::string_view b) {
        if (a.data() == equal_.first.data() && a.size() == equal_.first.size() && b.data() == equal_.second.data() &&
            b.size() == equal_.second.size())
            return true;
        if (a != b) return false;
        equal_ = {a, b};
        return true;
    }
    void Member(soap::Contract& c, int i);
    void Array(soap::Contract& c, int i, const TypeEntry& array);
    void Item(std::string_view name, std::string_view ns);
    Variant ReadVariant();
    // The member a name of the message stood for, by where the name's bytes stand: the reader
    // hands out the view it first read for a name that recurs in place (the members of an
    // array's items), so a view seen before names the same member of the same declaration.
    struct Matched {
        const ContractDecl* decl = nullptr;
        const char* name = nullptr;
        size_t size = 0;
        int member = -1;
    };
    Matched& MatchSlot(const ContractDecl& d, std::string_view local) {
        const auto key = reinterpret_cast<uintptr_t>(local.data()) ^ (reinterpret_cast<uintptr_t>(&d) >> 4);
        return matched_[(key ^ (key >> 7)) & (kMatched - 1)];
    }
    static constexpr size_t kMatched = 256;
    Matched matched_[kMatched];
    std::string text_;
    int depth_ = 0;
    std::pair<std::string_view, std::string_view> equal_;
};

void MessageReader::Contract(soap::Contract& c, std::string_view ns) {
    const ContractDecl& d = c.Declaration();
    SeenMembers seen;
    int next = 0;
    while (x.NextChild()) {
        std::string_view local = x.Local();
        Matched& known = MatchSlot(d, local);
        int found = -1;
        if (known.decl == &d && known.name == local.data() && known.size == local.size()) {
            found = known.member;
        } else {
            // Members come in declaration order; search from the one after the last match.
            for (int k = 0; k < d.count && found < 0; ++k) {
                int i = next + k < d.count ? next + k : next + k - d.count;
                const MemberDecl& m = d.members[i];
                if (SameName(local, (m.flags & kFlag_Schema) ? "schema" : m.name)) found = i;
            }
            known = Matched{&d, local.data(), local.size(), found};
        }
        if (found < 0) {
            x.Skip();
            continue;
        }
        const MemberDecl& m = d.members[found];
        try {
            std::string_view want = (m.flags & kFlag_Schema) ? std::string_view(kXsdNamespace) : ns;
            if (!SameNs(x.Ns(), want))
                throw Error("the element is in the namespace \"" + std::string(x.Ns().substr(0, 120)) +
                            "\", where \"" + std::string(want) + "\" is registered");
            if (!seen.Mark(found)) throw Error(kGivenTwice);
            Member(c, found);
        } catch (const Error& e) {
            Place(e, std::string("Member ") + m.name + " of " + d.name);
        }
        next = found + 1;
    }
}

void MessageReader::Member(soap::Contract& c, int i) {
    const ContractDecl& d = c.Declaration();
    const MemberDecl& m = d.members[i];
    if (Nil()) {
        if (!IsNillable(m.flags)) throw Error("the element is nil, but the member is not nillable");
        NilContent();
        switch (m.cat) {
        case Cat::Int:
        case Cat::Int64:
        case Cat::Byte:
        case Cat::Short:
        case Cat::Bool:
        case Cat::Double:
        case Cat::Enum: return;  // a null value: the member stays as it is, not specified
        case Cat::Text: return c.SlotSetText(i, std::string());
        case Cat::Decimal:
        case Cat::DateTime:
        case Cat::Object: return c.SlotSetObject(i, nullptr);
        case Cat::Variant: return c.SlotSetVariant(i, Variant::Null());
        case Cat::XmlDoc: return c.SlotSetXml(i, nullptr);
        case Cat::Bytes: return c.SlotSetBytes(i, ByteArray());
        case Cat::ObjectArray: return c.SlotSetObjects(i, ObjectArray());
        case Cat::TextArray: return c.SlotSetTexts(i, {});
        case Cat::IntArray:
        case Cat::EnumArray: return c.SlotSetInts(i, {});
        case Cat::VariantArray: return c.SlotSetVariants(i, {});
        }
        return;
    }
    // Simple values go straight into their slots: the declaration says what each holds, and every
    // number is read within its type's range.
    switch (m.cat) {
    case Cat::Text: {
        const std::string& t = Text();
        ContractSlots::Set<sText>(c, i) = t;
        return;
    }
    case Cat::Int: ContractSlots::Set<sNum>(c, i) = ParseInt(Text(), INT32_MIN, INT32_MAX); return;
    case Cat::Int64: ContractSlots::Set<sNum>(c, i) = ParseInt(Text(), INT64_MIN, INT64_MAX); return;
    case Cat::Byte: ContractSlots::Set<sNum>(c, i) = ParseInt(Text(), 0, 255); return;
    case Cat::Short: ContractSlots::Set<sNum>(c, i) = ParseInt(Text(), INT16_MIN, INT16_MAX); return;
    case Cat::Bool: ContractSlots::Set<sNum>(c, i) = ParseBool(Text()); return;
    case Cat::Double: ContractSlots::Set<sDbl>(c, i) = ParseDouble(Text()); return;
    case Cat::Enum: {
        const int64_t ordinal = Types().MemberType(d, i).Ordinal(Text());
        ContractSlots::Set<sNum>(c, i) = ordinal;
        return;
    }
    case Cat::Decimal: return c.SlotSetObject(i, std::make_unique<TXSDecimal>(Text()));
    case Cat::DateTime: return c.SlotSetObject(i, std::make_unique<TXSDateTime>(Text()));
    case Cat::Object: return c.SlotSetObject(i, Object(Types().MemberType(d, i)));
    case Cat::Variant: return c.SlotSetVariant(i, ReadVariant());
    case Cat::XmlDoc: {
        auto doc = std::make_shared<XMLDocument>();
        if (m.flags & kFlag_Schema) {
            doc->LoadFromXML(x.TakeSubtree());
        } else {
            bool seen = false;
            while (x.NextChild()) {
                if (seen) throw Error("an XML document member holds more than one element");
                doc->LoadFromXML(x.TakeSubtree());
                seen = true;
            }
        }
        return c.SlotSetXml(i, std::move(doc));
    }
    case Cat::Bytes: return c.SlotSetBytes(i, Base64Decode(Text()));
    default: break;
    }
    const TypeEntry& array = Types().MemberType(d, i);
    if (array.kind != TypeEntry::Array) throw Error(std::string(array.name) + " is not an array type");
    Array(c, i, array);
}

void MessageReader::Item(std::string_view name, std::string_view ns) {
    if (x.Local() != name || !SameNs(x.Ns(), ns))
        throw Error("the array holds the element " + Quoted(x.Ns(), x.Local()) + " where its items are " +
                    Quoted(ns, name));
}

ObjectArray MessageReader::Objects(const TypeEntry& type, std::string_view item, std::string_view ns) {
    ObjectArray a;
    while (x.NextChild()) {
        Item(item, ns);
        if (Nil()) {
            NilContent();
            a.Add(nullptr);
        } else {
            a.Add(Object(type));
        }
    }
    return a;
}

void MessageReader::Array(soap::Contract& c, int i, const TypeEntry& array) {
    const ContractDecl& d = c.Declaration();
    const MemberDecl& m = d.members[i];
    std::string item = Types().ItemName(d, i);
    if (item.empty()) item = DefaultItemName(array);
    const std::string_view ns = array.ns;
    auto valueItem = [&]() -> const std::string& {
        Item(item, ns);
        if (Nil()) throw Error("a nil item in an array of " + std::string(CatName(array.arrayDecl->item)));
        return Text();
    };
    switch (m.cat) {
    case Cat::ObjectArray: return c.SlotSetObjects(i, Objects(Types().ItemType(array), item, ns));
    case Cat::TextArray: {
        std::vector<std::string> a;
        while (x.NextChild()) a.push_back(valueItem());
        return c.SlotSetTexts(i, std::move(a));
    }
    case Cat::IntArray:
    case Cat::EnumArray: {
        const TypeEntry* e = m.cat == Cat::EnumArray ? &Types().ItemType(array) : nullptr;
        std::vector<int32_t> a;
        while (x.NextChild()) {
            const std::string& v = valueItem();
            a.push_back(static_cast<int32_t>(e ? e->Ordinal(v) : ParseInt(v, INT32_MIN, INT32_MAX)));
        }
        return c.SlotSetInts(i, std::move(a));
    }
    default: {
        std::vector<Variant> a;
        while (x.NextChild()) {
            Item(item, ns);
            a.push_back(ReadVariant());
        }
        return c.SlotSetVariants(i, std::move(a));
    }
    }
}

// A typed value names its XML Schema type in xsi:type; an untyped one is text, an empty
// untyped one unassigned, a nil one null.
Variant MessageReader::ReadVariant() {
    if (Nil()) {
        NilContent();
        return Variant::Null();
    }
    const xml::Reader::Attr* t = x.FindAttr(kXsiNamespace, "type");
    if (!t) {
        bool any = x.ReadText(text_);
        return any ? Variant(text_) : Variant();
    }
    std::string_view qname = t->value;
    while (!qname.empty() && qname.front() == ' ') qname.remove_prefix(1);
    while (!qname.empty() && qname.back() == ' ') qname.remove_suffix(1);
    size_t colon = qname.find(':');
    std::string_view prefix = colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
    std::string_view local = colon == std::string_view::npos ? qname : qname.substr(colon + 1);
    std::string_view ns = x.ResolvePrefix(prefix);
    if (ns != kXsdNamespace)
        throw Error("xsi:type names " + Quoted(ns, local) + ", which is not an XML Schema type");
    std::string type(local);
    return Variant::FromWire(type, Text());
}

void MessageReader::OpenBody(const char* what) {
    CheckEnvelopeRoot(what, x.Ns(), x.Local());
    bool header = false;
    for (;;) {
        if (!x.NextChild()) throw Error(std::string("The ") + what + " has no SOAP body");
        if (x.Ns() == kEnvelopeNamespace && x.Local() == "Header" && !header) {
            header = true;
            auto attr = [&](const char* local) -> std::optional<std::string_view> {
                const xml::Reader::Attr* a = x.FindAttr(kEnvelopeNamespace, local);
                return a ? std::optional<std::string_view>(a->value) : std::nullopt;
            };
            while (x.NextChild()) {
                CheckHeaderEntry(what, x.Ns(), x.Local(), attr("mustUnderstand"), attr("actor"));
                x.Skip();
            }
            continue;
        }
        if (x.Ns() == kEnvelopeNamespace && x.Local() == "Body") break;
        throw Error(std::string("The ") + what + "'s envelope holds " + Quoted(x.Ns(), x.Local()) +
                    " where its body belongs");
    }
    if (!x.NextChild()) throw Error(std::string("The ") + what + " body is empty");
    if (x.Ns() != kEnvelopeNamespace || x.Local() != "Fault") return;
    // Its parts are unqualified; one in the envelope's namespace stands in for a missing one, one
    // of any other namespace is none.
    std::string code, text;
    int codeRank = 0, textRank = 0;
    while (x.NextChild()) {
        const int rank = x.Ns().empty() ? 2 : x.Ns() == kEnvelopeNamespace ? 1 : 0;
        if (rank > codeRank && x.Local() == "faultcode") {
            code = Text();
            codeRank = rank;
        } else if (rank > textRank && x.Local() == "faultstring") {
            text = Text();
            textRank = rank;
        } else {
            x.Skip();
        }
    }
    throw Error("SOAP fault: " + (text.empty() ? code : text));
}

}  // namespace

void CheckEnvelopeRoot(const char* what, std::string_view ns, std::string_view local) {
    if (local == "Envelope" && ns == kEnvelopeNamespace) return;
    if (ns == kSoap12Namespace)
        throw Error(std::string("The ") + what + " is a SOAP 1.2 envelope; these services speak SOAP 1.1");
    throw Error(std::string("The ") + what + " is not a SOAP 1.1 envelope: its root is " + Quoted(ns, local));
}

void CheckAfterBody(const char* what, std::string_view ns, std::string_view local) {
    if (!ns.empty() && ns != kEnvelopeNamespace) return;
    throw Error(std::string("The ") + what + "'s envelope holds " + Quoted(ns, local) + " after its body");
}

std::optional<bool> XsBoolean(std::string_view value) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!value.empty() && space(value.front())) value.remove_prefix(1);
    while (!value.empty() && space(value.back())) value.remove_suffix(1);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return std::nullopt;
}

void RefuseXsiNil(std::string_view value) {
    throw Error("xsi:nil holds \"" + std::string(value.substr(0, 40)) + "\", which is not a Boolean");
}

void CheckHeaderEntry(const char* what, std::string_view ns, std::string_view local,
                      std::optional<std::string_view> mustUnderstand, std::optional<std::string_view> actor) {
    if (actor && *actor != kNextActor) return;
    if (!mustUnderstand) return;
    const std::optional<bool> must = XsBoolean(*mustUnderstand);
    if (must && !*must) return;
    std::string message = "The ";
    message.append(what).append("'s header entry ").append(Quoted(ns, local));
    if (!must) {
        message += " holds mustUnderstand=\"";
        message += mustUnderstand->substr(0, 40);
        message += "\", which is not a Boolean";
    } else {
        message += " must be understood (mustUnderstand=\"";
        message += *mustUnderstand;
        message += "\"), but this runtime understands no header entry";
    }
    throw Error(message);
}

namespace {

void MessageReader::CloseBody(const char* what) {
    if (x.NextChild())
        throw Error(std::string("The ") + what + " body holds a second element " + Quoted(x.Ns(), x.Local()));
    while (x.NextChild()) {
        CheckAfterBody(what, x.Ns(), x.Local());
        x.Skip();
    }
    x.Finish();
}

// Writes the value of one parameter (or result) element, named `name` in the namespace ns.
void WriteValue(Writer& w, const InterfaceEntry& e, const char* name, std::string_view ns, Cat cat,
                const char* type, const Arg& a, int flags, std::string_view info) {
    auto form = [&](Arg::Form f) {
        if (a.form != f) throw Error("Parameter " + std::string(name) + " expects " + CatName(cat));
    };
    const std::string qname = QName(ns, name);
    auto absent = [&]() {
        if (IsNillable(static_cast<uint8_t>(flags))) return w.Nil(qname, name);
        throw Error("The required parameter " + std::string(name) + " has no value");
    };
    switch (cat) {
    case Cat::Text: form(Arg::Form::Text); return w.TextElement(qname, name, a.text);
    case Cat::Int:
    case Cat::Int64:
    case Cat::Byte:
    case Cat::Short: form(Arg::Form::Int); return w.TextElement(qname, name, std::to_string(a.num));
    case Cat::Bool: form(Arg::Form::Bool); return w.TextElement(qname, name, a.num ? "true" : "false");
    case Cat::Enum:
        form(Arg::Form::Ordinal);
        return w.TextElement(qname, name, ScopedType(e, type).EnumValue(a.num, name));
    case Cat::Decimal:
    case Cat::DateTime:
    case Cat::Object: {
        form(Arg::Form::Object);
        auto* obj = static_cast<const TRemotable*>(a.ref);
        if (!obj) return absent();
        if (cat == Cat::Decimal) {
            auto* v = dynamic_cast<const TXSDecimal*>(obj);
            if (!v) throw Error("Parameter " + std::string(name) + " expects TXSDecimal");
            return w.TextElement(qname, name, v->DecimalString());
        }
        if (cat == Cat::DateTime) {
            auto* v = dynamic_cast<const TXSDateTime*>(obj);
            if (!v) throw Error("Parameter " + std::string(name) + " expects TXSDateTime");
            return w.TextElement(qname, name, v->ToXS());
        }
        const Contract& c = AsContract(obj, name);
        return w.Contract(c, qname, name);
    }
    case Cat::Bytes:
        form(Arg::Form::Bytes);
        return w.TextElement(qname, name, Base64Encode(*static_cast<const ByteArray*>(a.ref)));
    default: break;
    }
    const TypeEntry& array = ScopedType(e, type);
    if (array.kind != TypeEntry::Array) throw Error(std::string(array.name) + " is not an array type");
    if (array.arrayDecl->item == Cat::Byte) {
        form(Arg::Form::Bytes);
        return w.TextElement(qname, name, Base64Encode(*static_cast<const ByteArray*>(a.ref)));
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
    w.Array(qname, name, array, QName(array.ns, item), item, a.ref, cat);
}

// The types an operation's parameters name (those registered).
std::vector<const TypeEntry*> ParameterTypes(const InterfaceEntry& e, const OperationDecl& op) {
    std::vector<const TypeEntry*> out;
    for (int k = 0; k < op.count; ++k)
        if (op.params[k].cat == Cat::Object || IsArrayCat(op.params[k].cat))
            if (const TypeEntry* t = Types().FindByName(e.decl->scope, op.params[k].type)) out.push_back(t);
    return out;
}

}  // namespace

RequestMessage WriteRequest(std::string_view iface, std::string_view operation, const std::vector<Arg>& args) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    if (IsRpcStyle(e)) return WriteRpcRequest(iface, operation, args);
    const OperationDecl& op = e.decl->Operation(operation);
    if (args.size() != op.count)
        throw Error(std::string(op.name) + " takes " + std::to_string(op.count) + " parameters, not " +
                    std::to_string(args.size()));
    Writer w;
    BeginEnvelope(w, Reachable({&e, &op}, e.ns, ParameterTypes(e, op)));
    const std::string qname = QName(e.ns, op.name);
    w.Begin(qname, op.name);
    if (op.count == 0) {
        w.EndEmpty();
    } else {
        w.CloseStart();
        for (int k = 0; k < op.count; ++k) {
            const ParamDecl& p = op.params[k];
            auto it = e.params.find(std::string(op.name) + "." + p.name);
            int flags = it == e.params.end() ? 0 : it->second.flags;
            const std::string_view info = it == e.params.end() ? std::string_view() : it->second.info;
            try {
                WriteValue(w, e, p.name, e.ns, p.cat, p.type, args[k], flags, info);
            } catch (const Error& err) {
                Place(err, std::string("Parameter ") + p.name + " of " + op.name, "");
            }
        }
        w.End(qname);
    }
    EndEnvelope(w);
    return {InvRegistry().SOAPAction(iface, operation), w.Take()};
}

std::string WriteResponse(std::string_view iface, std::string_view operation, const TRemotable* result) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = e.decl->Operation(operation);
    const std::string response = std::string(op.name) + "Response";
    std::vector<const TypeEntry*> types;
    if (op.resultType)
        if (const TypeEntry* t = Types().FindByName(e.decl->scope, op.resultType)) types.push_back(t);
    Writer w;
    BeginEnvelope(w, Reachable({&op, &e}, e.ns, types));  // keyed apart from the request
    const std::string qname = QName(e.ns, response);
    w.Begin(qname, op.name);
    w.CloseStart();
    if (op.resultType) {
        const std::string name = ReturnName(e, operation);
        const std::string result_q = QName(e.ns, name);
        if (!result) {
            w.Nil(result_q, op.name);
        } else {
            try {
                w.Contract(AsContract(result, name.c_str()), result_q, op.name);
            } catch (const Error& err) {
                Place(err, "Result " + name + " of " + op.name, "");
            }
        }
    }
    w.End(qname);
    EndEnvelope(w);
    return w.Take();
}

namespace {
// Reads a response up to its result element: true with the result element current, false
// when the response carries none. The response element must be the operation's.
bool OpenResult(MessageReader& r, const InterfaceEntry& e, const OperationDecl& op, const std::string& result) {
    r.OpenBody("response");
    xml::Reader& x = r.x;
    std::string response = std::string(op.name) + "Response";
    if (x.Local() != response || x.Ns() != e.ns)
        throw Error("The response element is " + Quoted(x.Ns(), x.Local()) + ", not " + Quoted(e.ns, response) +
                    " of " + op.name);
    while (x.NextChild()) {
        if (x.Local() == result && op.resultType) {
            if (x.Ns() != e.ns)
                throw Error("The result " + Quoted(x.Ns(), x.Local()) + " is not in the namespace " + e.ns);
            return true;
        }
        x.Skip();
    }
    return false;
}

// After the result element: the rest of the response, its body and envelope.
void CloseResult(MessageReader& r, const std::string& result) {
    while (r.x.NextChild()) {
        if (r.x.Local() == result) throw Error("The response holds its result " + result + " twice");
        r.x.Skip();
    }
    r.CloseBody("response");
}
}  // namespace

std::unique_ptr<TRemotable> ReadResponse(std::string_view iface, std::string_view operation, std::string_view xml) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = e.decl->Operation(operation);
    if (op.resultType && op.resultCat != Cat::Object)
        throw Error(std::string("The result of ") + op.name + " is not a contract");
    const std::string name = ReturnName(e, op.name);
    MessageReader r(xml);
    std::unique_ptr<TRemotable> result;
    if (OpenResult(r, e, op, name)) {
        try {
            if (r.Nil())
                r.NilContent();
            else
                result = r.Object(ScopedType(e, op.resultType));
        } catch (const Error& err) {
            r.Place(err, "Result " + name + " of " + op.name);
        }
        CloseResult(r, name);
    }
    return result;
}

ObjectArray ReadResponseArray(std::string_view iface, std::string_view operation, std::string_view xml) {
    const InterfaceEntry& e = InvRegistry().Get(iface);
    const OperationDecl& op = e.decl->Operation(operation);
    if (!op.resultType || op.resultCat != Cat::ObjectArray)
        throw Error(std::string("The result of ") + op.name + " is not an array of contracts");
    const TypeEntry& array = ScopedType(e, op.resultType);
    if (array.kind != TypeEntry::Array) throw Error(std::string(array.name) + " is not an array type");
    const std::string name = ReturnName(e, op.name);
    std::string item;
    auto info = e.params.find(std::string(op.name) + "." + name);
    if (info != e.params.end()) item = InfoValue(info->second.info, "ArrayItemName");
    if (item.empty()) item = DefaultItemName(array);
    MessageReader r(xml);
    ObjectArray out;
    if (!OpenResult(r, e, op, name)) return out;
    try {
        if (r.Nil())
            r.NilContent();
        else
            out = r.Objects(Types().ItemType(array), item, array.ns);
    } catch (const Error& err) {
        r.Place(err, "Result " + name + " of " + op.name);
    }
    CloseResult(r, name);
    return out;
}

std::unique_ptr<Contract> ReadBodyElement(std::string_view xml, const BodyReader& make) {
    MessageReader r(xml);
    r.OpenBody("message");
    const std::string ns(r.x.Ns());
    std::unique_ptr<Contract> into = make(ns, r.x.Local());
    r.Contract(*into, ns);
    r.CloseBody("message");
    return into;
}

std::string WriteDocument(const Contract& object) {
    const TypeEntry& e = ClassEntry(object);
    Writer w;
    const std::string qname = QName(e.ns, e.xmlName);
    w.Raw("<?xml version=\"1.0\" encoding=\"utf-8\"?><");
    w.Raw(qname);
    w.Raw(" xmlns:xsi=\"");
    w.Raw(kXsiNamespace);
    w.Raw("\" xmlns:xsd=\"");
    w.Raw(kXsdNamespace);
    w.Raw("\"");
    w.Declare(Reachable({&e, nullptr}, e.ns, {&e}));
    w.Raw(">");
    const DeclPlan* plan = nullptr;
    w.ContractBody(object, &e, plan);
    w.Raw("</");
    w.Raw(qname);
    w.Raw(">");
    return w.Take();
}

std::unique_ptr<TRemotable> ReadDocument(std::string_view xml) {
    MessageReader r(xml);
    const std::string ns(r.x.Ns());
    std::string_view local = r.x.Local();
    const TypeEntry* e = Types().FindByXml(ns, local, true);
    if (!e) e = Types().FindByXml(ns, local, false);
    if (!e || e->kind != TypeEntry::Class)
        throw Error("No class is registered for the element " + Quoted(ns, local));
    std::unique_ptr<TRemotable> obj = r.Object(*e);
    r.x.Finish();
    return obj;
}

}  // namespace soap
