/*
 * Computes SHA-256 and single-block PBKDF2-HMAC-SHA256 with a compression function chosen once per
 * process: the processor's SHA instructions when CPUID reports them, else portable code. digest
 * pads and finishes a message from any starting state. Hmac absorbs the padded key into an inner
 * and an outer state once, so each MAC starts from those states. pbkdf2Sha256 computes the first
 * iteration with a full MAC. It runs every later one through mac32, which costs one compression
 * per state because each message is 32 bytes.
 */
#include "platform/db/Pbkdf2_p.h"

#include <cstring>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace db::detail {

namespace {

// K[i] is added in round i of both compressions. compressShaNi loads it four words at a time from
// &K[4*r], so it must stay one contiguous array of 64 words.
constexpr uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

using State = std::array<uint32_t, 8>;
// The starting state of every digest and of both HMAC keyed states.
constexpr State kInit = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Valid only for n from 1 to 31, since a shift by 32 is undefined; every call passes 2 to 25.
uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void compressPortable(State& h, const uint8_t* block)
{
    uint32_t w[64];
    // Each 4-byte group of the block is read big-endian as one message word.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // k holds the eighth working variable because h already names the state.
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The round results are added into the state rather than replacing it, which is what chains
    // block to block.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

#if defined(__x86_64__) || defined(__i386__)
// The same compression with the processor's SHA instructions (two rounds an instruction).
__attribute__((target("sha,sse4.1,ssse3"))) void compressShaNi(State& h, const uint8_t* block)
{
    // Reverses the bytes inside each 32-bit lane, so the vector words equal the portable
    // big-endian w[0..15].
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The state as the instructions take it: ABEF and CDGH.
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0]));    // DCBA
    __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4])); // HGFE
    tmp = _mm_shuffle_epi32(tmp, 0xB1);                                        // CDAB
    state1 = _mm_shuffle_epi32(state1, 0x1B);                                  // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);                          // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);                               // CDGH
    // Kept for the final addition into the state, as the portable version does.
    const __m128i abefSave = state0, cdghSave = state1;

    __m128i w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
    // Sixteen passes of four rounds, two per sha256rnds2, make the 64 rounds.
    for (int r = 0; r < 16; ++r) {
        // w is a ring of four vectors: slot r%4 holds words 4(r-4)..4(r-4)+3 until it is
        // overwritten with words 4r..4r+3.
        __m128i& cur = w[r % 4];
        if (r >= 4) {
            // w[r] from the four before it: sha256msg1 on r-4 and r-3, the r-1 words, sha256msg2.
            __m128i t = _mm_sha256msg1_epu32(cur, w[(r + 1) % 4]);
            t = _mm_add_epi32(t, _mm_alignr_epi8(w[(r + 3) % 4], w[(r + 2) % 4], 4));
            cur = _mm_sha256msg2_epu32(t, w[(r + 3) % 4]);
        }
        __m128i msg = _mm_add_epi32(cur, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&K[4 * r])));
        state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
        // Moves the upper two round inputs down for the second pair of rounds.
        msg = _mm_shuffle_epi32(msg, 0x0E);
        state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
    }
    state0 = _mm_add_epi32(state0, abefSave);
    state1 = _mm_add_epi32(state1, cdghSave);

    tmp = _mm_shuffle_epi32(state0, 0x1B);    // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1); // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);   // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);      // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), state1);
}

// Read from CPUID itself: not every compiler's __builtin_cpu_supports knows "sha".
bool shaInstructions()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Leaf 1 gives the SSSE3 and SSE4.1 bits in ECX; leaf 7, subleaf 0, gives the SHA bit read
    // from EBX. All three are needed because compressShaNi is compiled for all three.
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return ssse3 && sse41 && (b & (1u << 29));
}
#else
bool shaInstructions() { return false; }
void compressShaNi(State& h, const uint8_t* block) { compressPortable(h, block); }
#endif

using Compress = void (*)(State&, const uint8_t*);

// The compression the processor runs fastest; the portable one when asked (the tests compare them).
Compress compression(bool portable)
{
    // Initialised once, on first call; C++ makes that initialisation happen once even across
    // threads.
    static const Compress fastest = shaInstructions() ? compressShaNi : compressPortable;
    return portable ? compressPortable : fastest;
}

