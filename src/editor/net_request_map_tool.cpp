/*
 * Turns each load or save call of the editor into a web command and queues it on the network
 * manager. The Request functions only choose the command name, the request packet and the reply
 * type; Send does the rest, tying the caller's two handlers to the command before pushing it.
 */
#include "editor/net_request_map_tool.h"

#include <memory>
#include <utility>

#include "core/net/network_manager.h"

namespace quillon::gw::maptool {

namespace {

using plumvale::NetworkManager;
using plumvale::WebCommand;

// TRes is named by the caller and TReq follows from the packet. The packet is taken by value, so
// the save calls, which pass a const reference, send a copy and leave the caller's own untouched.
template <typename TRes, typename TReq>
void Send(const std::string& command, TReq req, std::function<void(const TRes&)> callback,
          NetFailureHandler onFailure) {
  auto cmd = WebCommand<TRes>::MakeFormForMapTool(
      command, std::move(req),
      [callback, onFailure, command](const TRes* reply) {
        plumvale::ForwardReply<TRes>(
            [&callback](const TRes* r) {
              // An empty callback is allowed: the reply is then dropped.
              if (callback) callback(*r);
            },
            onFailure, command, reply);
      },
      false);
  // The move must come after the lambda above has taken its copy, or the reply path would be left
  // without a handler.
  cmd->OnFailure = std::move(onFailure);
  NetworkManager& network = NetworkManager::Instance();
  // Raised before the push, so the flag is already set when the command enters the queue.
  network.IsConnecting = true;
  network.PushWebCommand(std::move(cmd));
}

}  // namespace

void NetRequestLoadGameData::Request(Callback callback, NetFailureHandler onFailure) {
  Send<ResPacketLoadGameData>("load_game", ReqPacketLoadGameData(), std::move(callback),
                              std::move(onFailure));
}

void NetRequestLoadGameData::Request(int gid, Callback callback, NetFailureHandler onFailure) {
  // Same command name as the full load; the packet type carrying the gid is what narrows it to one
  // level.
  ReqPacketReloadGameData req;
  req.gid = gid;
  Send<ResPacketLoadGameData>("load_game", std::move(req), std::move(callback),
                              std::move(onFailure));
}

void NetRequestLoadMapData::Request(Callback callback, NetFailureHandler onFailure) {
  Send<ResPacketLoadMapData>("load_map", ReqPacketLoadMapData(), std::move(callback),
                             std::move(onFailure));
}

void NetRequestLoadMapData::Request(int gid, Callback callback, NetFailureHandler onFailure) {
  ReqPacketReloadMapData req;
  req.gid = gid;
  Send<ResPacketLoadMapData>("load_map", std::move(req), std::move(callback), std::move(onFailure));
}

void NetRequestSaveGameData::Request(const ReqPacketSaveGameData& req, Callback callback,
                                     NetFailureHandler onFailure) {
  Send<ResPacketSaveGameData>("save_game", req, std::move(callback), std::move(onFailure));
}

void NetRequestSaveMapData::Request(const ReqPacketSaveMapData& req, Callback callback,
                                    NetFailureHandler onFailure) {
  Send<ResPacketSaveMapData>("save_map", req, std::move(callback), std::move(onFailure));
}

void NetRequestSaveMapData::RequestClearAllMap(const ReqPacketClearAllMapData& req,
                                               Callback callback, NetFailureHandler onFailure) {
  // Shares the command name and reply type with Request above; only the packet type differs.
  Send<ResPacketSaveMapData>("save_map", req, std::move(callback), std::move(onFailure));
}

}  // namespace quillon::gw::maptool
