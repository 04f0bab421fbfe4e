// The dialect's text functions that work on a whole value: LIKE, GLOB, INSTR, REPLACE, SUBSTR,
// UPPER and LOWER, registered over SQLite's own. A value holds up to 16 MB and SQLite looks at
// the statement's time limit only between its steps, so every function here is either linear in
// its arguments or looks at the limit as it goes and ends with ORA-01013 once it has passed. What
// a function builds comes from SQLite's heap, inside the engine's memory limit.
#include "platform/db/SqliteAllocator.h"
#include "platform/db/Dialect.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <string>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace db::detail {

namespace {

FunctionHost* host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx)); }

// Looks at the statement's time limit every so many units of work; the clock costs more than a
// byte compared.
class Deadline {
public:
    explicit Deadline(sqlite3_context* ctx) : host_(host(ctx)) {}
    // True once the statement has run past its limit.
    bool passed(size_t work = 1)
    {
        budget_ -= long(work);
        if (budget_ > 0)
            return false;
        budget_ = kWork;
        return host_ && host_->overdue();
    }

private:
    static constexpr long kWork = 1 << 16;
    FunctionHost* host_;
    long budget_ = kWork;
};

void cancelled(sqlite3_context* ctx)
{
    sqlite3_result_error(ctx, "ORA-01013: user requested cancel of current operation", -1);
    sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
}

struct SqliteFree {
    void operator()(void* p) const { sqlite3_free(p); }
};
using Buffer = std::unique_ptr<char, SqliteFree>;

// A buffer of n bytes from SQLite's heap, so that the heap limit counts it; null (and the
// out-of-memory error set) when the limit refuses it.
Buffer allocate(sqlite3_context* ctx, size_t n)
{
    Buffer b(static_cast<char*>(sqlite3_malloc64(n ? n : 1)));
    if (!b)
        sqlite3_result_error_nomem(ctx);
    return b;
}

// Hands a built text to SQLite, which checks it against the value limit.
void resultBuffer(sqlite3_context* ctx, Buffer b, size_t n)
{
    // SQLite's limit counts a text's terminating NUL, which SQLite's own check does not.
    if (n >= size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    sqlite3_result_text64(ctx, b.release(), n, sqlite3_free, SQLITE_UTF8);
}

struct Text {
    const unsigned char* s = nullptr;
    size_t n = 0;
};

// An argument's text; false for NULL.
bool textArg(sqlite3_value* v, Text& t)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    t.s = sqlite3_value_text(v);
    t.n = size_t(sqlite3_value_bytes(v));
    return t.s != nullptr;
}

// The length of the UTF-8 character at s[i] (1 for a stray byte), cut at n.
size_t charLength(const unsigned char* s, size_t i, size_t n)
{
    const unsigned char c = s[i];
    size_t len = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (len > n - i)
        len = n - i;
    for (size_t k = 1; k < len; ++k)
        if ((s[i + k] & 0xC0) != 0x80)
            return k;
    return len;
}

// The code point of the character at s[i] of length len.
char32_t codePoint(const unsigned char* s, size_t i, size_t len)
{
    if (len == 1)
        return s[i];
    char32_t c = s[i] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k)
        c = (c << 6) | (s[i + k] & 0x3F);
    return c;
}

size_t putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

size_t charCount(const Text& t)
{
    size_t chars = 0;
    for (size_t i = 0; i < t.n; ++i)
        chars += (t.s[i] & 0xC0) != 0x80;
    return chars;
}

// The byte offset of the character `chars` characters after byte `from` (n past the end).
size_t skipChars(const Text& t, size_t from, size_t chars)
{
    size_t i = from;
    for (; i < t.n && chars > 0; --chars)
        i += charLength(t.s, i, t.n);
    return i;
}

// ---- LIKE and GLOB: one pass over the text that, on a mismatch, takes the last wildcard for
// one more character and tries again. That costs text x pattern at worst, never more, and the
// statement's limit ends it.

// One element of a pattern at byte p: a literal character, one character of any kind, a set
// (GLOB) or a run of any characters.
struct Element {
    enum Kind { Literal, One, Set, Any, Bad } kind;
    size_t at, len;  // the literal's bytes or the set's inside, within the pattern
    size_t next;     // the byte after the element
};

struct LikeSyntax {
    static constexpr bool glob = false;
    char32_t escape = 0;
    bool hasEscape = false;
};
struct GlobSyntax {
    static constexpr bool glob = true;
};

