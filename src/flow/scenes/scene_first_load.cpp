#include "flow/scenes/scene_first_load.h"
#include "platform/settings/settings_keys.h"

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/events/season_spin_event_data.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/global_setting.h"
#include "flow/agegate/age_gate_view.h"
#include "flow/agegate/popup_vf_google_families_policy.h"
#include "flow/bundles/bundle_manager.h"
#include "flow/game_data_load_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/services/install_attribution.h"
#include "platform/services/platform_services.h"
#include "ui/ui_manager.h"

namespace plumvale {

void SceneFirstLoad::Start() {
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  GlobalSetting::LoadConfigData();
  PlayerDataManager::IsSeasonSpinEventRunning.Connect(
      [] { return SeasonSpinEventData::GetCurrentEvent() != SeasonSpinEvent::None; });
  SceneControlManager& control = SceneControlManager::Instance();
  control.CurrentScene = this;
  control.CurrentSceneType = SceneType::FirstLoad;
  UIManager::Instance().HideCoinCurrentMenuLayer();
  // The table check runs on while the lobby loads; its reply may come before or after. Without a
  // game server the packed tables are the game's.
  platform::PlatformServices* services = AppServices::Get();
  if (services != nullptr &&
      !services->AppSettings().GetString(platform::settings_keys::GAME_SERVER_URL).empty())
    GameDataLoadManager::Instance().StartLoadData();
  GameDataLoadManager::Instance().MoveToLobbyScene();
  InitAttribution();
  InitAgeGate();
  InitBundles();
}

void SceneFirstLoad::InitBundles() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr ||
      (services->AppSettings().GetString(platform::settings_keys::RESOURCE_HOST_DEV).empty() &&
       services->AppSettings().GetString(platform::settings_keys::RESOURCE_HOST_RELEASE).empty())) {
    Debug::Log("resource packs: no pack host set; the game runs on its built-in assets");
    return;
  }
  // The manifest is in hand (or its stored copy) before any episode asks for its pack.
  BundleManager* manager =
      platform::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
  if (BundleManager::instance.Get() == manager) manager->StartRoutine(manager->LoadManifest());
}

void SceneFirstLoad::InitAgeGate() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr ||
      services->AppSettings().GetString(platform::settings_keys::AGE_GATE_URL).empty()) {
    Debug::Log("age gate: no policy endpoint set; the age is not asked");
    return;
  }
  // The gate outlives the scene changes by itself and goes once it has been passed.
  platform::GameObject* go = platform::GameObject::Create("PopupVFGoogleFamiliesPolicy");
  BuildAgeGateView(*go->AddComponent<Quillon::VF::PopupVFGoogleFamiliesPolicy>());
}

void SceneFirstLoad::InitAttribution() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) return;
  const std::string token = services->AppSettings().GetString("attribution.app_token");
  services->Attribution().Start(token, platform::AttributionEnvironment::Production);
}

}  // namespace plumvale
