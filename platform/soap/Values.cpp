/*
 * Implements the runtime's value types and their XML-schema lexical forms. Remotable objects take
 * their storage from the pool in Pool_p.h and report their destruction to an optional observer.
 * Decimals, date-times, doubles, integers and booleans are trimmed of XML white space and checked
 * against their lexical grammar, and a rejected value throws Error. Variant carries one such value
 * tagged with its kind, builds itself from an xsi:type name plus lexical form, writes both back,
 * and compares by kind and value. Base64 coding and a pugixml-backed document complete the set.
 */
#include "platform/soap/Values.h"

#include "platform/soap/Pool_p.h"

#include <charconv>
#include <cmath>
#include <climits>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

namespace soap {

namespace {
// Called from every TRemotable destructor while it is non-null. SetDestroyObserver replaces it,
// and nullptr turns the calls off. One value serves all threads.
DestroyObserver g_destroyObserver = nullptr;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Follows the xs:decimal grammar: an optional sign, digits, then an optional point and digits,
// with at least one digit on either side of the point. "+.5" and "5." pass. ".", "", "-" and "1e3"
// fail, because the scan must reach the end and must count a digit.
bool ValidDecimal(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++intDigits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++fracDigits; }
    }
    return i == s.size() && intDigits + fracDigits > 0;
}

// Strips the four XML white-space characters from both ends. The result is a view into the same
// buffer, so it lives only as long as the input.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

// Runs after every derived destructor has finished, so the observer is handed an object of which
// only the TRemotable part remains.
TRemotable::~TRemotable() {
    if (g_destroyObserver) g_destroyObserver(this);
}

// Every TRemotable and derived object made with new takes its storage from the pool. Because the
// destructor is virtual, the sized delete receives the size of the dynamic type, which matches the
// size given to Allocate.
void* TRemotable::operator new(size_t bytes) { return pool::Allocate(bytes); }
void TRemotable::operator delete(void* object, size_t bytes) noexcept { pool::Release(object, bytes); }

void SetDestroyObserver(DestroyObserver observer) { g_destroyObserver = observer; }

// ---- decimal

TXSDecimal::TXSDecimal(std::string_view lexical) { SetDecimalString(lexical); }

// The value is trimmed before it is checked, and it is stored trimmed. A rejected value throws
// before text_ changes, so the old value stays.
void TXSDecimal::SetDecimalString(std::string_view lexical) {
    lexical = Trim(lexical);
    if (!ValidDecimal(lexical)) throw Error("Invalid decimal value \"" + std::string(lexical) + "\"");
    text_.assign(lexical);
}

// Goes through ParseDouble, which accepts every form that ValidDecimal accepts. A value beyond the
// double range comes back as zero or infinity instead of throwing.
double TXSDecimal::AsDouble() const { return ParseDouble(text_); }

// Compares the stored lexical forms, not the numbers: "1.0" and "1" differ, and so do "+1" and
// "1".
bool operator==(const TXSDecimal& a, const TXSDecimal& b) { return a.DecimalString() == b.DecimalString(); }

// ---- date and time

namespace {
// With the shift, -1 is tested as 0 and -5 as -4, so both are leap years. Positive years follow
// the Gregorian rule.
bool IsLeap(int year) {
    int y = year < 0 ? year + 1 : year;  // no year 0: -0001 is the leap year before 0001
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The month must already lie within 1..12, because it indexes the table directly.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

constexpr int kMaxYear = 999999999;  // nine digits: every year fits an int

// Why fields do not make an xs:dateTime value; nullptr when they do.
const char* DateTimeFault(int year, int month, int day, int hour, int minute, int second, std::string_view fraction,
                          bool hasOffset, int offset) {
    if (year == 0) return "year 0000 does not exist";
    if (year < -kMaxYear || year > kMaxYear) return "year out of range";
    if (month < 1 || month > 12) return "month out of range";
    // Relies on the month check just above, since DaysIn indexes its table by the month.
    if (day < 1 || day > DaysIn(year, month)) return "day out of range for its month";
    if (hour < 0 || hour > 24 || minute < 0 || minute > 59 || second < 0 || second > 59) return "time out of range";
    for (char c : fraction)
        if (!IsDigit(c)) return "fraction holds a non-digit";
    // Hour 24 is accepted only as the end of the day. 24:00:00 and 24:00:00.000 pass; 24:00:01 and
    // 24:00:00.5 fail.
    if (hour == 24 && (minute || second || fraction.find_first_not_of('0') != std::string_view::npos))
        return "hour 24 is only 24:00:00";
    // The offset is held in minutes, so the bound is ±840: +14:00 passes and +14:01 fails.
    if (hasOffset && (offset < -14 * 60 || offset > 14 * 60)) return "time-zone offset beyond 14:00";
    return nullptr;
}

// Writes v with leading zeros up to width and never cuts it short: 7 at width 4 gives "0007", and
// 12345 gives "12345". Callers pass non-negative values, and the 16-byte buffer holds any int.
void AppendPadded(std::string& out, int v, int width) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    for (int n = static_cast<int>(res.ptr - buf); n < width; ++n) out += '0';
    out.append(buf, res.ptr);
}
}  // namespace

