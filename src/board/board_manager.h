#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_outline_type.h"
#include "board/slot_registry.h"
#include "core/util/side.h"
#include "level/board_position.h"
#include "level/level_grid.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "level/powerup.h"
#include "level/score_type.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/vec.h"
#include "platform/tween/ease.h"

namespace platform {
class Sprite;
}

namespace plumvale {

class BlockInterface;
class CandyFactory;
class Chip;
class Crow;
class GreenSlimeParent;
class MilkCarton;
class NumberChocolateBlock;
class PastryBag;
class Ribbon;
class SimpleChip;
class Slot;
class Wall;
class Yarn;

// The board of the level in play: builds the current sub-board into cells, blockers,
// walls and chips, keeps the cell registry and the lists of turn-driven blockers, and
// answers the lookups every other part of the board uses.
//
// One class over nine files:
//   board_manager.cpp            building a sub-board (slots, blockers, walls, drop walls,
//                                chips, specials, rescue figures), RemoveBoard, the lookups
//   board_manager_crush.cpp      the crush entry points (SlotCrush, DelaySlotCrush, BlockCrush),
//                                SetScore, AddPowerup and the special-chip factories, the
//                                fruit-box drag line, SetChipPositionNextDownChip
//   board_manager_factories.cpp  SpawnChip and the plain chip factories (GetNewSimpleChip,
//                                GetNewPlusMoveChip)
//   board_manager_moves.cpp      rails, tunnel walls, yarn lines, MoveSlot and the link refresh
//                                after moves
//   board_manager_road.cpp       the road gates and the cracker goal's milk rows
//   board_manager_outline.cpp    the board outline, its fades, the area frames and the tutorial
//                                frame with its hand
//   board_manager_ribbon.cpp     the ribbon chains and their two chain walks
//   board_manager_scroll.cpp     the digging scroll and the road's change of sub-board
//   slot_jelly.cpp               the jelly of a jelly level (GenerateJelly, GenerateJellyFirst,
//                                GenerateEmptyTile), beside the slot's own jelly layer
// Preparing a level for the board (draw lists, first fill, digging strip) is MapBoardData's and
// MapData's, in map_board_data_play.cpp and map_data_dig.cpp.
//
// Who writes its state: board/ builds and clears all of it in CreateBoard and RemoveBoard; the
// others are
//   listMilkCarton, listCowBell  pieces/ (the milk carton's kind hook adds it; the carton
//                                empties both when the milk reaches its height)
//   remainRescueFriendInBoard    play/ (GameMain::DecreaseCollect lowers it)
// BoardManager keeps no busy counter: work on the board raises GameMain's (see game_main.h).
class BoardManager : public platform::Component {
 public:
  static constexpr float MOVING_SLOT_TIME = 1.0f;
  static constexpr float slotoffset = BoardGeometry::SLOT_OFFSET;
  static BoardManager* main;

  const float outlineRectObjectOffset = 15.0f;
  const float outlineRoundObjectOffset = 20.0f;
  const float outlineStraightHOffsetX = 34.0f;
  const float outlineStraightHOffsetY = 34.0f;
  const float outlineStraightVOffsetX = 34.0f;
  const float outlineStraightVOffsetY = 34.0f;
  const float arrowOffset = slotoffset;
  // The road gates of the current sub-board (board_manager_road.cpp).
  platform::Ref<platform::GameObject> objGlimmerwayGateEnter;
  platform::Ref<platform::GameObject> objGlimmerwayGateExit;
  platform::Ref<platform::GameObject> objGlimmerwayGateExitArrow;

