/*
 * Passes a requested clip name on to the ChipAnimator of the same object, found on first use and
 * then kept.
 */
#include "pieces/chip_animation_event.h"

#include "pieces/chip_animator.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void ChipAnimationEvent::PlayAnimation(std::string_view name) {
  if (aniComponent == nullptr) aniComponent = GetGameObject()->GetComponent<ChipAnimator>();
  if (aniComponent != nullptr) aniComponent->Play(name);
}

}  // namespace plumvale
