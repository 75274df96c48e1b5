/*
 * Crushes the board in widening discs around one cell, in two variants built on DiscCrush.
 * MixEffect adds show objects and hits drinks an extra time, while BoosterKingCandyEffect shakes
 * the camera and has ProcessWorkingBlock message certain blocks. Both wait for a holder, store the
 * centre in sx and sy, set the matching flag and lock drops, then undo the last two before ending.
 * DiscCrush reads its centre from those fields, so they must be set before it runs.
 */
#include "effects/rainbow_rainbow_mix_effect.h"

#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/sprite_drink.h"
#include "platform/pool/object_pool.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

void RainbowRainbowMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

platform::Routine RainbowRainbowMixEffect::MixEffect() {
  if (platform::GameObject* make =
          SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixMake)) {
    make->GetTransform().SetPosition(GetTransform().Position() +
                                     platform::Vec3{-1.0f, 21.0f, -1.0f});
    make->GetTransform().SetLocalScale(baseScale);
    PoolRegistry::PoolGameBlocks().Despawn(make, MAKE_OBJECT_TIME);
  }
  co_await WaitForHolder();
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  Slot* cell = Cell();
  // Read before the crush starts, because the centre cell is itself among the first cells crushed;
  // the value is passed on with every crush.
  const bool jelly = cell != nullptr && cell->IsPaintedJelly;
  SetIsMatching(true);
  if (GameMain* gm = GameMain::main) gm->EventCounter();
  HoldLockDrop();
  if (cell != nullptr) {
    sx = cell->x;
    sy = cell->y;
  }
  SoundSFX::Play(SFXIndex::RainbowRainbowBombMix);
  co_await platform::Seconds(MIX_WAIT);

  SpawnEffectPoolObject(SpawnStringEffectType::RainbowRainbowMixRemove, GetTransform().Position(),
                        REMOVE_OBJECT_TIME);
  co_await platform::Seconds(REMOVE_WAIT);
  // The centre falls in the disc of radius 1: the effect is its chip and goes as one.
  co_await DiscCrush(jelly, true);

  SetIsMatching(false);
  ReleaseLockDrop();
  EndMixEffect();
}

platform::Routine RainbowRainbowMixEffect::BoosterKingCandyEffect() {
  co_await WaitForHolder();
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  Slot* cell = Cell();
  const bool jelly = cell != nullptr && cell->IsPaintedJelly;
  SetIsMatching(true);
  if (GameMain* gm = GameMain::main) gm->EventCounter();
  HoldLockDrop();
  if (cell != nullptr) {
    sx = cell->x;
    sy = cell->y;
  }
  if (platform::Camera* camera = platform::Camera::main()) {
    platform::Tweens::ShakePosition(camera->GetTransform(), SHAKE_TIME, 20.0f, 10, 90.0f, false,
                                    true);
  }
  co_await platform::Seconds(REMOVE_WAIT);
  co_await DiscCrush(jelly, false);

  SetIsMatching(false);
  ReleaseLockDrop();
  EndMixEffect();
}

platform::Routine RainbowRainbowMixEffect::DiscCrush(bool jelly, bool forceDrinks) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  std::vector<std::pair<int, int>> crushed;
  // Each disc contains the smaller ones, so this check keeps a cell from being crushed again at
  // the next radius.
  auto seen = [&crushed](int i, int k) {
    for (const auto& c : crushed) {
      if (c.first == i && c.second == k) return true;
    }
    return false;
  };
  for (int r = 1; r <= MAX_RADIUS; ++r) {
    bool any = false;
    for (int i = sx - r; i <= sx + r; ++i) {
      for (int k = sy - r; k <= sy + r; ++k) {
        // Radius 1 takes the centre and its four direct neighbours. A diagonal neighbour has a
        // squared distance of 2, so it waits for radius 2, whose limit is 4.
        if ((i - sx) * (i - sx) + (k - sy) * (k - sy) > r * r) continue;
        // The routine sleeps between radii, so the board is looked up afresh and the crush stops
        // if it is gone.
        if ((board = BoardManager::main) == nullptr) co_return;
        Slot* s = board->GetSlot(i, k);
        if (s == nullptr || seen(i, k)) continue;
        crushed.emplace_back(i, k);
        any = true;
        board->SlotCrush(i, k, false, ScoreType::ChipCrushByItemBlock, true, 0, id, Side::Null,
                         jelly, -1);
        if (forceDrinks) {
          // Looked up after the crush, which may have changed the cell. No block gives kind 0,
          // which lies outside the drink range.
          BlockInterface* b = board->GetBlock(i, k);
          const int kind = b != nullptr ? static_cast<int>(b->blockType) : 0;
          if (kind >= 51 && kind <= 68) {
            if (auto* drink = dynamic_cast<SpriteDrink*>(b)) drink->CrushByForce();
          }
        } else {
          ProcessWorkingBlock(board->GetSlot(i, k));
        }
      }
    }
    // A radius that reaches no new cell costs no time. From the corner of a full 9 by 9 board the
    // far corner has a squared distance of 128, so radius 12 is the last to wait and 13 to 17 pass
    // at once.
    if (any) co_await platform::Seconds(RADIUS_WAIT);
  }
}

void RainbowRainbowMixEffect::ProcessWorkingBlock(Slot* targetSlot) {
  if (targetSlot == nullptr) return;
  BlockInterface* b = targetSlot->GetBlock();
  if (b == nullptr) return;
  const int kind = static_cast<int>(b->blockType);
  // Jam factories (kinds 3 to 8) spew as the candy pack makes them; a factory answers the
  // message, anything else in those kinds ignores it.
  if (kind >= 3 && kind <= 8) b->GetGameObject()->SendMessage(SPEW_BY_CANDY_PACK);
}

}  // namespace plumvale
