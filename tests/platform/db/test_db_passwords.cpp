// The password hash's primitives: SHA-256 and PBKDF2-HMAC-SHA256 against published vectors, on
// the processor's SHA instructions (where it has them) and in portable code alike.
#include "platform/db/Pbkdf2_p.h"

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

struct Digest {
    std::string message, sha256;
};

// FIPS 180-4's examples, and messages whose padding falls on each side of a block's end.
const Digest kDigests[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Passwords, Sha256GivesThePublishedDigests)
{
    for (const Digest& d : kDigests)
        for (bool portable : {false, true})
            EXPECT_EQ(hex(db::detail::sha256(d.message, portable)), d.sha256)
                << d.message.size() << " bytes, portable " << portable;
}

// Every length across the first blocks, of bytes that vary: both compressions agree.
TEST(Passwords, BothCompressionsAgreeOnEveryLength)
{
    std::string m;
    uint32_t x = 2463534242u;
    for (int n = 0; n <= 300; ++n) {
        ASSERT_EQ(hex(db::detail::sha256(m, false)), hex(db::detail::sha256(m, true))) << n << " bytes";
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        m += char(x & 0xFF);
    }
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
        for (bool portable : {false, true})
            EXPECT_EQ(hex(db::detail::pbkdf2Sha256(d.password, d.salt, d.iterations, portable)), d.key)
                << d.password << " / " << d.salt << " / " << d.iterations << ", portable " << portable;
}

} // namespace
