#pragma once
// The invocation registry (service interfaces, their SOAP actions, options, method and
// parameter infos) and the remotable-type registry (namespace and XML name of every
// enumeration, array and contract class). Registration runs once while the module loads.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/soap/Decl.h"

namespace soap {

// Info texts: [Name="value", Name2="value"]
using InfoAttributes = std::vector<std::pair<std::string, std::string>>;
std::string FormatInfo(const InfoAttributes& attributes);
InfoAttributes ParseInfo(std::string_view text);  // throws Error on a malformed text
std::string InfoValue(std::string_view text, std::string_view name);  // "" when absent

// Registry calls in order, as text lines and as calls with their arguments; tests and
// diagnostics switch it on.
struct RegistryCall {
    struct Name {  // an identifier: interface, class or type, option
        std::string text;
    };
    using Arg = std::variant<std::string, Name, int64_t, bool>;  // text, identifier, number, Boolean
    std::string call;
    std::vector<Arg> args;
};
void SetRegistryLogging(bool on);
const std::vector<std::string>& RegistryLog();
const std::vector<RegistryCall>& RegistryCalls();
void ClearRegistryLog();

enum InvokeOption : unsigned { ioDocument = 0x1 };

// The texts are the registry's one copy of each (many parameters share one namespace info).
struct MethodInfo {
    std::string_view externalName, info;
    int flags = 0;
};
struct ParamInfo {
    std::string_view externalName, info;
    int flags = 0;
};

struct InterfaceEntry {
    const InterfaceDecl* decl = nullptr;
    std::string ns, encoding, documentation, externalName;
    std::string soapAction;  // pattern with %operationName%
    unsigned options = 0;
    std::map<std::string, MethodInfo> methods;
    std::map<std::string, ParamInfo> params;  // key: operation + '.' + parameter
    const OperationDecl* Operation(std::string_view name) const;
};

// Texts kept once each (equal texts share one copy), for entries that view them: the views stay
// valid until Clear.
class TextPool {
public:
    std::string_view Keep(std::string_view text);
    void Clear() { texts_.clear(); }

private:
    std::set<std::string, std::less<>> texts_;
};

class TInvokableClassRegistry {
public:
    void RegisterInterface(const InterfaceDecl& iface, std::string ns, std::string encoding,
                           std::string documentation = "", std::string externalName = "");
    void RegisterDefaultSOAPAction(const InterfaceDecl& iface, std::string pattern);
    void RegisterInvokeOptions(const InterfaceDecl& iface, unsigned options);
    void RegisterMethodInfo(const InterfaceDecl& iface, std::string method, std::string externalName,
                            std::string info, int flags);
    void RegisterParamInfo(const InterfaceDecl& iface, std::string method, std::string param,
                           std::string externalName, std::string info, int flags);

    const InterfaceEntry* Find(std::string_view name) const;
    const InterfaceEntry& Get(std::string_view name) const;  // throws Error
    // The SOAP action of one operation: the default action with the operation's name put in.
    std::string SOAPAction(std::string_view iface, std::string_view operation) const;
    std::vector<const InterfaceEntry*> Entries() const;  // by name
    void Clear();
    // Changes with every interface registered and with Clear.
    uint64_t Generation() const { return generation_; }

private:
    InterfaceEntry& Entry(const InterfaceDecl& iface, const char* call);
    TextPool texts_;
    std::map<std::string, InterfaceEntry, std::less<>> interfaces_;
    uint64_t generation_ = 0;
};

enum MultiRefOption { ocDefault = 0 };

struct TypeEntry {
    enum Kind { Enumeration, Array, Class } kind;
    // Views of the declaration tables or of the registry's one copy of each text; valid until
    // the registry is cleared.
    std::string_view scope, name, ns, xmlName;
    bool element = false;  // the element class of a contract
    const EnumDecl* enumDecl = nullptr;
    const ArrayDecl* arrayDecl = nullptr;
    const ClassRef* classRef = nullptr;
    // An enumeration's wire name of an ordinal and back; `where` names the value's member or
    // parameter. Throw Error when this is not an enumeration or the value is none of its.
    const char* EnumValue(int64_t ordinal, std::string_view where) const;
    int64_t Ordinal(std::string_view value) const;
    std::unique_ptr<TRemotable> NewContract() const;  // throws Error unless a contract class
};

struct TypeRow;

class TRemotableTypeRegistry {
public:
    // Enumerations and arrays; xmlName only where it differs from the name.
    void RegisterXSInfo(const EnumDecl& e, std::string ns, std::string name, std::string xmlName = "");
    void RegisterXSInfo(const ArrayDecl& a, std::string ns, std::string name, std::string xmlName = "");
    void RegisterXSClass(const ClassRef& cls, std::string ns, std::string name, std::string xmlName = "",
                         bool isScalar = false, MultiRefOption option = ocDefault);
    // Sets the item name of an array member; the member keeps its own wire name.
    void RegisterExternalPropName(const ClassRef& cls, std::string member, std::string info);

