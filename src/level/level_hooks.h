#pragma once
// What the level record asks of the scene flow, the popups and the level editor. Those parts set
// the hooks when they start; until then a call that finds its hook unset is logged and skipped.

#include <functional>
#include <string>

namespace plumvale {

struct LevelHooks {
  // True while the level editor's scene is the current one.
  static inline std::function<bool()> isMapToolScene;
  // The common alarm popup with a title and a text.
  static inline std::function<void(const std::string& title, const std::string& text)>
      openCommonAlarm;
  // The editor resets its current level record and its view.
  static inline std::function<void()> mapToolDataReset;
  // The editor rebuilds MapData::main for gid from the tables and refreshes its panels.
  static inline std::function<void(int gid)> mapToolChangeLevel;
  // The server game tables load the level table from the cache file (or the packed copy).
  static inline std::function<void()> loadGameLevelDataFromLocalFile;

  static void Clear() {
    isMapToolScene = nullptr;
    openCommonAlarm = nullptr;
    mapToolDataReset = nullptr;
    mapToolChangeLevel = nullptr;
    loadGameLevelDataFromLocalFile = nullptr;
  }
};

}  // namespace plumvale
