/*
 * Carries a server command from push to reply. PushWebCommand rejects what cannot be sent, Post
 * turns the packed command into an HTTP request and parks it in pending_ under the request id, and
 * OnReply takes it out again and ends it with Fail or Complete. The shared self_ slot lets a late
 * HTTP callback notice that the manager is gone.
 */
#include "core/net/network_manager.h"

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/irv_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "platform/http/http_client.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"

namespace plumvale {
namespace {

// A form value longer than this many bytes switches the whole request to multipart.
constexpr std::size_t MULTIPART_FIELD_LENGTH = 256;
constexpr const char* BASE_PATH = "plum_vale/";
constexpr int DEFAULT_MAX_REPLY_BYTES = 8 << 20;

// The default is 8 << 20 = 8,388,608 bytes. A setting of zero or less falls back to it, since a
// negative number cast to size_t would become a huge limit.
std::size_t MaxReplyBytes() {
  int bytes = DEFAULT_MAX_REPLY_BYTES;
  if (platform::PlatformServices* services = AppServices::Get())
    bytes = services->AppSettings().GetInt(platform::settings_keys::MAX_REPLY_BYTES, bytes);
  return static_cast<std::size_t>(bytes > 0 ? bytes : DEFAULT_MAX_REPLY_BYTES);
}

// Strings go out bare, because dump() would put JSON quotes around them. Numbers and nested values
// go out as their JSON text.
std::string FieldText(const platform::json::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  return value.dump();
}

}  // namespace

std::string NetworkManager::NormaliseBaseUrl(std::string url) {
  if (url.empty()) return url;
  if (url.back() != '/') url += '/';
  const std::string tail = BASE_PATH;
  if (url.size() < tail.size() || url.compare(url.size() - tail.size(), tail.size(), tail) != 0)
    url += tail;
  return url;
}

void NetworkManager::Awake() {
  SceneSingleton<NetworkManager>::Awake();
  Configure();
}

void NetworkManager::OnDestroy() {
  // Replies that arrive later find no manager.
  *self_ = nullptr;
  pending_.clear();
}

void NetworkManager::Configure() {
  std::string game;
  std::string mapTool;
  if (platform::PlatformServices* services = AppServices::Get()) {
    game = services->AppSettings().GetString(platform::settings_keys::GAME_SERVER_URL);
    mapTool = services->AppSettings().GetString(platform::settings_keys::MAP_TOOL_URL);
  }
  game = NormaliseBaseUrl(game);
  strURLLists = {game, game};
  URL = strURLLists[static_cast<int>(ConnectURL)];
  // Without an address of its own the map tool shares the game server's.
  MapToolURL = mapTool.empty() ? URL : NormaliseBaseUrl(mapTool);
}

void NetworkManager::StartNetwork(std::unique_ptr<WebCommandBase> cmd) {
  IsConnecting = true;
  PushWebCommand(std::move(cmd));
}

void NetworkManager::StopNetwork() {
  IsConnecting = false;
  platform::PlatformServices* services = AppServices::Get();
  for (auto& [id, cmd] : pending_) {
    if (services) services->Http().Abort(id);
  }
  pending_.clear();
}

void NetworkManager::PushWebCommand(std::unique_ptr<WebCommandBase> cmd) {
  if (!cmd) return;
  // A URL without "://" names no host to post to and counts as offline. The failure callback runs
  // inside this call, before the caller gets control back.
  if (IRVManager::Instance().CurrentNetStatus() == platform::NetStatus::Offline ||
      AppServices::Get() == nullptr || cmd->URL.find("://") == std::string::npos) {
    IsConnecting = false;
    Debug::Log("server command " + cmd->SubUrl + " dropped: offline");
    cmd->Fail({NetFailureKind::Offline, 0, "offline"});
    return;
  }
  // Post dereferences RequestString, so packing has to succeed first.
  if (!cmd->Pack()) {
    Debug::LogError("server command " + cmd->SubUrl + " dropped: its request did not pack");
    cmd->Fail({NetFailureKind::PackFailed, 0, "request did not pack"});
    return;
  }
  Post(std::move(cmd));
}

void NetworkManager::Post(std::unique_ptr<WebCommandBase> cmd) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = cmd->URL;
  request.timeoutSeconds = cmd->TimeOut;
  // The whole table reply of a seeded server is some 30 KB: a reply far beyond that is refused
  // before it fills the memory.
  request.maxBodyBytes = MaxReplyBytes();
  if (cmd->requestBodyJson) {
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = *cmd->RequestString;
    request.hasBody = true;
  } else {
    for (const auto& [key, value] : UtilManager::JsonToDict(*cmd->RequestString)) {
      if (value.is_null()) continue;
      request.formFields.emplace_back(key, FieldText(value));
      if (request.formFields.back().second.size() > MULTIPART_FIELD_LENGTH)
        request.multipart = true;
    }
  }
  // PushWebCommand has already checked that the services exist.
  platform::HttpClient& http = AppServices::Get()->Http();
  std::weak_ptr<NetworkManager*> self = self_;
  // The id is known only after Send; the callback runs at a later Poll, never inside Send.
  auto id = std::make_shared<std::uint64_t>(0);
  *id = http.Send(std::move(request), [self, id](const platform::HttpResponse& r) {
    // A failed lock means the manager object was deleted; a null slot means OnDestroy ran while
    // the object still exists.
    auto alive = self.lock();
    if (!alive || *alive == nullptr) return;
    (*alive)->OnReply(*id, r.status, static_cast<int>(r.result), r.body, r.error);
  });
  pending_.emplace(*id, std::move(cmd));
}

void NetworkManager::OnReply(std::uint64_t id, long status, int result, std::string body,
                             std::string error) {
  auto it = pending_.find(id);
  // StopNetwork may have cleared the command already; its reply is then ignored.
  if (it == pending_.end()) return;
  // The command leaves pending_ before any callback runs, so a callback may push another command
  // or stop the network without destroying the one being handled.
  std::unique_ptr<WebCommandBase> cmd = std::move(it->second);
  pending_.erase(it);
  const auto kind = static_cast<platform::HttpResult>(result);
  if (kind != platform::HttpResult::Finished) {
    // Other commands may still be in flight, so the flag is lowered only when none is left.
    IsConnecting = pending_.empty() ? false : IsConnecting;
    const NetFailureKind failure = kind == platform::HttpResult::TimedOut
                                       ? NetFailureKind::TimedOut
                                       : NetFailureKind::Transport;
    Debug::LogWarning("server command " + cmd->SubUrl + " failed: " + NetFailureName(failure) +
                      (error.empty() ? "" : " (" + error + ")"));
    cmd->Fail({failure, 0, error});
    return;
  }
  if (status < 200 || status >= 300) {
    Debug::LogWarning("server command " + cmd->SubUrl + " failed: HTTP " + std::to_string(status));
    cmd->Fail({NetFailureKind::HttpStatus, status, body.substr(0, 200)});
    return;
  }
  // The reply data has to be set before Complete.
  if (cmd->IsRetComressed)
    cmd->SetResponseByteData(std::move(body));
  else
    cmd->SetResponseStringData(std::move(body));
  cmd->Complete();
}

}  // namespace plumvale
