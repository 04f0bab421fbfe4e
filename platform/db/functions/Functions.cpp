// The SQL functions of the Oracle dialect, registered on every connection.
#include "platform/db/dialect/Dialect.h"

#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/SqlLexer.h"
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/functions/FunctionSupport_p.h"
#include "platform/db/dialect/SqlLexer.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

namespace db::detail {

// Builds a Value from an SQLite argument by its storage class. A NULL matches no case and returns
// the Value as default-constructed. Text and blob bytes are copied with an explicit length, so
// embedded NUL bytes survive.
Value Value::fromSqlite(sqlite3_value* v)
{
    Value r;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        r.kind = Int;
        r.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        r.kind = Real;
        r.d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        r.kind = Text;
        r.s.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
        break;
    case SQLITE_BLOB:
        r.kind = Blob;
        // SQLite gives a null pointer for a zero-length blob; the guard keeps s empty instead of
        // copying from null.
        if (const void* b = sqlite3_value_blob(v))
            r.s.assign(static_cast<const char*>(b), size_t(sqlite3_value_bytes(v)));
        break;
    default:
        break;
    }
    return r;
}

// Binds the Value back to a statement parameter by its kind. SQLITE_TRANSIENT makes SQLite copy
// text and blob bytes, so the Value may be destroyed right after the call.
void Value::bind(sqlite3_stmt* st, int index) const
{
    switch (kind) {
    case Null:
        sqlite3_bind_null(st, index);
        break;
    case Int:
        sqlite3_bind_int64(st, index, i);
        break;
    case Real:
        sqlite3_bind_double(st, index, d);
        break;
    case Text:
        // An empty text binds as NULL, because in this dialect '' is NULL. An empty blob still
        // binds as a zero-length blob.
        if (s.empty())
            sqlite3_bind_null(st, index);
        else
            sqlite3_bind_text(st, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
        break;
    case Blob:
        sqlite3_bind_blob(st, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
        break;
    }
}

// Writes the engine's date shape "YYYY-MM-DD HH:MM:SS", always 19 characters. The helper writes
// the last two decimal digits of each value, so the year goes in two halves: 2024 gives two(b, 20)
// and two(b + 2, 24).
std::string dateShape(int year, int month, int day, int hour, int minute, int second)
{
    char b[19];
    const auto two = [](char* at, int v) {
        at[0] = char('0' + v / 10 % 10);
        at[1] = char('0' + v % 10);
    };
    two(b, year / 100);
    two(b + 2, year % 100);
    b[4] = '-';
    two(b + 5, month);
    b[7] = '-';
    two(b + 8, day);
    b[10] = ' ';
    two(b + 11, hour);
    b[13] = ':';
    two(b + 14, minute);
    b[16] = ':';
    two(b + 17, second);
    return std::string(b, 19);
}

// Checks only the shape: exactly 19 bytes, digits where the pattern has 'd', and the literal
// separators elsewhere. Ranges are left to isValidDate. "2024-13-99 99:00:00" passes here.
bool isDateText(const unsigned char* s, int n)
{
    if (n != 19)
        return false;
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < 19; ++i) {
        if (shape[i] == 'd') {
            if (s[i] < '0' || s[i] > '9')
                return false;
        } else if (s[i] != static_cast<unsigned char>(shape[i])) {
            return false;
        }
    }
    return true;
}

// A TEXT of the date shape counts as a DATE for ROUND, TRUNC and TO_CHAR. Any other text, and
// every number, takes the numeric or text path.
bool isDateValue(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_TEXT && isDateText(sqlite3_value_text(v), sqlite3_value_bytes(v));
}

// Needs a text that already passed isDateText, since it reads digits at fixed offsets without
// checking them. Requires year at least 1, month 1 to 12, a day within the month, hour below 24,
// and minute and second below 60. The leap rule is the Gregorian one. For "2023-02-29" the limit
// is mdays[1] plus 0, which is 28, so the date is refused.
bool isValidDate(const unsigned char* s)
{
    auto num = [s](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (s[at + i] - '0');
        return v;
    };
    const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > mdays[m - 1] + (m == 2 && leap))
        return false;
    return num(11, 2) < 24 && num(14, 2) < 60 && num(17, 2) < 60;
}

// NaN and the infinities get fixed markers. A finite double goes through Decimal, and callers
// catch the NumberError raised on that path.
std::string numberText(double v)
{
    if (!std::isfinite(v))
        return v != v ? "NaN" : v < 0 ? "-~" : "~";
    return Decimal::fromDouble(v).text();
}

