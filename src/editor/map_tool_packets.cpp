/*
 * Fills editor requests: the token comes from the settings, and the save constructors pass their
 * arguments to the level row writers, with the new record as the target.
 */
#include "editor/map_tool_packets.h"

#include "core/di/app_services.h"
#include "level/level_row_writer.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"

namespace quillon::gw::maptool {

void SetEditorToken(plumvale::ReqPacketBase& req) {
  platform::PlatformServices* services = plumvale::AppServices::Get();
  if (services == nullptr) return;
  std::string token = services->AppSettings().GetString(EDITOR_TOKEN_SETTING);
  // An empty setting leaves access_token as it was.
  if (!token.empty()) req.access_token = std::move(token);
}

ReqPacketSaveGameData::ReqPacketSaveGameData(const plumvale::MapData& mapData) {
  // The token is already set, as the base constructor runs first.
  plumvale::WriteLevelRow(mapData, *this);
}

ReqPacketSaveMapData::ReqPacketSaveMapData(int gid, int mid, plumvale::GoalTarget goal,
                                           const plumvale::MapBoardData& board) {
  plumvale::WriteMapRow(gid, mid, goal, board, *this);
}

}  // namespace quillon::gw::maptool
