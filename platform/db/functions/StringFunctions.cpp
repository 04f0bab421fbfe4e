// The character functions beside TextFunctions.cpp's: LPAD, RPAD, TRIM, LTRIM, RTRIM, INITCAP,
// TRANSLATE, CHR and ASCII, on UTF-8 characters. A number argument reads as Oracle's text of it (".5"); NULL or ''
// in any argument gives NULL, and so does an empty result. Each is linear in what it reads and
// writes, builds on SQLite's heap and looks at the statement's limit as it goes.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/functions/FunctionSupport_p.h"
#include "platform/db/limits/SqliteAllocator.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace db::detail {

namespace {

// ---- LPAD, RPAD

// LPAD(s, n[, pad]) and RPAD(s, n[, pad]): s padded with copies of pad (a blank without one) to
// n characters on the left (right), or cut to its first n characters; NULL for n < 1.
template <bool Left>
void fnPad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        std::string sStore, padStore;
        Text s, pad{reinterpret_cast<const unsigned char*>(" "), 1};
        double n = 0;
        if (!oracleText(argv[0], s, sStore) || !wholeNumberArg(argv[1], n) ||
            (argc > 2 && !oracleText(argv[2], pad, padStore)) || n < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        const size_t limit = size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
        if (n >= double(limit)) {  // every character takes a byte at least
            resultTooLong(ctx);
            return;
        }
        const size_t want = size_t(n);
        const size_t have = charCount(s);
        if (have >= want) {
            const size_t end = skipChars(s, 0, want);
            sqlite3_result_text64(ctx, reinterpret_cast<const char*>(s.s), end, SQLITE_TRANSIENT, SQLITE_UTF8);
            return;
        }
        // the pad: whole copies, then the first characters of one more
        const size_t padChars = charCount(pad);
        const size_t missing = want - have;
        const size_t copies = missing / padChars;
        const size_t partBytes = skipChars(pad, 0, missing % padChars);
        const double size = double(copies) * double(pad.n) + double(partBytes) + double(s.n);
        if (size >= double(limit)) {
            resultTooLong(ctx);
            return;
        }
        Buffer out = allocate(ctx, size_t(size));
        if (!out)
            return;
        char* o = out.get();
        if (!Left) {
            std::memcpy(o, s.s, s.n);
            o += s.n;
        }
        Deadline deadline(ctx);
        for (size_t k = 0; k < copies; ++k) {
            std::memcpy(o, pad.s, pad.n);
            o += pad.n;
            if (deadline.passed(pad.n)) {
                cancelled(ctx);
                return;
            }
        }
        std::memcpy(o, pad.s, partBytes);
        o += partBytes;
        if (Left) {
            std::memcpy(o, s.s, s.n);
            o += s.n;
        }
        resultBuffer(ctx, std::move(out), size_t(o - out.get()));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- TRIM, LTRIM, RTRIM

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

// ---- INITCAP

// INITCAP(s): the first letter of each word in upper case, the others in lower case; a word is
// a run of letters and digits (any other character ends it).
void fnInitcap(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        std::string store;
        Text t;
        if (!oracleText(argv[0], t, store)) {
            sqlite3_result_null(ctx);
            return;
        }
        // a character's other case takes at most one byte more than it (U+023F, 2 bytes -> U+2C7E, 3)
        Buffer out = allocate(ctx, t.n + t.n / 2 + 4);
        if (!out)
            return;
        char* o = out.get();
        bool inWord = false;
        Deadline deadline(ctx);
        for (size_t i = 0; i < t.n;) {
            const size_t len = charLength(t.s, i, t.n);
            const char32_t cp = codePoint(t.s, i, len);
            const bool alnum = cp < 0x80 ? (cp >= '0' && cp <= '9') || ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z')
                                         : len > 1 && QChar::isLetterOrNumber(cp);
            const char32_t mapped = !alnum ? cp : inWord ? QChar::toLower(cp) : QChar::toUpper(cp);
            inWord = alnum;
            if (mapped == cp || cp > 0x10FFFF || (len == 1 && cp >= 0x80)) {
                std::memcpy(o, t.s + i, len);  // a stray byte or a character of no other case stays
                o += len;
            } else {
                o += putUtf8(o, mapped);
            }
            i += len;
            if (deadline.passed()) {
                cancelled(ctx);
                return;
            }
        }
        resultBuffer(ctx, std::move(out), size_t(o - out.get()));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- TRANSLATE

// TRANSLATE(s, from, to): each character of s found in from replaced by the character at the
// same place in to, or removed where to is shorter; the first place of a character in from
// counts. NULL when any argument is NULL (a to of '' too).
void fnTranslate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        std::string sStore, fromStore, toStore;
        Text s, from, to;
        if (!oracleText(argv[0], s, sStore) || !oracleText(argv[1], from, fromStore) ||
            !oracleText(argv[2], to, toStore)) {
            sqlite3_result_null(ctx);
            return;
        }
        // from's characters with what they become (npos: removed), sorted by character, the
        // first place of each kept; on SQLite's heap, inside its limit
        struct Entry {
            char32_t c;
            uint32_t place;
            size_t at, len;  // in to; len 0: removed
        };
        std::vector<Entry, SqliteAllocator<Entry>> map;
        map.reserve(charCount(from));
        size_t j = 0;
        for (size_t i = 0; i < from.n;) {
            const size_t len = charLength(from.s, i, from.n);
            Entry e{codePoint(from.s, i, len), uint32_t(map.size()), 0, 0};
            if (j < to.n) {
                e.at = j;
                e.len = charLength(to.s, j, to.n);
                j += e.len;
            }
            map.push_back(e);
            i += len;
        }
        std::stable_sort(map.begin(), map.end(), [](const Entry& a, const Entry& b) { return a.c < b.c; });
        map.erase(std::unique(map.begin(), map.end(), [](const Entry& a, const Entry& b) { return a.c == b.c; }),
                  map.end());
        // measured first, then built: a character may become one of more bytes
        Deadline deadline(ctx);
        const auto pass = [&](char* o) -> size_t {
            size_t size = 0;
            for (size_t i = 0; i < s.n;) {
                const size_t len = charLength(s.s, i, s.n);
                const char32_t c = codePoint(s.s, i, len);
                const auto it = std::lower_bound(map.begin(), map.end(), c,
                                                 [](const Entry& e, char32_t v) { return e.c < v; });
                const unsigned char* from = it == map.end() || it->c != c ? s.s + i : to.s + it->at;
                const size_t n = it == map.end() || it->c != c ? len : it->len;
                if (o)
                    std::memcpy(o + size, from, n);
                size += n;
                i += len;
                if (deadline.passed(8))
                    return std::string::npos;
            }
            return size;
        };
        const size_t size = pass(nullptr);
        if (size == std::string::npos) {
            cancelled(ctx);
            return;
        }
        if (size >= size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))) {
            resultTooLong(ctx);
            return;
        }
        Buffer out = allocate(ctx, size);
        if (!out)
            return;
        if (pass(out.get()) == std::string::npos) {
            cancelled(ctx);
            return;
        }
        if (size == 0)
            sqlite3_result_null(ctx);  // '' is NULL
        else
            resultBuffer(ctx, std::move(out), size);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

// ---- CHR, ASCII: a character as the number of its bytes in the database's character set
// (UTF-8), most significant first, as Oracle's are

// CHR(n): the character whose UTF-8 bytes make n; n below 256 is one byte.
void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        double n = 0;
        if (!wholeNumberArg(argv[0], n)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (n < 0 || n > 4294967295.0) {
            const std::string msg = "ORA-01428: argument '" + Decimal::fromDouble(n).text() + "' is out of range";
            sqlite3_result_error(ctx, msg.c_str(), -1);
            return;
        }
        const auto v = uint32_t(n);
        char b[4];
        int len = 0;
        for (int shift = 24; shift >= 0; shift -= 8)
            if (const auto byte = char((v >> shift) & 0xFF); byte || len || shift == 0)
                b[len++] = byte;
        sqlite3_result_text(ctx, b, len, SQLITE_TRANSIENT);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ASCII(s): the number CHR takes for the first character of s.
void fnAscii(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        std::string store;
        Text t;
        if (!oracleText(argv[0], t, store)) {
            sqlite3_result_null(ctx);
            return;
        }
        const size_t len = charLength(t.s, 0, t.n);
        int64_t v = 0;
        for (size_t k = 0; k < len; ++k)
            v = v << 8 | t.s[k];
        sqlite3_result_int64(ctx, v);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerStringFunctions(sqlite3* db, FunctionHost* h)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const NamedScalar defs[] = {
        {"LPAD", 2, fnPad<true>},  {"LPAD", 3, fnPad<true>},     {"RPAD", 2, fnPad<false>},
        {"RPAD", 3, fnPad<false>}, {"INITCAP", 1, fnInitcap},    {"TRANSLATE", 3, fnTranslate},
        {"CHR", 1, fnChr},         {"ASCII", 1, fnAscii},         {"TRIM", 1, fnTrim<3>},
        {"ORA_TRIM", 3, fnTrimCharacter}, {"LTRIM", 1, fnTrim<1>}, {"LTRIM", 2, fnTrim<1>},
        {"RTRIM", 1, fnTrim<2>},   {"RTRIM", 2, fnTrim<2>},
    };
    registerScalars(db, h, pure, defs);
}

} // namespace db::detail
