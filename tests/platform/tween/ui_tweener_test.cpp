/*
 * Runs tween components frame by frame and checks the factors they hand out, when they stop and
 * what a restart does. FactorTween logs what the base class passes to OnUpdate, so the tests read
 * timing from a list instead of from something on screen. The expected numbers rest on a frame
 * step of 0.02 s. TweenAnimation is checked through the position it moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/ui_tweener.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

using platform::GameObject;

// A minimal tween on the base: records every factor it is given.
struct FactorTween : platform::UITweener {
  std::vector<float> factors;
  int finishedCalls = 0;
  void OnUpdate(float f, bool isFinished) override {
    factors.push_back(f);
    if (isFinished) ++finishedCalls;
  }
  static FactorTween* Begin(GameObject* go, float d) {
    auto* t = UITweener::Begin<FactorTween>(go, d);
    // Lets a zero duration land inside Begin, before any frame is stepped.
    t->FinishIfInstant();
    return t;
  }
};

class UITweenerTest : public AppTest {
 protected:
  GameObject* go = GameObject::Create("ui");
};

TEST_F(UITweenerTest, PlaysAfterItsDelayThenDisablesItself) {
  auto* t = go->AddComponent<FactorTween>();
  t->delay = 0.04f;
  t->duration = 0.1f;
  int finished = 0;
  t->onFinished.Subscribe([&] { ++finished; });
  app.StepFrames(2);
  EXPECT_TRUE(t->factors.empty()) << "still in its delay";
  app.StepFrames(6);
  // The first frame after the delay gives 0, then 0.02 / 0.1 = 0.2 more per frame: 0, 0.2, 0.4,
  // 0.6, 0.8, 1.
  ASSERT_EQ(t->factors.size(), 6u);
  EXPECT_FLOAT_EQ(t->factors.front(), 0.f);
  EXPECT_NEAR(t->factors[1], 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(t->factors.back(), 1.f);
  EXPECT_EQ(t->finishedCalls, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(t->IsEnabled());
}

TEST_F(UITweenerTest, CurveShapesFactorAndResetReplays) {
  auto* t = go->AddComponent<FactorTween>();
  t->duration = 0.04f;
  t->curve = [](float f) { return f * f; };
  app.StepFrames(4);
  ASSERT_EQ(t->factors.size(), 3u);
  // Halfway through, the curve turns 0.5 into 0.25.
  EXPECT_NEAR(t->factors[1], 0.25f, 1e-4f);
  t->factors.clear();
  t->ResetToBeginning();
  EXPECT_EQ(t->factors, (std::vector<float>{0.f}));
  // The reset sends factor 0 at once but leaves the finished tween disabled, so it must be enabled
  // to play again.
  t->SetEnabled(true);
  app.StepFrames(4);
  EXPECT_FLOAT_EQ(t->factors.back(), 1.f);
  EXPECT_EQ(t->finishedCalls, 2);
}

TEST_F(UITweenerTest, BeginReusesTheComponentAndZeroDurationLandsAtOnce) {
  auto* a = FactorTween::Begin(go, 0.1f);
  auto* b = FactorTween::Begin(go, 0.f);
  EXPECT_EQ(a, b);
  EXPECT_EQ(go->GetComponents<FactorTween>().size(), 1u);
  EXPECT_EQ(b->factors, (std::vector<float>{1.f}));
  EXPECT_FALSE(b->IsEnabled());
}

TEST_F(UITweenerTest, PlaysOnRealTimeWhilePaused) {
  platform::Time::SetTimeScale(0.f);
  auto* t = go->AddComponent<FactorTween>();
  t->duration = 0.04f;
  app.StepFrames(4);
  EXPECT_FLOAT_EQ(t->factors.back(), 1.f);
}

TEST_F(UITweenerTest, TweenAnimationRestartsFromItsRestPose) {
  auto* anim = go->AddComponent<platform::TweenAnimation>();
  anim->autoPlay = false;
  anim->build = [](platform::TweenAnimation& a) {
    return platform::Tweens::MoveLocalX(a.GetTransform(), 10.f, 0.1f)
        .SetEase(platform::Ease::Linear);
  };
  anim->Restart();
  app.StepFrames(3);
  // Three frames are 0.06 s of 0.1 s, so a linear move to 10 stands at 6.
  EXPECT_NEAR(go->GetTransform().LocalPosition().x, 6.f, 1e-4f);
  anim->Restart();
  EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 0.f);
  app.StepFrames(5);
  EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 10.f);
  EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
}  // namespace plumvale::test
