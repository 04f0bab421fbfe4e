/*
 * Implements the member store behind every declared contract. A Contract allocates one variant
 * slot per declared member from the pool. Its Slot accessors check the index and storage store
 * before use, and every setter marks the member specified. DisposeOwned and the Contract
 * destructor share a per-thread depth counter and queue, so freeing a deeply nested tree recurses
 * only about kMaxNesting levels; anything deeper is freed later by the outermost destructor.
 */
#include "platform/soap/Contract.h"

#include "platform/soap/Contract_p.h"
#include "platform/soap/Pool_p.h"

#include <new>

namespace soap {

// The table is indexed by the enumerator's value, so it must list one name per Cat in Cat's
// declared order; its 19 entries match the 19 enumerators.
const char* CatName(Cat c) {
    static const char* const names[] = {"text", "Integer", "Int64", "Double", "Boolean", "Byte", "Smallint",
                                        "enumeration", "TXSDecimal", "TXSDateTime", "contract", "Variant",
                                        "IXMLDocument", "byte array", "array of contracts", "array of enumeration",
                                        "array of text", "array of Integer", "array of Variant"};
    return names[static_cast<int>(c)];
}

// ---- destruction

namespace {
// Counts the Contract destructors running on this thread; t_deferred holds objects whose freeing
// was postponed because that count had reached kMaxNesting.
thread_local int t_destroyDepth = 0;
thread_local std::vector<std::unique_ptr<TRemotable>> t_deferred;
}  // namespace

void DisposeOwned(std::unique_ptr<TRemotable> object) noexcept {
    if (!object) return;
    // At the bound the object is queued instead of freed. Example: freeing a chain of 500 nested
    // contracts recurses to depth 200 and queues the next; the outermost destructor later frees
    // it, recursing about 200 levels again.
    if (t_destroyDepth >= kMaxNesting) {
        t_deferred.push_back(std::move(object));
        return;
    }
    object.reset();
}

// ---- ObjectArray

ObjectArray& ObjectArray::operator=(ObjectArray&& other) noexcept {
    if (this != &other) {
        // Frees this array's own elements through DisposeOwned before taking the other's.
        Clear();
        items_ = std::move(other.items_);
    }
    return *this;
}

TRemotable* ObjectArray::At(size_t i) const {
    if (i >= items_.size()) throw Error("Array index " + std::to_string(i) + " out of range");
    return items_[i].get();
}

void ObjectArray::Set(size_t i, std::unique_ptr<TRemotable> item) {
    if (i >= items_.size()) throw Error("Array index " + std::to_string(i) + " out of range");
    if (items_[i].get() == item.get()) {
        item.release();  // the element it already holds: keep it once
        return;
    }
    // The slot holds the new element before the old one is freed.
    std::unique_ptr<TRemotable> old = std::move(items_[i]);
    items_[i] = std::move(item);
    DisposeOwned(std::move(old));
}

std::unique_ptr<TRemotable> ObjectArray::Release(size_t i) {
    if (i >= items_.size()) throw Error("Array index " + std::to_string(i) + " out of range");
    // The slot stays, holding null: size is unchanged and At(i) then returns nullptr.
    return std::move(items_[i]);
}

void ObjectArray::Resize(size_t n) {
    // Shrinking takes elements off the back one at a time, each out of the vector before it is
    // freed; growing appends null slots.
    while (items_.size() > n) {
        std::unique_ptr<TRemotable> last = std::move(items_.back());
        items_.pop_back();
        DisposeOwned(std::move(last));
    }
    items_.resize(n);
}

void ObjectArray::Clear() {
    for (auto& slot : items_) {
        DisposeOwned(std::move(slot));  // the slot is empty before the element goes
    }
    items_.clear();
}

// ---- Contract

namespace {
// Truncates to the member's width: 300 as Byte becomes 44, 40000 as Short becomes -25536, 7 as
// Bool becomes 1; Int64 and Enum pass unchanged.
int64_t Clamp(Cat c, int64_t v) {
    switch (c) {
    case Cat::Int: return static_cast<int32_t>(v);
    case Cat::Byte: return static_cast<uint8_t>(v);
    case Cat::Short: return static_cast<int16_t>(v);
    case Cat::Bool: return v != 0;
    default: return v;
    }
}
}  // namespace

Contract::Contract(const ContractDecl& decl)
    : decl_(&decl),
      slots_(decl.count ? static_cast<Slot*>(pool::Allocate(sizeof(Slot) * decl.count)) : nullptr) {
    // Slots are built in place in pool memory. A variant starts as int64_t zero, which already
    // suits numeric members, so only other stores emplace. A zero-member declaration allocates
    // nothing, and the declaration is kept by pointer, so it must outlive the contract.
    for (int i = 0; i < decl.count; ++i) {
        auto& v = (new (&slots_[i]) Slot)->v;
        switch (StoreOf(decl.members[i].cat)) {
        case sNum: break;
        case sDbl: v.emplace<sDbl>(0.0); break;
        case sText: v.emplace<sText>(); break;
        case sObj: v.emplace<sObj>(); break;
        case sVar: v.emplace<sVar>(); break;
        case sXml: v.emplace<sXml>(); break;
        case sBytes: v.emplace<sBytes>(); break;
        case sObjs: v.emplace<sObjs>(); break;
        case sTexts: v.emplace<sTexts>(); break;
        case sInts: v.emplace<sInts>(); break;
        case sVars: v.emplace<sVars>(); break;
        }
    }
}

Contract::~Contract() {
    // Arrays of contracts first, in member order, then object members in member order.
    ++t_destroyDepth;
    for (int i = 0; i < decl_->count; ++i)
        if (decl_->members[i].cat == Cat::ObjectArray) std::get<sObjs>(slots_[i].v).Clear();
    for (int i = 0; i < decl_->count; ++i)
        if (IsObjectCat(decl_->members[i].cat)) DisposeOwned(std::move(std::get<sObj>(slots_[i].v)));
    // Only the outermost destructor drains; freeing a queued object can queue more, so the loop
    // runs until the queue is empty.
    if (t_destroyDepth == 1) {
        // What lay deeper than the bound, one level of it at a time.
        while (!t_deferred.empty()) {
            std::unique_ptr<TRemotable> next = std::move(t_deferred.back());
            t_deferred.pop_back();
            next.reset();
        }
    }
    --t_destroyDepth;
    // Owned objects are already gone; the release size is computed exactly as at allocation.
    for (int i = 0; i < decl_->count; ++i) slots_[i].~Slot();
    pool::Release(slots_, sizeof(Slot) * decl_->count);
}

Contract::Slot& Contract::At(int i, Cat expected) const {
    // Stores are compared, not categories, so SlotInt also reads Int64, Bool, Byte, Short and Enum
    // members and SlotObject reads Decimal and DateTime.
    if (i < 0 || i >= decl_->count) throw Error(std::string("Member index out of range in ") + decl_->name);
    if (StoreOf(decl_->members[i].cat) != StoreOf(expected))
        throw Error(std::string("Member ") + decl_->members[i].name + " of " + decl_->name + " is not " +
                    CatName(expected));
    return slots_[i];
}

bool Contract::SlotSpecified(int i) const {
    if (i < 0 || i >= decl_->count) throw Error(std::string("Member index out of range in ") + decl_->name);
    return slots_[i].specified;
}

const std::string& Contract::SlotText(int i) const { return std::get<sText>(At(i, Cat::Text).v); }
void Contract::SlotSetText(int i, std::string v) {
    Slot& s = At(i, Cat::Text);
    std::get<sText>(s.v) = std::move(v);
    s.specified = true;
}

int64_t Contract::SlotInt(int i) const { return std::get<sNum>(At(i, Cat::Int).v); }
void Contract::SlotSetInt(int i, int64_t v) {
    Slot& s = At(i, Cat::Int);
    // Truncated by the member's declared category, not by the Cat::Int used for the check.
    std::get<sNum>(s.v) = Clamp(decl_->members[i].cat, v);
    s.specified = true;
}

double Contract::SlotDouble(int i) const { return std::get<sDbl>(At(i, Cat::Double).v); }
void Contract::SlotSetDouble(int i, double v) {
    Slot& s = At(i, Cat::Double);
    std::get<sDbl>(s.v) = v;
    s.specified = true;
}

TRemotable* Contract::SlotObject(int i) const { return std::get<sObj>(At(i, Cat::Object).v).get(); }
void Contract::SlotSetObject(int i, std::unique_ptr<TRemotable> v) {
    Slot& s = At(i, Cat::Object);
    auto& held = std::get<sObj>(s.v);
    if (held.get() != v.get()) {
        // The replaced object is freed when old leaves this block, after the slot holds the new
        // one.
        std::unique_ptr<TRemotable> old = std::move(held);
        held = std::move(v);
    } else {
        v.release();  // the same object again: keep it once
    }
    s.specified = true;
}

const Variant& Contract::SlotVariant(int i) const {
    static const Variant unassigned;
    const auto& held = std::get<sVar>(At(i, Cat::Variant).v);
    // An unset slot holds null and reads as one shared default Variant.
    return held ? *held : unassigned;
}
void Contract::SlotSetVariant(int i, Variant v) {
    Slot& s = At(i, Cat::Variant);
    std::get<sVar>(s.v) = std::make_unique<Variant>(std::move(v));
    s.specified = true;
}

const IXMLDocument& Contract::SlotXml(int i) const { return std::get<sXml>(At(i, Cat::XmlDoc).v); }
void Contract::SlotSetXml(int i, IXMLDocument v) {
    Slot& s = At(i, Cat::XmlDoc);
    std::get<sXml>(s.v) = std::move(v);
    s.specified = true;
}

const ByteArray& Contract::SlotBytes(int i) const { return std::get<sBytes>(At(i, Cat::Bytes).v); }
void Contract::SlotSetBytes(int i, ByteArray v) {
    Slot& s = At(i, Cat::Bytes);
    std::get<sBytes>(s.v) = std::move(v);
    s.specified = true;
}

ObjectArray& Contract::SlotObjects(int i) const { return std::get<sObjs>(At(i, Cat::ObjectArray).v); }
void Contract::SlotSetObjects(int i, ObjectArray&& v) {
    Slot& s = At(i, Cat::ObjectArray);
    auto& held = std::get<sObjs>(s.v);
    // ObjectArray's move assignment frees the elements held before.
    if (&held != &v) held = std::move(v);
    s.specified = true;
}

const std::vector<std::string>& Contract::SlotTexts(int i) const { return std::get<sTexts>(At(i, Cat::TextArray).v); }
void Contract::SlotSetTexts(int i, std::vector<std::string> v) {
    Slot& s = At(i, Cat::TextArray);
    std::get<sTexts>(s.v) = std::move(v);
    s.specified = true;
}

// IntArray and EnumArray members share this store, enumerations as int32_t ordinals.
const std::vector<int32_t>& Contract::SlotInts(int i) const { return std::get<sInts>(At(i, Cat::IntArray).v); }
void Contract::SlotSetInts(int i, std::vector<int32_t> v) {
    Slot& s = At(i, Cat::IntArray);
    std::get<sInts>(s.v) = std::move(v);
    s.specified = true;
}

const std::vector<Variant>& Contract::SlotVariants(int i) const { return std::get<sVars>(At(i, Cat::VariantArray).v); }
void Contract::SlotSetVariants(int i, std::vector<Variant> v) {
    Slot& s = At(i, Cat::VariantArray);
    std::get<sVars>(s.v) = std::move(v);
    s.specified = true;
}

}  // namespace soap
