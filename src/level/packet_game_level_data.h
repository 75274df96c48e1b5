#pragma once
// The level row of the server's level table: a level's header, its collect goals and goal
// parameters in the level text format.

#include <string>

#include "platform/json/json_record.h"

namespace plumvale {

class MapData;

struct PacketGameLevelData {
  std::string ab_test = "a";
  int arrival_time = 0;
  std::string collect_data;
  int game_mode = 0;
  int gid = 0;
  int map_count = 0;
  std::string map_mode;
  int move_count = 0;
  int res_level = 0;
  int res_star = 0;
  int star_point_1 = 0;
  int star_point_2 = 0;
  int star_point_3 = 0;

  PacketGameLevelData() = default;
  // The row written from a level record.
  explicit PacketGameLevelData(const MapData& mapData);

  friend bool operator==(const PacketGameLevelData&, const PacketGameLevelData&) = default;
};

PLATFORM_JSON_RECORD(PacketGameLevelData, ab_test, arrival_time, collect_data, game_mode, gid,
                     map_count, map_mode, move_count, res_level, res_star, star_point_1,
                     star_point_2, star_point_3)

}  // namespace plumvale
