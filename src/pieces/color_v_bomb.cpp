/*
 * Marks the chip as a VBomb after the base setup, locks it while LineBombSweep::Make runs with the
 * spawned make effect, and hands its destruction to LineBombSweep::Run, with false for the column.
 */
#include "pieces/color_v_bomb.h"

#include "pieces/bomb_make_effect.h"
#include "pieces/line_bomb_sweep.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void ColorVBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::VBomb;
  aniType = IdleAnimationType::ColorHVBomb;
}

void ColorVBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  platform::Ref<platform::GameObject> fx =
      BombMakeEffect::SpawnMakeEffect(*this, SpawnStringBlockType::VBombMakeRed, id);
  canMove = false;
  StartRoutine(LineBombSweep::Make(*this, fx));
}

platform::Routine ColorVBomb::DestroyChipFunction() { return LineBombSweep::Run(*this, false); }

}  // namespace plumvale
