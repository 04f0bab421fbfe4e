#pragma once
// The declaration form of data contracts, enumerations and arrays.
//
// A contract is a list macro with one row per member, in wire order:
//
//   #define MYSCOPE_Pessoa2(M)
//       M(Text,   Nome,     OptNil, ,              )
//       M(Int,    Codigo,   Opt,    ,              )
//       M(Enum,   Tipo,     Opt,    TipoPessoa,    )
//       M(Object, Endereco, OptNil, Endereco2,     )
//       M(ObjectArray, Contas, OptNil, ArrayOfConta, "Conta")
//   SOAP_CONTRACT(Pessoa2, MYSCOPE_Pessoa2)        // in the header, inside the scope's namespace
//   SOAP_ELEMENT(Pessoa, Pessoa2)                  // the member-less element class
//   SOAP_CONTRACT_DEFINE(Pessoa2, MYSCOPE_Pessoa2) // in one source file
//
// Before using these macros, a header defines SOAP_NS as its C++ namespace (the scope of
// type names, e.g. `#define SOAP_NS freight`); member types are named qualified through
// it, so a member may bear the name of a type. Kinds: Opt, OptNil, Req, ReqNil, Schema.
//
// Each member gets a getter named after it, a setter `Set<Member>` and, when optional,
// `F<Member>_Specified()`. Object members are owned: the setter takes a std::unique_ptr and
// frees the object it replaces. An array of contracts is moved in and read through a view.
#include <type_traits>

#include "platform/soap/Contract.h"

#define SOAP_STRINGIZE_(x) #x
#define SOAP_STRINGIZE(x) SOAP_STRINGIZE_(x)

// ---- member index
#define SOAP_MEMBER_INDEX(cat, name, kind, type, item) kI_##name,

// ---- specified flag (optional members only)
#define SOAP_SPEC_Opt(name) \
    bool F##name##_Specified() const { return SlotSpecified(kI_##name); }
#define SOAP_SPEC_OptNil(name) SOAP_SPEC_Opt(name)
#define SOAP_SPEC_Req(name)
#define SOAP_SPEC_ReqNil(name)
#define SOAP_SPEC_Schema(name)

