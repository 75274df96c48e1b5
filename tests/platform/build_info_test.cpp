/*
 * Checks that the platform library reports a non-empty engine name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/build_info.h"

TEST(BuildInfo, EngineHasAName) { EXPECT_FALSE(std::string(platform::EngineName()).empty()); }
