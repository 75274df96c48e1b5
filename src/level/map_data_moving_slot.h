#pragma once
// A board area that slides between its start and target position, one step per triggered turn.

#include <string>
#include <vector>

#include "level/area_outline_effect.h"

namespace plumvale {

class MapDataMovingSlot {
 public:
  std::vector<AreaOutlineEffect> listEffects;
  int startX = 0;
  int startY = 0;  // top-left cell of the area at its start position
  int targetX = 0;
  int targetY = 0;  // top-left cell at its target position
  int width = 0;
  int height = 0;
  bool isMoveReverse = false;  // the area stands at its target and moves back next

  MapDataMovingSlot() = default;
  MapDataMovingSlot(int sx, int sy, int tx, int ty, int w, int h)
      : startX(sx), startY(sy), targetX(tx), targetY(ty), width(w), height(h) {}

  // Columns origin.x .. origin.x + width - 1, rows origin.y - height + 1 .. origin.y, the origin
  // being the start, or the target while isMoveReverse holds.
  bool Covers(int x, int y) const;

  void InitForGamePlay();
  void ClearEffects();
  void TurnStartGamePlay() { isTrigger = false; }
  void CheckTriggerCrushSlot(int slotX, int slotY);
  bool IsTriggerOnGamePlay() const { return isTrigger; }
  void MoveEndGamePlay() { isMoveReverse = !isMoveReverse; }

  // "{sx}{sy}{tx}{ty}:{w}{h}"
  std::string GetJsonFormat() const;

  friend bool operator==(const MapDataMovingSlot&, const MapDataMovingSlot&) = default;

 private:
  bool isTrigger = false;
};

}  // namespace plumvale
