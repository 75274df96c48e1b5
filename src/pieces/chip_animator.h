#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {
class Transform;
}

namespace plumvale {

// The small state machine behind a chip's landing bounce, tap and hint: triggers start a
// short clip on the chip's visual child, the hint flag loops a pulse while it is set.
// Clips are keyed on the visual child so the chip's own scale stays the code's.
class ChipAnimator : public platform::Component {
 public:
  static constexpr const char* BOUNCE_TRIGGER = "setBounce";
  static constexpr const char* CLICK_TRIGGER = "setClick";
  static constexpr const char* HINT_FLAG = "isHint";

  // The child that the clips move; the chip's first child when unset.
  platform::Transform* visual = nullptr;

  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasState(std::string_view name) const;
  void Play(std::string_view state);
  // The clip playing now ("" at rest).
  const std::string& CurrentClip() const { return clip; }

 protected:
  void Update() override;
  void OnDespawned() override;

 private:
  platform::Transform* Visual();
  void StartClip(std::string name, float length);
  void Rest();

  std::string clip;
  float clipTime = 0.0f;
  float clipLength = 0.0f;
  bool hint = false;
  float hintTime = 0.0f;
};

}  // namespace plumvale