  // The sub-board in play, inside the level record that `level` keeps alive while the
  // board stands (a new MapData::main must not pull it away under the cells).
  MapBoardData* boardData = nullptr;
  std::shared_ptr<MapData> level;
  platform::Ref<platform::GameObject> BoardOutlineGroup;
  std::vector<std::vector<bool>> bringDownGenerator;
  const std::array<const char*, 6> chipTypes = {"Red",   "Orange", "Yellow",
                                                "Green", "Blue",   "Purple"};
  const std::array<const char*, 6> chipTypesSimple = {"R", "O", "Y", "G", "B", "P"};
  int CurrentMapIndex = 0;
  const float defaultMutekiTime = 0.4f;
  std::map<BoardPosition, MapDataGeneratorDrop> dicGeneratorDrop;
  std::map<BoardPosition, MapDataGeneratorSpecialDrop> dicGeneratorSpecialDrop;
  bool enabledTutorialOutlineEffect = false;
  std::vector<platform::Ref<CandyFactory>> listCandyFactory;
  std::vector<platform::Ref<Crow>> listCrowBlock;
  std::vector<platform::Ref<PastryBag>> listPastryBag;
  std::vector<platform::Ref<Slot>> listRailStartSlot;
  std::vector<platform::Ref<GreenSlimeParent>> listSlime;
  std::vector<platform::Ref<MilkCarton>> listMilkCarton;
  std::vector<platform::Ref<platform::GameObject>> listCowBell;
  std::vector<platform::Ref<NumberChocolateBlock>> listNumberChocolate;
  std::vector<platform::Ref<Wall>> listWall;
  std::map<std::string, platform::Ref<platform::GameObject>> ObjRescueGingerMan;
  std::vector<platform::Ref<platform::GameObject>> objTutorialEffects;
  std::array<std::string, 18> BoardOutlineTemplates = DefaultBoardOutlineTemplates();
  int remainRescueFriendInBoard = 0;
  platform::Ref<platform::GameObject> rescueGingerManGroup;
  platform::Ref<platform::GameObject> slotGroup;
  // Registry: key y + x * 9. A key may hold a slot that is gone after a board move.
  SlotRegistry slots;
  // The two checkerboard backgrounds (sprite registry paths).
  std::array<std::string, 2> SpritesSlotBackground = {"Board/Tile", "Board/TileAlt"};
  // Where the in-game display wants the board; the slot group starts here.
  platform::Vec3 boardPosition{};

  static int width();
  static int height();

  // Builds the first sub-board of the level. False when the level cannot be played.
  bool StartBoard();
  // Builds sub-board CurrentMapIndex. False (with a log line) when the sub-board is refused.
  bool CreateBoard();
  void RemoveBoard();
  // Creates the blocker of one cell through the factory of its kind.
  BlockInterface* CompatibleCreateBlock(int x, int y, IBlockType type, int param1 = 0,
                                        int param2 = 0);

  Slot* GetSlot(int x, int y) const;
  Slot* GetNearSlot(int x, int y, Side side) const;
  BlockInterface* GetBlock(int x, int y) const;
  platform::Vec3 GetSlotPosition(int x, int y) const;
  Side GetGateDirection(int gateX, int gateY) const;
  // The registry entry without the sub-board check.
  Slot* RegistrySlot(int x, int y) const;
  std::string SlotBackgroundSprite(int index) const;

  // --- chip factories and scoring (board_manager_crush.cpp, board_manager_factories.cpp) ---
  Chip* GetNewSimpleChip(int x, int y, platform::Vec3 pos, int id);
  Chip* GetNewSimpleChip(int x, int y, platform::Vec3 pos);
  Chip* GetNewPlusMoveChip(int x, int y, platform::Vec3 pos, int id);
  Chip* AddPowerup(int x, int y, Powerup p, int setChipId = -1);
  void SetScore(int x, int y, ScoreType scoreType, int colorId = -1, int addScoreBlockCount = 0);

