#pragma once
// AES-128-ECB (PKCS#7) keyed by a text, with hexadecimal cipher text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/bytes.h"

namespace quillon {

class AESWrapper {
 public:
  using Bytes = platform::crypto::Bytes;

  // Lower-case hex, two digits per byte.
  static std::string AESEncrypt128(platform::crypto::ByteView Input, std::string_view key);
  static std::string AESEncrypt128(std::string_view Input, std::string_view key);
  static Bytes AESEncryptByte128(std::string_view Input, std::string_view key);
  // Hex text in either case, surrounding white space ignored; nullopt when it does not decrypt.
  static std::optional<Bytes> AESDecrypt128(std::string_view Input, std::string_view key);
  static std::optional<Bytes> AESDecryptByte128(std::string_view Input, std::string_view key);

  // Lenient reader: upper-cases, takes digit pairs, ignores an odd last character, and does not
  // validate digits (a non-hex character gives a meaningless but harmless value).
  static Bytes toByteArray(std::string_view hex);
  static int GetHexVal(char hex);

  // The 16-byte key: the text's bytes cut after 16 or filled with zero bytes.
  static Bytes MakeKey(std::string_view key);
};

}  // namespace quillon