namespace {

// The FunctionHost given as user data when the function was registered. It is valid only for
// functions registered with the host, not for those registered with nullptr or a MathFn row.
FunctionHost* host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx)); }

// An empty result becomes NULL. SQLITE_TRANSIENT copies the bytes because s is usually a local.
void resultText(sqlite3_context* ctx, const std::string& s)
{
    if (s.empty())
        sqlite3_result_null(ctx);  // '' is NULL
    else
        sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// The places argument of ROUND and TRUNC: an integer (a fraction is cut off).
int placesArg(sqlite3_value* v)
{
    // An integer is clamped to ±1000 places. Any other type is read as a number, and NULL gives 0
    // places.
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return int(std::clamp<int64_t>(sqlite3_value_int64(v), -1000, 1000));
    Decimal d;
    if (!numberArg(v, d))
        return 0;
    // The whole part is taken toward zero, so 2.7 gives 2 and -2.7 gives -2. toInt64 is empty when
    // the whole part does not fit in 64 bits; the sign then picks the clamp, so 1E30 gives 1000.
    const auto n = d.truncated(0).toInt64();
    if (!n)
        return d.sign() < 0 ? -1000 : 1000;
    return int(std::clamp<int64_t>(*n, -1000, 1000));
}

// ROUND or TRUNC of a number to the decimal places of the second argument; exact: a result that
// no double holds goes out as its text, for the next decimal operator to read.
void numberToPlaces(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round, bool exact)
{
    try {
        if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        if (argc < 2 && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        if (const auto s = smallArg(argv[0])) {
            const auto r = smallPlaces(*s, argc > 1 ? placesArg(argv[1]) : 0, round);
            if (r && smallResult(ctx, *r, exact))
                return;
        }
        Decimal x;
        if (!numberArg(argv[0], x)) {
            sqlite3_result_null(ctx);
            return;
        }
        const int n = argc > 1 ? placesArg(argv[1]) : 0;
        resultNumber(ctx, round ? x.rounded(n) : x.truncated(n), exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// NULL comes first, so NULL never reaches the date check. A date-shaped text goes to dateToUnit
// with round set; anything else is rounded as a number. The exact flag separates ROUND from
// ORA_ROUND_X.
template <bool exact>
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isDateValue(argv[0])) {
        dateToUnit(ctx, argc, argv, true);
        return;
    }
    numberToPlaces(ctx, argc, argv, true, exact);
}

// Same dispatch as fnRound, truncating instead. TRUNC and ORA_TRUNC_X differ only in the exact
// flag.
template <bool exact>
void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isDateValue(argv[0])) {
        dateToUnit(ctx, argc, argv, false);
        return;
    }
    numberToPlaces(ctx, argc, argv, false, exact);
}

// Number masks: [FM] then 9 0 , G . D.
bool numberMask(const Decimal& v, const std::string& maskIn, std::string& out)
{
    std::string mask = maskIn;
    bool fm = false;
    if (mask.size() >= 2 && (mask.compare(0, 2, "FM") == 0 || mask.compare(0, 2, "fm") == 0)) {
        fm = true;
        mask.erase(0, 2);
    }
    if (mask.empty())
        return false;
    int intPos = 0, fracPos = 0;
    bool point = false;
    size_t firstZero = std::string::npos;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '9' || c == '0') {
            if (point)
                ++fracPos;
            else {
                ++intPos;
                if (c == '0' && firstZero == std::string::npos)
                    firstZero = i;
            }
        } else if (c == '.' || c == 'D' || c == 'd') {
            // A second decimal point, or a group separator after the point, makes the mask
            // invalid. Any other character does too, and the caller reports ORA-01481.
            if (point)
                return false;
            point = true;
        } else if (c == ',' || c == 'G' || c == 'g') {
            if (point)
                return false;
        } else {
            return false;
        }
    }
    // The width is one more than the mask, leaving a place for the sign.
    const size_t width = mask.size() + 1;
    const Decimal r = v.rounded(fracPos);
    const bool neg = r.sign() < 0;
    std::string digits = (neg ? -r : r).fixed(fracPos);
    std::string ip = digits.substr(0, digits.find('.'));
    std::string fp = fracPos ? digits.substr(digits.find('.') + 1) : std::string();
    // A zero whole part prints no digit when there are fraction places. So 0.5 with mask "9.99"
    // gives ".50", while "0.99" gives "0.50" because of the firstZero rule below.
    if (ip == "0")
        ip = (fracPos > 0) ? "" : "0";
    // Too many whole digits fill the whole width with '#'. For example, 1234 with mask "999" gives
    // "####".
    if (int(ip.size()) > intPos) {
        out.assign(width, '#');
        return true;
    }
    // Integer part, right to left over the mask's integer positions.
    const size_t intEnd = point ? mask.find_first_of(".Dd") : mask.size();
    std::string body(intEnd, ' ');
    int di = int(ip.size()) - 1;
    // Digits are placed from the right. A digit position left of every remaining digit stays
    // blank, unless it is at or after the mask's first '0', which forces a zero.
    for (size_t m = intEnd; m-- > 0;) {
        const char c = mask[m];
        if (c == '9' || c == '0') {
            if (di >= 0)
                body[m] = ip[size_t(di--)];
            else if (firstZero != std::string::npos && m >= firstZero)
                body[m] = '0';
        }
    }
    // Group separators only between printed digits.
    for (size_t m = 0; m < intEnd; ++m) {
        const char c = mask[m];
        if (c == ',' || c == 'G' || c == 'g') {
            bool left = false;
            for (size_t l = 0; l < m; ++l)
                if (body[l] >= '0' && body[l] <= '9')
                    left = true;
            body[m] = left ? ',' : ' ';
        }
    }
    if (point)
        body += '.' + fp;
    const size_t lead = body.find_first_not_of(' ');
    std::string sig = lead == std::string::npos ? std::string() : body.substr(lead);
    // A minus sign is shown only if some nonzero digit is printed. Otherwise the sign place is a
    // blank, or nothing with FM.
    std::string sign = neg && sig.find_first_of("123456789") != std::string::npos ? "-" : (fm ? "" : " ");
    if (fm)
        out = sign + sig;
    else
        out = std::string(width - sig.size() - 1, ' ') + sign + sig;
    return true;
}

