/*
 * Hands each level-data message to the sink in place or, while that is empty, to the platform log
 * as a warning.
 */
#include "level/level_log.h"

#include <string>

#include "platform/log/log.h"

namespace plumvale {

namespace {
LevelLogSink& Sink() {
  static LevelLogSink sink;
  return sink;
}
}  // namespace

void LevelLog(std::string_view message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  platform::Log::Warning(std::string("[level] ").append(message));
}

void SetLevelLogSink(LevelLogSink sink) { Sink() = std::move(sink); }

}  // namespace plumvale
