#pragma once
// The reachability gate of the request layer: the platform monitor's status.

#include "core/di/scene_singleton.h"
#include "platform/http/reachability_monitor.h"

namespace plumvale {

class IRVManager : public SceneSingleton<IRVManager> {
 public:
  // Offline when no platform services are bound. A change from the last reading is logged.
  platform::NetStatus CurrentNetStatus();

 private:
  platform::NetStatus lastSeen_ = platform::NetStatus::Offline;
};

}  // namespace plumvale
