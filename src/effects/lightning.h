#pragma once

#include <string>
#include <vector>

#include "platform/random/random.h"
#include "platform/render/color.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {
class Animation;
class GameObject;
class LineRenderer;
}  // namespace platform

namespace plumvale {

// A jittering line between two moving objects (a chip's teleport). It fades out once either
// end is gone or Remove is called, and destroys itself when the fade ends.
class Lightning : public platform::Component {
 public:
  static constexpr const char* TEMPLATE_NAME = "Lightning";
  static constexpr const char* FADE_OUT_CLIP = "LightningFadeOut";

  int bend = 2;
  std::vector<platform::Vec3> bendPoint;
  platform::Ref<platform::GameObject> start;
  platform::Ref<platform::GameObject> end;
  platform::Color color = platform::Color::White();
  std::string sortingLayer = "Default";
  int sortingOrder = 30;
  float frequency = 20.0f;
  float lastTime = -100.0f;
  platform::Vec3 a{};
  platform::Vec3 b{};
  float distance = 0.0f;
  bool destroing = false;
  platform::LineRenderer* line = nullptr;

  // A new line under the board's cell group, one unit nearer the camera.
  static Lightning* CreateLightning(int bend, platform::GameObject* start,
                                    platform::GameObject* end, platform::Color color);
  void Remove();

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Routine FadeOut();
  platform::Animation* Clip() const;
  bool started = false;
  // Its own source: the jitter is for the eye and must not move the board's draws.
  platform::RandomSource jitter{0x6c6967687421ULL};
};

}  // namespace plumvale
