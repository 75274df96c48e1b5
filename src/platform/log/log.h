#pragma once
// The app's own log. Every message goes to stderr (unless muted) and to every subscriber, on the
// thread that logged it. Subscribers get the text, a stack trace (often empty) and the kind.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Kinds in the order the crash reporter and the logging wrappers expect.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

using LogHandler =
    std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

class Log {
 public:
  // Returns a subscription id for Unsubscribe. Handlers added or removed while a message is being
  // delivered take effect from the next message.
  static int Subscribe(LogHandler handler);
  static void Unsubscribe(int id);

  static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});
  static void Info(std::string_view text) { Write(LogType::Log, text); }
  static void Warning(std::string_view text) { Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Write(LogType::Error, text); }
  static void Exception(std::string_view text, std::string_view stackTrace = {}) {
    Write(LogType::Exception, text, stackTrace);
  }

  // Tests mute the stderr echo; subscribers still receive everything.
  static void SetEcho(bool on);
};

}  // namespace platform
