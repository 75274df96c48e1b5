/*
 * Reads the network status from the platform monitor on each call and logs it only when it differs
 * from the previous reading.
 */
#include "core/net/irv_manager.h"

#include <string>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "platform/services/platform_services.h"

namespace plumvale {

platform::NetStatus IRVManager::CurrentNetStatus() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) return platform::NetStatus::Offline;
  platform::ReachabilityMonitor& monitor = services->Reachability();
  const platform::NetStatus status = monitor.Status();
  // lastSeen_ starts as Offline, so a first Offline reading logs nothing. A new error text while
  // the status stays Error is not logged either.
  if (status != lastSeen_) {
    lastSeen_ = status;
    std::string line = std::string("network status: ") + platform::NetStatusName(status);
    if (status == platform::NetStatus::Error) line += " (" + monitor.LastError() + ")";
    Debug::Log(line);
  }
  return status;
}

}  // namespace plumvale
