// plumvale-server under load on loopback, on both of its databases (a SQLite file, and a
// PostgreSQL server this program starts in a temporary folder with its durable defaults):
//
// - BM_Server/<db>/<slow sockets>: 256 clients on keep-alive connections, each sending the
//   game's commands in turn (version check, resume, level start, notices, progress load and
//   save), with or without 64 slow sockets held open beside them (half stopped in the middle of
//   a request line, half sending a byte of it every half second, each reopened once the server
//   drops it). Reports requests per second and the 50th and 99th percentile latency.
// - BM_ProgressSave/<db>/<commit>: one progress save after another, committed fast (survives a
//   killed process) or durably (survives power loss, the server's setting): the cost per save.
//
// Without PostgreSQL's programs the PostgreSQL cases are skipped with the reason.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "level/level_table_loader.h"
#include "server/game_server.h"
#include "server/sql_storage.h"
#include "support/postgres_cluster.h"
#include "support/raw_socket.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using plumvale::server::CommitKind;
using plumvale::server::SqlDatabase;
using plumvale::server::SqlStorage;

constexpr int CLIENTS = 256;
constexpr int COMMANDS_PER_CLIENT = 40;
constexpr int SLOW_SOCKETS = 64;

enum Db { SQLITE = 0, POSTGRES = 1 };

plumvale::test::TempDir& Folder() {
  static plumvale::test::TempDir folder;
  return folder;
}

// A new database of the kind; empty when it cannot be had (why says so).
std::string NewDatabase(Db db, std::string* why) {
  static int n = 0;
  if (db == SQLITE) return (Folder() / ("bench" + std::to_string(++n) + ".sqlite")).string();
  static std::unique_ptr<plumvale::test::PostgresCluster> cluster;
  static std::string failure;
  if (!cluster && failure.empty()) {
    cluster = plumvale::test::PostgresCluster::Start(true, &failure);
    if (!cluster && failure.empty()) failure = "PostgreSQL did not start";
  }
  if (!cluster) {
    *why = failure;
    return {};
  }
  return cluster->NewDatabase();
}

// 64 sockets that hold connections the way slow clients do, for as long as the object lives.
class SlowSockets {
 public:
  explicit SlowSockets(int port) {
    thread_ = std::thread([this, port] {
      auto open = [port](int i) {
        plumvale::test::RawSocket s(port);
        s.Send(i % 2 == 0 ? "POST /plum_vale/game_data HT" : "P");
        return s;
      };
      std::vector<plumvale::test::RawSocket> sockets;
      for (int i = 0; i < SLOW_SOCKETS; ++i) sockets.push_back(open(i));
      ready_ = true;
      while (!done_) {
        for (int i = 0; i < SLOW_SOCKETS; ++i) {
          if (i % 2 == 1) sockets[i].Send("x");
          if (sockets[i].ClosedByServer(0ms)) sockets[i] = open(i);
        }
        std::this_thread::sleep_for(500ms);
      }
    });
    while (!ready_) std::this_thread::sleep_for(1ms);
  }
  ~SlowSockets() {
    done_ = true;
    thread_.join();
  }

 private:
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> done_{false};
};

// One client's run of the game's commands; the latency of each, or false on a failed one.
bool RunClient(int port, int c, std::vector<double>& latencies) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  // As the game's HTTP client (libcurl) does: no Nagle delay on small requests.
  client.set_tcp_nodelay(true);
  client.set_read_timeout(30, 0);
  const std::string device = "bench-device-" + std::to_string(c);
  const std::string key = "&access_token=" + std::string(64, 'a' + c % 6) + std::to_string(c);
  const std::string id = "device_id=" + device;
  for (int i = 0; i < COMMANDS_PER_CLIENT; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto form = [&](const char* command, const std::string& fields) {
      return client.Post((std::string("/plum_vale/") + command).c_str(), fields,
                         "application/x-www-form-urlencoded");
    };
    auto reply = [&] {
      switch (i % 6) {
        case 0:
          return form("game_data", id + "&patch=1");
        case 1:
          return form("resume", id);
        case 2:
          return form("game_start", id + "&gid=" + std::to_string(1 + i % 45));
        case 3:
          return form("get_user_notice", id + key);
        case 4:
          return client.Post("/plum_vale/canvas/save",
                             R"({"device_id":")" + device + R"(","access_token":")" +
                                 key.substr(14) + R"(","user_data":{"gid":)" + std::to_string(i) +
                                 R"(,"coin":500}})",
                             "application/json");
        default:
          return form("canvas/load", id + key);
      }
    }();
    const auto t1 = std::chrono::steady_clock::now();
    if (!reply || reply->status != 200) return false;
    latencies.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return true;
}

