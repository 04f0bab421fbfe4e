// The password hash: PBKDF2-HMAC-SHA256 against published vectors.
#include "platform/db/driver/Pbkdf2_p.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string hex(const std::array<uint8_t, 32>& d)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

struct Derived {
    std::string password, salt;
    int iterations;
    std::string key;  // the first 32 bytes
};

// RFC 7914's vectors, one of long password and salt, and a password longer than a block (HMAC
// hashes it first).
const Derived kDerived[] = {
    {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
    {"Password", "NaCl", 80000, "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"},
    {std::string(100, 'k'), "salt", 3, "219c68bb88f1010f4a763b7c8fd58639c2280baf6820814c6d404891fcd85c3d"},
};

TEST(Passwords, Pbkdf2GivesThePublishedKeys)
{
    for (const Derived& d : kDerived)
        EXPECT_EQ(hex(db::detail::pbkdf2Sha256(d.password, d.salt, d.iterations)), d.key)
            << d.password << " / " << d.salt << " / " << d.iterations;
}

} // namespace