TXSDateTime::TXSDateTime(std::string_view lexical) { FromXS(lexical); }

// Parses yyyy-mm-ddThh:mm:ss[.fraction][Z|(+|-)hh:mm] from the trimmed text, with i as the cursor
// shared by the number and expect helpers. Every field goes into a local first. The members change
// only after DateTimeFault agrees, so a rejected value leaves the object as it was. Error messages
// quote the first 64 characters of the text as given.
void TXSDateTime::FromXS(std::string_view lexical) {
    std::string_view s = Trim(lexical);
    auto fail = [&](const char* why) {
        throw Error("Invalid date-time value \"" + std::string(lexical.substr(0, 64)) + "\": " + why);
    };
    size_t i = 0;
    // Consumes exactly `digits` digits at i. A field that is too short fails rather than being
    // read with fewer digits.
    auto number = [&](size_t digits) {
        int v = 0;
        for (size_t k = 0; k < digits; ++k, ++i) {
            if (i >= s.size() || !IsDigit(s[i])) fail("expected yyyy-mm-ddThh:mm:ss");
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    auto expect = [&](char c) {
        if (i >= s.size() || s[i] != c) fail("expected yyyy-mm-ddThh:mm:ss");
        ++i;
    };
    bool negYear = false;
    if (i < s.size() && s[i] == '-') { negYear = true; ++i; }
    // The year's digits are counted before they are read, so its width can be checked. It may have
    // 4 to 9 digits, with no leading zero when wider than four: "0123" passes and "01234" fails.
    // Nine digits keep the value within int.
    size_t yearDigits = 0;
    while (i + yearDigits < s.size() && IsDigit(s[i + yearDigits])) ++yearDigits;
    if (yearDigits < 4) fail("the year has fewer than four digits");
    if (yearDigits > 9) fail("year out of range");
    if (yearDigits > 4 && s[i] == '0') fail("a year of more than four digits has a leading zero");
    int year = number(yearDigits);
    expect('-');
    int month = number(2);
    expect('-');
    int day = number(2);
    expect('T');
    int hour = number(2);
    expect(':');
    int minute = number(2);
    expect(':');
    int second = number(2);
    std::string_view fraction;
    if (i < s.size() && s[i] == '.') {
        size_t start = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == start) fail("no digit after the decimal point");
        fraction = s.substr(start, i - start);
    }
    bool hasOffset = false;
    int offset = 0;
    // Whatever follows the seconds or the fraction must be a zone. Z gives offset 0 with HasOffset
    // set, and ±hh:mm gives signed minutes, so "-05:30" becomes -330. Hours above 14 are left to
    // DateTimeFault.
    if (i < s.size()) {
        hasOffset = true;
        if (s[i] == 'Z') {
            ++i;
        } else if (s[i] == '+' || s[i] == '-') {
            int sign = s[i] == '-' ? -1 : 1;
            ++i;
            int oh = number(2);
            expect(':');
            int om = number(2);
            if (om > 59) fail("time-zone minutes out of range");
            offset = sign * (oh * 60 + om);
        } else {
            fail("unexpected text after the time");
        }
    }
    if (i != s.size()) fail("unexpected text after the time-zone");
    // The sign is applied only now. DateTimeFault then rejects year 0, which "-0000" would give.
    if (negYear) year = -year;
    if (const char* why = DateTimeFault(year, month, day, hour, minute, second, fraction, hasOffset, offset)) fail(why);
    Year = year;
    Month = month;
    Day = day;
    Hour = hour;
    Minute = minute;
    Second = second;
    Fraction.assign(fraction);
    HasOffset = hasOffset;
    OffsetMinutes = offset;
}

// Checks the public fields again, since they can be set directly, and throws instead of writing an
// invalid value. A zero offset is written as Z, so "+00:00" read by FromXS comes back as Z. An
// offset of -330 minutes is written "-05:30", and year -44 is written "-0044".
std::string TXSDateTime::ToXS() const {
    if (const char* why = DateTimeFault(Year, Month, Day, Hour, Minute, Second, Fraction, HasOffset, OffsetMinutes))
        throw Error(std::string("Invalid date-time value: ") + why);
    std::string out;
    out.reserve(40);
    if (Year < 0) out += '-';
    AppendPadded(out, Year < 0 ? -Year : Year, 4);
    out += '-';
    AppendPadded(out, Month, 2);
    out += '-';
    AppendPadded(out, Day, 2);
    out += 'T';
    AppendPadded(out, Hour, 2);
    out += ':';
    AppendPadded(out, Minute, 2);
    out += ':';
    AppendPadded(out, Second, 2);
    if (!Fraction.empty()) out.append(".").append(Fraction);
    if (HasOffset && OffsetMinutes == 0) {
        out += 'Z';
    } else if (HasOffset) {
        int off = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;
        out += OffsetMinutes < 0 ? '-' : '+';
        AppendPadded(out, off / 60, 2);
        out += ':';
        AppendPadded(out, off % 60, 2);
    }
    return out;
}

// Compares field by field, with no shifting between zones, so the same instant given in two zones
// compares unequal. A missing zone maps to INT32_MIN, so it differs from every offset, Z included.
// Fractions compare as text, so "5" and "50" differ.
bool operator==(const TXSDateTime& a, const TXSDateTime& b) {
    auto zone = [](const TXSDateTime& d) { return d.HasOffset ? d.OffsetMinutes : INT32_MIN; };
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute &&
           a.Second == b.Second && a.Fraction == b.Fraction && zone(a) == zone(b);
}

// ---- lexical forms

std::string FormatDouble(double v) {
    // NaN and the infinities use the xs:double spellings. Other values use the shortest to_chars
    // form that reads back to the same double, such as "0.1" or "1e+300".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

namespace {
// Digits with an optional sign, as xs:int and its kin write them; the sign stays in place.
bool IntegerLexical(std::string_view s) {
    // A sign with no digit fails, and so does an empty string.
    size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!IsDigit(s[i])) return false;
    return true;
}

// (+|-)?(digits(.digits?)?|.digits)([Ee](+|-)?digits)?; the decimal exponent of the leading
// significant digit goes to `magnitude` (for telling underflow from overflow).
bool DoubleLexical(std::string_view s, long* magnitude) {
    // Trace "0.00123e2": there is one integer digit, the first non-zero digit stands at position 3
    // among all the digits, and the exponent is 2. So magnitude = 2 + 1 - 1 - 3 = -1, as for
    // 1.23e-1. A value with no non-zero digit gets 0.
    size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    long intDigits = 0, fracDigits = 0, firstSignificant = LONG_MIN;
    size_t digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
        if (firstSignificant == LONG_MIN && s[i] != '0') firstSignificant = intDigits;
        ++intDigits;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
            ++fracDigits;
            if (firstSignificant == LONG_MIN && s[i] != '0') firstSignificant = intDigits + fracDigits - 1;
        }
    }
    if (digits == 0) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool neg = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) return false;
            // The exponent stops growing at 100000, well past the double range, so a long exponent
            // cannot overflow while its sign and order of size stay right.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (neg) exponent = -exponent;
    }
    if (i != s.size()) return false;
    *magnitude = firstSignificant == LONG_MIN ? 0 : exponent + intDigits - 1 - firstSignificant;
    return true;
}
}  // namespace

