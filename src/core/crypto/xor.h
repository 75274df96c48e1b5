#pragma once
// Byte-wise XOR against every key byte in turn, plus the Base64 helpers that go with it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/bytes.h"

namespace quillon {

// Markers for members whose values travel XOR-encrypted; they carry no behaviour.
struct XOREncryptAttribute {};
struct XORDecryptAttribute {};

class XOR {
 public:
  using Bytes = platform::crypto::Bytes;

  // Both transform textToEncrypt in place and return a copy of the result.
  static Bytes Encrypt(Bytes& textToEncrypt, platform::crypto::ByteView key);
  static Bytes Decrypt(Bytes& textToEncrypt, platform::crypto::ByteView key);

  static std::string base64Encode(platform::crypto::ByteView data);
  // Spaces count as plus signs (a form decoder may have turned one into the other). nullopt,
  // with *error set to "Error in base64Decode" and the cause, for text that is not Base64.
  static std::optional<Bytes> base64Decode(std::string_view data, std::string* error = nullptr);
};

}  // namespace quillon
