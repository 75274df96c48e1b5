// The small candy's roll: a hit candy leaves a rolling candy that crosses the board in a line,
// pausing and crushing the cells it crosses, crushing small candies in its way, and dropping into
// a pocket it reaches.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/spawn/pool_registry.h"
#include "effects/effects_fixture.h"
#include "effects/small_candy_mix_effect.h"
#include "level/collect_block_type.h"
#include "pieces/candy_chip.h"
#include "platform/pool/object_pool.h"

namespace plumvale {
namespace {

using test::EffectsTest;

class SmallCandyRoll : public EffectsTest {
 protected:
  // A small candy in place of the chip at (x, y), made and settled.
  CandyChip* PlaceCandy(int x, int y) {
    if (Chip* old = ChipAt(x, y)) {
      old->ParentRemove();
      PoolRegistry::PoolGameBlocks().Despawn(old->GetGameObject());
    }
    auto* candy =
        dynamic_cast<CandyChip*>(Board().GetNewCandyChip(x, y, Board().GetSlotPosition(x, y)));
    app.StepSeconds(CandyChip::MAKE_TIME + 0.1f);
    return candy;
  }
  // The rolling candy a hit left under cell (x, y), if any.
  SmallCandyMixEffect* RollingFrom(int x, int y) {
    for (auto* fx :
         Board().GetSlot(x, y)->GetGameObject()->GetComponentsInChildren<SmallCandyMixEffect>())
      if (fx->IsLive()) return fx;
    return nullptr;
  }
  int RollingCandies() {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        for (auto* fx :
             Board().GetSlot(x, y)->GetGameObject()->GetComponentsInChildren<SmallCandyMixEffect>())
          n += fx->IsLive() && fx->IsRolling() ? 1 : 0;
    return n;
  }
};

struct RollCase {
  const char* name;
  Side hit;
  std::vector<Side> ways;  // where the roll may go
  std::vector<std::pair<int, int>> candies;
  std::vector<std::pair<int, int>> pockets;
  int crossed;
};

TEST_F(SmallCandyRoll, AHitCandyRollsAcrossTheBoardFromItsCell) {
  const std::vector<RollCase> cases = {
      {"a vertical hit rolls sideways", Side::Top, {Side::Right, Side::Left}, {}, {}, 4},
      {"a horizontal hit rolls up or down", Side::Left, {Side::Top, Side::Bottom}, {}, {}, 4},
      {"a hit from no side rolls any straight way",
       Side::Null,
       {Side::Top, Side::Bottom, Side::Right, Side::Left},
       {},
       {},
       4},
      {"a diagonal hit rolls on diagonally", Side::TopRight, {Side::TopRight}, {}, {}, 4},
      {"small candies in its way are crushed and the roll goes on",
       Side::Bottom,
       {Side::Right, Side::Left},
       {{2, 4}, {6, 4}},
       {},
       4},
      {"a pocket in its way takes it in",
       Side::Top,
       {Side::Right, Side::Left},
       {},
       {{2, 4}, {6, 4}},
       2},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = SpecialLevel({}, {}, true);
    for (const auto& [x, y] : c.pockets) level->listBoardData[0].blocks[x][y] = IBlockType::Pocket;
    if (!c.pockets.empty()) level->collectBlocks[0] = {"N0P", 2};
    Start(level);
    ASSERT_NE(PlaceCandy(4, 4), nullptr);
    std::vector<std::pair<int, ChipRef>> others;
    for (const auto& [x, y] : c.candies) others.emplace_back(x, ChipRef(PlaceCandy(x, y)));

    Board().SlotCrush(4, 4, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, c.hit, false, -1);
    SmallCandyMixEffect* roll = RollingFrom(4, 4);
    ASSERT_NE(roll, nullptr);
    ChipRef ref(roll);
    EXPECT_TRUE(std::count(c.ways.begin(), c.ways.end(), roll->RollDirection()) == 1)
        << static_cast<int>(roll->RollDirection());
    EXPECT_EQ(Game().rolling, 1);
    EXPECT_FALSE(Game().CanIMatch());

    // Each cell it enters is paused while it crosses.
    app.StepFrames(2);
    const int dx = roll->RollDirection() == Side::Right || roll->RollDirection() == Side::TopRight
                       ? 1
                   : roll->RollDirection() == Side::Left ? -1
                                                         : 0;
    const int dy = roll->RollDirection() == Side::Top || roll->RollDirection() == Side::TopRight ? 1
                   : roll->RollDirection() == Side::Bottom ? -1
                                                           : 0;
    EXPECT_TRUE(Board().GetSlot(4 + dx, 4 + dy)->isPausingGravity);

    ASSERT_TRUE(app.StepUntil([&] { return !roll->IsRolling(); }, 200));
    EXPECT_EQ(roll->CellsCrossed(), c.crossed);
    EXPECT_EQ(Game().rolling, 0);
    // The candy in its way went without a roll of its own; the one behind it stayed.
    for (const auto& [x, candy] : others)
      EXPECT_EQ(static_cast<bool>(candy), (x - 4) * dx < 0) << x;
    EXPECT_EQ(RollingCandies(), 0);
    ASSERT_TRUE(app.StepUntil([&] { return !ref; }, 100));
    if (!c.pockets.empty()) {
      const auto kind = static_cast<size_t>(CollectBlockType::PocketCandy);
      ASSERT_TRUE(app.StepUntil([&] { return Game().countOfEachTargetCount[kind] == 1; }, 200));
    }
    ASSERT_TRUE(app.StepUntil([&] { return Game().CanIWait(); }, 300));
  }
}

// A line bomb set off by a swap sweeps its column; the candy in that column rolls off sideways
// and the turn ends once it has stopped.
TEST_F(SmallCandyRoll, ALineBombsSweepSendsTheCandyRollingAndTheTurnWaitsForIt) {
  constexpr int RED = 0;
  Start(SpecialLevel({{4, 6, Powerup::ColorVBomb, RED}}, {{2, 5, RED}, {3, 5, RED}}, true));
  ASSERT_NE(PlaceCandy(4, 3), nullptr);
  Swap(4, 6, Side::Bottom);
  SmallCandyMixEffect* roll = nullptr;
  ASSERT_TRUE(app.StepUntil([&] { return (roll = RollingFrom(4, 3)) != nullptr; }, 200));
  EXPECT_TRUE(roll->RollDirection() == Side::Right || roll->RollDirection() == Side::Left);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().rolling, 0);
  EXPECT_GE(roll->CellsCrossed(), 1);
}

}  // namespace
}  // namespace plumvale
