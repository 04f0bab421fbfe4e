/*
 * Keeps the two process-wide registries of the SOAP layer. The invocation registry maps interface
 * names to their namespace, encoding, SOAP action pattern, options, and method and parameter info.
 * The type registry indexes its type entries three ways: by scope and name, by XML namespace, name
 * and element flag, and by C++ type. Each index is a sorted vector searched with lower_bound. Info
 * texts of the form [a="x", b="y"] are formatted and parsed here, and each registration is
 * recorded in a call log while logging is on.
 */
#include "platform/soap/Registry.h"

#include "platform/soap/Values.h"

#include <algorithm>
#include <tuple>

namespace soap {

// ---- info texts

std::string FormatInfo(const InfoAttributes& attributes) {
    // No attributes give an empty text, which ParseInfo reads back as no attributes.
    if (attributes.empty()) return {};
    std::string out = "[";
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (i) out += ", ";
        out += attributes[i].first + "=\"" + attributes[i].second + "\"";
    }
    return out + "]";
}

// Example: [ArrayItemName="linha", x="1"] gives the pairs (ArrayItemName, linha) and (x, 1);
// spaces are skipped only before a name, and a missing bracket, quote or '=' throws Error.
InfoAttributes ParseInfo(std::string_view text) {
    InfoAttributes out;
    if (text.empty()) return out;
    auto fail = [&]() { throw Error("Malformed info text " + std::string(text)); };
    if (text.front() != '[' || text.back() != ']') fail();
    // end indexes the closing ']', so the scan covers only the text between the brackets.
    size_t i = 1, end = text.size() - 1;
    while (i < end) {
        while (i < end && text[i] == ' ') ++i;
        size_t eq = text.find('=', i);
        // The '=' must come before the ']' and be followed directly by an opening quote.
        if (eq == std::string_view::npos || eq >= end || eq + 1 >= end || text[eq + 1] != '"') fail();
        std::string name(text.substr(i, eq - i));
        size_t close = text.find('"', eq + 2);
        if (close == std::string_view::npos || close >= end + 1 || name.empty()) fail();
        // The value is everything between the quotes after '=', with no escapes: it ends at the
        // next '"'.
        out.emplace_back(std::move(name), std::string(text.substr(eq + 2, close - eq - 2)));
        i = close + 1;
        // After a value, only a ',' or the closing ']' may follow.
        if (i < end) {
            if (text[i] != ',') fail();
            ++i;
        }
    }
    return out;
}

// Returns an empty string both when the name is absent and when its value is empty; a malformed
// text throws from ParseInfo.
std::string InfoValue(std::string_view text, std::string_view name) {
    for (auto& [k, v] : ParseInfo(text))
        if (k == name) return v;
    return {};
}

// ---- call log

namespace {
// Off by default; while off, Log records nothing.
bool g_logging = false;
std::vector<RegistryCall> g_calls;
std::vector<std::string> g_log;

// Strings print quoted, Names bare, integers in decimal and Booleans as True or False, e.g.
// RegisterInvokeOptions(IFoo, ioDocument).
std::string ArgText(const RegistryCall::Arg& a) {
    struct {
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const RegistryCall::Name& n) const { return n.text; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    } visit;
    return std::visit(visit, a);
}

// Wraps a text so that the log prints it bare rather than quoted.
RegistryCall::Name N(std::string text) { return {std::move(text)}; }

// Each call is kept twice: as a text line in g_log and as structured arguments in g_calls, in the
// same order.
void Log(const char* call, std::vector<RegistryCall::Arg> args) {
    if (!g_logging) return;
    std::string line = std::string(call) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ", ";
        line += ArgText(args[i]);
    }
    g_log.push_back(line + ")");
    g_calls.push_back({call, std::move(args)});
}
}  // namespace

void SetRegistryLogging(bool on) { g_logging = on; }
const std::vector<std::string>& RegistryLog() { return g_log; }
const std::vector<RegistryCall>& RegistryCalls() { return g_calls; }
void ClearRegistryLog() {
    g_log.clear();
    g_calls.clear();
}

// ---- invocation registry

const OperationDecl* InterfaceDecl::FindOperation(std::string_view op) const {
    // Linear search by name; the first operation with that name wins.
    for (int i = 0; i < count; ++i)
        if (op == operations[i].name) return &operations[i];
    return nullptr;
}

