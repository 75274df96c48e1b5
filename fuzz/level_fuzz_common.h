#pragma once
// Shared by the level text fuzz targets: silence the log and stop on a writer that is not stable.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_log.h"

namespace plumvale::fuzz {

inline void Quiet() {
  SetLevelLogSink([](std::string_view) {});
}

// Writing what the reader made of any text, then reading and writing that again, gives the same
// text: the format has reached its fixed point after one pass.
inline void ExpectStable(const std::string& first, const std::string& second, const char* what) {
  if (first == second) return;
  std::fprintf(stderr, "%s is not stable:\n  first:  %s\n  second: %s\n", what, first.c_str(),
               second.c_str());
  std::abort();
}

// Splits the fuzz input into n lines; missing lines are empty.
inline std::vector<std::string> Lines(const uint8_t* data, size_t size, size_t n) {
  std::vector<std::string> lines(n);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i < n; ++i) {
    size_t end = (i + 1 == n) ? std::string_view::npos : text.find('\n');
    lines[i] = std::string(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace plumvale::fuzz