// SHA-256 of a message whose first `before` bytes (whole blocks) are already compressed into h.
std::array<uint8_t, 32> digest(Compress compress, State h, uint64_t before, std::string_view m)
{
    // Whole 64-byte blocks are compressed in place; only the remainder is copied.
    size_t i = 0;
    for (; i + 64 <= m.size(); i += 64)
        compress(h, reinterpret_cast<const uint8_t*>(m.data()) + i);
    uint8_t tail[128] = {};
    const size_t rest = m.size() - i;
    std::memcpy(tail, m.data() + i, rest);
    tail[rest] = 0x80;
    // The tail needs the 0x80 byte plus an 8-byte length. A 55-byte remainder fits in 64 bytes,
    // while 56 bytes spill into a second block.
    const size_t len = rest + 9 <= 64 ? 64 : 128;
    // The length counts bytes already absorbed. An inner HMAC message of 36 bytes after the
    // 64-byte key block gives (64+36)*8 = 800 bits.
    const uint64_t bits = (before + uint64_t(m.size())) * 8;
    for (int b = 0; b < 8; ++b)
        tail[len - 1 - size_t(b)] = uint8_t(bits >> (8 * b));
    compress(h, tail);
    if (len == 128)
        compress(h, tail + 64);
    std::array<uint8_t, 32> out;
    for (size_t j = 0; j < 8; ++j)
        for (size_t b = 0; b < 4; ++b)
            out[4 * j + b] = uint8_t(h[j] >> (24 - 8 * b));
    return out;
}

// HMAC's keyed inner and outer states.
struct Hmac {
    Compress compress;
    State inner = kInit, outer = kInit;
    Hmac(Compress c, std::string_view key) : compress(c)
    {
        // Keys over 64 bytes are replaced by their 32-byte digest; shorter keys are zero-padded to
        // 64.
        uint8_t k[64] = {};
        if (key.size() > 64) {
            const auto d = digest(compress, kInit, 0, key);
            std::memcpy(k, d.data(), d.size());
        } else {
            std::memcpy(k, key.data(), key.size());
        }
        uint8_t pad[64];
        for (int i = 0; i < 64; ++i)
            pad[i] = k[i] ^ 0x36;
        // Each keyed state has absorbed exactly one block, which is why mac passes 64 as the bytes
        // already compressed.
        compress(inner, pad);
        for (int i = 0; i < 64; ++i)
            pad[i] = k[i] ^ 0x5c;
        compress(outer, pad);
    }
    std::array<uint8_t, 32> mac(std::string_view m) const
    {
        const auto in = digest(compress, inner, 64, m);
        return digest(compress, outer, 64, std::string_view(reinterpret_cast<const char*>(in.data()), in.size()));
    }
    // The MAC of a 32-byte message (an iteration's): one block after the keyed state, the message
    // and its padding, for either hash. `block` holds the padding; its first 32 bytes are written.
    void mac32(uint8_t* block, std::array<uint8_t, 32>& u) const
    {
        // The inner result overwrites u and then serves as the outer message. Both are 32 bytes
        // after one key block, so the same padding in block fits both.
        for (const State* keyed : {&inner, &outer}) {
            std::memcpy(block, u.data(), 32);
            State h = *keyed;
            compress(h, block);
            for (size_t j = 0; j < 8; ++j)
                for (size_t b = 0; b < 4; ++b)
                    u[4 * j + b] = uint8_t(h[j] >> (24 - 8 * b));
        }
    }
};

} // namespace

std::array<uint8_t, 32> pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, bool portable)
{
    const Hmac hmac(compression(portable), password);
    // The first message is the salt followed by the block index 1 as four big-endian bytes.
    std::string first(salt);
    first.append("\0\0\0\1", 4);
    std::array<uint8_t, 32> u = hmac.mac(first);
    std::array<uint8_t, 32> t = u;
    // Every later message is 32 bytes after a 64-byte key block: 768 bits.
    uint8_t block[64] = {};
    // 64 + 32 bytes is 768 bits, 0x0300: big-endian in the last 8 bytes, that puts 0x03 at byte 62
    // and 0x00 at byte 63.
    block[32] = 0x80;
    block[62] = 0x03;
    // With iterations of 1 or less, the loop does not run and the result is U1.
    for (int i = 1; i < iterations; ++i) {
        hmac.mac32(block, u);
        for (size_t j = 0; j < t.size(); ++j)
            t[j] ^= u[j];
    }
    return t;
}

std::array<uint8_t, 32> sha256(std::string_view message, bool portable)
{
    return digest(compression(portable), kInit, 0, message);
}

} // namespace db::detail