const OperationDecl& InterfaceDecl::Operation(std::string_view op) const {
    const OperationDecl* o = FindOperation(op);
    if (!o) throw Error(std::string(name) + " has no operation " + std::string(op));
    return *o;
}

const OperationDecl* InterfaceEntry::Operation(std::string_view name) const { return decl->FindOperation(name); }

// Equal texts are stored once and share that copy; an empty text gives an empty view.
std::string_view TextPool::Keep(std::string_view text) {
    if (text.empty()) return {};
    auto it = texts_.find(text);
    if (it == texts_.end()) it = texts_.emplace(text).first;
    return *it;
}

InterfaceEntry& TInvokableClassRegistry::Entry(const InterfaceDecl& iface, const char* call) {
    auto it = interfaces_.find(std::string_view(iface.name));
    // The entry must hold this very declaration: another InterfaceDecl of the same name counts as
    // not registered.
    if (it == interfaces_.end() || it->second.decl != &iface)
        throw Error(std::string(call) + ": interface " + iface.name + " is not registered");
    return it->second;
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceDecl& iface, std::string ns, std::string encoding,
                                                std::string documentation, std::string externalName) {
    // Registering a name twice throws Error before anything is logged or changed.
    if (interfaces_.count(std::string_view(iface.name)))
        throw Error(std::string("Interface ") + iface.name + " is already registered");
    Log("RegisterInterface", {N(std::string(iface.name) + " " + iface.guid), ns, encoding, documentation, externalName});
    ++generation_;
    InterfaceEntry e;
    e.decl = &iface;
    e.ns = std::move(ns);
    e.encoding = std::move(encoding);
    e.documentation = std::move(documentation);
    e.externalName = std::move(externalName);
    interfaces_.emplace(iface.name, std::move(e));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceDecl& iface, std::string pattern) {
    InterfaceEntry& e = Entry(iface, "RegisterDefaultSOAPAction");
    Log("RegisterDefaultSOAPAction", {N(iface.name), pattern});
    e.soapAction = std::move(pattern);
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceDecl& iface, unsigned options) {
    InterfaceEntry& e = Entry(iface, "RegisterInvokeOptions");
    Log("RegisterInvokeOptions", {N(iface.name), N((options & ioDocument) ? "ioDocument" : "")});
    // Options are OR'ed in and never cleared here; the log names only ioDocument.
    e.options |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceDecl& iface, std::string method,
                                                 std::string externalName, std::string info, int flags) {
    InterfaceEntry& e = Entry(iface, "RegisterMethodInfo");
    if (!e.Operation(method)) throw Error("RegisterMethodInfo: " + std::string(iface.name) + " has no operation " + method);
    // Parsed only so that a malformed info text is refused before it is logged or stored.
    ParseInfo(info);
    Log("RegisterMethodInfo", {N(iface.name), method, externalName, info, int64_t{flags}});
    // Keyed by method name: registering the same method again replaces its info.
    e.methods[method] = MethodInfo{texts_.Keep(externalName), texts_.Keep(info), flags};
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceDecl& iface, std::string method, std::string param,
                                                std::string externalName, std::string info, int flags) {
    InterfaceEntry& e = Entry(iface, "RegisterParamInfo");
    if (!e.Operation(method)) throw Error("RegisterParamInfo: " + std::string(iface.name) + " has no operation " + method);
    ParseInfo(info);
    Log("RegisterParamInfo", {N(iface.name), method, param, externalName, info, int64_t{flags}});
    // The key joins method and parameter with a dot, e.g. "Enviar.quantidade".
    e.params[method + "." + param] = ParamInfo{texts_.Keep(externalName), texts_.Keep(info), flags};
}

const InterfaceEntry* TInvokableClassRegistry::Find(std::string_view name) const {
    auto it = interfaces_.find(name);
    return it == interfaces_.end() ? nullptr : &it->second;
}

const InterfaceEntry& TInvokableClassRegistry::Get(std::string_view name) const {
    const InterfaceEntry* e = Find(name);
    if (!e) throw Error("Interface " + std::string(name) + " is not registered");
    return *e;
}

// Only the first %operationName% is replaced: the pattern "urn:X#%operationName%" with Enviar
// gives "urn:X#Enviar". A pattern without the marker is returned as it is, and an unregistered
// interface throws Error.
std::string TInvokableClassRegistry::SOAPAction(std::string_view iface, std::string_view operation) const {
    std::string action = Get(iface).soapAction;
    static const std::string_view marker = "%operationName%";
    size_t pos = action.find(marker);
    if (pos != std::string::npos) action.replace(pos, marker.size(), operation);
    return action;
}

