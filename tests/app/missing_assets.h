#pragma once
// The log lines of a run about something the game asked for and does not have: a template, a
// sprite, a sound clip or music, a popup layout, a reward item's icon.

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace plumvale::test {

inline std::vector<std::string> MissingAssetsIn(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto* list : {&log.errors, &log.warnings})
    for (const std::string& line : *list)
      for (const char* missing : {"no template", "no sprite", "no clip", "no music connection",
                                  "no popup template", "no reward icon"})
        if (line.find(missing) != std::string::npos) {
          lines.push_back(line);
          break;
        }
  return lines;
}

}  // namespace plumvale::test
