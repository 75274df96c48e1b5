// A device's progress and notices on the server are its own: the device proves itself with a
// secret of its own making, which never travels back from the server and of which the server
// keeps only a hash. A stranger who knows a device's id (it is sent in clear in every form,
// analytics event and crash report) learns nothing and changes nothing; a lost reply or a reset
// server does not lock the device out.
#include <sqlite3.h>

#include <optional>

#include "core/net/net_request_user_cs_reward.h"
#include "core/net/net_request_user_data.h"
#include "server/device_keys.h"
#include "server_backends.h"
#include "support/loopback_server.h"

namespace servertest {
namespace {

using plumvale::NetworkManager;
using plumvale::PlayerDataManager;

class DeviceSecretTest : public BackendTest {
 protected:
  static bool Settle(nettest::GameRun& run) {
    return run.StepUntil([] { return NetworkManager::Instance().PendingCount() == 0; });
  }
  // The game saves its progress; the reply's status (0: none came).
  static long SaveProgress(nettest::GameRun& run, int level) {
    PlayerDataManager::Instance().CurrentLevelNo = level;
    long status = 0;
    plumvale::NetRequestSaveUserData::Request(
        [&](const plumvale::ResPacketBase*) { status = 200; },
        [&](const plumvale::NetFailure& f) { status = f.status != 0 ? f.status : -1; });
    EXPECT_TRUE(Settle(run));
    return status;
  }
};

TEST_P(DeviceSecretTest, AStrangerWhoKnowsADeviceIdGetsNeitherItsSecretNorItsProgress) {
  auto served = Serve();
  const int port = served.server->Port();
  nettest::GameRun run(folder_.path() / "data", served.server->BaseUrl());
  // The game's start: the table check, and the lobby's notice fetch.
  ASSERT_TRUE(run.CheckTables());
  plumvale::NetRequestUserCSReward::Request({});
  ASSERT_TRUE(Settle(run));
  const std::string device = PlayerDataManager::GetDeviceID();
  const std::string secret = PlayerDataManager::GetServerSecret();

  // Every command, under the device's id: no reply carries anything like a secret.
  std::string learnt;
  for (const char* command : {"resume", "game_data", "m_json_lang.php", "game_start",
                              "get_user_notice", "read_user_notice", "canvas/load"}) {
    SCOPED_TRACE(command);
    auto r = Post(port, command, "device_id=" + device + "&patch=1&gid=3&nid=1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body.find(secret), std::string::npos);
    const auto body = Body(r);
    if (body.is_object() && body.contains("device_secret")) learnt = body["device_secret"];
    EXPECT_EQ(learnt, "");
  }
  // With what it learnt, or a guess, the stranger can neither write nor read the progress.
  const std::string key = learnt.empty() ? std::string(64, '7') : learnt;
  const nlohmann::json forged = {
      {"device_id", device}, {"access_token", key}, {"user_data", {{"gid", 99}, {"coin", 999999}}}};
  httplib::Client client("127.0.0.1", port);
  client.set_tcp_nodelay(true);
  auto saved = client.Post("/plum_vale/canvas/save", forged.dump(), "application/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 403);
  auto read = Post(port, "canvas/load", "device_id=" + device + "&access_token=" + key);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 403);
  EXPECT_FALSE(served.storage->LoadUserData(device).has_value());

  // The device's own save goes through, and is the one stored.
  EXPECT_EQ(SaveProgress(run, 12), 200);
  ASSERT_TRUE(served.storage->LoadUserData(device).has_value());
  EXPECT_EQ(served.storage->LoadUserData(device)->at("gid"), 12);
}

TEST_P(DeviceSecretTest, ADeviceWhoseServerWasResetRegistersItsSecretAgain) {
  const auto data = folder_.path() / "data";
  std::string device;
  {
    auto first = Serve();
    nettest::GameRun run(data, first.server->BaseUrl());
    ASSERT_TRUE(run.CheckTables());
    EXPECT_EQ(SaveProgress(run, 5), 200);
    device = PlayerDataManager::GetDeviceID();
  }
  // The server starts again on an empty database: it knows the device no more.
  auto reset = Serve();
  nettest::GameRun run(data, reset.server->BaseUrl());
  ASSERT_TRUE(run.CheckTables());
  EXPECT_EQ(SaveProgress(run, 6), 200);
  ASSERT_TRUE(reset.storage->LoadUserData(device).has_value());
  EXPECT_EQ(reset.storage->LoadUserData(device)->at("gid"), 6);
}

// The reply to the device's first command of its own data is lost on the way: the device is
// not locked out, its next save goes through.
TEST_P(DeviceSecretTest, ALostFirstReplyDoesNotLockTheDeviceOut) {
  auto served = Serve();
  plumvale::test::LoopbackServer lossy;
  httplib::Client upstream("127.0.0.1", served.server->Port());
  upstream.set_tcp_nodelay(true);
  int forwarded = 0;
  lossy.server.Post(R"(/plum_vale/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
    auto reply =
        upstream.Post(req.path.c_str(), req.body, req.get_header_value("Content-Type").c_str());
    // The first progress save reaches the server; its reply does not reach the game.
    if (req.matches[1] == "canvas/save" && ++forwarded == 1) {
      res.status = 502;
      return;
    }
    res.status = reply ? reply->status : 502;
    if (reply) res.set_content(reply->body, "application/json");
  });
  lossy.Start();
  nettest::GameRun run(folder_.path() / "data", lossy.Url("/"));
  EXPECT_EQ(SaveProgress(run, 7), 502);
  EXPECT_EQ(SaveProgress(run, 8), 200);
  EXPECT_EQ(served.storage->LoadUserData(PlayerDataManager::GetDeviceID())->at("gid"), 8);
}

TEST_P(DeviceSecretTest, TheServerKeepsOnlyTheSecretsHash) {
  auto served = Serve();
  const std::string secret(64, 'c');
  auto r =
      Post(served.server->Port(), "get_user_notice", "device_id=dev-hash&access_token=" + secret);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  auto db = plumvale::server::SqlDatabase::Open(served.where, 1);
  auto c = db->Acquire();
  const auto rows = c->Exec("SELECT key_hash FROM device_keys WHERE device_id = 'dev-hash'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.Text(0, 0), plumvale::server::DeviceKeyHash(secret));
  EXPECT_NE(rows.Text(0, 0), secret);
  // A secret too short to be a device's own is never registered.
  auto weak = Post(served.server->Port(), "get_user_notice", "device_id=dev-weak&access_token=1");
  ASSERT_TRUE(weak);
  EXPECT_EQ(weak->status, 403);
  EXPECT_EQ(served.storage->DeviceCount(), 1);
}

PLUMVALE_ON_BOTH_BACKENDS(DeviceSecretTest);

// A file of the earlier server held every secret in clear, most of them handed to whoever named
// the device. Only those a device brought back were its own: they stay (as hashes), the rest go.
TEST(DeviceSecretUpgrade, AnEarlierFileKeepsOnlyTheSecretsDevicesBroughtBack) {
  nettest::TempFolder folder;
  const std::string path = (folder.path() / "old.sqlite").string();
  const std::string own(48, 'a');
  const std::string handedOut(48, 'b');
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE devices(device_id TEXT PRIMARY KEY, secret TEXT NOT NULL, confirmed "
        "INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE user_data(device_id TEXT PRIMARY KEY, data TEXT NOT NULL, updated "
        "INTEGER NOT NULL);"
        "CREATE TABLE reports(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, body TEXT NOT NULL, "
        "received_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
        "INSERT INTO devices VALUES ('own', '" +
        own + "', 1), ('handed', '" + handedOut +
        "', 0);"
        "INSERT INTO user_data VALUES ('own', '{\"gid\":31}', 0);"
        "INSERT INTO reports(kind, body) VALUES ('crash', '{}');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  plumvale::server::SqliteStorage storage(path);
  EXPECT_EQ(storage.DeviceCount(), 1);
  EXPECT_EQ(storage.CheckDeviceKey("own", plumvale::server::DeviceKeyHash(own)),
            plumvale::server::ServerStorage::DeviceKey::Matches);
  EXPECT_EQ(storage.LoadUserData("own")->at("gid"), 31);
  EXPECT_EQ(storage.Reports("crash").size(), 1u);
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find(handedOut), std::string::npos);
}

// A secret an earlier build kept from a server reply may have gone to anyone: the game makes
// its own instead of reusing it.
TEST(DeviceSecretUpgrade, TheGameDropsASecretTheServerHandedOut) {
  nettest::TempFolder folder;
  nettest::GameRun run(folder.path() / "data", "");
  run.Services().Prefs().SetString(PlayerDataManager::KEY_SERVER_SECRET, std::string(48, 'b'));
  const std::string secret = PlayerDataManager::GetServerSecret();
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_EQ(secret.find(std::string(48, 'b')), std::string::npos);
  EXPECT_FALSE(run.Services().Prefs().HasKey(PlayerDataManager::KEY_SERVER_SECRET));
  EXPECT_EQ(PlayerDataManager::GetServerSecret(), secret);
}

}  // namespace
}  // namespace servertest
