#pragma once
// The in-app debug console of the editor: the last lines of the app's log on a strip at the
// bottom of the screen, warnings in yellow and errors in red. The designers read the server's
// refusals and the level-data warnings there without a terminal.

#include <deque>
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

  platform::Ref<platform::Text> TextLines;
  bool visible = true;

  const std::deque<std::string>& Lines() const { return lines_; }
  void Toggle();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  std::deque<std::string> lines_;
  int subscription_ = -1;
  bool dirty_ = false;
};

}  // namespace quillon::gw::maptool
