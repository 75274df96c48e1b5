#pragma once

#include "platform/di/di_container.h"
#include "platform/di/scene_context.h"

namespace Kestrum::DI {

class InjectableComponent;

// The game's scene context. The context of the first scene is the game's context: it also
// serves the managers made on first use, which belong to no scene.
class LightSceneContext : public platform::SceneContext {
 public:
  // The first scene's context, or nullptr.
  static LightSceneContext* GameContext();
  // Serves a component that has no context of its own through the game's context: now, once it
  // has installed, or once a game context exists.
  static void InjectThroughGameContext(InjectableComponent& component);

 protected:
  void Awake() override;
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::LightSceneContext;
}  // namespace plumvale
