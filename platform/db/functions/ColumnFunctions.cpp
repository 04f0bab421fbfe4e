// The functions that store and compare values as their columns declare them: ORA_STORE (a value
// written to a column), ORA_GUARD (the check a stored schema makes of every value written to a
// typed column), ORA_NUM (a character value compared with a NUMBER column).
#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/Dialect.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

// A column's spec as read, once per call: its text is short, and read here without from_chars.
struct Spec {
    char kind = 0;  // 'N', 'V', 'C', 'D' or 0 (none)
    bool scaled = false;
    int precision = 0, scale = 0;  // NUMBER(p,s)
    int bytes = 0;                 // VARCHAR2(n), CHAR(n): n, at least 0
    uint64_t wholeMost = 0;        // scaled NUMBER: the largest whole value it holds, 10^(p-s) - 1
                                   // (0 for a negative scale: integerFitsScale decides)
    bool anyWhole = false;         // scaled NUMBER: every INTEGER fits (p - s of 19 or more)
};

// 10^i - 1
constexpr std::array<uint64_t, 20> kNines = [] {
    std::array<uint64_t, 20> n{};
    for (size_t i = 1; i < n.size(); ++i)
        n[i] = n[i - 1] * 10 + 9;
    return n;
}();

// Up to 4 digits from p: their value, or -1 where there are none or more.
int shortNumber(const char*& p, const char* end)
{
    int n = 0, digits = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits)
        n = n * 10 + (*p - '0');
    return digits == 0 || digits > 4 ? -1 : n;
}

Spec readSpec(std::string_view text)
{
    Spec s;
    if (text.empty())
        return s;
    s.kind = text[0];
    const char* end = text.data() + text.size();
    if (s.kind == 'N') {
        // the form the translation writes, "N", "Np" or "Np,s", at once; any other through from_chars
        const char* p = text.data() + 1;
        bool plain = true;
        if (p < end) {
            s.scaled = true;
            s.precision = shortNumber(p, end);
            if (p < end && *p == ',') {
                ++p;
                s.scale = shortNumber(p, end);
            }
            plain = s.precision >= 0 && s.scale >= 0 && p == end;
        }
        if (!plain) {
            s.precision = s.scale = 0;
            s.scaled = numberSpec(text, s.precision, s.scale);
        }
        const int whole = s.scale >= 0 ? s.precision - s.scale : 0;
        s.anyWhole = whole >= 19;
        s.wholeMost = whole <= 0 ? 0 : kNines[size_t(std::min(whole, 19))];
    } else if (s.kind == 'V' || s.kind == 'C') {
        const char* p = text.data() + 1;
        s.bytes = shortNumber(p, end);
        if (s.bytes < 0 || p != end) {
            s.bytes = 0;
            std::from_chars(text.data() + 1, end, s.bytes);
        }
        s.bytes = std::max(s.bytes, 0);
    }
    return s;
}

Spec specArg(sqlite3_value* arg)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(arg));
    return readSpec(t ? std::string_view(t, size_t(sqlite3_value_bytes(arg))) : std::string_view());
}

constexpr const char* kTooLarge = "ORA-01438: value larger than specified precision allowed for this column";

// A text that holds a date (the driver's stored form) where a number is wanted.
bool isDateArg(sqlite3_value* v)
{
    return isDateValue(v) && isValidDate(sqlite3_value_text(v));
}

// Whether an INTEGER fits NUMBER(p,s) of a scale of 0 or more as it is: zero always, else at
// most p - s digits, that is |i| <= 10^(p-s) - 1. Of a negative scale, zero alone: see
// integerFitsScale.
bool integerFits(int64_t i, const Spec& s)
{
    return s.anyWhole || (i < 0 ? 0 - uint64_t(i) : uint64_t(i)) <= s.wholeMost;
}

// Whether an INTEGER fits NUMBER(p,s) as it is, whatever its scale: for a negative s, a multiple
// of 10^-s below 10^(p-s).
bool integerFitsScale(int64_t i, const Spec& s)
{
    if (integerFits(i, s))
        return true;
    const uint64_t m = i < 0 ? 0 - uint64_t(i) : uint64_t(i);
    const int whole = s.precision - s.scale;
    if (s.scale >= 0 || s.scale < -19 || (whole < 19 && m > kNines[size_t(whole)]))
        return false;
    return m % (kNines[size_t(-s.scale)] + 1) == 0;
}

