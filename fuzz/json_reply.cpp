// Server replies: any bytes must give a record or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_record.h"

namespace {
// Parses the input as a reply with optional nested lists, writes any record it gets and traps if
// that text cannot be read back. The same bytes are then parsed as a bare array of the nested
// record.
struct Version {
  int seq = 0;
  std::string table_name;
  int table_version = 0;
};
PLATFORM_JSON_RECORD(Version, seq, table_name, table_version)

struct Reply {
  int crypt_fail = 0;
  int network_result = 0;
  int order = 0;
  std::optional<std::vector<Version>> m_DATA_VERSION;
  std::optional<std::vector<std::string>> names;
  double price = 0;
};
PLATFORM_JSON_RECORD(Reply, crypt_fail, network_result, order, m_DATA_VERSION, names, price)
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto r = platform::json::ParseRecord<Reply>(text)) {
    auto again = platform::json::ParseRecord<Reply>(platform::json::WriteRecord(*r));
    // Tests only that the written text parses; the fields of the two records are not compared.
    if (!again) __builtin_trap();
  }
  platform::json::Parse<std::vector<Version>>(text);
  return 0;
}
