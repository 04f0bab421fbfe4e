// The functions that choose one of their arguments: NVL2, GREATEST and LEAST. GREATEST and LEAST
// compare in the kind of their first argument, the others converted to it as Oracle converts
// them: numbers as exact decimals (a text that is no number ORA-01722), dates in time (a text read
// in the session's default format, a number ORA-00932), texts byte by byte; NULL when any
// argument is NULL. Where the translator knows the first argument is a number it calls
// ORA_GREATEST_N (ORA_GREATEST_X where the value is read exactly), so that a number no double
// holds reaches them in its exact text form.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/functions/FunctionSupport_p.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace db::detail {

namespace {

// NVL2(e, a, b): a where e is not NULL, else b.
void fnNvl2(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int t = sqlite3_value_type(argv[0]);
    const bool isNull = t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0);
    sqlite3_result_value(ctx, argv[isNull ? 2 : 1]);
}

enum class Mode { ByValue, Number, NumberExact };

// A number argument, a text read as one.
Decimal numberOf(sqlite3_value* v)
{
    Decimal d;
    numberArg(v, d);
    return d;
}

template <bool Greatest>
bool better(int c)
{
    return Greatest ? c > 0 : c < 0;
}

template <bool Greatest>
void chooseNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool exact)
{
    Decimal best = numberOf(argv[0]);
    int at = 0;
    for (int i = 1; i < argc; ++i) {
        Decimal d = numberOf(argv[i]);
        if (better<Greatest>(Decimal::compare(d, best))) {
            best = std::move(d);
            at = i;
        }
    }
    const int t = sqlite3_value_type(argv[at]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        sqlite3_result_value(ctx, argv[at]);
    else
        resultNumber(ctx, best, exact);
}

template <bool Greatest>
void chooseDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    char best[20] = {}, d[20];
    for (int i = 0; i < argc; ++i) {
        bool isNull = false;
        if (const char* e = dateOfArg(ctx, argv[i], d, isNull)) {
            sqlite3_result_error(ctx, e, -1);
            return;
        }
        if (i == 0 || better<Greatest>(std::memcmp(d, best, 19)))
            std::memcpy(best, d, 20);
    }
    sqlite3_result_text(ctx, best, 19, SQLITE_TRANSIENT);
}

template <bool Greatest>
void chooseText(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string bestStore, store;
    Text best, t;
    for (int i = 0; i < argc; ++i) {
        oracleText(argv[i], t, store);
        int c = 0;
        if (i > 0) {
            c = std::memcmp(t.s, best.s, std::min(t.n, best.n));
            if (c == 0)
                c = t.n < best.n ? -1 : t.n > best.n ? 1 : 0;
        }
        if (i == 0 || better<Greatest>(c)) {
            if (t.s == reinterpret_cast<const unsigned char*>(store.data())) {
                bestStore.swap(store);  // a number's text: kept with it
                t.s = reinterpret_cast<const unsigned char*>(bestStore.data());
            }
            best = t;
        }
    }
    sqlite3_result_text64(ctx, reinterpret_cast<const char*>(best.s), best.n, SQLITE_TRANSIENT, SQLITE_UTF8);
}

template <bool Greatest, Mode M>
void fnChoice(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1) {
        sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
        return;
    }
    for (int i = 0; i < argc; ++i) {
        const int t = sqlite3_value_type(argv[i]);
        if (t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(argv[i]) == 0)) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    try {
        const int first = sqlite3_value_type(argv[0]);
        if (M != Mode::ByValue || first == SQLITE_INTEGER || first == SQLITE_FLOAT)
            chooseNumber<Greatest>(ctx, argc, argv, M == Mode::NumberExact);
        else if (isDateValue(argv[0]))
            chooseDate<Greatest>(ctx, argc, argv);
        else
            chooseText<Greatest>(ctx, argc, argv);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerChoiceFunctions(sqlite3* db, FunctionHost* h)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // a date's text argument is read by TO_DATE, which may take the current year and month
    const ScalarDef defs[] = {
        {"NVL2", 3, pure, fnNvl2},
        {"GREATEST", -1, SQLITE_UTF8, fnChoice<true, Mode::ByValue>},
        {"LEAST", -1, SQLITE_UTF8, fnChoice<false, Mode::ByValue>},
        {"ORA_GREATEST_N", -1, pure, fnChoice<true, Mode::Number>},
        {"ORA_LEAST_N", -1, pure, fnChoice<false, Mode::Number>},
        {"ORA_GREATEST_X", -1, pure, fnChoice<true, Mode::NumberExact>},
        {"ORA_LEAST_X", -1, pure, fnChoice<false, Mode::NumberExact>},
    };
    registerScalars(db, h, defs);
}

} // namespace db::detail