// A storage on a new database of the benchmark's first argument, or none (the benchmark is
// skipped with the reason).
std::unique_ptr<SqlStorage> OpenStorage(benchmark::State& state, int connections) {
  std::string why;
  const std::string where = NewDatabase(static_cast<Db>(state.range(0)), &why);
  if (where.empty()) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  return std::make_unique<SqlStorage>(SqlDatabase::Open(where, connections));
}

void BM_Server(benchmark::State& state) {
  const bool slow = state.range(1) != 0;
  auto opened = OpenStorage(state, 16);
  if (!opened) return;
  SqlStorage& storage = *opened;
  plumvale::server::SeedFromTableDir(storage, plumvale::SourceTableDir().string());
  plumvale::server::GameServerOptions options;
  // The slow sockets come from the clients' own address: only the workers and the time-outs
  // stand between them and the other clients.
  options.connections.maxPerPeer = 0;
  options.housekeepingMinutes = 0;
  plumvale::server::GameServer server(storage, options);
  if (!server.Start()) {
    state.SkipWithError(server.Error().c_str());
    return;
  }
  std::unique_ptr<SlowSockets> slowSockets;
  if (slow) slowSockets = std::make_unique<SlowSockets>(server.Port());
  std::vector<double> latencies;
  double seconds = 0;
  bool failed = false;
  for (auto _ : state) {
    std::vector<std::vector<double>> perClient(CLIENTS);
    std::vector<char> ok(CLIENTS, 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < CLIENTS; ++c)
      threads.emplace_back([&, c] { ok[c] = RunClient(server.Port(), c, perClient[c]); });
    for (auto& t : threads) t.join();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int c = 0; c < CLIENTS; ++c) {
      failed = failed || !ok[c];
      latencies.insert(latencies.end(), perClient[c].begin(), perClient[c].end());
    }
  }
  slowSockets.reset();
  server.Stop();
  if (failed || latencies.empty()) {
    state.SkipWithError("some commands failed");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["req_per_s"] = static_cast<double>(latencies.size()) / seconds;
  state.counters["p50_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_Server)
    ->ArgNames({"db", "slow"})
    ->Args({SQLITE, 0})
    ->Args({SQLITE, SLOW_SOCKETS})
    ->Args({POSTGRES, 0})
    ->Args({POSTGRES, SLOW_SOCKETS})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ProgressSave(benchmark::State& state) {
  auto opened = OpenStorage(state, 1);
  if (!opened) return;
  SqlStorage& storage = *opened;
  storage.saveCommit = state.range(1) != 0 ? CommitKind::Durable : CommitKind::Fast;
  nlohmann::json progress = {{"gid", 31}, {"coin", 1200}, {"booster_1", 3}};
  int n = 0;
  // The time per iteration is the cost of one save. Each save changes the record: a row written
  // again unchanged writes nothing, and so syncs nothing.
  for (auto _ : state) {
    progress["coin"] = ++n;
    storage.SaveUserData("bench-device-" + std::to_string(n % 64), progress);
  }
}
BENCHMARK(BM_ProgressSave)
    ->ArgNames({"db", "durable"})
    ->Args({SQLITE, 0})
    ->Args({SQLITE, 1})
    ->Args({POSTGRES, 0})
    ->Args({POSTGRES, 1})
    ->MinTime(1.0)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
