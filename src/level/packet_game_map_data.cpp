#include "level/packet_game_map_data.h"

#include "level/map_board_data.h"

namespace plumvale {

PacketGameMapData::PacketGameMapData(int rowGid, int rowMid, GoalTarget goalTarget,
                                     const MapBoardData& boardData)
    : board_data(boardData.GetBoardJsonFormat(goalTarget)),
      drop(boardData.GetDropJsonFormat()),
      drop_block_prob(boardData.GetDropBlockProbJsonFormat()),
      gid(rowGid),
      map_param(boardData.GetMapParamJsonFormat()),
      mid(rowMid),
      moving(boardData.GetMovingJsonFormat()),
      road(boardData.GetRoadJsonFormat()),
      rotation(boardData.GetRotaitonJsonFormat()) {}

}  // namespace plumvale
