#pragma once
// Loading the level and map tables from their JSON form (the packed copy under Table/ and the
// decrypted cache files alike) and building a level for play.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "level/packet_game_level_data.h"
#include "level/packet_game_map_data.h"

namespace plumvale {

class MapData;

// A JSON array of rows. A row that does not fit its record is skipped with a log line; nothing
// when the text is not a JSON array.
std::optional<std::vector<PacketGameLevelData>> ParseLevelRows(std::string_view json);
std::optional<std::vector<PacketGameMapData>> ParseMapRows(std::string_view json);

// Parses both arrays and hands them to MapData, level table first. False (tables untouched) when
// either text is not a JSON array.
bool LoadLevelTablesFromJson(std::string_view levelJson, std::string_view mapJson);

// tableDir/LevelData.json and tableDir/MapData.json.
bool LoadPackedLevelTables(const std::filesystem::path& tableDir);
// The Table folder of the assets in the source tree.
std::filesystem::path SourceTableDir();

// Whether the tables give level gid for play: its row, with a goal, and a sub-board.
bool IsLevelInTables(int gid);

// A record of level gid for play, built from the tables: the caller's own deep copy. nullptr
// (logged) when the tables do not give it (IsLevelInTables).
std::shared_ptr<MapData> LoadLevelForPlay(int gid);

}  // namespace plumvale
