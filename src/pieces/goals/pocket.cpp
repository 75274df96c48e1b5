/*
 * Plays a candy dropping into the pocket and sends a collect item to the goal panel. GoalIn starts
 * one routine per candy, which shows the entry effect, throws the item and waits out its flight
 * before showing the finish effect at the target. The pocket itself is left unchanged, so it can
 * take candy after candy.
 */
#include "pieces/goals/pocket.h"

#include "board/board_display_links.h"
#include "board/slot.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "level/collect_block_type.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void Pocket::Awake() {
  BlockInterface::Awake();
  blockType = IBlockType::Pocket;
}

void Pocket::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
}

// The rolling direction is mirrored into the side of entry: a candy rolling towards Top comes in
// from the bottom. Left is handled by the default case.
SpawnStringEffectType Pocket::GoalInEffect(Side direction) {
  switch (direction) {
    case Side::Top:
      return SpawnStringEffectType::PocketGoalInBottom;
    case Side::Bottom:
      return SpawnStringEffectType::PocketGoalInTop;
    case Side::Right:
      return SpawnStringEffectType::PocketGoalInLeft;
    default:
      return SpawnStringEffectType::PocketGoalInRight;
  }
}

// No flag guards this call. Candies may drop in while earlier ones are still flying, since each
// routine keeps its own positions and timing in locals.
void Pocket::GoalIn(Side direction) { StartRoutine(GoalInRoutine(direction)); }

platform::Routine Pocket::GoalInRoutine(Side direction) {
  constexpr int KIND = static_cast<int>(CollectBlockType::PocketCandy);
  GameMain* gm = GameMain::main;
  if (gm == nullptr) co_return;
  gm->PrevThrowCollectItem(KIND);
  const platform::Vec3 at = GetTransform().Position();
  if (PoolRegistry::IsEnablePoolGameEffect()) {
    if (platform::GameObject* fx =
            SpawnStringEffect::GetSpawnEffectObject(GoalInEffect(direction))) {
      fx->GetTransform().SetPosition(at);
      PoolRegistry::PoolGameEffect().Despawn(fx, GOAL_IN_TIME);
    }
  }
  const platform::Vec3 target = BoardDisplayLinks::goalIconPosition.Ask(platform::Vec3{}, KIND);
  SoundSFX::PlayCap(SFXIndex::PocketballGoalIn);
  platform::GameObject* collect =
      PoolRegistry::IsEnablePoolGamePlaying()
          ? SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::PocketCollect)
          : nullptr;
  // Remembered before the fallback replaces the null pointer. A plain object made here belongs to
  // no pool, so the throw must get a null pool for it.
  const bool pooled = collect != nullptr;
  if (collect == nullptr) collect = platform::GameObject::Create("PocketCollect");
  collect->GetTransform().SetPosition(at);
  collect->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  const float t = GameMain::CalculateThrowingTime(at, target);
  // The sound comes 0.15 s ahead of the calculated arrival: with t = 1.0 it plays after 0.85 s.
  // The wait below uses the full t.
  SoundSFX::PlayCapDelay(this, t - 0.15f, SFXIndex::PocketballReachedTarget);
  gm->ThrowCollectItem(collect, KIND, 0.1f, pooled ? &PoolRegistry::PoolGamePlaying() : nullptr);
  co_await platform::Seconds(t);
  if (PoolRegistry::IsEnablePoolGameEffect()) {
    if (platform::GameObject* fx =
            SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::PocketCollectFinish)) {
      fx->GetTransform().SetPosition(target);
      fx->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      PoolRegistry::PoolGameEffect().Despawn(fx, FINISH_TIME);
    }
  }
}

}  // namespace plumvale
