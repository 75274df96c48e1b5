/*
 * Manages the art object and loop sound that rainbow effects put up while they run. Derived
 * routines show and clear them in the normal course, and OnDespawned clears both again, so an
 * effect despawned midway leaves neither behind.
 */
#include "effects/rainbow_mix_effect.h"

#include "core/spawn/pool_registry.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void RainbowMixEffect::OnDespawned() {
  BombMixEffect::OnDespawned();
  if (loopSound && loopSound.IsPlaying()) loopSound.Stop();
  loopSound = {};
  HideRainbowUse();
}

void RainbowMixEffect::ShowRainbowUse() {
  platform::GameObject* use =
      SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBombUse);
  if (use == nullptr) return;
  platform::Vec3 at = GetTransform().Position();
  at.z -= 1.0f;
  use->GetTransform().SetPosition(at);
  use->GetTransform().SetLocalScale(baseScale);
  useObject = use;
}

void RainbowMixEffect::HideRainbowUse() {
  if (platform::GameObject* use = useObject.Get()) {
    // The pool may have taken the art back already. Resetting the Ref afterwards makes a second
    // call do nothing.
    if (PoolRegistry::IsEnablePoolGameBlocks() && PoolRegistry::PoolGameBlocks().IsSpawned(use))
      PoolRegistry::PoolGameBlocks().Despawn(use);
  }
  useObject.Reset();
}

void RainbowMixEffect::StopLoopSound() {
  if (loopSound) loopSound.Stop();
  loopSound = {};
}

}  // namespace plumvale
