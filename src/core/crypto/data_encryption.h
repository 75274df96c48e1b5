#pragma once
// The cipher of the cached game tables: Base64 text of AES-256-ECB (PKCS#7) over UTF-8 JSON.
// The 32-character key comes from the build settings (SetKey at start-up).

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/bytes.h"

namespace quillon {

struct DecryptedText {
  enum class Status {
    Ok,
    Failed,        // length not a multiple of 4, bad padding, or no usable key
    BadCharacter,  // text outside Base64: the caller treats the file as broken
  };
  Status status = Status::Ok;
  std::string text;
  bool ok() const { return status == Status::Ok; }
};

class DataEncryption {
 public:
  // Anything but 32 bytes leaves the cipher without a key: every call then fails.
  static void SetKey(std::string_view key);
  static bool HasKey();

  // Empty text when no key is set.
  static std::string EncryptString(std::string_view text);
  // Empty input gives Ok with empty text.
  static DecryptedText DecryptString(std::string_view text);

  static platform::crypto::Bytes EncryptBytes(platform::crypto::ByteView bytes);
  static std::optional<platform::crypto::Bytes> DecryptBytes(platform::crypto::ByteView bytes);
};

}  // namespace quillon
