/*
 * Declares static senders for the game-table commands and the resume notice, so no instance is
 * needed. The two table requests hand their typed reply to a callback and accept a failure
 * handler; the resume notice takes neither.
 */
#pragma once
// The game-table commands ("game_data") and the resume notice.

#include <functional>
#include <string>

#include "core/net/server_tables.h"
#include "core/net/web_command.h"

namespace plumvale {

class NetRequestLoadGameTable {
 public:
  using VersionCallback = std::function<void(const ResPacketCheckTableVersion*)>;
  using TableCallback = std::function<void(const ResPacketLoadGameTable*)>;
  static void RequestCheckTableVersion(VersionCallback callback,
                                       WebCommandBase::NetFailureHandler onFailure = {});
  static void Request(TableCallback callback, const std::string& tableInfoList,
                      WebCommandBase::NetFailureHandler onFailure = {});
};

class NetRequestResume {
 public:
  static void Request();
};

}  // namespace plumvale
