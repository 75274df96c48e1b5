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

TEST_F(SelfPlay, EveryPackedLevelPlaysItsCombinationsWithoutAStuckBoard) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  test::LogCapture log;  // blockers of kinds the board cannot make log and stay out
  constexpr int TURNS = 30;
  int levels = 0, combinations = 0, turns = 0;
  for (int gid = 1; gid <= 2000; ++gid) {
    std::shared_ptr<MapData> probe = LoadLevelForPlay(gid);
    if (!probe) break;  // the packed levels are numbered from 1 without gaps
    ++levels;
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("level " + std::to_string(gid) + " seed " + std::to_string(seed));
      std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
      level->moveCount = TURNS + 5;
      platform::Random::SetSeed(seed);
      MapData::main = level;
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
  EXPECT_GE(levels, 10);
  EXPECT_GT(combinations, 0);
  RecordProperty("combinations", combinations);
  RecordProperty("turns", turns);
  std::printf("self-play: %d levels x 3 seeds, %d turns, %d combinations\n", levels, turns,
              combinations);
}

}  // namespace
}  // namespace plumvale
