/*
 * Keeps the level rows and map rows received from the server in two shared tables and turns a
 * level id into an editable record. Level rows have to be received before map rows, since a map
 * row is filed only if its level row is known, and that row's map count sizes the array. The
 * constructor looks the id up in both tables, reads goals and mode values from the level row's
 * text and builds a sub-board from each stored map row. The edit methods change a record and its
 * boards, the update methods replace table rows, and main holds the level being edited.
 */
#include "level/map_data.h"

#include <algorithm>
#include <utility>

#include "level/level_log.h"
#include "level/level_text_util.h"
#include "level/map_tool_level_values.h"
#include "level/res_packet_load_game_data.h"
#include "level/res_packet_load_map_data.h"

namespace plumvale {

using level_text::After;
using level_text::ParseIntOr0;
using level_text::SplitFirst;
using level_text::SplitView;
using level_text::StartsWith;

// The array in the record and the editor's constant must agree; changing one without the other
// stops the build here.
static_assert(std::tuple_size_v<decltype(MapData::bossThrowObsProbs)> ==
              quillon::gw::maptool::MAX_BOSS_THROW_BLOCK_COUNT);

namespace {
// Limits the row's map count to the range from 0 to MAX_SUB_MAP_COUNT, so that a negative or
// oversized count from the server cannot be used as a vector size. Only a count that is too high
// is logged.
int MapArrayLength(int mapCount, int gid) {
  if (mapCount > MapData::MAX_SUB_MAP_COUNT) {
    LevelLog("level " + std::to_string(gid) + ": map_count " + std::to_string(mapCount) +
             " is above " + std::to_string(MapData::MAX_SUB_MAP_COUNT) +
             "; later sub-boards are dropped");
    return MapData::MAX_SUB_MAP_COUNT;
  }
  return std::max(0, mapCount);
}

// An array can exist with all of its places empty, because it is sized by the map count and not by
// the rows that arrived. Such a level is treated as having no maps.
bool HasAnyRow(const std::vector<std::optional<PacketGameMapData>>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.has_value(); });
}
}  // namespace

MapData::MapData() { Reset(); }

// Starts from the defaults of Reset, so each path returns a usable record. Without a level row it
// returns early and keeps the default board. With a level row but no map rows the board list ends
// up empty, and loadStatus tells the two cases apart.
MapData::MapData(int newGid) : MapData() {
  ++tableReads_;
  if (dicServerGameData.empty()) {
    gid = newGid;
    isNewLevel = true;
    CurrentMapBoardData().isNewMap = true;
    loadStatus = LevelLoadStatus::NoLevelRow;
    LevelLog("level " + std::to_string(newGid) + ": the level table is empty");
    return;
  }
  auto found = dicServerGameData.find(newGid);
  if (found == dicServerGameData.end()) {
    // Keep the asked id so the record can never pass for another level.
    gid = newGid;
    loadStatus = LevelLoadStatus::NoLevelRow;
    LevelLog("level " + std::to_string(newGid) + ": no level row");
    return;
  }
  const PacketGameLevelData& row = found->second;
  receivedServerMapCount = row.map_count;
  gid = row.gid;
  // The goal has to be set before ReadMapMode runs at the end, because that method chooses by
  // target which entries it reads.
  target = static_cast<GoalTarget>(row.game_mode);
  moveCount = row.move_count;
  orgMoveCount = row.move_count;
  scorePoint = {row.star_point_1, row.star_point_2, row.star_point_3};
  bonusOpenConditionLevel = row.res_level;
  bonusOpenConditionStarCount = row.res_star;
  ReadCollectData(row.collect_data);

  listBoardData.clear();
  currentBoardDataIndex = 0;
  currentLineDataIndex = 0;

  auto maps = dicArrayServerMapData.find(newGid);
  bool hasMaps = maps != dicArrayServerMapData.end() && HasAnyRow(maps->second);
  if (!hasMaps) {
    loadStatus = LevelLoadStatus::NoMapRows;
    LevelLog("level " + std::to_string(newGid) + ": no map rows; the record has no sub-board");
  } else {
    listBoardData.reserve(maps->second.size());
    for (const auto& mapRow : maps->second) {
      // Empty places are left out and later boards move up: with rows for mid 1 and 3 only, the
      // third map becomes index 1.
      if (mapRow) listBoardData.emplace_back(*mapRow);
    }
  }
  ReadMapMode(row.map_mode);
  isNewLevel = false;
}