// After trimming, INF, +INF, -INF and NaN are matched exactly. Everything else must pass
// DoubleLexical first, which also keeps out spellings from_chars would take on its own, such as
// "inf" or "nan". from_chars takes no leading '+', so the '+' is cut off.
double ParseDouble(std::string_view s) {
    s = Trim(s);
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "INF" || s == "+INF") return std::numeric_limits<double>::infinity();
    if (s == "-INF") return -std::numeric_limits<double>::infinity();
    long magnitude = 0;
    if (!DoubleLexical(s, &magnitude)) throw Error("Invalid number \"" + std::string(s.substr(0, 64)) + "\"");
    const bool negative = s.front() == '-';
    std::string_view body = s.front() == '+' ? s.substr(1) : s;
    double v = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    // When the value is out of range, the sign of magnitude picks the answer: "1e-400" has
    // magnitude -400 and gives 0.0, while "-1e400" gives negative infinity.
    if (res.ec == std::errc::result_out_of_range) {
        // The nearest double: zero below the smallest, infinity beyond the largest.
        if (magnitude < 0) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc() || res.ptr != body.data() + body.size())
        throw Error("Invalid number \"" + std::string(s.substr(0, 64)) + "\"");
    return v;
}

// The fast path takes untrimmed text made of an optional minus and up to 18 digits, and it returns
// only a value within [lo, hi]. Anything else, such as " 42", "+5" or "300" for a byte, goes on to
// the full path, which trims, checks and throws.
int64_t ParseInt(std::string_view s, int64_t lo, int64_t hi) {
    // The common form, an optional minus and up to 18 digits, needs no more than this.
    if (!s.empty() && s.size() <= 19) {
        const bool negative = s[0] == '-';
        size_t i = negative ? 1 : 0;
        int64_t v = 0;
        if (i < s.size()) {
            for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
            if (i == s.size() && s.size() - negative <= 18) {
                v = negative ? -v : v;
                if (v >= lo && v <= hi) return v;
            }
        }
    }
    s = Trim(s);
    int64_t v = 0;
    // from_chars takes no '+', so the '+' is cut from the view. IntegerLexical checks the whole
    // text and so catches "+-5", whose body from_chars would read as -5. Overflow shows as a
    // from_chars error and fails like any other bad integer.
    std::string_view body = !s.empty() && s.front() == '+' ? s.substr(1) : s;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (!IntegerLexical(s) || res.ec != std::errc() || res.ptr != body.data() + body.size() || v < lo || v > hi)
        throw Error("Invalid integer \"" + std::string(s.substr(0, 64)) + "\"");
    return v;
}

