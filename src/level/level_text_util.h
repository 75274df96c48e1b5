#pragma once
// Small pieces of the level text readers. Every read is bounds-checked: the text is outside input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale::level_text {

// Splits at every separator; "a,,b" gives three parts, "" gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A decimal integer with optional surrounding blanks and sign; nothing when the text is not one
// or does not fit in 32 bits.
std::optional<int> ParseInt(std::string_view text);
inline int ParseIntOr0(std::string_view text) { return ParseInt(text).value_or(0); }

// The digit at a position: nothing past the end, 0 for a character that is not a digit.
std::optional<int> DigitAt(std::string_view text, size_t index);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The text after its first n characters; nothing when it is shorter than n.
inline std::optional<std::string_view> After(std::string_view text, size_t n) {
  if (text.size() < n) return std::nullopt;
  return text.substr(n);
}

// "{0:00}": at least two digits.
std::string TwoDigits(int value);

}  // namespace plumvale::level_text
