#pragma once
// One server command: the request record, where it goes, how its reply is read and who hears
// about it. The request layer (NetworkManager) owns a command from PushWebCommand until its reply
// is handled or it fails.
//
//   auto cmd = WebCommand<ResPacketCheckTableVersion>::MakeForm("game_data", req, onReply);
//   cmd->OnFailure = [](const NetFailure& f) { ... };   // optional
//   NetworkManager::Instance().PushWebCommand(std::move(cmd));

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "core/net/packet_base.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plumvale {

enum class NetFailureKind {
  Offline,     // the reachability monitor reported no network
  PackFailed,  // the request record did not turn into JSON
  Transport,   // refused, broken or aborted transfer
  TimedOut,    // the command's time-out ran out
  HttpStatus,  // the server answered with a status outside 2xx
  ErrorReply,  // the reply's status block reports an error
};
const char* NetFailureName(NetFailureKind kind);

struct NetFailure {
  NetFailureKind kind = NetFailureKind::Transport;
  long status = 0;      // HttpStatus: the status code
  std::string message;  // for the log
};

class WebCommandBase {
 public:
  using NetFailureHandler = std::function<void(const NetFailure&)>;

  static inline std::int32_t GenKey = 0;
  static inline std::mutex GenKeyLock;
  static constexpr float DefaultTimeout = 10.0f;

  virtual ~WebCommandBase() = default;

  std::string AES128Key;
  std::int32_t CommandKey = -1;
  bool IgnoreNetworkOfflineCheck = false;
  bool IgnoreNetworkOrder = false;
  bool IsGameEndPacket = false;
  bool IsGameStartPacket = false;
  bool IsGameUseItemPacket = false;
  bool IsRetComressed = false;
  bool IsRetry = false;
  std::shared_ptr<const ReqPacketBase> reqBase;
  bool requestBodyJson = false;
  std::optional<std::string> RequestString;
  std::string ResponseByteData;
  std::string ResponseStringData;
  float TimeOut = DefaultTimeout;
  std::string URL;
  std::string SubUrl;
  // Runs when the command fails or its reply reports an error; nothing runs when it is empty.
  NetFailureHandler OnFailure;

  // The callbacks belong to this scene object: once it is destroyed neither runs.
  void SetOwner(platform::Component* owner) {
    owner_ = owner;
    hasOwner_ = owner != nullptr;
  }
  bool OwnerGone() const { return hasOwner_ && !owner_; }

  // Makes RequestString; false when the record does not write.
  virtual bool Pack();
  virtual void UnPack(bool compressed) { (void)compressed; }
  virtual void Complete() {}
  void SetResponseStringData(std::string text);
  void SetResponseByteData(std::string bytes);
  void Fail(const NetFailure& failure);

 protected:
  void MakeParam(const std::string& url);
  void MakeKey();
  std::function<std::optional<std::string>()> packer_;

 private:
  platform::Ref<platform::Component> owner_;
  bool hasOwner_ = false;
};

// The base addresses the factories use; NetworkManager keeps them.
std::string CurrentGameUrl();
std::string CurrentMapToolUrl();
std::string CurrentPacketKey();

template <typename T>
class WebCommand : public WebCommandBase {
 public:
  // The parsed reply, or nullptr when the body was empty or did not read.
  using NetReqCompleteHandler = std::function<void(const T*)>;

  NetReqCompleteHandler OnComplete;
  std::optional<T> res;

  template <typename TReq>
  static std::unique_ptr<WebCommand> MakeForm(std::string subUrl, TReq req,
                                              NetReqCompleteHandler callback,
                                              bool testMapTool = false, bool tryRetry = false,
                                              bool ignoreNetworkOrder = false) {
    auto cmd = Make(std::move(subUrl), std::move(req), std::move(callback), tryRetry);
    cmd->MakeParam((testMapTool ? CurrentMapToolUrl() : CurrentGameUrl()) + cmd->SubUrl);
    cmd->IsRetComressed = cmd->reqBase->zip == 1;
    cmd->IgnoreNetworkOrder = ignoreNetworkOrder;
    cmd->AES128Key = CurrentPacketKey();
    return cmd;
  }

