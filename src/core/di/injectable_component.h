#pragma once

#include <cstdint>
#include <functional>

#include "platform/di/di_container.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace Kestrum::DI {

class LightSceneContext;

// Base of components that take their services from their scene's container: injected when
// created if the container is built, else once it has installed; OnInitialized follows. A
// component whose scene has no context is neither injected nor initialized.
class InjectableComponent : public platform::Component, public platform::Injectable {
 public:
  // Runs once, after the component has been injected.
  virtual void OnInitialized() {}

  // The deferred injection step, run from the context's post-install event.
  void OnSceneContextReady(LightSceneContext& sceneContext);

  // Resolves the services this component needs; called once, by the injection.
  void InjectDependencies(platform::DiContainer& /*container*/) override {}

  bool IsInjected() const { return injected_; }

 protected:
  // The creation hook: finds the scene's context and injects now or waits for its install.
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class LightSceneContext;
  void InjectNow(LightSceneContext& sceneContext);
  void WaitForInstall(LightSceneContext& sceneContext);

  // The pending post-install callback, or none.
  std::function<void()> sceneContextReadyCallback;
  platform::Ref<LightSceneContext> pendingContext_;
  std::uint64_t callbackId_ = 0;
  bool injected_ = false;
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::InjectableComponent;
}  // namespace plumvale