template <class Syntax>
Element element(const Text& p, size_t i, const Syntax& syntax)
{
    const size_t len = charLength(p.s, i, p.n);
    const unsigned char c = p.s[i];
    if constexpr (Syntax::glob) {
        if (c == '*')
            return {Element::Any, i, 1, i + 1};
        if (c == '?')
            return {Element::One, i, 1, i + 1};
        if (c == '[') {
            // ']' right after '[' (or '[^') belongs to the set
            size_t j = i + 1;
            if (j < p.n && p.s[j] == '^')
                ++j;
            if (j < p.n && p.s[j] == ']')
                ++j;
            while (j < p.n && p.s[j] != ']')
                ++j;
            if (j >= p.n)
                return {Element::Bad, i, 0, p.n};
            return {Element::Set, i + 1, j - i - 1, j + 1};
        }
    } else {
        if (syntax.hasEscape && codePoint(p.s, i, len) == syntax.escape) {
            if (i + len >= p.n)
                return {Element::Bad, i, 0, p.n};
            const size_t l2 = charLength(p.s, i + len, p.n);
            return {Element::Literal, i + len, l2, i + len + l2};
        }
        if (c == '%')
            return {Element::Any, i, 1, i + 1};
        if (c == '_')
            return {Element::One, i, 1, i + 1};
    }
    return {Element::Literal, i, len, i + len};
}

// GLOB's [...]: characters and ranges a-z, '^' first for the complement.
bool inSet(const Text& p, const Element& e, char32_t c)
{
    size_t i = e.at, end = e.at + e.len;
    bool negate = false;
    if (i < end && p.s[i] == '^') {
        negate = true;
        ++i;
    }
    bool found = false;
    char32_t prev = 0;
    bool hasPrev = false;
    while (i < end) {
        const size_t len = charLength(p.s, i, end);
        const char32_t x = codePoint(p.s, i, len);
        if (x == '-' && hasPrev && i + 1 < end) {
            const size_t l2 = charLength(p.s, i + 1, end);
            const char32_t hi = codePoint(p.s, i + 1, l2);
            found = found || (c >= prev && c <= hi);
            i += 1 + l2;
            hasPrev = false;
            continue;
        }
        found = found || c == x;
        prev = x;
        hasPrev = true;
        i += len;
    }
    return found != negate;
}

// Whether the element matches the text's character at t (of length len).
bool matchesOne(const Text& p, const Element& e, const Text& t, size_t at, size_t len)
{
    switch (e.kind) {
    case Element::One:
        return true;
    case Element::Literal:
        return e.len == len && std::memcmp(p.s + e.at, t.s + at, len) == 0;
    case Element::Set:
        return inSet(p, e, codePoint(t.s, at, len));
    default:
        return false;
    }
}

enum class Match { No, Yes, Cancelled };

template <class Syntax>
Match patternMatch(const Text& p, const Text& t, const Syntax& syntax, Deadline& deadline)
{
    size_t pi = 0, ti = 0;
    bool starred = false;
    size_t starP = 0, starT = 0;  // the pattern after the last run of any, the text it starts at
    while (ti < t.n) {
        if (deadline.passed())
            return Match::Cancelled;
        if (pi < p.n) {
            const Element e = element(p, pi, syntax);
            if (e.kind == Element::Bad)
                return Match::No;
            if (e.kind == Element::Any) {
                starred = true;
                starP = e.next;
                starT = ti;
                pi = e.next;
                continue;
            }
            const size_t len = charLength(t.s, ti, t.n);
            if (matchesOne(p, e, t, ti, len)) {
                pi = e.next;
                ti += len;
                continue;
            }
        }
        if (!starred)
            return Match::No;
        starT += charLength(t.s, starT, t.n);
        ti = starT;
        pi = starP;
    }
    while (pi < p.n) {
        const Element e = element(p, pi, syntax);
        if (e.kind != Element::Any)
            return Match::No;
        pi = e.next;
    }
    return Match::Yes;
}

template <class Syntax>
void resultMatch(sqlite3_context* ctx, const Text& pattern, const Text& text, const Syntax& syntax)
{
    Deadline deadline(ctx);
    switch (patternMatch(pattern, text, syntax, deadline)) {
    case Match::Cancelled: cancelled(ctx); break;
    case Match::Yes: sqlite3_result_int(ctx, 1); break;
    case Match::No: sqlite3_result_int(ctx, 0); break;
    }
}

