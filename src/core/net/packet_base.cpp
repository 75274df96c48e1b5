/*
 * Fills the device, device id and version fields shared by requests, so derived records add only
 * their own.
 */
#include "core/net/packet_base.h"

#include "core/net/net_common_data.h"
#include "core/profile/player_data_manager.h"

namespace plumvale {

ReqPacketBase::ReqPacketBase()
    : device(NetCommonData::GetStoreMarket()),
      device_id(PlayerDataManager::GetDeviceID()),
      userversion(std::to_string(NetCommonData::AppVersionNumber)) {}

}  // namespace plumvale
