// Captures engine log lines for the life of the object (and keeps them off stderr).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/log.h"

namespace plumvale::test {

class LogCapture {
 public:
  LogCapture() {
    // The sink captures this, which is why copying is deleted. Each message is copied into a
    // string, since the view need not outlive the call; levels other than Error and Warning land
    // in infos.
    previous_ = platform::Log::SetSink([this](platform::LogLevel level, std::string_view m) {
      (level == platform::LogLevel::Error     ? errors
       : level == platform::LogLevel::Warning ? warnings
                                              : infos)
          .emplace_back(m);
    });
  }
  // Puts back the sink found at construction, so nested captures must end in reverse order.
  ~LogCapture() { platform::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view fragment) const {
    // Matches substrings, case included, at all three levels.
    for (const auto* list : {&errors, &warnings, &infos})
      for (const auto& line : *list)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors, warnings, infos;

 private:
  platform::Log::Sink previous_;
};

}  // namespace plumvale::test
