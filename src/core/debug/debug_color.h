/*
 * Puts a message's text inside a colour tag and hands it to Debug::Log, so these lines reach the
 * same sink as plain ones. In a device build the same calls have empty bodies, though a caller's
 * own argument expressions are still evaluated.
 */
#pragma once
// Per-developer coloured log lines; compiled out with the other wrappers in device builds.

#include <string>

#include "core/debug/debug.h"

#ifdef PLUMVALE_RELEASE
inline namespace plumvale_log_off {

struct DebugColor {
  template <typename... A>
  static constexpr void LogQV(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogKT(A&&...) noexcept {}
  template <typename... A>
  static constexpr void LogWMP(A&&...) noexcept {}
};

}  // namespace plumvale_log_off
#else
// The two builds use different inline namespace names, so units compiled with different settings
// get distinct DebugColor symbols instead of clashing definitions.
inline namespace plumvale_log_on {

struct DebugColor {
  template <typename M>
  static void LogQV(const M& message) {
    Debug::Log(Wrap("green", message));
  }
  template <typename M, typename C>
  static void LogQV(const M& message, const C& context) {
    Debug::Log(Wrap("green", message), context);
  }
  template <typename M>
  static void LogKT(const M& message) {
    Debug::Log(Wrap("blue", message));
  }
  template <typename M, typename C>
  static void LogKT(const M& message, const C& context) {
    Debug::Log(Wrap("blue", message), context);
  }
  template <typename M>
  static void LogWMP(const M& message) {
    Debug::Log(Wrap("purple", message));
  }
  template <typename M, typename C>
  static void LogWMP(const M& message, const C& context) {
    Debug::Log(Wrap("purple", message), context);
  }

 private:
  template <typename M>
  static std::string Wrap(const char* colour, const M& message) {
    // Wrap("green", 42) gives "<color=green>42</color>"; a null message leaves the tag pair empty.
    return std::string("<color=") + colour + ">" + plumvale::debug::ToText(message) + "</color>";
  }
};

}  // namespace plumvale_log_on
#endif
