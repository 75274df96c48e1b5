/*
 * Sends the two customer-service notice commands as form posts through NetworkManager. Both put
 * the device's secret in access_token and set IsConnecting before the push, because an offline
 * push clears it again.
 */
#include "core/net/net_request_user_cs_reward.h"

#include "core/net/network_manager.h"
#include "core/profile/player_data_manager.h"

namespace plumvale {

void NetRequestUserCSReward::Request(Callback callback,
                                     WebCommandBase::NetFailureHandler onFailure) {
  // The notices are the device's own: the request carries its secret.
  ReqPacketBase req;
  req.access_token = PlayerDataManager::GetServerSecret();
  NetworkManager& net = NetworkManager::Instance();
  net.IsConnecting = true;
  auto cmd = WebCommand<ResPacketUserCSReward>::MakeForm(
      "get_user_notice", std::move(req),
      [callback = std::move(callback), onFailure](const ResPacketUserCSReward* reply) {
        ForwardReply(callback, onFailure, "get_user_notice", reply);
      });
  // The reply lambda captured its own copy of onFailure, so moving this one away leaves that copy
  // usable.
  cmd->OnFailure = std::move(onFailure);
  net.PushWebCommand(std::move(cmd));
}

// No callback or failure handler is attached, so the caller is not told how it went.
void NetRequestUserCSReward::RequestRewarded(int nid) {
  ReqPackageUserCSRewarded req;
  req.nid = std::to_string(nid);
  req.access_token = PlayerDataManager::GetServerSecret();
  NetworkManager& net = NetworkManager::Instance();
  net.IsConnecting = true;
  net.PushWebCommand(WebCommand<ResPacketBase>::MakeForm("read_user_notice", std::move(req), {}));
}

}  // namespace plumvale
