/*
 * Gives each board decoration its idle kind in Awake and implements the two decorations that do
 * more. The milk decoration silences its particles at Start. The tile over a rescue figure answers
 * PlayIdleAnimation with an immediate trigger or with a routine whose plays are spread out through
 * the counter its queue entry carries.
 */
#include "effects/animation_decorations.h"

#include "pieces/chip_animator.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void AnimationBoardLine::Awake() { aniType = IdleAnimationType::BoardLine; }
void AnimationBringdownEntry::Awake() { aniType = IdleAnimationType::BringdownEntryExit; }
void AnimationBringdownExit::Awake() { aniType = IdleAnimationType::BringdownEntryExit; }
void AnimationRailPortal::Awake() { aniType = IdleAnimationType::RailPortal; }
void AnimationGlimmerwayExit::Awake() { aniType = IdleAnimationType::GlimmerwayExit; }
void AnimationGingermanUnderTile::Awake() { aniType = IdleAnimationType::GingermanUnderTile; }
void AnimationMilk::Awake() { aniType = IdleAnimationType::MIlk; }

void AnimationMilk::Start() {
  AnimationObject::Start();
  platform::GameObject* m = milk.Get();
  if (m == nullptr) return;
  for (platform::ParticleSystem* p : m->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    p->loop = false;
    p->Stop(platform::ParticleSystem::StopBehavior::StopEmittingAndClear);
  }
}

void AnimationGingermanUnderTile::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  if (prop.numOfAniObj == -1 && animator != nullptr) {
    SetIdleTrigger();
    return;
  }
  StartRoutine(PlayTimes(HoldAnimationProperty(prop)));
}

platform::Routine AnimationGingermanUnderTile::PlayTimes(std::shared_ptr<AnimationProperty> prop) {
  if (animator == nullptr) co_return;
  for (int i = 0; i < prop->numOfAni; ++i) {
    const int n = ++prop->aniCount;
    // The count belongs to the entry, not to the tile, so plays by different tiles draw different
    // places: the first three draw 1, 2 and 3 and wait 0.1, 0.2 and 0.3 s.
    co_await platform::Seconds(AnimationController::AnimationTerm * static_cast<float>(n));
    SetIdleTrigger();
  }
}

void AnimationGingermanUnderTile::SetIdleTrigger() {
  // Tested after the wait, so a tile that turned meanwhile gets no trigger.
  if (animator == nullptr || animator->CurrentClip() == TurnedState) return;
  animator->SetTrigger(AnimationController::IdleAnimationName);
}

}  // namespace plumvale
