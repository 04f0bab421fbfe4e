// The conversions of a text into a date: TO_DATE and TO_TIMESTAMP, by a mask or the session's
// default one, and a text argument where a function takes a date.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/functions/FunctionSupport_p.h"
#include "platform/db/dialect/SqlLexer.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

namespace db::detail {

namespace {

// The codes of a TO_DATE mask, checked whole before any text is read, as Oracle does: a code that
// is not one of them, a code given twice, or two codes of the year, the month or the hour. The
// error text, or nullptr.
const char* toDateMaskError(const std::string& m, bool timestamp)
{
    static const char* const codes[] = {"YYYY", "YY", "MM", "MON", "DD", "HH24", "HH12", "HH", "MI", "SS", "FF"};
    static const char groups[] = {'Y', 'Y', 'M', 'M', 'D', 'H', 'H', 'H', 'I', 'S', 'F'};
    const size_t count = std::size(codes) - (timestamp ? 0 : 1);
    unsigned seen = 0;
    std::string seenGroups;
    for (size_t i = 0; i < m.size();) {
        if (m[i] == '"') {
            const size_t e = m.find('"', i + 1);
            if (e == std::string::npos)
                return "ORA-01821: date format not recognized";
            i = e + 1;
            continue;
        }
        if (std::strchr("-/:., ;", m[i])) {
            ++i;
            continue;
        }
        size_t c = 0;
        while (c < count && m.compare(i, std::strlen(codes[c]), codes[c]) != 0)
            ++c;
        if (c == count)
            return "ORA-01821: date format not recognized";
        if (seen & (1u << c))
            return "ORA-01810: format code appears twice";
        if (seenGroups.find(groups[c]) != std::string::npos) {
            switch (groups[c]) {
            case 'Y': return "ORA-01812: year may only be specified once";
            case 'M': return "ORA-01816: month may only be specified once";
            default: return "ORA-01813: hour may only be specified once";
            }
        }
        seen |= 1u << c;
        seenGroups += groups[c];
        i += std::strlen(codes[c]);
        if (groups[c] == 'F' && i < m.size() && m[i] >= '1' && m[i] <= '9')
            ++i;  // FF1 to FF9: the digits of the fraction
    }
    return nullptr;
}

// Reads in by mask (m: the mask in upper case) into b, the date shape; the error text, or
// nullptr. TO_DATE's masks are those TO_CHAR writes (YYYY YY MM MON DD HH24 HH12 HH MI SS, the
// separators - / : . , ; and space, "quoted" text); a timestamp's take FF too, whose digits are
// read and dropped (the engine's date-time values hold whole seconds). A text that ends early
// leaves the rest of the mask unread, as Oracle does: the year and month then are the current
// ones, the day 1, the time midnight.
const char* readDate(const std::string& in, const std::string& mask, const std::string& m, const struct tm& today,
                     char (&b)[20])
{
    int year = today.tm_year + 1900, month = today.tm_mon + 1, day = 1, hour = 0, minute = 0, second = 0;
    size_t t = in.find_first_not_of(' ');
    if (t == std::string::npos)
        t = in.size();
    bool shortField = false;  // the last field of digits had fewer than its width
    auto number = [&](size_t maxDigits, int& out) {
        size_t n = 0;
        int v = 0;
        while (n < maxDigits && t < in.size() && in[t] >= '0' && in[t] <= '9') {
            v = v * 10 + (in[t++] - '0');
            ++n;
        }
        out = v;
        shortField = n < maxDigits;
        return n > 0;
    };
    // A month's name at t, whole or its first three letters (MM and MON take either, as Oracle's
    // rules for reading a date let them): its number, or 0.
    static const char* months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    auto monthName = [&]() {
        for (size_t letters : {size_t(0), size_t(3)})
            for (int k = 0; k < 12; ++k) {
                const std::string_view name = std::string_view(months[k]).substr(0, letters ? letters : std::string_view::npos);
                if (in.size() >= t + name.size() && equalsNoCase(std::string_view(in).substr(t, name.size()), name)) {
                    t += name.size();
                    return k + 1;
                }
            }
        return 0;
    };
    // Each field is checked as it is read: the first wrong one gives the error.
    const char* wrong = nullptr;
    auto within = [&wrong](int v, int lo, int hi, const char* error) {
        if (!wrong && (v < lo || v > hi))
            wrong = error;
    };
    for (size_t i = 0; i < m.size() && t < in.size();) {
        auto at = [&](const char* tok) { return m.compare(i, std::strlen(tok), tok) == 0; };
        bool ok = true;
        bool numeric = true;  // a field of digits
        shortField = false;
        if (at("YYYY")) {
            ok = number(4, year);
            if (ok)
                within(year, 1, 9999, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
            i += 4;
        } else if (at("YY")) {
            ok = number(2, year);
            year += (today.tm_year + 1900) / 100 * 100;
            i += 2;
        } else if (at("MM") && !((in[t] | 0x20) >= 'a' && (in[t] | 0x20) <= 'z')) {
            ok = number(2, month);
            if (ok)
                within(month, 1, 12, "ORA-01843: not a valid month");
            i += 2;
        } else if (at("MM") || at("MON")) {
            numeric = false;
            month = monthName();
            ok = month != 0;
            if (!ok && at("MM")) {
                numeric = true;  // neither a number nor a name where the mask has a number
            } else if (!ok) {
                return "ORA-01843: not a valid month";
            }
            i += at("MM") ? 2 : 3;
        } else if (at("DD")) {
            ok = number(2, day);
            if (ok)
                within(day, 1, 31, "ORA-01847: day of month must be between 1 and last day of month");
            i += 2;
        } else if (at("HH24")) {
            ok = number(2, hour);
            if (ok)
                within(hour, 0, 23, "ORA-01850: hour must be between 0 and 23");
            i += 4;
        } else if (at("HH12") || at("HH")) {
            ok = number(2, hour);
            if (ok)
                within(hour, 1, 12, "ORA-01849: hour must be between 1 and 12");
            hour %= 12;
            i += at("HH12") ? 4 : 2;
        } else if (at("MI")) {
            ok = number(2, minute);
            if (ok)
                within(minute, 0, 59, "ORA-01851: minutes must be between 0 and 59");
            i += 2;
        } else if (at("SS")) {
            ok = number(2, second);
            if (ok)
                within(second, 0, 59, "ORA-01852: seconds must be between 0 and 59");
            i += 2;
        } else if (at("FF")) {
            // the fraction of a second: as many digits as FFn says (9 at most for FF), dropped
            const bool counted = i + 2 < m.size() && m[i + 2] >= '1' && m[i + 2] <= '9';
            const size_t digits = counted ? size_t(m[i + 2] - '0') : 9;
            size_t n = 0;
            while (n < digits && t < in.size() && in[t] >= '0' && in[t] <= '9') {
                ++t;
                ++n;
            }
            ok = n > 0;
            shortField = n < digits;
            i += counted ? 3 : 2;
        } else if (m[i] == '"') {
            numeric = false;
            const size_t e = mask.find('"', i + 1);
            if (e == std::string::npos)
                return "ORA-01821: date format not recognized";
            const std::string lit = mask.substr(i + 1, e - i - 1);
            ok = in.compare(t, lit.size(), lit) == 0;
            t += lit.size();
            i = e + 1;
        } else if (std::strchr("-/:., ;", m[i])) {
            numeric = false;
            ok = std::strchr("-/:., ;", in[t]) != nullptr;
            ++t;
            ++i;
        } else
            return "ORA-01821: date format not recognized";
        // a field of digits cut short by a character that no separator and no next code
        // (quoted text, a month's name) takes: a non-digit inside the field
        if (ok && shortField && t < in.size() && !std::strchr("-/:., ;", in[t]) && m[i] != '"' && !at("MM") &&
            !at("MON"))
            ok = false;
        if (!ok)
            return numeric ? "ORA-01858: a non-numeric character was found where a numeric was expected"
                           : "ORA-01861: literal does not match format string";
        if (wrong)
            return wrong;
    }
    if (in.find_first_not_of(' ', t) != std::string::npos)
        return "ORA-01830: date format picture ends before converting entire input string";
    std::memcpy(b, "0000-00-00 00:00:00", 20);
    auto put = [&b](int at, int digits, int v) {
        for (int k = digits - 1; k >= 0; --k, v /= 10)
            b[at + k] = char('0' + v % 10);
    };
    put(0, 4, year);
    put(5, 2, month);
    put(8, 2, day);
    put(11, 2, hour);
    put(14, 2, minute);
    put(17, 2, second);
    if (!isValidDate(reinterpret_cast<const unsigned char*>(b)))
        return "ORA-01839: date not valid for month specified";  // each field is in range: 31/04, 29/02
    return nullptr;
}


const char* const kDateMask = "DD/MM/YYYY HH24:MI:SS";
const char* const kTimestampMask = "DD/MM/YYYY HH24:MI:SS.FF";

struct tm today(sqlite3_context* ctx)
{
    const time_t now = time(nullptr) + time_t(host(ctx)->clockOffsetSeconds());
    struct tm t;
    localtime_r(&now, &t);
    return t;
}

// The reading of in by mask (nullptr: the default one), into out; the error text, or nullptr.
const char* readBy(sqlite3_context* ctx, const std::string& in, const char* maskText, bool timestamp, char (&out)[20])
{
    const std::string mask = maskText ? maskText : timestamp ? kTimestampMask : kDateMask;
    std::string m = mask;
    for (char& c : m)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (const char* e = toDateMaskError(m, timestamp))
        return e;
    return readDate(in, mask, m, today(ctx), out);
}

void convert(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool timestamp)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isDateValue(argv[0]) && argc < 2 && isValidDate(sqlite3_value_text(argv[0]))) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    std::string in;
    try {
        in = sqlite3_value_type(argv[0]) == SQLITE_FLOAT ? numberText(sqlite3_value_double(argv[0]))
                                                         : reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);  // a double beyond the NUMBER range
        return;
    }
    if (in.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    char out[20];
    const char* maskText = argc > 1 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[1])) : nullptr;
    if (const char* e = readBy(ctx, in, maskText, timestamp, out))
        sqlite3_result_error(ctx, e, -1);
    else
        sqlite3_result_text(ctx, out, 19, SQLITE_TRANSIENT);
}

void fnToTimestamp(sqlite3_context* ctx, int argc, sqlite3_value** argv) { convert(ctx, argc, argv, true); }

} // namespace

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) { convert(ctx, argc, argv, false); }

const char* dateOfArg(sqlite3_context* ctx, sqlite3_value* v, char (&out)[20], bool& isNull)
{
    isNull = false;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        isNull = true;
        return nullptr;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return "ORA-00932: inconsistent datatypes: expected DATE got NUMBER";
    default:
        break;
    }
    const auto* s = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (n == 0) {
        isNull = true;
        return nullptr;
    }
    if (isDateText(s, n)) {
        if (!isValidDate(s))
            return "ORA-01839: date not valid for month specified";
        std::memcpy(out, s, 19);
        out[19] = 0;
        return nullptr;
    }
    return readBy(ctx, std::string(reinterpret_cast<const char*>(s), size_t(n)), nullptr, false, out);
}

void registerDateReading(sqlite3* db, FunctionHost* h)
{
    for (int args : {1, 2})
        sqlite3_create_function_v2(db, "TO_TIMESTAMP", args, SQLITE_UTF8, h, fnToTimestamp, nullptr, nullptr, nullptr);
}

} // namespace db::detail