    const TypeEntry* FindByName(std::string_view scope, std::string_view name) const;
    const TypeEntry& GetByName(std::string_view scope, std::string_view name) const;  // throws Error
    const TypeEntry* FindByType(const std::type_info& type) const;
    const TypeEntry* FindByXml(std::string_view ns, std::string_view xmlName, bool element) const;
    // Registered item name of an array member; "" when none was registered.
    const std::string& ItemName(const ContractDecl& decl, int member) const;
    const std::vector<const TypeEntry*>& Entries() const { return order_; }
    // The registered type a member, array item or parameter names, resolved in its scope.
    const TypeEntry& MemberType(const ContractDecl& decl, int member) const;  // throws Error
    // An array's item type; throws Error, or gives nullptr for no array or no registered type.
    const TypeEntry& ItemType(const TypeEntry& array) const;
    const TypeEntry* FindItemType(const TypeEntry* array) const;
    void Clear();
    // Changes with every registration and Clear; lets readers and writers cache lookups.
    uint64_t Generation() const { return generation_; }

private:
    friend void RegisterTypeRows(const TypeRow* rows, size_t count, std::string (*ns)(const char* tail));
    // The entry's texts are views that outlive it (the tables' own or kept ones).
    void Add(TypeEntry e, const std::type_info* type);
    void AddEnum(const EnumDecl& d, std::string_view ns, std::string_view name, std::string_view xmlName);
    void AddArray(const ArrayDecl& d, std::string_view ns, std::string_view name, std::string_view xmlName);
    void AddClass(const ClassRef& cls, std::string_view ns, std::string_view name, std::string_view xmlName);
    TextPool texts_;  // the registry's copies of texts the callers own
    std::deque<TypeEntry> storage_;  // stable addresses
    std::vector<const TypeEntry*> order_;
    // The entries in the order of each key, looked up by halving: a pointer an entry a key.
    std::vector<const TypeEntry*> byName_;  // scope, name
    std::vector<const TypeEntry*> byXml_;   // namespace, XML name, element
    std::vector<const TypeEntry*> byType_;  // the class or enumeration, where there is one
    std::map<std::pair<const ContractDecl*, int>, std::string> itemNames_;
    mutable std::unordered_map<const MemberDecl*, const TypeEntry*> memberCache_;
    uint64_t generation_ = 0;
};

TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemClassRegistry();

// One row of a client's type registration, walked in declaration order.
struct TypeRow {
    enum Kind : uint8_t { Enumeration, Array, Class } kind;
    const void* decl;                // EnumDecl or ArrayDecl
    const ClassRef& (*cls)();        // contract classes
    const char* name;                // the type's own name
    const char* nsTail;              // appended to the namespace root; nullptr: the arrays namespace
    const char* xmlName;             // "" where it equals the name
};
#define SOAP_ROW_ENUM(name, tail, xml) {::soap::TypeRow::Enumeration, &kEnum_##name, nullptr, #name, tail, xml}
#define SOAP_ROW_ARRAY(name, tail, xml) {::soap::TypeRow::Array, &kArray_##name, nullptr, #name, tail, xml}
#define SOAP_ROW_CLASS(cls, tail, xml) {::soap::TypeRow::Class, nullptr, &::soap::ClassOf<cls>, #cls, tail, xml}

// Registers rows in order: RegisterXSInfo for enumerations and arrays, RegisterXSClass for
// classes, each type class followed by the item names of its array members.
void RegisterTypeRows(const TypeRow* rows, size_t count, std::string (*ns)(const char* tail));

}  // namespace soap
