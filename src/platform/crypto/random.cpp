/*
 * Fills a buffer from OpenSSL's generator; if that fails, std::random_device overwrites it byte by
 * byte.
 */
#include "platform/crypto/random.h"

#include <openssl/rand.h>

#include <random>

namespace platform::crypto {

Bytes RandomBytes(std::size_t count) {
  Bytes out(count);
  if (count == 0) return out;
  if (RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    std::random_device device;
    for (auto& b : out) b = static_cast<std::uint8_t>(device());
  }
  return out;
}

}  // namespace platform::crypto
