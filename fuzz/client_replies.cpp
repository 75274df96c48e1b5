// The game's reading of the server's replies: any bytes give a record or nothing, a record
// writes and reads back, and its error test never touches a missing block.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/net/facebook_user_data.h"
#include "core/net/net_request_language.h"
#include "core/net/net_request_user_cs_reward.h"
#include "core/net/net_request_user_data.h"
#include "core/net/server_tables.h"
#include "platform/json/json_record.h"

namespace {

template <typename T>
void RoundTrip(std::string_view text) {
  auto r = platform::json::ParseRecord<T>(text);
  if (!r) return;
  if constexpr (std::is_base_of_v<plumvale::IPacketBaseError, T>) (void)r->IsError();
  if (!platform::json::ParseRecord<T>(platform::json::WriteRecord(*r))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<plumvale::ResPacketBase>(text);
  RoundTrip<plumvale::ResPacketUserCSReward>(text);
  RoundTrip<plumvale::ResPacketLanguage>(text);
  RoundTrip<plumvale::ResPacketLoadUserData>(text);
  RoundTrip<plumvale::ResPacketCheckTableVersion>(text);
  RoundTrip<plumvale::ResPacketLoadGameTable>(text);
  // The server flags of a loaded progress record, read as the load reads them.
  if (auto user = platform::json::ParseRecord<plumvale::FacebookUserData>(text);
      user && user->etc_1)
    platform::json::Parse<std::map<std::string, std::int32_t>>(*user->etc_1);
  return 0;
}
