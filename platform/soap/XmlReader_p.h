#pragma once
// A namespace-aware pull reader of XML 1.0 in UTF-8, for the SOAP reader.
//
// In: one whole message. Out: its elements in document order, each with its local name and
// namespace, its attributes and its character content, read straight from the message
// without building a tree. The message is checked for well-formedness as far as it is read
// (names, matching tags, bound prefixes, characters XML allows, references) and refused with
// an XmlError at the offset of the fault. No document type declaration, no processing
// instruction (but the XML declaration), nothing after the root element; elements nest at
// most kMaxElementDepth levels. The next stage is the serializer's reading (Serializer.cpp).
//
//   xml::Reader x(text);            // positioned on the root element
//   while (x.NextChild()) {         // each child element of the current one
//       if (x.Local() == "Nome") x.ReadText(value); else x.Skip();
//   }
//   x.Finish();                     // after the root's end tag: nothing else
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/soap/Values.h"

namespace soap::xml {

inline constexpr int kMaxElementDepth = 1000;

class Reader {
public:
    struct Attr {
        std::string_view qname, local, ns, value;
    };

    explicit Reader(std::string_view text);  // reads up to and including the root's start tag

    // The current element: the last one whose start tag was read and whose end was not.
    std::string_view Local() const { return top().local; }
    std::string_view Ns() const { return top().ns; }
    std::string_view QName() const { return top().qname; }
    const std::vector<Attr>& Attributes() const { return attrs_; }  // of the last start tag read
    const Attr* FindAttr(std::string_view ns, std::string_view local) const;
    // The namespace a prefix is bound to where the current element stands; throws if unbound.
    std::string_view ResolvePrefix(std::string_view prefix) const;
    int Depth() const { return static_cast<int>(stack_.size()); }
    std::vector<std::string_view> Names() const;  // local names from the root down to the current element

    // Moves to the next child element of the current element: true with the child current;
    // false once the current element's end tag is read (its parent is then current). Text
    // other than white space between children is refused.
    bool NextChild();
    // The whole character content of the current element (text, references, CDATA sections;
    // comments left out), through its end tag. A child element is refused. Returns false when
    // the element has no content at all (<a/>, <a></a>).
    bool ReadText(std::string& out);
    // Passes over the current element and everything in it, through its end tag. Returns
    // whether it held anything but comments.
    bool Skip();
    // The current element as a document of its own, through its end tag; the namespace
    // declarations it uses from its ancestors are added to it.
    std::string TakeSubtree();
    // After the root's end tag: only white space and comments may follow.
    void Finish();

    [[noreturn]] void Fail(const std::string& what) const;

private:
    struct Frame {
        std::string_view qname, local, ns;
        size_t bindings;  // size of bindings_ before this element's declarations
        size_t start;     // offset of its '<'
        bool empty;       // <a/>: no content and no end tag to read
        uint32_t children = 0;  // start tags read inside it so far
    };
    // A name read before, where it stands in the message: its bytes, length and first colon.
    struct Known {
        const char* name;
        uint32_t size, colon;  // colon: kNoColon for none
    };
    static constexpr uint32_t kNoColon = ~uint32_t{0};
    static constexpr uint32_t kForeseen = 64;  // the siblings whose names are kept, at each depth
    void Remember(size_t depth, uint32_t index, std::string_view qname, size_t colon);
    const Frame& top() const { return stack_.back(); }
    size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
    [[noreturn]] void FailAt(const char* at, const std::string& what) const;

    void Prolog();
    void XmlDeclaration();
    void StartTag();
    // `known`: the name was read before, and its parts found well-formed then.
    void PushElement(std::string_view qname, size_t colon, const char* lt, bool empty, size_t mark, bool known);
    void EndTag();
    void Pop();
    std::string_view Name();
    void AttrValue(std::string& out);
    void Comment();
    // Character data up to the next '<' (or the end); appended to out unless out is null.
    // Returns whether any of it is not white space.
    bool Text(std::string* out);
    bool CData(std::string* out);
    void Reference(std::string* out);
    // Consumes markup at '<' inside content: comment, CDATA, start or end tag. Returns 1 for
    // a start tag, -1 for an end tag, 0 for a comment or CDATA (whose text goes to out).
    int Markup(std::string* out, bool* hadText);
    void SkipSpace();

    const char* begin_;
    const char* p_;
    const char* end_;
    std::vector<Frame> stack_;
    std::vector<std::vector<Known>> known_;  // by depth, the names of the latest siblings there
    std::vector<std::pair<std::string_view, std::string_view>> bindings_;  // prefix, namespace
    std::vector<Attr> attrs_;
    std::vector<std::string> attrText_;  // decoded attribute values of the last start tag
    std::deque<std::string> kept_;       // decoded namespace names, kept while the reader lives
    bool rootDone_ = false;
    mutable std::vector<char> used_;  // inherited bindings a subtree being taken resolves
    size_t nameColon_ = 0;            // where the last name read has its first colon (npos: none)
    uint64_t version_ = 0;            // counts changes of bindings_
    struct Resolved {
        uint64_t version = ~uint64_t{0};
        std::string_view prefix, ns;
    };
    mutable Resolved cached_;  // the last prefix resolved while bindings_ stood at `version`
};

}  // namespace soap::xml
