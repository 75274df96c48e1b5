#include "game_server.h"

#include "cross_promotion.h"
#include "fixture_pages.h"
#include "resource_packs.h"
#include "service_reports.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/crypto/encoding.h"
#include "platform/crypto/random.h"

namespace plumvale::server {
namespace {

const char* const PREFIX = "/plum_vale/";
const char* const JSON_TYPE = "application/json";

Reply Json(const json& j, int status = 200) { return {status, j.dump()}; }

// A refusal the client and its log can read.
Reply Refused(int status, const std::string& why) {
  return Json({{"error", status}, {"result", "refused"}, {"message", why}}, status);
}

json Status() { return {{"error", 0}, {"result", "success"}}; }

std::string Get(const Fields& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? std::string() : it->second;
}

int GetInt(const Fields& f, const char* key, int fallback = 0) {
  int v = fallback;
  ParseInt(Get(f, key), v);
  return v;
}

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewSecret() { return platform::crypto::HexEncode(platform::crypto::RandomBytes(24)); }

// data_info is the quoted comma list of table names: "\"coin,map\"".
std::vector<std::string> TableNames(std::string info) {
  std::vector<std::string> out;
  std::string name;
  for (char c : info + ",") {
    if (c == '"' || c == ' ') continue;
    if (c == ',') {
      if (!name.empty()) out.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return out;
}

Fields FromRequest(const httplib::Request& req) {
  Fields fields;
  const std::string type = req.get_header_value("Content-Type");
  if (type.rfind(JSON_TYPE, 0) == 0) {
    fields = ParseJsonBody(req.body);
  } else if (req.is_multipart_form_data()) {
    for (const auto& [name, part] : req.files) fields.emplace(name, part.content);
  } else {
    fields = ParseUrlEncoded(req.body);
  }
  for (const auto& [name, value] : req.params) fields.emplace(name, value);
  return fields;
}

json ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return json::array();
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  // A UTF-8 byte-order mark is allowed at the start of a packed table.
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  json j = json::parse(s, nullptr, false);
  return j.is_array() ? j : json::array();
}

}  // namespace

GameServer::GameServer(ServerStorage& storage, GameServerOptions options)
    : storage_(storage), options_(std::move(options)) {}

GameServer::~GameServer() { Stop(); }

bool GameServer::Secure() const { return !options_.certFile.empty() && !options_.keyFile.empty(); }

std::string GameServer::BaseUrl() const {
  return std::string(Secure() ? "https://" : "http://") + options_.host + ":" +
         std::to_string(port_) + PREFIX;
}

bool GameServer::Bind() {
  if (Secure()) {
    auto ssl =
        std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    if (!ssl->is_valid()) {
      error_ = "certificate or key does not load: " + options_.certFile;
      return false;
    }
    http_ = std::move(ssl);
  } else {
    http_ = std::make_unique<httplib::Server>();
  }
  const int threads = std::max(1, options_.threads);
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // Replies are small: without this each one waits out the client's delayed acknowledgement.
  http_->set_tcp_nodelay(true);
  // Address reuse only: the library's default also shares the port (SO_REUSEPORT), which lets a
  // second process bind it and take part of this server's requests.
  http_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
  });
  http_->Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("plumvale-server", "text/plain");
  });
  http_->Get(PREFIX, [](const httplib::Request&, httplib::Response& res) {
    res.set_content("plumvale-server", "text/plain");
  });
  ServeFixturePages(*http_, options_.pagesDir);
  ServeResourcePacks(*http_, options_.packsDir);
  ServeServiceReports(*http_, storage_);
  ServeCrossPromotion(*http_, storage_, options_.xpromoDir, Secure());
  http_->Post(R"(/plum_vale/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    try {
      reply = Handle(req.matches[1], FromRequest(req));
    } catch (const std::exception& e) {
      reply = Json({{"error", 500}, {"result", "storage"}, {"message", e.what()}}, 500);
    }
    res.status = reply.status;
    res.set_content(reply.body, JSON_TYPE);
  });
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host.c_str());
    if (port_ < 0) {
      error_ = "cannot bind " + options_.host;
      return false;
    }
  } else {
    if (!http_->bind_to_port(options_.host.c_str(), options_.port)) {
      error_ = "cannot bind " + options_.host + ":" + std::to_string(options_.port);
      return false;
    }
    port_ = options_.port;
  }
  return true;
}

