/*
 * Tracks a sliding area during play: a crushed cell inside it sets the trigger, and the reverse
 * flag decides which end Covers measures from.
 */
#include "level/map_data_moving_slot.h"

namespace plumvale {

// With origin (2, 5), width 3 and height 2 it covers columns 2 to 4 and rows 4 to 5.
bool MapDataMovingSlot::Covers(int x, int y) const {
  // Wide arithmetic: an editor record may hold any size.
  long long originX = isMoveReverse ? targetX : startX;
  long long originY = isMoveReverse ? targetY : startY;
  return x >= originX && x < originX + width && y > originY - height && y <= originY;
}

void MapDataMovingSlot::InitForGamePlay() {
  isTrigger = false;
  isMoveReverse = false;
  ClearEffects();
}

void MapDataMovingSlot::ClearEffects() {
  for (auto& effect : listEffects) {
    // Release must run before the list is cleared, and an effect may have none set.
    if (effect.release) effect.release();
  }
  listEffects.clear();
}

void MapDataMovingSlot::CheckTriggerCrushSlot(int slotX, int slotY) {
  if (Covers(slotX, slotY)) isTrigger = true;
}

std::string MapDataMovingSlot::GetJsonFormat() const {
  return std::to_string(startX) + std::to_string(startY) + std::to_string(targetX) +
         std::to_string(targetY) + ":" + std::to_string(width) + std::to_string(height);
}

}  // namespace plumvale
