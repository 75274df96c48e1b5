/*
 * Frees the friend from its cell and sends it to the goal panel. Rescue starts a routine that
 * hides the sprites, plays the crush effect, throws a collect item after RESCUE_TIME and only then
 * gives up the cell. Apart from that, the idle animation is triggered either at once or in
 * staggered repeats.
 */
#include "pieces/goals/rescue_friend.h"

#include "board/slot.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "effects/animation_controller.h"
#include "effects/animation_property.h"
#include "level/collect_block_type.h"
#include "pieces/chip_animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void RescueFriend::Initialize() {
  Slot* s = slot.Get();
  if (s == nullptr) return;
  s->gravity = false;
  s->RockCandyRemove();
  aniType = IdleAnimationType::GingermanUnderTile;
}

void RescueFriend::Rescue() {
  if (destroying) return;
  // Raised before the routine starts, so a second Rescue during the wait returns early and the
  // friend is counted once.
  destroying = true;
  StartRoutine(RescueRoutine());
}

platform::Routine RescueFriend::RescueRoutine() {
  constexpr int KIND = static_cast<int>(CollectBlockType::RescueFriend);
  if (GameMain::main != nullptr) GameMain::main->PrevThrowCollectItem(KIND);
  // Only the renderers go off. The object has to stay, because it still holds the cell and runs
  // this routine until LeaveBoard.
  for (platform::SpriteRenderer* sr :
       GetGameObject()->GetComponentsInChildren<platform::SpriteRenderer>())
    sr->SetEnabled(false);
  const platform::Vec3 at = GetTransform().Position();
  const bool pools = PoolRegistry::IsEnablePoolGameEffect();
  platform::GameObject* crush =
      pools ? SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RescueFriendCrush)
            : nullptr;
  SoundSFX::Play(SFXIndex::RescueBlockRemove);
  if (crush != nullptr) {
    crush->GetTransform().SetPosition(at);
    PoolRegistry::PoolGameEffect().Despawn(crush, RESCUE_TIME);
  }
  // The friend counts whether or not its crush effect could be shown: without its collect
  // effect an unseen stand-in flies in its place.
  platform::GameObject* collect =
      pools ? SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RescueFriendCollect)
            : nullptr;
  const bool pooled = collect != nullptr;
  if (collect == nullptr) collect = platform::GameObject::Create("RescueFriendCollect");
  collect->GetTransform().SetPosition(at);
  // The item has to last through the wait, and something else may destroy it meanwhile. The
  // reference can be tested afterwards, where a raw pointer would dangle.
  platform::Ref<platform::GameObject> item(collect);
  co_await platform::Seconds(RESCUE_TIME);
  if (item && GameMain::main != nullptr) {
    // A pooled effect goes back to its pool on landing; the stand-in is destroyed.
    GameMain::main->ThrowCollectItem(item.Get(), KIND, 0.1f,
                                     pooled ? &PoolRegistry::PoolGameEffect() : nullptr);
  }
  // Comes last so the cell stays occupied until the throw has begun, and runs even when the throw
  // was skipped.
  LeaveBoard(false);
}

void RescueFriend::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  auto* animator = GetGameObject()->GetComponent<ChipAnimator>();
  // A value of -1 means one immediate trigger; other values go through the staggered routine.
  if (prop.numOfAniObj == -1) {
    if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
    return;
  }
  StartRoutine(IdleRoutine(prop));
}

// The routine keeps a reference to prop across its waits, so the caller's object must outlive the
// last repeat.
platform::Routine RescueFriend::IdleRoutine(AnimationProperty& prop) {
  if (GetGameObject()->GetComponent<ChipAnimator>() == nullptr) co_return;
  for (int i = 0; i < prop.numOfAni; ++i) {
    const int c = prop.aniCount;
    prop.aniCount += 1;
    // The wait grows with the count taken before the increment. Starting at 0 with three repeats
    // and no other user of prop, the waits are 1, 2 and 3 terms, so the triggers fall 1, 3 and 6
    // terms after the start.
    co_await platform::Seconds(AnimationController::AnimationTerm * static_cast<float>(c + 1));
    if (auto* animator = GetGameObject()->GetComponent<ChipAnimator>())
      animator->SetTrigger(AnimationController::IdleAnimationName);
  }
}

}  // namespace plumvale
