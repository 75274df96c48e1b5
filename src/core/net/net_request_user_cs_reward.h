#pragma once
// The customer-service notices: fetch the unread ones ("get_user_notice") and acknowledge one
// whose gift was granted ("read_user_notice", field nid).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/net/packet_base.h"
#include "core/net/web_command.h"

namespace plumvale {

struct ReqPackageUserCSRewarded : ReqPacketBase {
  std::string nid;
};
PLATFORM_JSON_RECORD_DERIVED(ReqPackageUserCSRewarded, ReqPacketBase, nid)

struct PackageDataUserCSRewardData {
  std::int32_t nid = 0;
  std::int32_t uid = 0;
  std::string message;
  std::int32_t item_idx = 0;
  std::int32_t item_count = 0;
  std::int32_t is_read = 0;
};
PLATFORM_JSON_RECORD(PackageDataUserCSRewardData, nid, uid, message, item_idx, item_count, is_read)

struct PackageDataUserCSReward : PacketDataBase {
  std::vector<PackageDataUserCSRewardData> user_notice;
};
PLATFORM_JSON_RECORD_DERIVED(PackageDataUserCSReward, PacketDataBase, user_notice)

struct ResPacketUserCSReward : ResPacketBase, IPacketBaseError {
  // Absent when the reply lacks its block: an error, like a block that reports one.
  std::optional<PackageDataUserCSReward> m_USER_NOTICE;
  bool IsError() const override { return !m_USER_NOTICE || m_USER_NOTICE->IsError(); }
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketUserCSReward, ResPacketBase, m_USER_NOTICE)

class NetRequestUserCSReward {
 public:
  using Callback = std::function<void(const ResPacketUserCSReward*)>;
  static void Request(Callback callback, WebCommandBase::NetFailureHandler onFailure = {});
  static void RequestRewarded(int nid);
};

}  // namespace plumvale
