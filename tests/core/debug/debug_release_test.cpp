// Compiled as a device build: the logging wrappers must leave no call behind.
#ifndef PLUMVALE_RELEASE
#define PLUMVALE_RELEASE 1
#endif

#include <type_traits>

#include "core/debug/debug.h"
#include "core/debug/debug_color.h"

namespace plumvale {
namespace {

int g_sideEffects = 0;

struct Costly {
  // Would count if a wrapper ever turned its argument into text.
  std::string ToString() const {
    ++g_sideEffects;
    return "costly";
  }
};

// Every wrapper evaluates in a constant expression, so none can reach a sink at run time.
constexpr bool EveryWrapperIsConstexpr() {
  Debug::Log("a");
  Debug::Log("a", 1);
  Debug::LogFormat("{0}", 1);
  Debug::LogWarning("a");
  Debug::LogWarning("a", 1);
  Debug::LogWarningFormat("{0}", 1);
  Debug::LogError("a");
  Debug::LogError("a", 1);
  Debug::LogErrorFormat("{0}", 1);
  Debug::LogErrorFormat(1, "{0}", 1);
  Debug::LogException(0);
  Debug::DrawLine(0, 0, 0, 1.0f, true);
  Debug::DrawRay(0, 0, 0, 1.0f, true);
  Debug::Assert(false);
  Debug::Assert(false, "m");
  Debug::Break();
  DebugColor::LogQV("a");
  DebugColor::LogKT("a", 1);
  DebugColor::LogWMP(nullptr);
  return !Debug::isDebugBuild();
}
static_assert(EveryWrapperIsConstexpr(), "device builds must carry no logging call");
static_assert(noexcept(Debug::Log(Costly{})));

}  // namespace

int CallEveryReleaseWrapper() {
  g_sideEffects = 0;
  const Costly costly;
  Debug::Log(costly);
  Debug::LogFormat("{0}", costly);
  DebugColor::LogQV(costly);
  Debug::Assert(false);  // no exception in a device build
  return g_sideEffects;
}

}  // namespace plumvale
