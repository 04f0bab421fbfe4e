/*
 * Pull parser for a SOAP message held in one UTF-8 buffer, which must outlive the reader because
 * names, values and name records are views into it. The constructor reads through the root's start
 * tag. NextChild descends into children; ReadText, Skip and TakeSubtree consume the current
 * element through its end tag; Finish checks what follows the root. Frames on a stack keep each
 * open element's names, namespace and binding count, so Pop can drop its declarations, and a
 * version counter guards a one-entry prefix cache. Document type declarations, processing
 * instructions and encodings other than UTF-8 are refused, and failures throw XmlError with a byte
 * offset.
 */
#include "platform/soap/XmlReader_p.h"

#include <cstring>

#include "platform/soap/XmlText_p.h"

namespace soap::xml {

namespace {

// The xml prefix resolves to the first name even when undeclared. The second name marks xmlns
// declarations and may not be bound.
const std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
const std::string_view kXmlnsNs = "http://www.w3.org/2000/xmlns/";

// Character classes of text content: 0 stops the fast scan, 5 is white space, 6 other text
// (bit 4 in every byte the scan goes on through, bit 1 for white space, bit 2 for other text).
struct TextTable {
    // Tab and line feed count as white space. Carriage return, other control bytes and every byte
    // from 0x80 are 0, so they leave the fast scan for the slow path in Text. '<', '&' and ']'
    // stop the scan for markup, references and the ]]> check.
    unsigned char v[256];
    constexpr TextTable() : v() {
        for (int c = 0x20; c < 0x80; ++c) v[c] = 6;
        v[' '] = v['\t'] = v['\n'] = 5;
        v['<'] = v['&'] = v[']'] = 0;
    }
};
constexpr TextTable kText;

// The end of the plain run of text from p: bytes that stand for themselves (no reference, no
// markup, no carriage return, ASCII), four at a time; acc gathers their classes.
inline const char* PlainRun(const char* p, const char* end, unsigned& acc) {
    // Both 5 and 6 hold bit 4, so the AND of four classes is non-zero exactly when none of them is
    // a stop byte. The byte loop then handles the tail and the first stop. Afterwards acc & 2
    // tells whether a non-space byte went by.
    auto* u = reinterpret_cast<const unsigned char*>(p);
    while (end - p >= 4) {
        const unsigned a = kText.v[u[0]], b = kText.v[u[1]], c = kText.v[u[2]], d = kText.v[u[3]];
        if ((a & b & c & d) == 0) break;
        acc |= a | b | c | d;
        p += 4;
        u += 4;
    }
    unsigned v = 0;
    while (p < end && (v = kText.v[static_cast<unsigned char>(*p)]) != 0) {
        acc |= v;
        ++p;
    }
    return p;
}

// Characters of names: 1 may start a name, 2 may only follow; 4 a byte of a multi-byte
// character; 8 the colon (which also may start a name).
struct NameTable {
    // IsNameStart masks with 13 (1, 4 and 8), so letters, '_', ':' and any byte from 0x80 may
    // begin a name, while digits, '.' and '-' may not. IsNameChar takes any non-zero class. Bytes
    // from 0x80 are only candidates: Name checks each one as a whole UTF-8 character.
    unsigned char v[256];
    constexpr NameTable() : v() {
        for (int c = 'a'; c <= 'z'; ++c) v[c] = 1;
        for (int c = 'A'; c <= 'Z'; ++c) v[c] = 1;
        v['_'] = 1;
        v[':'] = 8;
        for (int c = '0'; c <= '9'; ++c) v[c] = 2;
        v['.'] = v['-'] = 2;
        for (int c = 0x80; c < 0x100; ++c) v[c] = 4;
    }
};
constexpr NameTable kName;

// The bytes a plain run of a name goes on through: 1 for letters, digits, '_', '.', '-', 3 for
// the colon.
struct NameRunTable {
    // Built from NameTable, so it keeps only the ASCII name bytes. The colon's extra bit 2 lets
    // Name learn from the gathered bits whether a colon went by.
    unsigned char v[256];
    constexpr NameRunTable() : v() {
        for (int c = 0; c < 256; ++c) v[c] = (NameTable().v[c] & 3) != 0;
        v[':'] = 3;
    }
};
constexpr NameRunTable kNameRun;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(unsigned char c) { return (kName.v[c] & 13) != 0; }
bool IsNameChar(unsigned char c) { return kName.v[c] != 0; }

// Encodes one code point as UTF-8. Reference hands it only values up to 0x10FFFF that IsXmlChar
// accepts; 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool StartsWith(const char* p, const char* end, std::string_view s) {
    // The length is checked first, so memcmp never reads past end.
    return static_cast<size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

// Escapes for a double-quoted attribute: only &, < and " are escaped, and other characters, line
// breaks included, are written as they are. TakeSubtree uses it for the namespace names it puts
// back.
void EscapeAttr(std::string& out, std::string_view v) {
    for (char c : v) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
}
}  // namespace

// Reads the prolog and the root's start tag at once, so after construction the root is the current
// element. Malformed input throws XmlError from here.
Reader::Reader(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
    Prolog();
}

void Reader::FailAt(const char* at, const std::string& what) const {
    // Offsets count from the start of the message. While attributes are decoded, p_ still points
    // into the message, so errors there report the right place.
    size_t offset = static_cast<size_t>(at - begin_);
    throw XmlError("Malformed XML at offset " + std::to_string(offset) + ": " + what, offset);
}

void Reader::Fail(const std::string& what) const { FailAt(p_, what); }

void Reader::SkipSpace() {
    const char* p = p_;
    while (p < end_ && IsSpace(*p)) ++p;
    p_ = p;
}

// Reads a name at p_ and leaves p_ after it. ASCII runs go four bytes at a time through kNameRun.
// At a byte from 0x80, MultiByteChar gives the length of the character there, or 0 when the bytes
// are not one; any other byte ends the name. nameColon_ receives the offset of the first colon, or
// npos, so the caller can split prefix and local part.
std::string_view Reader::Name() {
    const char* start = p_;
    if (p_ >= end_ || !IsNameStart(static_cast<unsigned char>(*p_))) Fail("expected a name");
    const char* p = p_;
    const char* const end = end_;
    unsigned seen = 0;  // bit 2: a colon was passed
    for (;;) {
        auto* u = reinterpret_cast<const unsigned char*>(p);  // four bytes of a plain run at a time
        while (end - p >= 4) {
            const unsigned a = kNameRun.v[u[0]], b = kNameRun.v[u[1]], c = kNameRun.v[u[2]], d = kNameRun.v[u[3]];
            if ((a & b & c & d) == 0) break;
            seen |= a | b | c | d;
            p += 4;
            u += 4;
        }
        unsigned v = 0;
        while (p < end && (v = kNameRun.v[static_cast<unsigned char>(*p)]) != 0) {
            seen |= v;
            ++p;
        }
        if (p >= end || kName.v[static_cast<unsigned char>(*p)] != 4) break;
        size_t n = MultiByteChar(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end));
        if (!n) {
            p_ = p;
            Fail("a name holds a byte that is not a UTF-8 character");
        }
        p += n;
    }
    // The first colon is noted, for the qualified name's parts.
    nameColon_ = std::string_view::npos;
    // seen has bit 2 only if a colon was passed, so this search ends within the name.
    if (seen & 2) {
        const char* colon = start;
        while (*colon != ':') ++colon;
        nameColon_ = static_cast<size_t>(colon - start);
    }
    p_ = p;
    return std::string_view(start, static_cast<size_t>(p - start));
}

