// The dialect's text functions that work on a whole value: LIKE, GLOB, INSTR, REPLACE, SUBSTR,
// UPPER and LOWER, registered over SQLite's own. A value holds up to 16 MB and SQLite looks at
// the statement's time limit only between its steps, so every function here is either linear in
// its arguments or looks at the limit as it goes and ends with ORA-01013 once it has passed. What
// a function builds comes from SQLite's heap, inside the engine's memory limit.
#include "platform/db/limits/SqliteAllocator.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/functions/FunctionSupport_p.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace db::detail {

namespace {

// ---- The C library's linear search (LIKE, GLOB, INSTR, REPLACE)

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

// The first byte c at or after from, in windows that double likewise.
const unsigned char* findByte(const Text& t, size_t from, unsigned char c)
{
    for (size_t window = 256; from < t.n; window *= 2) {
        const size_t len = std::min(window, t.n - from);
        if (const void* hit = std::memchr(t.s + from, c, len))
            return static_cast<const unsigned char*>(hit);
        from += len;
    }
    return nullptr;
}

// ---- LIKE and GLOB: the pattern is decoded once into elements (runs of literal characters,
// one character of any kind, GLOB's sets, runs of any characters). Between two runs of any, a
// part of the pattern matches a fixed number of characters, so it matches where it is first
// found (the earliest place leaves the most text to the rest): a part that starts with literal
// characters is searched for with the C library's search. The part after the last run of any is
// anchored at the text's end. A set answers in constant time. The work can still be text x
// pattern (a part found again at every character), counted as it is done, so that the
// statement's limit ends it.

template <class T>
using HeapVector = std::vector<T, SqliteAllocator<T>>;
using HeapString = std::basic_string<char, std::char_traits<char>, SqliteAllocator<char>>;

// The number of bytes a character whose first byte is c has in valid UTF-8 (1 for a stray byte).
size_t nominalLength(unsigned char c) { return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// GLOB's [...]: characters and ranges a-z, '^' first for the complement. ASCII in a bitmap, the
// other characters as sorted disjoint ranges.
struct CharSet {
    bool negate = false;
    uint64_t ascii[2] = {0, 0};
    HeapVector<std::pair<char32_t, char32_t>> ranges;

    void add(char32_t lo, char32_t hi)
    {
        if (lo > hi)
            return;
        for (; lo < 128 && lo <= hi; ++lo)
            ascii[lo >> 6] |= uint64_t(1) << (lo & 63);
        if (lo <= hi)
            ranges.emplace_back(lo, hi);
    }
    void seal()
    {
        if (ranges.size() < 2)
            return;
        std::sort(ranges.begin(), ranges.end());
        size_t k = 0;
        for (size_t i = 1; i < ranges.size(); ++i) {
            if (ranges[i].first <= ranges[k].second + 1)
                ranges[k].second = std::max(ranges[k].second, ranges[i].second);
            else
                ranges[++k] = ranges[i];
        }
        ranges.resize(k + 1);
    }
    bool contains(char32_t c) const
    {
        bool found;
        if (c < 128) {
            found = (ascii[c >> 6] >> (c & 63)) & 1;
        } else {
            auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                       [](char32_t x, const std::pair<char32_t, char32_t>& r) { return x < r.first; });
            found = it != ranges.begin() && c <= std::prev(it)->second;
        }
        return found != negate;
    }
};

struct Element {
    // Run: literal bytes of whole characters; Char: one literal character cut short in the
    // pattern (compared with the text's character as it is cut there); One: `count` characters
    // of any kind; Set: one character of sets[at]; Any: a run of any characters.
    enum Kind : uint8_t { Run, Char, One, Set, Any } kind;
    uint32_t at = 0;     // Run, Char: the bytes within the literal buffer; Set: the set's index
    uint32_t len = 0;    // Run, Char: bytes
    uint32_t count = 0;  // the characters the element matches
};

struct LikeSyntax {
    static constexpr bool glob = false;
    static constexpr unsigned char any = '%', one = '_';
    char32_t escape = 0;
    bool hasEscape = false;
};
struct GlobSyntax {
    static constexpr bool glob = true;
    static constexpr unsigned char any = '*', one = '?';
};

struct Pattern {
    bool bad = false;  // a set never closed: nothing matches
    bool badEscape = false;  // an escape not followed by %, _ or itself: ORA-01424
    // A pattern of one literal run ('ab'), or one followed by a run of any ('ab%'): a text
    // matches when it is the run, or begins with it; no search, no limit to look at.
    enum Shape : uint8_t { General, Exact, Prefix } shape = General;
    bool hasEscape = false;
    char32_t escape = 0;
    HeapVector<Element> elements;
    HeapString literal;
    HeapVector<CharSet> sets;

