#include "core/net/net_request_level_clear_rate_log.h"

namespace plumvale {

void NetRequestLevelClearRateLog::RequestLevelStart(int /*gid*/) { ++levelStartRequests; }

void NetRequestLevelClearRateLog::RequestLevelClear(int /*gid*/) { ++levelClearRequests; }

}  // namespace plumvale
