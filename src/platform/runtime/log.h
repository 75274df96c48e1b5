// Engine log: one line per message to stderr, or to a sink a test installs to inspect what was
// logged. Errors that the engine recovers from (a missing template, a bad scene name) come here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink; an empty sink restores stderr. Returns the previous one.
  static Sink SetSink(Sink sink);
  // Info lines are dropped unless verbose (tests keep their output short).
  static void SetVerbose(bool verbose);
};

}  // namespace platform
