// The idle-animation scheduler on a board with jails, the floating score's digits, and the
// lightning line of a teleport.
#include <algorithm>
#include <set>
#include <vector>

#include "core/spawn/pool_registry.h"
#include "effects/animation_controller.h"
#include "effects/effects_fixture.h"
#include "effects/lightning.h"
#include "effects/score_effect.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/goals/rescue_friend.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace plumvale {
namespace {

using test::EffectsTest;
using Idle = AnimationController::IdleAnimationType;

// Red chips and chocolate jails: pause, pause, jails, pause, pause, 15.1 s a cycle.
TEST_F(EffectsTest, AGoalQueueCyclesThroughItsEntries) {
  Start(JailLevel({{1, 1}, {3, 3}}));
  AnimationController& idle = AnimationController::Instance();
  idle.RegistGoalAnimation({CollectBlockType::NormalRed, CollectBlockType::ChocolateJail});
  // A second registration replaces the queue rather than adding to it.
  idle.RegistGoalAnimation({CollectBlockType::NormalRed, CollectBlockType::ChocolateJail});
  std::vector<Idle> kinds;
  for (const auto& e : idle.animationQueueGoal) kinds.push_back(e.type);
  // Had the second registration added to the first, this list would hold ten entries. The red
  // chips have no entry of their own kind here: only the jails appear among the four pauses.
  EXPECT_EQ(kinds, (std::vector<Idle>{Idle::Pause, Idle::Pause, Idle::ChocolateJail, Idle::Pause,
                                      Idle::Pause}));
  EXPECT_NEAR(idle.GoalCycleLength(), 15.1f, 1e-4);
  EXPECT_FLOAT_EQ(idle.animationQueueGoal[2].prop->time, 3.0f);

  idle.ProcessAnimation();
  auto until = [&](int cycles) {
    return app.StepUntil([&] { return idle.CompletedCycles() >= cycles; }, 2000);
  };
  ASSERT_TRUE(until(1));
  // The clock is read at the end of the first cycle, so whatever start-up ProcessAnimation needs
  // stays out of the measured length.
  const double first = Now();
  ASSERT_TRUE(until(2));
  EXPECT_NEAR(Now() - first, 15.1, 0.1);
}

// Five of seven jails, each drawn once, each playing twice; two jails left both play.
TEST_F(EffectsTest, AnEntryPicksDistinctObjects) {
  // Seven jails are more than the five asked for, so the pick has to leave two out.
  Start(JailLevel({{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {0, 8}, {8, 8}}));
  AnimationController& idle = AnimationController::Instance();
  AnimationProperty prop;
  prop.numOfAni = 2;
  prop.numOfAniObj = 5;
  const std::vector<AnimationObject*> played = idle.PlayAnimation(Idle::ChocolateJail, prop);
  EXPECT_EQ(played.size(), 5u);
  // A set drops repeated pointers, so a size of five again means that no jail was picked twice.
  EXPECT_EQ(std::set<AnimationObject*>(played.begin(), played.end()).size(), 5u);
  for (AnimationObject* o : played) EXPECT_NE(dynamic_cast<ChocolateJail*>(o), nullptr);
  app.StepFrames(60);
  // Five jails times two plays make 10. The tally is read from the caller's own prop, after the
  // frames have run.
  EXPECT_EQ(prop.aniCount, 10);

  prop.numOfAniObj = 0;
  EXPECT_TRUE(idle.PlayAnimation(Idle::ChocolateJail, prop).empty());
  // Zero picks nothing, while -1 lifts the limit and takes all seven jails.
  prop.numOfAniObj = -1;
  EXPECT_EQ(idle.PlayAnimation(Idle::ChocolateJail, prop).size(), 7u);
  // A kind with no object on the board gives an empty result, not a failure.
  EXPECT_TRUE(idle.PlayAnimation(Idle::Crow, prop).empty());
  EXPECT_TRUE(AnimationController::IsRegistedLoopAnimation(Idle::Rainbow));
  EXPECT_FALSE(AnimationController::IsRegistedLoopAnimation(Idle::RailPortal));
}

// A level that counts rescue friends: the goal queue's friend entry plays the friends.
TEST_F(EffectsTest, TheRescueFriendEntryOfTheGoalQueuePlaysTheFriends) {
  auto level = SpecialLevel({}, {}, false);
  // The friends go into the level data before Start builds the board from it, and the goal's count
  // of 2 matches the two placed.
  level->listBoardData[0].blocks[2][2] = IBlockType::RescueFriend;
  level->listBoardData[0].blocks[6][5] = IBlockType::RescueFriend;
  level->collectBlocks[0] = {"O5", 2};
  Start(level);
  AnimationController& idle = AnimationController::Instance();
  idle.RegistGoalAnimation({CollectBlockType::RescueFriend});
  // The entry is looked up by type, so the test does not depend on how many pauses stand before
  // it.
  const auto entry = std::find_if(idle.animationQueueGoal.begin(), idle.animationQueueGoal.end(),
                                  [](const auto& e) { return e.type == Idle::RescueFriend; });
  ASSERT_NE(entry, idle.animationQueueGoal.end());
  // The entry's own prop is used instead of one made by hand, so the settings the registration
  // chose must be enough to reach both friends.
  const std::vector<AnimationObject*> played = idle.PlayAnimation(entry->type, *entry->prop);
  EXPECT_EQ(played.size(), 2u);
  for (AnimationObject* o : played) EXPECT_NE(dynamic_cast<RescueFriend*>(o), nullptr);
}

TEST_F(EffectsTest, AScoreShowsItsDigitsInTheChipsColour) {
  Start(SpecialLevel({}, {}, false));
  ScoreEffect* fx = ScoreEffect::SetScoreEffect(120, {0, 0, 0}, 3);
  ASSERT_NE(fx, nullptr);
  // Digit 0 is the lowest one: 120 fills the slots as 0, 2, 1, and slots 3 to 5 stay hidden.
  EXPECT_EQ(fx->ShownSprite(0), "Score/Green0");
  EXPECT_EQ(fx->ShownSprite(1), "Score/Green2");
  EXPECT_EQ(fx->ShownSprite(2), "Score/Green1");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fx->IsDigitShown(i));
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(fx->IsDigitShown(i));
  EXPECT_FLOAT_EQ(fx->GetTransform().LocalScale().x, 1.0f);

  // Seven digits show the lowest six; an unknown colour is red.
  ScoreEffect* big = ScoreEffect::SetScoreEffect(1234567, {0, 0, 0}, -1);
  ASSERT_NE(big, nullptr);
  // Lowest digit first, 1234567 gives 7, 6, 5, 4, 3, 2, and the leading 1 finds no slot.
  const char* expected[6] = {"Score/Red7", "Score/Red6", "Score/Red5",
                             "Score/Red4", "Score/Red3", "Score/Red2"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(big->ShownSprite(i), expected[i]);

  // The larger size starts exactly at 2000: 1999 still shows at scale 1.
  EXPECT_FLOAT_EQ(ScoreEffect::SetScoreEffect(1999, {}, 0)->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(ScoreEffect::SetScoreEffect(2000, {}, 0)->GetTransform().LocalScale().x, 1.4f);

  // It rises and goes back to the pool after 1.2 s.
  ChipRef none;
  // The object is kept apart from the effect because the pool is asked about it after it has gone
  // back.
  platform::GameObject* go = fx->GetGameObject();
  const float y0 = go->GetTransform().Position().y;
  app.StepFrames(30);
  EXPECT_GT(go->GetTransform().Position().y, y0 + 30.0f);
  app.StepFrames(40);
  EXPECT_FALSE(PoolRegistry::PoolGameEffect().IsSpawned(go));
}

TEST_F(EffectsTest, ALightningFollowsItsEndsAndFadesWhenOneIsLetGo) {
  Start(SpecialLevel({}, {}, false));
  platform::GameObject* from = Board().GetSlot(0, 0)->GetGameObject();
  platform::GameObject* to = Board().GetSlot(4, 0)->GetGameObject();
  Lightning* line = Lightning::CreateLightning(5, from, to, platform::Color::White());
  ASSERT_NE(line, nullptr);
  // The reference turns false once the line is destroyed, which the raw pointer could not tell.
  platform::Ref<Lightning> ref(line);
  app.StepFrames(2);
  ASSERT_NE(line->line, nullptr);
  // Five inner points plus the two ends make seven, at indices 0 to 6.
  ASSERT_EQ(line->line->positionCount(), 7);
  const platform::Vec3 a = from->GetTransform().Position();
  const platform::Vec3 b = to->GetTransform().Position();
  EXPECT_FLOAT_EQ(line->line->GetPosition(0).x, a.x);
  EXPECT_FLOAT_EQ(line->line->GetPosition(6).x, b.x);
  const float length = platform::Vec3::Distance(a, b);
  for (int i = 1; i <= 5; ++i) {
    // Inner point i belongs i/6 of the way along, so point 3 is the middle. Its height may stray
    // by up to a tenth of the line's length; the small extra allows for rounding.
    const platform::Vec3 straight = a + (b - a) * (static_cast<float>(i) / 6.0f);
    EXPECT_LE(std::fabs(line->line->GetPosition(i).y - straight.y), 0.1f * length + 1e-3f);
  }
  // Letting go of one end starts the fade. The single frame after it lets the line notice before
  // the reference point is taken.
  line->end.Reset();
  app.StepFrames(1);
  const platform::Vec3 frozen = line->line->GetPosition(3);
  app.StepFrames(5);
  EXPECT_EQ(line->line->GetPosition(3).y, frozen.y) << "a let-go line stays as last drawn";
  app.StepFrames(30);
  EXPECT_FALSE(ref) << "the line is destroyed once its fade ends";

  // Both ends in one place: a straight, still line.
  Lightning* dot = Lightning::CreateLightning(2, from, from, platform::Color::White());
  app.StepFrames(3);
  // Two inner points make four positions. With length 0 a tenth of the length is 0 too, so every
  // point keeps the height of the shared end.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(dot->line->GetPosition(i).y, a.y);
}

}  // namespace
}  // namespace plumvale