// d is a date in the 19-character shape. The mask is matched case-insensitively, and the longer
// tokens are tested before their prefixes (YYYY before YY, HH24 and HH12 before HH). Example:
// "DD-MON-YYYY" on "2024-03-05 14:00:00" gives "05-MAR-2024".
bool dateMask(const unsigned char* d, const std::string& mask, std::string& out)
{
    static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    auto part = [d](int at, int n) { return std::string(reinterpret_cast<const char*>(d) + at, size_t(n)); };
    auto up = [](std::string s) {
        for (char& c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string m = up(mask);
    out.clear();
    for (size_t i = 0; i < m.size();) {
        auto at = [&](const char* tok) { return m.compare(i, std::strlen(tok), tok) == 0; };
        if (at("YYYY")) { out += part(0, 4); i += 4; }
        else if (at("YY")) { out += part(2, 2); i += 2; }
        else if (at("MM")) { out += part(5, 2); i += 2; }
        else if (at("MON")) { out += months[std::atoi(part(5, 2).c_str()) - 1]; i += 3; }
        else if (at("DD")) { out += part(8, 2); i += 2; }
        else if (at("HH24")) { out += part(11, 2); i += 4; }
        else if (at("HH12") || at("HH")) {
            // Twelve-hour clock: hour 00 prints 12, 13 prints 01 and 12 prints 12.
            int h = std::atoi(part(11, 2).c_str()) % 12;
            char b[4];
            std::snprintf(b, sizeof b, "%02d", h == 0 ? 12 : h);
            out += b;
            i += at("HH12") ? 4 : 2;
        }
        else if (at("MI")) { out += part(14, 2); i += 2; }
        else if (at("SS")) { out += part(17, 2); i += 2; }
        else if (m[i] == '"') {
            // A quoted literal is copied from the mask as written, not from the uppercased copy;
            // toupper keeps the length, so the offsets agree. A quote that is never closed makes
            // the mask invalid.
            const size_t e = mask.find('"', i + 1);
            if (e == std::string::npos)
                return false;
            out += mask.substr(i + 1, e - i - 1);
            i = e + 1;
        } else if (std::strchr("-/:., ;", m[i])) { out += m[i]; ++i; }
        else
            return false;
    }
    return true;
}

// TO_CHAR's third argument "NLS_NUMERIC_CHARACTERS = 'dg'": the mask's D and G print d and g
// (the formatter writes '.' and ','). False for any other text.
bool nlsNumericCharacters(sqlite3_value* arg, const std::string& mask, std::string& out)
{
    // A NULL third argument leaves out unchanged.
    if (sqlite3_value_type(arg) == SQLITE_NULL)
        return true;
    // Accepts the key in any case, optional spaces around '=', exactly two quoted characters and
    // nothing after them. The two characters must differ and neither may be a digit.
    const std::string nls = reinterpret_cast<const char*>(sqlite3_value_text(arg));
    const std::string key = "NLS_NUMERIC_CHARACTERS";
    size_t i = nls.find_first_not_of(' ');
    if (i == std::string::npos || nls.size() < i + key.size())
        return false;
    for (size_t k = 0; k < key.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(nls[i + k])) != key[k])
            return false;
    i = nls.find_first_not_of(' ', i + key.size());
    if (i == std::string::npos || nls[i] != '=')
        return false;
    i = nls.find_first_not_of(' ', i + 1);
    if (i == std::string::npos || nls.size() < i + 4 || nls[i] != '\'' || nls[i + 3] != '\'' ||
        nls.find_first_not_of(' ', i + 4) != std::string::npos)
        return false;
    const char d = nls[i + 1], g = nls[i + 2];
    if (d == g || std::isdigit(static_cast<unsigned char>(d)) || std::isdigit(static_cast<unsigned char>(g)))
        return false;
    const bool maskD = mask.find_first_of("Dd") != std::string::npos;
    const bool maskG = mask.find_first_of("Gg") != std::string::npos;
    // Each character is replaced at most once, so the two characters may swap. Mask "9G999D99"
    // with ',.' turns "1,234.50" into "1.234,50". A literal '.' or ',' stays when the mask has no
    // D or G.
    for (char& c : out)
        c = c == '.' && maskD ? d : c == ',' && maskG ? g : c;
    return true;
}

// Steps in order: NULL gives NULL. A date-shaped text is checked for range, then formatted with
// the mask or with "DD/MM/YYYY HH24:MI:SS". A text without a mask comes back unchanged. Everything
// else is read as a number and printed as its decimal text, or through the number mask and then
// the NLS argument.
void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool hasMask = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL;
    const std::string mask = hasMask ? reinterpret_cast<const char*>(sqlite3_value_text(argv[1])) : "";
    std::string out;
    if (isDateValue(argv[0])) {
        if (!isValidDate(sqlite3_value_text(argv[0]))) {
            sqlite3_result_error(ctx, "ORA-01839: date not valid for month specified", -1);
            return;
        }
        if (!dateMask(sqlite3_value_text(argv[0]), hasMask ? mask : "DD/MM/YYYY HH24:MI:SS", out)) {
            sqlite3_result_error(ctx, "ORA-01821: date format not recognized", -1);
            return;
        }
        resultText(ctx, out);
        return;
    }
    if (t == SQLITE_TEXT && !hasMask) {
        sqlite3_result_value(ctx, argv[0]);  // a text stays as it is
        return;
    }
    try {
        Decimal v;
        // A text with a mask is read as a number here; any NumberError this raises becomes the SQL
        // error below.
        numberArg(argv[0], v);
        if (!hasMask) {
            resultText(ctx, v.text());
            return;
        }
        if (!numberMask(v, mask, out)) {
            sqlite3_result_error(ctx, "ORA-01481: invalid number format model", -1);
            return;
        }
        if (argc > 2 && !nlsNumericCharacters(argv[2], mask, out)) {
            sqlite3_result_error(ctx, "ORA-12702: invalid NLS parameter string used in SQL function", -1);
            return;
        }
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
        return;
    }
    resultText(ctx, out);
}

