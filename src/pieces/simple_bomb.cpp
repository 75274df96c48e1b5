/*
 * Crushes a diamond of cells around the bomb when it is destroyed. DestroyChipFunction notes the
 * cell and its jelly state, waits a frame, hides the bomb and returns it to the pool, then walks
 * the pattern's offsets through SlotCrush. The two jelly fields carry paint between those calls,
 * so the order of the offsets matters.
 */
#include "pieces/simple_bomb.h"

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "level/map_board_data.h"
#include "level/score_type.h"
#include "pieces/bomb_make_effect.h"
#include "pieces/bomb_pattern.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void SimpleBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::SimpleBomb;
  aniType = IdleAnimationType::SimpleBomb;
}

void SimpleBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  platform::Ref<platform::GameObject> fx =
      BombMakeEffect::SpawnMakeEffect(*this, SpawnStringBlockType::BombMakeRed, id);
  canMove = false;
  StartRoutine(MakeRoutine(fx));
}

platform::Routine SimpleBomb::MakeRoutine(platform::Ref<platform::GameObject> effect) {
  canMove = true;
  co_await platform::Seconds(MAKE_TIME);
  BombMakeEffect::EndMakeEffect(*this, effect, true);
}

void SimpleBomb::PlayIdleAnimation(IdleAnimationType, AnimationProperty&) {
  // The bomb's glow loops by itself; nothing to start here.
}

Side SimpleBomb::FindRollingDirection(int x, int y) {
  return BombPattern::FindRollingDirection(x, y, BoardRandom::Range(0, 2) == 1);
}

void SimpleBomb::SlotCrush(int x, int y, int offsetX, int offsetY) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return;
  // Once a painted cell is met, the flag stays on for the cells that follow, until the destroy
  // routine resets it at the next group.
  if (Slot* s = board->GetSlot(x, y); s != nullptr && s->IsPaintedJelly) isPaintJelly = true;
  // The pattern reaches past the edge for bombs near a border; a bomb at x = 0 yields x = -1 for
  // an offset of -1, and such cells are dropped here.
  if (x < 0 || y < 0 || x >= board->boardData->width || y >= board->boardData->height) return;
  board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id,
                   FindRollingDirection(offsetX, offsetY), isPaintJelly, -1);
}

platform::Routine SimpleBomb::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  int sx = 0;
  int sy = 0;
  bool hasCell = false;
  // Copied while the bomb still has its holder, since the blast comes after ParentRemove. hasCell
  // tells a real cell 0, 0 from a bomb that had none.
  if (SlotForChip* holder = parentSlot.Get(); holder != nullptr && holder->slot != nullptr) {
    sx = holder->slot->x;
    sy = holder->slot->y;
    hasCell = true;
    isPaintJellyRoot = holder->slot->IsPaintedJelly;
  } else {
    isPaintJellyRoot = false;
  }
  isPaintJelly = isPaintJellyRoot;
  // The bomb keeps its cell for the frame before the blast: an empty cell would let the column
  // above move down one holder, and the blast would then take the chips one row too high.
  co_await platform::NextFrame();

  SoundSFX::PlayCap(SFXIndex::SimpleBombRemove, "");
  SetRenderersEnabled(false, false);
  if (id != -1) {
    BombMakeEffect::SpawnCrushEffect(SpawnStringEffectType::BombCrushRed, id,
                                     GetTransform().Position(), CRUSH_EFFECT_TIME);
    if (isCandyMix) {
      BombMakeEffect::SpawnCrushEffect(SpawnStringEffectType::SmallCandyBombMixRemoveRed, id,
                                       GetTransform().Position(), CRUSH_EFFECT_TIME);
    }
  }
  // A bomb that is part of a candy mix is not detached here; only a bomb going off alone leaves
  // its holder at this point.
  if (!isCandyMix) ParentRemove();
  SetIsMatching(false);
  // Back in the pool before the blast: a crush below may spawn chips, and this one is done.
  if (PoolRegistry::IsEnablePoolGameBlocks() &&
      PoolRegistry::PoolGameBlocks().IsSpawned(GetGameObject())) {
    PoolRegistry::PoolGameBlocks().Despawn(GetGameObject());
  }
  if (!hasCell) co_return;
  for (int i = 0; i < BombPattern::AREA_CELL_COUNT; ++i) {
    // Each group starts again from the centre's state. With an unpainted centre, a jelly cell in
    // one group paints the rest of that group but not the next; with a painted centre, all groups
    // start painted.
    if (BombPattern::IsAreaGroupStart(i)) isPaintJelly = isPaintJellyRoot;
    const BombPattern::Offset o = BombPattern::AREA_CELLS[static_cast<size_t>(i)];
    SlotCrush(sx + o.dx, sy + o.dy, o.dx, o.dy);
  }
  if (BoardManager* board = BoardManager::main) {
    // The bomb's own cell is crushed after the diamond, with colour -1, no side and no jelly.
    board->SlotCrush(sx, sy, false, ScoreType::CrushItem5x1, false, 0, -1, Side::Null, false, -1);
  }
  // Code awaiting this routine goes on 0.8 s after the blast, while a bomb without a cell ends it
  // at once.
  co_await platform::Seconds(AFTER_BLAST_WAIT);
}

}  // namespace plumvale
