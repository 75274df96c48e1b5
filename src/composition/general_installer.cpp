#include "composition/general_installer.h"

#include "core/profile/i_player_data_manager.h"
#include "core/profile/player_data_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/i_ad_manager.h"
#include "services/store/i_iap_manager.h"
#include "services/store/iap_manager.h"
#include "services/store/iap_recommendation_calculator.h"

namespace Kestrum::DI {

void GeneralInstaller::InstallBindings(platform::DiContainer& container) {
  // The container's own settings (validation, warnings) have no counterpart here: an unbound
  // request is logged, never thrown.
  container.BindFactory<Managers::IIAPManager>(
      []() -> Managers::IIAPManager* { return &plumvale::IAPManager::Instance(); });
  container.BindFactory<Managers::IPlayerDataManager>(
      []() -> Managers::IPlayerDataManager* { return &plumvale::PlayerDataManager::Instance(); });
  // Bound by instance: the ads manager exists from application start.
  container.BindInstance<Managers::IAdManager>(&plumvale::AdsManager::Instance());
  container.BindType<plumvale::IAPRecommendationCalculator>();
  InstallSignals(container);
  container.Inject(plumvale::AdsManager::Instance());
}

void GeneralInstaller::InstallSignals(platform::DiContainer& container) {
  container.InstallSignalBus();
}

}  // namespace Kestrum::DI