    void literalChar(const unsigned char* s, size_t i, size_t len)
    {
        const bool whole = len == nominalLength(s[i]);
        if (whole && !elements.empty() && elements.back().kind == Element::Run) {
            elements.back().len += uint32_t(len);
            ++elements.back().count;
        } else {
            elements.push_back({whole ? Element::Run : Element::Char, uint32_t(literal.size()), uint32_t(len), 1});
        }
        literal.append(reinterpret_cast<const char*>(s + i), len);
    }
    void one()
    {
        if (!elements.empty() && elements.back().kind == Element::One)
            ++elements.back().count;
        else
            elements.push_back({Element::One, 0, 0, 1});
    }
    void any()
    {
        if (elements.empty() || elements.back().kind != Element::Any)
            elements.push_back({Element::Any, 0, 0, 0});
    }
    // The inside of a set, [i, end) of the pattern.
    void set(const unsigned char* s, size_t i, size_t end)
    {
        CharSet cs;
        if (i < end && s[i] == '^') {
            cs.negate = true;
            ++i;
        }
        char32_t prev = 0;
        bool hasPrev = false;
        while (i < end) {
            const size_t len = charLength(s, i, end);
            const char32_t x = codePoint(s, i, len);
            if (x == '-' && hasPrev && i + 1 < end) {
                const size_t l2 = charLength(s, i + 1, end);
                cs.add(prev, codePoint(s, i + 1, l2));
                i += 1 + l2;
                hasPrev = false;
                continue;
            }
            cs.add(x, x);
            prev = x;
            hasPrev = true;
            i += len;
        }
        cs.seal();
        elements.push_back({Element::Set, uint32_t(sets.size()), 0, 1});
        sets.push_back(std::move(cs));
    }
};

// Decodes a pattern; may throw std::bad_alloc (the engine's memory limit).
template <class Syntax>
void compile(const Text& p, const Syntax& syntax, Pattern& out)
{
    const unsigned char* s = p.s;
    size_t i = 0;
    while (i < p.n) {
        const size_t len = charLength(s, i, p.n);
        const unsigned char c = s[i];
        if constexpr (Syntax::glob) {
            if (c == '[') {
                // ']' right after '[' (or '[^') belongs to the set
                size_t j = i + 1;
                if (j < p.n && s[j] == '^')
                    ++j;
                if (j < p.n && s[j] == ']')
                    ++j;
                while (j < p.n && s[j] != ']')
                    ++j;
                if (j >= p.n) {
                    out.bad = true;
                    return;
                }
                out.set(s, i + 1, j);
                i = j + 1;
                continue;
            }
        } else {
            if (syntax.hasEscape && codePoint(s, i, len) == syntax.escape) {
                const size_t l2 = i + len < p.n ? charLength(s, i + len, p.n) : 0;
                const char32_t x = l2 ? codePoint(s, i + len, l2) : 0;
                if (!l2 || (x != '%' && x != '_' && x != syntax.escape)) {
                    out.badEscape = true;
                    return;
                }
                out.literalChar(s, i + len, l2);
                i += len + l2;
                continue;
            }
        }
        if (c == Syntax::any) {
            out.any();
            ++i;
            continue;
        }
        if (c == Syntax::one) {
            out.one();
            ++i;
            continue;
        }
        out.literalChar(s, i, len);
        i += len;
    }
}

// The start of the character that ends at byte j (> 0), as charLength reads the text from its
// start: a continuation byte belongs to the lead byte at most three bytes before it that reaches
// it, else it is a character of its own.
size_t previousChar(const Text& t, size_t j)
{
    const size_t i = j - 1;
    if ((t.s[i] & 0xC0) != 0x80)
        return i;
    size_t k = i;
    for (int steps = 0; k > 0 && steps < 3 && (t.s[k] & 0xC0) == 0x80; ++steps)
        --k;
    if (t.s[k] >= 0xC0 && k + charLength(t.s, k, t.n) > i)
        return k;
    return i;
}

enum class Match { No, Yes, Cancelled };

class Matcher {
public:
    Matcher(const Pattern& p, const Text& t, Deadline& deadline) : p_(p), t_(t), deadline_(deadline) {}