// ---- prolog and epilogue

void Reader::Prolog() {
    // A UTF-8 byte order mark is dropped. "<?xml" counts as the declaration only when white space
    // follows it, so "<?xml-stylesheet" falls through to the processing-instruction refusal. White
    // space and comments may then precede the root, whose start tag ends the prolog.
    if (StartsWith(p_, end_, "\xEF\xBB\xBF")) p_ += 3;
    if (StartsWith(p_, end_, "<?xml") && p_ + 5 < end_ && IsSpace(p_[5])) XmlDeclaration();
    for (;;) {
        SkipSpace();
        if (p_ >= end_) Fail("the message holds no element");
        if (StartsWith(p_, end_, "<!--")) {
            Comment();
        } else if (StartsWith(p_, end_, "<!DOCTYPE")) {
            Fail("a document type declaration is not allowed in a SOAP message");
        } else if (StartsWith(p_, end_, "<?")) {
            Fail("a processing instruction is not allowed in a SOAP message");
        } else if (*p_ == '<' && p_ + 1 < end_ && IsNameStart(static_cast<unsigned char>(p_[1]))) {
            StartTag();
            return;
        } else {
            Fail("text before the root element");
        }
    }
}

// Enters with p_ at "<?xml". Each pseudo-attribute needs white space before it. version must come
// first and only once, and encoding or standalone are accepted only after it. The value scan stops
// early at '<' or '?', so an unclosed quote fails inside the declaration.
void Reader::XmlDeclaration() {
    p_ += 5;
    bool sawVersion = false;
    for (;;) {
        bool space = p_ < end_ && IsSpace(*p_);
        SkipSpace();
        if (StartsWith(p_, end_, "?>")) {
            p_ += 2;
            break;
        }
        if (!space) Fail("malformed XML declaration");
        std::string_view name = Name();
        SkipSpace();
        if (p_ >= end_ || *p_ != '=') Fail("malformed XML declaration");
        ++p_;
        SkipSpace();
        if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) Fail("malformed XML declaration");
        char quote = *p_++;
        const char* v = p_;
        while (p_ < end_ && *p_ != quote && *p_ != '<' && *p_ != '?') ++p_;
        if (p_ >= end_ || *p_ != quote) Fail("malformed XML declaration");
        std::string_view value(v, static_cast<size_t>(p_ - v));
        ++p_;
        if (name == "version" && !sawVersion) {
            // Any value of three or more characters that begins with "1." passes: "1.0" and "1.1"
            // do, while "1." and "2.0" do not.
            if (value.size() < 3 || value.substr(0, 2) != "1.") Fail("unsupported XML version");
            sawVersion = true;
        } else if (name == "encoding" && sawVersion) {
            std::string lower;
            // The encoding is compared in lower case, so "UTF-8" and "utf8" both pass.
            for (char c : value) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            if (lower != "utf-8" && lower != "utf8")
                Fail("the encoding " + std::string(value.substr(0, 40)) + " is not supported (only UTF-8)");
        } else if (name == "standalone" && sawVersion) {
            if (value != "yes" && value != "no") Fail("malformed XML declaration");
        } else {
            Fail("malformed XML declaration");
        }
    }
    if (!sawVersion) Fail("the XML declaration has no version");
}

