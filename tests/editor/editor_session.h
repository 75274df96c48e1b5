#pragma once
// The editor against a real plumvale-server: a proxy in front of the server that keeps the form
// fields of every editor command and can refuse one of them (without passing it on), and the
// editor scene built headless on a game run.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../core/net/server_session.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_top_menu.h"
#include "editor/scene_map_tool.h"
#include "level/map_data.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/loopback_server.h"
#include "ui/ui_manager.h"

namespace editortest {

using Fields = std::map<std::string, std::string>;

struct Seen {
  std::string command;
  Fields fields;
  std::string Field(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string("-") : it->second;
  }
};

class EditorProxy {
 public:
  explicit EditorProxy(int upstreamPort) : proxy_(upstreamPort) {
    proxy_.server.Post(
        R"(/plum_vale/([a-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
          Seen seen{std::string(req.matches[1]), {}};
          httplib::Params params;
          httplib::detail::parse_query_text(req.body, params);
          for (const auto& [k, v] : params) seen.fields[k] = v;
          bool refuse = false;
          int write = 0;
          {
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
            if (seen.command == "save_game" || seen.command == "save_map") write = ++writes_;
            if (write != 0 && write == failWrite) refuse = true;
          }
          if (write != 0 && beforeWrite) beforeWrite(write);
          if (refuse) {
            res.status = 500;
            res.set_content(R"({"error":500,"result":"refused"})", "application/json");
            return;
          }
          proxy_.ForwardPost(req, res, req.path + "?is_mobile=m");
        });
    proxy_.Start();
  }
  ~EditorProxy() { proxy_.Stop(); }
  std::string BaseUrl() const { return proxy_.Url("/"); }
  std::vector<Seen> Take() {
    std::lock_guard lock(mutex_);
    std::vector<Seen> out;
    out.swap(seen_);
    writes_ = 0;
    return out;
  }
  // The n-th save_game or save_map from the last Take (1 = the first) is refused; 0 none.
  std::atomic<int> failWrite = 0;
  // Runs before the n-th write goes on to the server (1 = the first since the last Take).
  std::function<void(int)> beforeWrite;

 private:
  plumvale::test::LoopbackProxy proxy_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
  int writes_ = 0;
};

inline nlohmann::json Level(int gid, int mode, int mapCount, int resLevel = 0) {
  return {{"ab_test", "a"},     {"arrival_time", 0},   {"collect_data", "N1:10"},
          {"game_mode", mode},  {"gid", gid},          {"map_count", mapCount},
          {"map_mode", ""},     {"move_count", 20},    {"res_level", resLevel},
          {"res_star", 0},      {"star_point_1", 100}, {"star_point_2", 200},
          {"star_point_3", 300}};
}

// One sub-board row: the packed level 1's board under another level id.
inline nlohmann::json Map(plumvale::server::SqliteStorage& storage, int gid, int mid) {
  nlohmann::json row = storage.MapRows(1).at(0);
  row["gid"] = gid;
  row["mid"] = mid;
  return row;
}

// The editor on a game run against the proxy, after its first load.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PLUMVALE_EDITOR_TOKEN", "editor-secret", 1);
    real_ = std::make_unique<nettest::RealServer>(folder_.path() / "server.sqlite");
    Seed(real_->storage);
    proxy_ = std::make_unique<EditorProxy>(real_->server.Port());
    run_ = std::make_unique<nettest::GameRun>(folder_.path() / "data", proxy_->BaseUrl());
    quillon::gw::maptool::BuildMapToolSceneObjects();
  }
  void TearDown() override {
    run_.reset();
    proxy_.reset();
    real_.reset();
    plumvale::MapData::main.reset();
    unsetenv("PLUMVALE_EDITOR_TOKEN");
  }
  // The rows the tests add to the packed levels 1 to 10.
  virtual void Seed(plumvale::server::SqliteStorage& storage) {
    storage.SaveLevelRow(Level(46, 0, 3, 3));  // score goal, 3 boards, res_level 3
    for (int mid = 1; mid <= 3; ++mid) storage.SaveMapRow(Map(storage, 46, mid));
    storage.SaveLevelRow(Level(47, 2, 2));  // road goal, 2 boards
    for (int mid = 1; mid <= 2; ++mid) storage.SaveMapRow(Map(storage, 47, mid));
  }

  quillon::gw::maptool::MapToolManager& Manager() {
    return quillon::gw::maptool::MapToolManager::Instance();
  }
  quillon::gw::maptool::MapToolTopMenu& Top() { return *Manager().topMenu; }
  bool Idle() {
    return plumvale::UIManager::Instance().LoadingHolders() == 0 && !Top().ChainRunning() &&
           plumvale::NetworkManager::Instance().PendingCount() == 0;
  }
  bool StepUntilIdle() {
    run_->App().StepFrames(2);
    return run_->StepUntil([&] { return Idle(); });
  }
  bool Loaded() {
    return run_->StepUntil([&] {
      return Manager().LevelsLoaded() && Idle() && plumvale::MapData::main &&
             plumvale::MapData::main->gid > 0;
    });
  }
  // Opens a level through the lists, as the designer does.
  void Open(int gid) {
    const int episode = (gid - 1) / 45;
    Top().DropDownEpisode->SetValue(episode);
    Top().DropDownLevel->SetValue((gid - 1) % 45);
    if (plumvale::MapData::main->gid != gid) Top().ChangeLevel(gid);
    ASSERT_EQ(plumvale::MapData::main->gid, gid);
  }
  std::string Message() { return Manager().TextMessageLog->text; }

  nettest::TempFolder folder_;
  std::unique_ptr<nettest::RealServer> real_;
  std::unique_ptr<EditorProxy> proxy_;
  std::unique_ptr<nettest::GameRun> run_;
};

}  // namespace editortest
