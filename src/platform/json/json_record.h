#pragma once
// JSON records: plain structs whose field names are the JSON keys.
//
//   struct ResPacketFoo { int gid = 0; std::string name; std::optional<std::vector<int>> list; };
//   PLATFORM_JSON_RECORD(ResPacketFoo, gid, name, list)
//
// Reading is lenient the way server replies need: unknown keys are ignored, a missing or null key
// leaves the field at its default, and a std::optional field keeps "absent" (missing or null)
// distinct from an empty value. A reply that does not parse, or whose values have the wrong type,
// gives "nothing" (std::nullopt) from ParseRecord; no exception reaches game code.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace nlohmann {
template <typename T>
struct adl_serializer<std::optional<T>> {
  static void to_json(json& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  static void from_json(const json& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.get<T>();
    }
  }
};
}  // namespace nlohmann

namespace platform::json {

using Json = nlohmann::json;

namespace detail {
template <typename T>
void ReadField(const Json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  it->get_to(field);
}
}  // namespace detail

// Parses text into a record; std::nullopt when the text is not JSON or does not fit the record.
template <typename T>
std::optional<T> ParseRecord(std::string_view text) {
  try {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true);
    if (!j.is_object()) return std::nullopt;
    return j.get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Same for an already parsed value.
template <typename T>
std::optional<T> FromJson(const Json& j) {
  try {
    return j.get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

template <typename T>
std::string WriteRecord(const T& record) {
  return Json(record).dump();
}

}  // namespace platform::json

#define PLATFORM_JSON_TO_(field) j[#field] = record.field;
#define PLATFORM_JSON_FROM_(field) ::platform::json::detail::ReadField(j, #field, record.field);

// Defines to_json/from_json for a record type; call it in the record's namespace.
#define PLATFORM_JSON_RECORD(Type, ...)                                              \
  inline void to_json(::nlohmann::json& j, const Type& record) {                     \
    j = ::nlohmann::json::object();                                                  \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLATFORM_JSON_TO_, __VA_ARGS__))        \
  }                                                                                  \
  inline void from_json(const ::nlohmann::json& j, Type& record) {                   \
    if (!j.is_object()) throw ::nlohmann::json::type_error::create(302, "not an object", &j); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLATFORM_JSON_FROM_, __VA_ARGS__))      \
  }
