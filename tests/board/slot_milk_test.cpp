// Road milk: milk enters a cell from the entry gate or a full neighbour, plays one fill effect
// per entry (held on the busy counter for the effect's life), and the cell is full 0.24 s later.

#include <gtest/gtest.h>

#include <vector>

#include "board/slot.h"
#include "level/goal_target.h"
#include "platform/runtime/time.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Rows;

class SlotMilk : public test::PlayTest {
 protected:
  void StartRoad() {
    auto level = Level(Rows({{1, 8, 'R'}}));
    // A cracker level has the milk layer too, without the road search that would fill the
    // board by itself.
    level->target = GoalTarget::CollectCracker;
    level->listBoardData[0].gateEnterX = 0;
    level->listBoardData[0].gateEnterY = 0;
    Start(level);
  }
  Slot& At(int x, int y) { return *Board().GetSlot(x, y); }
  // Fills a cell and steps until it is full.
  void Fill(int x, int y) {
    At(x, y).FillMilk();
    ASSERT_TRUE(app.StepUntil([&] { return At(x, y).IsFilledSweet; }, 30));
  }
};

TEST_F(SlotMilk, EntryGateCellFillsInTwoStepsWithOneEffect) {
  StartRoad();
  Slot& gate = At(0, 0);
  gate.FillMilk();
  EXPECT_EQ(Game().fillingMilkEffectCount, 1);
  EXPECT_EQ(gate.fillingSide, std::vector<Side>{Side::Bottom});
  EXPECT_FALSE(gate.isFillSweet);
  app.StepFrames(1);
  EXPECT_TRUE(gate.isFillSweet);
  EXPECT_FALSE(gate.IsEnableContinuousDiagonalFill());
  float elapsed = platform::Time::DeltaTime();
  while (!gate.IsFilledSweet && elapsed < 1.0f) {
    app.StepFrames(1);
    elapsed += platform::Time::DeltaTime();
    if (elapsed > 0.13f && !gate.IsFilledSweet) {
      EXPECT_TRUE(gate.IsEnableContinuousDiagonalFill());
    }
  }
  EXPECT_NEAR(elapsed, 0.24f, 1.5f * platform::Time::DeltaTime());
  // The effect holds the board until it ends.
  EXPECT_EQ(Game().fillingMilkEffectCount, 1);
  ASSERT_TRUE(app.StepUntil([&] { return Game().fillingMilkEffectCount == 0; }, 60));
  // A full cell takes no more milk.
  gate.FillMilk();
  EXPECT_EQ(Game().fillingMilkEffectCount, 0);
}

struct EntryCase {
  const char* name;
  std::vector<std::pair<int, int>> full;  // filled first, in order
  int x, y;
  std::vector<Side> sides;  // taken by the fill
};

TEST_F(SlotMilk, MilkEntersFromFullNeighboursDiagonallyOnlyPastAStartedOne) {
  const std::vector<EntryCase> cases = {
      {"straight from the left", {{0, 0}}, 1, 0, {Side::Left}},
      {"diagonal with no started straight neighbour", {{0, 0}}, 1, 1, {}},
      // (1, 0) has milk entering (and is full), so (1, 1) takes it from below, straight.
      {"straight wins over diagonal", {{0, 0}, {1, 0}}, 1, 1, {Side::Bottom}},
      // (1, 0) started but is not full yet: the diagonal entry from (0, 0) is taken.
      {"diagonal past a started neighbour", {{0, 0}}, 1, 1, {Side::BottomLeft}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const EntryCase& c = cases[i];
    SCOPED_TRACE(c.name);
    StartRoad();
    for (const auto& [fx, fy] : c.full) Fill(fx, fy);
    ASSERT_TRUE(app.StepUntil([&] { return Game().fillingMilkEffectCount == 0; }, 60));
    if (i == 3) {
      At(1, 0).FillMilk();
      app.StepFrames(1);  // milk is entering (1, 0), not yet full
      ASSERT_TRUE(At(1, 0).isFillSweet);
      ASSERT_FALSE(At(1, 0).IsFilledSweet);
    }
    const int effects = Game().fillingMilkEffectCount.Value();
    At(c.x, c.y).FillMilk();
    EXPECT_EQ(At(c.x, c.y).fillingSide, c.sides);
    EXPECT_EQ(Game().fillingMilkEffectCount.Value() - effects, static_cast<int>(c.sides.size()));
    // A cell fills whichever way the milk came.
    ASSERT_TRUE(app.StepUntil([&] { return At(c.x, c.y).IsFilledSweet; }, 30));
  }
}

}  // namespace
}  // namespace plumvale
