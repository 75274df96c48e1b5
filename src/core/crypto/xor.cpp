/*
 * Applies an XOR transform to byte buffers in place and wraps the Base64 calls with error text.
 */
#include "core/crypto/xor.h"

#include "platform/crypto/encoding.h"

namespace quillon {

XOR::Bytes XOR::Encrypt(Bytes& textToEncrypt, platform::crypto::ByteView key) {
  for (auto& b : textToEncrypt) {
    // Every key byte is folded into every data byte: 0x41 with key bytes 01 and 02 becomes 0x42.
    // An empty key changes nothing.
    for (uint8_t k : key) b ^= k;
  }
  return textToEncrypt;
}

XOR::Bytes XOR::Decrypt(Bytes& textToEncrypt, platform::crypto::ByteView key) {
  // XOR undoes itself, so the same pass restores the data.
  return Encrypt(textToEncrypt, key);
}

std::string XOR::base64Encode(platform::crypto::ByteView data) {
  return platform::crypto::Base64Encode(data);
}

std::optional<XOR::Bytes> XOR::base64Decode(std::string_view data, std::string* error) {
  std::string text(data);
  for (auto& c : text) {
    if (c == ' ') c = '+';
  }
  auto decoded = platform::crypto::Base64Decode(text);
  if (decoded.ok()) return std::move(decoded.bytes);
  if (error) {
    *error = std::string("Error in base64Decode") +
             (decoded.status == platform::crypto::Base64Status::BadCharacter
                  ? ": not a Base64 character"
                  : ": bad length or padding");
  }
  return std::nullopt;
}

}  // namespace quillon
