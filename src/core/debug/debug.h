#pragma once
// The game's own log calls. In a build for the device (PLUMVALE_RELEASE) every wrapper but
// isDebugBuild is an empty constexpr function, so no call and no formatting is left in the code;
// build messages with the Format forms so their text is only ever made where it is logged.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/debug/log_text.h"

#ifdef PLUMVALE_RELEASE
inline namespace plumvale_log_off {

struct Debug {
  static constexpr bool isDebugBuild() { return false; }
  template <typename... A>
  static constexpr void Log(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogFormat(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogWarning(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogWarningFormat(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogError(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogErrorFormat(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogException(A&&...) noexcept {}
  template <typename... A>
  static constexpr void DrawLine(A&&...) noexcept {}
  template <typename... A>
  static constexpr void DrawRay(A&&...) noexcept {}
  template <typename... A>
  static constexpr void Assert(A&&...) noexcept {}
  static constexpr void Break() noexcept {}
};

}  // namespace plumvale_log_off
#else
inline namespace plumvale_log_on {

struct Debug {
  static constexpr bool isDebugBuild() { return true; }

  template <typename M>
  static void Log(const M& message) {
    plumvale::debug::Write(plumvale::debug::LogType::Log, plumvale::debug::ToText(message), {});
  }
  template <typename M, typename C>
  static void Log(const M& message, const C& context) {
    plumvale::debug::Write(plumvale::debug::LogType::Log, plumvale::debug::ToText(message),
                           plumvale::debug::ContextName(context));
  }
  template <typename... A>
  static void LogFormat(std::string_view format, const A&... args) {
    plumvale::debug::Write(plumvale::debug::LogType::Log, Format(format, args...), {});
  }

  template <typename M>
  static void LogWarning(const M& message) {
    plumvale::debug::Write(plumvale::debug::LogType::Warning, plumvale::debug::ToText(message), {});
  }
  template <typename M, typename C>
  static void LogWarning(const M& message, const C& context) {
    plumvale::debug::Write(plumvale::debug::LogType::Warning, plumvale::debug::ToText(message),
                           plumvale::debug::ContextName(context));
  }
  template <typename... A>
  static void LogWarningFormat(std::string_view format, const A&... args) {
    plumvale::debug::Write(plumvale::debug::LogType::Warning, Format(format, args...), {});
  }

  template <typename M>
  static void LogError(const M& message) {
    plumvale::debug::Write(plumvale::debug::LogType::Error, plumvale::debug::ToText(message), {});
  }
  template <typename M, typename C>
  static void LogError(const M& message, const C& context) {
    plumvale::debug::Write(plumvale::debug::LogType::Error, plumvale::debug::ToText(message),
                           plumvale::debug::ContextName(context));
  }
  template <typename... A>
  static void LogErrorFormat(std::string_view format, const A&... args) {
    plumvale::debug::Write(plumvale::debug::LogType::Error, Format(format, args...), {});
  }
  // The form with the scene object first.
  template <typename C, typename... A>
  requires(!std::is_convertible_v<const C&, std::string_view>) static void LogErrorFormat(
      const C& context, std::string_view format, const A&... args) {
    plumvale::debug::Write(plumvale::debug::LogType::Error, Format(format, args...),
                           plumvale::debug::ContextName(context));
  }

  static void LogException(const std::exception& e) {
    plumvale::debug::Write(plumvale::debug::LogType::Exception, e.what(), {});
  }

  // There is no scene view to draw in outside an editor; the calls exist so code that draws
  // debug lines compiles everywhere.
  template <typename V, typename Col>
  static void DrawLine(const V&, const V&, const Col&, float = 0.0f, bool = true) {}
  template <typename V, typename Col>
  static void DrawRay(const V&, const V&, const Col&, float = 0.0f, bool = true) {}

  static void Assert(bool condition) {
    if (!condition) throw std::logic_error("Assertion failed");
  }
  // Deliberately silent: only the plain form stops the caller.
  static void Assert(bool, std::string_view) {}

  // Pausing needs an editor; nothing to pause here.
  static void Break() {}

 private:
  template <typename... A>
  static std::string Format(std::string_view format, const A&... args) {
    return plumvale::debug::FormatComposite(format, {plumvale::debug::ToText(args)...});
  }
};

}  // namespace plumvale_log_on
#endif
