#pragma once

#include "core/scenes/scene_class.h"

namespace plumvale {

// Root of the first scene, which stays loaded for the whole run. When it starts it runs the
// start-up once: frame rate, build record, the table check, the login record, the lobby, and the
// install attribution, the age gate when a families-policy endpoint is set, and the resource-pack
// manifest when a pack host is set.
class SceneFirstLoad : public SceneClass {
 public:
  void InitAttribution();
  void InitAgeGate();
  void InitBundles();

 protected:
  void Start() override;
};

}  // namespace plumvale
