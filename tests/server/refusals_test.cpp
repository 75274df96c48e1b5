// What plumvale-server refuses: progress without the device's secret, editor saves without the
// editor token.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "../core/net/server_session.h"

namespace {

TEST(ServerRefusals, ProgressNeedsTheDeviceSecretAndEditorSavesTheToken) {
  nettest::TempFolder folder;
  nettest::RealServer real(folder.path() / "server.sqlite");
  httplib::Client client("127.0.0.1", real.server.Port());
  auto first = client.Post("/plum_vale/game_data", "device_id=dev1&patch=1",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(first);
  const std::string secret = nlohmann::json::parse(first->body).at("device_secret");

  const std::string save = R"({"device_id":"dev1","user_data":{"gid":9,"coin":40}})";
  auto refused = client.Post("/plum_vale/canvas/save", save, "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_EQ(nlohmann::json::parse(refused->body).at("result"), "refused");

  auto withSecret = nlohmann::json::parse(save);
  withSecret["access_token"] = secret;
  auto saved = client.Post("/plum_vale/canvas/save", withSecret.dump(), "application/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  auto loaded = client.Post("/plum_vale/canvas/load", "device_id=dev1&access_token=" + secret,
                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(nlohmann::json::parse(loaded->body).at("f_USER_DATA").at("coin"), 40);

  struct Case {
    const char* token;
    int status;
  };
  for (Case c : {Case{"", 403}, Case{"wrong", 403}, Case{"editor-secret", 200}}) {
    SCOPED_TRACE(c.token);
    auto r = client.Post("/plum_vale/save_game?is_mobile=m",
                         std::string("gid=46&move_count=20&access_token=") + c.token,
                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
  }
  EXPECT_EQ(real.storage.LevelRows(46).size(), 1u);
}

// A second server on a port in use is refused: sharing it would split the first one's requests.
TEST(ServerRefusals, APortInUseIsNotShared) {
  nettest::TempFolder folder;
  nettest::RealServer real(folder.path() / "server.sqlite");
  plumvale::server::SqliteStorage storage((folder.path() / "second.sqlite").string());
  plumvale::server::GameServerOptions options = nettest::RealServer::Options();
  options.port = real.server.Port();
  plumvale::server::GameServer second(storage, options);
  EXPECT_FALSE(second.Start());
  second.Stop();
}

}  // namespace
