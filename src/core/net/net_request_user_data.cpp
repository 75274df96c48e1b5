/*
 * Moves the player's progress between the profile and the game server. Both requests set
 * IsConnecting, wrap the caller's callback in ForwardReply and queue the command on
 * NetworkManager.
 */
#include "core/net/net_request_user_data.h"

#include "core/net/network_manager.h"
#include "core/profile/player_data_manager.h"

namespace plumvale {

ReqPacketSaveUserData::ReqPacketSaveUserData(const PlayerDataManager& profile)
    : user_data(FacebookUserData::FromProfile(profile)) {
  // The base constructor has already filled the device fields; the secret is not among them.
  access_token = PlayerDataManager::GetServerSecret();
}

void NetRequestLoadUserData::Request(Callback callback,
                                     WebCommandBase::NetFailureHandler onFailure) {
  ReqPacketBase req;
  req.access_token = PlayerDataManager::GetServerSecret();
  NetworkManager& net = NetworkManager::Instance();
  net.IsConnecting = true;
  auto cmd = WebCommand<ResPacketLoadUserData>::MakeForm(
      "canvas/load", std::move(req),
      [callback = std::move(callback), onFailure](const ResPacketLoadUserData* reply) {
        ForwardReply(callback, onFailure, "canvas/load", reply);
      });
  cmd->OnFailure = std::move(onFailure);
  net.PushWebCommand(std::move(cmd));
}

void NetRequestSaveUserData::Request(Callback callback,
                                     WebCommandBase::NetFailureHandler onFailure) {
  // The progress is captured at this call, so what the player earns while the command is pending
  // is not in it.
  ReqPacketSaveUserData req(PlayerDataManager::Instance());
  NetworkManager& net = NetworkManager::Instance();
  net.IsConnecting = true;
  // The nested user_data travels as one JSON body, while the load above has flat fields and goes
  // as a form.
  auto cmd = WebCommand<ResPacketBase>::MakeCommand(
      "canvas/save", std::move(req),
      [callback = std::move(callback), onFailure](const ResPacketBase* reply) {
        ForwardReply(callback, onFailure, "canvas/save", reply);
      });
  cmd->OnFailure = std::move(onFailure);
  net.PushWebCommand(std::move(cmd));
}

}  // namespace plumvale
