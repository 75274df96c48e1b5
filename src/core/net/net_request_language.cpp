/*
 * Queues a request for one language's table and passes the reply to the caller's callbacks through
 * ForwardReply.
 */
#include "core/net/net_request_language.h"

#include "core/net/network_manager.h"

namespace plumvale {

void NetRequestLanguage::Request(const std::string& langCode, Callback callback,
                                 WebCommandBase::NetFailureHandler onFailure) {
  ReqPacketLanguage req;
  req.lang = langCode;
  NetworkManager& net = NetworkManager::Instance();
  net.IsConnecting = true;
  auto cmd = WebCommand<ResPacketLanguage>::MakeForm(
      "m_json_lang.php", std::move(req),
      [callback = std::move(callback), onFailure](const ResPacketLanguage* reply) {
        ForwardReply(callback, onFailure, "m_json_lang.php", reply);
      });
  // Moved only now, because the reply handler above needed its own copy of onFailure.
  cmd->OnFailure = std::move(onFailure);
  net.PushWebCommand(std::move(cmd));
}

}  // namespace plumvale
