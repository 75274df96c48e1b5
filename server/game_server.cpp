/*
 * Answers the game's commands over HTTP and runs the threads that serve them. Bind registers the
 * routes, and a command POST then goes through FromRequest, which flattens it into Fields, and
 * Handle, which picks the method that builds the Reply. Those methods run on the HTTP server's
 * worker threads, several at a time, and share storage_ and options_. A second thread does
 * periodic housekeeping on the same storage. Stop ends both threads, and the storage must outlive
 * the server because it is held by reference.
 */
#include "game_server.h"

#include "cross_promotion.h"
#include "device_keys.h"
#include "fixture_pages.h"
#include "replies.h"
#include "resource_packs.h"
#include "service_reports.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"

namespace plumvale::server {
namespace {

const char* const PREFIX = "/plum_vale/";
const char* const JSON_TYPE = "application/json";

// data_info is the quoted comma list of table names: "\"coin,map\"".
std::vector<std::string> TableNames(std::string info) {
  std::vector<std::string> out;
  std::string name;
  // The added comma flushes the last name, so "\"coin,map\"" gives coin and map. Empty names are
  // dropped: an empty text gives an empty list, and "coin,,map" still gives two names.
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
  // Only the start is compared, so "application/json; charset=utf-8" counts as JSON too.
  if (type.rfind(JSON_TYPE, 0) == 0) {
    fields = ParseJsonBody(req.body);
  } else if (req.is_multipart_form_data()) {
    for (const auto& [name, part] : req.files) fields.emplace(name, part.content);
  } else {
    fields = ParseUrlEncoded(req.body);
  }
  // Query parameters come after the body, and emplace does not assign, so a parameter in the URL
  // does not overwrite a body field of the same name.
  for (const auto& [name, value] : req.params) fields.emplace(name, value);
  return fields;
}

// A missing file, text that does not parse and JSON that is not an array all come back as an empty
// array, so callers need only test empty().
json ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return json::array();
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  // A UTF-8 byte-order mark is allowed at the start of a packed table.
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  // With exceptions off, a parse error gives a discarded value, which is_array() below rejects.
  json j = json::parse(s, nullptr, false);
  return j.is_array() ? j : json::array();
}

}  // namespace

GameServer::GameServer(ServerStorage& storage, GameServerOptions options)
    : storage_(storage), options_(std::move(options)) {}

// Destroying a std::thread that is still joinable ends the program, so both threads are joined
// here even if the owner never called Stop.
GameServer::~GameServer() { Stop(); }

// One file without the other means plain HTTP; MakeGuardedHttp makes the same choice, and the two
// must agree or BaseUrl names the wrong scheme.
bool GameServer::Secure() const { return !options_.certFile.empty() && !options_.keyFile.empty(); }

// Uses the port actually bound, so the address is usable only after Bind has succeeded; until then
// port_ is 0.
std::string GameServer::BaseUrl() const {
  return std::string(Secure() ? "https://" : "http://") + options_.host + ":" +
         std::to_string(port_) + PREFIX;
}

// Creates the server, adds the routes, binds and only then starts housekeeping, so a failed bind
// leaves no thread behind. Each failure here sets error_ before returning false.
bool GameServer::Bind() {
  http_ = MakeGuardedHttp(options_.connections, options_.certFile, options_.keyFile);
  if (!http_->Valid()) {
    error_ = "certificate or key does not load: " + options_.certFile;
    return false;
  }
  httplib::Server& http = http_->Server();
  // Address reuse only: the library's default also shares the port (SO_REUSEPORT), which lets a
  // second process bind it and take part of this server's requests.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
  });
  http.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("plumvale-server", "text/plain");
  });
  http.Get(PREFIX, [](const httplib::Request&, httplib::Response& res) {
    res.set_content("plumvale-server", "text/plain");
  });
  ServeFixturePages(http, options_.pagesDir);
  ServeResourcePacks(http, options_.packsDir);
  ServeServiceReports(http, storage_);
  ServeCrossPromotion(http, storage_, options_.xpromoDir, Secure());
  // httplib tries handlers in the order they were added and (.+) also matches slashes, as
  // "canvas/load" needs. A narrower POST route under this prefix must therefore be registered
  // above this one. The pattern spells out PREFIX again, so the two change together.
  http.Post(R"(/plum_vale/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    try {
      reply = Handle(req.matches[1], FromRequest(req));
    } catch (const std::exception& e) {
      // The exception's text goes to the log only; the client gets a fixed message with status
      // 500.
      platform::Log::Error("plumvale-server: " + std::string(req.matches[1]) + ": " + e.what());
      reply = Json({{"error", 500}, {"result", "storage"}, {"message", "the storage failed"}}, 500);
    }
    res.status = reply.status;
    res.set_content(reply.body, JSON_TYPE);
  });
  if (options_.port == 0) {
    port_ = http.bind_to_any_port(options_.host.c_str());
    if (port_ < 0) {
      error_ = "cannot bind " + options_.host;
      return false;
    }
  } else {
    if (!http.bind_to_port(options_.host.c_str(), options_.port)) {
      error_ = "cannot bind " + options_.host + ":" + std::to_string(options_.port);
      return false;
    }
    port_ = options_.port;
  }
  StartHousekeeping();
  return true;
}

