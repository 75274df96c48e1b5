#pragma once

#include "effects/bomb_mix_effect.h"
#include "platform/audio/sound_manager.h"

namespace plumvale {

// What the rainbow combinations share: the rainbow's "use" art over the effect's cell while it
// works, and the loop sound that runs until the last target is reached.
class RainbowMixEffect : public BombMixEffect {
 public:
  platform::SoundHandle loopSound;

  void OnDespawned() override;

 protected:
  // Puts the "use" art just in front of the effect, at the effect's own scale.
  void ShowRainbowUse();
  void HideRainbowUse();
  void StopLoopSound();

 private:
  platform::Ref<platform::GameObject> useObject;
};

}  // namespace plumvale
