// The server's side of a command: any body, as a form or as JSON, for any command path, must
// give a reply (or a refusal), never a crash. Input: one byte picks the command, one the body's
// kind, the rest is the body.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "server/game_server.h"
#include "server/request_fields.h"
#include "server/sqlite_storage.h"

namespace {

const char* const COMMANDS[] = {
    "game_data",        "game_start",      "game_end",    "resume",         "get_user_notice",
    "read_user_notice", "m_json_lang.php", "canvas/load", "canvas/save",    "load_game",
    "load_map",         "save_game",       "save_map",    "no_such_command"};

plumvale::server::GameServerOptions Options() {
  plumvale::server::GameServerOptions options;
  options.editorToken = "editor-secret";
  return options;
}

struct Server {
  plumvale::server::SqliteStorage storage{":memory:"};
  plumvale::server::GameServer server{storage, Options()};
};

Server& Instance() {
  static Server s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string command = COMMANDS[data[0] % (sizeof COMMANDS / sizeof COMMANDS[0])];
  const bool json = data[1] & 1;
  std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
  plumvale::server::Fields fields =
      json ? plumvale::server::ParseJsonBody(body) : plumvale::server::ParseUrlEncoded(body);
  int value = 0;
  for (const auto& [name, text] : fields) plumvale::server::ParseInt(text, value);
  try {
    plumvale::server::Reply reply = Instance().server.Handle(command, fields);
    if (reply.status < 100 || reply.status > 599 || reply.body.empty()) __builtin_trap();
  } catch (const std::exception&) {
    // A storage failure: the HTTP handler answers it with a 500, as here nothing more.
  }
  return 0;
}
