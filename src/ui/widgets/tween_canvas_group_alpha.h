#pragma once

#include "platform/runtime/game_object.h"
#include "platform/tween/ui_tweener.h"
#include "platform/ui/canvas_group.h"

namespace plumvale {

// Fades the alpha group on its object.
class TweenCanvasGroupAlpha : public platform::UITweener {
 public:
  float from = 1.0f;
  float to = 1.0f;

  // The group's alpha, 0 without a group.
  float value() const;
  void SetValue(float alpha);
  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  static TweenCanvasGroupAlpha* Begin(platform::GameObject* go, float duration, float alpha);

 private:
  platform::CanvasGroup* Group() const;
  mutable platform::Ref<platform::CanvasGroup> group_;
};

}  // namespace plumvale
