#pragma once

#include "platform/runtime/game_object.h"
#include "platform/runtime/vec.h"
#include "platform/tween/ui_tweener.h"

namespace plumvale {

// The damped punch shared by the position and scale punches: from `from` it swings about it with
// the amplitude of to - from, 1 / period cycles over the tween, halving every tenth of it, and
// ends at `from` again. `to` is the peak target, not the end value.
struct PunchCurve {
  // Updates `amplitude` (an axis whose `to` is 0 keeps its last value) and gives the value.
  static platform::Vec3 Sample(platform::Vec3 from, platform::Vec3 to, float factor, float period,
                               platform::Vec3& gap, platform::Vec3& amplitude);
};

class TweenPunchPosition : public platform::UITweener {
 public:
  platform::Vec3 from{0, 0, 0};
  platform::Vec3 to{0, 0, 0};
  bool worldSpace = false;
  platform::Vec3 vecGap{0, 0, 0};
  platform::Vec3 vecAmplitude{0, 0, 0};
  float m_fPeriod = 0.3f;

  platform::Vec3 value() const;
  void SetValue(platform::Vec3 v);
  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static TweenPunchPosition* Begin(platform::GameObject* go, float duration, platform::Vec3 pos);
};

class TweenPunchScale : public platform::UITweener {
 public:
  platform::Vec3 from{1, 1, 1};
  platform::Vec3 to{1, 1, 1};
  platform::Vec3 vecGap{0, 0, 0};
  platform::Vec3 vecAmplitude{0, 0, 0};
  float m_fPeriod = 0.3f;

  platform::Vec3 value() const { return GetTransform().LocalScale(); }
  void SetValue(platform::Vec3 v) { GetTransform().SetLocalScale(v); }
  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static TweenPunchScale* Begin(platform::GameObject* go, float duration, platform::Vec3 scale);
};

}  // namespace plumvale
