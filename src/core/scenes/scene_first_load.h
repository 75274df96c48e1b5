#pragma once

#include "core/scenes/scene_class.h"

namespace plumvale {

// Root of the first scene, which stays loaded for the whole run. When it starts it runs the
// start-up once: frame rate, build record, the table check, the login record, the lobby, and the
// install attribution.
class SceneFirstLoad : public SceneClass {
 public:
  void InitAttribution();

 protected:
  void Start() override;
};

}  // namespace plumvale
