#include "level/level_log.h"

#include <iostream>
#include <string>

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
  std::clog << "[level] " << message << '\n';
}

void SetLevelLogSink(LevelLogSink sink) { Sink() = std::move(sink); }

}  // namespace plumvale
