#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// Development scenes: touches the sound-effect catalogue as the scene starts, so a scene that
// plays effects before any game scene ran finds it ready.
class CheckMissingAudio : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace plumvale
