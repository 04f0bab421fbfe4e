// BITAND and REMAINDER on exact decimals, with their exact forms (ORA_BITAND_X, ORA_REMAINDER_X:
// a result no double holds as its text).
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"

#include <string>

namespace db::detail {

namespace {

using Int128 = __int128;

// A number cut toward zero to a whole, as a 128-bit two's complement integer (Oracle's range for
// BITAND); ORA-01428 beyond it.
Int128 wholeOf(const Decimal& d)
{
    const Decimal w = d.truncated(0);
    const std::string t = w.fixed(0);
    Int128 v = 0;
    size_t i = t[0] == '-' ? 1 : 0;
    if (t.size() - i > 38)
        throw NumberError("ORA-01428: argument '" + d.text() + "' is out of range");
    for (; i < t.size(); ++i)
        v = v * 10 + (t[i] - '0');
    return t[0] == '-' ? -v : v;
}

Decimal decimalOf(Int128 v)
{
    if (v >= INT64_MIN && v <= INT64_MAX)
        return Decimal::fromInt(int64_t(v));
    const bool negative = v < 0;
    unsigned __int128 u = negative ? (unsigned __int128)0 - (unsigned __int128)v : (unsigned __int128)v;
    std::string digits;
    while (u) {
        digits.insert(digits.begin(), char('0' + int(u % 10)));
        u /= 10;
    }
    return *Decimal::parse((negative ? "-" : "") + digits);
}

// BITAND(a, b): the bits both have, of each cut to a whole number.
template <bool exact>
void fnBitand(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) & sqlite3_value_int64(argv[1]));
            return;
        }
        Decimal a, b;
        if (!numberArg(argv[0], a) || !numberArg(argv[1], b)) {
            sqlite3_result_null(ctx);
            return;
        }
        resultNumber(ctx, decimalOf(wholeOf(a) & wholeOf(b)), exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// REMAINDER(m, n): m - n * N, N the whole number nearest m / n (the even one at a half); exact.
// ORA-01476 for a zero n.
template <bool exact>
void fnRemainder(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Decimal m, n;
        if (!numberArg(argv[0], m) || !numberArg(argv[1], n)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (n.sign() == 0)
            throw NumberError("ORA-01476: divisor is equal to zero");
        Decimal r = m.remainder(n);  // m - n * TRUNC(m / n): m's sign
        const Decimal absN = n.sign() < 0 ? -n : n;
        const Decimal twice = (r.sign() < 0 ? -r : r) * Decimal::fromInt(2);
        const int c = Decimal::compare(twice, absN);
        bool away = c > 0;
        if (c == 0) {  // a half: N is the even one of TRUNC(m / n) and its neighbour away from zero
            const Decimal truncated = (m - r) / n;
            away = truncated.remainder(Decimal::fromInt(2)).sign() != 0;
        }
        if (away)
            r = r.sign() < 0 ? r + absN : r - absN;
        resultNumber(ctx, r, exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerNumericFunctions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "BITAND", 2, pure, nullptr, fnBitand<false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_BITAND_X", 2, pure, nullptr, fnBitand<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "REMAINDER", 2, pure, nullptr, fnRemainder<false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_REMAINDER_X", 2, pure, nullptr, fnRemainder<true>, nullptr, nullptr,
                               nullptr);
}

} // namespace db::detail