void Reader::Finish() {
    // Call this after the root's end tag has been read. Only white space and comments may follow
    // the root.
    if (!rootDone_) Fail("the root element is not finished");
    for (;;) {
        SkipSpace();
        if (p_ >= end_) return;
        if (!StartsWith(p_, end_, "<!--")) Fail("content after the root element");
        Comment();
    }
}

// ---- tags

void Reader::StartTag() {
    // Enters with p_ at '<' and reads the whole start tag: the name, the attributes (decoded where
    // needed) and the namespace declarations. It then pushes the frame and resolves the attribute
    // names. attrs_ is rebuilt, so an element's attributes are gone once a child's tag has been
    // read.
    const char* lt = p_++;
    if (static_cast<int>(stack_.size()) >= kMaxElementDepth)
        Fail("elements nest more than " + std::to_string(kMaxElementDepth) + " levels deep");
    // The name is most often the one that stood at the same place under the previous element of
    // the same depth (the members of an array's items), or that of the previous sibling: it is
    // compared in place with that, and read as a name only when it differs.
    std::string_view qname;
    size_t colon = std::string_view::npos;
    bool noted = false, known = false;
    const size_t depth = stack_.size();
    uint32_t index = 0;
    if (depth) {
        index = stack_.back().children++;
        if (depth < known_.size() && !known_[depth].empty()) {
            const std::vector<Known>& seen = known_[depth];
            // Past the recorded siblings, the last recorded name is tried, which suits runs of
            // same-named elements. For items that each hold <a/><b/>, the second item's children
            // are compared with "a" and "b" as recorded under the first item.
            const Known& k = seen[index < seen.size() ? index : seen.size() - 1];
            // The byte after the name must not be a name character, so a record of "a" does not
            // match "<ab".
            if (static_cast<size_t>(end_ - p_) > k.size && SameBytes(p_, k.name, k.size) &&
                !IsNameChar(static_cast<unsigned char>(p_[k.size]))) {
                qname = std::string_view(k.name, k.size);
                colon = k.colon == kNoColon ? std::string_view::npos : k.colon;
                p_ += k.size;
                known = true;
                // noted means the record need not change, because either the name came from its
                // own index or Remember would skip that index anyway. A match against the last
                // record at a new index still goes to Remember, so the next sibling finds it.
                noted = index < seen.size() || index >= kForeseen;
            }
        }
    }
    if (!qname.data()) {
        qname = Name();
        colon = nameColon_;
    }
    if (!noted && depth) Remember(depth, index, qname, colon);
    attrs_.clear();
    bool empty = false;
    // Without attributes there are no declarations, so the element's binding mark is the current
    // count. attrs_ was already cleared, so FindAttr finds nothing.
    if (p_ < end_ && *p_ == '>') {  // most tags: no attributes, nothing to declare
        ++p_;
        return PushElement(qname, colon, lt, false, bindings_.size(), known);
    }
    for (;;) {
        bool space = p_ < end_ && IsSpace(*p_);
        SkipSpace();
        if (p_ >= end_) Fail("the start tag of " + std::string(qname) + " is not closed");
        if (*p_ == '>') {
            ++p_;
            break;
        }
        if (*p_ == '/') {
            if (p_ + 1 >= end_ || p_[1] != '>') Fail("expected />");
            p_ += 2;
            empty = true;
            break;
        }
        if (!space) Fail("attributes must be separated by white space");
        Attr a;
        a.qname = Name();
        SkipSpace();
        if (p_ >= end_ || *p_ != '=') Fail("expected = after the attribute " + std::string(a.qname));
        ++p_;
        SkipSpace();
        if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) Fail("an attribute value must be quoted");
        char quote = *p_++;
        const char* v = p_;
        // The value runs to the next matching quote. '<', references and control bytes inside it
        // are handled by the decoding pass below.
        const char* close = static_cast<const char*>(std::memchr(p_, quote, static_cast<size_t>(end_ - p_)));
        if (!close) Fail("the value of the attribute " + std::string(a.qname) + " is not closed");
        a.value = std::string_view(v, static_cast<size_t>(close - v));
        // Duplicates are caught here by spelling. Attributes with different prefixes bound to one
        // namespace are caught after resolution.
        for (const Attr& b : attrs_)
            if (b.qname == a.qname) Fail("the attribute " + std::string(a.qname) + " occurs twice");
        attrs_.push_back(a);
        p_ = close + 1;
    }
    // Attribute values: references resolved, white space normalized, characters checked.
    if (attrText_.size() < attrs_.size()) attrText_.resize(attrs_.size());
    // Values of plain printable ASCII stay as views into the message. Other values are decoded
    // into attrText_[k], whose strings are reused from tag to tag, so such a value is valid only
    // until the next start tag. p_ and end_ are narrowed to the raw value, so Reference and
    // MultiByteChar stop at its end.
    for (size_t k = 0; k < attrs_.size(); ++k) {
        std::string_view raw = attrs_[k].value;
        bool plain = true;
        for (char c : raw) {
            unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x80 || c == '&' || c == '<') {
                plain = false;
                break;
            }
        }
        if (plain) continue;
        std::string& out = attrText_[k];
        out.clear();
        const char* save = p_;
        const char* saveEnd = end_;
        p_ = raw.data();
        end_ = raw.data() + raw.size();
        while (p_ < end_) {
            unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '<') Fail("< in an attribute value");
            if (c == '&') {
                Reference(&out);
            } else if (c == '\r') {
                out += ' ';
                ++p_;
                if (p_ < end_ && *p_ == '\n') ++p_;
            } else if (c == '\t' || c == '\n') {
                out += ' ';
                ++p_;
            } else if (c < 0x20) {
                Fail("a control character XML cannot carry");
            } else if (c >= 0x80) {
                size_t n = MultiByteChar(reinterpret_cast<const unsigned char*>(p_),
                                         reinterpret_cast<const unsigned char*>(end_));
                if (!n) Fail("a byte sequence that is not a UTF-8 character XML can carry");
                out.append(p_, n);
                p_ += n;
            } else {
                out += static_cast<char>(c);
                ++p_;
            }
        }
        p_ = save;
        end_ = saveEnd;
        attrs_[k].value = out;
    }
    // Namespace declarations first, then the names they qualify.
    size_t mark = bindings_.size();
    // Declarations are bound before the element is pushed, so the element's own name can use a
    // prefix it declares. xmlns="" binds the default prefix to the empty name, which ResolvePrefix
    // then returns as no namespace.
    for (Attr& a : attrs_) {
        std::string_view prefix;
        if (a.qname == "xmlns") {
            prefix = "";
        } else if (a.qname.substr(0, 6) == "xmlns:") {
            prefix = a.qname.substr(6);
            if (prefix.empty() || prefix.find(':') != std::string_view::npos) Fail("malformed namespace declaration");
            if (prefix == "xmlns") Fail("the prefix xmlns cannot be declared");
            if (a.value.empty()) Fail("the prefix " + std::string(prefix) + " is bound to an empty namespace name");
            if ((prefix == "xml") != (a.value == kXmlNs)) Fail("the prefix xml is bound to its own namespace only");
        } else {
            continue;
        }
        if (a.value == kXmlnsNs) Fail("the xmlns namespace cannot be bound");
        std::string_view uri = a.value;
        // A decoded namespace name lives in attrText_, which the next tag reuses, so a copy is
        // kept in kept_ and the binding views that copy.
        if (uri.data() < begin_ || uri.data() >= end_) uri = kept_.emplace_back(uri);  // decoded: keep a copy
        bindings_.emplace_back(prefix, uri);
        // Every change to the bindings bumps version_, which voids the cached prefix answer.
        ++version_;
        // A declaration is given the xmlns namespace and its prefix as local name ("xmlns" for the
        // default). FindAttr can then look it up, and the loop below skips it.
        a.ns = kXmlnsNs;
        a.local = prefix.empty() ? std::string_view("xmlns") : prefix;
    }
    PushElement(qname, colon, lt, empty, mark, known);
    for (size_t k = 0; k < attrs_.size(); ++k) {
        Attr& a = attrs_[k];
        if (a.ns == kXmlnsNs) continue;
        size_t c = a.qname.find(':');
        // An unprefixed attribute keeps an empty namespace; the default namespace does not apply
        // to it.
        if (c == std::string_view::npos) {
            a.local = a.qname;
            continue;
        }
        std::string_view prefix = a.qname.substr(0, c);
        a.local = a.qname.substr(c + 1);
        if (prefix.empty() || a.local.empty() || a.local.find(':') != std::string_view::npos)
            FailAt(lt, "malformed qualified name " + std::string(a.qname));
        a.ns = ResolvePrefix(prefix);
        for (size_t j = 0; j < k; ++j)
            if (attrs_[j].ns == a.ns && attrs_[j].local == a.local && attrs_[j].ns != kXmlnsNs)
                FailAt(lt, "the attribute " + std::string(a.qname) + " occurs twice");
    }
}