// Accepts only the four xs:boolean spellings, case-sensitive, after trimming.
bool ParseBool(std::string_view s) {
    s = Trim(s);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw Error("Invalid Boolean \"" + std::string(s.substr(0, 64)) + "\"");
}

// ---- Variant

Variant Variant::Null() {
    // Null is distinct from the default Unassigned. Both write an empty lexical, but each compares
    // equal only to its own kind.
    Variant v;
    v.type_ = Type::Null;
    return v;
}
// A bool is kept in num_ as 0 or 1, so AsInt also works on it.
Variant::Variant(bool v) : type_(Type::Boolean), num_(v ? 1 : 0) {}
Variant::Variant(int32_t v) : type_(Type::Integer), num_(v) {}
Variant::Variant(int64_t v) : type_(Type::Int64), num_(v) {}
Variant::Variant(double v) : type_(Type::Double), dbl_(v) {}
Variant::Variant(std::string v) : type_(Type::String), text_(std::move(v)) {}
Variant::Variant(const char* v) : type_(Type::String), text_(v) {}

// The lexical is checked and stored trimmed; an invalid one throws Error.
Variant Variant::Decimal(std::string lexical) {
    Variant v;
    v.type_ = Type::Decimal;
    v.text_ = TXSDecimal(lexical).DecimalString();
    return v;
}

// Stored in the form ToXS writes, so the value is both checked and rewritten: a +00:00 zone
// becomes Z, and surrounding white space is dropped.
Variant Variant::DateTime(std::string lexical) {
    Variant v;
    v.type_ = Type::DateTime;
    v.text_ = TXSDateTime(lexical).ToXS();
    return v;
}

// String, Null and Unassigned all report "string".
const char* Variant::XsdType() const {
    switch (type_) {
    case Type::Boolean: return "boolean";
    case Type::Integer: return "int";
    case Type::Int64: return "long";
    case Type::Double: return "double";
    case Type::Decimal: return "decimal";
    case Type::DateTime: return "dateTime";
    default: return "string";
    }
}

// For Decimal and DateTime this returns text_, which already holds their checked lexical form.
std::string Variant::Lexical() const {
    switch (type_) {
    case Type::Boolean: return num_ ? "true" : "false";
    case Type::Integer:
    case Type::Int64: return std::to_string(num_);
    case Type::Double: return FormatDouble(dbl_);
    case Type::Unassigned:
    case Type::Null: return {};
    default: return text_;
    }
}