  // ======== crush entry points, special-chip factories, refill (board_manager_crush.cpp) ========
  // One hit on a cell: moving areas are triggered, the floor is worn, the chip is scored and
  // destroyed (a line bomb hit along its axis turns first) and the blocker is hit. True when a
  // blocker that was not already breaking took the hit.
  bool SlotCrush(int x, int y, bool radius = false, ScoreType scoreType = ScoreType::None,
                 bool includeCrushChip = true, int addScoreBlockCount = 0, int fromCrushId = -1,
                 Side crushDir = Side::Null, bool doPaintJelly = false, int subId = -1);
  void DelaySlotCrush(float delay, int x, int y, bool radius = false,
                      ScoreType scoreType = ScoreType::None, bool includeCrushChip = true,
                      int addScoreBlockCount = 0, int fromCrushId = -1, Side crushDir = Side::Null,
                      bool doPaintJelly = false, int subId = -1);
  bool BlockCrush(int x, int y, bool radius, int fromCrushId = -1, int subId = -1);
  Chip* GetNewBomb(int x, int y, platform::Vec3 pos, int id, bool isCombination = false);
  Chip* GetNewRainbowBomb(int x, int y, platform::Vec3 pos, bool isCombination = false);
  Chip* GetNewColorHBomb(int x, int y, platform::Vec3 pos, int id, bool isCombination = false);
  Chip* GetNewColorVBomb(int x, int y, platform::Vec3 pos, int id, bool isCombination = false);
  Chip* GetNewCandyChip(int x, int y, platform::Vec3 pos, bool isCombination = false);
  Chip* GetBringDownChip(int x, int y, platform::Vec3 pos);
  Chip* GetOreoCrackerChip(int x, int y, platform::Vec3 pos);
  // The line the fruit-box placement draws from one cell to the next: a copy of "DragLine"
  // halfway along, turned to the direction (0 straight up or down, 90 sideways, +-45 diagonal).
  platform::GameObject* GetNewFruitBoxDragLine(platform::Vec3 from, platform::Vec3 to);
  static float FruitBoxDragLineAngle(platform::Vec3 from, platform::Vec3 to);
  // A new chip at (x, y) enters right behind the chip still falling below it.
  void SetChipPositionNextDownChip(int x, int y);
  // ======== end of the crush block ========

  // --- rails, tunnels and board moves (board_manager_moves.cpp) ---------------------------------
  // Chains the rail cells into loops; a jump between cells that are no neighbours gets a portal.
  void SetRailSlot();
  // A tunnel cell keeps only its two open sides.
  void RefreshTunnelWall();
  // Moves a cell with its grid data to another cell and slides it there; the time it takes.
  float MoveSlot(int fromX, int fromY, int targetX, int targetY, float movingTime = 0.4f,
                 platform::Ease ease = platform::Ease::OutQuad);
  // Walls on moved cells (old cell to new cell) go with them.
  void MoveWalls(const std::map<BoardPosition, BoardPosition>& moved);
  // Walls between two turned cells of a rotating area (old cell to new cell) turn with them.
  void RotateWalls(const std::map<BoardPosition, BoardPosition>& turned);
  // Every neighbour link, tunnel, wall and shading anew, once cells have moved.
  void RefreshNearSlots();
  void RefreshWall();
  // Creates the yarn pieces of every line between two cloth buttons and links each piece to its
  // neighbours on the line.
  void SetYarnBlocks();
  // Cells from the cell at (x, y) toward side to the next cloth button, counted from distance;
  // -1 when the line leaves the yarn first.
  int FindYarnPath(Side side, int x, int y, int distance) const;
  void CreateYarnAndClothButton(Side side, int x, int y, int distance);
  void LinkYarns(Yarn* curYarn, Side side, int x, int y);
  Slot* GetSlotFromSlotPosition(int x, int y) const;
  platform::Routine TweenScaleSlot(platform::Ref<platform::GameObject> obj, platform::Ease ease);

  // --- the board outline, the area frames and the tutorial highlight (board_manager_outline.cpp)
  // The piece of corner point (x, y) (0 to 9) from the cells around it.
  BoardOutlineType GetOutlineType(int x, int y) const;
  // The outline of the current sub-board anew.
  void DrawBoardOutline();
  void OffBoardOutline();
  void FadeBoardOutline(bool isFadeIn);
  platform::Routine ProcessFadeBoardOutline(bool isFadeIn);
  void DrawMovingSlotOutlineEffect(MapDataMovingSlot& movingSlot);
  void DrawRotationSlotOutlineEffect(MapDataRotationSlot& rotationSlot);
  static SideCheckFill GetOutlineSideType(const bool (&baseSlots)[9][9], int x, int y);
  void DrawOutlineEffect(std::vector<AreaOutlineEffect>& addLists, Slot& parentSlot,
                         SideCheckFill sideData);
  platform::GameObject* CreateMovableBoardEffect(Slot& parent);
  void DrawTutorialOutlineEffect();
  void createTutorialOutlineEffect(int x, int y, Side side);
  platform::Routine doTutorialCursorAnimation(int startX, int startY, int endX, int endY);
  void RemoveTutorialOutlineEffect();
  platform::GameObject* TutorialGuideCursor() const { return objTutorialGuideCursor.Get(); }