// like(pattern, text[, escape]): "text LIKE pattern [ESCAPE escape]", case-sensitive.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Text pattern, text, escape;
    if (!textArg(argv[0], pattern) || !textArg(argv[1], text) || (argc > 2 && !textArg(argv[2], escape))) {
        sqlite3_result_null(ctx);
        return;
    }
    LikeSyntax syntax;
    if (argc > 2) {
        if (escape.n == 0 || charLength(escape.s, 0, escape.n) != escape.n) {
            sqlite3_result_error(ctx, "ORA-01425: escape character must be character string of length 1", -1);
            return;
        }
        syntax.hasEscape = true;
        syntax.escape = codePoint(escape.s, 0, escape.n);
    }
    resultMatch(ctx, pattern, text, syntax);
}

// glob(pattern, text): "text GLOB pattern".
void fnGlob(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Text pattern, text;
    if (!textArg(argv[0], pattern) || !textArg(argv[1], text)) {
        sqlite3_result_null(ctx);
        return;
    }
    resultMatch(ctx, pattern, text, GlobSyntax{});
}

// ---- INSTR, REPLACE: the C library's linear search

// The first match at or after byte from. The search looks at a window that starts small and
// doubles, so that finding a match costs about the distance to it, not the rest of the text
// (the C library's search, or a checker wrapped around it, may look at all it is given).
const unsigned char* find(const Text& t, size_t from, const Text& needle)
{
    size_t window = 2 * needle.n + 256;
    while (from <= t.n && t.n - from >= needle.n) {
        const size_t len = std::min(window, t.n - from);
        if (const void* hit = memmem(t.s + from, len, needle.s, needle.n))
            return static_cast<const unsigned char*>(hit);
        if (len == t.n - from)
            return nullptr;
        from += len - needle.n + 1;  // a match across the window's end starts in the next one
        window *= 2;
    }
    return nullptr;
}

// A whole number argument as INSTR takes it (truncated), clamped far beyond any text.
long long wholeArg(sqlite3_value* v)
{
    const double d = std::trunc(sqlite3_value_double(v));
    return d > 1e15 ? (long long)1e15 : d < -1e15 ? -(long long)1e15 : (long long)d;
}

// The start of the occurrence-th match at or after byte `from`, searching forward; npos when
// there is none, cancelled set when the limit passed.
size_t findForward(const Text& t, const Text& needle, size_t from, long long occurrence, Deadline& deadline,
                   bool& cancelledOut)
{
    for (;;) {
        const unsigned char* hit = find(t, from, needle);
        if (!hit)
            return std::string::npos;
        const size_t at = size_t(hit - t.s);
        if (--occurrence == 0)
            return at;
        if (deadline.passed(needle.n + (at - from))) {
            cancelledOut = true;
            return std::string::npos;
        }
        from = at + charLength(t.s, at, t.n);
    }
}

// INSTR(text, needle[, position[, occurrence]]): the character position of the occurrence-th
// match (matches may overlap) from `position` on; a negative position counts from the end and
// searches backward. 0 when there is none; NULL for a NULL or empty argument.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Text t, needle;
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    textArg(argv[0], t);
    textArg(argv[1], needle);
    if (t.n == 0 || needle.n == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long position = argc > 2 ? wholeArg(argv[2]) : 1;
    const long long occurrence = argc > 3 ? wholeArg(argv[3]) : 1;
    if (occurrence < 1) {
        const std::string msg = "ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range";
        sqlite3_result_error(ctx, msg.c_str(), -1);
        return;
    }
    if (position == 0) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    Deadline deadline(ctx);
    bool stopped = false;
    size_t at = std::string::npos;
    if (position > 0) {
        at = findForward(t, needle, skipChars(t, 0, size_t(position - 1)), occurrence, deadline, stopped);
    } else {
        // Backward: the same search over both texts reversed. A match may start at most at the
        // position counted from the end.
        const size_t chars = charCount(t);
        if (size_t(-position) > chars) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        const size_t last = skipChars(t, 0, chars - size_t(-position));
        Buffer rt = allocate(ctx, t.n), rn = allocate(ctx, needle.n);
        if (!rt || !rn)
            return;
        std::reverse_copy(t.s, t.s + t.n, rt.get());
        std::reverse_copy(needle.s, needle.s + needle.n, rn.get());
        const Text rtext{reinterpret_cast<const unsigned char*>(rt.get()), t.n};
        const Text rneedle{reinterpret_cast<const unsigned char*>(rn.get()), needle.n};
        if (needle.n <= t.n) {
            const size_t end = std::min(last, t.n - needle.n) + needle.n;  // bytes a match may cover
            const size_t r = findForward(rtext, rneedle, t.n - end, occurrence, deadline, stopped);
            if (r != std::string::npos)
                at = t.n - r - needle.n;
        }
    }
    if (stopped) {
        cancelled(ctx);
        return;
    }
    const long long result = at == std::string::npos ? 0 : (long long)charCount(Text{t.s, at}) + 1;
    sqlite3_result_int64(ctx, result);
}

