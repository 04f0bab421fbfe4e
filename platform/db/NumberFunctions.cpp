// The dialect's NUMBER arithmetic on SQLite: the translator turns every + - * / , unary minus
// and comparison on arithmetic into these functions, so no NUMBER is ever computed in doubles.
// Date arithmetic (date +/- days, date - date) shares + and -.
#include "platform/db/Decimal.h"
#include "platform/db/Dialect.h"

#include <string>

namespace db::detail {

// Converts one SQL argument to a Decimal. It returns false when the value must act as NULL, which
// is SQL NULL or empty text. Unparsable text and BLOBs throw NumberError, which every SQL entry
// point below catches and reports as an SQL error.
bool numberArg(sqlite3_value* v, Decimal& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        out = Decimal::fromInt(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        out = Decimal::fromDouble(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT: {
        const int n = sqlite3_value_bytes(v);
        // An empty string is treated as NULL, so arithmetic on it yields NULL rather than an
        // invalid-number error.
        if (n == 0)
            return false;  // '' is NULL
        auto d = Decimal::parse(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(n)));
        if (!d)
            throw NumberError("ORA-01722: invalid number");
        out = std::move(*d);
        return true;
    }
    default:
        throw NumberError("ORA-01722: invalid number");
    }
}

// The result is stored as an INTEGER whenever the value is whole and fits 64 bits, so 6/3 comes
// back as integer 2. Otherwise, with exact set and a value that fitsDouble rejects, the decimal
// text is returned so no digits are lost. Every other result becomes a double.
void resultNumber(sqlite3_context* ctx, const Decimal& d, bool exact)
{
    if (auto i = d.toInt64()) {
        sqlite3_result_int64(ctx, *i);
        return;
    }
    if (exact && !d.fitsDouble()) {
        const std::string t = d.text();
        sqlite3_result_text(ctx, t.data(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_double(ctx, d.toDouble());
}

namespace {

enum class Op { Add, Sub, Mul, Div };

// ---- dates: "YYYY-MM-DD HH:MM:SS" as seconds on the proleptic Gregorian calendar

long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the previous year and the
    // leap day falls at the end of the year.
    y -= m <= 2;
    // Floor division into 400-year eras, also correct for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Gives the day of the year from March 1. March gives (153*0+2)/5 = 0, and January (month
    // index 10) gives (1530+2)/5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked example for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080. Then
    // 4*146097 + 135080 = 719468, which is subtracted to give 0.
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}

// Reads fixed positions of "YYYY-MM-DD HH:MM:SS" without checking them, so callers only pass
// values for which isDateValue held. For example, "1970-01-02 00:00:10" gives 86410.
long long dateSeconds(const unsigned char* s)
{
    auto num = [s](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (s[at + i] - '0');
        return v;
    };
    return daysFromCivil(num(0, 4), unsigned(num(5, 2)), unsigned(num(8, 2))) * 86400 + num(11, 2) * 3600 +
           num(14, 2) * 60 + num(17, 2);
}

std::string dateText(long long secs)
{
    // Floors the division so negative seconds land on the previous day with a positive time of
    // day. For example, -1 gives day -1 and rest 86399, which is 1969-12-31 23:59:59.
    long long days = secs / 86400, rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Moves the day count to the March-based epoch that the steps below use.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    // Year within the 400-year era, after correcting for the leap days it contains.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = (long long)yoe + era * 400 + (m <= 2);
    // Only years 1 to 9999 fit the four-digit output, so any other year is an error.
    if (y < 1 || y > 9999)
        throw NumberError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    char b[24];
    auto two = [](char* p, long long v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    two(b, y / 100);
    two(b + 2, y % 100);
    b[4] = '-';
    two(b + 5, m);
    b[7] = '-';
    two(b + 8, d);
    b[10] = ' ';
    two(b + 11, rest / 3600);
    b[13] = ':';
    two(b + 14, rest / 60 % 60);
    b[16] = ':';
    two(b + 17, rest % 60);
    return std::string(b, 19);
}

void resultText(sqlite3_context* ctx, const std::string& s)
{
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// date + days, days + date, date - days, date - date (in days). False when no date takes part.
bool dateArithmetic(sqlite3_context* ctx, Op op, sqlite3_value* a, sqlite3_value* b, bool exact)
{
    const bool da = isDateValue(a), db = isDateValue(b);
    if (!da && !db)
        return false;
    if (da && db) {
        if (op != Op::Sub)
            throw NumberError("ORA-00975: date + date not allowed");
        // The difference is in seconds and is divided into days, so 12 hours apart gives 0.5.
        const long long s = dateSeconds(sqlite3_value_text(a)) - dateSeconds(sqlite3_value_text(b));
        resultNumber(ctx, Decimal::fromInt(s) / Decimal::fromInt(86400), exact);
        return true;
    }
    // Only date minus number and date minus date are allowed when the date is on the right of a
    // minus.
    if (db && op == Op::Sub)
        throw NumberError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    Decimal days;
    // The operand that is not a date supplies the days. NULL or '' gives a NULL date.
    if (!numberArg(da ? b : a, days)) {
        sqlite3_result_null(ctx);
        return true;
    }
    if (op == Op::Sub)
        days = -days;
    // Days are rounded to whole seconds, so 1.5 days becomes 129600 seconds. An amount too large
    // for 64 bits gives no value and raises the year error.
    const auto secs = (days * Decimal::fromInt(86400)).rounded(0).toInt64();
    if (!secs)
        throw NumberError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // dateText rejects the sum if it leaves years 1 to 9999.
    resultText(ctx, dateText(dateSeconds(sqlite3_value_text(da ? a : b)) + *secs));
    return true;
}

// Both INTEGER: the 64-bit result when it does not overflow.
bool integerArithmetic(sqlite3_context* ctx, Op op, sqlite3_value* a, sqlite3_value* b)
{
    // Division never takes the integer path, because 7/2 must give 3.5 through Decimal and not a
    // truncated 3.
    if (op == Op::Div || sqlite3_value_type(a) != SQLITE_INTEGER || sqlite3_value_type(b) != SQLITE_INTEGER)
        return false;
    const long long x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
    long long r;
    // A result that overflows is not stored, and the later paths compute it instead.
    const bool overflow = op == Op::Add   ? __builtin_add_overflow(x, y, &r)
                          : op == Op::Sub ? __builtin_sub_overflow(x, y, &r)
                                          : __builtin_mul_overflow(x, y, &r);
    if (overflow)
        return false;
    sqlite3_result_int64(ctx, r);
    return true;
}

// + - * on numbers of 64-bit coefficients; false when the Decimal path must compute it.
bool smallArithmetic(sqlite3_context* ctx, Op op, sqlite3_value* a, sqlite3_value* b, bool exact)
{
    const auto x = smallArg(a);
    if (!x)
        return false;
    auto y = smallArg(b);
    if (!y)
        return false;
    // Subtraction is done as addition of the negated right operand. If negation fails, the Decimal
    // path is used.
    if (op == Op::Sub && !(y = smallNeg(*y)))
        return false;
    const auto r = op == Op::Mul ? smallMul(*x, *y) : smallAdd(*x, *y);
    // A false from smallResult also sends the work to the slower paths.
    return r && smallResult(ctx, *r, exact);
}

template <Op op, bool exact>
void fnArith(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        // NULL on either side gives NULL before any type checks, so NULL + date is NULL and not a
        // type error.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        if (integerArithmetic(ctx, op, argv[0], argv[1]))
            return;
        if (op != Op::Div && smallArithmetic(ctx, op, argv[0], argv[1], exact))
            return;
        // Only + and - consider dates. Multiplying or dividing a date reaches numberArg, which
        // parses the date text as a number.
        if ((op == Op::Add || op == Op::Sub) && dateArithmetic(ctx, op, argv[0], argv[1], exact))
            return;
        // General path; an empty-string operand still yields NULL here.
        Decimal x, y;
        if (!numberArg(argv[0], x) || !numberArg(argv[1], y)) {
            sqlite3_result_null(ctx);
            return;
        }
        switch (op) {
        case Op::Add: resultNumber(ctx, x + y, exact); break;
        case Op::Sub: resultNumber(ctx, x - y, exact); break;
        case Op::Mul: resultNumber(ctx, x * y, exact); break;
        case Op::Div: resultNumber(ctx, x / y, exact); break;
        }
    } catch (const NumberError& e) {
        // A length of -1 makes SQLite read the message up to its terminating NUL.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <bool exact>
void fnNeg(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        // INT64_MIN is excluded because negating it overflows. It goes through Decimal, and
        // resultNumber returns 9223372036854775808 as text or a double.
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != INT64_MIN) {
            sqlite3_result_int64(ctx, -sqlite3_value_int64(argv[0]));
            return;
        }
        if (const auto s = smallArg(argv[0])) {
            const auto n = smallNeg(*s);
            if (n && smallResult(ctx, *n, exact))
                return;
        }
        Decimal x;
        if (!numberArg(argv[0], x)) {
            sqlite3_result_null(ctx);
            return;
        }
        resultNumber(ctx, -x, exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// -1, 0 or 1; dates compare as dates.
void fnCmp(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        sqlite3_value *a = argv[0], *b = argv[1];
        if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        // If either side is a date, both are compared as raw text. The fixed-width form sorts
        // chronologically byte by byte, so "2023-12-31 23:59:59" < "2024-01-01 00:00:00".
        if (isDateValue(a) || isDateValue(b)) {
            const std::string x(reinterpret_cast<const char*>(sqlite3_value_text(a)), size_t(sqlite3_value_bytes(a)));
            const std::string y(reinterpret_cast<const char*>(sqlite3_value_text(b)), size_t(sqlite3_value_bytes(b)));
            sqlite3_result_int(ctx, x < y ? -1 : x > y ? 1 : 0);
            return;
        }
        if (const auto sa = smallArg(a)) {
            if (const auto sb = smallArg(b)) {
                // When smallCompare gives no answer, the comparison falls through to Decimal.
                if (const auto r = smallCompare(*sa, *sb)) {
                    sqlite3_result_int(ctx, *r);
                    return;
                }
            }
        }
        Decimal x, y;
        if (!numberArg(a, x) || !numberArg(b, y)) {
            sqlite3_result_null(ctx);
            return;
        }
        sqlite3_result_int(ctx, Decimal::compare(x, y));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- SUM and AVG, usable as window functions. Integers add up in 64 bits while they fit.

struct Sum {
    // All three fields start at zero because sqlite3_aggregate_context zero-fills the block it
    // first allocates. For that reason Sum has no constructor.
    long long whole;  // the INTEGER part of the sum
    Decimal* rest;    // the other values, once there are any (owned)
    long long count;

    // Integers accumulate in whole while it does not overflow. Overflowing integers and all other
    // values go into rest. With remove set, the value is subtracted instead, as the window inverse
    // step needs.
    void add(sqlite3_value* v, bool remove)
    {
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            const long long x = sqlite3_value_int64(v);
            long long r;
            if (!(remove ? __builtin_sub_overflow(whole, x, &r) : __builtin_add_overflow(whole, x, &r))) {
                whole = r;
                count += remove ? -1 : 1;
                return;
            }
        }
        Decimal x;
        // NULL and '' are skipped and not counted, so AVG divides by the number of non-null
        // values.
        if (!numberArg(v, x))
            return;
        if (!rest)
            rest = new Decimal();
        *rest = remove ? *rest - x : *rest + x;
        count += remove ? -1 : 1;
    }
    Decimal total() const { return rest ? *rest + Decimal::fromInt(whole) : Decimal::fromInt(whole); }
};

Sum* sumState(sqlite3_context* ctx, bool create)
{
    // With size 0 this returns the existing state, or null if no step ever ran.
    return static_cast<Sum*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(Sum)) : 0));
}

template <bool remove>
void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        // A null state means allocation failed, and the step then does nothing.
        if (Sum* s = sumState(ctx, true))
            s->add(argv[0], remove);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <bool average>
void sumValue(sqlite3_context* ctx)
{
    const Sum* s = sumState(ctx, false);
    // No rows, or only NULLs, gives NULL, as SQL SUM and AVG require.
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        // For example, AVG over 1 and 2 gives a total of 3 divided by a count of 2, which is 1.5.
        resultNumber(ctx, average ? s->total() / Decimal::fromInt(s->count) : s->total());
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <bool average>
void sumFinal(sqlite3_context* ctx)
{
    // The result is produced before rest is freed. SQLite frees the state block itself but not the
    // Decimal that rest points to.
    sumValue<average>(ctx);
    if (Sum* s = sumState(ctx, false)) {
        delete s->rest;
        s->rest = nullptr;
    }
}

} // namespace

void registerNumberFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC lets SQLite use these functions in index expressions and fold calls
    // that have constant arguments.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Def {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // The _X names are the same operations with exact set, so results are kept as decimal text
    // rather than rounded to a double.
    const Def defs[] = {
        {"ORA_ADD", 2, fnArith<Op::Add, false>}, {"ORA_ADD_X", 2, fnArith<Op::Add, true>},
        {"ORA_SUB", 2, fnArith<Op::Sub, false>}, {"ORA_SUB_X", 2, fnArith<Op::Sub, true>},
        {"ORA_MUL", 2, fnArith<Op::Mul, false>}, {"ORA_MUL_X", 2, fnArith<Op::Mul, true>},
        {"ORA_DIV", 2, fnArith<Op::Div, false>}, {"ORA_DIV_X", 2, fnArith<Op::Div, true>},
        {"ORA_NEG", 1, fnNeg<false>},            {"ORA_NEG_X", 1, fnNeg<true>},
        {"ORA_CMP", 2, fnCmp},
    };
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, pure, nullptr, d.fn, nullptr, nullptr, nullptr);
    // Registers SUM and AVG in place of the built-in versions. sumStep<true> is the inverse step,
    // removing rows that leave a window frame.
    sqlite3_create_window_function(db, "SUM", 1, pure, nullptr, sumStep<false>, sumFinal<false>, sumValue<false>,
                                   sumStep<true>, nullptr);
    sqlite3_create_window_function(db, "AVG", 1, pure, nullptr, sumStep<false>, sumFinal<true>, sumValue<true>,
                                   sumStep<true>, nullptr);
}

} // namespace db::detail