    Match run()
    {
        if (p_.bad)
            return Match::No;
        const auto& e = p_.elements;
        const size_t n = e.size();
        size_t firstAny = 0;
        while (firstAny < n && e[firstAny].kind != Element::Any)
            ++firstAny;
        size_t pos = 0;
        if (firstAny == n) {
            size_t end;
            return at(0, n, 0, t_.n, end) && end == t_.n ? Match::Yes : Match::No;
        }
        if (!at(0, firstAny, 0, t_.n, pos))
            return Match::No;
        // the part after the last run of any ends at the text's end
        size_t lastAny = n - 1;
        while (e[lastAny].kind != Element::Any)
            --lastAny;
        size_t limit = t_.n;
        if (lastAny + 1 < n) {
            size_t chars = 0;
            for (size_t k = lastAny + 1; k < n; ++k)
                chars += e[k].count;
            for (; chars > 0; --chars) {
                if (limit <= pos)
                    return Match::No;
                limit = previousChar(t_, limit);
            }
            size_t end;
            if (!at(lastAny + 1, n, limit, t_.n, end) || end != t_.n)
                return Match::No;
        }
        // the parts between, each where it is first found
        for (size_t b = firstAny + 1; b < lastAny;) {
            size_t k = b;
            while (e[k].kind != Element::Any)
                ++k;
            const Match m = find(b, k, pos, limit);
            if (m != Match::Yes)
                return m;
            b = k + 1;
        }
        return Match::Yes;
    }

private:
    // Whether elements [b, e) match the text from byte x, within limit; end: where they end.
    bool at(size_t b, size_t e, size_t x, size_t limit, size_t& end)
    {
        for (size_t k = b; k < e; ++k) {
            const Element& el = p_.elements[k];
            switch (el.kind) {
            case Element::Run:
                if (limit - x < el.len || std::memcmp(p_.literal.data() + el.at, t_.s + x, el.len) != 0)
                    return false;
                x += el.len;
                break;
            case Element::Char: {
                if (x >= limit)
                    return false;
                const size_t len = charLength(t_.s, x, t_.n);
                if (len != el.len || std::memcmp(p_.literal.data() + el.at, t_.s + x, len) != 0)
                    return false;
                x += len;
                break;
            }
            case Element::One:
                for (uint32_t c = 0; c < el.count; ++c) {
                    if (x >= limit)
                        return false;
                    x += charLength(t_.s, x, t_.n);
                }
                break;
            case Element::Set: {
                if (x >= limit)
                    return false;
                const size_t len = charLength(t_.s, x, t_.n);
                if (!p_.sets[el.at].contains(codePoint(t_.s, x, len)))
                    return false;
                x += len;
                break;
            }
            case Element::Any:
                return false;
            }
        }
        end = x;
        return x <= limit;
    }

    // Elements [b, e) where first found at or after pos and ending by limit; pos moves past them.
    // A part that starts with a literal run jumps to the run's next occurrence: a run of one byte
    // by the C library's byte search, a longer one by its substring search (linear in the text).
    Match find(size_t b, size_t e, size_t& pos, size_t limit)
    {
        const Element& first = p_.elements[b];
        size_t work = 0;
        for (size_t k = b; k < e; ++k)
            work += p_.elements[k].kind == Element::Run ? p_.elements[k].len : p_.elements[k].count;
        const unsigned char* lit = reinterpret_cast<const unsigned char*>(p_.literal.data());
        const bool search = first.kind == Element::Run && (lit[first.at] & 0xC0) != 0x80;
        const bool shortRun = first.len == 1;
        const unsigned char c0 = search ? lit[first.at] : 0;
        const Text run{lit + first.at, first.len};
        const Text window{t_.s, limit};
        size_t x = pos;
        while (x < limit) {
            if (search && (!shortRun || t_.s[x] != c0)) {
                const unsigned char* hit = shortRun ? findByte(window, x, c0) : db::detail::find(window, x, run);
                if (!hit)
                    return Match::No;
                const size_t h = size_t(hit - t_.s);
                if (deadline_.passed(h - x + (shortRun ? 1 : run.n)))
                    return Match::Cancelled;
                x = h;
            }
            size_t end;
            if (at(b, e, x, limit, end)) {
                pos = end;
                return Match::Yes;
            }
            if (deadline_.passed(work))
                return Match::Cancelled;
            x += search ? 1 : charLength(t_.s, x, t_.n);
        }
        return Match::No;
    }

