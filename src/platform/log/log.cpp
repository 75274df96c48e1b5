/*
 * Sends each message to the sink or stderr, then to the subscribers. Settings, sink and
 * subscribers share one state behind a mutex. Write copies what it needs under the lock and calls
 * out only after releasing it, so a sink or handler can call back into Log without deadlock.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The shared pointer keeps a handler alive while Write is delivering to it, even if it is
// unsubscribed meanwhile.
struct Subscriber {
  int id;
  std::shared_ptr<LogHandler> handler;
};

struct LogState {
  std::mutex mutex;
  std::vector<Subscriber> subscribers;
  Log::Sink sink;
  int nextId = 1;
  bool echo = true;
  bool verbose = false;
};

LogState& State() {
  static LogState state;
  return state;
}

// A handler that logs from inside its own delivery would recurse without end.
thread_local int deliveryDepth = 0;

}  // namespace

// Not reversible: Exception becomes Error here, and TypeOf turns that into LogType::Error.
LogLevel LevelOf(LogType type) {
  switch (type) {
    case LogType::Warning:
      return LogLevel::Warning;
    case LogType::Log:
      return LogLevel::Info;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
      return LogLevel::Error;
  }
  return LogLevel::Error;
}

LogType TypeOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return LogType::Log;
    case LogLevel::Warning:
      return LogType::Warning;
    case LogLevel::Error:
      return LogType::Error;
  }
  return LogType::Error;
}

int Log::Subscribe(LogHandler handler) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.subscribers.push_back({id, std::make_shared<LogHandler>(std::move(handler))});
  return id;
}

void Log::Unsubscribe(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.subscribers, [id](const Subscriber& sub) { return sub.id == id; });
}

Log::Sink Log::SetSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return std::exchange(s.sink, std::move(sink));
}

void Log::SetVerbose(bool verbose) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.verbose = verbose;
}

void Log::SetEcho(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  auto& s = State();
  std::vector<std::shared_ptr<LogHandler>> handlers;
  Sink sink;
  bool echo;
  bool verbose;
  {
    std::lock_guard lock(s.mutex);
    echo = s.echo;
    verbose = s.verbose;
    sink = s.sink;
    // A message logged by a handler still reaches the sink or stderr, but no handlers. The depth
    // is per thread, so other threads deliver as usual.
    if (deliveryDepth == 0) {
      handlers.reserve(s.subscribers.size());
      for (auto& sub : s.subscribers) handlers.push_back(sub.handler);
    }
  }
  LogLevel level = LevelOf(type);
  if (sink) {
    sink(level, text);
  } else if (echo && (level != LogLevel::Info || verbose)) {
    // The type is tested first because the level no longer tells an exception from an error.
    const char* tag = type == LogType::Exception   ? "exception"
                      : level == LogLevel::Error   ? "error"
                      : level == LogLevel::Warning ? "warning"
                                                   : "info";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  if (handlers.empty()) return;
  // The destructor restores the depth even when a handler throws; otherwise this thread would
  // never deliver to handlers again.
  struct DepthGuard {
    DepthGuard() { ++deliveryDepth; }
    ~DepthGuard() { --deliveryDepth; }
  } guard;
  std::string textCopy(text);
  std::string stackCopy(stackTrace);
  for (auto& h : handlers) (*h)(textCopy, stackCopy, type);
}

}  // namespace platform