// Takes over the record and goes back to its first board and line. A null pointer is accepted and
// leaves no level installed.
void MapData::InstallMain(std::shared_ptr<MapData> level) {
  main = std::move(level);
  if (main == nullptr) return;
  main->currentBoardDataIndex = 0;
  main->currentLineDataIndex = 0;
}

// Leaves exactly one default board, so that index 0 is valid afterwards. Fields not set here, such
// as gid and loadStatus, keep their values.
void MapData::Reset() {
  moveCount = 30;
  orgMoveCount = 30;
  target = GoalTarget::Score;
  reducingMoveCount = 0;
  scorePoint = {1000, 3000, 5000};
  dropBringDownProb = {33, 33, 34};
  for (auto& goal : collectBlocks) goal = MapDataCollectBlock();
  listBoardData.clear();
  listBoardData.emplace_back();
  currentBoardDataIndex = 0;
  currentLineDataIndex = 0;
}

// Falls back to board 0 if the index is out of range and creates a board if the list is empty, so
// there is a board to return in each case. The index itself is not corrected. The reference points
// into the vector and does not survive adding or removing boards.
MapBoardData& MapData::CurrentMapBoardData() {
  if (currentBoardDataIndex >= 0 && currentBoardDataIndex < SubMapCount())
    return listBoardData[currentBoardDataIndex];
  if (listBoardData.empty()) {
    listBoardData.emplace_back();
    listBoardData.back().isNewMap = true;
  }
  return listBoardData[0];
}

// ---------------------------------------------------------------------------------------------
// Level table queries

int MapData::GetEpsidoeNoByLevel(int level) {
  // Levels count from 1, so level 1 gives 0 / n + 1 = 1 and the first level after a full episode
  // of n gives 2. The wider type keeps the subtraction from overflowing at the lowest int.
  long long episode = (static_cast<long long>(level) - 1) / LEVEL_NORMAL_COUNT_PER_EPISODE + 1;
  return static_cast<int>(episode);
}

GoalTarget MapData::GetGoalTarget(int level) {
  auto it = dicServerGameData.find(level);
  if (it == dicServerGameData.end()) return GoalTarget::Score;
  return static_cast<GoalTarget>(it->second.game_mode);
}

bool MapData::IsHardLevel(int level) {
  auto it = dicServerGameData.find(level);
  return it != dicServerGameData.end() && (it->second.res_level == 1 || it->second.res_level == 3);
}

// True for a score level that has one of four special-chip codes among its goals. The count must
// be present but its value is not looked at, and the codes must match in full.
bool MapData::IsCollectMakeSpecial(int level) {
  auto it = dicServerGameData.find(level);
  if (it == dicServerGameData.end() ||
      static_cast<GoalTarget>(it->second.game_mode) != GoalTarget::Score)
    return false;
  const std::string& text = it->second.collect_data;
  if (text.empty()) return false;
  for (std::string_view entry : SplitView(text, ',')) {
    auto parts = SplitFirst<2>(entry, ':');
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) continue;
    if (parts[0] == "N0B" || parts[0] == "N0H" || parts[0] == "N0L" || parts[0] == "N0W")
      return true;
  }
  return false;
}

int MapData::GetRescueGingerManCount() const {
  for (const auto& goal : collectBlocks) {
    if (goal.blockType == "RB") return goal.count;
  }
  return 0;
}

int MapData::GetBringDownCount() const {
  for (const auto& goal : collectBlocks) {
    if (goal.blockType == "N0D") return goal.count;
  }
  return 0;
}

