#pragma once
// One map row of the server's map table: one sub-board of a level in the level text format.

#include <string>

#include "level/goal_target.h"
#include "platform/json/json_record.h"

namespace plumvale {

class MapBoardData;

struct PacketGameMapData {
  std::string board_data;
  std::string drop;
  std::string drop_block_prob;
  int gid = 0;
  std::string map_param;
  int mid = 0;  // sub-board number from 1; the row sits at index mid - 1 of its level's array
  std::string moving;
  std::string road;
  std::string rotation;

  PacketGameMapData() = default;
  // The row written from one sub-board of a level whose goal is goalTarget.
  PacketGameMapData(int gid, int mid, GoalTarget goalTarget, const MapBoardData& boardData);

  PacketGameMapData Clone() const { return *this; }

  friend bool operator==(const PacketGameMapData&, const PacketGameMapData&) = default;
};

PLATFORM_JSON_RECORD(PacketGameMapData, board_data, drop, drop_block_prob, gid, map_param, mid,
                     moving, road, rotation)

}  // namespace plumvale
