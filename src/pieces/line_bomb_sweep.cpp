/*
 * Runs the two timed routines of a line bomb: its appearance and its blast. Run reads what it
 * needs from the bomb's cell, hides the bomb, detaches it and crushes outward in both directions,
 * one step per wait. It finishes on the bomb's own cell and hands the bomb back to the block pool.
 * The matching mark set at the start is cleared on each way out.
 */
#include "pieces/line_bomb_sweep.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "level/map_board_data.h"
#include "level/score_type.h"
#include "pieces/bomb_make_effect.h"
#include "pieces/bomb_pattern.h"
#include "pieces/chip.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

platform::Routine LineBombSweep::Make(Chip& bomb, platform::Ref<platform::GameObject> effect) {
  if (platform::GameObject* fx = effect.Get()) {
    for (auto* r : fx->GetComponentsInChildren<platform::SpriteRenderer>(true)) r->SetEnabled(true);
  }
  co_await platform::Seconds(GameMain::BlockDropDelayTime);
  bomb.canMove = true;
  co_await platform::Seconds(0.3f);
  // A bomb hit while its make effect still plays has destroing set, and the last argument then
  // becomes false.
  BombMakeEffect::EndMakeEffect(bomb, effect, !bomb.destroing);
}

platform::Routine LineBombSweep::Run(Chip& bomb, bool horizontal) {
  bomb.canMove = false;
  bomb.SetIsMatching(true);
  SlotForChip* holder = bomb.parentSlot.Get();
  if (holder == nullptr || holder->slot == nullptr) {
    bomb.SetIsMatching(false);
    co_return;
  }
  // Coordinates, jelly state and colour are copied now because ParentRemove later cuts the bomb
  // off from its holder, while the sweep still needs them.
  const int sx = holder->slot->x;
  const int sy = holder->slot->y;
  const bool centreJelly = holder->slot->IsPaintedJelly;
  SoundSFX::PlayCap(SFXIndex::BoosterRocket, "");
  bomb.SetRenderersEnabled(false, false);
  const int colour = bomb.id;
  // A bomb with id -1 has no colour to show, so it skips both the effect and the 0.2 s pause and
  // sweeps at once.
  if (colour != -1) {
    BombMakeEffect::SpawnCrushEffect(
        horizontal ? SpawnStringEffectType::HBombCrushRed : SpawnStringEffectType::VBombCrushRed,
        colour, bomb.GetTransform().Position(), CRUSH_EFFECT_TIME);
    co_await platform::Seconds(0.2f);
  }
  bomb.ParentRemove();
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) {
    bomb.SetIsMatching(false);
    if (PoolRegistry::IsEnablePoolGameBlocks() &&
        PoolRegistry::PoolGameBlocks().IsSpawned(bomb.GetGameObject())) {
      PoolRegistry::PoolGameBlocks().Despawn(bomb.GetGameObject());
    }
    co_return;
  }
  const int n = horizontal ? board->boardData->width : board->boardData->height;
  bool jellyFirst = centreJelly;
  bool jellySecond = centreJelly;
  // The farthest cell is n - 1 away, when the bomb sits at an edge: on a width of 9, from x = 0 to
  // x = 8 takes i = 8. Steps with no valid cell still wait, so the sweep's length in time doesn't
  // depend on where the bomb stands.
  for (int i = 1; i < n; ++i) {
    const auto step = BombPattern::LineStep(horizontal, horizontal ? sx : sy, i, n);
    const int ax = horizontal ? step[0].coord : sx;
    const int ay = horizontal ? sy : step[0].coord;
    const int bx = horizontal ? step[1].coord : sx;
    const int by = horizontal ? sy : step[1].coord;
    // Each direction has its own flag, set before the cell is crushed and never cleared. A jelly
    // cell three steps out makes that crush and those beyond it on the same side carry jelly,
    // while the other side is unaffected.
    if (Slot* a = board->GetSlot(ax, ay); a != nullptr && a->IsPaintedJelly) jellyFirst = true;
    if (Slot* b = board->GetSlot(bx, by); b != nullptr && b->IsPaintedJelly) jellySecond = true;
    if (step[0].valid) {
      board->SlotCrush(ax, ay, false, ScoreType::ChipCrushByItemBlock, true, 0, colour, step[0].dir,
                       jellyFirst, -1);
    }
    if (step[1].valid) {
      board->SlotCrush(bx, by, false, ScoreType::ChipCrushByItemBlock, true, 0, colour, step[1].dir,
                       jellySecond, -1);
    }
    co_await platform::Seconds(BombPattern::LINE_STEP_SECONDS);
  }
  bomb.SetIsMatching(false);
  if (BoardManager* b = BoardManager::main) {
    b->SlotCrush(sx, sy, false, ScoreType::CrushItem4x1, false, 0, -1, Side::Null, false, -1);
  }
  // Asked first because only an object that is currently spawned from this pool may be returned to
  // it.
  if (PoolRegistry::IsEnablePoolGameBlocks() &&
      PoolRegistry::PoolGameBlocks().IsSpawned(bomb.GetGameObject())) {
    PoolRegistry::PoolGameBlocks().Despawn(bomb.GetGameObject());
  }
}

}  // namespace plumvale
