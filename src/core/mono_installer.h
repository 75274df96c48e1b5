#pragma once

#include "platform/runtime/component.h"

namespace Kestrum::DI {

class LightSceneContext;

// Base of the installer components placed with a scene context; the context calls
// InstallBindings on each of them, in component order, when it installs.
class MonoInstaller : public platform::Component {
 public:
  virtual void InstallBindings() = 0;

  // The container being installed; set by the context for the duration of InstallBindings.
  LightSceneContext* Container = nullptr;
};

}  // namespace Kestrum::DI