// The xsi:type local name must match exactly. The four string-like types keep the lexical
// untouched, white space included. Integer types are parsed within the table's range and become
// Int64 when wide, otherwise Integer. unsignedInt is wide because its top values exceed int32_t,
// and "integer" is limited to the int64_t range. float is read as a double. Unknown names throw.
Variant Variant::FromWire(std::string_view t, std::string_view lexical) {
    struct IntType {
        const char* name;
        int64_t lo, hi;
        bool wide;
    };
    static const IntType ints[] = {
        {"int", INT32_MIN, INT32_MAX, false},      {"short", INT16_MIN, INT16_MAX, false},
        {"byte", INT8_MIN, INT8_MAX, false},       {"unsignedByte", 0, UINT8_MAX, false},
        {"unsignedShort", 0, UINT16_MAX, false},   {"long", INT64_MIN, INT64_MAX, true},
        {"integer", INT64_MIN, INT64_MAX, true},   {"unsignedInt", 0, UINT32_MAX, true},
    };
    if (t == "string" || t == "normalizedString" || t == "token" || t == "anyURI") return Variant(std::string(lexical));
    if (t == "boolean") return Variant(ParseBool(lexical));
    for (const IntType& it : ints) {
        if (t != it.name) continue;
        int64_t v = ParseInt(lexical, it.lo, it.hi);
        return it.wide ? Variant(v) : Variant(static_cast<int32_t>(v));
    }
    if (t == "double" || t == "float") return Variant(ParseDouble(lexical));
    if (t == "decimal") return Decimal(std::string(lexical));
    if (t == "dateTime") return DateTime(std::string(lexical));
    throw Error("Unsupported value type xsd:" + std::string(t.substr(0, 64)));
}

// The kinds must match, so Integer 5 and Int64 5 differ. For doubles NaN equals NaN, unlike plain
// ==, and 0.0 equals -0.0.
bool operator==(const Variant& a, const Variant& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
    case Variant::Type::Boolean:
    case Variant::Type::Integer:
    case Variant::Type::Int64: return a.num_ == b.num_;
    case Variant::Type::Double: return a.dbl_ == b.dbl_ || (std::isnan(a.dbl_) && std::isnan(b.dbl_));
    case Variant::Type::Unassigned:
    case Variant::Type::Null: return true;
    default: return a.text_ == b.text_;
    }
}

// ---- base64

namespace {
// The standard base64 alphabet; B64Value is its inverse and returns -1 for any other character.
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int B64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

// Each three bytes become four characters. A tail of one byte gives two characters and "==", and a
// tail of two bytes gives three characters and "=". For the single byte 0x4D, n >> 18 is 19 ('T')
// and (n >> 12) & 63 is 16 ('Q'), so the result is "TQ==".
std::string Base64Encode(const ByteArray& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kB64[n >> 18];
        out += kB64[(n >> 12) & 63];
        out += kB64[(n >> 6) & 63];
        out += kB64[n & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t n = bytes[i] << 16;
        out += kB64[n >> 18];
        out += kB64[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kB64[n >> 18];
        out += kB64[(n >> 12) & 63];
        out += kB64[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// White space is skipped anywhere. Each character adds six bits to acc, and a byte is emitted once
// eight are held. For "TQ==": 19, then 19*64+16 = 1232 with 12 bits, and (1232 >> 4) & 0xFF =
// 0x4D. An '=' counts toward the length, but no data character may follow one. The total must be a
// multiple of four with at most two pads. Leftover bits below a byte are dropped, and empty input
// gives an empty array.
ByteArray Base64Decode(std::string_view text) {
    ByteArray out;
    uint32_t acc = 0;
    int bits = 0;
    size_t pad = 0, count = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') { ++pad; ++count; continue; }
        int v = B64Value(c);
        if (v < 0 || pad) throw Error("Invalid base64 data");
        ++count;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    if (count % 4 != 0 || pad > 2) throw Error("Invalid base64 data");
    return out;
}

// ---- XML document

struct XMLDocument::Impl {
    // Keeps the pugixml type out of the header; only this file sees it.
    pugi::xml_document doc;
};

XMLDocument::XMLDocument() : impl_(std::make_unique<Impl>()) {}
XMLDocument::~XMLDocument() = default;

// Parses into a local document and copies it in only on success, so a failed load keeps the
// previous content. parse_ws_pcdata_single keeps text made only of white space when that text is
// an element's only child.
void XMLDocument::LoadFromXML(std::string_view xml) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res) throw Error(std::string("Invalid XML document: ") + res.description());
    impl_->doc.reset(doc);
}

// Writes raw output, with no indentation and no XML declaration.
std::string XMLDocument::SaveToXML() const {
    std::ostringstream os;
    impl_->doc.save(os, "", pugi::format_raw | pugi::format_no_declaration);
    return os.str();
}

// True until a load has put a node into the document.
bool XMLDocument::IsEmpty() const { return !impl_->doc.first_child(); }

}  // namespace soap
