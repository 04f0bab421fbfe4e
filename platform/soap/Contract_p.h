#pragma once
// The member store of a contract, for the serializer's hot paths: unchecked access to a
// slot by index, where the declaration already says what the slot holds. Internal to the
// SOAP layer; everything else goes through Contract's checked Slot* accessors.
#include <variant>

#include "platform/soap/Contract.h"

namespace soap {

// Which alternative of a slot holds a member of each storage category.
enum Store : size_t { sNum, sDbl, sText, sObj, sVar, sXml, sBytes, sObjs, sTexts, sInts, sVars };

inline Store StoreOf(Cat c) {
    switch (c) {
    case Cat::Text: return sText;
    case Cat::Double: return sDbl;
    case Cat::Decimal:
    case Cat::DateTime:
    case Cat::Object: return sObj;
    case Cat::Variant: return sVar;
    case Cat::XmlDoc: return sXml;
    case Cat::Bytes: return sBytes;
    case Cat::ObjectArray: return sObjs;
    case Cat::TextArray: return sTexts;
    case Cat::IntArray:
    case Cat::EnumArray: return sInts;
    case Cat::VariantArray: return sVars;
    default: return sNum;
    }
}

struct Contract::Slot {
    bool specified = false;
    std::variant<int64_t, double, std::string, std::unique_ptr<TRemotable>, std::unique_ptr<Variant>, IXMLDocument, ByteArray,
                 ObjectArray, std::vector<std::string>, std::vector<int32_t>, std::vector<Variant>>
        v;
};

struct ContractSlots {
    // Member i of c, which must be a member index of c's declaration.
    static const Contract::Slot& Get(const Contract& c, int i) { return c.slots_[i]; }
    template <Store S>
    static const auto& Value(const Contract& c, int i) { return *std::get_if<S>(&c.slots_[i].v); }
    // Member i of c, to be set: marked as specified, its value (of store S) handed out.
    template <Store S>
    static auto& Set(Contract& c, int i) {
        c.slots_[i].specified = true;
        return *std::get_if<S>(&c.slots_[i].v);
    }
};

}  // namespace soap
