/*
 * Marks the chip as an HBomb after the base setup, locks it while LineBombSweep::Make runs with
 * the spawned make effect, and hands its destruction to LineBombSweep::Run, with true for the row.
 */
#include "pieces/color_h_bomb.h"

#include "pieces/bomb_make_effect.h"
#include "pieces/line_bomb_sweep.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void ColorHBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::HBomb;
  aniType = IdleAnimationType::ColorHVBomb;
}

void ColorHBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  platform::Ref<platform::GameObject> fx =
      BombMakeEffect::SpawnMakeEffect(*this, SpawnStringBlockType::HBombMakeRed, id);
  canMove = false;
  StartRoutine(LineBombSweep::Make(*this, fx));
}

platform::Routine ColorHBomb::DestroyChipFunction() { return LineBombSweep::Run(*this, true); }

}  // namespace plumvale
