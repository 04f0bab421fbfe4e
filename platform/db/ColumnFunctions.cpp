// The functions that store and compare values as their columns declare them: ORA_STORE (a value
// written to a column), ORA_NUM (a character value compared with a NUMBER column).
#include "platform/db/Decimal.h"
#include "platform/db/Dialect.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace db::detail {

namespace {

// "N5,2" -> 5 and 2; "N" -> none.
bool numberSpec(std::string_view spec, int& precision, int& scale)
{
    if (spec.size() < 2)
        return false;
    const char* p = spec.data() + 1;
    const char* end = spec.data() + spec.size();
    auto r = std::from_chars(p, end, precision);
    scale = 0;
    if (r.ptr < end && *r.ptr == ',')
        std::from_chars(r.ptr + 1, end, scale);
    return true;
}

int wholeDigits(int64_t v)
{
    int n = 1;
    for (uint64_t u = v < 0 ? 0 - uint64_t(v) : uint64_t(v); u >= 10; u /= 10)
        ++n;
    return n;
}

void storeNumber(sqlite3_context* ctx, sqlite3_value* v, std::string_view spec)
{
    int precision = 0, scale = 0;
    const bool scaled = numberSpec(spec, precision, scale);
    if (sqlite3_value_type(v) == SQLITE_INTEGER &&
        (!scaled || (scale >= 0 && wholeDigits(sqlite3_value_int64(v)) <= precision - scale))) {
        sqlite3_result_value(ctx, v);
        return;
    }
    Decimal d;
    if (!numberArg(v, d)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (scaled) {
        d = d.rounded(scale);
        const int whole = d.sign() == 0 ? 0 : d.digits() + d.exponent();
        if (whole > precision - scale)
            throw NumberError("ORA-01438: value larger than specified precision allowed for this column");
    }
    resultNumber(ctx, d);
}

// A text column's value: a number as Oracle writes it, at most n bytes, CHAR blank-padded.
void storeText(sqlite3_context* ctx, sqlite3_value* v, std::string_view spec, sqlite3_value* column)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_BLOB) {
        sqlite3_result_value(ctx, v);
        return;
    }
    int n = 0;
    std::from_chars(spec.data() + 1, spec.data() + spec.size(), n);
    n = std::max(n, 0);
    std::string text;
    if (type == SQLITE_INTEGER)
        text = std::to_string(sqlite3_value_int64(v));
    else if (type == SQLITE_FLOAT)
        text = numberText(sqlite3_value_double(v));
    else
        text.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
    if (text.size() > size_t(n)) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(column));
        const std::string msg = "ORA-12899: value too large for column " + std::string(name ? name : "") +
                                " (actual: " + std::to_string(text.size()) + ", maximum: " + std::to_string(n) + ")";
        sqlite3_result_error(ctx, msg.c_str(), -1);
        return;
    }
    const bool pad = spec[0] == 'C' && text.size() < size_t(n);
    if (type == SQLITE_TEXT && !pad) {
        sqlite3_result_value(ctx, v);
        return;
    }
    if (pad)
        text.append(size_t(n) - text.size(), ' ');
    sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// ORA_STORE(value, spec, column): the value as the column stores it. spec: "N[p,s]" a NUMBER
// (rounded half away from zero to s places; ORA-01438 past p digits; a text read as a number or
// ORA-01722), "Vn" a VARCHAR2 and "Cn" a CHAR of n bytes (ORA-12899 past them; CHAR
// blank-padded), "D" a DATE (a number refused with ORA-00932; TO_DATE reads a text). column
// names the column in the error ("OWNER"."TABLE"."COLUMN").
void fnStore(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0)) {
        sqlite3_result_null(ctx);  // '' is NULL
        return;
    }
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const std::string_view spec(s ? s : "", s ? size_t(sqlite3_value_bytes(argv[1])) : 0);
    try {
        if (!spec.empty() && spec[0] == 'N')
            storeNumber(ctx, v, spec);
        else if (!spec.empty() && (spec[0] == 'V' || spec[0] == 'C'))
            storeText(ctx, v, spec, argv[2]);
        else if (!spec.empty() && spec[0] == 'D' && (type == SQLITE_INTEGER || type == SQLITE_FLOAT))
            sqlite3_result_error(ctx, "ORA-00932: inconsistent datatypes: expected DATE got NUMBER", -1);
        else
            sqlite3_result_value(ctx, v);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ORA_NUM(value): a character value compared with a NUMBER column, read as a number (ORA-01722
// for a text that is none); a number as it is.
void fnNum(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    try {
        Decimal d;
        if (!numberArg(argv[0], d))
            sqlite3_result_null(ctx);
        else
            resultNumber(ctx, d);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerColumnFunctions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "ORA_STORE", 3, pure, nullptr, fnStore, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_NUM", 1, pure, nullptr, fnNum, nullptr, nullptr, nullptr);
}

} // namespace db::detail
