#pragma once

#include <vector>

#include "core/di/scene_singleton.h"

namespace plumvale {

// The server game tables for the whole run: the option values that game play reads, at their
// defaults (no table is fetched or cached).
class ServerDataTable : public SceneSingleton<ServerDataTable> {
 public:
  static inline int MAX_LEVEL = 1400;
  // Levels with a tutorial, in tutorial order (the option table's TUTORIAL_LV_ keys).
  std::vector<int> TutorialOpenLevel;
  // Minutes of absence after which a return counts as a new session.
  int SessionTimeMinute = 10;

  // Position of the level in the tutorial list; -1 when the level has no tutorial.
  int GetTutorialIndex(int level) const {
    for (size_t i = 0; i < TutorialOpenLevel.size(); ++i) {
      if (TutorialOpenLevel[i] == level) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace plumvale
