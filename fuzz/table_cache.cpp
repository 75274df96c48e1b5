// Cached table files: any text must decrypt to a result or a clean failure, and a damaged
// gzip reply must fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/crypto/data_encryption.h"
#include "platform/crypto/gzip.h"
#include "platform/json/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool keyed = [] {
    quillon::DataEncryption::SetKey("0123456789abcdef0123456789abcdef");
    return true;
  }();
  (void)keyed;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto plain = quillon::DataEncryption::DecryptString(text);
  if (plain.ok()) platform::json::ParseJson(plain.text);
  platform::crypto::GzipDecompress(platform::crypto::ByteView(data, size), 1 << 20);
  return 0;
}
