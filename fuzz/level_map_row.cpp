// Fuzzes every reader of a map row. Lines: goal number, road, board_data, moving, rotation,
// drop_block_prob, drop, map_param.

#include <cstdint>

#include "level/level_text_util.h"
#include "level/map_board_data.h"
#include "level/packet_game_map_data.h"
#include "level_fuzz_common.h"

using namespace plumvale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The eighth line takes all the input that is left, newlines included, so map_param is the one
  // field that can span several lines.
  auto lines = fuzz::Lines(data, size, 8);
  auto goal = static_cast<GoalTarget>(level_text::ParseIntOr0(lines[0]));
  PacketGameMapData row;
  row.gid = 1;
  row.mid = 1;
  row.road = lines[1];
  row.board_data = lines[2];
  row.moving = lines[3];
  row.rotation = lines[4];
  row.drop_block_prob = lines[5];
  row.drop = lines[6];
  row.map_param = lines[7];
  MapBoardData board(row);
  // The raw row becomes a board, the board a row, and that row a board and a row again. Only the
  // two written rows are compared, as the raw one may hold text the reader drops.
  PacketGameMapData first(1, 1, goal, board);
  MapBoardData again(first);
  PacketGameMapData second(1, 1, goal, again);
  fuzz::ExpectStable(first.board_data, second.board_data, "board_data");
  fuzz::ExpectStable(first.road, second.road, "road");
  fuzz::ExpectStable(first.moving, second.moving, "moving");
  fuzz::ExpectStable(first.rotation, second.rotation, "rotation");
  fuzz::ExpectStable(first.drop_block_prob, second.drop_block_prob, "drop_block_prob");
  fuzz::ExpectStable(first.drop, second.drop, "drop");
  fuzz::ExpectStable(first.map_param, second.map_param, "map_param");
  // These run after both rows were written, so whatever they change in the areas cannot disturb
  // the comparison.
  for (auto& area : board.listMovingSlot) area.CheckTriggerCrushSlot(4, 4);
  for (auto& area : board.listRotationSlot) area.CheckTriggerCrushSlot(4, 4);
  return 0;
}
