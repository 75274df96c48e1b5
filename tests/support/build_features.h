// What the build type leaves in. Release builds (PLUMVALE_RELEASE) compile out the development
// aids: the busy watchdog, the busy counters' change log and the Debug log calls. Tests of those
// aids skip there, so the same suite passes in every build type:
//   TEST(Watchdog, X) { SKIP_WHERE_COMPILED_OUT("the busy watchdog"); ... }
#pragma once

#include <gtest/gtest.h>

namespace plumvale::test {

#ifdef PLUMVALE_RELEASE
inline constexpr bool DEVELOPMENT_BUILD = false;
#else
inline constexpr bool DEVELOPMENT_BUILD = true;
#endif

}  // namespace plumvale::test

// Skips the running test in a build that compiled `aid` out.
#define SKIP_WHERE_COMPILED_OUT(aid)        \
  if (!::plumvale::test::DEVELOPMENT_BUILD) \
  GTEST_SKIP() << aid << " is compiled out of Release builds"
