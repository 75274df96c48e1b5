/*
 * Runs the combination of two line bombs: hits spread from the effect's cell along its row and
 * column to the edges of the board. MixEffect notes the cell's data, leaves the holder, starts one
 * routine per line and waits for the flag each sets at its end. It then hits its own cell and does
 * the hand-back itself instead of calling EndMixEffect.
 */
#include "effects/hv_bomb_mix_effect.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "play/game_main.h"

namespace plumvale {

void HVBombMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

platform::Routine HVBombMixEffect::MixEffect() {
  co_await WaitForHolder();
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  Slot* cell = Cell();
  if (cell != nullptr) {
    sx = cell->x;
    sy = cell->y;
  }
  // Read before the effect leaves its cell, so both lines paint by the state the cell had at the
  // start.
  const bool jelly = cell != nullptr && cell->IsPaintedJelly;
  SetIsMatching(true);
  if (GameMain::main != nullptr) GameMain::main->EventCounter();
  if (id != -1) {
    SpawnEffectPoolObject(SpawnStringEffectType::HVBombMixCrush, GetTransform().Position(),
                          CRUSH_EFFECT_TIME);
  }
  SoundSFX::Play(SFXIndex::HVBombMix);
  // The cell stays empty and still while the lines run: no crush can reach the effect.
  if (cell != nullptr) cell->PauseGravity(0.0f);
  ParentRemove();
  co_await platform::Seconds(FIRST_WAIT);

  isCompleteHLine = false;
  isCompleteVLine = false;
  StartRoutine(RemoveHLine(sx, sy, jelly));
  StartRoutine(RemoveVLine(sx, sy, jelly));
  while (!isCompleteHLine || !isCompleteVLine) co_await platform::NextFrame();
  co_await platform::Seconds(END_WAIT);

  SetIsMatching(false);
  FinalCrush(sx, sy);
  ParentRemove();
  destroingLock = false;
  // Only its own cell: the dragged chip's cell came back 0.24 s after the swap.
  lockGravitySlotFrom.Reset();
  if (BoardManager* board = BoardManager::main) {
    if (Slot* own = board->GetSlot(sx, sy)) own->ResumeGravity();
  }
  ResumeLockedCells();
  ReturnToPool();
}

platform::Routine HVBombMixEffect::RemoveHLine(int x, int y, bool isPaintJelly) {
  isCompleteHLine = false;
  // Without a board the width is 0: the loop is skipped but the flag is still set, so MixEffect
  // does not wait for ever.
  const int width = BoardManager::main != nullptr && BoardManager::main->boardData != nullptr
                        ? BoardManager::main->boardData->width
                        : 0;
  // Starts at 1 because FinalCrush takes the centre. With width 9 and x = 2, steps 1 and 2 hit
  // both sides, 3 to 6 only the right, and 7 and 8 hit nothing and so cost no wait.
  for (int i = 1; i < width; ++i) {
    bool crushed = false;
    if (x - i >= 0 && x - i < width) {
      CrushCell(x - i, y, Side::Left, isPaintJelly);
      crushed = true;
    }
    if (x + i >= 0 && x + i < width) {
      CrushCell(x + i, y, Side::Right, isPaintJelly);
      crushed = true;
    }
    if (crushed) co_await platform::Seconds(STEP_WAIT);
  }
  isCompleteHLine = true;
}

platform::Routine HVBombMixEffect::RemoveVLine(int x, int y, bool isPaintJelly) {
  isCompleteVLine = false;
  const int height = BoardManager::main != nullptr && BoardManager::main->boardData != nullptr
                         ? BoardManager::main->boardData->height
                         : 0;
  for (int i = 1; i < height; ++i) {
    bool crushed = false;
    // Top is the side of growing y. With height 9 and y = 0, only this branch hits, for steps 1 to
    // 8.
    if (y + i >= 0 && y + i < height) {
      CrushCell(x, y + i, Side::Top, isPaintJelly);
      crushed = true;
    }
    if (y - i >= 0 && y - i < height) {
      CrushCell(x, y - i, Side::Bottom, isPaintJelly);
      crushed = true;
    }
    if (crushed) co_await platform::Seconds(STEP_WAIT);
  }
  isCompleteVLine = true;
}

}  // namespace plumvale