// Copies text to out with every match of search replaced; the size of the result, or npos when
// the limit passed. Without out only counts.
size_t replaceInto(const Text& t, const Text& search, const Text& with, char* out, Deadline& deadline)
{
    size_t size = 0, from = 0;
    while (const unsigned char* hit = find(t, from, search)) {
        const size_t at = size_t(hit - t.s);
        if (out) {
            std::memcpy(out + size, t.s + from, at - from);
            if (with.n)
                std::memcpy(out + size + (at - from), with.s, with.n);
        }
        size += at - from + with.n;
        if (deadline.passed(at - from + search.n))
            return std::string::npos;
        from = at + search.n;
    }
    if (out)
        std::memcpy(out + size, t.s + from, t.n - from);
    return size + (t.n - from);
}

// REPLACE(text, search[, replacement]): every match of search replaced; a NULL or empty
// replacement removes it, a NULL or empty search leaves the text as it is.
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Text t, search, with;
    if (!textArg(argv[0], t)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!textArg(argv[1], search) || search.n == 0 || !find(t, 0, search)) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    if (argc > 2)
        textArg(argv[2], with);
    Deadline deadline(ctx);
    // a result no longer than the text is built at once; a longer one is measured first
    size_t size = with.n <= search.n ? t.n : replaceInto(t, search, with, nullptr, deadline);
    if (size == std::string::npos) {
        cancelled(ctx);
        return;
    }
    // SQLite's limit counts a text's terminating NUL.
    if (size >= size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    Buffer out = allocate(ctx, size);
    if (!out)
        return;
    size = replaceInto(t, search, with, out.get(), deadline);
    if (size == std::string::npos)
        cancelled(ctx);
    else if (size == 0)
        sqlite3_result_null(ctx);  // '' is NULL
    else
        resultBuffer(ctx, std::move(out), size);
}

// ---- SUBSTR, UPPER, LOWER: one pass each

// SUBSTR(text, position[, length]) on characters: position 0 is 1, a negative one counts from
// the end; NULL when nothing is left.
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    Text t;
    textArg(argv[0], t);
    // positions past the text's ends read as the nearest end (a double beyond 64 bits too)
    const long long pos = (long long)std::clamp(std::trunc(sqlite3_value_double(argv[1])), -9.0e18, 9.0e18);
    long long start = pos - 1;
    if (pos <= 0) {
        const long long chars = (long long)charCount(t);
        start = pos == 0 ? 0 : chars + pos;
    }
    if (start < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const size_t b = skipChars(t, 0, size_t(start));
    if (b >= t.n) {
        sqlite3_result_null(ctx);
        return;
    }
    size_t e = t.n;
    if (argc > 2) {
        const double l = std::trunc(sqlite3_value_double(argv[2]));
        if (l < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        if (l < double(t.n))
            e = skipChars(t, b, size_t(l));
    }
    sqlite3_result_text64(ctx, reinterpret_cast<const char*>(t.s) + b, e - b, SQLITE_TRANSIENT, SQLITE_UTF8);
}

// UPPER and LOWER, a character at a time (Unicode's simple case mapping, as Oracle's UPPER and
// LOWER do: 'ß' stays 'ß').
template <bool Upper>
void fnCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Text t;
    if (!textArg(argv[0], t)) {
        sqlite3_result_null(ctx);
        return;
    }
    // a character's other case takes at most one byte more than it (U+023F, 2 bytes -> U+2C7E, 3)
    Buffer out = allocate(ctx, t.n + t.n / 2 + 4);
    if (!out)
        return;
    char* o = out.get();
    for (size_t i = 0; i < t.n;) {
        const unsigned char c = t.s[i];
        if (c < 0x80) {
            *o++ = char(Upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c));
            ++i;
            continue;
        }
        const size_t len = charLength(t.s, i, t.n);
        const char32_t cp = codePoint(t.s, i, len);
        const char32_t mapped = Upper ? QChar::toUpper(cp) : QChar::toLower(cp);
        if (len == 1 || mapped == cp || cp > 0x10FFFF) {
            std::memcpy(o, t.s + i, len);  // a stray byte or a character of no other case stays
            o += len;
        } else {
            o += putUtf8(o, mapped);
        }
        i += len;
    }
    const size_t size = size_t(o - out.get());
    resultBuffer(ctx, std::move(out), size);
}

