#pragma once

#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {
class GameObject;
}

namespace plumvale {

class Chip;

// The shared steps of the special chips' make and crush effects.
class BombMakeEffect {
 public:
  BombMakeEffect() = delete;

  // Spawns the make effect (block pool) as a child of the chip at scale 1. colour -1 means the
  // kind has one template for every colour.
  static platform::GameObject* SpawnMakeEffect(Chip& chip, SpawnStringBlockType kind, int colour);
  // Gives the make effect back to the block pool and, when showChip, switches the chip's
  // sprites on again.
  static void EndMakeEffect(Chip& chip, const platform::Ref<platform::GameObject>& effect,
                            bool showChip);
  // A crush effect of the effect pool at a position, returned after seconds.
  static void SpawnCrushEffect(SpawnStringEffectType base, int colour, platform::Vec3 position,
                               float seconds);
};

}  // namespace plumvale
