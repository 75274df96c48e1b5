/*
 * Hashes a device's secret and compares two texts without stopping at the first difference.
 */
#include "device_keys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/crypto/encoding.h"

namespace plumvale::server {

std::string DeviceKeyHash(std::string_view secret) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(secret.data(), secret.size(), digest, &length, EVP_sha256(), nullptr);
  return platform::crypto::HexEncode(platform::crypto::ByteView(digest, length));
}

bool SameText(std::string_view a, std::string_view b) {
  // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace plumvale::server
