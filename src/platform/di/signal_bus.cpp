/*
 * Logs one warning per signal type that is checked without having been declared, tracked
 * separately for each bus.
 */
#include "platform/di/signal_bus.h"

#include "platform/runtime/log.h"

namespace platform {

void SignalBus::Check(const std::type_info& t) {
  const std::type_index key(t);
  if (declared_.count(key) || warned_.count(key)) return;
  warned_.insert(key);
  Log::Warning(std::string("signal fired without a declaration: ") + t.name());
}

}  // namespace platform
