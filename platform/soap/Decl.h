#pragma once
// Declaration records of the SOAP runtime: what a data contract, an enumeration, an array
// type and a service interface look like. Declarations are static tables; the registries
// give them their wire identity (namespace and XML name).
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace soap {

class TRemotable;

// Storage category of a member, an array item or a parameter.
enum class Cat : uint8_t {
    Text, Int, Int64, Double, Bool, Byte, Short, Enum, Decimal, DateTime, Object, Variant, XmlDoc, Bytes,
    ObjectArray, EnumArray, TextArray, IntArray, VariantArray,
};
const char* CatName(Cat c);
inline bool IsArrayCat(Cat c) { return c >= Cat::ObjectArray; }
inline bool IsObjectCat(Cat c) { return c == Cat::Object || c == Cat::Decimal || c == Cat::DateTime; }

// Member kinds, held as flag values.
enum : uint8_t {
    kFlag_Req = 0x0,       // required
    kFlag_Opt = 0x1,       // optional: written only when its specified flag is set
    kFlag_ReqNil = 0x4,    // required, nillable
    kFlag_OptNil = 0x5,    // optional, nillable
    kFlag_Schema = 0x80,   // reference to a schema element
};
inline bool IsOptional(uint8_t f) { return (f & kFlag_Opt) != 0; }
inline bool IsNillable(uint8_t f) { return (f & kFlag_ReqNil) != 0; }

struct MemberDecl {
    const char* name;
    Cat cat;
    uint8_t flags;
    const char* type;  // canonical name of an enumeration, contract or array; "" for primitives
    const char* item;  // item name of an array member; "" otherwise
};

struct ContractDecl {
    const char* scope;  // scope of type names the member types resolve in
    const char* name;   // the type class's name
    const MemberDecl* members;
    uint16_t count;
};

struct EnumDecl {
    const char* scope;
    const char* name;
    const char* const* values;  // wire names in ordinal order
    uint16_t count;
    const std::type_info* cppType;
};

struct ArrayDecl {
    const char* scope;
    const char* name;
    Cat item;              // Object, Enum, Text, Int, Variant, or Byte for a byte stream
    const char* itemType;  // element contract or enumeration name; "" for primitives
};

// A contract class as the remotable-type registry knows it.
struct ClassRef {
    const std::type_info* type;
    const ContractDecl* decl;
    bool element;  // the member-less element class of a contract
    TRemotable* (*create)();  // a new object, owned by the caller
};

template <class T>
const ClassRef& ClassOf() {
    // A plain factory keeps the instantiation per class small (no smart pointer of T).
    static const ClassRef ref{&typeid(T), &T::SoapTypeDecl(), T::kSoapElement,
                              []() -> TRemotable* { return new T(); }};
    return ref;
}

// A service interface: operations in interface order.
// In-out and out parameters occur only in RPC-style interfaces: the response carries them back.
enum class Dir : uint8_t { In, InOut, Out };

struct ParamDecl {
    const char* name;
    Cat cat;
    const char* type = "";   // canonical type name for enumerations, contracts and arrays
    bool nillable = false;   // a Boolean, decimal or date-time the service declares nullable
    Dir dir = Dir::In;
};

struct OperationDecl {
    const char* name;
    const ParamDecl* params;
    uint16_t count;
    Cat resultCat;           // ignored when resultType is nullptr
    const char* resultType;  // nullptr: the operation returns nothing
};

struct InterfaceDecl {
    const char* scope;
    const char* name;
    const char* guid;
    const OperationDecl* operations;
    uint16_t count;
    const OperationDecl* FindOperation(std::string_view name) const;  // nullptr when there is none
    const OperationDecl& Operation(std::string_view name) const;      // throws Error naming it
};

}  // namespace soap
