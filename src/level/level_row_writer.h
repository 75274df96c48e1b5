#pragma once
// Which field of a level row and of a map row each part of a level record fills, written once.
// The game's own rows (PacketGameLevelData, PacketGameMapData) and the editor's save requests
// carry the same fields under the same names, and both are written through here.

#include "level/goal_target.h"
#include "level/map_board_data.h"
#include "level/map_data.h"

namespace plumvale {

// The level row's header: goal, move limit, sub-board count, marks, star scores and the two
// text fields. ab_test and arrival_time are not the record's and are left to the row.
template <typename LevelRow>
void WriteLevelRow(const MapData& mapData, LevelRow& row) {
  row.collect_data = mapData.GetCollectJsonFormat();
  row.game_mode = static_cast<int>(mapData.target);
  row.gid = mapData.gid;
  row.map_count = mapData.SubMapCount();
  row.map_mode = mapData.GetParamJsonFormat();
  row.move_count = mapData.moveCount;
  row.res_level = mapData.bonusOpenConditionLevel;
  row.res_star = mapData.bonusOpenConditionStarCount;
  row.star_point_1 = mapData.scorePoint[0];
  row.star_point_2 = mapData.scorePoint[1];
  row.star_point_3 = mapData.scorePoint[2];
}

// One sub-board's map row; the board text depends on the level's goal.
template <typename MapRow>
void WriteMapRow(int gid, int mid, GoalTarget goalTarget, const MapBoardData& boardData,
                 MapRow& row) {
  row.board_data = boardData.GetBoardJsonFormat(goalTarget);
  row.drop = boardData.GetDropJsonFormat();
  row.drop_block_prob = boardData.GetDropBlockProbJsonFormat();
  row.gid = gid;
  row.map_param = boardData.GetMapParamJsonFormat();
  row.mid = mid;
  row.moving = boardData.GetMovingJsonFormat();
  row.road = boardData.GetRoadJsonFormat();
  row.rotation = boardData.GetRotaitonJsonFormat();
}

}  // namespace plumvale