std::vector<const InterfaceEntry*> TInvokableClassRegistry::Entries() const {
    std::vector<const InterfaceEntry*> out;
    // The entries come in the map's order of interface names.
    for (auto& [name, entry] : interfaces_) out.push_back(&entry);
    return out;
}

void TInvokableClassRegistry::Clear() {
    interfaces_.clear();
    texts_.Clear();
    ++generation_;
}

// ---- remotable-type registry

namespace {

// These key functions are what each index is sorted by; tuples compare field by field.
auto NameOf(const TypeEntry* e) { return std::make_tuple(e->scope, e->name); }
auto XmlOf(const TypeEntry* e) { return std::make_tuple(e->ns, e->xmlName, e->element); }
std::type_index TypeOf(const TypeEntry* e) {
    // Only classes and enumerations reach byType_: arrays are added with no type, so TypeOf never
    // meets an array entry.
    return e->kind == TypeEntry::Class ? std::type_index(*e->classRef->type) : std::type_index(*e->enumDecl->cppType);
}

// The first entry of an ordered list whose key is not below key; key(entry) gives an entry's key.
template <class Key, class KeyOf>
std::vector<const TypeEntry*>::const_iterator Seek(const std::vector<const TypeEntry*>& list, const Key& key,
                                                     KeyOf keyOf) {
    // lower_bound here needs the list to be sorted by keyOf, which Add keeps by inserting at this
    // same position.
    return std::lower_bound(list.begin(), list.end(), key,
                            [&](const TypeEntry* e, const Key& k) { return keyOf(e) < k; });
}

template <class Key, class KeyOf>
const TypeEntry* Lookup(const std::vector<const TypeEntry*>& list, const Key& key, KeyOf keyOf) {
    auto it = Seek(list, key, keyOf);
    // Returns the entry only when its key is equal to the key sought; otherwise null.
    return it != list.end() && keyOf(*it) == key ? *it : nullptr;
}

}  // namespace

void TRemotableTypeRegistry::Add(TypeEntry e, const std::type_info* type) {
    ++generation_;
    // An entry registered with no XML name takes its type name as its XML name.
    if (e.xmlName.empty()) e.xmlName = e.name;
    const auto nk = NameOf(&e);
    const auto xk = XmlOf(&e);
    // All three checks run before any insertion, so a refused entry leaves every index unchanged;
    // generation_ is bumped even then.
    if (Lookup(byName_, nk, NameOf)) throw Error("Type " + std::string(e.name) + " is already registered");
    if (const TypeEntry* other = Lookup(byXml_, xk, XmlOf))
        throw Error("The identity " + std::string(e.ns) + " " + std::string(e.xmlName) +
                    (e.element ? " (element)" : "") + " is already registered, as " + std::string(other->name) +
                    "; " + std::string(e.name) + " is refused");
    if (type)
        if (const TypeEntry* other = Lookup(byType_, std::type_index(*type), TypeOf))
            throw Error("The class of " + std::string(e.name) + " is already registered as " +
                        std::string(other->name));
    // order_ keeps registration order; the three sorted indexes hold the same pointer.
    const TypeEntry* p = &storage_.emplace_back(e);
    order_.push_back(p);
    byName_.insert(Seek(byName_, nk, NameOf), p);
    byXml_.insert(Seek(byXml_, xk, XmlOf), p);
    if (type) byType_.insert(Seek(byType_, std::type_index(*type), TypeOf), p);
}

void TRemotableTypeRegistry::AddEnum(const EnumDecl& d, std::string_view ns, std::string_view name,
                                     std::string_view xmlName) {
    // The new entry views the texts it is given; the callers pass texts kept in the pool or the
    // tables' own texts.
    TypeEntry e{TypeEntry::Enumeration, d.scope, name, ns, xmlName};
    e.enumDecl = &d;
    Add(e, d.cppType);
}

void TRemotableTypeRegistry::AddArray(const ArrayDecl& d, std::string_view ns, std::string_view name,
                                      std::string_view xmlName) {
    TypeEntry e{TypeEntry::Array, d.scope, name, ns, xmlName};
    e.arrayDecl = &d;
    Add(e, nullptr);
}

