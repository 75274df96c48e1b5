/*
 * Fills a map row from one sub-board through WriteMapRow.
 */
#include "level/packet_game_map_data.h"

#include "level/level_row_writer.h"

namespace plumvale {

PacketGameMapData::PacketGameMapData(int rowGid, int rowMid, GoalTarget goalTarget,
                                     const MapBoardData& boardData) {
  // The body runs after the members took their defaults.
  WriteMapRow(rowGid, rowMid, goalTarget, boardData, *this);
}

}  // namespace plumvale
