/*
 * Refreshes the game tables through a chain of network replies. The version reply is compared with
 * the cached versions, the stale tables are requested in one go, and their reply is applied and
 * recorded before a routine waits for the lobby to announce the result. loading_ spans both
 * requests, and serverVersions_ carries the version reply over to the table reply. Callbacks look
 * the singleton up again instead of holding a pointer to it.
 */
#include "flow/game_data_load_manager.h"

#include <algorithm>

#include "core/debug/debug.h"
#include "core/net/local_data_manager.h"
#include "core/net/net_common_data.h"
#include "core/net/net_request_load_game_table.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "platform/prefs/preferences.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {
namespace {

// The result points into list, so list must outlive it; null means there is no version array or no
// entry of that name.
const PacketDataTableVersion* FindVersion(const ResPacketCheckTableVersion& list,
                                          const std::string& name) {
  if (!list.m_DATA_VERSION) return nullptr;
  for (const auto& v : *list.m_DATA_VERSION)
    if (v.table_name == name) return &v;
  return nullptr;
}

// The file a reply array fills, by table name.
bool Arrived(const ResPacketLoadGameTable& res, const std::string& name) {
  // Presence alone counts: an array that came but is empty has still arrived. A name not listed
  // here gives false, so its version is not recorded.
  if (name == "coin") return res.m_SPEC_COIN.has_value();
  if (name == "option") return res.m_SPEC_OPTION.has_value();
  if (name == "game") return res.m_SPEC_GAME.has_value();
  if (name == "map") return res.m_SPEC_MAP.has_value();
  return false;
}

// The server's words for key when it sent some, else the packed interface table's.
std::string ServerTextOrPacked(const std::string& key) {
  std::string text = ServerDataTable::Instance().GetLangValue(key);
  return text.empty() ? LocalizingStringManager::Instance().GetLangValue(key) : text;
}

}  // namespace

void GameDataLoadManager::StartLoadData() {
  if (loading_) {
    Debug::Log("table check already running; this start is ignored");
    return;
  }
  NetworkCheckTableVersion();
}

void GameDataLoadManager::NetworkCheckTableVersion() {
  // Set here and cleared on each way out of the chain, failures included; otherwise StartLoadData
  // would ignore later starts.
  loading_ = true;
  // Replies find the manager again: it may be gone by then.
  NetRequestLoadGameTable::RequestCheckTableVersion(
      [](const ResPacketCheckTableVersion* res) {
        if (IsInstantiated()) Instance().WaitNetworkCheckTableVersion(res);
      },
      [](const NetFailure&) {
        if (IsInstantiated()) Instance().loading_ = false;
      });
}

std::string GameDataLoadManager::RequestedTables(
    const ResPacketCheckTableVersion& server,
    const std::optional<ResPacketCheckTableVersion>& cached, bool allTableReload) {
  if (!server.m_DATA_VERSION) return {};
  std::vector<std::string> names;
  for (const auto& entry : *server.m_DATA_VERSION) {
    // A name the game has no table for never builds a file path nor a request.
    if (LocalDataManager::FileNameOfTable(entry.table_name).empty()) continue;
    const PacketDataTableVersion* mine =
        cached && cached->m_DATA_VERSION ? FindVersion(*cached, entry.table_name) : nullptr;
    // A table is fetched when forced, unknown to the cache, older than the server's or missing its
    // file. With server version 7, a cached 6 is fetched, while a cached 7 or 8 is not as long as
    // the file exists.
    const bool wanted = allTableReload || !cached || !cached->m_DATA_VERSION || mine == nullptr ||
                        mine->table_version < entry.table_version ||
                        !LocalDataManager::ExistLocalTableFile(entry.table_name);
    // A name the server lists twice is requested once.
    if (wanted && std::find(names.begin(), names.end(), entry.table_name) == names.end())
      names.push_back(entry.table_name);
  }
  // Returns before the quotes are added, since the caller takes an empty string to mean that
  // nothing is to be fetched.
  if (names.empty()) return {};
  std::string info = "\"";
  for (size_t i = 0; i < names.size(); ++i) info += (i ? "," : "") + names[i];
  return info + "\"";
}

void GameDataLoadManager::WaitNetworkCheckTableVersion(const ResPacketCheckTableVersion* res) {
  auto cached = LocalDataManager::GetTableVersion();
  ServerDataTable::Instance().InitTable();
  PlayerDataManager::Prefs().SetInt("LastVer", NetCommonData::AppVersionNumber);
  if (res == nullptr || !res->m_DATA_VERSION) {
    loading_ = false;
    return;
  }
  const std::string info = RequestedTables(*res, cached, allTableReload);
  // Everything is current, so the check ends here and no lobby routine starts.
  if (info.empty()) {
    loading_ = false;
    return;
  }
  // Kept because the table reply is matched against these versions to decide which ones to record.
  serverVersions_ = *res;
  NetRequestLoadGameTable::Request(
      [](const ResPacketLoadGameTable* table) {
        if (IsInstantiated()) Instance().WaitNetworkLoadSpecCommonTable(table);
      },
      info,
      [](const NetFailure&) {
        if (IsInstantiated()) Instance().loading_ = false;
      });
}

