// plumvale-server under load on loopback: 1,000 game_start commands from 8 keep-alive
// connections against an SQLite file in WAL mode. Reports requests per second and the 99th
// percentile latency.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"
#include "server/sqlite_storage.h"

namespace {

constexpr int CONNECTIONS = 8;
constexpr int COMMANDS = 1000;

void BM_ServerGameStart(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plumvale-bench-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  {
    plumvale::server::SqliteStorage storage((folder / "server.sqlite").string());
    plumvale::server::GameServerOptions options;
    options.threads = CONNECTIONS;
    plumvale::server::GameServer server(storage, options);
    if (!server.Start()) {
      state.SkipWithError(server.Error().c_str());
      return;
    }
    std::vector<double> latencies;
    double seconds = 0;
    for (auto _ : state) {
      std::vector<std::vector<double>> perConnection(CONNECTIONS);
      const auto start = std::chrono::steady_clock::now();
      std::vector<std::thread> threads;
      for (int c = 0; c < CONNECTIONS; ++c) {
        threads.emplace_back([&, c] {
          httplib::Client client("127.0.0.1", server.Port());
          client.set_keep_alive(true);
          // As the game's HTTP client (libcurl) does: no Nagle delay on small requests.
          client.set_tcp_nodelay(true);
          const std::string device = "bench-device-" + std::to_string(c);
          for (int i = c; i < COMMANDS; i += CONNECTIONS) {
            const std::string body = "device_id=" + device + "&gid=" + std::to_string(1 + i % 45);
            const auto t0 = std::chrono::steady_clock::now();
            auto reply =
                client.Post("/plum_vale/game_start", body, "application/x-www-form-urlencoded");
            const auto t1 = std::chrono::steady_clock::now();
            if (!reply || reply->status != 200) return;
            perConnection[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
          }
        });
      }
      for (auto& t : threads) t.join();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      for (const auto& l : perConnection) latencies.insert(latencies.end(), l.begin(), l.end());
    }
    server.Stop();
    const std::size_t expected = static_cast<std::size_t>(COMMANDS) * state.iterations();
    if (latencies.size() != expected) {
      state.SkipWithError("some game_start commands failed");
      return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["req_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ServerGameStart)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
