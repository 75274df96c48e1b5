/*
 * Polls five number keys on each update and applies them to the listed animators.
 */
#include "core/devtools/test_animator.h"

#include "platform/input/input.h"

namespace plumvale {

void TestAnimator::Update() {
  using platform::Input;
  using platform::KeyCode;
  for (platform::Ref<platform::Animator>& ref : animators) {
    platform::Animator* animator = ref.Get();
    // An empty entry is skipped, so the rest of the list still responds.
    if (animator == nullptr) continue;
    if (Input::GetKeyDown(KeyCode::Alpha1)) animator->SetTrigger("setClick");
    if (Input::GetKeyDown(KeyCode::Alpha2)) animator->SetBool("isHint", true);
    if (Input::GetKeyDown(KeyCode::Alpha3)) animator->SetTrigger("setBounce");
    // With keys 2 and 4 in the same update, this later call leaves "isHint" false.
    if (Input::GetKeyDown(KeyCode::Alpha4)) animator->SetBool("isHint", false);
    if (Input::GetKeyDown(KeyCode::Alpha5)) animator->Play("Idle");
  }
}

}  // namespace plumvale
