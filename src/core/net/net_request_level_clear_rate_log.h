#pragma once

namespace plumvale {

// The level start and clear notices of the game server ("game_start", "game_end"; field gid).
// The replies are not used. No request layer sends them: a notice is counted and dropped, as it
// is while offline.
class NetRequestLevelClearRateLog {
 public:
  static void RequestLevelStart(int gid);
  static void RequestLevelClear(int gid);
  // Notices sent so far in this run (for tests and logs).
  static inline int levelStartRequests = 0;
  static inline int levelClearRequests = 0;
};

}  // namespace plumvale
