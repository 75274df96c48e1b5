#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace Kestrum::DI {

class LightSceneContext;

// Base of components that take their services from their scene's container: injected when
// created if the container is built, else once it has installed; OnInitialized follows.
class InjectableComponent : public platform::Component {
 public:
  // Runs once, after the component has been injected.
  virtual void OnInitialized() {}

  // The deferred injection step, run from the context's post-install event.
  void OnSceneContextReady(LightSceneContext& sceneContext);

  bool IsInjected() const { return injected_; }

 protected:
  // The creation hook: finds the scene's context and injects now or registers for later.
  void Awake() override;
  void OnDestroy() override;

  // Resolves the services this component needs; called once, by the injection.
  virtual void InjectDependencies(LightSceneContext& /*sceneContext*/) {}

 private:
  friend class LightSceneContext;
  void InjectNow(LightSceneContext& sceneContext);
  void WaitForInstall(LightSceneContext& context);

  // The pending post-install callback, or none.
  std::function<void()> sceneContextReadyCallback;
  platform::Ref<LightSceneContext> pendingContext_;
  int callbackId_ = 0;
  bool injected_ = false;
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::InjectableComponent;
}  // namespace plumvale
