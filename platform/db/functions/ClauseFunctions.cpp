// The SQL functions that the clause stages' rewriting calls (DialectClauses_p.h):
//   ORA_LISTAGG(value, separator, order, key...)        LISTAGG ... WITHIN GROUP, aggregate and window
//   ORA_KEEP_MIN|MAX|SUM|AVG|COUNT(value, order, key...) the KEEP (DENSE_RANK FIRST|LAST ...) aggregates
//   ORA_EXTRACT(field, date)                             EXTRACT (YEAR ... SECOND FROM date)
//   ORA_FETCH_ROWS(n, offset), ORA_FETCH_ROWS(offset), ORA_FETCH_OFFSET(offset),
//   ORA_FETCH_PERCENT(percent, rows, offset), ORA_FETCH_TIES(rows, offset, n)   the row-limiting clause
//   ORA_HPATH(path, value...), ORA_HSTEP(path, nocycle, value...)                CONNECT BY's loop check
// The order code of an ordered aggregate comes from its rewriting (DialectAggregateForms.cpp): a
// first letter, then per key "AL", "AF", "DF" or "DL" (ascending or descending, NULLs last or first).
// Working memory comes from SQLite's heap (SqliteAllocator.h), so that its limit counts it.

#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/limits/SqliteAllocator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace db::detail {

namespace {

using SString = std::basic_string<char, std::char_traits<char>, SqliteAllocator<char>>;
// Vectors whose storage comes from SQLite's heap, like SString.
template <class T>
using SVector = std::vector<T, SqliteAllocator<T>>;

// Only ORA_LISTAGG is registered with a FunctionHost as user data, so for every other function
// here this gives null.
FunctionHost* host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx)); }

void fail(sqlite3_context* ctx, const char* text) { sqlite3_result_error(ctx, text, -1); }

// Thrown out of a sort's comparator to abandon the sort when the host reports the statement
// overdue. listAggValue catches it.
struct Cancelled {};

// One value as an ordered aggregate keeps it: a number, a text (dates are texts), or NULL.
struct Key {
    enum Kind : uint8_t { Null, Int, Real, Text } kind = Null;
    int64_t i = 0;
    double d = 0;
    SString s;

    static Key of(sqlite3_value* v)
    {
        Key k;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            k.kind = Int;
            k.i = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            k.kind = Real;
            k.d = sqlite3_value_double(v);
            break;
        case SQLITE_NULL:
            break;
        // Text and blob alike are kept as their text bytes.
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            if (n == 0)
                break;  // '' is NULL
            k.kind = Text;
            k.s.assign(p, size_t(n));
        }
        }
        return k;
    }
    // Texts are copied (SQLITE_TRANSIENT), so the Key may be freed right after.
    void result(sqlite3_context* ctx) const
    {
        switch (kind) {
        case Null: sqlite3_result_null(ctx); break;
        case Int: sqlite3_result_int64(ctx, i); break;
        case Real: sqlite3_result_double(ctx, d); break;
        case Text: sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8); break;
        }
    }
};

// Numbers before texts, numbers by value, texts by their bytes; NULLs not compared here.
int compareValues(const Key& a, const Key& b)
{
    const bool an = a.kind == Key::Int || a.kind == Key::Real, bn = b.kind == Key::Int || b.kind == Key::Real;
    if (an != bn)
        return an ? -1 : 1;
    if (an) {
        if (a.kind == Key::Int && b.kind == Key::Int)
            return a.i < b.i ? -1 : a.i > b.i;
        // Mixed integer and real compare in long double, which on platforms with a wider long
        // double holds large int64 values that a double would round.
        const long double x = a.kind == Key::Int ? (long double)a.i : a.d;
        const long double y = b.kind == Key::Int ? (long double)b.i : b.d;
        return x < y ? -1 : x > y;
    }
    const int c = std::memcmp(a.s.data(), b.s.data(), std::min(a.s.size(), b.s.size()));
    // With equal prefixes the shorter text sorts first, so "ab" comes before "abc".
    return c ? (c < 0 ? -1 : 1) : a.s.size() < b.s.size() ? -1 : a.s.size() > b.s.size();
}

