// Errors the app log reported while a benchmark program ran. An error inside a timed loop means
// the loop timed more than the work, so every benchmark reports how many it saw ("errors"), and
// a program that saw any ends with the line "N errors logged".
//
//   void BM_Thing(benchmark::State& state) {
//     bench::ErrorsDuring errors(state);
//     for (auto _ : state) ...
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/log/log.h"

namespace bench {

inline int& LoggedErrors() {
  static int count = 0;
  return count;
}

// Counts from program start to exit, whatever sink a benchmark installs.
struct ErrorReport {
  int subscription;
  ErrorReport()
      : subscription(platform::Log::Subscribe(
            [](const std::string&, const std::string&, platform::LogType type) {
              if (platform::LevelOf(type) == platform::LogLevel::Error) ++LoggedErrors();
            })) {}
  ~ErrorReport() {
    platform::Log::Unsubscribe(subscription);
    if (LoggedErrors() > 0) std::printf("%d errors logged\n", LoggedErrors());
  }
  ErrorReport(const ErrorReport&) = delete;
  ErrorReport& operator=(const ErrorReport&) = delete;
};
inline ErrorReport errorReport;

// The errors logged while it lives, as the benchmark's counter "errors".
class ErrorsDuring {
 public:
  explicit ErrorsDuring(benchmark::State& state) : state_(state), start_(LoggedErrors()) {}
  ~ErrorsDuring() { state_.counters["errors"] = LoggedErrors() - start_; }
  ErrorsDuring(const ErrorsDuring&) = delete;
  ErrorsDuring& operator=(const ErrorsDuring&) = delete;

 private:
  benchmark::State& state_;
  int start_;
};

}  // namespace bench
