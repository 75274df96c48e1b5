/*
 * Tracks a rotating area during play: a crushed cell inside it sets the trigger, which stays set
 * until the next turn start or InitForGamePlay.
 */
#include "level/map_data_rotation_slot.h"

namespace plumvale {

// Centre (4, 4) with size 3 and no grid covers 3 to 5 both ways; size 4 with grid covers 2 to 5.
bool MapDataRotationSlot::Covers(int x, int y) const {
  // Wide arithmetic: an editor record may hold any size.
  long long h = size / 2;
  long long g = isGrid ? 1 : 0;
  long long left = centerX - h;
  long long top = centerY + h - g;
  return x >= left && x <= left + size - 1 && y >= top - size + 1 && y <= top;
}

void MapDataRotationSlot::InitForGamePlay() {
  isTrigger = false;
  ClearEffects();
}

void MapDataRotationSlot::ClearEffects() {
  for (auto& effect : listEffects) {
    if (effect.release) effect.release();
  }
  listEffects.clear();
}

void MapDataRotationSlot::CheckTriggerCrushSlot(int slotX, int slotY) {
  if (Covers(slotX, slotY)) isTrigger = true;
}

std::string MapDataRotationSlot::GetJsonFormat() const {
  return std::to_string(centerX) + std::to_string(centerY) + ":" + std::to_string(size) +
         (isClockwork ? "C" : "R");
}

}  // namespace plumvale
