#pragma once
// The server's tests run on both of its databases: a SQLite file in the test's folder, and a
// database of the test's own on a PostgreSQL server this test program starts for itself. Without
// PostgreSQL's programs the PostgreSQL cases are skipped with the reason, and fail under CI=true.
//
//   class MyTest : public BackendTest {};
//   TEST_P(MyTest, Something) { auto served = Serve(); ... served.server->Port() ... }
//   PLUMVALE_ON_BOTH_BACKENDS(MyTest);

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../core/net/server_session.h"
#include "server/game_server.h"
#include "server/sql_storage.h"
#include "support/postgres_cluster.h"

namespace servertest {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The tests' server: the editor token of the editor tests; housekeeping only where a test asks
// for it (it reads the storage's clock, which some tests move).
inline plumvale::server::GameServerOptions Options() {
  auto o = nettest::RealServer::Options();
  o.housekeepingMinutes = 0;
  return o;
}

struct Served {
  std::unique_ptr<plumvale::server::SqlStorage> storage;
  std::unique_ptr<plumvale::server::GameServer> server;
  std::string where;  // the database, for a second server on it
};

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() != Backend::Postgres) return;
    std::string why;
    cluster_ = plumvale::test::PostgresCluster::Shared(&why);
    if (cluster_) return;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") FAIL() << why;
    GTEST_SKIP() << why;
  }

  // A database no other server or test uses.
  std::string NewDatabase() {
    static std::atomic<int> n{0};
    if (GetParam() == Backend::Postgres) return cluster_->NewDatabase();
    return (folder_.path() / ("server" + std::to_string(++n) + ".sqlite")).string();
  }
  static std::unique_ptr<plumvale::server::SqlStorage> Open(const std::string& where) {
    return std::make_unique<plumvale::server::SqlStorage>(
        plumvale::server::SqlDatabase::Open(where, 8));
  }
  // A started server on a database (a new one unless given), seeded from the packed tables.
  Served Serve(plumvale::server::GameServerOptions options = Options(), std::string where = {},
               bool seed = true) {
    Served s;
    s.where = where.empty() ? NewDatabase() : where;
    s.storage = Open(s.where);
    if (seed) plumvale::server::SeedFromTableDir(*s.storage, plumvale::SourceTableDir().string());
    s.server = std::make_unique<plumvale::server::GameServer>(*s.storage, options);
    EXPECT_TRUE(s.server->Start()) << s.server->Error();
    return s;
  }
  bool OnPostgres() const { return GetParam() == Backend::Postgres; }

  nettest::TempFolder folder_;
  plumvale::test::PostgresCluster* cluster_ = nullptr;
};

#define PLUMVALE_ON_BOTH_BACKENDS(Fixture)    \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture, \
                           ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName)

// A client as the game's: no delay on small requests (the server's delayed acknowledgements
// would hold every second write back otherwise).
inline httplib::Client Client(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(10, 0);
  return client;
}

// A form post to a server's command; the reply (or none).
inline httplib::Result Post(int port, const std::string& command, const std::string& form) {
  httplib::Client client("127.0.0.1", port);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(10, 0);
  return client.Post(("/plum_vale/" + command).c_str(), form, "application/x-www-form-urlencoded");
}

inline nlohmann::json Body(const httplib::Result& r) {
  return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
}

}  // namespace servertest
