#pragma once

#include "platform/di/di_container.h"
#include "platform/di/scene_context.h"

namespace Kestrum::DI {

// What the game's container offers: the store catalogue, the player profile, the ads manager,
// the purchase recommendation calculator and the signal bus.
class GeneralInstaller : public platform::Installer {
 public:
  void InstallBindings(platform::DiContainer& container) override;
  void InstallSignals(platform::DiContainer& container);
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::GeneralInstaller;
}  // namespace plumvale
