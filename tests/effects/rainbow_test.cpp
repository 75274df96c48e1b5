// The rainbow combinations: what a rainbow aims at, when its bolts land, the lock it holds, the
// conversion and firing order of rainbow and bomb, and the disc of two rainbows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/slot_for_chip.h"
#include "effects/effects_fixture.h"
#include "effects/rainbow_chip_mix_effect.h"
#include "effects/rainbow_targets.h"

namespace plumvale {
namespace {

using test::EffectsTest;
using Chips = std::vector<std::tuple<int, int, int>>;

constexpr int BLUE = 4;
constexpr int PURPLE = 5;

TEST(RainbowBolts, FlyLongerTheFartherTheyGo) {
  struct Case {
    float distance, seconds;
  };
  for (Case c : {Case{0.0f, 0.6f}, Case{5.5f, 0.95f}, Case{11.0f, 1.3f}, Case{15.0f, 1.3f}})
    EXPECT_NEAR(RainbowChipMixEffect::FlightTime(c.distance), c.seconds, 1e-5) << c.distance;
}

// Counting goes over the chips that can still be crushed; a tie goes to the lower colour.
TEST_F(EffectsTest, AColourlessCrushAimsAtTheMostFrequentColour) {
  Start(SpecialLevel({}, {}, false));
  // Colours set straight on the chips, with no frame for the match routine to see them.
  std::vector<Chip*> all;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) all.push_back(ChipAt(x, y));
  for (size_t i = 0; i < all.size(); ++i) all[i]->id = i < 30 ? BLUE : i < 60 ? PURPLE : 0;
  auto tie = RainbowChipMixEffect::ChooseTargets(-1);
  ASSERT_EQ(tie.size(), 30u);
  for (const auto& h : tie) EXPECT_EQ(h->GetChip()->id, BLUE);
  all[70]->id = PURPLE;
  auto purple = RainbowChipMixEffect::ChooseTargets(-1);
  ASSERT_EQ(purple.size(), 31u);
  EXPECT_EQ(purple.front()->GetChip()->id, PURPLE);
  // Chips being destroyed do not count.
  all[31]->destroing = true;
  all[32]->destroing = true;
  EXPECT_EQ(RainbowChipMixEffect::ChooseTargets(-1).front()->GetChip()->id, BLUE);
  all[31]->destroing = false;
  all[32]->destroing = false;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) ChipAt(x, y)->id = FillerColor(x, y);
}

// A rainbow reached by a blue crush throws one bolt at the one blue chip, in the far corner
// (distance 11.3, the longest flight): it lands 0.1 + 1.3 s after the crush, 0.2 s after the
// effect's own 1.2 s, and the board stays locked until it has.
TEST_F(EffectsTest, ACrushedRainbowAimsAtTheCrusherAndHoldsTheBoardUntilItsBoltLands) {
  Start(SpecialLevel({{0, 0, Powerup::RainbowBomb, -1}}, {{8, 8, BLUE}}, false));
  ChipRef target(ChipAt(8, 8));
  Board().SlotCrush(0, 0, false, ScoreType::ChipCrushByItemBlock, true, 0, BLUE);
  auto* fx = dynamic_cast<RainbowChipMixEffect*>(ChipAt(0, 0));
  ASSERT_NE(fx, nullptr) << "the rainbow did not hand over to its combination";
  ChipRef effect(fx);
  const double start = Now();
  double hitAt = -1.0, unlockedAt = -1.0;
  for (int i = 0; i < 300 && (hitAt < 0.0 || unlockedAt < 0.0); ++i) {
    app.StepFrames(1);
    if (hitAt < 0.0 && (!target || target->destroing)) hitAt = Now() - start;
    if (unlockedAt < 0.0 && !Game().isLockDrop) unlockedAt = Now() - start;
  }
  EXPECT_NEAR(hitAt, Frames(0.1) + Frames(1.3), 0.03);
  EXPECT_GE(unlockedAt, hitAt);
  EXPECT_FALSE(effect);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_TRUE(CountersIdle());
}

// A colourless crush: the rainbow picks the most frequent colour when it chooses.
TEST_F(EffectsTest, ACrushedRainbowWithoutAColourClearsTheMostFrequentOne) {
  Chips blues;
  for (int x = 0; x < 9; ++x) blues.emplace_back(x, 8, BLUE);
  for (int x = 0; x < 9; ++x) blues.emplace_back(x, 7, BLUE);
  Start(SpecialLevel({{0, 0, Powerup::RainbowBomb, -1}}, blues, false));
  std::vector<ChipRef> row;
  for (int x = 0; x < 9; ++x) row.emplace_back(ChipAt(x, 8));
  Board().SlotCrush(0, 0, false, ScoreType::ChipCrushByItemBlock, true, 0, -1);
  ASSERT_TRUE(StepUntilTurnEnd());
  for (const ChipRef& c : row) EXPECT_FALSE(c && !c->destroing);
  EXPECT_TRUE(CountersIdle());
}

