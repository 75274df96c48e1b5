#pragma once
// The copy of the player's progress on the game server: "canvas/load" (a form post) and
// "canvas/save" (a JSON body). Both carry the device's own secret in access_token.

#include <optional>

#include "core/net/facebook_user_data.h"
#include "core/net/packet_base.h"
#include "core/net/web_command.h"

namespace plumvale {

struct ReqPacketSaveUserData : ReqPacketBase {
  FacebookUserData user_data;
  ReqPacketSaveUserData() = default;
  // The progress of the profile as it is now.
  explicit ReqPacketSaveUserData(const PlayerDataManager& profile);
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketSaveUserData, ReqPacketBase, user_data)

struct ResPacketLoadUserData : ResPacketBase, IPacketBaseError {
  // Absent when the reply lacks it: an error, never an empty progress applied.
  std::optional<FacebookUserData> f_USER_DATA;
  bool IsError() const override { return !f_USER_DATA.has_value(); }
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketLoadUserData, ResPacketBase, f_USER_DATA)

class NetRequestLoadUserData {
 public:
  using Callback = std::function<void(const ResPacketLoadUserData*)>;
  static void Request(Callback callback, WebCommandBase::NetFailureHandler onFailure = {});
};

class NetRequestSaveUserData {
 public:
  using Callback = std::function<void(const ResPacketBase*)>;
  static void Request(Callback callback, WebCommandBase::NetFailureHandler onFailure = {});
};

}  // namespace plumvale
