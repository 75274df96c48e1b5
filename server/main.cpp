// plumvale-server [--db FILE|postgresql://...] [--port N] [--host ADDR] [--tables DIR] and the
// settings below (Usage); the README's server section says what each is for.
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "game_server.h"
#include "platform/files/data_locations.h"
#include "platform/render/asset_paths.h"
#include "sql_storage.h"

namespace {

// Starts the server process: it reads the settings, opens and seeds the storage, then runs the
// HTTP server until a signal stops it. main fills the options and limits through a table of
// setters and refuses a bad command line before the database is touched. While the main thread is
// inside Run(), a watcher thread polls this flag, which the signal handler sets, and calls Stop().
// The exit code is 2 for a bad command line, 1 when the database or the server fails, and 0 after
// a normal stop.
std::atomic<bool> stopRequested{false};

// Does no more than store to the atomic: a signal can interrupt a thread at any point, so printing
// and Stop() are left to the watcher.
void OnSignal(int) { stopRequested = true; }

// Returns the exit code too, so main can end with "return Usage()".
int Usage() {
  std::fprintf(
      stderr,
      "usage: plumvale-server [options]\n"
      "  --db FILE|URL              SQLite file (default <data folder>/plumvale-server.sqlite)\n"
      "                             or postgresql://user@host:port/database\n"
      "  --db-connections N         database connections per server (16)\n"
      "  --port N --host ADDR       where to listen (8470, 127.0.0.1)\n"
      "  --tables DIR               packed tables seeding an empty database (<assets>/Table)\n"
      "  --cert FILE --key FILE     HTTPS\n"
      "  --editor-token TOKEN       the editor's saves need it (or PLUMVALE_EDITOR_TOKEN)\n"
      "  --pages DIR --packs DIR --xpromo DIR   folders served beside the game's commands\n"
      "  --workers N                connections served at once (512)\n"
      "  --max-connections-per-peer N   per client address, 0 no limit (32)\n"
      "  --read-timeout S           longest silence inside a request (2)\n"
      "  --head-timeout S           request line and headers (5)\n"
      "  --request-timeout S        a whole request with its body (30)\n"
      "  --keep-alive-timeout S     idle wait for the next request (2)\n"
      "  --write-timeout S          a reply the client does not read (5)\n"
      "  --keep-alive-requests N    requests per connection (100)\n"
      "  --max-body BYTES           larger request bodies get 413 (4194304)\n"
      "  --max-progress BYTES       largest stored progress record (65536)\n"
      "  --device-rows-per-day N    level notices and reports per device and day (5000)\n"
      "  --idle-device-days N       forget devices without progress unseen this long (60)\n"
      "  --keep-reports-days N      level notices and reports kept this long (90)\n"
      "  --chain-expiry S           an editor save chain idle this long is dropped (600)\n"
      "  --housekeeping-minutes N   how often the expiry runs (60)\n");
  return 2;
}

// Takes the text when all of it is one number of type T, zero or above. from_chars stops at the
// first character it cannot use, so "30s" leaves end on the "s" and fails, and "2.5" fits a double
// but not an int. out is written last, so a refused text leaves it as it was.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "-1" parses as an int and falls to the last test; for an unsigned T, from_chars itself refuses
  // the minus sign. A number too large for T sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < T{}) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plumvale::server::GameServerOptions options;
  plumvale::server::StorageLimits limits;
  options.port = 8470;
  std::string db;
  std::string tables;
  int dbConnections = 16;
  // Read before the arguments, so --editor-token overrides the environment.
  if (const char* token = std::getenv("PLUMVALE_EDITOR_TOKEN")) options.editorToken = token;
  auto& c = options.connections;
  // Each setter writes straight into the variable or field it holds by reference and returns
  // whether the value is acceptable. The write may come before the test, as with an empty --host,
  // because a false return ends the program. Zero passes ParseNumber, so --workers tests for it
  // separately.
  const std::map<std::string, std::function<bool(const std::string&)>> settings = {
      {"--db", [&](const std::string& v) { return !(db = v).empty(); }},
      {"--db-connections", [&](const std::string& v) { return ParseNumber(v, dbConnections); }},
      {"--port",
       [&](const std::string& v) { return ParseNumber(v, options.port) && options.port < 65536; }},
      {"--host", [&](const std::string& v) { return !(options.host = v).empty(); }},
      {"--tables", [&](const std::string& v) { return !(tables = v).empty(); }},
      {"--cert", [&](const std::string& v) { return !(options.certFile = v).empty(); }},
      {"--key", [&](const std::string& v) { return !(options.keyFile = v).empty(); }},
      {"--editor-token", [&](const std::string& v) { return !(options.editorToken = v).empty(); }},
      {"--pages", [&](const std::string& v) { return !(options.pagesDir = v).empty(); }},
      {"--packs", [&](const std::string& v) { return !(options.packsDir = v).empty(); }},
      {"--xpromo", [&](const std::string& v) { return !(options.xpromoDir = v).empty(); }},
      {"--workers",
       [&](const std::string& v) { return ParseNumber(v, c.workers) && c.workers > 0; }},
      {"--max-connections-per-peer",
       [&](const std::string& v) { return ParseNumber(v, c.maxPerPeer); }},
      {"--read-timeout", [&](const std::string& v) { return ParseNumber(v, c.readTimeout); }},
      {"--head-timeout", [&](const std::string& v) { return ParseNumber(v, c.headTimeout); }},
      {"--request-timeout", [&](const std::string& v) { return ParseNumber(v, c.requestTimeout); }},
      {"--keep-alive-timeout",
       [&](const std::string& v) { return ParseNumber(v, c.keepAliveTimeout); }},
      {"--write-timeout", [&](const std::string& v) { return ParseNumber(v, c.writeTimeout); }},
      {"--keep-alive-requests",
       [&](const std::string& v) { return ParseNumber(v, c.keepAliveRequests); }},
      {"--max-body", [&](const std::string& v) { return ParseNumber(v, c.maxBodyBytes); }},
      {"--max-progress",
       [&](const std::string& v) { return ParseNumber(v, options.maxProgressBytes); }},
      {"--device-rows-per-day",
       [&](const std::string& v) { return ParseNumber(v, limits.deviceRowsPerDay); }},
      {"--idle-device-days",
       [&](const std::string& v) { return ParseNumber(v, limits.idleDeviceDays); }},
      {"--keep-reports-days",
       [&](const std::string& v) { return ParseNumber(v, limits.keepReportsDays); }},
      {"--chain-expiry",
       [&](const std::string& v) { return ParseNumber(v, limits.chainExpirySeconds); }},
      {"--housekeeping-minutes",
       [&](const std::string& v) { return ParseNumber(v, options.housekeepingMinutes); }},
  };
  // Arguments come in pairs, name then value, and the inner ++i steps over the value. A repeated
  // option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto setting = settings.find(a);
    // An unknown name, such as --help, or a name with no value after it ends here.
    if (setting == settings.end() || i + 1 >= argc) return Usage();
    if (!setting->second(argv[++i])) {
      std::fprintf(stderr, "plumvale-server: %s: not a value it takes\n", a.c_str());
      return Usage();
    }
  }
  if (options.certFile.empty() != options.keyFile.empty()) {
    std::fprintf(stderr, "plumvale-server: --cert and --key go together\n");
    return 2;
  }
  // The data folder is looked up when no --db was given, and Ensure() runs before the path is
  // used.
  if (db.empty()) {
    auto locations = platform::DataLocations::Resolve(std::nullopt);
    locations.Ensure();
    db = (locations.dataFolder / "plumvale-server.sqlite").string();
  }
  if (tables.empty()) tables = platform::FindAssetsDir(argv[0]) + "/Table";

  using plumvale::server::SqlDatabase;
  std::unique_ptr<plumvale::server::SqlStorage> storage;
  // An unreachable PostgreSQL server shows up here, because its first connection opens at once and
  // throws on failure. The address is printed through Redacted, as a URL may carry a password.
  try {
    storage = std::make_unique<plumvale::server::SqlStorage>(SqlDatabase::Open(db, dbConnections));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plumvale-server: %s: %s\n", SqlDatabase::Redacted(db).c_str(), e.what());
    return 1;
  }
  // Set before the server exists, so no request is handled under the default limits.
  storage->SetLimits(limits);
  if (plumvale::server::SeedFromTableDir(*storage, tables))
    std::fprintf(stderr, "plumvale-server: seeded %s from %s\n", SqlDatabase::Redacted(db).c_str(),
                 tables.c_str());

  // Declared after the storage it is given by reference, so it is destroyed first.
  plumvale::server::GameServer server(*storage, options);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // By default, writing to a connection the client has closed can raise SIGPIPE and end the whole
  // process; ignored, the write just fails.
  std::signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> done{false};
  // Prints the address once bound (a caller that asked for port 0 reads it from here) and turns
  // a signal into a clean stop, outside the signal handler.
  std::thread watcher([&server, &done] {
    bool announced = false;
    while (!done) {
      // The watcher starts before Run(), so the port may not be known yet; announced keeps the
      // line to one print.
      if (!announced && server.Port() > 0) {
        std::printf("plumvale-server listening on %s\n", server.BaseUrl().c_str());
        // stdout is usually block-buffered when piped, so a caller waiting for the address would
        // not see it without the flush.
        std::fflush(stdout);
        announced = true;
      }
      if (stopRequested) {
        server.Stop();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const bool ok = server.Run();
  // Ends the watcher when Run() returned without a signal, as after a failed start; the join would
  // otherwise wait on.
  done = true;
  watcher.join();
  if (!ok) {
    std::fprintf(stderr, "plumvale-server: %s\n", server.Error().c_str());
    return 1;
  }
  return 0;
}
