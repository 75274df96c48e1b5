#pragma once
// The senders of the editor's level-server commands. Each wraps the caller's callback so that
// the typed reply reaches it; a command that fails (no network, a refused or broken transfer, a
// reply that does not read) reaches onFailure instead, with what went wrong.

#include <functional>
#include <string>

#include "core/net/web_command.h"
#include "editor/map_tool_packets.h"

namespace quillon::gw::maptool {

using NetFailureHandler = std::function<void(const plumvale::NetFailure&)>;

class NetRequestLoadGameData : public plumvale::NetRequestBase {
 public:
  using Callback = std::function<void(const ResPacketLoadGameData&)>;
  // Every level row.
  static void Request(Callback callback, NetFailureHandler onFailure = {});
  // The rows of one level.
  static void Request(int gid, Callback callback, NetFailureHandler onFailure = {});
};

class NetRequestLoadMapData : public plumvale::NetRequestBase {
 public:
  using Callback = std::function<void(const ResPacketLoadMapData&)>;
  static void Request(Callback callback, NetFailureHandler onFailure = {});
  static void Request(int gid, Callback callback, NetFailureHandler onFailure = {});
};

class NetRequestSaveGameData : public plumvale::NetRequestBase {
 public:
  using Callback = std::function<void(const ResPacketSaveGameData&)>;
  static void Request(const ReqPacketSaveGameData& req, Callback callback,
                      NetFailureHandler onFailure = {});
};

class NetRequestSaveMapData : public plumvale::NetRequestBase {
 public:
  using Callback = std::function<void(const ResPacketSaveMapData&)>;
  static void Request(const ReqPacketSaveMapData& req, Callback callback,
                      NetFailureHandler onFailure = {});
  static void RequestClearAllMap(const ReqPacketClearAllMapData& req, Callback callback,
                                 NetFailureHandler onFailure = {});
};

}  // namespace quillon::gw::maptool