// Notes the name of an element begun at `depth`, the index-th of its siblings, for the start tags
// that follow (StartTag).
void Reader::Remember(size_t depth, uint32_t index, std::string_view qname, size_t colon) {
    // Only the first kForeseen sibling places are recorded. Records hold pointers into the
    // message. Indexes come one at a time from the parent's child count, so a new place is at most
    // the next one, and any index beyond that is ignored.
    if (index >= kForeseen) return;
    if (depth >= known_.size()) known_.resize(depth + 1);
    std::vector<Known>& seen = known_[depth];
    const Known k{qname.data(), static_cast<uint32_t>(qname.size()),
                  colon == std::string_view::npos ? kNoColon : static_cast<uint32_t>(colon)};
    if (index < seen.size()) seen[index] = k;
    else if (index == seen.size()) seen.push_back(k);
}

// The element whose start tag was read becomes the current one, in its namespace.
void Reader::PushElement(std::string_view qname, size_t colon, const char* lt, bool empty, size_t mark, bool known) {
    // lt - begin_ is kept as the element's start offset for TakeSubtree. A name matched against a
    // record was checked when first read, so only freshly read names have their parts validated.
    stack_.push_back(Frame{qname, qname, {}, mark, static_cast<size_t>(lt - begin_), empty});
    Frame& top = stack_.back();
    if (colon != std::string_view::npos) {
        std::string_view prefix = qname.substr(0, colon);
        top.local = qname.substr(colon + 1);
        if (!known && (prefix.empty() || top.local.empty() || top.local.find(':') != std::string_view::npos))
            FailAt(lt, "malformed qualified name " + std::string(qname));
        // The name stands in the message: the prefix resolved last serves while no binding changes.
        if (used_.empty() && cached_.version == version_ && cached_.prefix.size() == prefix.size() &&
            SameBytes(cached_.prefix.data(), prefix.data(), prefix.size()))
            top.ns = cached_.ns;
        else
            top.ns = ResolvePrefix(prefix);
    } else {
        // An unprefixed element takes the innermost default namespace, or no namespace when no
        // default is bound.
        top.ns = ResolvePrefix("");
    }
}

