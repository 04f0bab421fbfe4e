#include "platform/soap/Values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

namespace soap {

namespace {
DestroyObserver g_destroyObserver = nullptr;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

TRemotable::~TRemotable() {
    if (g_destroyObserver) g_destroyObserver(this);
}

void SetDestroyObserver(DestroyObserver observer) { g_destroyObserver = observer; }

// ---- decimal

TXSDecimal::TXSDecimal(std::string_view lexical) { SetDecimalString(lexical); }

void TXSDecimal::SetDecimalString(std::string_view lexical) {
    lexical = Trim(lexical);
    if (!ValidDecimal(lexical)) throw Error("Invalid decimal value \"" + std::string(lexical) + "\"");
    text_.assign(lexical);
}

double TXSDecimal::AsDouble() const { return ParseDouble(text_); }

bool operator==(const TXSDecimal& a, const TXSDecimal& b) { return a.DecimalString() == b.DecimalString(); }

// ---- date and time

TXSDateTime::TXSDateTime(std::string_view lexical) { FromXS(lexical); }

void TXSDateTime::FromXS(std::string_view lexical) {
    std::string_view s = Trim(lexical);
    auto fail = [&]() { throw Error("Invalid date-time value \"" + std::string(lexical) + "\""); };
    size_t i = 0;
    auto number = [&](size_t digits, bool atLeast = false) {
        size_t start = i;
        while (i < s.size() && IsDigit(s[i]) && (atLeast || i - start < digits)) ++i;
        if (i - start < digits) fail();
        int v = 0;
        for (size_t k = start; k < i; ++k) v = v * 10 + (s[k] - '0');
        return v;
    };
    auto expect = [&](char c) {
        if (i >= s.size() || s[i] != c) fail();
        ++i;
    };
    bool negYear = false;
    if (i < s.size() && s[i] == '-') { negYear = true; ++i; }
    int year = number(4, true);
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
    std::string fraction;
    if (i < s.size() && s[i] == '.') {
        ++i;
        size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == start) fail();
        fraction.assign(s.substr(start, i - start));
    }
    bool hasOffset = false;
    int offset = 0;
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
            if (oh > 14 || om > 59) fail();
            offset = sign * (oh * 60 + om);
        } else {
            fail();
        }
    }
    if (i != s.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 60)
        fail();
    Year = negYear ? -year : year;
    Month = month;
    Day = day;
    Hour = hour;
    Minute = minute;
    Second = second;
    Fraction = std::move(fraction);
    HasOffset = hasOffset;
    OffsetMinutes = offset;
}

std::string TXSDateTime::ToXS() const {
    char buf[64];
    int y = Year < 0 ? -Year : Year;
    std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02dT%02d:%02d:%02d", Year < 0 ? "-" : "", y, Month, Day, Hour, Minute,
                  Second);
    std::string out = buf;
    if (!Fraction.empty()) out += "." + Fraction;
    if (HasOffset && OffsetMinutes == 0) {
        out += 'Z';
    } else if (HasOffset) {
        int off = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", OffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
        out += buf;
    }
    return out;
}

bool operator==(const TXSDateTime& a, const TXSDateTime& b) { return a.ToXS() == b.ToXS(); }

// ---- lexical forms

std::string FormatDouble(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

double ParseDouble(std::string_view s) {
    s = Trim(s);
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "INF" || s == "+INF") return std::numeric_limits<double>::infinity();
    if (s == "-INF") return -std::numeric_limits<double>::infinity();
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
        throw Error("Invalid number \"" + std::string(s) + "\"");
    return v;
}

int64_t ParseInt(std::string_view s, int64_t lo, int64_t hi) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || v < lo || v > hi)
        throw Error("Invalid integer \"" + std::string(s) + "\"");
    return v;
}

bool ParseBool(std::string_view s) {
    s = Trim(s);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw Error("Invalid Boolean \"" + std::string(s) + "\"");
}

// ---- Variant

Variant Variant::Null() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}
Variant::Variant(bool v) : type_(Type::Boolean), num_(v ? 1 : 0) {}
Variant::Variant(int32_t v) : type_(Type::Integer), num_(v) {}
Variant::Variant(int64_t v) : type_(Type::Int64), num_(v) {}
Variant::Variant(double v) : type_(Type::Double), dbl_(v) {}
Variant::Variant(std::string v) : type_(Type::String), text_(std::move(v)) {}
Variant::Variant(const char* v) : type_(Type::String), text_(v) {}

Variant Variant::Decimal(std::string lexical) {
    Variant v;
    v.type_ = Type::Decimal;
    v.text_ = TXSDecimal(lexical).DecimalString();
    return v;
}

Variant Variant::DateTime(std::string lexical) {
    Variant v;
    v.type_ = Type::DateTime;
    v.text_ = TXSDateTime(lexical).ToXS();
    return v;
}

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

Variant Variant::FromWire(std::string_view t, std::string_view lexical) {
    if (t == "boolean") return Variant(ParseBool(lexical));
    if (t == "int" || t == "short" || t == "byte" || t == "unsignedByte" || t == "unsignedShort")
        return Variant(static_cast<int32_t>(ParseInt(lexical, INT32_MIN, INT32_MAX)));
    if (t == "long" || t == "integer" || t == "unsignedInt") return Variant(ParseInt(lexical, INT64_MIN, INT64_MAX));
    if (t == "double" || t == "float") return Variant(ParseDouble(lexical));
    if (t == "decimal") return Decimal(std::string(lexical));
    if (t == "dateTime") return DateTime(std::string(lexical));
    return Variant(std::string(lexical));
}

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
    pugi::xml_document doc;
};

XMLDocument::XMLDocument() : impl_(std::make_unique<Impl>()) {}
XMLDocument::~XMLDocument() = default;

void XMLDocument::LoadFromXML(std::string_view xml) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res) throw Error(std::string("Invalid XML document: ") + res.description());
    impl_->doc.reset(doc);
}

std::string XMLDocument::SaveToXML() const {
    std::ostringstream os;
    impl_->doc.save(os, "", pugi::format_raw | pugi::format_no_declaration);
    return os.str();
}

bool XMLDocument::IsEmpty() const { return !impl_->doc.first_child(); }

}  // namespace soap