// Replaces the whole level table but leaves the map table as it is. MaxEpisode comes from the
// highest id below 10000 and is at least 1, also for an empty list.
void MapData::ReceiveServerGameData(const std::vector<PacketGameLevelData>& lists) {
  dicServerGameData.clear();
  MaxEpisode = 1;
  std::optional<int> highest;
  for (const auto& row : lists) {
    dicServerGameData.emplace(row.gid, row);  // the first row of an id stays
    if (row.gid < 10000 && (!highest || row.gid > *highest)) highest = row.gid;
  }
  if (highest) MaxEpisode = std::max(1, GetEpsidoeNoByLevel(*highest));
}

void MapData::ReceiveServerMapData(const std::vector<PacketGameMapData>& lists) {
  dicArrayServerMapData.clear();
  for (const auto& row : lists) {
    auto level = dicServerGameData.find(row.gid);
    if (level == dicServerGameData.end() || row.mid < 1) continue;
    auto [entry, created] = dicArrayServerMapData.try_emplace(row.gid);
    // The array is sized once, on the first row of a level. mid counts from 1, so mid 2 goes to
    // index 1; a mid beyond the array is dropped, and of two rows with the same mid the later one
    // stays.
    if (created) entry->second.resize(MapArrayLength(level->second.map_count, row.gid));
    if (row.mid - 1 < static_cast<int>(entry->second.size())) entry->second[row.mid - 1] = row;
  }
}

// ---------------------------------------------------------------------------------------------
// Level row text

void MapData::ReadCollectData(std::string_view text) {
  if (text.empty()) return;
  size_t next = 0;
  for (std::string_view entry : SplitView(text, ',')) {
    // The position is counted before the entry is checked. In "A:1,bad,B:2" the goals land at 0
    // and 2, and goal 1 keeps its default.
    const size_t i = next++;
    auto parts = SplitFirst<2>(entry, ':');
    if (parts.size() != 2) continue;  // a malformed entry still takes up its position
    if (i >= collectBlocks.size()) {
      LevelLog("collect_data: goal \"" + std::string(entry.substr(0, 40)) +
               "\" past the fourth is ignored");
      continue;
    }
    collectBlocks[i] = MapDataCollectBlock(std::string(parts[0]), ParseIntOr0(parts[1]));
  }
}

void MapData::ReadMapMode(std::string_view text) {
  if (text.empty()) return;
  // The skip is the length of the name plus one for the separator: "ReducingMoveCount" has 17
  // letters, hence 18 below, and "Prob" has 4, hence 5. Renaming an entry means changing its
  // number too.
  auto readInt = [](std::string_view entry, size_t skip, int& field) {
    if (auto value = After(entry, skip)) field = ParseIntOr0(*value);
  };
  // Surplus numbers are ignored and absent ones keep their values. After Reset, "Prob:50" alone
  // gives 50, 33 and 34.
  auto readList = [](std::string_view entry, size_t skip, auto& fields) {
    auto value = After(entry, skip);
    if (!value) return;
    size_t i = 0;
    for (std::string_view number : SplitView(*value, '/')) {
      if (i == fields.size()) break;
      fields[i++] = ParseIntOr0(number);
    }
  };
  for (std::string_view entry : SplitView(text, ',')) {
    if (StartsWith(entry, "ReducingMoveCount")) readInt(entry, 18, reducingMoveCount);
    switch (target) {
      case GoalTarget::BringDown:
      case GoalTarget::CollectCracker:
        if (StartsWith(entry, "KeepShow")) {
          readInt(entry, 9, keepShowBringDownObjectCount);
        } else if (StartsWith(entry, "Prob")) {
          readList(entry, 5, dropBringDownProb);
        }
        break;
      case GoalTarget::RescueVS:
        if (StartsWith(entry, "ThrowProb")) readList(entry, 10, bossThrowObsProbs);
        break;
      case GoalTarget::Digging:
        if (StartsWith(entry, "Direction")) readInt(entry, 10, diggingScrollDirection);
        break;
      default:
        break;
    }
  }
}

