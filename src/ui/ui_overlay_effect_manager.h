#pragma once

#include <string>

#include "core/di/scene_singleton.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace plumvale {

// The celebration overlay: ribbon fireworks over everything; it hides itself when the last
// effect ends.
class UIOverlayEffectManager : public SceneSingleton<UIOverlayEffectManager> {
 public:
  platform::Ref<platform::GameObject> posParent;
  std::string TemplateEffectRibbonFireworks = "EffectRibbonFireworks";
  int showObjCount = 0;

  void ShowEffectRibbonFireworks();

 protected:
  void Awake() override;

 private:
  platform::Routine ShowFor(platform::Ref<platform::GameObject> effect);
};

}  // namespace plumvale
