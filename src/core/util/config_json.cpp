/*
 * Turns the JSON build record into a ConfigJson, deriving the version number, code and content
 * version from AppVersion. Values are gathered in a second record that is returned only once the
 * version has parsed, so a failure hands back untouched defaults and not a half-filled mix.
 */
#include "core/util/config_json.h"

#include <charconv>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/debug/debug.h"

namespace plumvale {

namespace {

// The first three dot-separated parts as non-negative integers small enough for the version
// number; false when there are fewer or one is not a plain number.
bool ParseVersion(std::string_view text, int (&parts)[3], std::string& minor) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (pieces.size() < 3) {
    std::size_t dot = text.find('.', start);
    pieces.push_back(text.substr(start, dot == text.npos ? text.npos : dot - start));
    if (dot == text.npos) break;
    start = dot + 1;
  }
  if (pieces.size() < 3) return false;
  for (int i = 0; i < 3; ++i) {
    std::string_view p = pieces[static_cast<std::size_t>(i)];
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), parts[i]);
    // The end check rejects trailing characters, as in "3b". The cap keeps the version number
    // within 32 bits: 20000 * 100000 + 20000 * 100 + 20000 is 2002020000.
    if (p.empty() || ec != std::errc() || end != p.data() + p.size() || parts[i] < 0 ||
        parts[i] > 20000)
      return false;
  }
  minor = std::string(pieces[1]);
  return true;
}

}  // namespace

ConfigJson ConfigJson::FromJson(std::string_view text) {
  ConfigJson config;
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    Debug::LogError("config.json.android: not a JSON record; the build defaults stay");
    return config;
  }
  ConfigJson read;
  auto readText = [&](const char* key, std::string& field) {
    auto it = json.find(key);
    if (it != json.end() && it->is_string()) field = it->get<std::string>();
  };
  readText("AppContentVersion", read.AppContentVersion);
  readText("AppVersion", read.AppVersion);
  int parts[3] = {0, 0, 0};
  std::string minor;
  if (!ParseVersion(read.AppVersion, parts, minor)) {
    Debug::LogError("config.json.android: AppVersion \"" + read.AppVersion +
                    "\" is not a.b.c; the build defaults stay");
    return config;
  }
  // "1.2.3" gives 100203 here, content version "1.2" and code 100000. The minor part stays text,
  // so "1.05.0" keeps its zero as "1.05".
  read.AppVersionNumber = parts[0] * 100000 + parts[1] * 100 + parts[2];
  read.AppContentVersion = std::to_string(parts[0]) + "." + minor;
  read.AppVersionCode = parts[0] * 100000;
  return read;
}

}  // namespace plumvale