void GameServer::StartHousekeeping() {
  // Zero or a negative number of minutes means no housekeeping thread at all.
  if (options_.housekeepingMinutes <= 0) return;
  housekeeper_ = std::thread([this] {
    std::unique_lock lock(housekeeperMutex_);
    while (!stopping_) {
      // The mutex is free while the storage works, so Stop can set stopping_ in the middle of a
      // pass; its join still waits for that pass to end. The first pass runs at once, later ones
      // after each wait.
      lock.unlock();
      try {
        const auto removed = storage_.Housekeep();
        if (removed.devices + removed.events + removed.reports + removed.chains > 0)
          platform::Log::Info("plumvale-server: housekeeping removed " +
                              std::to_string(removed.devices) + " idle devices, " +
                              std::to_string(removed.events) + " level notices, " +
                              std::to_string(removed.reports) + " reports, " +
                              std::to_string(removed.chains) + " abandoned save chains");
      } catch (const std::exception& e) {
        // An exception leaving the thread function would end the program; a failed pass is logged
        // and the next one tries again.
        platform::Log::Warning(std::string("plumvale-server: housekeeping failed: ") + e.what());
      }
      lock.lock();
      // The predicate is tested before sleeping, so a Stop that came during the pass is noticed
      // even though its notification found nobody waiting.
      housekeeperWake_.wait_for(lock, std::chrono::minutes(options_.housekeepingMinutes),
                                [this] { return stopping_; });
    }
  });
}

// Returns once the server is accepting or its thread has already given up, so a caller that gets
// true can connect straight away.
bool GameServer::Start() {
  if (!Bind()) return false;
  // Shared between this call and the thread, because the thread writes it when serving ends, long
  // after Start has returned.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, ended] {
    http_->Serve();
    *ended = true;
  });
  while (!http_->Serving() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return !*ended;
}

// Blocks until serving ends, so Stop has to come from another thread.
bool GameServer::Run() {
  if (!Bind()) return false;
  return http_->Serve();
}

// Must not be called from a request handler: Shutdown waits for Serve, which joins the workers,
// and the calling worker would wait for itself. A second call finds nothing left to join.
void GameServer::Stop() {
  {
    std::lock_guard lock(housekeeperMutex_);
    // Set under the mutex so the housekeeper cannot test the flag, miss the notification and then
    // sleep for a whole interval.
    stopping_ = true;
  }
  housekeeperWake_.notify_all();
  if (http_) http_->Shutdown();
  if (thread_.joinable()) thread_.join();
  if (housekeeper_.joinable()) housekeeper_.join();
}

std::optional<Reply> GameServer::RefuseDevice(const std::string& command, const Fields& f) {
  const std::string secret = Get(f, "access_token");
  // The length is checked before hashing, so an oversized secret costs no hash. The storage is
  // then given the hash, not the secret.
  if (secret.size() < MIN_DEVICE_SECRET || secret.size() > MAX_DEVICE_SECRET)
    return Refused(403, command + " needs the device's secret");
  if (storage_.CheckDeviceKey(Get(f, "device_id"), DeviceKeyHash(secret)) ==
      ServerStorage::DeviceKey::Mismatch)
    return Refused(403, command + ": the secret is not this device's");
  return std::nullopt;
}

Reply GameServer::Handle(const std::string& command, const Fields& f) {
  // The editor's commands come before the device_id check because they are tied to an editor token
  // or to nothing, not to a device.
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
  json reply = ReplyBase(GetInt(f, "order"));
  // With patch 1 the reply lists table versions only and data_info is not read; otherwise the
  // tables named there are sent.
  if (GetInt(f, "patch") == 1) {
    json list = json::array();
    for (const TableVersion& v : storage_.TableVersions())
      list.push_back({{"seq", v.seq}, {"table_name", v.name}, {"table_version", v.version}});
    reply["m_DATA_VERSION"] = list;
    return Json(reply);
  }
  // An empty level or map array would empty the game's levels and its cache; a table left out
  // leaves the game's copy as it is.
  auto levelTable = [](const char* name, json rows) {
    if (rows.empty())
      platform::Log::Error(std::string("plumvale-server: the ") + name +
                           " table is empty; it is left out of the reply");
    return rows;
  };
  // "\"coin,map\"" fills m_SPEC_COIN and m_SPEC_MAP. A name not handled below is passed over
  // without an error.
  for (const std::string& name : TableNames(Get(f, "data_info"))) {
    if (name == "coin") reply["m_SPEC_COIN"] = storage_.TableRows("coin");
    if (name == "option") reply["m_SPEC_OPTION"] = storage_.TableRows("option");
    if (name == "game") {
      if (json rows = levelTable("level", storage_.LevelRows(std::nullopt)); !rows.empty())
        reply["m_SPEC_GAME"] = std::move(rows);
    }
    if (name == "map") {
      if (json rows = levelTable("map", storage_.MapRows(std::nullopt)); !rows.empty())
        reply["m_SPEC_MAP"] = std::move(rows);
    }
  }
  return Json(reply);
}

