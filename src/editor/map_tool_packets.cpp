#include "editor/map_tool_packets.h"

#include "core/di/app_services.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"

namespace quillon::gw::maptool {

void SetEditorToken(plumvale::ReqPacketBase& req) {
  platform::PlatformServices* services = plumvale::AppServices::Get();
  if (services == nullptr) return;
  std::string token = services->AppSettings().GetString(EDITOR_TOKEN_SETTING);
  if (!token.empty()) req.access_token = std::move(token);
}

ReqPacketSaveGameData::ReqPacketSaveGameData(const plumvale::MapData& mapData)
    : collect_data(mapData.GetCollectJsonFormat()),
      game_mode(static_cast<int>(mapData.target)),
      gid(mapData.gid),
      map_count(mapData.SubMapCount()),
      map_mode(mapData.GetParamJsonFormat()),
      move_count(mapData.moveCount),
      res_level(mapData.bonusOpenConditionLevel),
      res_star(mapData.bonusOpenConditionStarCount),
      star_point_1(mapData.scorePoint[0]),
      star_point_2(mapData.scorePoint[1]),
      star_point_3(mapData.scorePoint[2]) {}

ReqPacketSaveMapData::ReqPacketSaveMapData(int gid, int mid, plumvale::GoalTarget goal,
                                           const plumvale::MapBoardData& board)
    : board_data(board.GetBoardJsonFormat(goal)),
      drop(board.GetDropJsonFormat()),
      drop_block_prob(board.GetDropBlockProbJsonFormat()),
      gid(gid),
      map_param(board.GetMapParamJsonFormat()),
      mid(mid),
      moving(board.GetMovingJsonFormat()),
      road(board.GetRoadJsonFormat()),
      rotation(board.GetRotaitonJsonFormat()) {}

}  // namespace quillon::gw::maptool