// The terms' texts are measured first and joined on SQLite's heap, inside the engine's memory
// limit; a result past the value limit is refused before it is built.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::vector<std::string> numbers(static_cast<size_t>(argc));
    size_t n = 0;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            numbers[size_t(i)] = std::to_string(sqlite3_value_int64(argv[i]));
            break;
        case SQLITE_FLOAT:
            try {
                numbers[size_t(i)] = numberText(sqlite3_value_double(argv[i]));
            } catch (const NumberError& e) {
                sqlite3_result_error(ctx, e.what(), -1);  // a double beyond the NUMBER range
                return;
            }
            break;
        default:
            // Asking for the text before the byte count converts the value to UTF-8 text first, so
            // the count measures the text form. Blobs also take this branch.
            sqlite3_value_text(argv[i]);
            n += size_t(sqlite3_value_bytes(argv[i]));
            break;
        }
        n += numbers[size_t(i)].size();
    }
    // All NULL or empty terms give NULL, matching '' being NULL.
    if (n == 0) {
        sqlite3_result_null(ctx);  // '' is NULL
        return;
    }
    // SQLite's limit counts a text's terminating NUL.
    if (n >= size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))) {
        resultTooLong(ctx);
        return;
    }
    char* out = static_cast<char*>(sqlite3_malloc64(n));
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    char* o = out;
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        if (type == SQLITE_NULL)
            continue;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            std::memcpy(o, numbers[size_t(i)].data(), numbers[size_t(i)].size());
            o += numbers[size_t(i)].size();
            continue;
        }
        // Each value was converted to text in the first pass, so this count matches the one
        // measured there.
        const size_t len = size_t(sqlite3_value_bytes(argv[i]));
        if (len)
            std::memcpy(o, sqlite3_value_text(argv[i]), len);
        o += len;
    }
    // SQLite takes ownership of out and releases it with sqlite3_free.
    sqlite3_result_text64(ctx, out, n, sqlite3_free, SQLITE_UTF8);
}

