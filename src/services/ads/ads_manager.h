#pragma once

#include "services/ads/i_ad_manager.h"

namespace Kestrum::DI {
class LightSceneContext;
}

namespace plumvale {

// The ads manager: one plain object made at application start, before the game's installer
// runs, so the container can bind it by instance.
class AdsManager : public Kestrum::Managers::IAdManager {
 public:
  static AdsManager& Instance();

  bool GetNoAdsMode() override { return _noAdsEnabled; }
  void SetNoAdsMode(bool noAdsModeEnabled) override { _noAdsEnabled = noAdsModeEnabled; }

  // Called by the game's installer once its bindings are in; the ads manager takes nothing yet.
  void InjectDependencies(Kestrum::DI::LightSceneContext& /*container*/) {}

 private:
  AdsManager() = default;
  bool _noAdsEnabled = false;
};

}  // namespace plumvale
