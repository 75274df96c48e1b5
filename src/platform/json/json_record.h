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

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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
// Whether a JSON number fits an integer field. Converting one that does not would silently wrap
// or, for a floating-point value, be undefined behaviour.
template <typename T>
bool NumberFits(const Json& value) {
  using Limits = std::numeric_limits<T>;
  if (value.is_number_float()) {
    double d = value.get<double>();
    return d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0;
  }
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
  if (value.is_number_integer()) {
    std::int64_t n = value.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) return n >= 0 && static_cast<std::uint64_t>(n) <= Limits::max();
    return n >= static_cast<std::int64_t>(Limits::min()) && n <= static_cast<std::int64_t>(Limits::max());
  }
  return true;
}

template <typename T>
void ReadField(const Json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (it->is_number() && !NumberFits<T>(*it)) {
      throw Json::type_error::create(302, "number out of range for the field", &*it);
    }
  }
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