// Whether a decimal already at its scale fits NUMBER(p,s): zero always, else at most p - s
// digits before the point.
bool decimalFits(const Decimal& d, int precision, int scale)
{
    return d.sign() == 0 || d.digits() + d.exponent() <= precision - scale;
}

constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether a REAL is stored as it is in NUMBER(p,s): a double that already stands for a value of
// at most s places and p - s digits before the point. Where p and s are small, one division
// tells it: for |y| < 2^53 and 10^s exact, y / 10^s is the double nearest the decimal y x 10^-s.
// Else the double's shortest decimal decides (a value past 15 digits is stored as a double the
// column holds: storedDouble).
bool realFits(double x, int precision, int scale)
{
    if (x == 0)
        return true;
    if (scale >= 0 && size_t(scale) < kPowers.size() && precision <= 15 && precision >= scale) {
        const double y = std::nearbyint(x * kPowers[size_t(scale)]);
        if (std::fabs(y) < kPowers[size_t(precision)] && y / kPowers[size_t(scale)] == x)
            return true;
    }
    return columnHolds(Decimal::fromDouble(x), precision, scale);
}

// A value on its way into a column, as SQLite's value or a bind holds it: its type (SQLITE_...),
// its number, or the size of its bytes (a TEXT's, a BLOB's), read when asked for (SQLite may copy
// a text to end it with a NUL).
struct StoreArg {
    int type = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    size_t size = 0;
    mutable const char* data = nullptr;
    sqlite3_value* value = nullptr;

    static StoreArg of(sqlite3_value* v)
    {
        StoreArg a;
        a.value = v;
        a.type = sqlite3_value_type(v);
        if (a.type == SQLITE_INTEGER)
            a.i = sqlite3_value_int64(v);
        else if (a.type == SQLITE_FLOAT)
            a.d = sqlite3_value_double(v);
        else if (a.type == SQLITE_TEXT)
            a.size = size_t(sqlite3_value_bytes(v));
        return a;
    }
    static StoreArg of(const Value& v)
    {
        StoreArg a;
        switch (v.kind) {
        case Value::Int:
            a.type = SQLITE_INTEGER;
            a.i = v.i;
            break;
        case Value::Real:
            a.type = v.d == v.d ? SQLITE_FLOAT : SQLITE_NULL;  // SQLite binds NaN as NULL
            a.d = v.d;
            break;
        case Value::Text:
        case Value::Blob:
            a.type = v.kind == Value::Text ? SQLITE_TEXT : SQLITE_BLOB;
            a.size = v.s.size();
            a.data = v.s.data();
            break;
        case Value::Null:
            break;
        }
        return a;
    }
    std::string_view text() const
    {
        if (!data && value)
            data = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(data ? data : "", size);
    }
    bool isDate() const
    {
        if (type != SQLITE_TEXT || size != 19)
            return false;
        const auto* t = reinterpret_cast<const unsigned char*>(text().data());
        return isDateText(t, 19) && isValidDate(t);
    }
    // As numberArg reads it: false for NULL; ORA-01722 for a text that is no number and a blob.
    bool number(Decimal& out) const
    {
        switch (type) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
            out = Decimal::fromInt(i);
            return true;
        case SQLITE_FLOAT:
            out = Decimal::fromDouble(d);
            return true;
        case SQLITE_TEXT:
            if (auto parsed = Decimal::parse(text())) {
                out = std::move(*parsed);
                return true;
            }
            [[fallthrough]];
        default:
            throw NumberError("ORA-01722: invalid number");
        }
    }
};

// What a column makes of a value (store): the value as it is, NULL, a number, or a text.
enum class Stored { AsIs, Null, Number, Text };

// A NUMBER's value that the column does not take as it is: read as a decimal, rounded to the
// scale, refused past the precision.
[[gnu::noinline]] Stored storeDecimal(const StoreArg& v, const Spec& spec, std::optional<Decimal>& number)
{
    if (v.isDate())
        throw NumberError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    if (!v.number(number.emplace()))
        return Stored::Null;
    if (spec.scaled) {
        number = number->rounded(spec.scale);
        if (!decimalFits(*number, spec.precision, spec.scale))
            throw NumberError(kTooLarge);
    }
    return Stored::Number;
}

