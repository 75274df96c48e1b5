#pragma once
// Keeps the game tables current: asks the server for the table versions, downloads only the
// tables that changed or whose cache file is missing, caches and applies them, and once the lobby
// is in front shows the new-levels notice when the level limit grew near the player's level.

#include <optional>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "core/net/server_tables.h"
#include "platform/clock/date_time.h"
#include "platform/routine/routine.h"

namespace plumvale {

class GameDataLoadManager : public SceneSingleton<GameDataLoadManager> {
 public:
  bool waitOpenPopupNewLevel = false;
  std::int32_t LobbyLoadedLevelBallCount = 0;
  bool allTableReload = false;

  // Starts the version check; ignored while a check runs.
  void StartLoadData();
  bool IsLoading() const { return loading_; }

  void NetworkCheckTableVersion();
  void WaitNetworkCheckTableVersion(const ResPacketCheckTableVersion* res);
  void WaitNetworkLoadSpecCommonTable(const ResPacketLoadGameTable* res);
  void OnEventCloseNewLevelPopup();
  // Records the login and the session start and asks for the lobby (the daily player status goes
  // out first on a new calendar day). In game_data_load_manager_lobby.cpp.
  void MoveToLobbyScene();
  // Whether two readings fall on different calendar days.
  static bool IsDifferentDay(const platform::DateTime& a, const platform::DateTime& b);

  // The data_info of a version reply against the cached versions: "\"coin,map\"", or empty when
  // nothing is to be fetched.
  static std::string RequestedTables(const ResPacketCheckTableVersion& server,
                                     const std::optional<ResPacketCheckTableVersion>& cached,
                                     bool allTableReload);

 private:
  platform::Routine waitLobbyScene();

  bool loading_ = false;
  // The server's version reply of the check in flight.
  std::optional<ResPacketCheckTableVersion> serverVersions_;
};

}  // namespace plumvale
