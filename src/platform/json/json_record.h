#pragma once
// JSON records: plain structs whose field names are the JSON keys.
//
//   struct ResPacketFoo { int gid = 0; std::string name; std::optional<std::vector<int>> list; };
//   PLATFORM_JSON_RECORD(ResPacketFoo, gid, name, list)
//
//   struct ResPacketBar : ResPacketFoo { int extra = 0; };
//   PLATFORM_JSON_RECORD_DERIVED(ResPacketBar, ResPacketFoo, extra)   // base keys first
//
// Reading is lenient the way server replies need: unknown keys are ignored, a missing or null key
// leaves the field at its default, and a std::optional field keeps "absent" (missing or null)
// distinct from an empty value. A reply that does not parse, or whose values have the wrong type,
// gives "nothing" (std::nullopt) from ParseRecord; no exception reaches game code.
//
// Writing keeps the fields in declaration order (base fields first) and writes an empty
// std::optional as null, never leaving the key out.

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
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.template get<T>();
    }
  }
};
}  // namespace nlohmann

namespace platform::json {

using Json = nlohmann::json;
// Keeps keys in insertion order: what records are written with.
using OrderedJson = nlohmann::ordered_json;

template <typename J>
inline constexpr bool IS_JSON = nlohmann::detail::is_basic_json<J>::value;

namespace detail {
// Whether a JSON number fits an integer field. Converting one that does not would silently wrap
// or, for a floating-point value, be undefined behaviour.
template <typename T, typename J>
bool NumberFits(const J& value) {
  using Limits = std::numeric_limits<T>;
  if (value.is_number_float()) {
    double d = value.template get<double>();
    return d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0;
  }
  if (value.is_number_unsigned()) {
    return value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
  }
  if (value.is_number_integer()) {
    std::int64_t n = value.template get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>)
      return n >= 0 && static_cast<std::uint64_t>(n) <= Limits::max();
    return n >= static_cast<std::int64_t>(Limits::min()) &&
           n <= static_cast<std::int64_t>(Limits::max());
  }
  return true;
}

template <typename J, typename T>
void ReadField(const J& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (it->is_number() && !NumberFits<T>(*it)) {
      throw ::nlohmann::json::type_error::create(302, "number out of range for the field", &*it);
    }
  }
  it->get_to(field);
}

// A UTF-8 byte-order mark in front of a file is not part of the JSON.
inline std::string_view StripBom(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  return text;
}
}  // namespace detail

// Parses any JSON text; nullopt when it is not JSON. A leading byte-order mark is skipped.
inline std::optional<Json> ParseJson(std::string_view text) {
  text = detail::StripBom(text);
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Same for any mapped type: a record, std::vector of records, std::map<std::string, T>, ...
template <typename T>
std::optional<T> Parse(std::string_view text) {
  auto j = ParseJson(text);
  if (!j) return std::nullopt;
  try {
    return j->template get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Parses text into a record; std::nullopt when the text is not a JSON object that fits it.
template <typename T>
std::optional<T> ParseRecord(std::string_view text) {
  auto j = ParseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  try {
    return j->template get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Same for an already parsed value.
template <typename T, typename J = Json>
std::optional<T> FromJson(const J& j) {
  try {
    return j.template get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The value as ordered JSON (fields in declaration order).
template <typename T>
OrderedJson ToJson(const T& value) {
  return OrderedJson(value);
}

// Compact JSON text. Text that is not valid UTF-8 is written with replacement characters
// rather than failing.
template <typename T>
std::string WriteRecord(const T& record) {
  return OrderedJson(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Indented form for files people read.
template <typename T>
std::string WritePretty(const T& record) {
  return OrderedJson(record).dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace platform::json

#define PLATFORM_JSON_TO_(field) j[#field] = record.field;
#define PLATFORM_JSON_FROM_(field) ::platform::json::detail::ReadField(j, #field, record.field);
#define PLATFORM_JSON_TO_FIELDS_(...) \
  __VA_OPT__(NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLATFORM_JSON_TO_, __VA_ARGS__)))
#define PLATFORM_JSON_FROM_FIELDS_(...) \
  __VA_OPT__(NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLATFORM_JSON_FROM_, __VA_ARGS__)))

// Defines to_json/from_json for a record type; call it in the record's namespace. A record
// without fields of its own is allowed: PLATFORM_JSON_RECORD(PacketBase).
#define PLATFORM_JSON_RECORD(Type, ...)                                                       \
  template <typename BasicJsonType,                                                           \
            std::enable_if_t<::platform::json::IS_JSON<BasicJsonType>, int> = 0>              \
  inline void to_json(BasicJsonType& j, const Type& record) {                                 \
    j = BasicJsonType::object();                                                              \
    (void)record;                                                                             \
    PLATFORM_JSON_TO_FIELDS_(__VA_ARGS__)                                                     \
  }                                                                                           \
  template <typename BasicJsonType,                                                           \
            std::enable_if_t<::platform::json::IS_JSON<BasicJsonType>, int> = 0>              \
  inline void from_json(const BasicJsonType& j, Type& record) {                               \
    if (!j.is_object()) throw ::nlohmann::json::type_error::create(302, "not an object", &j); \
    (void)record;                                                                             \
    PLATFORM_JSON_FROM_FIELDS_(__VA_ARGS__)                                                   \
  }

// A record that extends another record: the base's keys come first, then its own.
#define PLATFORM_JSON_RECORD_DERIVED(Type, Base, ...)                            \
  template <typename BasicJsonType,                                              \
            std::enable_if_t<::platform::json::IS_JSON<BasicJsonType>, int> = 0> \
  inline void to_json(BasicJsonType& j, const Type& record) {                    \
    to_json(j, static_cast<const Base&>(record));                                \
    PLATFORM_JSON_TO_FIELDS_(__VA_ARGS__)                                        \
  }                                                                              \
  template <typename BasicJsonType,                                              \
            std::enable_if_t<::platform::json::IS_JSON<BasicJsonType>, int> = 0> \
  inline void from_json(const BasicJsonType& j, Type& record) {                  \
    from_json(j, static_cast<Base&>(record));                                    \
    PLATFORM_JSON_FROM_FIELDS_(__VA_ARGS__)                                      \
  }