    const Pattern& p_;
    const Text& t_;
    Deadline& deadline_;
};

struct PatternDrop {
    void operator()(Pattern* p) const
    {
        p->~Pattern();
        sqlite3_free(p);
    }
};
using PatternPtr = std::unique_ptr<Pattern, PatternDrop>;

void dropPattern(void* p) { PatternDrop()(static_cast<Pattern*>(p)); }

// A decoded pattern; null when the engine's memory limit refuses it.
template <class Syntax>
PatternPtr decode(const Text& text, const Syntax& syntax)
{
    void* mem = sqlite3_malloc64(sizeof(Pattern));
    if (!mem)
        return nullptr;
    PatternPtr p(new (mem) Pattern);
    try {
        if constexpr (!Syntax::glob) {
            p->hasEscape = syntax.hasEscape;
            p->escape = syntax.escape;
        }
        compile(text, syntax, *p);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const auto& e = p->elements;
    if (!p->bad && !p->badEscape && !e.empty() && e[0].kind == Element::Run) {
        if (e.size() == 1)
            p->shape = Pattern::Exact;
        else if (e.size() == 2 && e[1].kind == Element::Any)
            p->shape = Pattern::Prefix;
    }
    return p;
}

template <class Syntax>
void resultMatch(sqlite3_context* ctx, const Text& patternText, const Text& text, const Syntax& syntax)
{
    Deadline deadline(ctx);
    if (deadline.passed(patternText.n)) {
        cancelled(ctx);
        return;
    }
    // SQLite keeps the decoded form beside a constant pattern, so that a pattern applied to many
    // rows is decoded once.
    const Pattern* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(ctx, 0));
    if (kept) {
        if constexpr (!Syntax::glob)
            if (kept->hasEscape != syntax.hasEscape || kept->escape != syntax.escape)
                kept = nullptr;
    }
    PatternPtr own;
    if (!kept) {
        own = decode(patternText, syntax);
        if (!own) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    if ((kept ? *kept : *own).badEscape) {
        sqlite3_result_error(ctx, "ORA-01424: missing or illegal character following the escape character", -1);
        return;
    }
    const Match m = Matcher(kept ? *kept : *own, text, deadline).run();
    if (own)
        sqlite3_set_auxdata(ctx, 0, own.release(), dropPattern);
    switch (m) {
    case Match::Cancelled: cancelled(ctx); break;
    case Match::Yes: sqlite3_result_int(ctx, 1); break;
    case Match::No: sqlite3_result_int(ctx, 0); break;
    }
}

// A text against a pattern of one literal run, or one followed by a run of any, decoded for an
// earlier row (SQLite keeps it only while the pattern stays the same); false when the pattern is
// of another shape, or the text is NULL, for the general path to answer.
bool quickMatch(sqlite3_context* ctx, sqlite3_value* textValue)
{
    const Pattern* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!kept || kept->shape == Pattern::General || kept->hasEscape)
        return false;
    const unsigned char* s = sqlite3_value_text(textValue);
    if (!s)
        return false;
    const size_t n = size_t(sqlite3_value_bytes(textValue));
    const Element& run = kept->elements[0];
    const bool fits = kept->shape == Pattern::Exact ? n == run.len : n >= run.len;
    sqlite3_result_int(ctx, fits && std::memcmp(s, kept->literal.data() + run.at, run.len) == 0);
    return true;
}

// like(pattern, text[, escape]): "text LIKE pattern [ESCAPE escape]", case-sensitive.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc == 2 && quickMatch(ctx, argv[1]))
        return;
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
    if (quickMatch(ctx, argv[1]))
        return;
    Text pattern, text;
    if (!textArg(argv[0], pattern) || !textArg(argv[1], text)) {
        sqlite3_result_null(ctx);
        return;
    }
    resultMatch(ctx, pattern, text, GlobSyntax{});
}

// ---- INSTR, REPLACE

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
        resultTooLong(ctx);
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

// ORA_PADDED(s, n): s as a CHAR(n) column compares with it, blank-padded to n bytes (blanks
// beyond n cut off); a value longer than n stays as it is, equal to none of the column's.
void fnPadded(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    size_t bytes = size_t(sqlite3_value_bytes(argv[0]));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const size_t length = size_t(std::max<sqlite3_int64>(sqlite3_value_int64(argv[1]), 0));
    while (bytes > length && s[bytes - 1] == ' ')
        --bytes;
    if (bytes >= length) {
        sqlite3_result_text64(ctx, s, bytes, SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    // SQLite's limit counts a text's terminating NUL.
    if (length >= size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))) {
        resultTooLong(ctx);
        return;
    }
    Buffer out = allocate(ctx, length);
    if (!out)
        return;
    std::memcpy(out.get(), s, bytes);
    std::memset(out.get() + bytes, ' ', length - bytes);
    resultBuffer(ctx, std::move(out), length);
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
        {"ORA_PADDED", 2, fnPadded},
    };
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, pure, h, d.fn, nullptr, nullptr, nullptr);
}

} // namespace db::detail
