/*
 * Finishes once the condition has been true on consecutive frames for longer than the delay, in
 * unscaled seconds; one false check restarts the count.
 */
#include "core/util_manager.h"
#include "platform/runtime/time.h"

namespace plumvale {

platform::Routine UtilManager::WaitFor(std::function<bool()> condition, float delay) {
  float held = 0.0f;
  for (;;) {
    if (condition()) {
      held += platform::Time::UnscaledDeltaTime();
      if (held > delay) co_return;
    } else {
      held = 0.0f;
    }
    co_await platform::NextFrame();
  }
}

}  // namespace plumvale
