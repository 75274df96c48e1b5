/*
 * Fills the scene container with the game's services while the context installs it. Store and
 * profile managers are bound through factories, so binding them does not touch their singletons;
 * the ads manager is bound as an existing object and then takes its own services from the same
 * container.
 */
#include "core/general_installer.h"

#include "core/i_player_data_manager.h"
#include "core/light_scene_context.h"
#include "core/player_data_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/i_ad_manager.h"
#include "services/store/iap_manager.h"
#include "services/store/iap_recommendation_calculator.h"
#include "services/store/i_iap_manager.h"

namespace Kestrum::DI {

void GeneralInstaller::InstallBindings() {
  LightSceneContext& container = *Container;
  container.BindLazy<Managers::IIAPManager>(
      []() -> Managers::IIAPManager* { return &plumvale::IAPManager::Instance(); });
  container.BindLazy<Managers::IPlayerDataManager>(
      []() -> Managers::IPlayerDataManager* { return &plumvale::PlayerDataManager::Instance(); });
  // Bound by instance: the ads manager exists from application start.
  container.BindInstance<Managers::IAdManager>(&plumvale::AdsManager::Instance());
  container.BindSelf<plumvale::IAPRecommendationCalculator>();
  InstallSignals();
  // Comes last so that the ads manager can resolve the types bound above.
  plumvale::AdsManager::Instance().InjectDependencies(container);
}

void GeneralInstaller::InstallSignals() { Container->InstallSignalBus(); }

}  // namespace Kestrum::DI
