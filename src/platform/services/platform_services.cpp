/*
 * Builds the services in dependency order, drives them once per frame and writes out preferences
 * on pause, quit and destruction. The settings come first, because the default presenter, HTTP
 * client, adverts and store are configured from them; the presenter comes before the device,
 * advert and store services, which receive it. The clock and the presenter may belong to the
 * caller, and must then outlive this object.
 */
#include "platform/services/platform_services.h"

#include "platform/log/log.h"
#include "platform/services/headless_presenter.h"
#include "platform/settings/settings_keys.h"

namespace platform {

PlatformServices::PlatformServices(PlatformServicesOptions options)
    : locations_(DataLocations::Resolve(options.dataDirArgument, options.env)),
      resources_(
          std::make_unique<Resources>(options.assetsRoot.value_or(Resources::DefaultRoot()))),
      clock_(options.clock ? options.clock : &SystemClock::Instance()) {
  locations_.Ensure();
  settings_ = Settings::Load(*resources_, locations_, options.env);
  // Set before the settings are installed and before probing starts, so both see the override.
  if (options.serverUrl) settings_.Set(settings_keys::GAME_SERVER_URL, *options.serverUrl);
  if (options.installSettings) Settings::Install(settings_);

  // ownedPresenter_ stays empty when the caller supplies one; the rest of the code goes through
  // presenter_ in both cases.
  if (options.presenter) {
    presenter_ = options.presenter;
  } else {
    ownedPresenter_ = std::make_unique<HeadlessPresenter>(settings_);
    presenter_ = ownedPresenter_.get();
  }
  prefs_ = options.inMemoryPreferences
               ? Preferences::InMemory()
               : Preferences::OpenFile((locations_.dataFolder / "prefs.sqlite").string());
  if (options.preferenceSavesInBackground) prefs_->SaveInBackground();
  http_ = std::make_unique<HttpClient>(settings_.GetDouble(settings_keys::HTTP_TIMEOUT, 60.0));
  reachability_ = std::make_unique<ReachabilityMonitor>();
  // Without probing the monitor still exists, so Reachability() and Update() need no null check.
  if (options.probeServer) {
    reachability_->StartProbing(*http_, *clock_,
                                settings_.GetString(settings_keys::GAME_SERVER_URL),
                                settings_.GetDouble(settings_keys::REACHABILITY_INTERVAL, 30.0));
  }
  device_ = std::make_unique<Device>(locations_, presenter_, options.env);
  ads_ = std::make_unique<AdMediation>(*clock_, *presenter_, AdSimulation::FromSettings(settings_));
  store_ = std::make_unique<StoreService>(
      *clock_, *presenter_, StoreService::PricesFromSettings(settings_),
      settings_.GetDouble(settings_keys::STORE_INIT_SECONDS, 0.2));
  // The simulated store account sits beside the preferences but is not part of them, as a real
  // store's purchase history survives the app's own data.
  store_->SetAccountFile((locations_.dataFolder / "SimulatedStoreAccount.json").string());
  attribution_ =
      std::make_unique<InstallAttribution>(*clock_, locations_.dataFolder / "attribution.log");
}

PlatformServices::~PlatformServices() {
  if (prefs_) prefs_->FlushAndWait();
  // The monitor's probe lives in the client: stop it before the client goes.
  reachability_.reset();
}

void PlatformServices::Update() {
  http_->Poll();
  reachability_->Update();
  // The presenter runs before the store: a purchase answered here queues its result with no delay,
  // and store_->Update() delivers it in the same frame.
  presenter_->Update();
  ads_->Update();
  store_->Update();
}

void PlatformServices::OnPause() { prefs_->FlushAndWait(); }
void PlatformServices::OnQuit() { prefs_->FlushAndWait(); }

}  // namespace platform