Stored storeNumber(const StoreArg& v, const Spec& spec, std::optional<Decimal>& number)
{
    if (v.type == SQLITE_INTEGER && (!spec.scaled || integerFits(v.i, spec)))
        return Stored::AsIs;
    // a double is stored as it is where it needs no rounding: VALUES and a query store the same
    if (v.type == SQLITE_FLOAT && (!spec.scaled || realFits(v.d, spec.precision, spec.scale)))
        return Stored::AsIs;
    return storeDecimal(v, spec, number);
}

std::string tooLargeText(std::string_view column, size_t actual, int n)
{
    std::string msg = "ORA-12899: value too large for column ";
    msg.append(column).append(" (actual: ").append(std::to_string(actual));
    return msg.append(", maximum: ").append(std::to_string(n)).append(")");
}

void columnTooLong(sqlite3_context* ctx, std::string_view name, size_t actual, int n)
{
    sqlite3_result_error(ctx, tooLargeText(name, actual, n).c_str(), -1);
}

void tooLargeForColumn(sqlite3_context* ctx, sqlite3_value* column, size_t actual, int n)
{
    const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(column));
    columnTooLong(ctx, name ? name : "", actual, n);
}

// A text column's value: a number as Oracle writes it, at most n bytes, CHAR blank-padded.
// column() names the column, for the error.
template <class Column>
Stored storeText(const StoreArg& v, const Spec& spec, const Column& column, std::string& text)
{
    if (v.type == SQLITE_BLOB)
        return Stored::AsIs;
    const size_t n = size_t(spec.bytes);
    // a text that fits and needs no blanks is stored as it is, uncopied
    if (v.type == SQLITE_TEXT && (v.size == n || (v.size < n && spec.kind == 'V')))
        return Stored::AsIs;
    if (v.type == SQLITE_INTEGER)
        text = std::to_string(v.i);
    else if (v.type == SQLITE_FLOAT)
        text = numberText(v.d);
    else
        text = v.text();
    if (text.size() > n)
        throw NumberError(tooLargeText(column(), text.size(), spec.bytes));
    const bool pad = spec.kind == 'C' && text.size() < n;
    if (v.type == SQLITE_TEXT && !pad)
        return Stored::AsIs;
    if (pad)
        text.append(n - text.size(), ' ');
    return Stored::Text;
}

// A value as a column of spec stores it (ORA_STORE's rules, below); a NUMBER's in number, a
// text's in text. Throws NumberError with Oracle's error.
template <class Column>
Stored store(const StoreArg& v, const Spec& spec, const Column& column, std::optional<Decimal>& number,
             std::string& text)
{
    if (v.type == SQLITE_NULL || (v.type == SQLITE_TEXT && v.size == 0))
        return Stored::Null;  // '' is NULL
    if (spec.kind == 'N')
        return storeNumber(v, spec, number);
    if (spec.kind == 'V' || spec.kind == 'C')
        return storeText(v, spec, column, text);
    if (spec.kind == 'D' && (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT))
        throw NumberError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    return Stored::AsIs;
}

