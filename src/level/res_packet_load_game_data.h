#pragma once
// Reply of the editor's "load_game" command.

#include <cstdint>
#include <optional>
#include <vector>

#include "level/packet_game_level_data.h"
#include "platform/json/json_record.h"

namespace quillon::gw::maptool {

// How often editors have saved a level on the server: a save names the revision it was made
// over, and the server refuses it once another save came in between.
struct LevelRevision {
  std::int32_t gid = 0;
  std::int32_t revision = 0;
};

PLATFORM_JSON_RECORD(LevelRevision, gid, revision)

struct ResPacketLoadGameData {
  std::vector<plumvale::PacketGameLevelData> game;
  // Absent from a server that keeps no revisions: its editor saves are taken as they come.
  std::optional<std::vector<LevelRevision>> revisions;
};

PLATFORM_JSON_RECORD(ResPacketLoadGameData, game, revisions)

}  // namespace quillon::gw::maptool