// Wall-clock time plus the host's offset, in local time, written in the date shape so that the
// date functions take it as a DATE. Registered without SQLITE_DETERMINISTIC, so each call reads
// the clock again.
void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const time_t now = time(nullptr) + time_t(host(ctx)->clockOffsetSeconds());
    struct tm tmv;
    localtime_r(&now, &tmv);
    char b[64];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday,
                  tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
    sqlite3_result_text(ctx, b, 19, SQLITE_TRANSIENT);
}

// SQLITE_TRANSIENT copies the name, so the host's string need not outlive the result.
void fnUser(sqlite3_context* ctx, int, sqlite3_value**)
{
    const std::string& u = host(ctx)->userName();
    sqlite3_result_text(ctx, u.data(), int(u.size()), SQLITE_TRANSIENT);
}

// A number, or a text that reads as one whole (Oracle turns the text into a number to compare).
bool numberOf(sqlite3_value* v, Decimal& out)
{
    // Numbers go through numberArg. A text must parse as a whole number text, and a text that does
    // not gives false instead of an error. Blobs and NULL give false.
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return numberArg(v, out);
    if (t != SQLITE_TEXT)
        return false;
    auto d = Decimal::parse(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                             size_t(sqlite3_value_bytes(v))));
    if (!d)
        return false;
    out = std::move(*d);
    return true;
}

// NULL matches only NULL. Two integers compare exactly. If either side is a number, the comparison
// is numeric. Otherwise both must have the same storage class and identical bytes, so text never
// equals a blob, and 'a' does not equal 'a '.
bool decodeMatches(sqlite3_value* a, sqlite3_value* b)
{
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL)
        return ta == tb;
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    const bool numeric = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT || tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (numeric) {
        // Doubles stand for their shortest decimals: two are equal as decimals when they are
        // equal, and a double below 2^53 equals an integer when its value does.
        if (ta == SQLITE_FLOAT && tb == SQLITE_FLOAT)
            return sqlite3_value_double(a) == sqlite3_value_double(b);
        if ((ta == SQLITE_FLOAT && tb == SQLITE_INTEGER) || (ta == SQLITE_INTEGER && tb == SQLITE_FLOAT)) {
            const double d = sqlite3_value_double(ta == SQLITE_FLOAT ? a : b);
            const long long i = sqlite3_value_int64(ta == SQLITE_INTEGER ? a : b);
            // Below 2^53 every integer is exact as a double, so the double comparison is exact.
            // Larger values fall through to the decimal comparison.
            if (std::fabs(d) < 9007199254740992.0 && i > -(1LL << 53) && i < (1LL << 53))
                return d == double(i);
        }
        if (const auto x = smallArg(a))
            if (const auto y = smallArg(b))
                if (const auto c = smallCompare(*x, *y))
                    return *c == 0;
        Decimal x, y;
        // Example: 1 against '1.0' reads both as decimals and matches. 1 against 'x' fails to
        // parse and simply does not match.
        return numberOf(a, x) && numberOf(b, y) && x == y;
    }
    const int n = sqlite3_value_bytes(a);
    const void* pa = ta == SQLITE_BLOB ? sqlite3_value_blob(a) : static_cast<const void*>(sqlite3_value_text(a));
    const void* pb = tb == SQLITE_BLOB ? sqlite3_value_blob(b) : static_cast<const void*>(sqlite3_value_text(b));
    return ta == tb && n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(pa, pb, size_t(n)) == 0);
}

