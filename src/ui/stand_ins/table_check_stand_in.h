#pragma once

namespace plumvale {

// Stand-in for the game-table check (GameDataLoadManager.StartLoadData): the packed tables are
// the only tables of this build, so a check has nothing to fetch; it is counted.
class TableCheckStandIn {
 public:
  static inline int startCount = 0;
  static void StartLoadData() { ++startCount; }
};

}  // namespace plumvale