void TRemotableTypeRegistry::AddClass(const ClassRef& cls, std::string_view ns, std::string_view name,
                                      std::string_view xmlName) {
    TypeEntry e{TypeEntry::Class, cls.decl->scope, name, ns, xmlName};
    e.element = cls.element;
    e.classRef = &cls;
    Add(e, cls.type);
}

void TRemotableTypeRegistry::RegisterXSInfo(const EnumDecl& d, std::string ns, std::string name, std::string xmlName) {
    Log("RegisterXSInfo", {N(d.name), ns, name, xmlName});
    AddEnum(d, texts_.Keep(ns), texts_.Keep(name), texts_.Keep(xmlName));
}

void TRemotableTypeRegistry::RegisterXSInfo(const ArrayDecl& d, std::string ns, std::string name, std::string xmlName) {
    Log("RegisterXSInfo", {N(d.name), ns, name, xmlName});
    AddArray(d, texts_.Keep(ns), texts_.Keep(name), texts_.Keep(xmlName));
}

void TRemotableTypeRegistry::RegisterXSClass(const ClassRef& cls, std::string ns, std::string name,
                                             std::string xmlName, bool isScalar, MultiRefOption option) {
    // The refused scalar case below is logged before it throws; of the options, only ocDefault is
    // named in the log.
    Log("RegisterXSClass", {N(name), ns, name, xmlName, isScalar, N(option == ocDefault ? "ocDefault" : "?")});
    if (isScalar) throw Error("RegisterXSClass: a contract class is not a scalar (" + name + ")");
    AddClass(cls, texts_.Keep(ns), texts_.Keep(name), texts_.Keep(xmlName));
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassRef& cls, std::string member, std::string info) {
    Log("RegisterExternalPropName", {N(cls.decl->name), member, info});
    const ContractDecl& d = *cls.decl;
    for (int i = 0; i < d.count; ++i) {
        if (member == d.members[i].name) {
            if (!IsArrayCat(d.members[i].cat))
                throw Error("RegisterExternalPropName: " + member + " of " + d.name + " is not an array");
            // Example: the info text [ArrayItemName="linha"] makes "linha" the item name.
            std::string item = InfoValue(info, "ArrayItemName");
            if (item.empty()) throw Error("RegisterExternalPropName: no ArrayItemName in " + info);
            // Keyed by the declaration's address and the member's index; registering the member
            // again replaces its item name.
            itemNames_[{&d, i}] = std::move(item);
            ++generation_;
            return;
        }
    }
    // Reached only when no member has that name.
    throw Error("RegisterExternalPropName: " + std::string(d.name) + " has no member " + member);
}

const TypeEntry* TRemotableTypeRegistry::FindByName(std::string_view scope, std::string_view name) const {
    return Lookup(byName_, std::make_tuple(scope, name), NameOf);
}

const TypeEntry& TRemotableTypeRegistry::GetByName(std::string_view scope, std::string_view name) const {
    const TypeEntry* e = FindByName(scope, name);
    if (!e) throw Error("Type " + std::string(name) + " is not registered");
    return *e;
}

// The item type is looked up in the array declaration's own scope and throws Error when it is not
// registered.
const TypeEntry& TRemotableTypeRegistry::ItemType(const TypeEntry& array) const {
    return GetByName(array.arrayDecl->scope, array.arrayDecl->itemType);
}

const TypeEntry* TRemotableTypeRegistry::FindItemType(const TypeEntry* array) const {
    if (!array || array->kind != TypeEntry::Array) return nullptr;
    return FindByName(array->arrayDecl->scope, array->arrayDecl->itemType);
}

const char* TypeEntry::EnumValue(int64_t ordinal, std::string_view where) const {
    if (kind != Enumeration) throw Error(std::string(name) + " is not an enumeration");
    // Ordinals run from 0 to count-1; anything else throws Error naming where the value came from.
    if (ordinal < 0 || ordinal >= enumDecl->count)
        throw Error("Value " + std::to_string(ordinal) + " of " + std::string(where) + " is not a value of " +
                    std::string(name));
    return enumDecl->values[ordinal];
}

int64_t TypeEntry::Ordinal(std::string_view value) const {
    if (kind != Enumeration) throw Error(std::string(name) + " is not an enumeration");
    for (int k = 0; k < enumDecl->count; ++k)
        if (value == enumDecl->values[k]) return k;
    // The value is cut to 64 characters in the message.
    throw Error("\"" + std::string(value.substr(0, 64)) + "\" is not a value of " + std::string(name));
}

