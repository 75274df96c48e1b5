// What plumvale-server refuses: a device's own data without the device's secret, editor saves
// without the editor token, a port another server holds.
#include "server_backends.h"

namespace servertest {
namespace {

class ServerRefusalsTest : public BackendTest {};

TEST_P(ServerRefusalsTest, ProgressNeedsTheDeviceSecretAndEditorSavesTheToken) {
  auto s = Serve();
  httplib::Client client("127.0.0.1", s.server->Port());
  client.set_tcp_nodelay(true);
  const std::string secret(64, '9');
  const std::string save = R"({"device_id":"dev1","user_data":{"gid":9,"coin":40}})";
  // No secret, or one too short to be a device's own: nothing is kept.
  for (const char* token : {"", "short"}) {
    SCOPED_TRACE(token);
    auto body = nlohmann::json::parse(save);
    if (*token) body["access_token"] = token;
    auto refused = client.Post("/plum_vale/canvas/save", body.dump(), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(nlohmann::json::parse(refused->body).at("result"), "refused");
  }
  auto withSecret = nlohmann::json::parse(save);
  withSecret["access_token"] = secret;
  auto saved = client.Post("/plum_vale/canvas/save", withSecret.dump(), "application/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  auto loaded = Post(s.server->Port(), "canvas/load", "device_id=dev1&access_token=" + secret);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Body(loaded).at("f_USER_DATA").at("coin"), 40);
  // Another secret for the same device is not its own.
  auto other =
      Post(s.server->Port(), "canvas/load", "device_id=dev1&access_token=" + std::string(64, '8'));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 403);

  struct Case {
    const char* token;
    int status;
  };
  for (Case c : {Case{"", 403}, Case{"wrong", 403}, Case{"editor-secret", 200}}) {
    SCOPED_TRACE(c.token);
    auto r = Post(s.server->Port(), "save_game?is_mobile=m",
                  std::string("gid=46&move_count=20&access_token=") + c.token);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
  }
  EXPECT_EQ(s.storage->LevelRows(46).size(), 1u);
}

PLUMVALE_ON_BOTH_BACKENDS(ServerRefusalsTest);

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
}  // namespace servertest
