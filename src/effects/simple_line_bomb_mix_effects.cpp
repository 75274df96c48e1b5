/*
 * Plays the combination of a bomb and a line bomb as one timed routine, which the two concrete
 * classes start with a different axis flag. The routine waits for its holder, reads the cell's
 * position and jelly state once, then crushes along three lanes with a pause after each step.
 * Matching stays on through the sweep and goes off before FinalCrush is called on the centre and
 * EndMixEffect closes the effect.
 */
#include "effects/simple_line_bomb_mix_effects.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
struct BoardSize {
  int width = 0;
  int height = 0;
};
// With no board or no board data both sizes are 0, so the sweep makes no step but still reaches
// its closing calls.
BoardSize CurrentBoardSize() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return {};
  return {board->boardData->width, board->boardData->height};
}
}  // namespace

// A horizontal sweep runs left then right along rows y-1..y+1; a vertical one runs up (Top) then
// down (Bottom) along columns x-1..x+1. Each step crushes both fronts of all three lanes.
platform::Routine SimpleLineBombMixEffect::Sweep(bool horizontal) {
  co_await WaitForHolder();
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  Slot* cell = Cell();
  const int x = cell != nullptr ? cell->x : 0;
  const int y = cell != nullptr ? cell->y : 0;
  const bool jelly = cell != nullptr && cell->IsPaintedJelly;
  const BoardSize size = CurrentBoardSize();
  SetIsMatching(true);
  if (GameMain::main != nullptr) GameMain::main->EventCounter();
  if (id != -1) {
    SpawnEffectPoolObject(horizontal ? SpawnStringEffectType::HBombBombMixCrush
                                     : SpawnStringEffectType::VBombBombMixCrush,
                          GetTransform().Position(), CRUSH_EFFECT_TIME);
  }
  SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
  co_await platform::Seconds(FIRST_WAIT);

  const auto inside = [&size](int cx, int cy) {
    return cx >= 0 && cx < size.width && cy >= 0 && cy < size.height;
  };
  // The full board length lets either front reach its edge from any start. With width 9 and x = 7,
  // the right front ends at i = 1 and the left one at i = 7; the steps after that crush nothing
  // but still wait.
  const int length = horizontal ? size.width : size.height;
  for (int i = 0; i < length; ++i) {
    for (int lane = -1; lane <= 1; ++lane) {
      // The centre is left for FinalCrush. At i = 0 both fronts fall on the same cell, so the side
      // lanes are crushed there once, by the first call only.
      if (i == 0 && lane == 0) continue;
      if (horizontal) {
        const int r = y + lane;
        if (inside(x - i, r)) CrushCell(x - i, r, Side::Left, jelly);
        if (i > 0 && inside(x + i, r)) CrushCell(x + i, r, Side::Right, jelly);
      } else {
        const int c = x + lane;
        if (inside(c, y + i)) CrushCell(c, y + i, Side::Top, jelly);
        if (i > 0 && inside(c, y - i)) CrushCell(c, y - i, Side::Bottom, jelly);
      }
    }
    co_await platform::Seconds(STEP_WAIT);
  }

  SetIsMatching(false);
  FinalCrush(x, y);
  EndMixEffect();
}

void SimpleHBombMixEffect::StartMixEffect() { StartRoutine(Sweep(true)); }

void SimpleVBombMixEffect::StartMixEffect() { StartRoutine(Sweep(false)); }

}  // namespace plumvale