Reply GameServer::LevelNotice(const std::string& kind, const Fields& f) {
  int gid = 0;
  // For "resume" the check stops at the first test, so a gid in the request is not read and the
  // event is recorded with gid 0.
  if (kind != "resume" && (!ParseInt(Get(f, "gid"), gid) || gid <= 0))
    return Refused(400, kind + " needs a positive gid");
  if (!storage_.RecordEvent(Get(f, "device_id"), kind, gid))
    return Refused(429, "the device has sent its rows for today");
  json reply = ReplyBase(GetInt(f, "order"));
  reply["m_SPEC_LANG"] = Status();
  return Json(reply);
}

Reply GameServer::Notices(const Fields& f) {
  if (auto refusal = RefuseDevice("get_user_notice", f)) return *refusal;
  json reply = ReplyBase(GetInt(f, "order"));
  json list = json::array();
  // Only unread notices are listed, which is why is_read is a constant 0.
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
  if (auto refusal = RefuseDevice("read_user_notice", f)) return *refusal;
  int nid = 0;
  if (!ParseInt(Get(f, "nid"), nid)) return Refused(400, "read_user_notice needs a numeric nid");
  // The device_id goes along with the nid, and no result is read back: unless the storage throws,
  // the reply is the same.
  storage_.MarkNoticeRead(Get(f, "device_id"), nid);
  return Json(ReplyBase(GetInt(f, "order")));
}

Reply GameServer::Language(const Fields& f) {
  json reply = ReplyBase(GetInt(f, "order"));
  std::string lang = Get(f, "lang");
  if (lang.empty()) lang = "EN";
  json block = Status();
  block["mobile_lang"] = storage_.LanguageRows(lang);
  reply["m_SPEC_LANG"] = block;
  return Json(reply);
}

Reply GameServer::CanvasLoad(const Fields& f) {
  if (auto refusal = RefuseDevice("canvas/load", f)) return *refusal;
  json reply = ReplyBase(GetInt(f, "order"));
  // A device with no stored record gets an empty object, not null.
  reply["f_USER_DATA"] = storage_.LoadUserData(Get(f, "device_id")).value_or(json::object());
  return Json(reply);
}

Reply GameServer::CanvasSave(const Fields& f) {
  if (auto refusal = RefuseDevice("canvas/save", f)) return *refusal;
  const std::string text = Get(f, "user_data");
  // Measured on the text before parsing, so an oversized record is never parsed. The limit itself
  // is allowed: with the default, 65536 bytes pass and 65537 are refused.
  if (text.size() > options_.maxProgressBytes)
    return Refused(413, "canvas/save: the progress record is over " +
                            std::to_string(options_.maxProgressBytes) + " bytes");
  // An empty or broken text gives a discarded value and a 400, so it cannot replace the progress
  // already stored.
  json data = json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object())
    return Refused(400, "canvas/save needs user_data as a JSON object");
  storage_.SaveUserData(Get(f, "device_id"), data);
  return Json(ReplyBase(GetInt(f, "order")));
}

bool SeedFromTableDir(ServerStorage& storage, const std::string& tableDir) {
  if (!storage.Empty()) return false;
  namespace fs = std::filesystem;
  const fs::path dir(tableDir);
  json levels = ReadJsonFile(dir / "LevelData.json");
  json maps = ReadJsonFile(dir / "MapData.json");
  // Checked before anything is written. Coin and option files may be missing, since they then seed
  // as empty arrays.
  if (levels.empty() || maps.empty()) {
    platform::Log::Error("plumvale-server: not seeded: " + tableDir +
                         " holds no level or no map rows");
    return false;
  }
  if (!storage.Seed(levels, maps, ReadJsonFile(dir / "SpecCoin.json"),
                    ReadJsonFile(dir / "Option.json")))
    return false;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields no entries instead of throwing; the
  // tables seeded above stay.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // The 9 below is "Lang" plus ".json": "LangEN.json" has 11 characters, so substr(4, 2) gives
    // "EN", while "Lang.json" has no code and is skipped.
    const std::string name = entry.path().filename().string();
    // Lang<CODE>.json: the rows of the server language table.
    if (name.size() > 9 && name.rfind("Lang", 0) == 0 && entry.path().extension() == ".json")
      storage.ReplaceLanguageRows(name.substr(4, name.size() - 9), ReadJsonFile(entry.path()));
  }
  return true;
}

}  // namespace plumvale::server