void GameDataLoadManager::WaitNetworkLoadSpecCommonTable(const ResPacketLoadGameTable* res) {
  // Cleared first, so the early return below also leaves the manager ready for another check.
  loading_ = false;
  if (res == nullptr) {
    Debug::LogWarning("table download gave no readable reply; the cached tables stay");
    return;
  }
  // Read before the new tables are applied, as the growth test further down needs the earlier
  // limit.
  const int oldLimit = ServerDataTable::MAX_LEVEL;
  ServerDataTable& tables = ServerDataTable::Instance();
  tables.SetTable(res);
  tables.LoadTableFromLocalFile();

  // The version file names only what arrived and was saved: a lost table is asked for again.
  ResPacketCheckTableVersion merged;
  // Created even without a cached list, because the loop below dereferences it.
  merged.m_DATA_VERSION.emplace();
  auto cached = LocalDataManager::GetTableVersion();
  if (cached && cached->m_DATA_VERSION) merged.m_DATA_VERSION = cached->m_DATA_VERSION;
  if (serverVersions_ && serverVersions_->m_DATA_VERSION) {
    // Cached versions are the base and only arrived tables overwrite them. With coin 3 and map 5
    // cached, coin 4 and map 6 on the server and only coin received, the file records coin 4 and
    // map 5, so map is requested again at the next check.
    for (const auto& entry : *serverVersions_->m_DATA_VERSION) {
      if (!Arrived(*res, entry.table_name) ||
          !LocalDataManager::ExistLocalTableFile(entry.table_name))
        continue;
      auto& list = *merged.m_DATA_VERSION;
      auto it = std::find_if(list.begin(), list.end(), [&](const PacketDataTableVersion& v) {
        return v.table_name == entry.table_name;
      });
      if (it == list.end())
        list.push_back(entry);
      else
        *it = entry;
    }
  }
  serverVersions_.reset();
  LocalDataManager::SaveTableVersion(merged);

  waitOpenPopupNewLevel = false;
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // A player who had finished everything moves on to the first new level: at level 200 with the
  // limit now 220, the current level becomes 201 and is saved.
  if (profile.AllLevelCleared && profile.CurrentLevelNo < ServerDataTable::MAX_LEVEL) {
    profile.AllLevelCleared = false;
    profile.CurrentLevelNo += 1;
    profile.SaveCurrentLevel();
    waitOpenPopupNewLevel = true;
  } else if (ServerDataTable::MAX_LEVEL > oldLimit && profile.CurrentLevelNo >= oldLimit - 20) {
    // Others get the notice only near the old end: if the limit grew from 200 to 220, level 180
    // qualifies and level 179 does not.
    waitOpenPopupNewLevel = true;
  }
  // Started even when no notice is due, since the lobby is told about the new tables either way.
  StartRoutine(waitLobbyScene());
}

platform::Routine GameDataLoadManager::waitLobbyScene() {
  // Checks once per frame, and goes straight on if the lobby is already the current scene.
  while (SceneControlManager::Instance().CurrentSceneType != SceneType::Lobby)
    co_await platform::NextFrame();
  co_await platform::NextFrame();
  // Another scene load has begun, so the lobby is neither notified nor covered with a popup.
  if (SceneControlManager::Instance().IsLoadingScene) co_return;
  if (LobbyManager::IsInstantiated()) LobbyManager::Instance().OnEventRecvLevelData();
  if (!waitOpenPopupNewLevel) co_return;
  // Consumed before anything opens, so one table reply leads to at most one notice.
  waitOpenPopupNewLevel = false;
  if (UIManager::IsInstantiated() && UIManager::Instance().refreshLobby) {
    // A resume found new levels: the lobby the player left a day ago shows them at once.
    UIManager::Instance().refreshLobby = false;
    PopupManager::Instance().CloseAllPopup(false);
    // The cast gives null when the current scene root is not a SceneLobby, and the list refresh is
    // then skipped.
    if (auto* lobby = dynamic_cast<SceneLobby*>(SceneControlManager::Instance().CurrentScene.Get()))
      lobby->RefreshLevelList();
  }
  // Serves as both the close and the button action, so either way of leaving the popup runs the
  // same handler.
  auto close = [] { GameDataLoadManager::Instance().OnEventCloseNewLevelPopup(); };
  PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonInfo,
                                           ServerTextOrPacked("POPUP_UPDATED_LEVEL_TITLE"),
                                           ServerTextOrPacked("POPUP_UPDATED_LEVEL_DESC"),
                                           {.actionCloseEvent = close, .actionEvent = close});
}

void GameDataLoadManager::OnEventCloseNewLevelPopup() {
  // Popups are closed only in the lobby and only if it was loaded with fewer levels than now
  // exist: a count of 200 against a limit of 220 closes them, 220 against 220 leaves them open.
  if (SceneControlManager::Instance().CurrentSceneType == SceneType::Lobby &&
      LobbyLoadedLevelBallCount < ServerDataTable::MAX_LEVEL)
    PopupManager::Instance().CloseAllPopup(false);
}

}  // namespace plumvale
