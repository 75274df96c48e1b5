#pragma once
// One analytics parameter. The run-time type of the value decides which value it carries: text
// goes as string_value, a 32-bit integer and a float or double as numeric_value (floats and
// doubles rounded to DecimalPlaceLimit places), anything else (a flag, a 64-bit integer, an
// enumeration) as neither. Callers therefore pass flags as 0 and 1 and prices as text.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Kestrum::AppEvent {

class EvParam {
 public:
  static constexpr int DecimalPlaceLimit = 6;

  std::string Key;
  std::optional<std::string> StringValue;
  std::optional<double> NumericValue;

  EvParam() = default;
  template <typename T>
  EvParam(std::string key, const T& value) : Key(std::move(key)) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::same_as<V, std::string>) {
      StringValue = value;
    } else if constexpr (std::is_convertible_v<const T&, const char*> &&
                         !std::same_as<V, std::nullptr_t>) {
      const char* text = value;
      if (text != nullptr) StringValue = std::string(text);
    } else if constexpr (std::same_as<V, std::optional<std::string>>) {
      StringValue = value;
    } else if constexpr (std::same_as<V, int32_t>) {
      NumericValue = static_cast<double>(value);
    } else if constexpr (std::same_as<V, float>) {
      NumericValue = RoundDecimal(static_cast<double>(value), 7);
    } else if constexpr (std::same_as<V, double>) {
      NumericValue = RoundDecimal(value, 15);
    }
  }

  // The value as a decimal of `significantDigits` digits, rounded to DecimalPlaceLimit places
  // with ties to even, back as a double; nullopt for what a decimal cannot hold (not a number,
  // infinite, beyond about 7.9e28).
  static std::optional<double> RoundDecimal(double value, int significantDigits);

  bool operator==(const EvParam&) const = default;
};

}  // namespace Kestrum::AppEvent
