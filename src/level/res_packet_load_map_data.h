#pragma once
// Reply of the editor's "load_map" command.

#include <vector>

#include "level/packet_game_map_data.h"
#include "platform/json/json_record.h"

namespace quillon::gw::maptool {

struct ResPacketLoadMapData {
  std::vector<plumvale::PacketGameMapData> map;
};

PLATFORM_JSON_RECORD(ResPacketLoadMapData, map)

}  // namespace quillon::gw::maptool
