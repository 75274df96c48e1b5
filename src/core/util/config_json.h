#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plumvale {

// The build record packed with the app as "config.json.android".
struct ConfigJson {
  std::string AppContentVersion = "1.0.0";
  std::string AppVersion = "1.0.0";
  std::int32_t AppVersionCode = 0;
  std::int32_t AppVersionNumber = 100000;

  // Reads the record from JSON and derives the three version fields from AppVersion a.b.c.
  // Text that is not a JSON object, or an AppVersion without three numeric parts, leaves the
  // defaults (with a log line): a broken record must not stop the app.
  static ConfigJson FromJson(std::string_view text);
};

}  // namespace plumvale
