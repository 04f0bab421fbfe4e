#pragma once
// PBKDF2-HMAC-SHA256 (RFC 8018), one 32-byte block, from libcrypto. Internal to the engine.

#include <array>
#include <cstdint>
#include <string_view>

namespace db::detail {

// Throws db::Error when libcrypto cannot derive the key (it fails only without memory).
std::array<uint8_t, 32> pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations);

} // namespace db::detail