std::string MapData::GetCollectJsonFormat() const {
  // Goals are joined by ",": a count below 0 still gets its separator, so the text reads back.
  std::string text;
  for (const auto& goal : collectBlocks) {
    std::string entry = goal.GetJsonFormat();
    if (entry.empty()) continue;
    if (!text.empty()) text += ',';
    text += entry;
  }
  return text;
}

std::string MapData::GetParamJsonFormat() const {
  std::string text;
  // The comma is added even if no entry for the goal follows. ReadMapMode copes with that, as an
  // empty last piece matches none of its names.
  if (reducingMoveCount > 0) text += "ReducingMoveCount:" + std::to_string(reducingMoveCount) + ",";
  switch (target) {
    case GoalTarget::BringDown:
    case GoalTarget::CollectCracker:
      text += "KeepShow:" + std::to_string(keepShowBringDownObjectCount) +
              ",Prob:" + std::to_string(dropBringDownProb[0]) + "/" +
              std::to_string(dropBringDownProb[1]) + "/" + std::to_string(dropBringDownProb[2]);
      break;
    case GoalTarget::RescueVS:
      text += "ThrowProb:";
      for (size_t i = 0; i < bossThrowObsProbs.size(); ++i) {
        if (i > 0) text += '/';
        text += std::to_string(bossThrowObsProbs[i]);
      }
      break;
    case GoalTarget::Digging:
      text += "Direction:" + std::to_string(diggingScrollDirection);
      break;
    default:
      break;
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Editor edits

void MapData::AddNewSubMap() {
  listBoardData.emplace_back();
  listBoardData.back().isNewMap = true;
}

// The last remaining board cannot be removed, and an index out of range is ignored. The current
// board goes back to the first, because the old index might now point elsewhere or past the end.
void MapData::RemoveSubMap(int subMapIndex) {
  if (SubMapCount() < 2 || subMapIndex < 0 || subMapIndex >= SubMapCount()) return;
  listBoardData.erase(listBoardData.begin() + subMapIndex);
  currentBoardDataIndex = 0;
  currentLineDataIndex = 0;
}

void MapData::SetCurrentOneMap() {
  // The board has to be copied before the list is cleared, since CurrentMapBoardData returns a
  // reference into that list.
  MapBoardData current = CurrentMapBoardData();
  listBoardData.clear();
  listBoardData.push_back(std::move(current));
}

void MapData::MapToolReset() {
  collectBlocks[0] = MapDataCollectBlock(GetBlockJsonFormat(IBlockType::Crunky_HP1), 555);
  MapBoardData& board = CurrentMapBoardData();
  // Adds a fixed-list generator to each column of the row with the highest y; whatever else the
  // board holds is left in place.
  for (int x = 0; x < MaxWidth; ++x) board.AddGeneratorDropList(BoardPosition(x, MaxHeight - 1));
}

void MapData::UpdateServerGameData(int gid,
                                   const quillon::gw::maptool::ResPacketLoadGameData& res) {
  auto it = dicServerGameData.find(gid);
  if (it == dicServerGameData.end()) return;
  if (res.game.empty()) {
    LevelLog("load_game for level " + std::to_string(gid) + " brought no row; the level row stays");
    return;
  }
  it->second = res.game.front();
}

void MapData::UpdateServerMapData(int gid, const quillon::gw::maptool::ResPacketLoadMapData& res) {
  auto level = dicServerGameData.find(gid);
  if (level == dicServerGameData.end()) {
    LevelLog("load_map for level " + std::to_string(gid) + " without a level row is ignored");
    return;
  }
  // The size comes from the level row in the table, so a changed map count must be stored with
  // UpdateServerGameData first. The rows are placed by their mid and not by their order in the
  // response, and the finished array replaces the old one whole.
  int n = std::min(MapArrayLength(level->second.map_count, gid), static_cast<int>(res.map.size()));
  std::vector<std::optional<PacketGameMapData>> rows(n);
  for (int i = 0; i < n; ++i) {
    const auto& row = res.map[i];
    if (row.mid >= 1 && row.mid - 1 < n) {
      rows[row.mid - 1] = row;
    } else {
      LevelLog("load_map for level " + std::to_string(gid) + ": row with mid " +
               std::to_string(row.mid) + " does not fit and is dropped");
    }
  }
  dicArrayServerMapData[gid] = std::move(rows);
}

void MapData::AddNewServerData(int newGid, const MapData& mapData) {
  if (dicServerGameData.contains(newGid)) {
    LevelLog("AddNewServerData: level " + std::to_string(newGid) + " already has a row; it stays");
    return;
  }
  PacketGameLevelData row(mapData);
  row.gid = newGid;  // the row must describe the id it is filed under
  dicServerGameData[newGid] = row;
  // Just the first sub-board is stored, as mid 1; a record without boards is filed with a default
  // one.
  MapBoardData first =
      mapData.listBoardData.empty() ? MapBoardData() : mapData.listBoardData.front();
  dicArrayServerMapData[newGid] = {PacketGameMapData(newGid, 1, mapData.target, first)};
}

// Puts copies of the source rows into the target's place in the tables, builds a new main while
// they stand there and then restores the target's rows. If either level row is missing it returns
// false before anything has changed.
bool MapData::CopyAndPasteGameData(int toGid, int fromGid) {
  auto to = dicServerGameData.find(toGid);
  auto from = dicServerGameData.find(fromGid);
  if (to == dicServerGameData.end() || from == dicServerGameData.end()) {
    LevelLog("CopyAndPasteGameData: level " + std::to_string(fromGid) + " or " +
             std::to_string(toGid) + " has no row; nothing copied");
    return false;
  }
  MapData source(fromGid);
  PacketGameLevelData newRow(source);
  newRow.gid = to->second.gid;
  int fromMapCount = MapArrayLength(from->second.map_count, fromGid);

  // These copies must be taken before the tables are overwritten. savedMaps stays empty if the
  // target had no map entry, which lets the end of the method remove the entry again and not leave
  // an empty one behind.
  PacketGameLevelData savedRow = to->second;
  std::optional<std::vector<std::optional<PacketGameMapData>>> savedMaps;
  if (auto it = dicArrayServerMapData.find(toGid); it != dicArrayServerMapData.end())
    savedMaps = it->second;

  std::vector<std::optional<PacketGameMapData>> copies(fromMapCount);
  if (auto it = dicArrayServerMapData.find(fromGid); it != dicArrayServerMapData.end()) {
    for (int i = 0; i < fromMapCount && i < static_cast<int>(it->second.size()); ++i) {
      if (!it->second[i]) continue;
      copies[i] = it->second[i]->Clone();
      copies[i]->gid = toGid;
    }
  }
  dicServerGameData[toGid] = newRow;
  dicArrayServerMapData[toGid] = std::move(copies);

  // The edited level is rebuilt from the copies while they stand in the tables; the tables then
  // get the target's own rows back, so the copy lives only in the edited record until it is saved.
  main = std::make_shared<MapData>(main ? main->gid : toGid);
  main->receivedServerMapCount = savedRow.map_count;
  // Boards beyond the target's own map count have no row on the server yet and are marked as new.
  // With a count of 1 for the target and 3 filled maps in the source, boards 1 and 2 are marked.
  for (int i = std::max(0, savedRow.map_count); i < fromMapCount && i < main->SubMapCount(); ++i) {
    main->listBoardData[i].isNewMap = true;
  }

  dicServerGameData[toGid] = savedRow;
  if (savedMaps) {
    dicArrayServerMapData[toGid] = std::move(*savedMaps);
  } else {
    dicArrayServerMapData.erase(toGid);
  }
  return true;
}

}  // namespace plumvale
