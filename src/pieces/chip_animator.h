#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {
class Transform;
}

namespace plumvale {

// The small state machine behind a chip's landing bounce, tap, hint and idle motion: triggers
// start a short clip on the chip's visual child, the hint flag loops a pulse while it is set.
// Clips are keyed on the visual child so the chip's own transform stays the code's; they move
// the child from the pose it had when first animated and put it back there.
class ChipAnimator : public platform::Component {
 public:
  static constexpr const char* BOUNCE_TRIGGER = "setBounce";
  static constexpr const char* CLICK_TRIGGER = "setClick";
  static constexpr const char* HINT_FLAG = "isHint";

  // The idle clip a template gives its piece; None leaves the piece without idle states.
  enum class IdleMotion { None, Wobble, Pulse };

  // The child that the clips move; the chip's first child when unset.
  platform::Transform* visual = nullptr;
  IdleMotion idleMotion = IdleMotion::None;
  // The piece idles by itself, one play every `idleGap` seconds, until stopped or silenced.
  bool idleLoop = false;
  float idleGap = 2.4f;

  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasState(std::string_view name) const;
  void Play(std::string_view state);
  // The clip playing now ("" at rest).
  const std::string& CurrentClip() const { return clip; }
  bool IsIdling() const { return idlePlaying; }
  float IdleLength() const;

 protected:
  void Update() override;
  void OnDespawned() override;

 private:
  platform::Transform* Visual();
  void StartClip(std::string name, float length);
  void StartIdle();
  void StopIdle();
  void Rest();
  void ApplyIdle(platform::Transform& v) const;

  std::string clip;
  float clipTime = 0.0f;
  float clipLength = 0.0f;
  bool hint = false;
  float hintTime = 0.0f;
  bool idlePlaying = false;
  float idleTime = 0.0f;
  // Seconds until the next play of a looping idle.
  float idleWait = -1.0f;
  bool loopStopped = false;
  bool restCaptured = false;
  platform::Vec3 restScale = platform::Vec3::One();
  float restRotation = 0.0f;
};

}  // namespace plumvale
