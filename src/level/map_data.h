#pragma once
// The level record: goal, move limit, star scores, collect goals, goal parameters and the ordered
// sub-boards of one level. The class also keeps, as static state, the level and map tables the
// records are built from and the record of the level being played or edited (MapData::main).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/chip_type.h"
#include "level/drop_direction.h"
#include "level/goal_target.h"
#include "level/i_block_type.h"
#include "level/int2.h"
#include "level/level_grid.h"
#include "level/map_board_data.h"
#include "level/map_data_collect_block.h"
#include "level/packet_game_level_data.h"
#include "level/packet_game_map_data.h"
#include "level/powerup.h"

namespace quillon::gw::maptool {
struct ResPacketLoadGameData;
struct ResPacketLoadMapData;
}  // namespace quillon::gw::maptool

namespace plumvale {

// How MapData(int) came out. Callers refuse anything but Built.
enum class LevelLoadStatus : int {
  Built = 0,       // built from its level row and map rows
  NoLevelRow = 1,  // the level table has no row for the id (the record keeps the asked id)
  NoMapRows = 2,   // the level row exists but no map row does: the record has no sub-board
};

class MapData {
 public:
  // ---- Limits and static state ----
  static constexpr int LEVEL_NORMAL_COUNT_PER_EPISODE = 45;
  static inline std::shared_ptr<MapData> main;
  static inline std::map<int, PacketGameLevelData> dicServerGameData;
  static inline std::map<int, std::vector<std::optional<PacketGameMapData>>> dicArrayServerMapData;
  static inline int MaxEpisode = 1;
  static constexpr int MaxBlockColor = 6;
  static constexpr int MaxCollect = 4;
  static constexpr int MaxWidth = LEVEL_GRID_SIZE;
  static constexpr int MaxHeight = LEVEL_GRID_SIZE;
  static constexpr int MaxDropList = 7;
  static constexpr int MaxDropProbList = 27;
  static constexpr int MaxKindOfBringDown = 3;
  // A map row array is never longer than this, whatever map_count a row claims.
  static constexpr int MAX_SUB_MAP_COUNT = 100;

  // ---- Instance fields ----
  static constexpr std::array<IBlockType, 6> bossThrowObsLists{
      IBlockType::ChocolateJail, IBlockType::Crunky_HP1, IBlockType::Crunky_HP2,
      IBlockType::Crunky_HP3,    IBlockType::Crow,       IBlockType::MagicalCrow};
  DigGrid<IBlockType> blocksDig;
  int bonusOpenConditionLevel = 0;
  int bonusOpenConditionStarCount = 0;
  std::array<int, 6> bossThrowObsProbs{};
  DigGrid<int> chipsDig;
  std::array<MapDataCollectBlock, MaxCollect> collectBlocks{};
  int currentBoardDataIndex = 0;
  int currentLineDataIndex = 0;
  int diggingScrollDirection = 1;
  std::array<int, 3> dropBringDownProb{33, 33, 34};
  DigGrid<DropDirection> dropDirectionDig;
  DigGrid<bool> dropLockDig;
  std::vector<int> dropRandomBringDown;
  int gid = 1;
  int heightDig = 0;
  bool isNewLevel = false;
  int keepShowBringDownObjectCount = 3;
  int levelMode = 0;
  std::vector<MapBoardData> listBoardData;
  int moveCount = 30;
  int orgMoveCount = 30;
  DigGrid<int> param1Dig;
  DigGrid<int> param2Dig;
  DigGrid<int> powerUpsDig;
  int receivedServerMapCount = 0;
  int reducingMoveCount = 0;
  DigGrid<int> rockCandyTileDig;
  std::array<int, 3> scorePoint{1000, 3000, 5000};
  GoalTarget target = GoalTarget::Score;
  DigGrid<int> tunnelDig;
  int widthDig = 0;
  LevelLoadStatus loadStatus = LevelLoadStatus::Built;

  // ---- Construction ----
  MapData();
  // The record of level newGid built from the level and map tables. A copy of the record is a
  // deep copy: play and test play work on their own record, the tables stay as loaded.
  explicit MapData(int newGid);
  // A playable level: it had a level row and at least one sub-board.
  bool IsFound() const { return loadStatus == LevelLoadStatus::Built; }
  std::shared_ptr<MapData> Clone() const { return std::make_shared<MapData>(*this); }
  // Hands a level over as the one being played or built (MapData::main), at its first sub-board
  // and line. Every start, the editor's choice of level and its return from a test play go
  // through here; null clears it.
  static void InstallMain(std::shared_ptr<MapData> level);
  // How many records have been built from the level tables (MapData(int)) in this run. A level
  // on its way to the board is read once, where it is chosen.
  static int TableReads() { return tableReads_; }

  void Reset();
  MapBoardData& CurrentMapBoardData();
  int SubMapCount() const { return static_cast<int>(listBoardData.size()); }
  static int LevelCount() { return static_cast<int>(dicServerGameData.size()); }

  // ---- Level table queries ----
  static int GetEpsidoeNoByLevel(int level);
  static GoalTarget GetGoalTarget(int level);
  static bool IsHardLevel(int level);
  static bool IsCollectMakeSpecial(int level);
  // The digging strip built from the sub-boards after the first (preparation for play).
  void InitForDiggingMode();
  void SetWidthDigAndHeightDig();
  int2 GetDiggingDirectionXYDelta() const;
  bool DigCheckLastLine(int x, int y) const;
  int2 TransformXYConsiderCurrentLineDataIndex(int x, int y) const;
  int2 TransformXYToBoardDataXY(int digX, int digY) const;
  int GetRescueGingerManCount() const;
  int GetBringDownCount() const;
  int GetRescueBlockCount() const { return 0; }

  static void ReceiveServerGameData(const std::vector<PacketGameLevelData>& lists);
  static void ReceiveServerMapData(const std::vector<PacketGameMapData>& lists);

  // ---- Kind tables ----
  static bool IsBlockTypeIncludingChip(IBlockType type);
  static int GetBlockLayerNo(IBlockType type);
  static bool IsNumberChocolate(IBlockType type);
  static ChipType GetChipTypeFromPower(Powerup power);
  static Powerup ChipTypeToPowerup(ChipType chipType);

  // ---- Level row text (collect_data, map_mode) ----
  // Read the level row's two text fields into this record; map_mode depends on `target`.
  void ReadCollectData(std::string_view text);
  void ReadMapMode(std::string_view text);
  std::string GetCollectJsonFormat() const;
  std::string GetParamJsonFormat() const;

  // ---- Chip and block codes ----
  static std::string GetChipJsonFormat(ChipType chipType, int chipID);
  static ChipType GetChipTypeFromString(std::string_view blockName);
  static int GetChipColorFromString(std::string_view chipName);
  static std::string GetBlockJsonFormat(IBlockType blockType);
  static IBlockType GetBlockTypeFromString(std::string_view blockName);

  // ---- Editor edits ----
  void AddNewSubMap();
  void RemoveSubMap(int subMapIndex);
  void SetCurrentOneMap();
  void MapToolReset();
  static void UpdateServerGameData(int gid, const quillon::gw::maptool::ResPacketLoadGameData& res);
  static void UpdateServerMapData(int gid, const quillon::gw::maptool::ResPacketLoadMapData& res);
  static void AddNewServerData(int newGid, const MapData& mapData);
  // False (nothing changed) unless both levels have a row in the level table.
  static bool CopyAndPasteGameData(int toGid, int fromGid);

  friend bool operator==(const MapData&, const MapData&) = default;

 private:
  static inline int tableReads_ = 0;
};

}  // namespace plumvale
