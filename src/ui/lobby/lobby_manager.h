#pragma once

#include "core/di/scene_singleton.h"

namespace plumvale {

// The lobby scene's manager: records the version the game was first installed at, and starts
// the current level from the lobby's start button.
class LobbyManager : public SceneSingleton<LobbyManager> {
 public:
  static constexpr const char* KEY_FIRST_INSTALLED_VERSION = "FirstInstalledVersion";
  // Whether the last level came back to the lobby lost; the level end sets it.
  static inline bool afterFailed = false;

  // The start-level button: the current level straight into the game scene, no start popup.
  void OnPressStartLevel();
  // New game tables arrived while the lobby is current; the list is rebuilt at its next show.
  void OnEventRecvLevelData() {}

 protected:
  void Start() override;
};

}  // namespace plumvale
