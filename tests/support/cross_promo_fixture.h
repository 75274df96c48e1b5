// plumvale-server with a promotion folder on a loopback port, and an app run whose promotion and
// analytics hosts point at it: what the game asked for and reported is what the server stored.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/analytics/analytics_run.h"
#include "core/analytics/app_event_manager.h"
#include "core/analytics/app_event_mgr.h"
#include "platform/render/bitmap.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "server/game_server.h"
#include "server/sqlite_storage.h"
#include "services/crosspromo/cross_promotion_manager.h"
#include "support/temp_dir.h"

namespace plumvale::test {

// The member order matters: Options(folder) reads folder while server is being built, and server
// uses storage, so it is declared last and destroyed first.
struct PromoServer {
  explicit PromoServer(const std::filesystem::path& dir)
      : folder(dir / "xpromo"),
        storage((dir / "server.sqlite").string()),
        server(storage, Options(folder)) {
    // Makes folder and media in one call. SetList and PutMedia need both, because an ofstream does
    // not create missing directories.
    std::filesystem::create_directories(folder / "media");
    server.Start();
  }
  static plumvale::server::GameServerOptions Options(const std::filesystem::path& folder) {
    plumvale::server::GameServerOptions o;
    o.xpromoDir = folder.string();
    return o;
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }
  std::string Media(const std::string& name) const {
    return Host() + "/mobile_xpromo/media/" + name;
  }
  void SetList(const std::string& text) const {
    // The temporary stream truncates the file and closes at the end of the statement, so a second
    // call replaces the list and the text is on disk on return.
    std::ofstream(folder / "list.json", std::ios::binary) << text;
  }
  void PutMedia(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / "media" / name, std::ios::binary) << bytes;
  }
  int MediaRequests(const std::string& name) {
    int n = 0;
    // Counts exact matches of the stored report text, so two requests for icon.png give 2 and a
    // name nobody asked for gives 0.
    for (const auto& r : storage.Reports("xpromo_media")) n += r == name ? 1 : 0;
    return n;
  }
  std::vector<nlohmann::json> ListRequests() {
    std::vector<nlohmann::json> out;
    for (const auto& r : storage.Reports("xpromo_list")) out.push_back(nlohmann::json::parse(r));
    return out;
  }
  // (name, {key: value}) of every analytics event but the session start.
  std::vector<std::pair<std::string, nlohmann::json>> Events() {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& body : storage.Reports("appevent")) {
      const auto e = nlohmann::json::parse(body);
      if (e.at("ev_name") == "session_start") continue;
      nlohmann::json flat = nlohmann::json::object();
      // Flattens the parameter list into one object. A null string_value means the number is
      // taken: key "level" with string_value null and numeric_value 3 becomes {"level": 3}. If a
      // key repeats, the last value stays.
      for (const auto& p : e.at("params"))
        flat[p.at("key").get<std::string>()] =
            p.at("string_value").is_null() ? p.at("numeric_value") : p.at("string_value");
      out.emplace_back(e.at("ev_name"), flat);
    }
    return out;
  }

  std::filesystem::path folder;
  plumvale::server::SqliteStorage storage;
  plumvale::server::GameServer server;
};

// A PNG of w x h in one colour.
inline std::string PngBytes(int w, int h, const std::filesystem::path& scratch) {
  platform::Bitmap bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap.Set(x, y, platform::Color32(200, 90, 140, 255));
  // The picture goes through the same file name on each call, so its bytes are read back before
  // returning and callers keep the string, not the file.
  const auto file = scratch / "picture.png";
  bitmap.WritePng(file.string());
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lobby's object that the promotion's downloads run on.
class PromoRunner : public platform::Component {};

class CrossPromoTest : public ::testing::Test {
 protected:
  // The server is already started when server_ is built, so its port is known by the time run_
  // takes Host() and WithPromo adds the promotion host.
  explicit CrossPromoTest(std::map<std::string, std::string> env = {})
      : server_(dir_.path()), run_(dir_ / "data", server_.Host(), WithPromo(std::move(env))) {
    // The manager is a singleton that outlives a test, so it is reset here and again in the
    // destructor to keep one test's promotions out of the next.
    CrossPromotionManager::Instance().Reset();
    AppEventManager::Instance().Initialize();
    run_.App().BuildScene("Lobby", [this](platform::Scene&) {
      // The scene owns this object; runner_ is a plain pointer to it, valid while the scene lives,
      // and LobbyStart passes it to the manager.
      runner_ = platform::GameObject::Create("SceneLobby")->AddComponent<PromoRunner>();
    });
    run_.Step();
    server_.PutMedia("icon.png", PngBytes(64, 64, dir_.path()));
    server_.PutMedia("banner.png", PngBytes(300, 150, dir_.path()));
    server_.PutMedia("clip.mp4", std::string(4096, 'v'));
  }
  // A destructor's body runs before the members are destroyed, so the manager is reset while the
  // app run and the server still exist.
  ~CrossPromoTest() override { CrossPromotionManager::Instance().Reset(); }

  std::map<std::string, std::string> WithPromo(std::map<std::string, std::string> env) {
    // Replaces a promotion host the test passed in env; its other entries are kept.
    env["PLUMVALE_XPROMO_HOST"] = server_.Host();
    return env;
  }

  // A reply of one promotion; the video only when a name is given.
  std::string Reply(const std::string& video = "clip.mp4", const std::string& app = "PB") const {
    nlohmann::json entry = {{"destination_app", app},
                            {"store_url", "https://store.example/apps/" + app},
                            {"icon_url", server_.Media("icon.png")},
                            {"image_url", server_.Media("banner.png")}};
    // An empty name leaves the video_url key out altogether instead of sending an empty address.
    if (!video.empty()) entry["video_url"] = server_.Media(video);
    return nlohmann::json::array({entry}).dump();
  }

  // A lobby start, stepped until the list, both pictures and the video download are done.
  void LobbyStart() {
    CrossPromotionManager::Instance().Initialize(runner_);
    for (int i = 0; i < 5; ++i) run_.Step();
  }

  std::vector<std::pair<std::string, nlohmann::json>> SentEvents() {
    using Kestrum::AppEvent::AppEventMgr;
    // Waits for an empty queue and for no send in progress before the server's store is read.
    // EXPECT is used because ASSERT cannot return from a function with a result; on a timeout the
    // test fails but still gets the events stored so far.
    EXPECT_TRUE(run_.StepUntil([] {
      return AppEventMgr::Instance().Queue().empty() && !AppEventMgr::Instance().IsSending();
    }));
    return server_.Events();
  }

  CrossPromotionManager& Promo() { return CrossPromotionManager::Instance(); }

  // Declared in order of need: server_ puts its files in dir_, and run_ needs dir_ and the
  // server's address. Destruction runs the other way, so the folder goes last.
  TempDir dir_;
  PromoServer server_;
  AnalyticsRun run_;
  PromoRunner* runner_ = nullptr;
};

}  // namespace plumvale::test
