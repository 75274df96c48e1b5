#pragma once
// Reply of the editor's "load_game" command.

#include <vector>

#include "level/packet_game_level_data.h"
#include "platform/json/json_record.h"

namespace quillon::gw::maptool {

struct ResPacketLoadGameData {
  std::vector<plumvale::PacketGameLevelData> game;
};

PLATFORM_JSON_RECORD(ResPacketLoadGameData, game)

}  // namespace quillon::gw::maptool
