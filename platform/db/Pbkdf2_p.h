#pragma once
// PBKDF2-HMAC-SHA256 (RFC 8018), one 32-byte block. Internal to the engine.
//
// The inner and outer HMAC states of the password are computed once, so an iteration costs two
// SHA-256 compressions: the cost that current guidance counts on. The compressions run on the
// processor's SHA instructions where it has them (the same digest, some five times faster), else
// in portable code; `portable` asks for the latter (the tests compare both).

#include <array>
#include <cstdint>
#include <string_view>

namespace db::detail {

std::array<uint8_t, 32> pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                                     bool portable = false);

// SHA-256 of a message (FIPS 180-4).
std::array<uint8_t, 32> sha256(std::string_view message, bool portable = false);

} // namespace db::detail
