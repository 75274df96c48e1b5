#pragma once
// Block ciphers in ECB mode with PKCS#7 padding (OpenSSL EVP). The tables and the server fields
// that use them fix ECB; it is not a choice to copy for new data.

#include <optional>

#include "platform/crypto/bytes.h"

namespace platform::crypto {

// AES-128, AES-192 or AES-256 by key length (16, 24 or 32 bytes); nullopt for another length.
std::optional<Bytes> AesEcbEncrypt(ByteView key, ByteView plain);
// nullopt for a wrong key length, a cipher text that is not whole blocks, or bad padding.
std::optional<Bytes> AesEcbDecrypt(ByteView key, ByteView cipher);

// Three-key Triple DES (24-byte key).
std::optional<Bytes> TripleDesEcbEncrypt(ByteView key, ByteView plain);
std::optional<Bytes> TripleDesEcbDecrypt(ByteView key, ByteView cipher);

}  // namespace platform::crypto