std::string_view Reader::ResolvePrefix(std::string_view prefix) const {
    // Elements in a row mostly share their prefix: the last answer holds while no binding
    // changes. Only prefixes read from the message itself are kept (a decoded attribute value
    // changes under its view).
    const bool keep = used_.empty() && (prefix.empty() || (prefix.data() >= begin_ && prefix.data() < end_));
    if (keep && cached_.version == version_ && cached_.prefix.size() == prefix.size() &&
        SameBytes(cached_.prefix.data(), prefix.data(), prefix.size()))
        return cached_.ns;
    std::string_view ns;
    // Searches newest first, so an inner declaration shadows an outer one with the same prefix.
    // When nothing matches, k wraps past the end and the checks below treat it as not found.
    size_t k = bindings_.size();
    while (k-- > 0 && bindings_[k].first != prefix) {
    }
    if (k < bindings_.size()) {
        // While TakeSubtree tracks usage, used_ covers only the bindings the subtree inherits.
        // Bindings declared inside the subtree lie beyond it and are not marked.
        if (k < used_.size()) used_[k] = 1;
        ns = bindings_[k].second;
    } else if (prefix == "xml") {
        ns = kXmlNs;
    } else if (!prefix.empty()) {
        Fail("the prefix " + std::string(prefix.substr(0, 40)) + " is not bound to a namespace");
    }
    if (keep) cached_ = {version_, prefix, ns};
    return ns;
}

// Looks up the current start tag's attributes by namespace and local name. The pointer stays valid
// only until the next start tag rebuilds attrs_. A declaration is found as the pair (xmlns
// namespace, prefix).
const Reader::Attr* Reader::FindAttr(std::string_view ns, std::string_view local) const {
    for (const Attr& a : attrs_)
        if (a.local == local && a.ns == ns) return &a;
    return nullptr;
}

