/*
 * Derives a 32-byte key from a password and salt with PBKDF2-HMAC-SHA256 through OpenSSL's
 * PKCS5_PBKDF2_HMAC, and turns any failure into a db::Error.
 */
#include "platform/db/driver/Pbkdf2_p.h"

#include "platform/db/Error.h"

#include <openssl/evp.h>

namespace db::detail {

std::array<uint8_t, 32> pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations)
{
    std::array<uint8_t, 32> key{};
    // The sizes are narrowed to int because the OpenSSL call takes them that way, and any result
    // other than 1 counts as failure.
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          int(salt.size()), iterations, EVP_sha256(), int(key.size()), key.data()) != 1)
        throw Error(QStringLiteral("The password hash could not be computed"));
    return key;
}

} // namespace db::detail
