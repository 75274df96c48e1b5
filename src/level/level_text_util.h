#pragma once
// Small pieces of the level text readers. Every read is bounds-checked: the text is outside input.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale::level_text {

// Splits at every separator; "a,,b" gives three parts, "" gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The parts of Split, walked in order without making a list: a level table has hundreds of
// thousands of them.
//   for (std::string_view cell : SplitView(text, ',')) ...
class SplitView {
 public:
  SplitView(std::string_view text, char separator) : text_(text), separator_(separator) {}

  class Iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(std::string_view text, char separator)
        : rest_(text), separator_(separator), done_(false) {
      Find();
    }
    std::string_view operator*() const { return part_; }
    Iterator& operator++() {
      if (last_) {
        done_ = true;
      } else {
        rest_.remove_prefix(part_.size() + 1);
        Find();
      }
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    // Parts are a few characters long: a plain loop beats a call to memchr.
    void Find() {
      size_t at = 0;
      while (at < rest_.size() && rest_[at] != separator_) ++at;
      last_ = at == rest_.size();
      part_ = rest_.substr(0, at);
    }
    std::string_view rest_;
    std::string_view part_;
    char separator_ = ',';
    bool last_ = true;
    bool done_ = true;
  };

  Iterator begin() const { return Iterator(text_, separator_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::string_view text_;
  char separator_;
};

// The first N parts of Split and how many parts there are in all, without making a list.
template <size_t N>
struct FirstParts {
  std::array<std::string_view, N> parts{};
  size_t count = 0;

  size_t size() const { return count; }
  // Part i for i below N; an empty part past the ones kept.
  std::string_view operator[](size_t i) const { return i < N && i < count ? parts[i] : ""; }
};

template <size_t N>
FirstParts<N> SplitFirst(std::string_view text, char separator) {
  FirstParts<N> result;
  for (std::string_view part : SplitView(text, separator)) {
    if (result.count < N) result.parts[result.count] = part;
    ++result.count;
  }
  return result;
}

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
