/*
 * Encrypts and decrypts table text with one process-wide key. SetKey stores the key behind a
 * mutex, and each operation works on its own copy, so it has to run before the first use. The
 * string calls wrap the byte calls in Base64, and DecryptString reports why it failed instead of
 * returning only empty text.
 */
#include "core/crypto/data_encryption.h"

#include <mutex>

#include "platform/crypto/block_cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/log/log.h"

namespace quillon {
namespace {

using platform::crypto::Bytes;

struct KeyState {
  std::mutex mutex;
  Bytes key;
};

KeyState& State() {
  // A local static is built on first use, and the language makes that construction thread-safe.
  static KeyState state;
  return state;
}

Bytes CurrentKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Returning a copy lets the cipher work run outside the lock, and a SetKey in the meantime
  // cannot alter a key in use.
  return s.key;
}

}  // namespace

void DataEncryption::SetKey(std::string_view key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (key.size() != 32) {
    // The key itself never goes to the log.
    platform::Log::Error(
        "table cache key must be 32 bytes; cached tables cannot be read or written");
    // A rejected key also removes an earlier valid one, so HasKey turns false.
    s.key.clear();
    return;
  }
  s.key = platform::crypto::ToBytes(key);
}

bool DataEncryption::HasKey() { return !CurrentKey().empty(); }

Bytes DataEncryption::EncryptBytes(platform::crypto::ByteView bytes) {
  Bytes key = CurrentKey();
  if (key.empty()) return {};
  auto out = platform::crypto::AesEcbEncrypt(key, bytes);
  return out ? std::move(*out) : Bytes{};
}

std::optional<Bytes> DataEncryption::DecryptBytes(platform::crypto::ByteView bytes) {
  Bytes key = CurrentKey();
  if (key.empty()) return std::nullopt;
  return platform::crypto::AesEcbDecrypt(key, bytes);
}

std::string DataEncryption::EncryptString(std::string_view text) {
  if (!HasKey()) return {};
  return platform::crypto::Base64Encode(EncryptBytes(platform::crypto::AsBytes(text)));
}

DecryptedText DataEncryption::DecryptString(std::string_view text) {
  DecryptedText result;
  if (text.empty()) return result;
  auto decoded = platform::crypto::Base64Decode(text);
  // Checked before the length, so text with both a foreign character and a bad length reports
  // BadCharacter, which callers treat differently from Failed.
  if (decoded.status == platform::crypto::Base64Status::BadCharacter) {
    result.status = DecryptedText::Status::BadCharacter;
    return result;
  }
  if (text.size() % 4 != 0 || !decoded.ok()) {
    result.status = DecryptedText::Status::Failed;
    return result;
  }
  auto plain = DecryptBytes(decoded.bytes);
  // A missing key ends here too, because DecryptBytes gives nullopt for it.
  if (!plain) {
    result.status = DecryptedText::Status::Failed;
    return result;
  }
  result.text = platform::crypto::ToString(*plain);
  return result;
}

}  // namespace quillon
