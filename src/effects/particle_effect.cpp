/*
 * Applies a sorting layer and order to particle systems when their object starts; the
 * single-system component can also time the object's removal.
 */
#include "effects/particle_effect.h"

#include "platform/render/particle_system.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void ParticleEffect::Start() {
  particle = GetGameObject()->GetComponent<platform::ParticleSystem>();
  if (particle == nullptr) return;
  particle->SetSortingLayerName(sortingLayer);
  particle->sortingOrder = sortingOrder;
  if (killAfterLifetime) StartRoutine(Kill());
}

platform::Routine ParticleEffect::Kill() {
  // A particle born at the very end still lives its full lifetime: duration 2 and lifetime 1.5
  // wait 3.5 seconds.
  const float wait = particle->duration + particle->startLifetimeMax;
  co_await platform::Seconds(wait);
  platform::Destroy(GetGameObject());
}

void ParticleEffectIncChildren::Start() {
  for (platform::ParticleSystem* p :
       GetGameObject()->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    p->SetSortingLayerName(sortingLayer);
    p->sortingOrder = sortingOrder;
  }
}

}  // namespace plumvale
