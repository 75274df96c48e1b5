/*
 * Keeps settings as a flat map from dotted keys to JSON values and answers typed lookups from it.
 * Load merges the packed file and then the user file, so a later merge replaces entries with the
 * same key. The typed getters go through Raw, which asks the environment reader before the map,
 * and then convert what they get, falling back to the caller's default. One process-wide instance
 * sits behind a mutex; Install swaps it and Current hands out a reference to it.
 */
#include "platform/settings/settings.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

#include "platform/files/files.h"
#include "platform/files/resources.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strings come back without JSON quotes and null as empty text; anything else is its JSON form, so
// true gives "true" and an array gives its bracketed text.
std::string ScalarText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return v.dump();
}

}  // namespace

// Distinct keys can share a variable: "a.b" and "a_b" both give PLUMVALE_A_B.
std::string Settings::EnvironmentName(std::string_view key) {
  std::string out = "PLUMVALE_";
  for (char c : key) {
    out += std::isalnum(static_cast<unsigned char>(c))
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
               : '_';
  }
  return out;
}

// Matches substrings in any case, so "apiKey" counts and so does "keyboard".
bool Settings::IsSecretKey(std::string_view key) {
  std::string k = Lower(key);
  for (const char* word : {"key", "token", "secret", "password", "passwd"}) {
    if (k.find(word) != std::string::npos) return true;
  }
  return false;
}

// Only leaves are stored, so merging {"ads":{"x":2}} leaves other "ads." entries alone. An empty
// object adds nothing.
void Settings::Flatten(const nlohmann::json& value, const std::string& prefix) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
      Flatten(it.value(), key);
    }
    return;
  }
  values_[prefix] = value;
}

// The check comes before Flatten, so rejected text leaves the current values untouched.
bool Settings::Merge(std::string_view jsonText) {
  auto j = json::ParseJson(jsonText);
  if (!j || !j->is_object()) return false;
  Flatten(*j, "");
  return true;
}

std::optional<Settings> Settings::FromJsonText(std::string_view text) {
  Settings s;
  if (!s.Merge(text)) return std::nullopt;
  return s;
}

Settings Settings::Load(const Resources& packed, const DataLocations& locations,
                        const EnvReader& env) {
  Settings s;
  std::string text = packed.LoadText("settings");
  // Empty text is taken as a missing file; either way loading goes on with the user layer.
  if (text.empty()) {
    Log::Warning("packed settings file is missing; using built-in empty settings");
  } else if (!s.Merge(text)) {
    Log::Error("packed settings file is not a JSON object; ignored");
  }
  auto userFile = locations.dataFolder / "settings.json";
  if (Files::Exists(userFile)) {
    auto user = Files::ReadText(userFile);
    if (!user || !s.Merge(*user))
      Log::Error("user settings " + userFile.string() + " do not read as a JSON object; ignored");
  }
  s.env_ = env;
  return s;
}

std::optional<nlohmann::json> Settings::Raw(std::string_view key) const {
  if (env_) {
    // The reader is asked on every lookup, so an override works even for a key absent from the
    // map. Its text becomes a JSON string, not parsed JSON, which is why the getters also convert
    // text.
    if (auto v = env_(EnvironmentName(key)))
      return std::optional<nlohmann::json>(std::in_place, *v);
  }
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return std::optional<nlohmann::json>(std::in_place, it->second);
}

bool Settings::Has(std::string_view key) const { return Raw(key).has_value(); }

std::optional<std::string> Settings::Find(std::string_view key) const {
  auto v = Raw(key);
  if (!v) return std::nullopt;
  return ScalarText(*v);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = Find(key);
  return v ? *v : std::string(defaultValue);
}

// Fractions are cut toward zero, so 2.9 gives 2. Text must be a whole number from end to end: "12"
// gives 12, while "12px", " 12" and empty text give the default.
int Settings::GetInt(std::string_view key, int defaultValue) const {
  auto v = Raw(key);
  if (!v) return defaultValue;
  if (v->is_number_integer()) return v->get<int>();
  if (v->is_number()) return static_cast<int>(v->get<double>());
  std::string text = ScalarText(*v);
  int out = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || ptr != text.data() + text.size()) {
    Log::Warning("setting " + std::string(key) + " is not a whole number; default used");
    return defaultValue;
  }
  return out;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
  auto v = Raw(key);
  if (!v) return defaultValue;
  if (v->is_number()) return v->get<double>();
  std::string text = ScalarText(*v);
  try {
    size_t used = 0;
    double out = std::stod(text, &used);
    // std::stod stops at the first unusable character, so "1.5x" sets used to 3 against a size of
    // 4 and is refused. Empty or out-of-range text throws and ends at the same default.
    if (used == text.size()) return out;
  } catch (const std::exception&) {
  }
  Log::Warning("setting " + std::string(key) + " is not a number; default used");
  return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
  auto v = Raw(key);
  if (!v) return defaultValue;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0.0;
  std::string text = Lower(ScalarText(*v));
  if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
  if (text == "0" || text == "false" || text == "no" || text == "off") return false;
  Log::Warning("setting " + std::string(key) + " is not a yes/no value; default used");
  return defaultValue;
}

std::optional<nlohmann::json> Settings::GetJson(std::string_view key) const {
  auto v = Raw(key);
  if (!v) return std::nullopt;
  if (v->is_string()) {
    // Environment values arrive as text.
    if (auto parsed = json::ParseJson(v->get<std::string>()); parsed && parsed->is_structured())
      return parsed;
  }
  return v;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
  values_[std::string(key)] = std::move(value);
}

// Lists the stored values; the environment mark means a lookup would return the override instead.
// Keys set only in the environment do not appear.
std::string Settings::Describe() const {
  std::string out;
  for (const auto& [key, value] : values_) {
    std::string shown = IsSecretKey(key) ? (ScalarText(value).empty() ? "(empty)" : "(set, hidden)")
                                         : ScalarText(value);
    if (env_ && env_(EnvironmentName(key))) shown += " [from environment]";
    out += key + " = " + shown + "\n";
  }
  return out;
}

namespace {
struct CurrentState {
  std::mutex mutex;
  // Starts as an empty object so that Current has something to return before the first Install.
  std::shared_ptr<const Settings> settings = std::make_shared<Settings>();
};
CurrentState& Current_() {
  static CurrentState state;
  return state;
}
}  // namespace

// The lock covers only the pointer read. A caller that holds on to the reference keeps seeing the
// old settings after a later Install.
const Settings& Settings::Current() {
  auto& s = Current_();
  std::lock_guard lock(s.mutex);
  return *s.settings;
}

void Settings::Install(Settings settings) {
  auto& s = Current_();
  std::lock_guard lock(s.mutex);
  // The previous object stays alive: references handed out earlier must not dangle.
  static std::vector<std::shared_ptr<const Settings>> retired;
  // Must come before the assignment below, which would otherwise drop this holder's share of the
  // old object. The mutex guards the list too.
  retired.push_back(s.settings);
  s.settings = std::make_shared<Settings>(std::move(settings));
}

}  // namespace platform
