/*
 * Encrypts and decrypts with AES-128 under a key made from text. The encrypting calls differ in
 * their output, hex text or raw bytes, while both decrypting calls read hex text. Each call
 * derives its key afresh through MakeKey, so no state is kept between calls. On the way back the
 * text is trimmed, turned into bytes by toByteArray and only then decrypted.
 */
#include "core/crypto/aes_wrapper.h"

#include <cctype>

#include "platform/crypto/block_cipher.h"
#include "platform/crypto/encoding.h"

namespace quillon {

AESWrapper::Bytes AESWrapper::MakeKey(std::string_view key) {
  Bytes out(16, 0);
  for (size_t i = 0; i < key.size() && i < 16; ++i) out[i] = static_cast<uint8_t>(key[i]);
  return out;
}

std::string AESWrapper::AESEncrypt128(platform::crypto::ByteView Input, std::string_view key) {
  auto out = platform::crypto::AesEcbEncrypt(MakeKey(key), Input);
  // A failed encryption comes back as empty text. Real output is not empty, since PKCS#7 padding
  // fills at least one block even for empty input.
  return out ? platform::crypto::HexEncode(*out) : std::string{};
}

std::string AESWrapper::AESEncrypt128(std::string_view Input, std::string_view key) {
  return AESEncrypt128(platform::crypto::AsBytes(Input), key);
}

AESWrapper::Bytes AESWrapper::AESEncryptByte128(std::string_view Input, std::string_view key) {
  auto out = platform::crypto::AesEcbEncrypt(MakeKey(key), platform::crypto::AsBytes(Input));
  return out ? std::move(*out) : Bytes{};
}

std::optional<AESWrapper::Bytes> AESWrapper::AESDecrypt128(std::string_view Input,
                                                           std::string_view key) {
  // Trimming has to come before the digits are paired: one leading space would shift every pair by
  // a character.
  while (!Input.empty() && std::isspace(static_cast<unsigned char>(Input.front())))
    Input.remove_prefix(1);
  while (!Input.empty() && std::isspace(static_cast<unsigned char>(Input.back())))
    Input.remove_suffix(1);
  return platform::crypto::AesEcbDecrypt(MakeKey(key), toByteArray(Input));
}

std::optional<AESWrapper::Bytes> AESWrapper::AESDecryptByte128(std::string_view Input,
                                                               std::string_view key) {
  return AESDecrypt128(Input, key);
}

int AESWrapper::GetHexVal(char hex) {
  int c = static_cast<unsigned char>(hex);
  // Codes below 58 are the digits, with '0' at 48; 'A' is 65 and 65 - 55 gives 10. Lower-case
  // letters do not fit this formula, so toByteArray upper-cases first.
  return c - (c < 58 ? 48 : 55);
}

AESWrapper::Bytes AESWrapper::toByteArray(std::string_view hex) {
  // Integer division drops an odd last character, which also keeps hex[2 * i + 1] within the text.
  Bytes out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    char hi = static_cast<char>(std::toupper(static_cast<unsigned char>(hex[2 * i])));
    char lo = static_cast<char>(std::toupper(static_cast<unsigned char>(hex[2 * i + 1])));
    out[i] = static_cast<uint8_t>(GetHexVal(hi) * 16 + GetHexVal(lo));
  }
  return out;
}

}  // namespace quillon
