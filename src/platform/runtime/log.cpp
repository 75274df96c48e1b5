/*
 * Sends each message to the installed sink, or to stderr when there is none.
 */
#include "platform/runtime/log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
Log::Sink& CurrentSink() {
  // Built on first use, so logging works even during static initialization.
  static Log::Sink sink;
  return sink;
}
bool verboseLog = false;
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  // Only the stderr path filters Info; a sink receives every level.
  if (level == LogLevel::Info && !verboseLog) return;
  const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Log::SetVerbose(bool verbose) { verboseLog = verbose; }

}  // namespace platform