// ORA_STORE(value, spec, column): the value as the column stores it. spec: "N[p,s]" a NUMBER
// (rounded half away from zero to s places; ORA-01438 past p digits; a text read as a number or
// ORA-01722), "Vn" a VARCHAR2 and "Cn" a CHAR of n bytes (ORA-12899 past them; CHAR
// blank-padded), "D" a DATE (a number refused with ORA-00932; TO_DATE reads a text). column
// names the column in the error ("OWNER"."TABLE"."COLUMN").
void fnStore(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const StoreArg arg = StoreArg::of(v);
    if (arg.type == SQLITE_NULL || (arg.type == SQLITE_TEXT && arg.size == 0)) {
        sqlite3_result_null(ctx);  // '' is NULL, at once
        return;
    }
    const Spec spec = specArg(argv[1]);
    try {
        const auto column = [argv] {
            const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
            return std::string_view(name ? name : "");
        };
        std::optional<Decimal> number;
        std::string text;
        switch (store(arg, spec, column, number, text)) {
        case Stored::AsIs:
            sqlite3_result_value(ctx, v);
            break;
        case Stored::Null:
            sqlite3_result_null(ctx);
            break;
        case Stored::Number:
            if (spec.scaled)
                resultStored(ctx, *number, spec.precision, spec.scale);
            else
                resultNumber(ctx, *number);
            break;
        case Stored::Text:
            sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Why a value cannot stand as it is in a column of this spec: Oracle's error, or nullptr where
// it can. A text too long for its column is kTooLongForColumn, its length in bytes left in
// `bytes` (the error names the column, which the caller knows). A text column's value may come
// as a BLOB of its bytes (ORA_GUARD_ROW). Never converts or rounds.
constexpr const char* kTooLongForColumn = "ORA-12899";

const char* guardError(sqlite3_value* v, const Spec& spec, size_t& bytes)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return nullptr;
    switch (spec.kind) {
    case 'N':
        if (type == SQLITE_INTEGER)
            return !spec.scaled || integerFitsScale(sqlite3_value_int64(v), spec) ? nullptr : kTooLarge;
        if (type == SQLITE_FLOAT)
            return !spec.scaled || realFits(sqlite3_value_double(v), spec.precision, spec.scale) ? nullptr : kTooLarge;
        if (type == SQLITE_TEXT) {
            if (isDateArg(v))
                return "ORA-00932: inconsistent datatypes: expected NUMBER got DATE";
            Decimal d;
            if (numberArg(v, d) && spec.scaled && !columnHolds(d, spec.precision, spec.scale))
                return kTooLarge;
            return nullptr;
        }
        return "ORA-00932: inconsistent datatypes: expected NUMBER got BLOB";
    case 'V':
    case 'C':
        if (type == SQLITE_TEXT || type == SQLITE_BLOB)
            bytes = size_t(sqlite3_value_bytes(v));
        else if (type == SQLITE_INTEGER)
            bytes = std::to_string(sqlite3_value_int64(v)).size();
        else if (type == SQLITE_FLOAT)
            bytes = numberText(sqlite3_value_double(v)).size();
        else
            bytes = 0;
        return bytes > size_t(spec.bytes) ? kTooLongForColumn : nullptr;
    case 'D':
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return "ORA-00932: inconsistent datatypes: expected DATE got NUMBER";
        if (type == SQLITE_BLOB)
            return "ORA-00932: inconsistent datatypes: expected DATE got BLOB";
        if (!isDateArg(v))
            return isDateValue(v) ? "ORA-01839: date not valid for month specified"
                                  : "ORA-01861: literal does not match format string";
        return nullptr;
    default:
        return nullptr;
    }
}

// ORA_GUARD(value, spec, column): 1 where the value is one its column holds as it stands (spec as
// ORA_STORE reads it), else Oracle's error for it. It never converts or rounds: a stored schema
// calls it in a trigger's test of each typed column of a table made before the row guards (and
// in the CHECK of each column of a table an earlier build made), so that a write the
// translation did not store through ORA_STORE cannot leave a value that the column's readers
// would fail on.
void fnGuard(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    try {
        const Spec spec = specArg(argv[1]);
        size_t bytes = 0;
        if (const char* error = guardError(argv[0], spec, bytes)) {
            if (error != kTooLongForColumn)
                return sqlite3_result_error(ctx, error, -1);
            return tooLargeForColumn(ctx, argv[2], bytes, spec.bytes);
        }
    } catch (const NumberError& e) {
        return sqlite3_result_error(ctx, e.what(), -1);
    }
    sqlite3_result_int(ctx, 1);
}

// A row guard's descriptions, read once: the few descriptions a connection's statements use,
// kept by their text (the last ones seen), so that a guard reads its row's specs without
// reading them again for every row. Found by comparing the text itself: a cached entry never
// stands for another description. One per connection (the function's user data): SQLite runs
// a connection's functions one at a time.
class GuardSpecs {
public:
    struct Entry {
        std::string text;
        RowGuard guard;          // the names the errors use
        std::vector<Spec> specs; // none for a text that is no description
    };

    const Entry& of(std::string_view description)
    {
        for (size_t i = 0; i < kEntries; ++i) {
            const size_t at = (last_ + i) % kEntries;
            if (entries_[at].text == description) {
                last_ = at;
                return entries_[at];
            }
        }
        last_ = next_;
        next_ = (next_ + 1) % kEntries;
        Entry& e = entries_[last_];
        e.text.assign(description);
        e.specs.clear();
        if (readRowGuard(description, e.guard))
            for (const std::string& spec : e.guard.specs)
                e.specs.push_back(readSpec(spec));
        return e;
    }

private:
    static constexpr size_t kEntries = 8;
    std::array<Entry, kEntries> entries_;
    size_t last_ = 0, next_ = 0;
};

// Whether a value passes its column's guard at once: the common kinds, read without a second
// look at the value (guardError decides the rest).
bool guardPasses(sqlite3_value* v, const Spec& spec)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return spec.kind == 'N' && (!spec.scaled || integerFits(sqlite3_value_int64(v), spec));
    case SQLITE_BLOB:  // a text column's value as its bytes
        return (spec.kind == 'V' || spec.kind == 'C') && sqlite3_value_bytes(v) <= spec.bytes;
    case SQLITE_FLOAT:
        return spec.kind == 'N' && (!spec.scaled || realFits(sqlite3_value_double(v), spec.precision, spec.scale));
    default:
        return false;
    }
}

