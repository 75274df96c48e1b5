#pragma once
// Build and deployment settings: server addresses, store and SDK ids, API keys, cipher keys and
// the knobs of the simulated phone services. Three layers, later ones winning:
//   1. the settings file packed with the app (assets/settings.json), which carries the defaults;
//   2. the user settings file in the data folder (settings.json there), when present;
//   3. environment variables: PLUMVALE_ plus the key upper-cased with every other character
//      turned into "_" ("server.game_url" -> PLUMVALE_SERVER_GAME_URL).
// Each file is one JSON object; nested objects are flattened with dots ({"ads":{"fill_rate":1}}
// is "ads.fill_rate"); arrays stay whole values. Values are never logged; Describe() masks the
// secret ones.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/files/data_locations.h"

namespace platform {

class Resources;

class Settings {
 public:
  Settings() = default;

  // The usual three layers. A user file that does not parse is ignored with a log line.
  static Settings Load(const Resources& packed, const DataLocations& locations,
                       const EnvReader& env = ProcessEnv());
  // One layer from JSON text (tests, tools); nullopt when the text is not a JSON object.
  static std::optional<Settings> FromJsonText(std::string_view text);

  // Adds a JSON object's values over the current ones; false when it is not an object.
  bool Merge(std::string_view jsonText);
  // Environment overrides for every key named so far and for keys asked for later.
  void SetEnvironment(EnvReader env) { env_ = std::move(env); }

  bool Has(std::string_view key) const;
  std::optional<std::string> Find(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  double GetDouble(std::string_view key, double defaultValue = 0.0) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  // A structured value (an object such as a price table); an environment value is parsed as JSON.
  std::optional<nlohmann::json> GetJson(std::string_view key) const;

  void Set(std::string_view key, nlohmann::json value);

  // "key = value" lines for a settings dump, secrets masked.
  std::string Describe() const;

  static std::string EnvironmentName(std::string_view key);
  // Keys holding keys, tokens, passwords and the like: never shown.
  static bool IsSecretKey(std::string_view key);

  // The process-wide settings, installed once at start-up.
  static const Settings& Current();
  static void Install(Settings settings);

 private:
  void Flatten(const nlohmann::json& value, const std::string& prefix);
  std::optional<nlohmann::json> Raw(std::string_view key) const;

  std::map<std::string, nlohmann::json, std::less<>> values_;
  EnvReader env_;
};

}  // namespace platform
