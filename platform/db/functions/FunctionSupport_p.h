#pragma once
// What the SQL functions share (TextFunctions.cpp and the files of each family): the statement's
// time limit looked at as a function works, buffers on SQLite's heap (inside the engine's memory
// limit), and a text argument read as UTF-8 characters. Internal to the engine.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/Dialect.h"

#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace db::detail {

inline FunctionHost* host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx)); }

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

inline void cancelled(sqlite3_context* ctx)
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
inline Buffer allocate(sqlite3_context* ctx, size_t n)
{
    Buffer b(static_cast<char*>(sqlite3_malloc64(n ? n : 1)));
    if (!b)
        sqlite3_result_error_nomem(ctx);
    return b;
}

// Hands a built text to SQLite, which checks it against the value limit.
inline void resultBuffer(sqlite3_context* ctx, Buffer b, size_t n)
{
    // SQLite's limit counts a text's terminating NUL, which SQLite's own check does not.
    if (n >= size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))) {
        resultTooLong(ctx);
        return;
    }
    sqlite3_result_text64(ctx, b.release(), n, sqlite3_free, SQLITE_UTF8);
}

struct Text {
    const unsigned char* s = nullptr;
    size_t n = 0;
};

// An argument's text; false for NULL.
inline bool textArg(sqlite3_value* v, Text& t)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    t.s = sqlite3_value_text(v);
    t.n = size_t(sqlite3_value_bytes(v));
    return t.s != nullptr;
}

// The length of the UTF-8 character at s[i] (1 for a stray byte), cut at n.
inline size_t charLength(const unsigned char* s, size_t i, size_t n)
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
inline char32_t codePoint(const unsigned char* s, size_t i, size_t len)
{
    if (len == 1)
        return s[i];
    char32_t c = s[i] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k)
        c = (c << 6) | (s[i + k] & 0x3F);
    return c;
}

inline size_t putUtf8(char* out, char32_t c)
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

inline size_t charCount(const Text& t)
{
    size_t chars = 0;
    for (size_t i = 0; i < t.n; ++i)
        chars += (t.s[i] & 0xC0) != 0x80;
    return chars;
}

// The byte offset of the character `chars` characters after byte `from` (n past the end).
inline size_t skipChars(const Text& t, size_t from, size_t chars)
{
    size_t i = from;
    for (; i < t.n && chars > 0; --chars)
        i += charLength(t.s, i, t.n);
    return i;
}

// An argument's text as Oracle converts it: a number as Oracle writes it (".5", "-3"), store
// holding that text. False for NULL and ''. Throws NumberError for a double beyond NUMBER.
inline bool oracleText(sqlite3_value* v, Text& t, std::string& store)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        store = std::to_string(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        store = numberText(sqlite3_value_double(v));
        break;
    default:
        return textArg(v, t) && t.n > 0;
    }
    t.s = reinterpret_cast<const unsigned char*>(store.data());
    t.n = store.size();
    return true;
}

// A number argument cut to its whole part, as a double (a count or a code); false for NULL and
// ''. Throws NumberError (ORA-01722) for a text that is no number.
inline bool wholeNumberArg(sqlite3_value* v, double& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out = double(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        out = std::trunc(sqlite3_value_double(v));
        return true;
    default: {
        Decimal d;
        if (!numberArg(v, d))
            return false;
        out = std::trunc(d.toDouble());
        return true;
    }
    }
}

// Days since 1970-01-01 of a date on the proleptic Gregorian calendar.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The date of a day counted from 1970-01-01, the other way round from daysFromCivil.
struct CivilDay {
    long long y;
    unsigned m, d;
};

constexpr CivilDay civilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {(long long)yoe + era * 400 + (m <= 2), m, d};
}

[[noreturn]] inline void yearOutOfRange()
{
    throw NumberError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
}

// One row of a table of scalar SQL functions: the name, the count of arguments (-1: any), the
// SQLITE_ flags and the function.
struct ScalarDef {
    const char* name;
    int args;
    int flags;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// Registers every function of the table, each with `app` as its user data.
template <size_t N>
void registerScalars(sqlite3* db, void* app, const ScalarDef (&defs)[N])
{
    for (const ScalarDef& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, d.flags, app, d.fn, nullptr, nullptr, nullptr);
}

// One row of a table of scalar SQL functions that share their flags.
struct NamedScalar {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

template <size_t N>
void registerScalars(sqlite3* db, void* app, int flags, const NamedScalar (&defs)[N])
{
    for (const NamedScalar& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, flags, app, d.fn, nullptr, nullptr, nullptr);
}

} // namespace db::detail