// ORA_DECODE(subject, search1, search2, ...): the position of the first search equal to the
// subject (NULL equals NULL), or NULL. The subject is evaluated once; a CASE on the position
// picks the result.
void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The result is the search's argument index counted from 1. ORA_DECODE(2, 1, 2) gives 2, and
    // ORA_DECODE(NULL, 5, NULL) gives 2.
    try {
        for (int i = 1; i < argc; ++i)
            if (decodeMatches(argv[0], argv[i])) {
                sqlite3_result_int(ctx, i);
                return;
            }
        sqlite3_result_null(ctx);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- the mathematical functions: Oracle's errors where SQLite's give NULL, inf or NaN

[[noreturn]] void outOfRange(double x)
{
    // The message shows the argument in decimal form, for example "argument '0' is out of range".
    throw NumberError("ORA-01428: argument '" + Decimal::fromDouble(x).text() + "' is out of range");
}

// An argument as a double; false for NULL.
bool doubleArg(sqlite3_value* v, double& out)
{
    // Integers and doubles are read directly. A text goes through numberArg, and NULL gives false.
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        out = sqlite3_value_double(v);
        return true;
    }
    Decimal d;
    if (!numberArg(v, d))
        return false;
    out = d.toDouble();
    return true;
}

// A result within the NUMBER range (below 1E+126), else ORA-01426.
void resultMath(sqlite3_context* ctx, double r)
{
    // Throws instead of setting the result, so every caller must sit inside a try that turns
    // NumberError into the SQL error.
    if (std::isnan(r))
        throw NumberError("ORA-01428: argument is out of range");
    if (std::isinf(r) || std::fabs(r) >= 1e126)
        throw NumberError("ORA-01426: numeric overflow");
    sqlite3_result_double(ctx, r);
}

// Each row is the user data of its registration. inDomain runs before fn, so LN(0) reports
// ORA-01428 instead of returning -inf.
struct MathFn {
    const char* name;
    double (*fn)(double);
    bool (*inDomain)(double);
};

// The table has static storage, so the row pointers handed to SQLite stay valid for the
// connection's life. One-argument LOG is a base-10 logarithm here; LOG(base, x) is registered
// separately.
const MathFn kMath1[] = {
    {"EXP", [](double x) { return std::exp(x); }, [](double) { return true; }},
    {"LN", [](double x) { return std::log(x); }, [](double x) { return x > 0; }},
    {"LOG", [](double x) { return std::log10(x); }, [](double x) { return x > 0; }},
    {"LOG10", [](double x) { return std::log10(x); }, [](double x) { return x > 0; }},
    {"LOG2", [](double x) { return std::log2(x); }, [](double x) { return x > 0; }},
    {"SQRT", [](double x) { return std::sqrt(x); }, [](double x) { return x >= 0; }},
    {"ACOS", [](double x) { return std::acos(x); }, [](double x) { return x >= -1 && x <= 1; }},
    {"ASIN", [](double x) { return std::asin(x); }, [](double x) { return x >= -1 && x <= 1; }},
    {"ACOSH", [](double x) { return std::acosh(x); }, [](double x) { return x >= 1; }},
    {"ATANH", [](double x) { return std::atanh(x); }, [](double x) { return x > -1 && x < 1; }},
    {"COSH", [](double x) { return std::cosh(x); }, [](double) { return true; }},
    {"SINH", [](double x) { return std::sinh(x); }, [](double) { return true; }},
};

