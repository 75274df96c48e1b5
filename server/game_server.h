#pragma once
// plumvale-server: the game server and the level-editor server in one HTTP program. Every
// command is a POST to "<base>/plum_vale/<command>"; the replies are JSON records keyed by the
// client's field names. It keeps no state of its own: everything, the editor's save chains
// included, is in its storage, so several servers may share one database.
//
//   SqliteStorage storage("plumvale-server.sqlite");
//   GameServer server(storage, {.port = 0});
//   server.Start();                       // own thread; server.Port() is the bound port
//   ... server.BaseUrl() -> "http://127.0.0.1:PORT/plum_vale/"
//
// This file's game_server.cpp holds the game's commands, game_server_editor.cpp the editor's.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "guarded_http.h"
#include "replies.h"
#include "request_fields.h"
#include "server_storage.h"

namespace plumvale::server {

struct GameServerOptions {
  std::string host = "127.0.0.1";  // loopback unless told otherwise
  int port = 0;                    // 0 picks a free port
  std::string certFile;            // HTTPS when both files are given
  std::string keyFile;
  std::string editorToken;  // the editor's saves need it; empty refuses every editor save
  std::string pagesDir;     // outside hosts' pages served from a folder (fixture_pages.h)
  std::string packsDir;     // resource packs served from a folder (resource_packs.h)
  std::string xpromoDir;    // the promotion list and its media (cross_promotion.h)
  ConnectionLimits connections;
  // The largest progress record "canvas/save" stores (the game's is under 2 KB).
  std::size_t maxProgressBytes = 64 * 1024;
  // How often the storage forgets what is past keeping (ServerStorage::Housekeep); 0: never.
  int housekeepingMinutes = 60;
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
  int OpenConnections() const { return http_ ? http_->OpenConnections() : 0; }

  // One command, without the network: what the HTTP handler answers.
  Reply Handle(const std::string& command, const Fields& fields);

 private:
  bool Bind();
  void StartHousekeeping();
  Reply GameData(const Fields& f);
  Reply LevelNotice(const std::string& kind, const Fields& f);
  Reply Notices(const Fields& f);
  Reply ReadNotice(const Fields& f);
  Reply Language(const Fields& f);
  Reply CanvasLoad(const Fields& f);
  Reply CanvasSave(const Fields& f);
  // The four commands that touch a device's own data carry its secret: a refusal, or nothing
  // when the secret is the device's (or registers it on the device's first such command).
  std::optional<Reply> RefuseDevice(const std::string& command, const Fields& f);

  // In game_server_editor.cpp.
  Reply EditorLoad(bool levels, const Fields& f);
  Reply EditorSaveGame(const Fields& f);
  Reply EditorSaveMap(const Fields& f);
  std::optional<Reply> RefuseEditor(const std::string& command, const Fields& f, int gid);
  // An editor write: at once, or as the numbered step (chain_step) of its save chain
  // (save_chain), which the storage holds until its last step (chain_end 1) applies them all.
  Reply EditorWrite(const Fields& f, ServerStorage::EditorWrite write);

  ServerStorage& storage_;
  GameServerOptions options_;
  std::unique_ptr<GuardedHttp> http_;
  std::thread thread_;
  std::atomic<int> port_{0};
  std::string error_;
  std::thread housekeeper_;
  std::mutex housekeeperMutex_;
  std::condition_variable housekeeperWake_;
  bool stopping_ = false;
};

// Reads the packed tables (LevelData, MapData, Option, SpecCoin and Lang<CODE>.json) into an
// empty storage. False when the storage already held tables or the level files do not read
// (said in the log: a server must never serve an empty level table).
bool SeedFromTableDir(ServerStorage& storage, const std::string& tableDir);

}  // namespace plumvale::server