// ORA_GUARD_ROW(description, value, ...): ORA_GUARD of each typed column of a row in one call,
// the check of a table's stored schema (one call a row costs SQLite far less than one a column).
// The description names each value's spec and then the columns, for the errors
// (rowGuards); a text column's value comes as a BLOB of its bytes, which SQLite hands over
// without copying the text.
void fnGuardRow(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1)
        return sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string_view description = text ? std::string_view(text, size_t(sqlite3_value_bytes(argv[0]))) : "";
    const GuardSpecs::Entry& read = static_cast<GuardSpecs*>(sqlite3_user_data(ctx))->of(description);
    const std::vector<Spec>& specs = read.specs;
    if (specs.size() != size_t(argc - 1))
        return sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
    try {
        for (int i = 1; i < argc; ++i) {
            const Spec& spec = specs[size_t(i - 1)];
            if (guardPasses(argv[i], spec))
                continue;
            size_t bytes = 0;
            const char* error = guardError(argv[i], spec, bytes);
            if (!error)
                continue;
            if (error != kTooLongForColumn)
                return sqlite3_result_error(ctx, error, -1);
            return columnTooLong(ctx, read.guard.table + "." + read.guard.columns[size_t(i - 1)], bytes, spec.bytes);
        }
    } catch (const NumberError& e) {
        return sqlite3_result_error(ctx, e.what(), -1);
    }
    sqlite3_result_int(ctx, 1);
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

struct StoredBind::Parsed {
    Spec spec;
};

StoredBind::StoredBind(int bind, std::string spec, std::string column)
    : bind(bind), spec(std::move(spec)), column(std::move(column)),
      parsed_(std::make_shared<const Parsed>(Parsed{readSpec(this->spec)}))
{
}

StoredBind::Outcome StoredBind::store(const Value& v, Value& out) const
{
    const Spec& spec = parsed_->spec;
    const StoreArg arg = StoreArg::of(v);
    std::optional<Decimal> number;
    switch (detail::store(arg, spec, [this] { return std::string_view(column); }, number, out.s)) {
    case Stored::AsIs:
        return spec.kind == 'D' && arg.type != SQLITE_NULL && !arg.isDate() ? Outcome::ReadAsDate : Outcome::AsIs;
    case Stored::Null:
        out.kind = Value::Null;
        break;
    case Stored::Number:
        if (const auto i = number->toInt64()) {
            out.kind = Value::Int;
            out.i = *i;
        } else {
            out.kind = Value::Real;
            out.d = spec.scaled ? storedDouble(*number, spec.precision, spec.scale) : number->toDouble();
        }
        break;
    case Stored::Text:
        out.kind = Value::Text;
        break;
    }
    return Outcome::Converted;
}

void registerColumnFunctions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "ORA_STORE", 3, pure, nullptr, fnStore, nullptr, nullptr, nullptr);
    // innocuous: the stored schemas call it
    sqlite3_create_function_v2(db, "ORA_GUARD", 3, pure | SQLITE_INNOCUOUS, nullptr, fnGuard, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "ORA_GUARD_ROW", -1, pure | SQLITE_INNOCUOUS, new GuardSpecs, fnGuardRow, nullptr,
                               nullptr, [](void* p) { delete static_cast<GuardSpecs*>(p); });
    sqlite3_create_function_v2(db, "ORA_NUM", 1, pure, nullptr, fnNum, nullptr, nullptr, nullptr);
}

} // namespace db::detail
