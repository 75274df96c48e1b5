/*
 * Encrypts server fields with Triple DES and carries them as Base64 text. The key is shared by the
 * whole process, set through SetKey under a mutex and copied out for each operation. Any failure
 * on either path gives nullopt, with no cause attached.
 */
#include "core/crypto/server_protocol_encryption.h"

#include <mutex>

#include "platform/crypto/block_cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/log/log.h"

namespace quillon {
namespace {

struct KeyState {
  std::mutex mutex;
  platform::crypto::Bytes key;
};

KeyState& State() {
  static KeyState state;
  return state;
}

platform::crypto::Bytes CurrentKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.key;
}

}  // namespace

void ServerProtocolEncryption::SetKey(std::string_view key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Triple DES takes three 8-byte keys, hence 24 bytes; any other length clears the stored key as
  // well.
  if (key.size() != 24) {
    platform::Log::Error(
        "server protocol key must be 24 bytes; protocol fields cannot be encrypted");
    s.key.clear();
    return;
  }
  s.key = platform::crypto::ToBytes(key);
}

bool ServerProtocolEncryption::HasKey() { return !CurrentKey().empty(); }

std::optional<std::string> ServerProtocolEncryption::EncryptString(std::string_view _value) {
  auto key = CurrentKey();
  if (key.empty()) return std::nullopt;
  // PKCS#7 pads even empty text to one 8-byte block, so it comes back as 12 Base64 characters, not
  // as empty text.
  auto out = platform::crypto::TripleDesEcbEncrypt(key, platform::crypto::AsBytes(_value));
  if (!out) return std::nullopt;
  return platform::crypto::Base64Encode(*out);
}

std::optional<std::string> ServerProtocolEncryption::DecryptString(std::string_view _value) {
  auto key = CurrentKey();
  if (key.empty()) return std::nullopt;
  auto decoded = platform::crypto::Base64Decode(_value);
  // Bad characters and bad padding both end here, before the cipher runs.
  if (!decoded.ok()) return std::nullopt;
  auto out = platform::crypto::TripleDesEcbDecrypt(key, decoded.bytes);
  if (!out) return std::nullopt;
  return platform::crypto::ToString(*out);
}

}  // namespace quillon
