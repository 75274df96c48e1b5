#pragma once
// All platform services in one place, built the same way by the app, headless runs and tests.
//
//   platform::PlatformServicesOptions options;
//   options.dataDirArgument = dataDirFromCommandLine;   // --data-dir
//   platform::PlatformServices services(std::move(options));
//   ... once per frame: services.Update();
//   ... on pause and quit: services.OnPause() / services.OnQuit();

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/device/device.h"
#include "platform/files/data_locations.h"
#include "platform/files/resources.h"
#include "platform/http/http_client.h"
#include "platform/http/reachability_monitor.h"
#include "platform/prefs/preferences.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/install_attribution.h"
#include "platform/services/service_presenter.h"
#include "platform/services/store_service.h"
#include "platform/settings/settings.h"

namespace platform {

struct PlatformServicesOptions {
  std::optional<std::filesystem::path> dataDirArgument;  // --data-dir
  std::optional<std::filesystem::path> assetsRoot;       // default Resources::DefaultRoot()
  std::optional<std::string> serverUrl;                  // --server, over the settings
  EnvReader env = ProcessEnv();
  const Clock* clock = nullptr;           // default: the system clock
  ServicePresenter* presenter = nullptr;  // default: a HeadlessPresenter from the settings
  bool inMemoryPreferences = false;       // tests that need no prefs file
  // The preference file's transactions run on its own thread (the app's frames never wait for a
  // disk sync); pause and quit wait for them.
  bool preferenceSavesInBackground = false;
  bool probeServer = true;      // follow the game server for the reachability status
  bool installSettings = true;  // make these settings Settings::Current()
};

class PlatformServices {
 public:
  explicit PlatformServices(PlatformServicesOptions options = {});
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  const DataLocations& Locations() const { return locations_; }
  const Resources& Packed() const { return *resources_; }
  const Settings& AppSettings() const { return settings_; }
  const Clock& AppClock() const { return *clock_; }
  Preferences& Prefs() { return *prefs_; }
  HttpClient& Http() { return *http_; }
  ReachabilityMonitor& Reachability() { return *reachability_; }
  Device& DeviceServices() { return *device_; }
  AdMediation& Ads() { return *ads_; }
  StoreService& Store() { return *store_; }
  InstallAttribution& Attribution() { return *attribution_; }
  ServicePresenter& Presenter() { return *presenter_; }

  // Once per frame from the app loop: network, reachability, cards, ads and store events.
  void Update();
  // Preferences reach disk at pause and quit.
  void OnPause();
  void OnQuit();

 private:
  DataLocations locations_;
  std::unique_ptr<Resources> resources_;
  Settings settings_;
  const Clock* clock_;
  std::unique_ptr<ServicePresenter> ownedPresenter_;
  ServicePresenter* presenter_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<ReachabilityMonitor> reachability_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<AdMediation> ads_;
  std::unique_ptr<StoreService> store_;
  std::unique_ptr<InstallAttribution> attribution_;
};

}  // namespace platform
