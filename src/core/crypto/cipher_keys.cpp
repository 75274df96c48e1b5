/*
 * Passes each key setting to its own cipher class; the length checks there are independent, so one
 * rejected key does not affect the other.
 */
#include "core/crypto/cipher_keys.h"

#include "core/crypto/data_encryption.h"
#include "core/crypto/server_protocol_encryption.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace quillon {

void InstallCipherKeys(const platform::Settings& settings) {
  DataEncryption::SetKey(settings.GetString(platform::settings_keys::TABLE_CACHE_KEY));
  ServerProtocolEncryption::SetKey(settings.GetString(platform::settings_keys::PROTOCOL_KEY));
}

}  // namespace quillon
