// What requests can make the server keep is bounded: a device id alone makes no row, one device
// adds only so many rows a day, and devices that never came back and old reports are forgotten
// (a device's progress never is).
#include "server_backends.h"

namespace servertest {
namespace {

class StorageGrowthTest : public BackendTest {};

TEST_P(StorageGrowthTest, RequestsWithMadeUpDeviceIdsMakeNoDeviceRows) {
  auto s = Serve();
  httplib::Client client("127.0.0.1", s.server->Port());
  client.set_tcp_nodelay(true);
  client.set_keep_alive(true);
  for (int i = 0; i < 300; ++i) {
    const std::string id = "random-" + std::to_string(i);
    for (const char* command : {"game_data", "m_json_lang.php", "resume"}) {
      auto r = client.Post((std::string("/plum_vale/") + command).c_str(),
                           "device_id=" + id + "&patch=1", "application/x-www-form-urlencoded");
      ASSERT_TRUE(r);
    }
  }
  EXPECT_EQ(s.storage->DeviceCount(), 0);
  EXPECT_EQ(s.storage->CountEvents("resume", std::nullopt), 300);
}

TEST_P(StorageGrowthTest, ADeviceAddsOnlyItsRowsForTheDay) {
  auto s = Serve();
  auto limits = s.storage->Limits();
  limits.deviceRowsPerDay = 20;
  s.storage->SetLimits(limits);
  const int port = s.server->Port();
  int taken = 0;
  for (int i = 0; i < 15; ++i) {
    auto r = Post(port, "game_start", "device_id=busy&gid=3");
    ASSERT_TRUE(r);
    taken += r->status == 200;
  }
  httplib::Client client("127.0.0.1", port);
  client.set_tcp_nodelay(true);
  const httplib::Headers keys = {{"x-api-key", "k"}};
  for (int i = 0; i < 10; ++i) {
    auto r = client.Put("/api/appevent", keys,
                        R"({"ev_name":"lv_start","user_id":"","p_user_id":"busy","params":{}})",
                        "application/json");
    ASSERT_TRUE(r);
    taken += r->status == 200;
  }
  EXPECT_EQ(taken, 20);
  EXPECT_EQ(s.storage->CountEvents("game_start", 3), 15);
  EXPECT_EQ(s.storage->Reports("appevent").size(), 5u);
  // Another device is not held back by it.
  auto other = Post(port, "game_start", "device_id=calm&gid=3");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
  // The next day the device has its rows again.
  std::int64_t now = 2'000'000'000;
  auto clock = s.storage->clock.Replace([&now] { return now; });
  EXPECT_TRUE(s.storage->RecordEvent("busy", "game_start", 3));
}

TEST_P(StorageGrowthTest, HousekeepingForgetsWhatIsPastKeepingButNeverProgress) {
  auto s = Serve();
  std::int64_t now = 1'800'000'000;
  auto clock = s.storage->clock.Replace([&now] { return now; });
  const int port = s.server->Port();
  const std::string key(64, '4');
  ASSERT_TRUE(Post(port, "get_user_notice", "device_id=passing&access_token=" + key));
  const nlohmann::json save = {
      {"device_id", "player"}, {"access_token", key}, {"user_data", {{"gid", 40}}}};
  ASSERT_TRUE(Client(port).Post("/plum_vale/canvas/save", save.dump(), "application/json"));
  ASSERT_TRUE(Post(port, "resume", "device_id=passing"));
  ASSERT_TRUE(s.storage->StoreReport("crash", "{}", "passing"));
  ASSERT_TRUE(Post(port, "save_game?is_mobile=m",
                   "gid=3&move_count=9&access_token=editor-secret&save_chain=left&chain_step=1"));
  EXPECT_EQ(s.storage->DeviceCount(), 2);

  // A day later nothing is old enough.
  now += 24 * 3600;
  auto removed = s.storage->Housekeep();
  EXPECT_EQ(removed.devices + removed.events + removed.reports, 0);
  EXPECT_EQ(removed.chains, 1);  // the save chain left half-way is past its ten minutes
  EXPECT_EQ(s.storage->PendingChains(), 0);

  // Past every limit: the device that stored nothing goes, the player stays.
  now += static_cast<std::int64_t>(s.storage->Limits().keepReportsDays) * 24 * 3600;
  removed = s.storage->Housekeep();
  EXPECT_EQ(removed.devices, 1);
  EXPECT_EQ(removed.events, 1);
  EXPECT_EQ(removed.reports, 1);
  EXPECT_EQ(s.storage->DeviceCount(), 1);
  EXPECT_EQ(s.storage->LoadUserData("player")->at("gid"), 40);
  auto load = Post(port, "canvas/load", "device_id=player&access_token=" + key);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->status, 200);
}

// The server runs the housekeeping itself, at its start and then every so often.
TEST_P(StorageGrowthTest, TheServerHousekeepsOnItsOwn) {
  const std::string db = NewDatabase();
  {
    auto storage = Open(db);
    storage->clock.Set([] { return std::int64_t{1'500'000'000}; });
    ASSERT_TRUE(storage->StoreReport("crash", "{}", "old-device"));
  }
  auto options = Options();
  options.housekeepingMinutes = 60;
  auto s = Serve(options, db);
  for (int i = 0; i < 200 && !s.storage->Reports("crash").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(s.storage->Reports("crash").empty());
}

PLUMVALE_ON_BOTH_BACKENDS(StorageGrowthTest);

}  // namespace
}  // namespace servertest