// Enters with p_ at "</". The open element's name is first compared in place; the byte after it
// must not continue a name, and white space may precede '>'. Otherwise the name is read in full,
// and a mismatch is reported at the tag's start.
void Reader::EndTag() {
    const char* lt = p_;
    p_ += 2;
    if (!stack_.empty()) {
        // Most often the end tag names the open element: compare in place.
        std::string_view open = top().qname;
        if (static_cast<size_t>(end_ - p_) > open.size() && SameBytes(p_, open.data(), open.size()) &&
            !IsNameChar(static_cast<unsigned char>(p_[open.size()]))) {
            p_ += open.size();
            // end_ - p_ exceeded the name's length, so a byte remains to be read here.
            if (*p_ != '>') SkipSpace();
            if (p_ >= end_ || *p_ != '>') Fail("the end tag of " + std::string(open) + " is not closed");
            ++p_;
            Pop();
            return;
        }
    }
    std::string_view name = Name();
    SkipSpace();
    if (p_ >= end_ || *p_ != '>') Fail("the end tag of " + std::string(name) + " is not closed");
    ++p_;
    if (stack_.empty() || name != top().qname)
        FailAt(lt, "the end tag " + std::string(name.substr(0, 60)) + " does not match the start tag " +
                       std::string(stack_.empty() ? "" : top().qname.substr(0, 60)));
    Pop();
}

// Drops the popped element's own declarations. version_ moves only when some were dropped, so
// elements that declare nothing keep the cached prefix answer. Closing the root sets rootDone_ for
// Finish.
void Reader::Pop() {
    if (bindings_.size() != top().bindings) {
        bindings_.resize(top().bindings);
        ++version_;
    }
    stack_.pop_back();
    if (stack_.empty()) rootDone_ = true;
}

// Returns the local names from the root down to the current element, as views into the message.
std::vector<std::string_view> Reader::Names() const {
    std::vector<std::string_view> out;
    out.reserve(stack_.size());
    for (const Frame& f : stack_) out.push_back(f.local);
    return out;
}

// ---- content

void Reader::Comment() {
    // Enters at "<!--" and jumps from dash to dash, checking the characters in between. A lone
    // dash is passed over, and "--" must be the start of "-->". "<!---->" is an empty comment;
    // "<!--->" fails as unclosed.
    const char* start = p_;
    p_ += 4;
    for (;;) {
        const char* dash = static_cast<const char*>(std::memchr(p_, '-', static_cast<size_t>(end_ - p_)));
        if (!dash) FailAt(start, "the comment is not closed");
        if (FirstInvalid(std::string_view(p_, static_cast<size_t>(dash - p_))) != std::string_view::npos)
            Fail("the comment holds a character XML cannot carry");
        p_ = dash;
        if (StartsWith(p_, end_, "--")) {
            if (!StartsWith(p_, end_, "-->")) Fail("-- inside a comment");
            p_ += 3;
            return;
        }
        ++p_;
    }
}

// Enters at '&', and the ';' must come within 40 bytes. With out null, the reference is only
// checked. Character references take decimal digits, or hex digits after a lowercase x: "&#x41;"
// gives 'A', and "&#233;" gives the two bytes of U+00E9. The value is compared with 0x10FFFF after
// each digit, so long digit strings stop before uint32_t overflows. Only the five predefined
// entities are known.
void Reader::Reference(std::string* out) {
    const char* amp = p_++;
    const char* semi = static_cast<const char*>(std::memchr(p_, ';', static_cast<size_t>(std::min<ptrdiff_t>(end_ - p_, 40))));
    if (!semi) FailAt(amp, "malformed reference");
    std::string_view ref(p_, static_cast<size_t>(semi - p_));
    p_ = semi + 1;
    if (!ref.empty() && ref[0] == '#') {
        bool hex = ref.size() > 1 && ref[1] == 'x';
        std::string_view digits = ref.substr(hex ? 2 : 1);
        if (digits.empty()) FailAt(amp, "malformed character reference");
        uint32_t c = 0;
        for (char d : digits) {
            int v;
            if (d >= '0' && d <= '9') v = d - '0';
            else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
            else FailAt(amp, "malformed character reference");
            c = c * (hex ? 16 : 10) + static_cast<uint32_t>(v);
            if (c > 0x10FFFF) FailAt(amp, "the character reference is beyond Unicode");
        }
        if (!IsXmlChar(c)) FailAt(amp, "the character reference &" + std::string(ref) + "; names a character XML forbids");
        if (out) AppendUtf8(*out, c);
        return;
    }
    char c;
    if (ref == "amp") c = '&';
    else if (ref == "lt") c = '<';
    else if (ref == "gt") c = '>';
    else if (ref == "quot") c = '"';
    else if (ref == "apos") c = '\'';
    else FailAt(amp, "the entity &" + std::string(ref.substr(0, 12)) + "; is not declared");
    if (out) *out += c;
}