// ---- typed accessors per category
#define SOAP_ACC_SCALAR_(name, ctype)                                       \
    ctype name() const { return static_cast<ctype>(SlotInt(kI_##name)); } \
    void Set##name(ctype v) { SlotSetInt(kI_##name, static_cast<int64_t>(v)); }
#define SOAP_ACC_Int(name, type) SOAP_ACC_SCALAR_(name, int32_t)
#define SOAP_ACC_Int64(name, type) SOAP_ACC_SCALAR_(name, int64_t)
#define SOAP_ACC_Bool(name, type) SOAP_ACC_SCALAR_(name, bool)
#define SOAP_ACC_Byte(name, type) SOAP_ACC_SCALAR_(name, uint8_t)
#define SOAP_ACC_Short(name, type) SOAP_ACC_SCALAR_(name, int16_t)
#define SOAP_ACC_Enum(name, type) SOAP_ACC_SCALAR_(name, ::SOAP_NS::type)
#define SOAP_ACC_Double(name, type)                              \
    double name() const { return SlotDouble(kI_##name); } \
    void Set##name(double v) { SlotSetDouble(kI_##name, v); }
#define SOAP_ACC_Text(name, type)                                         \
    const std::string& name() const { return SlotText(kI_##name); } \
    void Set##name(std::string v) { SlotSetText(kI_##name, std::move(v)); }
#define SOAP_ACC_VALUEOBJ_(name, ctype)                                                          \
    ctype* name() const { return static_cast<ctype*>(SlotObject(kI_##name)); }                \
    void Set##name(std::unique_ptr<ctype> v) {                                                 \
        SlotSetObject(kI_##name, std::unique_ptr<::soap::TRemotable>(v.release()));          \
    }
#define SOAP_ACC_Decimal(name, type) SOAP_ACC_VALUEOBJ_(name, ::soap::TXSDecimal)
#define SOAP_ACC_DateTime(name, type) SOAP_ACC_VALUEOBJ_(name, ::soap::TXSDateTime)
// Contract members may name types that are only declared here; the casts are made where
// the caller uses them, with the type complete.
#define SOAP_ACC_Object(name, type)                                                           \
    template <class T_ = ::SOAP_NS::type>                                                     \
    T_* name() const {                                                                        \
        return static_cast<T_*>(SlotObject(kI_##name));                                       \
    }                                                                                         \
    template <class T_ = ::SOAP_NS::type>                                                     \
    void Set##name(std::type_identity_t<std::unique_ptr<T_>> v) {                             \
        static_assert(std::is_same_v<T_, ::SOAP_NS::type>, "member type");                    \
        SlotSetObject(kI_##name, std::unique_ptr<::soap::TRemotable>(v.release()));          \
    }
#define SOAP_ACC_Variant(name, type)                                           \
    const ::soap::Variant& name() const { return SlotVariant(kI_##name); } \
    void Set##name(::soap::Variant v) { SlotSetVariant(kI_##name, std::move(v)); }
#define SOAP_ACC_XmlDoc(name, type)                                             \
    const ::soap::IXMLDocument& name() const { return SlotXml(kI_##name); } \
    void Set##name(::soap::IXMLDocument v) { SlotSetXml(kI_##name, std::move(v)); }
#define SOAP_ACC_Bytes(name, type)                                            \
    const ::soap::ByteArray& name() const { return SlotBytes(kI_##name); } \
    void Set##name(::soap::ByteArray v) { SlotSetBytes(kI_##name, std::move(v)); }
#define SOAP_ACC_ObjectArray(name, type)                                                          \
    ::SOAP_NS::type::Ref name() const { return ::SOAP_NS::type::Ref(SlotObjects(kI_##name)); } \
    void Set##name(::SOAP_NS::type&& v) { SlotSetObjects(kI_##name, std::move(v)); }
#define SOAP_ACC_EnumArray(name, type)                                                         \
    ::SOAP_NS::type name() const { return ::soap::ToEnums<::SOAP_NS::type>(SlotInts(kI_##name)); } \
    void Set##name(const ::SOAP_NS::type& v) { SlotSetInts(kI_##name, ::soap::FromEnums(v)); }
#define SOAP_ACC_TextArray(name, type)                                                      \
    const std::vector<std::string>& name() const { return SlotTexts(kI_##name); }        \
    void Set##name(std::vector<std::string> v) { SlotSetTexts(kI_##name, std::move(v)); }
#define SOAP_ACC_IntArray(name, type)                                               \
    const std::vector<int32_t>& name() const { return SlotInts(kI_##name); }     \
    void Set##name(std::vector<int32_t> v) { SlotSetInts(kI_##name, std::move(v)); }
#define SOAP_ACC_VariantArray(name, type)                                                     \
    const std::vector<::soap::Variant>& name() const { return SlotVariants(kI_##name); }   \
    void Set##name(std::vector<::soap::Variant> v) { SlotSetVariants(kI_##name, std::move(v)); }

#define SOAP_MEMBER_ACCESSORS(cat, name, kind, type, item) SOAP_ACC_##cat(name, type) SOAP_SPEC_##kind(name)

// ---- classes
#define SOAP_CONTRACT(cls, LIST)                                   \
    class cls : public ::soap::Contract {                           \
        enum : int { LIST(SOAP_MEMBER_INDEX) kI_Count_ };           \
                                                                    \
    public:                                                         \
        static constexpr bool kSoapElement = false;                 \
        static const ::soap::ContractDecl& SoapTypeDecl();          \
        cls() : ::soap::Contract(SoapTypeDecl()) {}                 \
        LIST(SOAP_MEMBER_ACCESSORS)                                 \
    };

#define SOAP_ELEMENT(cls, typeClass)                \
    class cls : public typeClass {                  \
    public:                                         \
        static constexpr bool kSoapElement = true;  \
    };

// ---- member table (one source file per declaration header)
#define SOAP_MEMBER_ROW(cat, name, kind, type, item) \
    {#name, ::soap::Cat::cat, ::soap::kFlag_##kind, #type, "" item},

#define SOAP_CONTRACT_DEFINE(cls, LIST)                                                                      \
    const ::soap::ContractDecl& cls::SoapTypeDecl() {                                                        \
        static const ::soap::MemberDecl members[] = {LIST(SOAP_MEMBER_ROW){nullptr, ::soap::Cat::Text, 0, "", ""}}; \
        static const ::soap::ContractDecl decl{SOAP_STRINGIZE(SOAP_NS), #cls, members,                       \
                                               static_cast<uint16_t>(sizeof members / sizeof members[0] - 1)}; \
        return decl;                                                                                         \
    }

// ---- enumerations:  #define MYSCOPE_ENUM_TipoPessoa(V) V(Fisica) V(Juridica)
#define SOAP_ENUMERATOR(v) v,
#define SOAP_ENUM_STRING(v) #v,
#define SOAP_ENUM(name, LIST) \
    enum class name : int32_t { LIST(SOAP_ENUMERATOR) };

// The EnumDecl of an enumeration, defined in the source file: `const ::soap::EnumDecl kEnum_<name>`.
#define SOAP_ENUM_DEFINE(name, LIST)                                                              \
    static const char* const kEnumValues_##name[] = {LIST(SOAP_ENUM_STRING)};                     \
    const ::soap::EnumDecl kEnum_##name{SOAP_STRINGIZE(SOAP_NS), #name, kEnumValues_##name,      \
                                        static_cast<uint16_t>(sizeof kEnumValues_##name / sizeof(char*)), \
                                        &typeid(name)};

// ---- arrays:  A(ArrayOfPedido, Object, Pedido7)  A(ArrayOfDiaSemana, Enum, DiaSemana)
//               A(ArrayOfstring, Text, )  A(ArrayOfint, Int, )  A(ArrayOfanyType, Variant, )
#define SOAP_ARRAY_ALIAS_Object(name, item) class item; using name = ::soap::ContractArray<item>;
#define SOAP_ARRAY_ALIAS_Enum(name, item) using name = std::vector<item>;
#define SOAP_ARRAY_ALIAS_Text(name, item) using name = std::vector<std::string>;
#define SOAP_ARRAY_ALIAS_Int(name, item) using name = std::vector<int32_t>;
#define SOAP_ARRAY_ALIAS_Variant(name, item) using name = std::vector<::soap::Variant>;
#define SOAP_ARRAY_ALIAS_Byte(name, item) using name = ::soap::ByteArray;
#define SOAP_ARRAY_ALIAS(name, cat, item) SOAP_ARRAY_ALIAS_##cat(name, item)

// The ArrayDecl of an array type, defined in the source file: `const ::soap::ArrayDecl kArray_<name>`.
#define SOAP_ARRAY_DEFINE(name, cat, item) \
    const ::soap::ArrayDecl kArray_##name{SOAP_STRINGIZE(SOAP_NS), #name, ::soap::Cat::cat, #item};
