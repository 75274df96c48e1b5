/*
 * Log lines pass through two queues: the subscriber formats each on the logging thread and puts it
 * in the inbox under its mutex, then LateUpdate moves the inbox into lines_ and rebuilds the text.
 * lines_ and dirty_ are used without the lock, so they must stay on the frame thread. Both queues
 * drop their oldest line beyond MAX_LINES.
 */
#include "editor/debug_console.h"

#include <mutex>

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/text.h"

namespace quillon::gw::maptool {

void DebugConsole::Awake() {
  // Lines may be logged on any thread (the network's, a server's in tests): they wait in the
  // inbox until the console's next frame takes them.
  std::shared_ptr<Inbox> inbox = inbox_;
  // The callback holds the inbox itself, not the component, so the queue and its mutex outlive a
  // console destroyed while another thread is logging.
  subscription_ = platform::Log::Subscribe([inbox](const std::string& text, const std::string&,
                                                   platform::LogType type) {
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
    std::lock_guard lock(inbox->mutex);
    inbox->lines.push_back({std::move(line), colour != nullptr ? WARNING_SECONDS : INFO_SECONDS});
    while (inbox->lines.size() > MAX_LINES) inbox->lines.pop_front();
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

std::deque<std::string> DebugConsole::Lines() const {
  std::deque<std::string> out;
  for (const Line& line : lines_) out.push_back(line.text);
  return out;
}

void DebugConsole::LateUpdate() {
  const double now = platform::Time::UnscaledElapsed();
  {
    std::lock_guard lock(inbox_->mutex);
    for (Line& line : inbox_->lines) {
      // A duration becomes a deadline here: a warning taken at 12 s gets 12 + 10 and goes at 22 s.
      line.until += now;
      lines_.push_back(std::move(line));
      dirty_ = true;
    }
    inbox_->lines.clear();
  }
  while (lines_.size() > MAX_LINES) lines_.pop_front();
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (it->until > now) {
      ++it;
      continue;
    }
    it = lines_.erase(it);
    dirty_ = true;
  }
  // Without a text object dirty_ stays set, so the lines are written once there is one.
  if (!dirty_ || !TextLines) return;
  dirty_ = false;
  std::string all;
  for (const Line& line : lines_) {
    if (!all.empty()) all += '\n';
    all += line.text;
  }
  TextLines->text = all;
}

}  // namespace quillon::gw::maptool