// Reads character data up to '<' or the end, appends the decoded text when out is given, and
// returns whether any of it was not white space. References, ']' and multi-byte characters count
// as text even when they stand for white space, as "&#32;" does. CR and CR LF become one line
// feed, and other control bytes fail.
bool Reader::Text(std::string* out) {
    unsigned acc = 0;
    for (;;) {
        // The plain run, scanned through locals (a store through p_ could alias the text).
        const char* run = p_;
        const char* p = PlainRun(run, end_, acc);
        p_ = p;
        if (out && p > run) out->append(run, static_cast<size_t>(p - run));
        if (p_ >= end_) break;
        unsigned char c = static_cast<unsigned char>(*p_);
        if (c == '<') break;
        if (c == '&') {
            Reference(out);
            acc |= 2;
        } else if (c == '\r') {
            if (out) *out += '\n';
            ++p_;
            if (p_ < end_ && *p_ == '\n') ++p_;
            acc |= 1;
        } else if (c == ']') {
            if (StartsWith(p_, end_, "]]>")) Fail("]]> in text");
            if (out) *out += ']';
            ++p_;
            acc |= 2;
        } else if (c >= 0x80) {
            size_t n = MultiByteChar(reinterpret_cast<const unsigned char*>(p_),
                                     reinterpret_cast<const unsigned char*>(end_));
            if (!n) Fail("a byte sequence that is not a UTF-8 character XML can carry");
            if (out) out->append(p_, n);
            p_ += n;
            acc |= 2;
        } else {
            Fail("a control character XML cannot carry");
        }
    }
    return (acc & 2) != 0;
}

// Enters at "<![CDATA[" (9 bytes) and ends after the first "]]>". The body is taken literally,
// apart from line ends, which become line feeds as in Text. The result tells whether the body
// holds anything but white space.
bool Reader::CData(std::string* out) {
    const char* start = p_;
    p_ += 9;
    const char* close = nullptr;
    for (const char* q = p_; (q = static_cast<const char*>(std::memchr(q, ']', static_cast<size_t>(end_ - q))));
         ++q)
        if (StartsWith(q, end_, "]]>")) {
            close = q;
            break;
        }
    if (!close) FailAt(start, "the CDATA section is not closed");
    std::string_view body(p_, static_cast<size_t>(close - p_));
    if (FirstInvalid(body) != std::string_view::npos) Fail("the CDATA section holds a character XML cannot carry");
    bool text = false;
    for (char c : body)
        if (!IsSpace(c)) text = true;
    if (out) {
        for (size_t k = 0; k < body.size(); ++k) {
            if (body[k] == '\r') {
                *out += '\n';
                if (k + 1 < body.size() && body[k + 1] == '\n') ++k;
            } else {
                *out += body[k];
            }
        }
    }
    p_ = close + 3;
    return text;
}

// Enters at '<' and reads one piece of markup. It returns -1 for an end tag (the current element
// is popped), 1 for a start tag (the child is now current), and 0 for a comment or CDATA section;
// a non-blank CDATA section sets *hadText. Anything else goes to StartTag so that Name reports the
// bad name, including a '<' at the very end.
int Reader::Markup(std::string* out, bool* hadText) {
    if (p_ + 1 < end_) {
        if (p_[1] == '/') {
            EndTag();
            return -1;
        }
        if (IsNameStart(static_cast<unsigned char>(p_[1]))) {
            StartTag();
            return 1;
        }
    }
    if (StartsWith(p_, end_, "<!--")) {
        Comment();
        return 0;
    }
    if (StartsWith(p_, end_, "<![CDATA[")) {
        if (CData(out)) *hadText = true;
        return 0;
    }
    if (StartsWith(p_, end_, "<?")) Fail("a processing instruction is not allowed in a SOAP message");
    if (StartsWith(p_, end_, "<!")) Fail("a markup declaration is not allowed in a SOAP message");
    StartTag();
    return 1;
}

// Reads element-only content. It returns true with the next child as the current element, or false
// once the current element's end tag, or its self-closing tag, has been consumed and popped. White
// space and comments are passed over, while other text or a non-blank CDATA section fails at its
// start. A child that is returned must be consumed before the next call.
bool Reader::NextChild() {
    if (top().empty) {
        Pop();
        return false;
    }
    for (;;) {
        // Text is refused where it begins (a CDATA section at its '<').
        const char* at = p_;
        // Only non-blank text fails here, because Text returns false for white space.
        if (p_ < end_ && *p_ != '<' && Text(nullptr))
            FailAt(at, "text where only elements may stand, inside " + std::string(top().qname));
        if (p_ >= end_) Fail("the message ends inside " + std::string(top().qname));
        at = p_;
        bool text = false;
        int kind = Markup(nullptr, &text);
        if (text) FailAt(at, "text where only elements may stand, inside " + std::string(top().qname));
        if (kind != 0) return kind > 0;
    }
}

