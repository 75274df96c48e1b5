// The self-playing start's swap search over every packed level: it finds the swaps of two
// specials that combine as well as the line-making ones, and playing them never leaves the board
// stuck (the busy watchdog fails the test on a board busy for 10 s with nothing moving).
#include <random>
#include <string>
#include <vector>

#include "board/slot.h"
#include "effects/bomb_mix_effect.h"
#include "level/level_table_loader.h"
#include "pieces/chip.h"
#include "platform/random/random.h"
#include "play/animation_assistant.h"
#include "play/trial_swaps.h"
#include "support/log_capture.h"
#include "support/play_fixture.h"
#include "support/self_play.h"

namespace plumvale {
namespace {

class SelfPlay : public test::PlayTest {
 protected:
  bool ReadyForInput() {
    GameMain& g = Game();
    return g.isPlaying && g.isTurnResultEnd && g.CanIWait() && !g.isGameResult &&
           !AnimationAssistant::main->Swaping();
  }
  bool IsCombination(const TrialSwap& s) {
    Chip* a = ChipAt(s.x, s.y);
    Chip* b = ChipAt(s.nx, s.ny);
    return a != nullptr && b != nullptr && BombMixEffect::ContainsPair(a->chipType, b->chipType);
  }
};

// The packed levels in slices of five, so that the slices run side by side and none of them
// comes near a test's time limit in a sanitizer build.
struct LevelSlice {
  std::vector<int> gids;
};

std::vector<LevelSlice> LevelSlices() {
  std::vector<LevelSlice> slices;
  for (int gid : test::PackedLevelIds()) {
    if (slices.empty() || slices.back().gids.size() == 5) slices.emplace_back();
    slices.back().gids.push_back(gid);
  }
  return slices;
}

class SelfPlaySlice : public SelfPlay, public ::testing::WithParamInterface<LevelSlice> {};

TEST_P(SelfPlaySlice, PlaysItsCombinationsWithoutAStuckBoard) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  test::LogCapture log;  // blockers of kinds the board cannot make log and stay out
  constexpr int TURNS = 30;
  int combinations = 0, turns = 0;
  for (int gid : GetParam().gids) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("level " + std::to_string(gid) + " seed " + std::to_string(seed));
      std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
      ASSERT_TRUE(level) << "level " << gid << " is not in the packed tables";
      level->moveCount = TURNS + 5;
      platform::Random::SetSeed(seed);
      MapData::InstallMain(level);
      Start(level, seed);
      std::mt19937 pick(seed);
      for (int turn = 0; turn < TURNS; ++turn) {
        ASSERT_TRUE(app.StepUntil([&] { return ReadyForInput() || Game().isGameResult; }, 3000))
            << Game().BusyReport();
        if (Game().isGameResult) break;
        std::vector<TrialSwap> legal = FindLineMakingSwaps();
        if (legal.empty()) break;
        // Combinations first, so that every kind the boards make is played.
        std::vector<TrialSwap> mixes;
        for (const TrialSwap& s : legal)
          if (IsCombination(s)) mixes.push_back(s);
        const std::vector<TrialSwap>& from = mixes.empty() ? legal : mixes;
        const TrialSwap s = from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(pick)];
        combinations += mixes.empty() ? 0 : 1;
        ChipAt(s.x, s.y)->Swap(s.nx > s.x ? Side::Right : Side::Top);
        app.StepFrames(1);
        ++turns;
      }
      ASSERT_TRUE(app.StepUntil([&] { return Game().CanIWait() && !Game().isLockDrop; }, 3000))
          << Game().BusyReport();
    }
  }
  RecordProperty("combinations", combinations);
  RecordProperty("turns", turns);
  std::printf("self-play levels %d-%d: %d turns, %d combinations\n", GetParam().gids.front(),
              GetParam().gids.back(), turns, combinations);
}

INSTANTIATE_TEST_SUITE_P(PackedLevels, SelfPlaySlice, ::testing::ValuesIn(LevelSlices()),
                         [](const ::testing::TestParamInfo<LevelSlice>& info) {
                           return "Levels" + std::to_string(info.param.gids.front()) + "To" +
                                  std::to_string(info.param.gids.back());
                         });

// The slices together cover every packed level.
TEST(SelfPlaySlices, CoverEveryPackedLevel) {
  size_t covered = 0;
  for (const LevelSlice& slice : LevelSlices()) covered += slice.gids.size();
  EXPECT_EQ(covered, test::PackedLevelIds().size());
  EXPECT_GE(covered, 10u);
}

}  // namespace
}  // namespace plumvale
