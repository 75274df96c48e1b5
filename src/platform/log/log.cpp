#include "platform/log/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Subscriber {
  int id;
  std::shared_ptr<LogHandler> handler;
};

struct LogState {
  std::mutex mutex;
  std::vector<Subscriber> subscribers;
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* KindName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "info";
    case LogType::Exception: return "exception";
  }
  return "info";
}

// A handler that logs from inside its own delivery would recurse without end.
thread_local int deliveryDepth = 0;

}  // namespace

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

void Log::SetEcho(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  auto& s = State();
  std::vector<std::shared_ptr<LogHandler>> handlers;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    echo = s.echo;
    handlers.reserve(s.subscribers.size());
    for (auto& sub : s.subscribers) handlers.push_back(sub.handler);
  }
  if (echo) {
    std::fprintf(stderr, "[%s] %.*s\n", KindName(type), static_cast<int>(text.size()), text.data());
  }
  if (deliveryDepth > 0) return;
  struct DepthGuard {
    DepthGuard() { ++deliveryDepth; }
    ~DepthGuard() { --deliveryDepth; }
  } guard;
  std::string textCopy(text);
  std::string stackCopy(stackTrace);
  for (auto& h : handlers) (*h)(textCopy, stackCopy, type);
}

}  // namespace platform
