#pragma once
// One run of the app as the store and the ads manager see it: platform services on a data folder
// (preferences on disk, so a second run on the same folder is a restart), a clock that moves one
// frame per frame, scripted cards, and the first scene's popup stack and interface hub.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/di/app_services.h"
#include "platform/clock/clock.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/services/headless_presenter.h"
#include "platform/services/platform_services.h"
#include "services/ads/ads_manager.h"
#include "services/store/iap_manager.h"
#include "support/headless_app.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_no_ads.h"
#include "ui/ui_manager.h"

namespace plumvale::test {

// The coin bundles at the prices the recommendation's examples use, and no-ads.
inline const char* STORE_PRICES = R"([
  {"id": "sale_bundle_plumvale", "price": 9.99, "price_text": "$9.99"},
  {"id": "special_bundle_plumvale", "price": 19.99, "price_text": "$19.99"},
  {"id": "booster_bundle_plumvale", "price": 49.99, "price_text": "$49.99"},
  {"id": "vip_bundle_plumvale", "price": 69.99, "price_text": "$69.99"},
  {"id": "vvip_bundle_plumvale", "price": 99.99, "price_text": "$99.99"},
  {"id": "jewelstore_coin_1_plumvale", "price": 5.49, "price_text": "5,49 €", "currency": "EUR"},
  {"id": "no_ads", "price": 4.99, "price_text": "$4.99"}
])";

class StoreRun {
 public:
  explicit StoreRun(const std::filesystem::path& dataDir,
                    std::map<std::string, std::string> env = {})
      : clock(platform::SysTime{} + std::chrono::hours(24 * 20454 + 9)) {  // 2026-01-01 09:00 UTC
    env.emplace("PLUMVALE_STORE_SIM_PRODUCTS", STORE_PRICES);
    env.emplace("PLUMVALE_STORE_SIM_INIT_SECONDS", "0");
    env.emplace("PLUMVALE_ADS_SIM_INIT_SECONDS", "0");
    env.emplace("PLUMVALE_ADS_SIM_LOAD_SECONDS", "0");
    platform::PlatformServicesOptions options;
    options.dataDirArgument = dataDir;
    options.assetsRoot = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
    options.probeServer = false;
    options.clock = &clock;
    options.presenter = &presenter;
    options.env = [env](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    services = std::make_unique<platform::PlatformServices>(std::move(options));
    AppServices::Bind(services.get());
    app.Engine().AddPhaseHook(platform::FramePhase::Input, [this] {
      clock.Advance(std::chrono::duration<double>(1.0 / platform::Time::TargetFrameRate()));
      services->Update();
    });
    PopupNoAds::RegisterTemplate();
    app.BuildScene("First", [this](platform::Scene&) {
      popups = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
      platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    });
    AdsManager::RuntimeInit();
    app.StepFrames(2);
  }
  ~StoreRun() {
    services->OnQuit();
    AppServices::Bind(nullptr);
  }

  // Moves the clock (real time, not game time) on without stepping frames.
  void Wait(double seconds) { clock.Advance(std::chrono::duration<double>(seconds)); }
  IAPManager& Store() { return IAPManager::Instance(); }
  AdsManager& Ads() { return AdsManager::Instance(); }
  bool StoreReady() {
    return app.StepUntil([this] { return Store().IsStoreInitialized; }, 200);
  }

  platform::FakeClock clock;
  platform::HeadlessPresenter presenter;
  std::unique_ptr<platform::PlatformServices> services;
  HeadlessApp app;
  PopupManager* popups = nullptr;
};

}  // namespace plumvale::test
