/*
 * Sends the level start and clear notices with an empty reply handler, so callers get no result
 * back.
 */
#include "core/net/net_request_level_clear_rate_log.h"

#include "core/net/network_manager.h"

namespace plumvale {
namespace {

void Send(const char* command, int gid) {
  ReqPacketLevelClearRateLog req;
  req.gid = gid;
  NetworkManager::Instance().StartNetwork(
      WebCommand<ResPacketBase>::MakeForm(command, std::move(req), {}));
}

}  // namespace

void NetRequestLevelClearRateLog::RequestLevelStart(int gid) {
  // Counted before sending, so the number shows attempts, not deliveries.
  ++levelStartRequests;
  Send("game_start", gid);
}

void NetRequestLevelClearRateLog::RequestLevelClear(int gid) {
  ++levelClearRequests;
  Send("game_end", gid);
}

}  // namespace plumvale
