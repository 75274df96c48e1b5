// Every packed level played by itself from `--play N --autoplay`, as the binary plays it: each
// ends at the next level's start popup (won) or given up on its game-over popup (lost), well
// inside the frame limit, with every popup on its road answered (the rating question after the
// later levels with "No"), and it asks for no template, sprite, clip or reward icon the game
// lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/play_start.h"
#include "support/log_capture.h"
#include "support/self_play.h"
#include "tests/app/app_run.h"
#include "tests/app/missing_assets.h"

namespace plumvale::test {
namespace {

class EveryPackedLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryPackedLevel, EndsWellInsideTheFrameLimitAskingForNothingMissing) {
  LogCapture log;
  app::AppOptions options;
  options.play = GetParam();
  options.autoplay = true;
  options.seed = 1;
  AppRun run(options, false);
  ASSERT_TRUE(run.Started());
  long frames = 0;
  const bool ended = run.StepUntil(
      [&] {
        ++frames;
        return app::PlayFinished();
      },
      static_cast<int>(app::AppOptions::MAX_SELF_PLAY_FRAMES / 2));
  EXPECT_TRUE(ended) << "still going after " << frames << " frames";
  EXPECT_EQ(MissingAssetsIn(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPackedLevel, ::testing::ValuesIn(PackedLevelIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace plumvale::test