  // --- ribbon chains (board_manager_ribbon.cpp) ------------------------------------------------
  // Lays the pieces of every chain of the ribbon grid (cells of one ribbon number joined through
  // straight neighbours) with their shapes, knots and links.
  void SetRibbonBlocks();
  // The shape name of a piece linked toward these sides.
  static std::string RibbonShapeName(const std::vector<Side>& links);
  // No piece of the chain but the start has a knot left.
  bool CheckCanRemoveRibbonBlock(int sx, int sy, Ribbon* startRibbonData);
  // Re-orients the chain away from the start, up to the first knot on each side.
  void ReplaceRibbonLink(int sx, int sy, Ribbon* startRibbonData);

  // --- digging scroll and road sub-board change (board_manager_scroll.cpp) ---------------------
  bool IsDigBlock(int x, int y) const;
  int SearchHighestDigBlock() const;
  // Scrolls step after step while the level controller's digging check says go.
  platform::Routine ProcessDigMoveNextLine();
  platform::Routine ProcessDigBoard();
  void DigExecuteForLoopContents(int x, int y);
  bool DigCheckRangeOut(int x, int y) const;
  platform::Routine ProcessDigDestroySlot(int2 grid);
  void DigDestroySlotData(int x, int y);
  void DigDestroySlot(Slot* fromSlot, Slot* toSlot);
  Slot* DigCreateSlot(int x, int y);
  void DigCreateBlock(int x, int y);
  void DigCreateChip(int x, int y);
  void DigCreatePowerups(int x, int y);
  bool DigCheckLineDataIndexEnd() const;
  void DigAddUpLineDataIndex();
  bool IsProcessDigBoard() const { return isProcessDigBoard; }
  // A road level moves on to its next sub-board, if there is one.
  platform::Routine GoNextMapOrClear();
  platform::Routine MoveNextMap();
  platform::GameObject* OldSlotGroup() const { return oldSlotGroup.Get(); }

  // Jelly levels (slot_jelly.cpp): the hidden covers at build, the starting jelly when play
  // begins, and the under-layer variant.
  void GenerateJelly();
  void GenerateJellyFirst();
  void GenerateEmptyTile();

  // Road gates and the cracker goal's milk rows (board_manager_road.cpp).
  void GenerateGlimmerwayGate();
  void StartEffectGlimmerwayGateFillMilk(bool isEnterGate);
  void GenerateMilkTileFirst();
  // Row 0 to 8 of the current sub-board fills with milk; any other row does nothing.
  void GenerateMilkTileRow(int height);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GenerateSlots();
  void GenerateBlocks();
  // The road connection piece of a cell marked "GWC" in the level text.
  void CreateConnectionObj(int x, int y);
  void GenerateWalls();
  void GenerateDropWalls();
  void GenerateChips();
  void GeneratePowerups();
  void GenerateRescueGingerMan();
  void AttachMarker(Slot& slot, const char* templateName, float downOffset);
  Chip* SpawnChip(std::string_view templateName, int x, int y, platform::Vec3 pos,
                  const std::string& name);
  Chip* FinishSpecial(Chip* chip, bool isCombination);
  platform::Routine DelaySlotCrushRoutine(float delay, int x, int y, bool radius,
                                          ScoreType scoreType, bool includeCrushChip,
                                          int addScoreBlockCount, int fromCrushId, Side crushDir,
                                          bool doPaintJelly, int subId);

  platform::Vec3 dragLineRotationVector45_1{slotoffset, slotoffset, 0.0f};
  platform::Vec3 dragLineRotationVector45_2{-slotoffset, -slotoffset, 0.0f};
  platform::Vec3 dragLineRotationVectorM45_1{-slotoffset, slotoffset, 0.0f};
  platform::Vec3 dragLineRotationVectorM45_2{slotoffset, -slotoffset, 0.0f};
  platform::Ref<platform::GameObject> objTutorialGuideCursor;
  platform::Ref<platform::GameObject> oldSlotGroup;
  bool isProcessDigBoard = false;
  platform::RoutineHandle fadeOutline;
  // Takes a leaving cell's blockers and walls out of the board's lists.
  void ForgetCellObjects(Slot& cell);
  // Re-walls every blank of a digging board once the links were drawn anew.
  void WallDigBlanks();
};

}  // namespace plumvale
