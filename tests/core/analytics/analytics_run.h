#pragma once
// One run of the app as the analytics client sees it: an engine, platform services on a data
// folder with the analytics host pointed at a local address, and stepping that waits for the
// network between frames.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/di/app_services.h"
#include "platform/http/http_client.h"
#include "platform/services/platform_services.h"
#include "server/game_server.h"
#include "server/sqlite_storage.h"
#include "support/headless_app.h"

namespace plumvale::test {

class AnalyticsRun {
 public:
  AnalyticsRun(const std::filesystem::path& dataDir, const std::string& analyticsHost,
               std::map<std::string, std::string> env = {}) {
    platform::PlatformServicesOptions options;
    options.dataDirArgument = dataDir;
    options.assetsRoot = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
    options.probeServer = false;
    options.inMemoryPreferences = true;
    env["PLUMVALE_ANALYTICS_HOST"] = analyticsHost;
    options.env = [env](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    services_ = std::make_unique<platform::PlatformServices>(std::move(options));
    AppServices::Bind(services_.get());
    app_.Engine().AddPhaseHook(platform::FramePhase::Input, [this] { services_->Update(); });
  }
  ~AnalyticsRun() { AppServices::Bind(nullptr); }

  // One frame, after the replies to what is in flight have come in (up to 5 s), so that game
  // time does not run on while the loopback network answers.
  void Step() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    services_->Http().Poll();
    while (services_->Http().Pending() > 0 && std::chrono::steady_clock::now() < until)
      services_->Http().Wait(0.01);
    app_.StepFrames(1);
  }
  // Steps until pred holds; false after maxFrames frames or 60 s of wall time.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 20000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; !pred(); ++i) {
      if (i >= maxFrames || std::chrono::steady_clock::now() > until) return false;
      Step();
    }
    return true;
  }
  double GameTime() { return app_.Engine().GetTime().time; }
  platform::PlatformServices& Services() { return *services_; }
  HeadlessApp& App() { return app_; }

 private:
  HeadlessApp app_;
  std::unique_ptr<platform::PlatformServices> services_;
};

// plumvale-server on a loopback port; what it stored is what the app reported.
struct LocalServer {
  explicit LocalServer(const std::filesystem::path& db, int port = 0)
      : storage(db.string()), server(storage, Options(port)) {
    // The kill test's runs, all one device, send more events than a device's rows for a day.
    plumvale::server::StorageLimits limits;
    limits.deviceRowsPerDay = 0;
    storage.SetLimits(limits);
    server.Start();
  }
  static plumvale::server::GameServerOptions Options(int port) {
    plumvale::server::GameServerOptions o;
    o.port = port;
    return o;
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    for (const auto& body : storage.Reports("appevent")) out.push_back(nlohmann::json::parse(body));
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& e : Events()) out.push_back(e.at("ev_name"));
    return out;
  }
  plumvale::server::SqliteStorage storage;
  plumvale::server::GameServer server;
};

}  // namespace plumvale::test
