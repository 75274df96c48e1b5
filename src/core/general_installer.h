#pragma once

#include "core/mono_installer.h"

namespace Kestrum::DI {

// What the game's container offers: the store catalogue, the player profile, the ads manager,
// the purchase recommendation calculator and the signal bus.
class GeneralInstaller : public MonoInstaller {
 public:
  void InstallBindings() override;
  void InstallSignals();
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::GeneralInstaller;
}  // namespace plumvale
