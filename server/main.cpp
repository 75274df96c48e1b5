// plumvale-server [--db FILE] [--port N] [--host ADDR] [--tables DIR] [--threads N]
//                 [--cert FILE --key FILE] [--editor-token TOKEN] [--pages DIR] [--packs DIR]
//                 [--xpromo DIR]
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game_server.h"
#include "platform/files/data_locations.h"
#include "platform/render/asset_paths.h"
#include "sqlite_storage.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

int Usage() {
  std::fprintf(stderr,
               "usage: plumvale-server [--db FILE] [--port N] [--host ADDR] [--tables DIR]\n"
               "                       [--threads N] [--cert FILE --key FILE]\n"
               "                       [--editor-token TOKEN] [--pages DIR] [--packs DIR]\n"
               "                       [--xpromo DIR]\n"
               "  defaults: --db <data folder>/plumvale-server.sqlite, --port 8470,\n"
               "  --host 127.0.0.1, --tables <assets>/Table; the editor token may also come\n"
               "  from PLUMVALE_EDITOR_TOKEN (editor saves are refused without one)\n");
  return 2;
}

// The whole of text as a number from low to high.
bool ReadNumber(const std::string& text, long low, long high, int& out) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plumvale::server::GameServerOptions options;
  options.port = 8470;
  std::string db;
  std::string tables;
  if (const char* token = std::getenv("PLUMVALE_EDITOR_TOKEN")) options.editorToken = token;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage();
    if (i + 1 >= argc) return Usage();
    std::string v = argv[++i];
    if (a == "--db") {
      db = v;
    } else if (a == "--port") {
      if (!ReadNumber(v, 0, 65535, options.port)) {
        std::fprintf(stderr,
                     "plumvale-server: --port %s: a port is a number from 0 to 65535 (0: any free "
                     "port)\n",
                     v.c_str());
        return 2;
      }
    } else if (a == "--host") {
      options.host = v;
    } else if (a == "--tables") {
      tables = v;
    } else if (a == "--threads") {
      if (!ReadNumber(v, 1, 1024, options.threads)) {
        std::fprintf(stderr, "plumvale-server: --threads %s: a number from 1 to 1024\n", v.c_str());
        return 2;
      }
    } else if (a == "--cert") {
      options.certFile = v;
    } else if (a == "--key") {
      options.keyFile = v;
    } else if (a == "--editor-token") {
      options.editorToken = v;
    } else if (a == "--pages") {
      options.pagesDir = v;
    } else if (a == "--packs") {
      options.packsDir = v;
    } else if (a == "--xpromo") {
      options.xpromoDir = v;
    } else {
      return Usage();
    }
  }
  if (options.certFile.empty() != options.keyFile.empty()) {
    std::fprintf(stderr, "plumvale-server: --cert and --key go together\n");
    return 2;
  }
  if (db.empty()) {
    auto locations = platform::DataLocations::Resolve(std::nullopt);
    locations.Ensure();
    db = (locations.dataFolder / "plumvale-server.sqlite").string();
  }
  if (tables.empty()) tables = platform::FindAssetsDir(argv[0]) + "/Table";

  plumvale::server::SqliteStorage storage(db);
  if (!storage.Ok()) {
    std::fprintf(stderr, "plumvale-server: %s: %s\n", db.c_str(), storage.LastError().c_str());
    return 1;
  }
  if (plumvale::server::SeedFromTableDir(storage, tables))
    std::fprintf(stderr, "plumvale-server: seeded %s from %s\n", db.c_str(), tables.c_str());

  plumvale::server::GameServer server(storage, options);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::atomic<bool> done{false};
  // Prints the address once bound (a caller that asked for port 0 reads it from here) and turns
  // a signal into a clean stop, outside the signal handler.
  std::thread watcher([&server, &done] {
    bool announced = false;
    while (!done) {
      if (!announced && server.Port() > 0) {
        std::printf("plumvale-server listening on %s\n", server.BaseUrl().c_str());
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
  done = true;
  watcher.join();
  if (!ok) {
    std::fprintf(stderr, "plumvale-server: %s\n", server.Error().c_str());
    return 1;
  }
  return 0;
}
