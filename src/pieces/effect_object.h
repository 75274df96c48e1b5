#pragma once

#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plumvale {

// A board effect on the effect pool: a burst grows and fades over its life (the pool's
// delayed despawn ends it), a looping effect turns slowly.
class EffectObject : public platform::Component {
 public:
  // Seconds of a burst; 0 or less for a looping effect.
  float lifeTime = 1.0f;
  float age = 0.0f;
  float idleTurnSpeed = 45.0f;

  void OnSpawned() override;

 protected:
  void Update() override;

 private:
  void SetAlpha(float alpha);
  std::vector<platform::Ref<platform::SpriteRenderer>> renderers_;
  bool renderersFound_ = false;
};

}  // namespace plumvale