void fnMath1(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        const auto* f = static_cast<const MathFn*>(sqlite3_user_data(ctx));
        double x;
        if (!doubleArg(argv[0], x)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (!f->inDomain(x))
            outOfRange(x);
        resultMath(ctx, f->fn(x));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// LOG(base, x)
void fnLog2Args(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        double b, x;
        if (!doubleArg(argv[0], b) || !doubleArg(argv[1], x)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (b <= 0 || b == 1)
            outOfRange(b);
        if (x <= 0)
            outOfRange(x);
        resultMath(ctx, std::log(x) / std::log(b));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// POWER(x, n): for a whole exponent the exact power rounded once, else in doubles.
template <bool exact>
void fnPower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Decimal x, n;
        if (!numberArg(argv[0], x) || !numberArg(argv[1], n)) {
            sqlite3_result_null(ctx);
            return;
        }
        // An integer exponent that fits in 64 bits takes the exact decimal power. A larger or
        // fractional exponent uses doubles, where a negative base is refused: POWER(-8, 0.5) gives
        // ORA-01428.
        if (const auto whole = n.isInteger() ? n.toInt64() : std::nullopt) {
            resultNumber(ctx, x.power(*whole), exact);
            return;
        }
        const double b = x.toDouble();
        if (b < 0)
            outOfRange(b);
        resultMath(ctx, std::pow(b, n.toDouble()));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// MOD(m, n): the remainder with m's sign, exact; m itself when n is 0.
template <bool exact>
void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Decimal m, n;
        if (!numberArg(argv[0], m) || !numberArg(argv[1], n)) {
            sqlite3_result_null(ctx);
            return;
        }
        resultNumber(ctx, m.remainder(n), exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ABS, SIGN, FLOOR and CEIL on the exact value.
enum class Whole { Abs, Sign, Floor, Ceil };

// F is a template argument, so each registration holds a single branch of the switch.
template <Whole F, bool exact>
void fnWhole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Decimal x;
        if (!numberArg(argv[0], x)) {
            sqlite3_result_null(ctx);
            return;
        }
        Decimal r;
        switch (F) {
        case Whole::Abs: r = x.sign() < 0 ? -x : x; break;
        case Whole::Sign: r = Decimal::fromInt(x.sign()); break;
        // Truncation goes toward zero, so a negative value with a fraction steps down: -2.5
        // truncates to -2 and becomes -3. Ceil steps up only when the truncation lies below x: 2.5
        // gives 3, and -2.5 gives -2.
        case Whole::Floor:
            r = x.truncated(0);
            if (x < r)
                r = r - Decimal::fromInt(1);
            break;
        case Whole::Ceil:
            r = x.truncated(0);
            if (r < x)
                r = r + Decimal::fromInt(1);
            break;
        }
        resultNumber(ctx, r, exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ORA_SINGLE(rows, v): v, the value of the one row of a subquery that stands for a value (NULL
// for none), beside the rows the subquery found (COUNT(*)); ORA-01427 for more than one.
void singleOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // argv[0] is the row count, and more than one row is refused. Otherwise v is returned as
    // given, including NULL.
    if (sqlite3_value_int64(argv[0]) > 1) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    sqlite3_result_value(ctx, argv[1]);
}

// ORA_SINGLE(v) as an aggregate, the form definitions stored by earlier builds call (a view's
// query): the value of the one row; NULL for none, ORA-01427 at the second.
struct Single {
    sqlite3_value* v;
    bool seen;
};

void singleStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<Single*>(sqlite3_aggregate_context(ctx, int(sizeof(Single))));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (s->seen) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    s->seen = true;
    // argv[0] is valid only during this call, so the value is duplicated until the final step.
    s->v = sqlite3_value_dup(argv[0]);
}

void singleFinal(sqlite3_context* ctx)
{
    // With size 0 no context is created. A group with no rows therefore reaches the null check and
    // returns NULL.
    auto* s = static_cast<Single*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->v) {
        sqlite3_result_null(ctx);
        return;
    }
    // sqlite3_result_value copies the value, so the duplicate can be freed right after.
    sqlite3_result_value(ctx, s->v);
    sqlite3_value_free(s->v);
    s->v = nullptr;
}

// ORA_FN(routine, args...): the routine's index comes first, a whole number.
void fnRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The index must have INTEGER storage class; a text such as '1' is refused.
    if (argc < 1 || sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
        return;
    }
    const sqlite3_int64 index = sqlite3_value_int64(argv[0]);
    if (index < 0 || index > INT_MAX) {
        sqlite3_result_error(ctx, "ORA-04067: not executed, stored procedure does not exist", -1);
        return;
    }
    // The host receives the remaining arguments and sets the result itself.
    host(ctx)->callFunction(ctx, int(index), argc - 1, argv + 1);
}

// ORA_DATE(value): a value compared with a DATE, as Oracle converts it: a date as it is, a text
// read by TO_DATE in the default format (its error for a text that is none), a number refused.
void fnDateOf(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // ORA_DATE is registered with the host as user data, which fnToDate needs. Numbers are
    // refused; every other value, NULL included, goes to TO_DATE with the same arguments.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_error(ctx, "ORA-00932: inconsistent datatypes: expected DATE got NUMBER", -1);
        return;
    }
    fnToDate(ctx, argc, argv);
}

} // namespace

void resultTooLong(sqlite3_context* ctx)
{
    // The reported size is the limit minus one, because SQLite's limit counts the terminating NUL.
    // The error code is set after the message.
    const std::string text = "ORA-01489: result of string concatenation is too long (a value holds at most " +
                             std::to_string(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1) - 1) +
                             " bytes)";
    sqlite3_result_error(ctx, text.c_str(), int(text.size()));
    sqlite3_result_error_code(ctx, SQLITE_TOOBIG);
}

