#pragma once
// A square board area that turns a quarter per triggered turn.

#include <string>
#include <vector>

#include "level/area_outline_effect.h"

namespace plumvale {

class MapDataRotationSlot {
 public:
  int centerX = 0;
  int centerY = 0;
  bool isClockwork = true;
  bool isGrid = false;  // even size: the centre is the lower-left corner of the centre cell
  std::vector<AreaOutlineEffect> listEffects;
  int size = 0;

  MapDataRotationSlot() = default;
  MapDataRotationSlot(bool grid, int x, int y, int w, bool clockwork)
      : centerX(x), centerY(y), isClockwork(clockwork), isGrid(grid), size(w) {}

  // With h = size / 2 and g = 1 for a grid area: columns centerX - h .. centerX - h + size - 1,
  // rows centerY + h - g - size + 1 .. centerY + h - g.
  bool Covers(int x, int y) const;

  void InitForGamePlay();
  void ClearEffects();
  void TurnStartGamePlay() { isTrigger = false; }
  void CheckTriggerCrushSlot(int slotX, int slotY);
  bool IsTriggerOnGamePlay() const { return isTrigger; }
  void MoveEndGamePlay() {}

  // "{cx}{cy}:{size}C" or "...R" for counter-clockwise.
  std::string GetJsonFormat() const;

  friend bool operator==(const MapDataRotationSlot&, const MapDataRotationSlot&) = default;

 private:
  bool isTrigger = false;
};

}  // namespace plumvale