// Dragging a purple chip onto a rainbow aims at purple: the effect is one of its own targets
// (distance 0, landing 0.1 + 0.6 s in), every other purple chip of any kind goes too.
TEST_F(EffectsTest, APlainChipOntoARainbowClearsItsColour) {
  Start(SpecialLevel({{0, 0, Powerup::RainbowBomb, -1}, {8, 4, Powerup::SimpleBomb, PURPLE}},
                     {{1, 0, PURPLE}, {4, 4, PURPLE}}, false));
  ChipRef plain(ChipAt(4, 4));
  BombMixEffect* fx = SwapIntoMix(1, 0, Side::Left, 0, 0);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->targetId, PURPLE);
  ChipRef effect(fx);
  ASSERT_TRUE(RecordUntilGone(effect));
  const Hit* own = HitAt(0, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_GE(own->at, Frames(0.1) + Frames(0.6) - 0.021);
  EXPECT_NE(HitAt(8, 4), nullptr) << "the purple bomb";
  EXPECT_FALSE(plain && !plain->destroing);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_TRUE(CountersIdle());
}

// Rainbow and bomb: three purple chips become bombs 0.1 s apart; 0.3 s later the bomb already
// on the board goes off first, then the three new ones in the order they were made.
TEST_F(EffectsTest, RainbowAndBombConvertsThenFiresInOrder) {
  Start(SpecialLevel({{1, 0, Powerup::RainbowBomb, -1},
                      {0, 0, Powerup::SimpleBomb, PURPLE},
                      {4, 4, Powerup::SimpleBomb, BLUE}},
                     {{0, 8, PURPLE}, {8, 8, PURPLE}, {8, 0, PURPLE}}, false));
  BombMixEffect* fx = SwapIntoMix(1, 0, Side::Left, 0, 0);
  ASSERT_NE(fx, nullptr);
  ChipRef effect(fx);
  struct Watch {
    int x, y;
    double madeAt = -1.0;
  };
  std::vector<Watch> converted = {{0, 8}, {8, 8}, {8, 0}};
  for (int i = 0; i < 600 && effect; ++i) {
    app.StepFrames(1);
    Record(origin);
    for (Watch& w : converted) {
      Chip* c = ChipAt(w.x, w.y);
      if (w.madeAt < 0.0 && c != nullptr && c->chipType == ChipType::SimpleBomb)
        w.madeAt = Now() - origin;
    }
  }
  ASSERT_FALSE(effect);
  std::sort(converted.begin(), converted.end(),
            [](const Watch& a, const Watch& b) { return a.madeAt < b.madeAt; });
  for (size_t i = 0; i < converted.size(); ++i) {
    ASSERT_GE(converted[i].madeAt, 0.0);
    EXPECT_NEAR(converted[i].madeAt, Frames(0.1) * static_cast<double>(i), 0.021);
  }
  const Hit* old = HitAt(4, 4);
  ASSERT_NE(old, nullptr);
  const double firing = Frames(0.1) * 3 + Frames(0.3);
  EXPECT_NEAR(old->at, firing, 0.021);
  for (size_t i = 0; i < converted.size(); ++i) {
    const Hit* h = HitAt(converted[i].x, converted[i].y);
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->at, firing + Frames(0.1) * static_cast<double>(i + 1), 0.021);
  }
  ASSERT_TRUE(StepUntilTurnEnd(3000));
  EXPECT_TRUE(CountersIdle());
}

// Two rainbows in a corner: the disc grows one radius per 0.1 s, radii 1 to 12 reach cells
// (the far corner lies at sqrt(128)), 13 to 17 pass without a wait.
TEST_F(EffectsTest, TwoRainbowsInACornerCrushInTwelveDiscs) {
  Start(SpecialLevel({{1, 0, Powerup::RainbowBomb, -1}, {0, 0, Powerup::RainbowBomb, -1}}, {},
                     false));
  BombMixEffect* fx = SwapIntoMix(1, 0, Side::Left, 0, 0);
  ASSERT_NE(fx, nullptr);
  ASSERT_TRUE(RecordUntilGone(ChipRef(fx)));
  EXPECT_EQ(HitTimes().size(), 12u);
  const double first = Frames(2.5) + Frames(0.12);
  for (const Hit& h : hits) {
    const double d = std::sqrt(static_cast<double>(h.x * h.x + h.y * h.y));
    const int r = std::max(1, static_cast<int>(std::ceil(d - 1e-9)));
    EXPECT_NEAR(h.at, first + Frames(0.1) * (r - 1), 0.021) << h.x << "," << h.y;
  }
  EXPECT_EQ(hits.size(), 80u) << "every cell but the dragged rainbow's, empty under the lock";
  EXPECT_NEAR(endedAt, first + Frames(0.1) * 12, 0.03);
}

// Two rainbow effects at once: the first to end must not free the board under the other.
TEST_F(EffectsTest, NestedRainbowEffectsHoldTheLockUntilTheLastEnds) {
  Start(SpecialLevel({{0, 0, Powerup::RainbowBomb, -1}, {8, 8, Powerup::RainbowBomb, -1}},
                     {{4, 4, BLUE}, {4, 5, BLUE}, {4, 6, BLUE}, {3, 6, BLUE}}, false));
  Board().SlotCrush(0, 0, false, ScoreType::ChipCrushByItemBlock, true, 0, PURPLE);
  app.StepFrames(25);
  Board().SlotCrush(8, 8, false, ScoreType::ChipCrushByItemBlock, true, 0, BLUE);
  ChipRef second(ChipAt(8, 8));
  ASSERT_NE(dynamic_cast<RainbowChipMixEffect*>(second.Get()), nullptr);
  for (int i = 0; i < 400 && second; ++i) {
    app.StepFrames(1);
    if (second) {
      EXPECT_TRUE(Game().isLockDrop) << "unlocked while an effect still runs";
    }
  }
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_TRUE(CountersIdle());
}

}  // namespace
}  // namespace plumvale
