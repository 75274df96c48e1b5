// The result of a self-played level: the outcome the level loop reached, as one line and as the
// exit status of the run.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "play/self_play_result.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

// Builds the level as text with the top row first: y 8 is rows[0], so (3, 5) lands in rows[3][3]
// and the purples of y 4 in rows[4].
std::vector<std::string> PurpleThreeRows() {
  // A purple line of three made by swapping (3, 5) down.
  std::vector<std::string> rows(9, std::string(9, '.'));
  for (const auto& [x, y] : {std::pair{1, 4}, std::pair{2, 4}, std::pair{3, 5}})
    rows[static_cast<size_t>(8 - y)][static_cast<size_t>(x)] = 'P';
  return rows;
}

struct Case {
  const char* id;
  const char* name;
  const char* goal;  // collect goal of the level
  int goalCount;
  int moves;
  bool swap;  // the one line-making swap is played
  SelfPlayOutcome outcome;
  int exitCode;
  const char* line;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Case; otherwise a failing parameter is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.id; }

class SelfPlay : public test::PlayTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SelfPlay, OutcomeLineAndExitStatusFollowTheLevelLoop) {
  const Case& c = GetParam();
  auto level = Level(PurpleThreeRows(), c.moves);
  level->gid = 7;
  level->collectBlocks[0] = MapDataCollectBlock(c.goal, c.goalCount);
  // The first star takes 1,000, so the 60 points of a lone line of three stay under one star, as
  // the Lost line states.
  level->scorePoint = {1000, 2000, 3000};
  Start(level);
  // Without the swap the result is taken from a level still running, which gives Playing and exit
  // status 4.
  if (c.swap) {
    Swap(3, 5, Side::Bottom);
    ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 900)) << c.name;
  }
  // The level number and frame count are passed in by the caller, so the fixed 1234 keeps the
  // expected text predictable.
  const SelfPlayResult result = SelfPlayResult::Of(Game(), 7, 1234);
  EXPECT_EQ(result.outcome, c.outcome) << c.name;
  EXPECT_EQ(result.movesLeft, Game().MoveCount()) << c.name;
  EXPECT_EQ(result.score, Game().Score()) << c.name;
  EXPECT_EQ(result.ExitCode(), c.exitCode) << c.name;
  // For the cleared level the score adds up to 60 + 3 x 4,000 = 12,060; the Playing case also
  // covers the singular, "1 move left".
  EXPECT_EQ(result.ToLine(), c.line) << c.name;
}

// A line of three scores 60, each goal piece collected 4,000; one star takes 1,000.
INSTANTIATE_TEST_SUITE_P(
    Levels, SelfPlay,
    ::testing::Values(Case{"Cleared", "the last move takes the three purples of the goal", "N6", 3,
                           1, true, SelfPlayOutcome::Cleared, 0,
                           "level 7: cleared, score 12060, 0 moves left, 1234 frames"},
                      Case{"Lost", "the last move leaves the blue goal", "N5", 50, 1, true,
                           SelfPlayOutcome::Lost, 3,
                           "level 7: lost (out of moves, under one star), score 60, 0 moves "
                           "left, 1234 frames"},
                      Case{"Playing", "no move made yet", "N5", 50, 1, false,
                           SelfPlayOutcome::Playing, 4,
                           "level 7: playing, score 0, 1 move left, 1234 frames"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.id); });

// The result is filled by hand, with no game behind it. The moves left are not set and have to
// read 0 in the line.
TEST(SelfPlayResultLine, NamesHowALevelWasLost) {
  SelfPlayResult r;
  r.gid = 3;
  r.outcome = SelfPlayOutcome::Lost;
  r.score = 21400;
  r.frames = 2210;
  const std::vector<std::tuple<GameFailResultReason, std::string>> reasons = {
      {GameFailResultReason::MissionFailed, "out of moves"},
      {GameFailResultReason::UserManualQuitButton, "quit"},
      {GameFailResultReason::ShuffleLimit, "no shuffle left"},
  };
  for (const auto& [reason, text] : reasons) {
    r.reason = reason;
    EXPECT_EQ(r.ToLine(), "level 3: lost (" + text + "), score 21400, 0 moves left, 2210 frames");
  }
}

}  // namespace
}  // namespace plumvale
