#include "app/start_level.h"

#include <memory>

#include "board/board_templates.h"
#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "pieces/crush_templates.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace plumvale::app {

namespace {

// What the scene-flow start reads at its first frame (PlayerDataManager::LoadProfile): a level
// made in the editor and fetched by an earlier start is played here as there.
bool LoadStartTables() {
  platform::PlatformServices* services = AppServices::Get();
  const bool server =
      services != nullptr &&
      !services->AppSettings().GetString(platform::settings_keys::GAME_SERVER_URL).empty();
  if (!server) return LoadPackedLevelTables(SourceTableDir());
  ServerDataTable& tables = ServerDataTable::Instance();
  return tables.LoadGameLevelDataFromLocalFile() && tables.LoadGameMapDataFromLocalFile();
}

}  // namespace

bool InstallStartLevel(int gid) {
  if (!LoadStartTables()) return false;
  std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
  if (!level) return false;
  MapData::InstallMain(std::move(level));
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  return true;
}

}  // namespace plumvale::app
