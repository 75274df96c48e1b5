#pragma once
// Triple DES (ECB, PKCS#7) with Base64 text, for server fields that need it. The 24-character
// key is a build setting (SetKey at start-up).

#include <optional>
#include <string>
#include <string_view>

namespace quillon {

class ServerProtocolEncryption {
 public:
  // Anything but 24 bytes leaves the cipher without a key: every call then fails.
  static void SetKey(std::string_view key);
  static bool HasKey();

  // nullopt without a key.
  static std::optional<std::string> EncryptString(std::string_view _value);
  // nullopt for text that is not Base64, does not decrypt, or when no key is set.
  static std::optional<std::string> DecryptString(std::string_view _value);
};

}  // namespace quillon
