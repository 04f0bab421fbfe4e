#pragma once
// Data contracts: a generic member store driven by a ContractDecl. The declared classes
// (see Declare.h) add only typed accessors over these slots.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/soap/Decl.h"
#include "platform/soap/Values.h"

namespace soap {

// How deep contracts may nest in a message: writing and reading refuse more, and freeing a
// deeper tree (built by a caller) goes on without growing the stack beyond this.
inline constexpr int kMaxNesting = 200;

// Frees an object a contract owned. Inside a contract's destruction deeper than kMaxNesting,
// the object is queued and freed by the outermost destruction instead.
void DisposeOwned(std::unique_ptr<TRemotable> object) noexcept;

// An array of contracts: owns its elements uniquely. Clearing frees them first to last,
// emptying each slot before its element is freed.
class ObjectArray {
public:
    ObjectArray() = default;
    ObjectArray(ObjectArray&&) noexcept = default;
    ObjectArray& operator=(ObjectArray&& other) noexcept;
    ~ObjectArray() { Clear(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    TRemotable* At(size_t i) const;
    void Add(std::unique_ptr<TRemotable> item) { items_.push_back(std::move(item)); }
    void Set(size_t i, std::unique_ptr<TRemotable> item);  // frees the replaced element, unless it is the same
    std::unique_ptr<TRemotable> Release(size_t i);         // leaves the slot empty
    void Resize(size_t n);                                 // new slots are empty
    void Clear();

private:
    std::vector<std::unique_ptr<TRemotable>> items_;
};

// Typed view of an array member; stays valid while the contract lives.
template <class T>
class ArrayRef {
public:
    explicit ArrayRef(ObjectArray& a) : a_(&a) {}
    size_t size() const { return a_->size(); }
    bool empty() const { return a_->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>(a_->At(i)); }
    void Add(std::unique_ptr<T> item) { a_->Add(std::unique_ptr<TRemotable>(item.release())); }
    void Set(size_t i, std::unique_ptr<T> item) { a_->Set(i, std::unique_ptr<TRemotable>(item.release())); }
    void Resize(size_t n) { a_->Resize(n); }
    ObjectArray& Raw() const { return *a_; }

private:
    ObjectArray* a_;
};

// A standalone array of contracts of type T, built by a caller and moved into a contract.
template <class T>
class ContractArray : public ObjectArray {
public:
    using Element = T;
    using Ref = ArrayRef<T>;
    T* operator[](size_t i) const { return static_cast<T*>(At(i)); }
    void Add(std::unique_ptr<T> item) { ObjectArray::Add(std::unique_ptr<TRemotable>(item.release())); }
    void Set(size_t i, std::unique_ptr<T> item) { ObjectArray::Set(i, std::unique_ptr<TRemotable>(item.release())); }
};

template <class V>
V ToEnums(const std::vector<int32_t>& ordinals) {
    V out;
    out.reserve(ordinals.size());
    for (int32_t o : ordinals) out.push_back(static_cast<typename V::value_type>(o));
    return out;
}
template <class V>
std::vector<int32_t> FromEnums(const V& values) {
    std::vector<int32_t> out;
    out.reserve(values.size());
    for (auto v : values) out.push_back(static_cast<int32_t>(v));
    return out;
}

// Base of every declared type class.
class Contract : public TRemotable {
public:
    explicit Contract(const ContractDecl& decl);
    ~Contract() override;

    const ContractDecl& Declaration() const { return *decl_; }

    // Generic access by member index (the declaration's order). Setters set the member's
    // specified flag whatever the value. A setter of an object member frees the replaced
    // object; an array of contracts is moved in.
    bool SlotSpecified(int i) const;
    const std::string& SlotText(int i) const;
    void SlotSetText(int i, std::string v);
    int64_t SlotInt(int i) const;  // Int, Int64, Bool, Byte, Short, Enum (the ordinal)
    void SlotSetInt(int i, int64_t v);
    double SlotDouble(int i) const;
    void SlotSetDouble(int i, double v);
    TRemotable* SlotObject(int i) const;  // Object, Decimal, DateTime
    void SlotSetObject(int i, std::unique_ptr<TRemotable> v);
    const Variant& SlotVariant(int i) const;
    void SlotSetVariant(int i, Variant v);
    const IXMLDocument& SlotXml(int i) const;
    void SlotSetXml(int i, IXMLDocument v);
    const ByteArray& SlotBytes(int i) const;
    void SlotSetBytes(int i, ByteArray v);
    ObjectArray& SlotObjects(int i) const;
    void SlotSetObjects(int i, ObjectArray&& v);
    const std::vector<std::string>& SlotTexts(int i) const;
    void SlotSetTexts(int i, std::vector<std::string> v);
    const std::vector<int32_t>& SlotInts(int i) const;  // IntArray and EnumArray
    void SlotSetInts(int i, std::vector<int32_t> v);
    const std::vector<Variant>& SlotVariants(int i) const;
    void SlotSetVariants(int i, std::vector<Variant> v);

private:
    friend struct ContractSlots;  // the serializer's unchecked access (Contract_p.h)
    struct Slot;
    Slot& At(int i, Cat expected) const;
    const ContractDecl* decl_;
    Slot* slots_;  // decl_->count of them, from the pool (Pool_p.h)
};

}  // namespace soap
