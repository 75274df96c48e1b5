#pragma once
// plumvale-server: the game server and the level-editor server in one HTTP program. Every
// command is a POST to "<base>/plum_vale/<command>"; the replies are JSON records keyed by the
// client's field names. Requests run on a small thread pool; storage writes are transactions.
//
//   SqliteStorage storage("plumvale-server.sqlite");
//   GameServer server(storage, {.port = 0});
//   server.Start();                       // own thread; server.Port() is the bound port
//   ... server.BaseUrl() -> "http://127.0.0.1:PORT/plum_vale/"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "request_fields.h"
#include "server_storage.h"

namespace httplib {
class Server;
}

namespace plumvale::server {

struct GameServerOptions {
  std::string host = "127.0.0.1";  // loopback unless told otherwise
  int port = 0;                    // 0 picks a free port
  std::string certFile;            // HTTPS when both files are given
  std::string keyFile;
  std::string editorToken;  // the editor's saves need it; empty refuses every editor save
  int threads = 4;
  std::string pagesDir;   // outside hosts' pages served from a folder (fixture_pages.h)
  std::string packsDir;   // resource packs served from a folder (resource_packs.h)
  std::string xpromoDir;  // the promotion list and its media (cross_promotion.h)
};

struct Reply {
  int status = 200;
  std::string body;
};

class GameServer {
 public:
  GameServer(ServerStorage& storage, GameServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and serves on a thread of its own. False (with Error()) when it cannot bind or the
  // certificate does not load.
  bool Start();
  // Binds and serves on the calling thread until Stop().
  bool Run();
  void Stop();

  int Port() const { return port_; }
  bool Secure() const;
  std::string BaseUrl() const;
  const std::string& Error() const { return error_; }

  // One command, without the network: what the HTTP handler answers.
  Reply Handle(const std::string& command, const Fields& fields);

 private:
  bool Bind();
  Reply GameData(const Fields& f);
  Reply LevelNotice(const std::string& kind, const Fields& f);
  Reply Notices(const Fields& f);
  Reply ReadNotice(const Fields& f);
  Reply Language(const Fields& f);
  Reply CanvasLoad(const Fields& f);
  Reply CanvasSave(const Fields& f);
  Reply EditorLoad(bool levels, const Fields& f);
  Reply EditorSaveGame(const Fields& f);
  Reply EditorSaveMap(const Fields& f);
  bool EditorAllowed(const Fields& f) const;
  // An editor write: at once, or held with the other writes of its save chain (field
  // save_chain) until the chain's last write (chain_end 1) applies them all as one transaction.
  Reply EditorWrite(const Fields& f, ServerStorage::EditorWrite write);
  // A refused write spoils its whole save chain: the chain's later writes store nothing.
  Reply RefuseChain(const Fields& f, Reply refusal);
  // The device's secret, issued on first contact; nullopt when the request names no device.
  std::optional<ServerStorage::DeviceSecret> Device(const Fields& f);
  bool SecretMatches(const Fields& f);
  json Base(const Fields& f);

  ServerStorage& storage_;
  GameServerOptions options_;
  struct PendingChain {
    std::vector<ServerStorage::EditorWrite> writes;
    std::chrono::steady_clock::time_point touched;
    bool refused = false;
  };
  std::mutex chainsMutex_;
  std::map<std::string, PendingChain> chains_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::atomic<int> port_{0};
  std::string error_;
};

// Reads the packed tables (LevelData, MapData, Option, SpecCoin and Lang<CODE>.json) into an
// empty storage. False when the storage already held tables or the level files do not read.
bool SeedFromTableDir(ServerStorage& storage, const std::string& tableDir);

}  // namespace plumvale::server
