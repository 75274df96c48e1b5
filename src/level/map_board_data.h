#pragma once
// One sub-board of a level: a 9 by 9 grid of cells with everything the designer placed on them.
// Read from and written to a map row in the level text format; the board reads it when it builds
// the sub-board and mirrors chip and block changes back into it during play.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_position.h"
#include "level/chip_type.h"
#include "level/drop_direction.h"
#include "level/goal_target.h"
#include "level/i_block_type.h"
#include "level/level_grid.h"
#include "level/map_data_generator_drop.h"
#include "level/map_data_moving_slot.h"
#include "level/map_data_rotation_slot.h"
#include "level/map_tool_level_values.h"
#include "level/powerup.h"
#include "level/rescue_ginger_man_size.h"

namespace plumvale {

struct PacketGameMapData;

class MapBoardData {
 public:
  LevelGrid<IBlockType> blocks = MakeLevelGrid(IBlockType::None);
  LevelGrid<bool> bringDownGenerator = MakeLevelGrid(false);
  LevelGrid<bool> bringDownGoal = MakeLevelGrid(false);
  int chipCount = 0;
  // -1 no chip, 0 a chip of random colour, 1 to 6 colour 0 to 5 (the preparation for play rewrites
  // it)
  LevelGrid<int> chips = MakeLevelGrid(0);
  LevelGrid<int> clothButton = MakeLevelGrid(0);
  // Ordered by cell, bottom row first: the order in which the text lists them.
  std::map<BoardPosition, MapDataGeneratorDrop> dicGeneratorDropBlock;
  std::map<BoardPosition, MapDataGeneratorSpecialDrop> dicGeneratorSpecialDropBlock;
  std::map<BoardPosition, BoardPosition> dicRailNextPosition;
  std::array<int, 6> dropBlockProb{25, 25, 25, 25, 0, 0};
  LevelGrid<DropDirection> dropDirection = MakeLevelGrid(DropDirection::Down);
  LevelGrid<bool> dropLock = MakeLevelGrid(false);
  std::vector<int> dropRandomChipColor;  // empty until the preparation for play builds it
  LevelGrid<bool> dropWallsH = MakeLevelGrid(false);
  LevelGrid<bool> dropWallsV = MakeLevelGrid(false);
  int gateEnterX = -1;
  int gateEnterY = -1;
  int gateExitX = -1;
  int gateExitY = -1;
  int height = LEVEL_GRID_SIZE;
  LevelGrid<int> inOrder = MakeLevelGrid(0);
  bool isNewMap = false;
  LevelGrid<bool> jellyTile = MakeLevelGrid(false);
  LevelGrid<int> knot = MakeLevelGrid(0);
  std::vector<MapDataMovingSlot> listMovingSlot;
  std::vector<MapDataRotationSlot> listRotationSlot;
  LevelGrid<bool> milkTile = MakeLevelGrid(false);
  // The editor's copies, taken before a test play and copied back after it.
  std::optional<LevelGrid<IBlockType>> orgBlocks;
  std::optional<LevelGrid<int>> orgChips;
  std::optional<LevelGrid<RescueGingerManSize>> orgRescueGingerManSize;
  std::optional<LevelGrid<bool>> orgSlots;
  std::optional<LevelGrid<int>> orgTunnel;
  LevelGrid<int> param1 = MakeLevelGrid(0);    // pastry bag: makeTurnCount
  LevelGrid<int> param2 = MakeLevelGrid(0);    // pastry bag: makeChocolateCount
  LevelGrid<int> powerUps = MakeLevelGrid(0);  // a Powerup value
  LevelGrid<bool> rail = MakeLevelGrid(false);
  LevelGrid<int> railImage = MakeLevelGrid(0);
  LevelGrid<RescueGingerManSize> rescueGinerManSize = MakeLevelGrid(RescueGingerManSize::Null);
  LevelGrid<int> rescueGingerManSubPosX = MakeLevelGrid(0);
  LevelGrid<int> rescueGingerManSubPosY = MakeLevelGrid(0);
  LevelGrid<int> rescueMouseRoadType = MakeLevelGrid(0);
  LevelGrid<int> ribbon = MakeLevelGrid(0);
  LevelGrid<int> rockCandyTile = MakeLevelGrid(0);
  LevelGrid<bool> safeObsSlot = MakeLevelGrid(false);
  LevelGrid<bool> slots = MakeLevelGrid(true);
  LevelGrid<int> teleport = MakeLevelGrid(0);
  LevelGrid<int> tunnel = MakeLevelGrid(0);
  int tutorial1X = -1;
  int tutorial1Y = -1;
  int tutorial2X = -1;
  int tutorial2Y = -1;
  LevelGrid<bool> wallsH = MakeLevelGrid(false);  // wall on the cell's top side
  LevelGrid<bool> wallsV = MakeLevelGrid(false);  // wall on the cell's right side
  int width = LEVEL_GRID_SIZE;
  LevelGrid<bool> yarn = MakeLevelGrid(false);
  // A road connection piece stands on the cell (token "GWC").
  LevelGrid<bool> glimmerwayConnect = MakeLevelGrid(false);

