/*
 * Plays the combination of two bombs: a wait, one burst over a square of cells, a second wait,
 * then the closing calls. The burst has no wait inside it, so the whole square is crushed in a
 * single resume of the routine. Matching stays on across both waits and goes off before FinalCrush
 * and EndMixEffect.
 */
#include "effects/simple_simple_mix_effect.h"

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "pieces/bomb_pattern.h"
#include "play/game_main.h"

namespace plumvale {

void SimpleSimpleMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

// The coin is drawn on every call, even for offsets off the diagonals, because the argument is
// evaluated before the pattern looks at x and y.
Side SimpleSimpleMixEffect::FindRollingDirection(int x, int y) {
  return BombPattern::FindRollingDirection(x, y, BoardRandom::Range(0, 2) == 1);
}

platform::Routine SimpleSimpleMixEffect::MixEffect() {
  co_await WaitForHolder();
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  Slot* cell = Cell();
  if (cell != nullptr) {
    sx = cell->x;
    sy = cell->y;
  }
  const bool jelly = cell != nullptr && cell->IsPaintedJelly;
  BoardManager* board = BoardManager::main;
  const int width = board != nullptr && board->boardData != nullptr ? board->boardData->width : 0;
  const int height = board != nullptr && board->boardData != nullptr ? board->boardData->height : 0;
  SetIsMatching(true);
  if (GameMain::main != nullptr) GameMain::main->EventCounter();
  SpawnEffectPoolObject(SpawnStringEffectType::BombBombMixCrush, GetTransform().Position(),
                        CRUSH_EFFECT_TIME);
  co_await platform::Seconds(FIRST_WAIT);

  SoundSFX::Play(SFXIndex::SimpleSimpleBombMix);
  // The centre is part of the square: the effect is that cell's chip and is crushed as one.
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = sx + dx;
      const int y = sy + dy;
      // Cells off the board are skipped before the direction is asked for, so they use up no draw.
      // From the corner (0, 0) of a large board 9 of the 25 cells remain, which makes 9 draws;
      // moving this check would shift the later draws of the board's random source.
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      CrushCell(x, y, FindRollingDirection(dx, dy), jelly);
    }
  }
  co_await platform::Seconds(END_WAIT);

  SetIsMatching(false);
  FinalCrush(sx, sy);
  EndMixEffect();
}

}  // namespace plumvale