// The order of an order code's keys: per key its direction and its NULLs' place.
struct Order {
    std::vector<std::pair<bool, bool>> keys;  // descending, NULLs first
    // The code's first letter. listAggResult treats 'D' as DISTINCT, and keepStep treats 'L' as
    // keeping the last rows.
    char head = 0;

    static Order of(sqlite3_value* code)
    {
        Order o;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(code));
        // A NULL code reads as empty, which gives head 0 and no keys.
        const std::string s = p ? p : "";
        o.head = s.empty() ? 0 : s[0];
        // Keys are read in 3-character groups after the head, each a space and two letters, and a
        // group that does not start with a space is skipped. "N AL DF" gives (ascending, NULLs
        // last) and (descending, NULLs first).
        for (size_t i = 1; i + 3 <= s.size(); i += 3)
            if (s[i] == ' ')
                o.keys.emplace_back(s[i + 1] == 'D', s[i + 2] == 'F');
        return o;
    }
    // a before b: negative.
    int compare(const Key* a, const Key* b) const
    {
        for (size_t k = 0; k < keys.size(); ++k) {
            const bool an = a[k].kind == Key::Null, bn = b[k].kind == Key::Null;
            if (an || bn) {
                if (an == bn)
                    continue;
                // When exactly one value is NULL, it goes first if the key says NULLs first,
                // whatever the direction.
                return (an == keys[k].second) ? -1 : 1;
            }
            int c = compareValues(a[k], b[k]);
            if (keys[k].first)
                c = -c;
            if (c)
                return c;
        }
        // Rows equal on every key give 0, so stable_sort keeps them in step order and KEEP treats
        // them as tied.
        return 0;
    }
};

// --- LISTAGG -------------------------------------------------------------------------------

struct ListAgg {
    Order order;
    // Set by the first step once it has read the order code and the separator. The third and
    // second arguments of later rows are never read.
    bool ready = false;
    SString values;                    // the values' texts, one after the other
    SVector<std::pair<size_t, size_t>> items;  // per value: its offset and length in values
    SVector<Key> keys;                 // order.keys.size() per value
    size_t first = 0;                  // the window's first item
    // The bytes the separators between the live items take: separator size times (live items - 1),
    // kept for the length check in listAggStep.
    size_t separatorBytes = 0;
    SString separator;
};

ListAgg* listAgg(sqlite3_context* ctx, bool create)
{
    // SQLite's aggregate context holds only a pointer to a heap ListAgg, so the state can have C++
    // members and the final step must delete it. With create false, the call gives null when no
    // row was stepped.
    auto** slot = static_cast<ListAgg**>(sqlite3_aggregate_context(ctx, create ? sizeof(ListAgg*) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && create)
        *slot = new ListAgg();
    return *slot;
}

// A value's text as LISTAGG joins it: a number as TO_CHAR writes it.
bool valueText(sqlite3_value* v, SString& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: {
        const std::string t = std::to_string(sqlite3_value_int64(v));
        out.assign(t.data(), t.size());
        return true;
    }
    case SQLITE_FLOAT: {
        const std::string t = numberText(sqlite3_value_double(v));
        out.assign(t.data(), t.size());
        return true;
    }
    default:
        out.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
        // Text and blobs are copied as text, and '' returns false so it is skipped like NULL.
        return !out.empty();
    }
}

size_t valueLimit(sqlite3_context* ctx)
{
    // Passing -1 reads SQLITE_LIMIT_LENGTH without changing it.
    return size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1)) - 1;
}

void listAggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3)
        return fail(ctx, "ORA-00909: invalid number of arguments");
    try {
        ListAgg* a = listAgg(ctx, true);
        if (!a)
            return sqlite3_result_error_nomem(ctx);
        if (!a->ready) {
            a->order = Order::of(argv[2]);
            // The code must give one key per argument after the third: "N AL" with a single key
            // argument, argc 4.
            if (a->order.keys.size() != size_t(argc - 3))
                return fail(ctx, "ORA-00909: invalid number of arguments");
            // A NULL separator leaves it empty, so the values join with nothing between them.
            valueText(argv[1], a->separator);
            a->ready = true;
        }
        SString text;
        // NULL and '' rows add no item, which matches the rows listAggInverse passes over.
        if (!valueText(argv[0], text))
            return;
        const size_t live = a->items.size() - a->first;
        // values keeps every text ever stepped, removed ones included, and the new text and the
        // live separators are added on top before comparing with the limit.
        const size_t total = a->values.size() + text.size() + (live ? a->separatorBytes + a->separator.size() : 0);
        if (total > valueLimit(ctx))
            return resultTooLong(ctx);
        if (live)
            a->separatorBytes += a->separator.size();
        a->items.emplace_back(a->values.size(), text.size());
        a->values += text;
        // Each item's keys follow the previous item's, order.keys.size() at a time.
        for (int k = 3; k < argc; ++k)
            a->keys.push_back(Key::of(argv[k]));
    } catch (const NumberError& e) {
        fail(ctx, e.what());
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

void listAggInverse(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    ListAgg* a = listAgg(ctx, false);
    // the values that the steps left out (NULL, '') leave nothing to take out
    if (!a || argc < 1 || a->first >= a->items.size() || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0))
        return;
    // Only the oldest live item is dropped. The argument's value is not matched against it.
    ++a->first;
    // Takes one separator's bytes off, and the guard keeps the count from going below zero when
    // only one item was live.
    if (a->separatorBytes >= a->separator.size())
        a->separatorBytes -= a->separator.size();
}

