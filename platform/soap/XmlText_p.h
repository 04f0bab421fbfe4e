#pragma once
// Characters XML 1.0 can carry, for the writer (which refuses the rest) and the reader
// (which refuses documents holding them). Internal to the SOAP layer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace soap::xml {

// A Char of XML 1.0: tab, line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF.
inline bool IsXmlChar(uint32_t c) {
    return c >= 0x20 ? (c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF))
                     : (c == 0x9 || c == 0xA || c == 0xD);
}

// Decodes one UTF-8 sequence of at least two bytes at p (p[0] >= 0x80): its length, or 0 when
// it is malformed, overlong, a surrogate, beyond U+10FFFF or not an XML character.
inline size_t MultiByteChar(const unsigned char* p, const unsigned char* end, uint32_t* out = nullptr) {
    unsigned char b = p[0];
    size_t n;
    uint32_t c, min;
    if (b >= 0xC2 && b <= 0xDF) { n = 2; c = b & 0x1F; min = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { n = 3; c = b & 0x0F; min = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { n = 4; c = b & 0x07; min = 0x10000; }
    else return 0;
    if (static_cast<size_t>(end - p) < n) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    if (c < min || !IsXmlChar(c)) return 0;
    if (out) *out = c;
    return n;
}

// a[0, n) == b[0, n), for the short names of a message: eight bytes at a time, no call.
inline bool SameBytes(const char* a, const char* b, size_t n) {
    if (n < 8) {
        if (n >= 4) {  // the first four bytes and the last four, which may overlap them
            uint32_t x, y, z, w;
            std::memcpy(&x, a, 4);
            std::memcpy(&y, b, 4);
            std::memcpy(&z, a + n - 4, 4);
            std::memcpy(&w, b + n - 4, 4);
            return x == y && z == w;
        }
        return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
    }
    uint64_t x, y;
    for (; n > 8; n -= 8, a += 8, b += 8) {
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);  // the last eight bytes, overlapping those compared
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

// Offset of the first byte that does not begin an XML character in valid UTF-8; npos if none.
inline size_t FirstInvalid(std::string_view s) {
    auto* p = reinterpret_cast<const unsigned char*>(s.data());
    auto* end = p + s.size();
    for (auto* q = p; q < end;) {
        if (*q < 0x80) {
            if (*q < 0x20 && *q != 0x9 && *q != 0xA && *q != 0xD) return static_cast<size_t>(q - p);
            ++q;
            continue;
        }
        size_t n = MultiByteChar(q, end);
        if (!n) return static_cast<size_t>(q - p);
        q += n;
    }
    return std::string_view::npos;
}

}  // namespace soap::xml
