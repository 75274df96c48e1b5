// A game scene for the blockers that act once per turn: turns that run the board steps without a
// swap, and the check that every step gave back the board it held.
#pragma once

#include "support/play_fixture.h"

namespace plumvale::test {

class TurnTest : public PlayTest {
 protected:
  // A board without any move would shuffle every turn and move the chips the tests watch.
  void Start(const std::shared_ptr<MapData>& level, uint32_t seed = 1) {
    KeepOneMoveInTheCorner(*level);
    PlayTest::Start(level, seed);
  }
  // A turn that spends a move and runs the board steps, as a kept swap does, then lets every
  // piece come to rest.
  bool Turn() {
    Game().TurnStart();
    Game().TurnEnd(false);
    return StepUntilTurnEnd() && Settled();
  }
  bool Settled() {
    app.StepSeconds(0.5f);
    return app.StepUntil([&] { return Game().CanIWait(); }, 300);
  }
  template <class T>
  T* BlockAt(int x, int y) {
    return dynamic_cast<T*>(Board().GetBlock(x, y));
  }
  template <class T>
  int CountBlocks() {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (BlockAt<T>(x, y) != nullptr) ++n;
    return n;
  }
  // Busy counters at zero, both board locks given back, the level in play.
  void ExpectAtRest() {
    EXPECT_TRUE(Game().CanIWait()) << Game().BusyReport();
    EXPECT_EQ(Game().isLockDrop.Count(), 0);
    EXPECT_EQ(Game().isPlaying.Holds(), 0);
    EXPECT_TRUE(Game().isPlaying);
  }
};

}  // namespace plumvale::test