std::unique_ptr<TRemotable> TypeEntry::NewContract() const {
    if (kind != Class) throw Error(std::string(name) + " is not a contract class");
    return std::unique_ptr<TRemotable>(classRef->create());
}

const TypeEntry* TRemotableTypeRegistry::FindByType(const std::type_info& type) const {
    return Lookup(byType_, std::type_index(type), TypeOf);
}

const TypeEntry* TRemotableTypeRegistry::FindByXml(std::string_view ns, std::string_view xml, bool element) const {
    return Lookup(byXml_, std::make_tuple(ns, xml, element), XmlOf);
}

const std::string& TRemotableTypeRegistry::ItemName(const ContractDecl& decl, int member) const {
    // A member with no registered item name gets this empty string, which lives for the process.
    static const std::string none;
    auto it = itemNames_.find({&decl, member});
    return it == itemNames_.end() ? none : it->second;
}

const TypeEntry& TRemotableTypeRegistry::MemberType(const ContractDecl& decl, int member) const {
    const MemberDecl* m = &decl.members[member];
    // The cache is keyed by the MemberDecl's address. A lookup that fails is not cached, so it
    // throws again each time.
    auto it = memberCache_.find(m);
    if (it != memberCache_.end()) return *it->second;
    const TypeEntry* e = FindByName(decl.scope, m->type);
    if (!e)
        throw Error("Type " + std::string(m->type) + " of member " + m->name + " of " + decl.name +
                    " is not registered");
    memberCache_[m] = e;
    return *e;
}

// memberCache_ and the indexes point into storage_, so all of them are emptied together.
void TRemotableTypeRegistry::Clear() {
    ++generation_;
    memberCache_.clear();
    order_.clear();
    byName_.clear();
    byXml_.clear();
    byType_.clear();
    itemNames_.clear();
    storage_.clear();
    texts_.Clear();
}

// Function-local statics, built on first use.
TInvokableClassRegistry& InvRegistry() {
    static TInvokableClassRegistry r;
    return r;
}

TRemotableTypeRegistry& RemClassRegistry() {
    static TRemotableTypeRegistry r;
    return r;
}

// Registers a table of type rows in order: enumerations, arrays and classes, the same way as the
// calls to RegisterXSInfo and RegisterXSClass.
void RegisterTypeRows(const TypeRow* rows, size_t count, std::string (*ns)(const char* tail)) {
    // The rows' names are the tables' own texts: the entries view them, only the namespace is kept.
    TRemotableTypeRegistry& reg = RemClassRegistry();
    for (size_t r = 0; r < count; ++r) {
        const TypeRow& row = rows[r];
        // ns builds a fresh string from the row's tail, so it is the only text that must be kept
        // in the pool.
        const std::string space = ns(row.nsTail);
        switch (row.kind) {
        case TypeRow::Enumeration: {
            const auto& d = *static_cast<const EnumDecl*>(row.decl);
            // Checked here so that the argument strings are built only while logging is on.
            if (g_logging) Log("RegisterXSInfo", {N(d.name), space, std::string(row.name), std::string(row.xmlName)});
            reg.AddEnum(d, reg.texts_.Keep(space), row.name, row.xmlName);
            break;
        }
        case TypeRow::Array: {
            const auto& d = *static_cast<const ArrayDecl*>(row.decl);
            if (g_logging) Log("RegisterXSInfo", {N(d.name), space, std::string(row.name), std::string(row.xmlName)});
            reg.AddArray(d, reg.texts_.Keep(space), row.name, row.xmlName);
            break;
        }
        case TypeRow::Class: {
            const ClassRef& cls = row.cls();
            if (g_logging)
                Log("RegisterXSClass",
                    {N(row.name), space, std::string(row.name), std::string(row.xmlName), false, N("ocDefault")});
            reg.AddClass(cls, reg.texts_.Keep(space), row.name, row.xmlName);
            // Element classes get no item names for their members.
            if (cls.element) break;
            const ContractDecl& d = *cls.decl;
            // An array member whose item name is empty keeps the default and registers nothing.
            // Any other registers its name through RegisterExternalPropName, which logs the call
            // and reads the name back from the info text.
            for (int i = 0; i < d.count; ++i)
                if (IsArrayCat(d.members[i].cat) && *d.members[i].item)  // no item name: the default
                    reg.RegisterExternalPropName(cls, d.members[i].name,
                                                 FormatInfo({{"ArrayItemName", d.members[i].item}}));
            break;
        }
        }
    }
}

}  // namespace soap
