#pragma once

#include "platform/di/di_container.h"

namespace Kestrum::Managers {
class IIAPManager;
class IPlayerDataManager;
}  // namespace Kestrum::Managers

namespace plumvale {

// Picks the two coin-shop bundles to highlight from the local prices of the player's recent
// purchases; made once per container on first request. Package i of the coin shop is the
// catalogue's CoinPackage_(i+1), catalogue index i + 11.
class IAPRecommendationCalculator : public platform::Injectable {
 public:
  static constexpr int PackagesToChooseFrom = 5;
  IAPRecommendationCalculator() = default;
  IAPRecommendationCalculator(Kestrum::Managers::IIAPManager* iapManager,
                              Kestrum::Managers::IPlayerDataManager* playerDataManager)
      : _iapManager(iapManager), _playerDataManager(playerDataManager) {}

  void InjectDependencies(platform::DiContainer& container) override;

  // The two package indices (0 to 4) to highlight; they always differ.
  void CalculateRecommendations(int& first, int& second) const;
  static int ConvertPackageIndexToProductIndex(int packageIndex) { return packageIndex + 11; }

 private:
  Kestrum::Managers::IIAPManager* _iapManager = nullptr;
  Kestrum::Managers::IPlayerDataManager* _playerDataManager = nullptr;
};

}  // namespace plumvale
