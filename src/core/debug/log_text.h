#pragma once
// Text forms of log arguments and the sink the logging wrappers write to.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plumvale::debug {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Where the wrappers' messages go. The default writes one line to stderr; the app points it at
// the platform's log console and tests capture it. contextName is empty without a context.
using LogSink = void (*)(LogType type, std::string_view text, std::string_view contextName);
LogSink SetLogSink(LogSink sink);  // returns the previous sink; nullptr restores the default
void Write(LogType type, std::string_view text, std::string_view contextName);

// Composite formatting: "{0}" and "{1,5}" take the argument texts (a ":format" part is accepted
// and ignored); "{{" and "}}" are braces. A malformed format is logged as it stands.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

template <typename T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept Streamable = requires(std::ostream& os, const T& v) {
  os << v;
};

// The text of a message, the way an object's ToString would give it; null is the empty text.
template <typename T>
std::string ToText(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return {};
  } else if constexpr (std::is_array_v<T> &&
                       std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return value == nullptr ? std::string() : std::string(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<D, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_arithmetic_v<D>) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
  } else if constexpr (std::is_enum_v<D>) {
    return ToText(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_base_of_v<std::exception, D>) {
    return value.what();
  } else if constexpr (HasToString<D>) {
    return value.ToString();
  } else if constexpr (Streamable<D>) {
    std::ostringstream os;
    os << value;
    return os.str();
  } else if constexpr (std::is_pointer_v<D>) {
    if (value == nullptr) return {};
    return ToText(*value);
  } else {
    static_assert(std::is_same_v<D, void>, "no text form for this log argument");
  }
}

// The name of the scene object a message concerns, for anything that carries a name.
template <typename C>
std::string ContextName(const C& context) {
  if constexpr (std::is_pointer_v<C>) {
    if (context == nullptr) return {};
    return ContextName(*context);
  } else if constexpr (requires { context.GetName(); }) {
    return std::string(context.GetName());
  } else if constexpr (requires { context.name(); }) {
    return std::string(context.name());
  } else if constexpr (requires { context.name; }) {
    return std::string(context.name);
  } else {
    return ToText(context);
  }
}

}  // namespace plumvale::debug
