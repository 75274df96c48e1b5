#include "level/packet_game_level_data.h"

#include "level/map_data.h"

namespace plumvale {

PacketGameLevelData::PacketGameLevelData(const MapData& mapData)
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

}  // namespace plumvale