void listAggResult(sqlite3_context* ctx, ListAgg* a)
{
    // A group with no live item gives NULL.
    if (!a || a->first >= a->items.size())
        return sqlite3_result_null(ctx);
    const size_t n = a->order.keys.size();
    SVector<size_t> idx;
    for (size_t i = a->first; i < a->items.size(); ++i)
        idx.push_back(i);
    FunctionHost* h = host(ctx);
    // Every 65536 comparisons the host is asked whether the statement is overdue, so a long sort
    // can be cancelled.
    long budget = 1 << 16;
    // stable_sort keeps items with equal keys in the order they were stepped.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t x, size_t y) {
        if (--budget <= 0) {
            budget = 1 << 16;
            if (h && h->overdue())
                throw Cancelled();
        }
        // Item x's keys start at x * n in keys.
        return a->order.compare(&a->keys[x * n], &a->keys[y * n]) < 0;
    });
    auto value = [a](size_t i) { return std::string_view(a->values.data() + a->items[i].first, a->items[i].second); };
    // DISTINCT: a value's first place in the order keeps it, its other places drop out
    SVector<char> dropped(a->items.size(), 0);
    // byValue starts in key order and is sorted stably by value text. Equal values then sit
    // together with their earliest place in the key order first, and every later one of each run
    // is marked dropped.
    if (a->order.head == 'D') {
        SVector<size_t> byValue(idx.size());
        for (size_t p = 0; p < idx.size(); ++p)
            byValue[p] = p;  // places in idx
        std::stable_sort(byValue.begin(), byValue.end(), [&](size_t x, size_t y) {
            if (--budget <= 0) {
                budget = 1 << 16;
                if (h && h->overdue())
                    throw Cancelled();
            }
            // string_view compares bytes, so "a" and "A" stay distinct.
            return value(idx[x]) < value(idx[y]);
        });
        for (size_t p = 1; p < byValue.size(); ++p)
            if (value(idx[byValue[p]]) == value(idx[byValue[p - 1]]))
                dropped[idx[byValue[p]]] = 1;
    }
    SString out;
    bool first = true;
    for (size_t i : idx) {
        if (dropped[i])
            continue;
        const std::string_view v = value(i);
        if (!first)
            out += a->separator;
        first = false;
        out.append(v.data(), v.size());
    }
    // The check is repeated because the kept values and separators are joined only here.
    if (out.size() > valueLimit(ctx))
        return resultTooLong(ctx);
    sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void listAggValue(sqlite3_context* ctx)
{
    try {
        // Serves as SQLite's value step and, through listAggFinal, its final step.
        listAggResult(ctx, listAgg(ctx, false));
    } catch (const Cancelled&) {
        // The error text is set before the code, and the query ends as interrupted with the
        // ORA-01013 text.
        sqlite3_result_error(ctx, "ORA-01013: user requested cancel of current operation", -1);
        sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

void listAggFinal(sqlite3_context* ctx)
{
    listAggValue(ctx);
    ListAgg* a = listAgg(ctx, false);
    // The heap state is freed after the result is set. Deleting a null pointer, when no row was
    // stepped, does nothing.
    delete a;
}

// --- KEEP (DENSE_RANK FIRST|LAST ORDER BY ...) ----------------------------------------------

enum class Keep { Min, Max, Sum, Avg, Count };

struct KeepState {
    Order order;
    // any: at least one row has been kept.
    bool ready = false, any = false;
    SVector<Key> best;   // the kept rows' keys
    Key extreme;         // MIN, MAX: the kept rows' value
    ExactSum sum;        // SUM, AVG
    int64_t count = 0;   // values counted among the kept rows
};

KeepState* keepState(sqlite3_context* ctx, bool create)
{
    // The same pointer-in-context scheme as listAgg.
    auto** slot = static_cast<KeepState**>(sqlite3_aggregate_context(ctx, create ? sizeof(KeepState*) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && create)
        *slot = new KeepState();
    return *slot;
}

template <Keep K>
void keepStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3)
        return fail(ctx, "ORA-00909: invalid number of arguments");
    try {
        KeepState* s = keepState(ctx, true);
        if (!s)
            return sqlite3_result_error_nomem(ctx);
        if (!s->ready) {
            s->order = Order::of(argv[1]);
            // At least one order key is required, and one per argument after the second.
            if (s->order.keys.size() != size_t(argc - 2) || s->order.keys.empty())
                return fail(ctx, "ORA-00909: invalid number of arguments");
            s->ready = true;
        }
        SVector<Key> keys;
        for (int k = 2; k < argc; ++k)
            keys.push_back(Key::of(argv[k]));
        // c < 0 means the new row's keys sort before the kept ones, and the first row counts as
        // sorting before.
        const int c = s->any ? s->order.compare(keys.data(), s->best.data()) : -1;
        const bool last = s->order.head == 'L';
        // A row that sorts past the kept ones is ignored: after them when keeping the first,
        // before them when keeping the last.
        if (s->any && (last ? c < 0 : c > 0))
            return;  // not among the kept rows
        // A row that sorts strictly beyond the kept set replaces it and restarts the value state.
        // A tie joins the set.
        if (!s->any || c != 0) {
            s->best = std::move(keys);
            s->any = true;
            s->extreme = Key();
            s->sum = ExactSum();
            s->count = 0;
        }
        if constexpr (K == Keep::Min || K == Keep::Max) {
            Key v = Key::of(argv[0]);
            if (v.kind == Key::Null)
                return;
            // MIN and MAX use compareValues, so any number ranks below any text.
            if (s->extreme.kind == Key::Null || (K == Keep::Min ? compareValues(v, s->extreme) < 0
                                                                : compareValues(v, s->extreme) > 0))
                s->extreme = std::move(v);
        } else if constexpr (K == Keep::Count) {
            // Only SQL NULL is left out, so '' is counted.
            if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
                ++s->count;
        } else {
            Decimal d;
            // numberArg returns false for NULL (rowCount relies on the same), and such values are
            // skipped. A NumberError it throws is reported below.
            if (!numberArg(argv[0], d))
                return;
            s->sum.add(d);
            ++s->count;
        }
    } catch (const NumberError& e) {
        fail(ctx, e.what());
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

template <Keep K>
void keepValue(sqlite3_context* ctx)
{
    KeepState* s = keepState(ctx, false);
    try {
        if constexpr (K == Keep::Count) {
            // COUNT of an empty group gives 0, while the other forms give NULL.
            sqlite3_result_int64(ctx, s ? s->count : 0);
        } else if constexpr (K == Keep::Min || K == Keep::Max) {
            if (!s)
                return sqlite3_result_null(ctx);
            s->extreme.result(ctx);
        } else {
            if (!s || s->count == 0)
                return sqlite3_result_null(ctx);
            // AVG divides the exact sum by the number of values added to it, not by the number of
            // kept rows.
            resultNumber(ctx, K == Keep::Avg ? s->sum.average(s->count) : s->sum.value());
        }
    } catch (const NumberError& e) {
        fail(ctx, e.what());
    }
}

template <Keep K>
void keepFinal(sqlite3_context* ctx)
{
    keepValue<K>(ctx);
    // Frees the heap state after the result, the same as listAggFinal.
    delete keepState(ctx, false);
}

void keepInverse(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Registered as the inverse so the functions can be window functions, but any frame that must
    // take rows out fails with ORA-30487.
    fail(ctx, "ORA-30487: ORDER BY not allowed here");
}

// --- EXTRACT ---------------------------------------------------------------------------------

void fnExtract(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Only text holds a date, so a number or a blob is refused.
    if (sqlite3_value_type(argv[1]) != SQLITE_TEXT)
        return fail(ctx, "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    const auto* s = sqlite3_value_text(argv[1]);
    const int n = sqlite3_value_bytes(argv[1]);
    if (n == 0)
        return sqlite3_result_null(ctx);
    // a date as stored, or a timestamp's: the date then ".fraction"
    const int dateBytes = n > 19 && s[19] == '.' ? 19 : n;
    // For "yyyy-MM-dd HH:mm:ss.25", dateBytes is 19 and the fraction's digits are checked below.
    if (!isDateText(s, dateBytes))
        return fail(ctx, "ORA-01861: literal does not match format string");
    // Only digits may follow the dot. A plain 19-byte date never enters the loop.
    for (int i = 20; i < n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return fail(ctx, "ORA-01861: literal does not match format string");
    const auto* f = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The field is compared exactly, so it must come upper-case.
    const std::string field(f ? f : "");
    auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    };
    if (field == "YEAR")
        sqlite3_result_int(ctx, num(0, 4));
    else if (field == "MONTH")
        sqlite3_result_int(ctx, num(5, 2));
    else if (field == "DAY")
        sqlite3_result_int(ctx, num(8, 2));
    else if (field == "HOUR")
        sqlite3_result_int(ctx, num(11, 2));
    else if (field == "MINUTE")
        sqlite3_result_int(ctx, num(14, 2));
    else if (field == "SECOND" && dateBytes == n)
        sqlite3_result_int(ctx, num(17, 2));
    else if (field == "SECOND")
        try {
            // SECOND of a timestamp keeps its fraction: the text from offset 17, such as "05.25",
            // parses as the decimal 5.25.
            resultNumber(ctx, *Decimal::parse(std::string(reinterpret_cast<const char*>(s) + 17, size_t(n - 17))));
        } catch (const NumberError& e) {
            fail(ctx, e.what());
        }
    else
        fail(ctx, "ORA-00907: missing right parenthesis");
}

// --- the row-limiting clause -----------------------------------------------------------------

// A count of rows: the number's whole part, 0 for a negative one, the most SQLite takes for a
// larger one; nothing for NULL.
std::optional<int64_t> rowCount(sqlite3_value* v)
{
    Decimal d;
    if (!numberArg(v, d))
        return std::nullopt;
    // Zero and negative counts give 0.
    if (d.sign() <= 0)
        return 0;
    // 2.9 truncates to 2, and a whole part beyond int64 becomes INT64_MAX.
    const Decimal whole = d.truncated(0);
    return whole.toInt64().value_or(INT64_MAX);
}

void fnFetchRows(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        // a NULL offset gives no rows, and so does a NULL count
        if (!rowCount(argv[argc - 1]))
            return sqlite3_result_int(ctx, 0);
        // A one-argument call has only the offset, so no count bounds the rows and -1 is returned.
        if (argc == 1)
            return sqlite3_result_int(ctx, -1);
        sqlite3_result_int64(ctx, rowCount(argv[0]).value_or(0));
    } catch (const NumberError& e) {
        fail(ctx, e.what());
    }
}

void fnFetchOffset(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        // A NULL offset counts as 0.
        sqlite3_result_int64(ctx, rowCount(argv[0]).value_or(0));
    } catch (const NumberError& e) {
        fail(ctx, e.what());
    }
}

// PERCENT of the query's rows: the whole number at or above that share.
void fnFetchPercent(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Decimal p;
        // A NULL offset, a NULL percent, or a percent not above zero gives no rows.
        if (!rowCount(argv[2]) || !numberArg(argv[0], p) || p.sign() <= 0)
            return sqlite3_result_int(ctx, 0);
        const int64_t rows = sqlite3_value_int64(argv[1]);
        // The share is rows * p / 100, rounded up below: 10 rows at 25 percent is 2.5, which gives
        // 3.
        Decimal share = p * Decimal::fromInt(rows) / Decimal::fromInt(100);
        Decimal whole = share.truncated(0);
        if (Decimal::compare(whole, share) < 0)
            whole = whole + Decimal::fromInt(1);
        // The result is capped at the row count, so 150 percent of 10 rows gives 10.
        sqlite3_result_int64(ctx, std::min<int64_t>(whole.toInt64().value_or(INT64_MAX), rows));
    } catch (const NumberError& e) {
        fail(ctx, e.what());
    }
}

// WITH TIES: the rows up to the last one that ties with row offset + n, less the offset.
void fnFetchTies(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int64_t upTo = sqlite3_value_int64(argv[0]);
    const int64_t offset = sqlite3_value_int64(argv[1]);
    const int64_t n = sqlite3_value_int64(argv[2]);
    // upTo 7 with offset 2 gives 5 rows, never fewer than 0, and a count of zero or less gives
    // none.
    sqlite3_result_int64(ctx, n <= 0 ? 0 : std::max<int64_t>(upTo - offset, 0));
}

// --- CONNECT BY's loop check -----------------------------------------------------------------

// A row's PRIOR values as one key: per value a kind and its bytes; numbers equal in value are
// equal keys whether INTEGER or REAL.
void appendKey(SString& out, int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k) {
        sqlite3_value* v = argv[k];
        int type = sqlite3_value_type(v);
        double d = 0;
        int64_t i = 0;
        if (type == SQLITE_FLOAT) {
            d = sqlite3_value_double(v);
            // A whole REAL in int64's range is keyed as that INTEGER, so 3.0 and 3 give equal
            // keys. The upper bound 0x1p63 is itself outside int64, hence the strict test.
            if (std::trunc(d) == d && d >= -0x1p63 && d < 0x1p63) {
                i = int64_t(d);
                type = SQLITE_INTEGER;
            }
        } else if (type == SQLITE_INTEGER) {
            i = sqlite3_value_int64(v);
        }
        // '' is keyed as NULL.
        if (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0)
            type = SQLITE_NULL;
        // Each value starts with one kind character, '0' plus the SQLite type code, so values of
        // different kinds never give the same bytes.
        out += char('0' + type);
        if (type == SQLITE_INTEGER) {
            // The raw native bytes are compared only with memcmp against keys built the same way.
            out.append(reinterpret_cast<const char*>(&i), sizeof i);
        } else if (type == SQLITE_FLOAT) {
            out.append(reinterpret_cast<const char*>(&d), sizeof d);
        } else if (type != SQLITE_NULL) {
            // Texts and blobs carry a 4-byte length before their bytes, so neighbouring values
            // cannot run together.
            const uint32_t n = uint32_t(sqlite3_value_bytes(v));
            out.append(reinterpret_cast<const char*>(&n), sizeof n);
            out.append(static_cast<const char*>(type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                                     : sqlite3_value_blob(v)),
                       n);
        }
    }
}

