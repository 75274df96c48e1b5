#include "pieces/effect_object.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

void EffectObject::OnSpawned() {
  age = 0.0f;
  GetTransform().SetLocalScale(lifeTime > 0.0f ? platform::Vec3{0.6f, 0.6f, 1.0f}
                                               : platform::Vec3::One());
  GetTransform().SetLocalRotation(0.0f);
  renderersFound_ = false;
  SetAlpha(1.0f);
}

void EffectObject::SetAlpha(float alpha) {
  // Faded every frame of its life: the renderers are looked up once a spawn.
  if (!renderersFound_) {
    renderers_.clear();
    for (platform::SpriteRenderer* r :
         GetGameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true))
      renderers_.emplace_back(r);
    renderersFound_ = true;
  }
  for (const platform::Ref<platform::SpriteRenderer>& r : renderers_)
    if (platform::SpriteRenderer* renderer = r.Get()) renderer->color.a = alpha;
}

void EffectObject::Update() {
  const float dt = platform::Time::DeltaTime();
  age += dt;
  if (lifeTime <= 0.0f) {
    // A looping effect (the chameleon's ring) turns slowly while it lives.
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() + idleTurnSpeed * dt);
    return;
  }
  // A burst: grows and fades over its life.
  const float k = std::min(age / lifeTime, 1.0f);
  const float s = 0.6f + 0.7f * k;
  GetTransform().SetLocalScale({s, s, 1.0f});
  SetAlpha(1.0f - k);
}

}  // namespace plumvale
