#pragma once
// The request and reply record bases of the game server's commands. Field names are the form
// field names and the JSON keys.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/json_record.h"

namespace plumvale {

struct PacketBase {};

struct ReqPacketBase : PacketBase {
  std::string device;
  std::string device_id;
  std::string userversion;
  std::optional<std::string> signed_key;
  // The device's secret on the four commands that touch the device's own data ("canvas/load",
  // "canvas/save", "get_user_notice", "read_user_notice"), the editor token on the editor's
  // commands; null (and so not posted) everywhere else.
  std::optional<std::string> access_token;
  std::int32_t order = 0;
  std::int32_t zip = 0;

  // Fills device, device_id and userversion.
  ReqPacketBase();
};
PLATFORM_JSON_RECORD(ReqPacketBase, device, device_id, userversion, signed_key, access_token, order,
                     zip)

struct ResPacketBase : PacketBase {
  std::int32_t crypt_fail = 0;
  std::int32_t network_result = 0;
  std::int32_t order = 0;
  std::string originalJson;
};
PLATFORM_JSON_RECORD(ResPacketBase, crypt_fail, network_result, order)

struct PacketDataBase {
  static inline const std::string ResultSuccess = "success";
  std::int32_t error = 0;
  std::string result;
  bool IsError() const { return result != ResultSuccess; }
};
PLATFORM_JSON_RECORD(PacketDataBase, error, result)

// Replies whose status sits in a PacketDataBase block.
class IPacketBaseError {
 public:
  virtual ~IPacketBaseError() = default;
  virtual bool IsError() const = 0;
};

class NetRequestBase {};

}  // namespace plumvale