// A path: its keys, each after its length (4 bytes).
bool pathHolds(sqlite3_value* path, const SString& key)
{
    const auto* p = static_cast<const char*>(sqlite3_value_blob(path));
    const size_t n = size_t(sqlite3_value_bytes(path));
    // Walks the length-prefixed entries. An entry whose length runs past the end is not matched,
    // and the walk stops once fewer than 4 bytes remain.
    for (size_t at = 0; at + 4 <= n;) {
        uint32_t len = 0;
        std::memcpy(&len, p + at, 4);
        at += 4;
        if (len == key.size() && at + len <= n && std::memcmp(p + at, key.data(), len) == 0)
            return true;
        at += len;
    }
    return false;
}

void fnHierarchyPath(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2)
        return fail(ctx, "ORA-00909: invalid number of arguments");
    try {
        SString key;
        // The key is built from the values after the path.
        appendKey(key, argc - 1, argv + 1);
        // A NULL path starts empty.
        const size_t old = sqlite3_value_type(argv[0]) == SQLITE_NULL ? 0 : size_t(sqlite3_value_bytes(argv[0]));
        // The new entry takes 4 length bytes plus the key, and is checked against the limit before
        // any copy.
        if (old + 4 + key.size() > valueLimit(ctx))
            return resultTooLong(ctx);
        SString out;
        out.reserve(old + 4 + key.size());
        if (old)
            out.append(static_cast<const char*>(sqlite3_value_blob(argv[0])), old);
        const uint32_t len = uint32_t(key.size());
        out.append(reinterpret_cast<const char*>(&len), 4);
        out += key;
        // The old path is copied and the new entry is appended, so each row's path holds every key
        // above it.
        sqlite3_result_blob64(ctx, out.data(), out.size(), SQLITE_TRANSIENT);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

// 1 when the child's key is none of its ancestors'; else 0 with NOCYCLE, ORA-01436 without.
void fnHierarchyStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3)
        return fail(ctx, "ORA-00909: invalid number of arguments");
    try {
        SString key;
        appendKey(key, argc - 2, argv + 2);
        // With no path, or a key not on the path, the row may join.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !pathHolds(argv[0], key))
            return sqlite3_result_int(ctx, 1);
        // A nonzero second argument is NOCYCLE: the looping row gets 0 instead of an error.
        if (sqlite3_value_int(argv[1]))
            return sqlite3_result_int(ctx, 0);
        fail(ctx, "ORA-01436: CONNECT BY loop in user data");
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

} // namespace

