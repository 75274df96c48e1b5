#pragma once
// The server's language table ("m_json_lang.php", field lang).

#include <optional>
#include <string>

#include "core/net/packet_base.h"
#include "core/net/server_tables.h"
#include "core/net/web_command.h"

namespace plumvale {

struct ReqPacketLanguage : ReqPacketBase {
  std::string lang = "EN";
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketLanguage, ReqPacketBase, lang)

struct ResPacketLanguage : ResPacketBase, IPacketBaseError {
  // Absent when the reply lacks its block: an error, like a block that reports one.
  std::optional<PacketDataLanguage> m_SPEC_LANG;
  bool IsError() const override { return !m_SPEC_LANG || m_SPEC_LANG->IsError(); }
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketLanguage, ResPacketBase, m_SPEC_LANG)

class NetRequestLanguage {
 public:
  using Callback = std::function<void(const ResPacketLanguage*)>;
  static void Request(const std::string& langCode, Callback callback,
                      WebCommandBase::NetFailureHandler onFailure = {});
};

}  // namespace plumvale