void registerFunctions(sqlite3* db, FunctionHost* h)
{
    // SQLITE_DETERMINISTIC lets SQLite evaluate a call once per statement when its arguments are
    // constant. ORA_SYSDATE, ORA_USER, ORA_FN and TO_DATE lack the flag, so each call runs.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const ScalarDef defs[] = {
        {"ROUND", 1, pure, fnRound<false>},         {"ROUND", 2, pure, fnRound<false>},
        {"TRUNC", 1, pure, fnTrunc<false>},         {"TRUNC", 2, pure, fnTrunc<false>},
        {"ORA_ROUND_X", 1, pure, fnRound<true>},    {"ORA_ROUND_X", 2, pure, fnRound<true>},
        {"ORA_TRUNC_X", 1, pure, fnTrunc<true>},    {"ORA_TRUNC_X", 2, pure, fnTrunc<true>},
        {"TO_CHAR", 1, pure, fnToChar},     {"TO_CHAR", 2, pure, fnToChar},     {"TO_CHAR", 3, pure, fnToChar},
        {"ORA_CONCAT", -1, pure, fnConcat}, {"ORA_SYSDATE", 0, SQLITE_UTF8, fnSysdate},
        {"ORA_USER", 0, SQLITE_UTF8, fnUser}, {"ORA_FN", -1, SQLITE_UTF8, fnRoutine},
        {"ORA_DECODE", -1, pure, fnDecode},
        {"TO_DATE", 1, SQLITE_UTF8, fnToDate}, {"TO_DATE", 2, SQLITE_UTF8, fnToDate},
        {"ORA_DATE", 1, pure, fnDateOf},
        {"MOD", 2, pure, fnMod<false>},          {"ORA_MOD_X", 2, pure, fnMod<true>},
        {"ABS", 1, pure, fnWhole<Whole::Abs, false>},     {"ORA_ABS_X", 1, pure, fnWhole<Whole::Abs, true>},
        {"SIGN", 1, pure, fnWhole<Whole::Sign, false>},
        {"FLOOR", 1, pure, fnWhole<Whole::Floor, false>}, {"ORA_FLOOR_X", 1, pure, fnWhole<Whole::Floor, true>},
        {"CEIL", 1, pure, fnWhole<Whole::Ceil, false>},   {"ORA_CEIL_X", 1, pure, fnWhole<Whole::Ceil, true>},
        {"CONCAT", 2, pure, fnConcat},
    };
    // Every function in defs gets the host as user data. Registering a name and argument count
    // that SQLite already defines, such as ROUND or ABS, replaces SQLite's version on this
    // connection.
    registerScalars(db, h, defs);
    // Each math function gets its own table row as user data, not the host.
    for (const MathFn& m : kMath1)
        sqlite3_create_function_v2(db, m.name, 1, pure, const_cast<MathFn*>(&m), fnMath1, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "LOG", 2, pure, nullptr, fnLog2Args, nullptr, nullptr, nullptr);
    for (const char* name : {"POWER", "POW"})
        sqlite3_create_function_v2(db, name, 2, pure, nullptr, fnPower<false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_POWER_X", 2, pure, nullptr, fnPower<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_SINGLE", 2, pure, nullptr, singleOf, nullptr, nullptr, nullptr);
    // The same name with two arguments is the scalar form and with one argument the aggregate.
    // SQLite tells them apart by argument count.
    sqlite3_create_function_v2(db, "ORA_SINGLE", 1, SQLITE_UTF8, nullptr, nullptr, singleStep, singleFinal, nullptr);
    // A later registration with the same name and argument count replaces an earlier one, so the
    // order of these calls decides which definition holds.
    registerNumberFunctions(db);
    registerColumnFunctions(db);
    registerTextFunctions(db, h);
    registerStringFunctions(db, h);
    registerDateReading(db, h);
    registerDateFunctions(db, h);
    registerChoiceFunctions(db, h);
    registerNumberConversion(db);
    registerNumericFunctions(db);
    registerRegexpFunctions(db, h);
    registerClauseFunctions(db, h);
}

} // namespace db::detail
