/*
 * Fills a level row from a level record through WriteLevelRow.
 */
#include "level/packet_game_level_data.h"

#include "level/level_row_writer.h"

namespace plumvale {

PacketGameLevelData::PacketGameLevelData(const MapData& mapData) { WriteLevelRow(mapData, *this); }

}  // namespace plumvale
