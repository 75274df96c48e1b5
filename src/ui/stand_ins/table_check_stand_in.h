#pragma once

namespace plumvale {

// The table check the interface hub asks for when the app comes back after a day away. It only
// counts the ask: nothing runs GameDataLoadManager::StartLoadData from here, so the tables stay
// as the start loaded them.
class TableCheckStandIn {
 public:
  static inline int startCount = 0;
  static void StartLoadData() { ++startCount; }
};

}  // namespace plumvale
