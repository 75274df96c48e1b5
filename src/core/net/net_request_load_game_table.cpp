/*
 * Queues the "game_data" requests for the table versions and for the tables themselves, and a bare
 * "resume" notice. The first argument of the request packet tells the two table calls apart: 1
 * asks for versions, 0 for the tables listed in tableInfoList.
 */
#include "core/net/net_request_load_game_table.h"

#include "core/net/network_manager.h"

namespace plumvale {

void NetRequestLoadGameTable::RequestCheckTableVersion(
    VersionCallback callback, WebCommandBase::NetFailureHandler onFailure) {
  auto cmd = WebCommand<ResPacketCheckTableVersion>::MakeForm(
      "game_data", ReqPacketLoadGameTable(1, ""),
      [callback](const ResPacketCheckTableVersion* res) {
        if (callback) callback(res);
      });
  // Set before the push, which gives the command away.
  cmd->OnFailure = std::move(onFailure);
  auto& net = NetworkManager::Instance();
  net.IsConnecting = true;
  net.PushWebCommand(std::move(cmd));
}

void NetRequestLoadGameTable::Request(TableCallback callback, const std::string& tableInfoList,
                                      WebCommandBase::NetFailureHandler onFailure) {
  auto cmd = WebCommand<ResPacketLoadGameTable>::MakeForm(
      "game_data", ReqPacketLoadGameTable(0, tableInfoList),
      [callback](const ResPacketLoadGameTable* res) {
        // The callback may be empty; calling an empty std::function would throw.
        if (callback) callback(res);
      });
  cmd->OnFailure = std::move(onFailure);
  auto& net = NetworkManager::Instance();
  net.IsConnecting = true;
  net.PushWebCommand(std::move(cmd));
}

void NetRequestResume::Request() {
  // Carries only the base packet and an empty reply handler.
  auto cmd = WebCommand<ResPacketBase>::MakeForm("resume", ReqPacketBase(), {});
  auto& net = NetworkManager::Instance();
  net.IsConnecting = true;
  net.PushWebCommand(std::move(cmd));
}

}  // namespace plumvale
