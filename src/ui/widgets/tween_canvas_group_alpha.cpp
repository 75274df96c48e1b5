/*
 * Drives a canvas group's alpha from a tween's factor. Begin takes the present alpha as the start,
 * and each update writes a blend of the two ends to the group.
 */
#include "ui/widgets/tween_canvas_group_alpha.h"

#include <algorithm>

namespace plumvale {

platform::CanvasGroup* TweenCanvasGroupAlpha::Group() const {
  // Looked up again while the Ref is empty, so a group added later is still found.
  if (!group_) group_ = GetComponent<platform::CanvasGroup>();
  return group_.Get();
}

float TweenCanvasGroupAlpha::value() const {
  platform::CanvasGroup* group = Group();
  return group != nullptr ? group->alpha : 0.0f;
}

void TweenCanvasGroupAlpha::SetValue(float alpha) {
  if (platform::CanvasGroup* group = Group()) group->alpha = alpha;
}

void TweenCanvasGroupAlpha::OnUpdate(float factor, bool) {
  // The clamp keeps a curve that overshoots within the two ends: a factor of 1.2 gives `to`.
  SetValue(from + std::clamp(factor, 0.0f, 1.0f) * (to - from));
}

TweenCanvasGroupAlpha* TweenCanvasGroupAlpha::Begin(platform::GameObject* go, float duration,
                                                    float alpha) {
  auto* tween = UITweener::Begin<TweenCanvasGroupAlpha>(go, duration);
  tween->from = tween->value();
  tween->to = alpha;
  tween->FinishIfInstant();
  return tween;
}

}  // namespace plumvale
