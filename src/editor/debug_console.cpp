#include "editor/debug_console.h"

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

namespace quillon::gw::maptool {

void DebugConsole::Awake() {
  platform::Ref<DebugConsole> self(this);
  subscription_ = platform::Log::Subscribe(
      [self](const std::string& text, const std::string&, platform::LogType type) {
        if (!self) return;
        const char* colour = nullptr;
        if (type == platform::LogType::Warning) colour = "#ffd75e";
        if (type == platform::LogType::Error || type == platform::LogType::Exception ||
            type == platform::LogType::Assert)
          colour = "#ff7a7a";
        // A "<" in the text would open a markup tag: it shows as a look-alike.
        std::string line;
        for (char c : text) {
          if (c == '<')
            line += "\xE2\x80\xB9";
          else
            line += c == '\n' ? ' ' : c;
        }
        if (colour != nullptr) line = std::string("<color=") + colour + ">" + line + "</color>";
        self->lines_.push_back(std::move(line));
        while (self->lines_.size() > MAX_LINES) self->lines_.pop_front();
        self->dirty_ = true;
      });
}

void DebugConsole::OnDestroy() {
  if (subscription_ >= 0) platform::Log::Unsubscribe(subscription_);
  subscription_ = -1;
}

void DebugConsole::Toggle() {
  visible = !visible;
  if (TextLines) TextLines->GetGameObject()->SetActive(visible);
}

void DebugConsole::LateUpdate() {
  if (!dirty_ || !TextLines) return;
  dirty_ = false;
  std::string all;
  for (const std::string& line : lines_) {
    if (!all.empty()) all += '\n';
    all += line;
  }
  TextLines->text = all;
}

}  // namespace quillon::gw::maptool