  template <typename TReq>
  static std::unique_ptr<WebCommand> MakeFormForMapTool(std::string subUrl, TReq req,
                                                        NetReqCompleteHandler callback,
                                                        bool tryRetry = false) {
    auto cmd = Make(std::move(subUrl), std::move(req), std::move(callback), tryRetry);
    cmd->MakeParam(CurrentMapToolUrl() + cmd->SubUrl + "?is_mobile=m");
    cmd->AES128Key = CurrentPacketKey();
    return cmd;
  }

  // The request as a JSON body.
  template <typename TReq>
  static std::unique_ptr<WebCommand> MakeCommand(std::string subUrl, TReq req,
                                                 NetReqCompleteHandler callback,
                                                 bool tryRetry = false) {
    auto cmd = Make(std::move(subUrl), std::move(req), std::move(callback), tryRetry);
    cmd->MakeParam(CurrentGameUrl() + cmd->SubUrl);
    cmd->requestBodyJson = true;
    cmd->AES128Key = CurrentPacketKey();
    return cmd;
  }

  WebCommand& AES128(std::string key) {
    AES128Key = std::move(key);
    return *this;
  }

  void UnPack(bool compressed) override;

  void Complete() override {
    if (OwnerGone()) return;
    if (res) {
      if constexpr (std::is_base_of_v<IPacketBaseError, T>) {
        if (res->IsError()) {
          Fail({NetFailureKind::ErrorReply, 0, SubUrl + ": the reply reports an error"});
          return;
        }
      }
    }
    if (OnComplete) OnComplete(res ? &*res : nullptr);
  }

 private:
  template <typename TReq>
  static std::unique_ptr<WebCommand> Make(std::string subUrl, TReq req,
                                          NetReqCompleteHandler callback, bool tryRetry) {
    static_assert(std::is_base_of_v<ReqPacketBase, TReq>);
    auto cmd = std::make_unique<WebCommand>();
    auto shared = std::make_shared<const TReq>(std::move(req));
    cmd->SubUrl = std::move(subUrl);
    cmd->reqBase = shared;
    cmd->OnComplete = std::move(callback);
    cmd->IsRetry = tryRetry;
    cmd->packer_ = [shared]() -> std::optional<std::string> {
      try {
        return platform::json::WriteRecord(*shared);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    };
    return cmd;
  }
};

// A sender's reply handler: passes a read reply on unchanged; a reply that did not read goes to
// the failure handler (when there is one) instead, so no caller meets a missing record.
template <typename T>
void ForwardReply(const std::function<void(const T*)>& callback,
                  const WebCommandBase::NetFailureHandler& onFailure, const std::string& subUrl,
                  const T* reply) {
  if (reply == nullptr) {
    if (onFailure) onFailure({NetFailureKind::ErrorReply, 0, subUrl + ": the reply did not read"});
    return;
  }
  if (callback) callback(reply);
}

// Gunzips a compressed reply; nullopt when it is not gzip data.
std::optional<std::string> GunzipReply(const std::string& bytes);

template <typename T>
void WebCommand<T>::UnPack(bool compressed) {
  res.reset();
  if (compressed) {
    if (ResponseByteData.empty()) return;
    auto text = GunzipReply(ResponseByteData);
    if (!text) return;
    ResponseStringData = std::move(*text);
  } else if (ResponseStringData.empty()) {
    return;
  }
  res = platform::json::ParseRecord<T>(ResponseStringData);
  if constexpr (requires(T & r) { r.originalJson; }) {
    if (res) res->originalJson = ResponseStringData;
  }
}

}  // namespace plumvale
