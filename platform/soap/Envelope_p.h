#pragma once
// What both message readers (Serializer.cpp and RpcEncoded.cpp) judge alike: the SOAP 1.1
// envelope around the body, its header entries, xsi:nil, and a member given twice. Internal to
// the SOAP layer.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace soap {

extern const char* const kNextActor;  // SOAP-ENV:actor of the next receiver: this one

// The root of a message must be the SOAP 1.1 envelope; a SOAP 1.2 envelope is named as such.
// `what` names the message ("response").
void CheckEnvelopeRoot(const char* what, std::string_view ns, std::string_view local);

// One entry of a message's header: its namespace and local name, and its SOAP-ENV:mustUnderstand
// and SOAP-ENV:actor attributes when it has them. An entry with another actor is not for this
// receiver and is passed over; so is one for this receiver that it need not understand
// (mustUnderstand "0", "false" or absent). This runtime understands no header entry: one that
// must be understood (mustUnderstand "1" or "true") refuses the message with an Error naming it,
// as does a mustUnderstand that is no Boolean. The value is an xs:boolean (XsBoolean).
void CheckHeaderEntry(const char* what, std::string_view ns, std::string_view local,
                      std::optional<std::string_view> mustUnderstand, std::optional<std::string_view> actor);

// An element of the envelope after its body: a namespace-qualified one is passed over (the
// caller skips it); one of no namespace, or of the envelope's own (a header or a second body),
// refuses the message.
void CheckAfterBody(const char* what, std::string_view ns, std::string_view local);

// An xs:boolean: "true", "false", "1" or "0", white space around it collapsed (" 0 " is
// false); nullopt for anything else.
std::optional<bool> XsBoolean(std::string_view value);

// Whether an xsi:nil attribute of this value makes its element nil; a value that is no
// xs:boolean is refused.
[[noreturn]] void RefuseXsiNil(std::string_view value);
inline bool XsiNil(std::string_view value) {
    if (value == "true") return true;  // the form every writer uses
    if (std::optional<bool> b = XsBoolean(value)) return *b;
    RefuseXsiNil(value);
}

// The members of one contract read so far, to refuse a member given twice (the items of an
// array member repeat inside its element; the member itself comes once).
class SeenMembers {
public:
    // False when member i was read before.
    bool Mark(int i) {
        if (i < 64) return Mark(first_, i);
        return MarkBeyond(i);
    }

    // Whether member i was read.
    bool Has(int i) const {
        const uint64_t bit = uint64_t{1} << (i & 63);
        if (i < 64) return (first_ & bit) != 0;
        const size_t w = static_cast<size_t>(i >> 6) - 1;
        if (w >= kInline) return w < heap_.size() && (heap_[w] & bit) != 0;
        return w < used_ && (rest_[w] & bit) != 0;
    }

private:
    static bool Mark(uint64_t& word, int i) {
        const uint64_t bit = uint64_t{1} << (i & 63);
        if (word & bit) return false;
        word |= bit;
        return true;
    }
    bool MarkBeyond(int i) {
        const size_t w = static_cast<size_t>(i >> 6) - 1;
        if (w >= kInline) {
            if (w >= heap_.size()) heap_.resize(w + 1, 0);
            return Mark(heap_[w], i);
        }
        for (; used_ <= w; ++used_) rest_[used_] = 0;
        return Mark(rest_[w], i);
    }
    static constexpr size_t kInline = 7;  // members 64 to 511: every contract declared holds fewer
    uint64_t first_ = 0;                  // members 0 to 63: most contracts hold no more
    uint64_t rest_[kInline];              // the words below used_ are in use
    size_t used_ = 0;
    std::vector<uint64_t> heap_;          // beyond: kept by the word's own index
};

// The text of the failure of a member given twice.
inline constexpr const char* kGivenTwice = "the member is given twice";

}  // namespace soap