// Reads a simple value up to the element's end tag and pops the element. It returns false for a
// self-closing element, for "<a></a>" and for an element holding only comments. It returns true
// otherwise, even for an empty CDATA section. White space in the value is kept.
bool Reader::ReadText(std::string& out) {
    out.clear();
    if (top().empty) {
        Pop();
        return false;
    }
    {
        // Most values: a plain run of text, then the element's end tag.
        unsigned acc = 0;
        const char* p = PlainRun(p_, end_, acc);
        // Plain text directly followed by "</" is copied in one piece. References, line ends,
        // other markup and non-ASCII bytes go through the loop below.
        if (end_ - p > 1 && p[0] == '<' && p[1] == '/') {
            const bool any = p > p_;
            out.assign(p_, static_cast<size_t>(p - p_));
            p_ = p;
            EndTag();
            return any;
        }
    }
    bool any = false;
    for (;;) {
        const char* at = p_;
        Text(&out);
        if (p_ > at) any = true;
        if (p_ >= end_) Fail("the message ends inside " + std::string(top().qname));
        at = p_;
        bool text = false;
        int kind = Markup(&out, &text);
        if (kind > 0) FailAt(at, "an element inside a text value");
        if (kind < 0) return any || !out.empty();
        if (StartsWith(at, end_, "<![CDATA[")) any = true;
    }
}

// Consumes the current element with everything inside it, pops it, and returns whether it held
// text (white space included), CDATA or child elements. Nested content is still checked as it is
// read. A self-closing child is popped as soon as it is pushed. The loop ends when an end tag
// takes the stack below its starting depth.
bool Reader::Skip() {
    if (top().empty) {
        Pop();
        return false;
    }
    const size_t base = stack_.size();
    bool any = false;
    for (;;) {
        const char* at = p_;
        Text(nullptr);
        if (p_ >= end_) Fail("the message ends inside " + std::string(top().qname));
        if (p_ > at || StartsWith(p_, end_, "<![CDATA[")) any = true;
        bool text = false;
        int kind = Markup(nullptr, &text);
        if (kind > 0) {
            any = true;
            if (top().empty) Pop();
        }
        if (kind < 0 && stack_.size() < base) return any;
    }
}

// Returns the current element's markup, from its '<' through its end tag, as a fragment that
// stands alone: declarations of the inherited prefixes it uses are inserted after its name. Call
// this right after the start tag, while attrs_ still holds the element's attributes. f is a copy
// because Skip pops the frame.
std::string Reader::TakeSubtree() {
    const Frame f = top();
    // used_ covers only the bindings in force before the element's own declarations. While used_
    // is non-empty, ResolvePrefix and PushElement bypass the cache, so every resolution during
    // Skip marks the binding it used.
    used_.assign(f.bindings, 0);
    for (size_t k = 0; k < f.bindings; ++k)  // the element's own name and attributes
        if (bindings_[k].first.empty() ? f.qname.find(':') == std::string_view::npos
                                       : f.qname.substr(0, f.qname.find(':')) == bindings_[k].first)
            used_[k] = 1;
    for (const Attr& a : attrs_)
        if (a.ns != kXmlnsNs && a.qname.find(':') != std::string_view::npos) ResolvePrefix(a.qname.substr(0, a.qname.find(':')));
    // A prefix the element declares itself needs no copy, even where an inherited binding of that
    // prefix was marked above.
    for (size_t k = f.bindings; k < bindings_.size(); ++k)
        for (size_t j = 0; j < f.bindings; ++j)
            if (bindings_[j].first == bindings_[k].first) used_[j] = 0;  // declared on the element itself
    Skip();
    // used_ is emptied so that caching resumes. Since Skip popped the element, bindings_ again
    // holds exactly the entries that the used indexes refer to.
    std::vector<char> used = std::move(used_);
    used_.clear();
    // The latest binding of each prefix that the subtree resolved.
    std::string decls;
    for (size_t k = 0; k < used.size(); ++k) {
        // Only the latest inherited binding of each prefix is written, since that is the one in
        // force. A default bound to the empty name is left out.
        if (!used[k] || (bindings_[k].first.empty() && bindings_[k].second.empty())) continue;
        bool later = false;
        for (size_t j = k + 1; j < used.size() && !later; ++j) later = bindings_[j].first == bindings_[k].first;
        if (later) continue;
        std::string_view prefix = bindings_[k].first;
        decls += prefix.empty() ? " xmlns=\"" : " xmlns:" + std::string(prefix) + "=\"";
        EscapeAttr(decls, bindings_[k].second);
        decls += '"';
    }
    const char* start = begin_ + f.start;
    std::string out;
    out.reserve(static_cast<size_t>(p_ - start) + decls.size());
    // Writes "<" and the qualified name, then the declarations, then the rest of the tag and its
    // content unchanged. So <p:item a="1"> under an ancestor that declares p becomes <p:item
    // xmlns:p="…" a="1">.
    out.append(start, 1 + f.qname.size());
    out += decls;
    out.append(start + 1 + f.qname.size(), p_);
    return out;
}

}  // namespace soap::xml