void registerClauseFunctions(sqlite3* db, FunctionHost* h)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // LISTAGG gets the host as user data so its sorts can be cancelled. The same function serves
    // as the aggregate and as the window form.
    sqlite3_create_window_function(db, "ORA_LISTAGG", -1, pure, h, listAggStep, listAggFinal, listAggValue,
                                   listAggInverse, nullptr);
    struct KeepDef {
        const char* name;
        void (*step)(sqlite3_context*, int, sqlite3_value**);
        void (*value)(sqlite3_context*);
        void (*final)(sqlite3_context*);
    };
    const KeepDef keeps[] = {
        {"ORA_KEEP_MIN", keepStep<Keep::Min>, keepValue<Keep::Min>, keepFinal<Keep::Min>},
        {"ORA_KEEP_MAX", keepStep<Keep::Max>, keepValue<Keep::Max>, keepFinal<Keep::Max>},
        {"ORA_KEEP_SUM", keepStep<Keep::Sum>, keepValue<Keep::Sum>, keepFinal<Keep::Sum>},
        {"ORA_KEEP_AVG", keepStep<Keep::Avg>, keepValue<Keep::Avg>, keepFinal<Keep::Avg>},
        {"ORA_KEEP_COUNT", keepStep<Keep::Count>, keepValue<Keep::Count>, keepFinal<Keep::Count>},
    };
    // The KEEP functions get no host, and their inverse always fails.
    for (const KeepDef& k : keeps)
        sqlite3_create_window_function(db, k.name, -1, pure, nullptr, k.step, k.final, k.value, keepInverse,
                                       nullptr);
    sqlite3_create_function_v2(db, "ORA_EXTRACT", 2, pure, nullptr, fnExtract, nullptr, nullptr, nullptr);
    // Both ORA_FETCH_ROWS arities go to fnFetchRows, which tells them apart by argc.
    sqlite3_create_function_v2(db, "ORA_FETCH_ROWS", 1, pure, nullptr, fnFetchRows, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_FETCH_ROWS", 2, pure, nullptr, fnFetchRows, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_FETCH_OFFSET", 1, pure, nullptr, fnFetchOffset, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_FETCH_PERCENT", 3, pure, nullptr, fnFetchPercent, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_FETCH_TIES", 3, pure, nullptr, fnFetchTies, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_HPATH", -1, pure, nullptr, fnHierarchyPath, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_HSTEP", -1, pure, nullptr, fnHierarchyStep, nullptr, nullptr, nullptr);
}

} // namespace db::detail
