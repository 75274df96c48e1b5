#pragma once
// The level start and clear notices of the game server ("game_start", "game_end"; field gid).
// Their replies are not used.

#include <cstdint>

#include "core/net/packet_base.h"

namespace plumvale {

struct ReqPacketLevelClearRateLog : ReqPacketBase {
  std::int32_t gid = 0;
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketLevelClearRateLog, ReqPacketBase, gid)

class NetRequestLevelClearRateLog : public NetRequestBase {
 public:
  static void RequestLevelStart(int gid);
  static void RequestLevelClear(int gid);
  // Notices handed to the request layer in this run (for tests and logs).
  static inline int levelStartRequests = 0;
  static inline int levelClearRequests = 0;
};

}  // namespace plumvale
