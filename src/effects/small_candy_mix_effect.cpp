/*
 * Moves a small candy across the board cell by cell until something stops it. Rolling raises the
 * game's rolling count and starts RollRoutine, which tweens to the next cell, waits out the step
 * and lets EnterCell decide whether to go on. EndRolling lowers the count again, from the end of
 * the routine or from a despawn half way, and rolling_ keeps the two from both doing it.
 */
#include "effects/small_candy_mix_effect.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/util/util_manager.h"
#include "pieces/block_interface.h"
#include "pieces/candy_chip.h"
#include "pieces/goals/pocket.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

void SmallCandyMixEffect::OnSpawned() {
  BombMixEffect::OnSpawned();
  rolling_ = false;
  crossed_ = 0;
  direction_ = Side::Null;
}

void SmallCandyMixEffect::OnDespawned() {
  // Taken off the board half way (the scene ends): the board must not stay rolling.
  if (rolling_) EndRolling();
  BombMixEffect::OnDespawned();
}

// Without a game or a direction the effect ends before the count is touched, so there is nothing
// to undo.
void SmallCandyMixEffect::Rolling(Side direction) {
  GameMain* gm = GameMain::main;
  if (gm == nullptr || direction == Side::Null) {
    EndMixEffect();
    return;
  }
  rolling_ = true;
  direction_ = direction;
  // Counted here and not in the routine, which may first have to wait for its holder; the board is
  // already rolling during that wait.
  ++gm->rolling;
  StartRoutine(RollRoutine(direction));
}

void SmallCandyMixEffect::EndRolling() {
  // Cleared before EndMixEffect is called, so a despawn that follows finds it false and does not
  // lower the count a second time.
  rolling_ = false;
  if (loopSound_) loopSound_.Stop();
  loopSound_ = {};
  if (GameMain* gm = GameMain::main) --gm->rolling;
}

platform::Routine SmallCandyMixEffect::RollRoutine(Side direction) {
  co_await WaitForHolder();
  // Taken before ParentRemove, since the roll needs its start cell after the candy has left it.
  Slot* from = Cell();
  canMove = false;
  SetIsMatching(true);
  if (GameMain* gm = GameMain::main) gm->EventCounter();
  // The candy leaves its cell at once; the cell fills again behind it.
  ParentRemove();
  if (from != nullptr) from->PauseGravity(STEP_TIME);
  loopSound_ = SoundSFX::Play(SFXIndex::CandyBombRollingLoop, true);
  platform::Ref<Slot> at(from);
  while (Slot* cell = at.Get()) {
    Slot* next = (*cell)[direction];
    BoardManager* board = BoardManager::main;
    if (next == nullptr || board == nullptr) break;
    // Two steps, 0.16 s, cover the candy's way into the cell and its way out to the following one.
    next->PauseGravity(STEP_TIME * 2.0f);
    platform::Vec3 to = board->GetSlotPosition(next->x, next->y);
    to.z = GetTransform().Position().z;
    platform::Tweens::Move(GetTransform(), to, STEP_TIME);
    co_await platform::Seconds(STEP_TIME);
    // The cell or the board may have gone during the wait, so both are looked at again before the
    // step counts.
    if (!at.Get() || BoardManager::main == nullptr) break;
    // Counted before EnterCell, so the cell that stops the roll is included: a blocker that holds
    // in the third cell gives 3.
    ++crossed_;
    at = next;
    if (!EnterCell(*next, direction)) break;
  }
  SoundSFX::Play(SFXIndex::CandyBombRemove);
  SetIsMatching(false);
  EndRolling();
  EndMixEffect();
}

bool SmallCandyMixEffect::EnterCell(Slot& cell, Side direction) {
  // Not tested for null here: RollRoutine has just done so, with no wait in between.
  BoardManager* board = BoardManager::main;
  BlockInterface* block = cell.GetBlock();
  if (auto* pocket = dynamic_cast<Pocket*>(block); pocket != nullptr && !pocket->destroying) {
    // The horizontal part of the direction wins, so a diagonal roll enters the pocket sideways;
    // the vertical part serves only when there is no horizontal one.
    const Side side = UtilManager::SideHorizontal(direction) != Side::Null
                          ? UtilManager::SideHorizontal(direction)
                          : UtilManager::SideVertical(direction);
    pocket->GoalIn(side);
    return false;
  }
  // Only a candy with no block in its cell is crushed directly. One that shares its cell with a
  // block goes through SlotCrush, and the block then decides whether the roll goes on.
  if (auto* candy = dynamic_cast<CandyChip*>(cell.GetChip());
      candy != nullptr && block == nullptr) {
    candy->CrushCandyChip();
    return true;
  }
  board->SlotCrush(cell.x, cell.y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, direction,
                   false, -1);
  // A blocker that stands its hit holds the candy.
  BlockInterface* standing = cell.GetBlock();
  return standing == nullptr || standing->destroying;
}

}  // namespace plumvale
