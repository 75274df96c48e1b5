/*
 * Encrypts and decrypts byte buffers with AES or Triple DES through one shared routine, Run. The
 * public functions only choose the cipher and direction; Run checks the lengths, drives OpenSSL's
 * init, update and final steps, and reports any failure as nullopt.
 */
#include "platform/crypto/block_cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace platform::crypto {
namespace {

// Lets unique_ptr free the context on each return path of Run.
struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<Bytes> Run(const EVP_CIPHER* cipher, ByteView key, ByteView input, bool encrypt) {
  // AesFor returns null for an unsupported key length.
  if (cipher == nullptr) return std::nullopt;
  // OpenSSL takes only a key pointer and reads the cipher's full key length from it, so a shorter
  // key would be read past its end.
  if (key.size() != static_cast<size_t>(EVP_CIPHER_get_key_length(cipher))) return std::nullopt;
  const int block = EVP_CIPHER_get_block_size(cipher);
  // Padded cipher text holds at least one block, so empty input is refused as well.
  if (!encrypt && (input.empty() || input.size() % static_cast<size_t>(block) != 0))
    return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  // Padding adds up to one block: 16 bytes of AES input become 32.
  Bytes out(input.size() + static_cast<size_t>(block));
  int written = 0;
  int total = 0;
  // EVP takes int lengths; tables are far below 2 GB but feed in chunks all the same.
  size_t offset = 0;
  constexpr size_t CHUNK = 1 << 30;
  while (offset < input.size()) {
    size_t n = std::min(CHUNK, input.size() - offset);
    if (EVP_CipherUpdate(ctx.get(), out.data() + total, &written, input.data() + offset,
                         static_cast<int>(n)) != 1) {
      return std::nullopt;
    }
    // Update may write fewer bytes than it was given, as decryption holds back the last block, so
    // output and input positions advance separately.
    total += written;
    offset += n;
  }
  // Writes the padded last block when encrypting; when decrypting, checks the padding and strips
  // it.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) return std::nullopt;
  total += written;
  out.resize(static_cast<size_t>(total));
  return out;
}

const EVP_CIPHER* AesFor(size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Bytes> AesEcbEncrypt(ByteView key, ByteView plain) {
  return Run(AesFor(key.size()), key, plain, true);
}
std::optional<Bytes> AesEcbDecrypt(ByteView key, ByteView cipher) {
  return Run(AesFor(key.size()), key, cipher, false);
}
std::optional<Bytes> TripleDesEcbEncrypt(ByteView key, ByteView plain) {
  return Run(EVP_des_ede3_ecb(), key, plain, true);
}
std::optional<Bytes> TripleDesEcbDecrypt(ByteView key, ByteView cipher) {
  return Run(EVP_des_ede3_ecb(), key, cipher, false);
}

}  // namespace platform::crypto
