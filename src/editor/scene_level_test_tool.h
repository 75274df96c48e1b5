#pragma once
// The level auto-test launcher: a form of three numbers (first level, last level, time scale)
// whose start button records the start time and begins the game-table load. No start of the app
// opens it; the runner that would play the levels is not part of the game.

#include "core/scenes/scene_class.h"
#include "platform/runtime/object.h"

#include <string>

namespace platform {
class GameObject;
class InputField;
}  // namespace platform

namespace quillon::gw::maptool {

class SceneLevelTestToolStart : public plumvale::SceneClass {
 public:
  platform::Ref<platform::InputField> InputStartLevel, InputEndLevel, InputTimeScale;
  platform::Ref<platform::GameObject> ObjDoingLevelTestText;

  static inline int TestStartLevel = 1;
  static inline int TestEndLevel = 100;
  static inline float TestTimeScale = 3;
  static inline int TestPlayCount = 1;
  static inline double TestStartUnixTime = 0;
  static inline platform::Ref<platform::GameObject> TemplateDoingLevelTestText;

  void OnValueChangedInputStartLevel(const std::string& text);
  void OnValueChangedInputEndLevel(const std::string& text);
  void OnValueChangedInputTimeScale(const std::string& text);
  // True when the load started.
  bool OnPressTestStart();

 protected:
  void Start() override;
};

// The launcher scene's component without behaviour of its own.
class SceneLevelTestTool : public platform::Component {};

}  // namespace quillon::gw::maptool