bool GameServer::Start() {
  if (!Bind()) return false;
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

bool GameServer::Run() {
  if (!Bind()) return false;
  return http_->listen_after_bind();
}

void GameServer::Stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

std::optional<ServerStorage::DeviceSecret> GameServer::Device(const Fields& f) {
  const std::string id = Get(f, "device_id");
  if (id.empty()) return std::nullopt;
  auto device = storage_.TouchDevice(id, NewSecret());
  if (!device.confirmed && SameText(Get(f, "access_token"), device.secret)) {
    storage_.ConfirmDevice(id);
    device.confirmed = true;
  }
  return device;
}

bool GameServer::SecretMatches(const Fields& f) {
  auto device = Device(f);
  return device && !device->secret.empty() && SameText(Get(f, "access_token"), device->secret);
}

json GameServer::Base(const Fields& f) {
  json j = {{"crypt_fail", 0}, {"network_result", 0}, {"order", GetInt(f, "order")}};
  // The secret goes out until a request has carried it back, so a lost first reply is no loss.
  if (auto device = Device(f); device && !device->confirmed) j["device_secret"] = device->secret;
  return j;
}

Reply GameServer::Handle(const std::string& command, const Fields& f) {
  if (command == "load_game") return EditorLoad(true, f);
  if (command == "load_map") return EditorLoad(false, f);
  if (command == "save_game") return EditorSaveGame(f);
  if (command == "save_map") return EditorSaveMap(f);
  if (Get(f, "device_id").empty()) return Refused(400, "the request names no device_id");
  if (command == "game_data") return GameData(f);
  if (command == "game_start" || command == "game_end" || command == "resume")
    return LevelNotice(command, f);
  if (command == "get_user_notice") return Notices(f);
  if (command == "read_user_notice") return ReadNotice(f);
  if (command == "m_json_lang.php") return Language(f);
  if (command == "canvas/load") return CanvasLoad(f);
  if (command == "canvas/save") return CanvasSave(f);
  return Refused(404, "no such command: " + command);
}

Reply GameServer::GameData(const Fields& f) {
  json reply = Base(f);
  if (GetInt(f, "patch") == 1) {
    json list = json::array();
    for (const TableVersion& v : storage_.TableVersions())
      list.push_back({{"seq", v.seq}, {"table_name", v.name}, {"table_version", v.version}});
    reply["m_DATA_VERSION"] = list;
    return Json(reply);
  }
  for (const std::string& name : TableNames(Get(f, "data_info"))) {
    if (name == "coin") reply["m_SPEC_COIN"] = storage_.TableRows("coin");
    if (name == "option") reply["m_SPEC_OPTION"] = storage_.TableRows("option");
    if (name == "game") reply["m_SPEC_GAME"] = storage_.LevelRows(std::nullopt);
    if (name == "map") reply["m_SPEC_MAP"] = storage_.MapRows(std::nullopt);
  }
  return Json(reply);
}

Reply GameServer::LevelNotice(const std::string& kind, const Fields& f) {
  int gid = 0;
  if (kind != "resume" && (!ParseInt(Get(f, "gid"), gid) || gid <= 0))
    return Refused(400, kind + " needs a positive gid");
  json reply = Base(f);
  storage_.RecordEvent(Get(f, "device_id"), kind, gid);
  reply["m_SPEC_LANG"] = Status();
  return Json(reply);
}

Reply GameServer::Notices(const Fields& f) {
  json reply = Base(f);
  json list = json::array();
  for (const UserNotice& n : storage_.UnreadNotices(Get(f, "device_id")))
    list.push_back({{"nid", n.nid},
                    {"uid", 0},
                    {"message", n.message},
                    {"item_idx", n.itemIdx},
                    {"item_count", n.itemCount},
                    {"is_read", 0}});
  json block = Status();
  block["user_notice"] = list;
  reply["m_USER_NOTICE"] = block;
  return Json(reply);
}

Reply GameServer::ReadNotice(const Fields& f) {
  int nid = 0;
  if (!ParseInt(Get(f, "nid"), nid)) return Refused(400, "read_user_notice needs a numeric nid");
  json reply = Base(f);
  storage_.MarkNoticeRead(Get(f, "device_id"), nid);
  return Json(reply);
}

Reply GameServer::Language(const Fields& f) {
  json reply = Base(f);
  std::string lang = Get(f, "lang");
  if (lang.empty()) lang = "EN";
  json block = Status();
  block["mobile_lang"] = storage_.LanguageRows(lang);
  reply["m_SPEC_LANG"] = block;
  return Json(reply);
}

Reply GameServer::CanvasLoad(const Fields& f) {
  if (!SecretMatches(f)) return Refused(403, "canvas/load needs the device's secret");
  json reply = Base(f);
  reply["f_USER_DATA"] = storage_.LoadUserData(Get(f, "device_id")).value_or(json::object());
  return Json(reply);
}

Reply GameServer::CanvasSave(const Fields& f) {
  if (!SecretMatches(f)) return Refused(403, "canvas/save needs the device's secret");
  json data = json::parse(Get(f, "user_data"), nullptr, false);
  if (data.is_discarded() || !data.is_object())
    return Refused(400, "canvas/save needs user_data as a JSON object");
  storage_.SaveUserData(Get(f, "device_id"), data);
  return Json(Base(f));
}

bool GameServer::EditorAllowed(const Fields& f) const {
  return !options_.editorToken.empty() && SameText(Get(f, "access_token"), options_.editorToken);
}

Reply GameServer::EditorLoad(bool levels, const Fields& f) {
  std::optional<int> gid;
  int value = 0;
  if (ParseInt(Get(f, "gid"), value)) gid = value;
  json reply = {{"crypt_fail", 0}, {"network_result", 0}, {"order", 0}};
  if (levels)
    reply["game"] = storage_.LevelRows(gid);
  else
    reply["map"] = storage_.MapRows(gid);
  return Json(reply);
}

Reply GameServer::EditorSaveGame(const Fields& f) {
  if (options_.editorToken.empty())
    return RefuseChain(
        f, Refused(403, "editor saves are off: start plumvale-server with --editor-token"));
  if (!EditorAllowed(f)) return RefuseChain(f, Refused(403, "save_game needs the editor token"));
  const int gid = GetInt(f, "gid");
  if (gid <= 0) return RefuseChain(f, Refused(400, "save_game needs a positive gid"));
  json row = {{"ab_test", Get(f, "ab_test").empty() ? "a" : Get(f, "ab_test")},
              {"arrival_time", 0},
              {"collect_data", Get(f, "collect_data")},
              {"game_mode", GetInt(f, "game_mode")},
              {"gid", gid},
              {"map_count", GetInt(f, "map_count")},
              {"map_mode", Get(f, "map_mode")},
              {"move_count", GetInt(f, "move_count")},
              {"res_level", GetInt(f, "res_level")},
              {"res_star", GetInt(f, "res_star")},
              {"star_point_1", GetInt(f, "star_point_1")},
              {"star_point_2", GetInt(f, "star_point_2")},
              {"star_point_3", GetInt(f, "star_point_3")}};
  return EditorWrite(f, {ServerStorage::EditorWrite::Kind::LevelRow, std::move(row), gid});
}

Reply GameServer::EditorSaveMap(const Fields& f) {
  if (options_.editorToken.empty())
    return RefuseChain(
        f, Refused(403, "editor saves are off: start plumvale-server with --editor-token"));
  if (!EditorAllowed(f)) return RefuseChain(f, Refused(403, "save_map needs the editor token"));
  const int gid = GetInt(f, "gid");
  if (gid <= 0) return RefuseChain(f, Refused(400, "save_map needs a positive gid"));
  if (GetInt(f, "del") == 1)
    return EditorWrite(f, {ServerStorage::EditorWrite::Kind::ClearMaps, json(), gid});
  json row = {{"board_data", Get(f, "board_data")},
              {"drop", Get(f, "drop")},
              {"drop_block_prob", Get(f, "drop_block_prob")},
              {"gid", gid},
              {"map_param", Get(f, "map_param")},
              {"mid", std::max(0, GetInt(f, "mid"))},
              {"moving", Get(f, "moving")},
              {"road", Get(f, "road")},
              {"rotation", Get(f, "rotation")}};
  return EditorWrite(f, {ServerStorage::EditorWrite::Kind::MapRow, std::move(row), gid});
}

Reply GameServer::RefuseChain(const Fields& f, Reply refusal) {
  const std::string chain = Get(f, "save_chain");
  if (chain.empty()) return refusal;
  // Refusals reach the server without any token: they never get to fill its memory.
  constexpr std::size_t MAX_REFUSED_CHAINS = 256;
  std::lock_guard lock(chainsMutex_);
  if (!chains_.contains(chain) && chains_.size() >= MAX_REFUSED_CHAINS) return refusal;
  PendingChain& pending = chains_[chain];
  pending.writes.clear();
  pending.refused = true;
  pending.touched = std::chrono::steady_clock::now();
  return refusal;
}

Reply GameServer::EditorWrite(const Fields& f, ServerStorage::EditorWrite write) {
  using Kind = ServerStorage::EditorWrite::Kind;
  // A chain the editor gave up on (a failed step) is never applied; it goes after a while.
  constexpr auto ABANDONED_AFTER = std::chrono::minutes(10);
  constexpr std::size_t MAX_CHAIN_WRITES = 1000;
  json reply = {{"crypt_fail", 0}, {"network_result", 0}, {"order", 0}, {"mid", "0"}};
  const std::string chain = Get(f, "save_chain");
  if (chain.empty()) {
    switch (write.kind) {
      case Kind::LevelRow:
        storage_.SaveLevelRow(write.row);
        break;
      case Kind::ClearMaps:
        storage_.ClearMapRows(write.gid);
        break;
      case Kind::MapRow:
        reply["mid"] = std::to_string(storage_.SaveMapRow(write.row));
        break;
    }
    return Json(reply);
  }
  std::vector<ServerStorage::EditorWrite> writes;
  {
    std::lock_guard lock(chainsMutex_);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(chains_, [&](const auto& c) { return now - c.second.touched > ABANDONED_AFTER; });
    PendingChain& pending = chains_[chain];
    if (pending.refused) {
      if (GetInt(f, "chain_end") == 1) chains_.erase(chain);
      return Refused(
          409, "an earlier write of save chain " + chain + " was refused; nothing of it is stored");
    }
    if (pending.writes.size() >= MAX_CHAIN_WRITES) {
      chains_.erase(chain);
      return Refused(400, "save chain " + chain + " has too many writes; nothing of it is stored");
    }
    pending.writes.push_back(std::move(write));
    pending.touched = now;
    if (GetInt(f, "chain_end") != 1) return Json(reply);
    writes = std::move(pending.writes);
    chains_.erase(chain);
  }
  try {
    storage_.ApplyEditorWrites(writes);
  } catch (const std::exception& e) {
    return Refused(500,
                   std::string("the save did not apply, nothing of it is stored: ") + e.what());
  }
  return Json(reply);
}

bool SeedFromTableDir(ServerStorage& storage, const std::string& tableDir) {
  if (!storage.Empty()) return false;
  namespace fs = std::filesystem;
  const fs::path dir(tableDir);
  json levels = ReadJsonFile(dir / "LevelData.json");
  json maps = ReadJsonFile(dir / "MapData.json");
  if (levels.empty() || maps.empty()) return false;
  storage.Seed(levels, maps, ReadJsonFile(dir / "SpecCoin.json"),
               ReadJsonFile(dir / "Option.json"));
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Lang<CODE>.json: the rows of the server language table.
    if (name.size() > 9 && name.rfind("Lang", 0) == 0 && entry.path().extension() == ".json")
      storage.ReplaceLanguageRows(name.substr(4, name.size() - 9), ReadJsonFile(entry.path()));
  }
  return true;
}

}  // namespace plumvale::server