  MapBoardData() = default;
  // A new sub-board filled from a map row: road, board_data, moving, rotation, drop_block_prob,
  // drop, map_param, in this order. Every field is outside input; malformed parts are skipped.
  explicit MapBoardData(const PacketGameMapData& packetData);

  // ---- Lookups ----
  bool GetSlot(int x, int y) const;
  int GetChip(int x, int y) const;
  // The stitched digging grid of MapData::main; 0 outside it.
  static int GetChipDig(int x, int y);
  bool IsExitPosition(int x, int y) const { return x == gateExitX && y == gateExitY; }

  void SetRailNextPosition(int x, int y, int nextX, int nextY);
  void AddGeneratorDropList(BoardPosition pos);
  void AddGeneratorSpecialDropList(BoardPosition pos);

  // ---- Readers of the map row fields (each fills this sub-board; absent text changes nothing)
  // ----
  void ReadRoad(std::string_view text);
  void ReadBoardData(std::string_view text);
  void ReadMoving(std::string_view text);
  void ReadRotation(std::string_view text);
  void ReadDropBlockProb(std::string_view text);
  void ReadDrop(std::string_view text);
  void ReadMapParam(std::string_view text);
  // A map-row text field that is empty or the word "NULL" carries nothing.
  static bool IsAbsentField(std::string_view text);

  // ---- Writers ----
  std::string GetBoardJsonFormat(GoalTarget goalTarget) const;
  std::string GetSlotInfoJsonFormat(int x, int y, GoalTarget goalTarget) const;
  std::string GetRoadJsonFormat() const;
  std::string GetMovingJsonFormat() const;
  std::string GetRotaitonJsonFormat() const;
  std::string GetDropBlockProbJsonFormat() const;
  std::string GetGeneratorDropJsonFormat() const;
  std::string GetGeneratorSpecialDropJsonFormat() const;
  // The map row's drop field: fixed-list text "," weighted text, or the weighted text alone.
  std::string GetDropJsonFormat() const;
  std::string GetMapParamJsonFormat() const;

  // ---- Editor cell edits (cells or indices outside the board are ignored and logged) ----
  void SetChip(int x, int y, ChipType chipType, int chipID);
  void SetBlock(int x, int y, IBlockType iblockType);
  void SetRescueBear(int x, int y, int sizeW, int sizeH);
  void RemoveRescueBear(int x, int y);
  void RemoveRail(int x, int y);
  void RemoveGeneratorDropList(BoardPosition pos);
  void RemoveGeneratorSpecialDropList(BoardPosition pos);
  void SetGeneratorDropBlock(BoardPosition pos, int index, std::string_view blockName);
  void SetGeneratorSpecialDropBlock(BoardPosition pos, int index, std::string_view blockName,
                                    int prob);
  void AddRotationSlot(bool isGrid, int cx, int cy, int size, bool isClockwork);
  void RemoveRotationSlot(int cx, int cy);
  void AddMovingSlot(int sx, int sy, quillon::gw::maptool::MovingDirection movingDirection,
                     int sizeWidth, int sizeHeight, int moveCount);
  void RemoveMovingSlot(int sx, int sy);

  // Preparation for play (the board calls these when it builds the sub-board).
  void InitForGamePlay();
  void FirstChipGeneration();
  void NewRandomChipFirstGeneration(int x, int y, bool unmatching);
  static void GenerateRandomList(std::vector<int>& randomList, const std::vector<int>& objProb);
  int GetChipCount() const;
  // A colour 0 to 5 from the draw list; 0 when the list is empty (a refused level).
  int GetRandomChip() const;
  int GetRandomChipExceptOneColor(int exceptColorId) const;
  static int GetRandomBringDown();
  void AddChipTypeInRandomList();

  friend bool operator==(const MapBoardData&, const MapBoardData&) = default;
};

}  // namespace plumvale
