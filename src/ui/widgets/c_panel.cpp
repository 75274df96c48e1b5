/*
 * Plays a panel's show or hide clip by sampling it at a time kept by hand. SetActive picks the
 * clip, Update steps it each frame, and a panel with a hide clip stays active until that clip has
 * run out.
 */
#include "ui/widgets/c_panel.h"

#include <algorithm>

#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

void CPanel::SetActive(bool a) {
  platform::GameObject* go = GetGameObject();
  if (go->ActiveSelf() == a) return;
  currentClip.clear();
  if (a) {
    go->SetActive(true);
    if (show.empty()) return;
    currentClip = show;
  } else {
    if (hide.empty()) {
      go->SetActive(false);
      return;
    }
    currentClip = hide;
  }
  clipTime_ = 0.0f;
  ++uiAnimation;
  // Steps at once, so a panel being shown takes its pose from the clip without waiting for the
  // next Update.
  if (a) Update();
}

void CPanel::Update() { Step(); }

void CPanel::Step() {
  if (currentClip.empty()) return;
  auto* animation = GetComponent<platform::Animation>();
  platform::AnimationClip* clip = animation != nullptr ? animation->GetClip(currentClip) : nullptr;
  // A missing clip has length 0: it ends on its first step, and a hide still switches the object
  // off.
  const float length = clip != nullptr ? clip->length : 0.0f;
  clipTime_ += std::min(platform::Time::UnscaledDeltaTime(), platform::Time::MaximumDeltaTime());
  clipTime_ = std::min(clipTime_, length);
  if (clip != nullptr) clip->SampleAnimation(GetGameObject(), clipTime_);
  if (clipTime_ < length) return;
  const bool hiding = currentClip == hide;
  // Cleared before the object is switched off, so OnDisable finds no clip and does not lower the
  // count again.
  currentClip.clear();
  --uiAnimation;
  if (hiding) GetGameObject()->SetActive(false);
}

void CPanel::OnDisable() {
  if (currentClip.empty()) return;
  currentClip.clear();
  --uiAnimation;
}

}  // namespace plumvale
