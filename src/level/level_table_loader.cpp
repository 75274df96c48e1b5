/*
 * Turns the JSON text of the level and map tables into rows, hands them to MapData, and later
 * builds single levels from its tables. Text read from a folder and text passed in by a caller go
 * through the same parser, and both tables must parse before either is handed over. Loading has to
 * come before IsLevelInTables or LoadLevelForPlay, which both look the level up through
 * NotPlayable.
 */
#include "level/level_table_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "level/goal_target.h"
#include "level/level_log.h"
#include "level/map_data.h"

namespace plumvale {

namespace {
template <typename Row>
std::optional<std::vector<Row>> ParseRows(std::string_view json, const char* table) {
  // Text that cannot be parsed becomes a default Json, so the array check below deals with it
  // together with valid JSON of another shape.
  auto parsed = platform::json::ParseJson(json).value_or(platform::json::Json());
  if (!parsed.is_array()) {
    LevelLog(std::string(table) + ": not a JSON array of rows");
    return std::nullopt;
  }
  std::vector<Row> rows;
  rows.reserve(parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) {
    auto row = platform::json::FromJson<Row>(parsed[i]);
    if (!row) {
      LevelLog(std::string(table) + ": row " + std::to_string(i) + " does not fit and is skipped");
      continue;
    }
    rows.push_back(std::move(*row));
  }
  return rows;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

std::optional<std::vector<PacketGameLevelData>> ParseLevelRows(std::string_view json) {
  return ParseRows<PacketGameLevelData>(json, "LevelData");
}

std::optional<std::vector<PacketGameMapData>> ParseMapRows(std::string_view json) {
  return ParseRows<PacketGameMapData>(json, "MapData");
}

bool LoadLevelTablesFromJson(std::string_view levelJson, std::string_view mapJson) {
  auto levels = ParseLevelRows(levelJson);
  auto maps = ParseMapRows(mapJson);
  // An empty array still counts as parsed and gives zero rows; only a missing list stops here,
  // before MapData has been touched.
  if (!levels || !maps) return false;
  MapData::ReceiveServerGameData(*levels);
  MapData::ReceiveServerMapData(*maps);
  return true;
}

bool LoadPackedLevelTables(const std::filesystem::path& tableDir) {
  auto levels = ReadText(tableDir / "LevelData.json");
  auto maps = ReadText(tableDir / "MapData.json");
  if (!levels || !maps) {
    LevelLog("level tables not found under " + tableDir.string());
    return false;
  }
  return LoadLevelTablesFromJson(*levels, *maps);
}

std::filesystem::path SourceTableDir() {
  return std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets" / "Table";
}

namespace {
// Why the tables cannot give level gid for play; nullptr when they can.
const char* NotPlayable(int gid) {
  auto row = MapData::dicServerGameData.find(gid);
  if (row == MapData::dicServerGameData.end()) return "it is not in the tables";
  // A level made with a new episode stays a placeholder until a designer gives it a goal.
  if (row->second.game_mode == static_cast<int>(GoalTarget::NotAssign)) return "it has no goal yet";
  auto maps = MapData::dicArrayServerMapData.find(gid);
  // A sub-board entry may be an empty optional, so a level whose list holds nothing but empty
  // entries has no board.
  const bool anyBoard = maps != MapData::dicArrayServerMapData.end() &&
                        std::any_of(maps->second.begin(), maps->second.end(),
                                    [](const auto& r) { return r.has_value(); });
  return anyBoard ? nullptr : "it has no board in the tables";
}
}  // namespace

bool IsLevelInTables(int gid) { return NotPlayable(gid) == nullptr; }

std::shared_ptr<MapData> LoadLevelForPlay(int gid) {
  // Asked before the record is built, so a missing level is reported once, here, and not again
  // by the record's own reading.
  const char* missing = NotPlayable(gid);
  if (missing == nullptr) {
    auto level = std::make_shared<MapData>(gid);
    // The table checks look only at the goal and at whether a board row exists, so the built
    // record is tested again before it is handed out.
    if (level->IsFound() && level->SubMapCount() > 0) return level;
    missing = "its record could not be built";
  }
  LevelLog("level " + std::to_string(gid) + " cannot be played: " + missing);
  return nullptr;
}

}  // namespace plumvale
