#pragma once
// The in-app debug console of the editor: the last lines of the app's log on a strip at the
// bottom of the screen, warnings in yellow and errors in red. The designers read the server's
// refusals and the level-data warnings there without a terminal. A line shows for a few seconds
// (a warning or an error a little longer) and then leaves the strip, so the tabs under it stay
// clear.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Text;
}

namespace quillon::gw::maptool {

class DebugConsole : public platform::Component {
 public:
  static constexpr std::size_t MAX_LINES = 6;
  // How long a line stays, in seconds of real time.
  static constexpr double INFO_SECONDS = 5.0;
  static constexpr double WARNING_SECONDS = 10.0;

  platform::Ref<platform::Text> TextLines;
  bool visible = true;

  // The lines shown now, oldest first.
  std::deque<std::string> Lines() const;
  void Toggle();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Line {
    std::string text;
    double until = 0;  // Time::UnscaledElapsed at which it goes (in the inbox: how long it stays)
  };
  struct Inbox {
    std::mutex mutex;
    std::deque<Line> lines;
  };
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::deque<Line> lines_;
  int subscription_ = -1;
  bool dirty_ = false;
};

}  // namespace quillon::gw::maptool
