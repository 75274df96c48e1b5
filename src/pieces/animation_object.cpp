/*
 * Finds the animator at start and, for kinds that do not loop by themselves, puts it into the
 * NoAnimationName state.
 */
#include "pieces/animation_object.h"

#include "pieces/chip_animator.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void AnimationObject::PlayIdleAnimation(IdleAnimationType, AnimationProperty&) {}

void AnimationObject::Start() {
  // Looked up before the early returns, so those kinds get it too.
  animator = GetGameObject()->GetComponent<ChipAnimator>();
  if (aniType == IdleAnimationType::None) return;
  if (AnimationController::IsRegistedLoopAnimation(aniType)) return;
  if (animator != nullptr && animator->HasState(AnimationController::NoAnimationName)) {
    animator->Play(AnimationController::NoAnimationName);
  }
}

}  // namespace plumvale
