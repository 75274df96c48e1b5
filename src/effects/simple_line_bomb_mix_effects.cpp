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
BoardSize CurrentBoardSize() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return {};
  return {board->boardData->width, board->boardData->height};
}
}  // namespace

void SimpleHBombMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

platform::Routine SimpleHBombMixEffect::MixEffect() {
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
    SpawnEffectPoolObject(SpawnStringEffectType::HBombBombMixCrush, GetTransform().Position(),
                          CRUSH_EFFECT_TIME);
  }
  SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
  co_await platform::Seconds(FIRST_WAIT);

  for (int i = 0; i < size.width; ++i) {
    for (int r = y - 1; r <= y + 1; ++r) {
      if (r < 0 || r >= size.height || (i == 0 && r == y)) continue;
      if (x - i >= 0 && x - i < size.width) CrushCell(x - i, r, Side::Left, jelly);
      if (i > 0 && x + i >= 0 && x + i < size.width) CrushCell(x + i, r, Side::Right, jelly);
    }
    co_await platform::Seconds(STEP_WAIT);
  }

  SetIsMatching(false);
  FinalCrush(x, y);
  EndMixEffect();
}

void SimpleVBombMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

platform::Routine SimpleVBombMixEffect::MixEffect() {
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
    SpawnEffectPoolObject(SpawnStringEffectType::VBombBombMixCrush, GetTransform().Position(),
                          CRUSH_EFFECT_TIME);
  }
  SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
  co_await platform::Seconds(FIRST_WAIT);

  for (int i = 0; i < size.height; ++i) {
    for (int c = x - 1; c <= x + 1; ++c) {
      if (c < 0 || c >= size.width || (i == 0 && c == x)) continue;
      if (y + i >= 0 && y + i < size.height) CrushCell(c, y + i, Side::Top, jelly);
      if (i > 0 && y - i >= 0 && y - i < size.height) CrushCell(c, y - i, Side::Bottom, jelly);
    }
    co_await platform::Seconds(STEP_WAIT);
  }

  SetIsMatching(false);
  FinalCrush(x, y);
  EndMixEffect();
}

}  // namespace plumvale
