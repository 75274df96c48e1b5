#pragma once
// The app's one log. Each message goes to the sink a test installed, else one line to stderr
// (info lines only when verbose), and always to every subscriber (text, stack trace, kind), on
// the thread that logged it. The engine logs with a LogLevel; the crash reporter and the logging
// wrappers work with the finer LogType.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Kinds in the order the crash reporter and the logging wrappers expect.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

LogLevel LevelOf(LogType type);
LogType TypeOf(LogLevel level);

using LogHandler =
    std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Exception(std::string_view message, std::string_view stackTrace = {}) {
    Write(LogType::Exception, message, stackTrace);
  }
  static void Write(LogLevel level, std::string_view message) { Write(TypeOf(level), message); }
  static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  // Replaces the sink; an empty sink restores stderr. Returns the previous one.
  static Sink SetSink(Sink sink);
  // Info lines are dropped from stderr unless verbose (tests keep their output short).
  static void SetVerbose(bool verbose);
  // Mutes the stderr line altogether (subscribers and a sink still get everything).
  static void SetEcho(bool on);

  // Returns a subscription id for Unsubscribe. Handlers added or removed while a message is being
  // delivered take effect from the next message; a handler that logs does not reach handlers again.
  static int Subscribe(LogHandler handler);
  static void Unsubscribe(int id);
};

}  // namespace platform
