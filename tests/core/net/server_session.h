#pragma once
// A real plumvale-server on a loopback port, a proxy in front of it that records what the game
// asks and can cut a table download short, and one game "start" at a time against them.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/crypto/cipher_keys.h"
#include "core/di/app_services.h"
#include "core/net/net_request_level_clear_rate_log.h"
#include "core/net/network_manager.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "flow/game_data_load_manager.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/services/platform_services.h"
#include "server/game_server.h"
#include "server/sqlite_storage.h"
#include "support/headless_app.h"
#include "support/loopback_server.h"

namespace nettest {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plumvale-net-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Forwards every command to the real server and keeps the form fields it saw.
class RecordingProxy {
 public:
  explicit RecordingProxy(int upstreamPort) : proxy_(upstreamPort) {
    proxy_.server.Post(
        R"(/plum_vale/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
          {
            std::lock_guard lock(mutex_);
            seen_.push_back({std::string(req.matches[1]), req.body});
          }
          const bool table =
              req.matches[1] == "game_data" && req.body.find("patch=0") != std::string::npos;
          if (proxy_.ForwardPost(req, res, req.path) && table && cutTables)
            plumvale::test::CutReplyHalfway(res);
        });
    proxy_.Start();
  }
  ~RecordingProxy() { proxy_.Stop(); }
  std::string BaseUrl() const { return proxy_.Url("/plum_vale/"); }
  // The data_info of every table download so far ("" entries are version checks).
  std::vector<std::string> TableRequests() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [cmd, body] : seen_) {
      if (cmd != "game_data" || body.find("patch=0") == std::string::npos) continue;
      auto fields = httplib::Params();
      httplib::detail::parse_query_text(body, fields);
      out.push_back(fields.count("data_info") ? fields.find("data_info")->second : "");
    }
    return out;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    seen_.clear();
  }
  std::atomic<bool> cutTables = false;

 private:
  plumvale::test::LoopbackProxy proxy_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> seen_;
};

struct RealServer {
  static plumvale::server::GameServerOptions Options() {
    plumvale::server::GameServerOptions o;
    o.editorToken = "editor-secret";
    return o;
  }
  explicit RealServer(const std::filesystem::path& db)
      : storage(db.string()), server(storage, Options()) {
    plumvale::server::SeedFromTableDir(storage, plumvale::SourceTableDir().string());
    server.Start();
  }
  plumvale::server::SqliteStorage storage;
  plumvale::server::GameServer server;
};

// One run of the game: engine, platform services on dataDir, the managers of the first scene.
class GameRun {
 public:
  GameRun(const std::filesystem::path& dataDir, const std::string& serverUrl, bool online = true) {
    Reset();
    platform::PlatformServicesOptions options;
    options.dataDirArgument = dataDir;
    options.assetsRoot = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
    options.serverUrl = serverUrl;
    options.probeServer = false;
    services_ = std::make_unique<platform::PlatformServices>(std::move(options));
    plumvale::AppServices::Bind(services_.get());
    quillon::InstallCipherKeys(services_->AppSettings());
    services_->Reachability().SetStatus(online ? platform::NetStatus::Verified
                                               : platform::NetStatus::Offline);
    app_.Engine().AddPhaseHook(platform::FramePhase::Input, [this] { services_->Update(); });
    plumvale::PlayerDataManager::Instance().LoadProfile();
  }
  ~GameRun() { plumvale::AppServices::Bind(nullptr); }
  static void Reset() {
    plumvale::MapData::dicServerGameData.clear();
    plumvale::MapData::dicArrayServerMapData.clear();
    plumvale::ServerDataTable::MAX_LEVEL = 1400;
    plumvale::PlayerDataManager::deviceID.clear();
  }

  // Steps frames (with real waits for the network) until pred holds or 10 s pass.
  bool StepUntil(const std::function<bool()>& pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > until) return false;
      services_->Http().Wait(0.005);
      app_.StepFrames(1);
    }
    return true;
  }
  // Runs the start's table check to its end.
  bool CheckTables() {
    auto& loader = plumvale::GameDataLoadManager::Instance();
    loader.StartLoadData();
    return StepUntil([&] { return !loader.IsLoading(); });
  }
  platform::PlatformServices& Services() { return *services_; }
  plumvale::test::HeadlessApp& App() { return app_; }

 private:
  plumvale::test::HeadlessApp app_;
  std::unique_ptr<platform::PlatformServices> services_;
};

}  // namespace nettest