// TRIM, LTRIM, RTRIM (sides: 1 the start, 2 the end, 3 both): the characters of the set (a space
// without one) cut off; what is left empty is NULL, as '' is.
template <int Sides>
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    const unsigned char* s = sqlite3_value_text(argv[0]);
    const size_t n = size_t(sqlite3_value_bytes(argv[0]));
    // a character as its bytes (UTF-8, at most 4) in one key, for a sorted set
    auto key = [](const unsigned char* p, size_t len) {
        uint64_t k = len;
        for (size_t i = 0; i < len; ++i)
            k = k << 8 | p[i];
        return k;
    };
    // On SQLite's heap: a set of 16 MB takes 8 bytes a character here, inside the heap limit.
    std::vector<uint64_t, SqliteAllocator<uint64_t>> set;
    try {
        if (argc > 1) {
            const unsigned char* t = sqlite3_value_text(argv[1]);
            const size_t m = size_t(sqlite3_value_bytes(argv[1]));
            size_t chars = 0;
            for (size_t i = 0; i < m; ++chars)
                i += charLength(t, i, m);
            set.reserve(chars);
            for (size_t i = 0; i < m;) {
                const size_t l = charLength(t, i, m);
                set.push_back(key(t + i, l));
                i += l;
            }
            std::sort(set.begin(), set.end());
            set.erase(std::unique(set.begin(), set.end()), set.end());
        } else {
            set.push_back(key(reinterpret_cast<const unsigned char*>(" "), 1));
        }
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    auto inSet = [&set](uint64_t k) { return std::binary_search(set.begin(), set.end(), k); };
    size_t b = 0, e = n;
    if (Sides & 1)
        for (size_t l; b < e && inSet(key(s + b, l = charLength(s, b, e)));)
            b += l;
    if (Sides & 2)
        while (e > b) {
            size_t k = e - 1;
            while (k > b && e - k < 4 && (s[k] & 0xC0) == 0x80)
                --k;
            if (!inSet(key(s + k, e - k)))
                break;
            e = k;
        }
    if (b == e)
        sqlite3_result_null(ctx);  // '' is NULL
    else
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(s) + b, int(e - b), SQLITE_TRANSIENT);
}

// ORA_TRIM(s, c, sides): TRIM([LEADING | TRAILING | BOTH] c FROM s), c one character.
void fnTrimCharacter(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* c = sqlite3_value_text(argv[1]);
    const size_t n = size_t(sqlite3_value_bytes(argv[1]));
    if (!c || n == 0) {
        sqlite3_result_null(ctx);  // '' is NULL
        return;
    }
    if (charLength(c, 0, n) != n) {
        sqlite3_result_error(ctx, "ORA-30001: trim set should have only one character", -1);
        return;
    }
    switch (sqlite3_value_int(argv[2])) {
    case 1: fnTrim<1>(ctx, 2, argv); break;
    case 2: fnTrim<2>(ctx, 2, argv); break;
    default: fnTrim<3>(ctx, 2, argv); break;
    }
}

} // namespace

void registerTextFunctions(sqlite3* db, FunctionHost* h)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Def {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Def defs[] = {
        {"LIKE", 2, fnLike},       {"LIKE", 3, fnLike},       {"GLOB", 2, fnGlob},
        {"INSTR", 2, fnInstr},     {"INSTR", 3, fnInstr},     {"INSTR", 4, fnInstr},
        {"REPLACE", 2, fnReplace}, {"REPLACE", 3, fnReplace}, {"SUBSTR", 2, fnSubstr},
        {"SUBSTR", 3, fnSubstr},   {"UPPER", 1, fnCase<true>}, {"LOWER", 1, fnCase<false>},
        {"TRIM", 1, fnTrim<3>},    {"ORA_TRIM", 3, fnTrimCharacter}, {"LTRIM", 1, fnTrim<1>},
        {"LTRIM", 2, fnTrim<1>},   {"RTRIM", 1, fnTrim<2>},   {"RTRIM", 2, fnTrim<2>},
    };
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, pure, h, d.fn, nullptr, nullptr, nullptr);
}

} // namespace db::detail
