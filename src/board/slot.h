#pragma once

#include <array>
#include <vector>

#include "board/drop_direction_frame.h"
#include "core/util/side.h"
#include "level/map_board_data.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace plumvale {

class BlockInterface;
class Chip;
class RockCandy;
class SlotForChip;
class SlotGravity;

// One cell of the board in play: its neighbours (cut by walls), its drop direction, the
// blocker on it and its goal layers. Every chip and block change is mirrored into the
// current sub-board of the level record.
class Slot : public platform::Component {
 public:
  static constexpr float fillingMilkEffectTime = 1.017f;
  static constexpr float delayPaintJellyTime = 1.4f;
  static inline int jellyModeTileTestLogicIndex = 0;
  static inline bool isFirstJellyComplete = false;

  bool gravity = true;
  bool canBeCrush = true;
  bool canBeControl = true;
  bool isPausingGravity = false;
  bool generator = false;
  bool teleportTarget = false;
  bool isRailRoad = false;
  bool isSafeObs = false;
  platform::Ref<Slot> railNextSlot;
  bool IsControlLock = false;
  int32_t x = 0;
  int32_t y = 0;
  bool isFillSweet = false;
  bool IsFilledSweet = false;
  bool IsPaintedJelly = false;
  std::vector<Side> fillingSide;
  int fillMilkFrameCount = 0;
  bool bringDownEndSlot = false;
  float jellyEffectSpeed = 1.0f;

  // Neighbours by side value; null where there is none or a wall cuts the link.
  std::array<platform::Ref<Slot>, 9> nearSlot;
  std::array<bool, 9> wallMask{};
  std::array<bool, 9> dropWallMask{};
  SlotForChip* slotForChip = nullptr;
  SlotGravity* slotGravity = nullptr;

  Slot* operator[](Side side) const { return nearSlot[static_cast<size_t>(side)].Get(); }

  void Initialize();
  bool IsInitialized() const { return initialized; }

  Chip* GetChip() const;
  void SetChip(Chip* chip);
  BlockInterface* GetBlock() const;
  void SetBlock(BlockInterface* b);
  void SetWall(Side side);
  void SetDropWall(Side side);

  void SetDropDirection(DropDirection dir) { dropDirection = dir; }
  DropDirection DropDir() const { return dropDirection; }
  void SetDropLock(bool value) { dropLock = value; }
  bool DropLock() const { return dropLock; }

  Slot* GetNearSlotDropUp() const;
  Slot* GetNearSlotDropDown() const;
  Slot* GetNearSlotDropLeft() const;
  Slot* GetNearSlotDropRight() const;
  Slot* GetNearSlotDropDownLeft() const;
  Slot* GetNearSlotDropDownRight() const;
  Slot* GetNearSlotDropHead() const;
  Side GetSideSlotHead() const;
  bool IsExistDropWall() const;

  bool GetShadow() const;
  // True when a chip is on its way into this cell from upstream.
  bool GetChipShadow() const;

  void PauseGravity(float time);
  void ResumeGravity();
  bool HasPendingPauseTimer() const { return static_cast<bool>(pauseTimer); }

  void SetSlotBackground(int index);
  void SetPositionByGrid();
  void Dig();
  void MoveGrid() { ++y; }

  // The rock-candy layer under the chip (pieces/blocks/rock_candy_slot.cpp).
  RockCandy* GetRockCandy() const;
  void GenerateRockCandy(int level);
  void RockCandyCrush();
  void RockCandyRemove();
  bool IsExistRockCandy() const;
  void RockCandyFill() {}

  // The jelly layer (slot_jelly.cpp): the hidden cover, painting by a crush (lowers the jelly
  // goal) and the starting jelly that flies in from the goal panel.
  void GenerateJellyLayer();
  // The under-layer of the jelly tile variant (jellyModeTileTestLogicIndex 1 to 3), created
  // hidden; variant 0 has none.
  void GenerateEmptyLayer();
  void EnableEmptyLayer();
  void DisableEmptyLayer();
  const platform::SpriteRenderer* GetEmptyLayer() const { return EmptyLayer; }
  void PaintJelly(bool decreaseCollect);
  void PaintJellyFirst();
  // Not a rail cell, not yet covered, and the level is a jelly level.
  bool CanPaintJelly() const;

  // The milk layer (slot_milk.cpp) of road and cracker levels.
  void FillMilk();
  // The fill has made at least one step: the road search may go on past this cell.
  bool IsEnableContinuousDiagonalFill() const;
  void InvokeBubbleEffectDespawn();
  void FillMilkTile();
  // One of the two straight neighbours between this cell and a diagonal one has milk entering.
  bool HasStartedFillingNextTo(Side diagonal) const;

 protected:
  void Awake() override;

 private:
  platform::Routine PauseTimer(float time);
  platform::Routine ShowJellyLater();
  platform::Routine FillMilkSteps();
  platform::Routine MarkFillSweet();
  static platform::Routine LowerFillingMilkLater(platform::Ref<Slot> self);
  void SetMilkShown(bool shown);
  platform::Ref<platform::GameObject> milkLayerObject;
  platform::Routine PaintJellyFirstRoutine();
  Slot* FrameNeighbour(Side DropFrame::*side) const;

  platform::Ref<BlockInterface> block;
  bool initialized = false;
  // The rock-candy underlay, or none.
  platform::Ref<RockCandy> rockCandy;
  DropDirection dropDirection = DropDirection::Down;
  bool dropLock = false;
  platform::SpriteRenderer* SlotSpriteRenderer = nullptr;
  platform::SpriteRenderer* MilkLayer = nullptr;
  platform::SpriteRenderer* JellyLayer = nullptr;
  platform::SpriteRenderer* EmptyLayer = nullptr;
  bool isInfinityPauseGravity = false;
  platform::RoutineHandle pauseTimer;
};

}  // namespace plumvale
