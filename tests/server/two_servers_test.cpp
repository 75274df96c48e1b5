// Two plumvale-server processes on one database, as behind a load balancer: what one stores the
// other serves, a device registered through one is known to the other, and an editor save begun
// on one ends on the other.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server_backends.h"
#include "support/child_process.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;

// plumvale-server as its own process on a free port.
class ServerProcess {
 public:
  ServerProcess(const std::string& db, const std::filesystem::path& log) : log_(log) {
    plumvale::test::ChildOptions o;
    o.argv = {PLUMVALE_SERVER_BINARY,
              "--db",
              db,
              "--port",
              "0",
              "--tables",
              plumvale::SourceTableDir().string(),
              "--housekeeping-minutes",
              "0"};
    o.extraEnv = {"PLUMVALE_EDITOR_TOKEN=editor-secret"};
    o.outputFile = log.string();
    process_ = std::make_unique<plumvale::test::ChildProcess>(o);
    // It says its address once it listens.
    const std::string marker = "listening on http://127.0.0.1:";
    for (auto until = std::chrono::steady_clock::now() + 30s;
         port_ == 0 && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(20ms)) {
      const std::string text = Output();
      if (auto at = text.find(marker); at != std::string::npos)
        port_ = std::atoi(text.c_str() + at + marker.size());
    }
  }
  ~ServerProcess() { process_->Stop(SIGTERM); }
  int Port() const { return port_; }
  std::string Output() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path log_;
  std::unique_ptr<plumvale::test::ChildProcess> process_;
  int port_ = 0;
};

class TwoServersTest : public BackendTest {};

TEST_P(TwoServersTest, TwoServersOnOneDatabaseServeAsOne) {
  const std::string db = NewDatabase();
  ServerProcess a(db, folder_.path() / "a.log");
  ASSERT_GT(a.Port(), 0) << a.Output();
  ServerProcess b(db, folder_.path() / "b.log");
  ASSERT_GT(b.Port(), 0) << b.Output();

  // A progress save through one is read back through the other.
  const std::string secret(64, 'f');
  const nlohmann::json save = {{"device_id", "dev-two"},
                               {"access_token", secret},
                               {"user_data", {{"gid", 23}, {"coin", 410}}}};
  auto saved = Client(a.Port()).Post("/plum_vale/canvas/save", save.dump(), "application/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  auto loaded = Post(b.Port(), "canvas/load", "device_id=dev-two&access_token=" + secret);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Body(loaded)["f_USER_DATA"]["coin"], 410);
  // The device's secret registered through the first holds on the second.
  auto stranger =
      Post(b.Port(), "canvas/load", "device_id=dev-two&access_token=" + std::string(64, '0'));
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->status, 403);

  // An editor save begun on one server and ended on the other.
  const std::string chain = "&access_token=editor-secret&save_chain=two";
  auto first = Post(a.Port(), "save_game?is_mobile=m",
                    "gid=46&move_count=17&map_count=1" + chain + "&chain_step=1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  auto last = Post(b.Port(), "save_map?is_mobile=m",
                   "gid=46&mid=0&board_data=TWO" + chain + "&chain_step=2&chain_end=1");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->status, 200);
  for (int port : {a.Port(), b.Port()}) {
    auto level = Post(port, "load_game?is_mobile=m", "gid=46");
    ASSERT_TRUE(level);
    ASSERT_EQ(Body(level)["game"].size(), 1u);
    EXPECT_EQ(Body(level)["game"][0]["move_count"], 17);
    auto map = Post(port, "load_map?is_mobile=m", "gid=46");
    ASSERT_TRUE(map);
    EXPECT_EQ(Body(map)["map"][0]["board_data"], "TWO");
  }
  // Both report the same table versions, the bump of the save included.
  auto versionsA = Body(Post(a.Port(), "game_data", "device_id=d&patch=1"));
  auto versionsB = Body(Post(b.Port(), "game_data", "device_id=d&patch=1"));
  EXPECT_EQ(versionsA["m_DATA_VERSION"], versionsB["m_DATA_VERSION"]);
  EXPECT_EQ(versionsA["m_DATA_VERSION"][2]["table_version"], 2);
}

PLUMVALE_ON_BOTH_BACKENDS(TwoServersTest);

}  // namespace
}  // namespace servertest
