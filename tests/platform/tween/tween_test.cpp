/*
 * Runs easing curves, single tweens and sequences against a headless app whose frames last 0.02
 * seconds, so a 0.1 second tween takes five frames and expected values can be worked out by hand.
 * A tween is made through Tweens, set up by chained calls and advanced by StepFrames, with its
 * first step in the frame it was made. Its handle turns false once it has finished or been killed,
 * or its target has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/routine_runner.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

using platform::Ease;
using platform::GameObject;
using platform::LoopType;
using platform::Tweens;
using platform::Vec3;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop relies on InOutBounce being the last curve; one added after it would not be tested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_NEAR(platform::EaseValue(e, 0.f), 0.f, 1e-5f) << i;
    EXPECT_NEAR(platform::EaseValue(e, 1.f), 1.f, 1e-5f) << i;
  }
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MidPoints) {
  EXPECT_NEAR(platform::EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// Expected values come from the curve formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
// OutExpo is 1 - 2^-5 = 0.96875. InBack is negative because it first swings back behind its start.
INSTANTIATE_TEST_SUITE_P(Table, EaseValueTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f},
                                           EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                                           EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                                           EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{Ease::OutExpo, 0.5f, 0.96875f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EaseTest, NamesMapToCurves) {
  EXPECT_EQ(platform::EaseFromName("OutBack"), Ease::OutBack);
  EXPECT_EQ(platform::EaseFromName("in_out_quad"), Ease::InOutQuad);
  EXPECT_EQ(platform::EaseFromName("nonsense"), Ease::Linear);
}

class TweenTest : public AppTest {
 protected:
  GameObject* go = GameObject::Create("t");
  // Initialisers run in the order of declaration, so go must stay above tf.
  platform::Transform& tf = go->GetTransform();
};

TEST_F(TweenTest, MoveReachesEndOnItsLastFrameAndCallsComplete) {
  int done = 0;
  // Ten units over five frames make 2 per frame: 2 after the first, 8 after the fourth. The fifth
  // lands exactly on the target, calls OnComplete and removes the tween, all in that frame.
  Tweens::Move(tf, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  app.StepFrames(1);
  EXPECT_NEAR(tf.Position().x, 2.f, 1e-4f) << "first step in the frame it was made";
  app.StepFrames(3);
  EXPECT_NEAR(tf.Position().x, 8.f, 1e-4f);
  EXPECT_EQ(done, 0);
  app.StepFrames(1);
  EXPECT_EQ(tf.Position(), (Vec3{10, 0, 0}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
  // The delay takes the first five frames, then the move runs from 5, the position at that time.
  // The end value is absolute, so it stops at 10 and not at 15.
  Tweens::MoveLocalX(tf, 10.f, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  app.StepFrames(2);
  tf.SetLocalPosition({5, 0, 0});  // moved during the delay
  app.StepFrames(3);
  EXPECT_FLOAT_EQ(tf.LocalPosition().x, 5.f);
  app.StepFrames(5);
  EXPECT_FLOAT_EQ(tf.LocalPosition().x, 10.f);
}

TEST_F(TweenTest, YoyoLoopsReturnAndRestartLoopsJump) {
  std::vector<float> yoyo;
  Tweens::Value(0.f, 1.f, 0.1f, [&](float v) { yoyo.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  app.StepFrames(10);
  ASSERT_EQ(yoyo.size(), 10u);
  // The recorded values go 0.2, 0.4, 0.6, 0.8, 1 and then back 0.8, 0.6, 0.4, 0.2, 0, so index 4
  // is the turning point.
  EXPECT_NEAR(yoyo[4], 1.f, 1e-4f);
  EXPECT_NEAR(yoyo[6], 0.6f, 1e-4f);
  EXPECT_NEAR(yoyo.back(), 0.f, 1e-4f);

  std::vector<float> restart;
  int steps = 0;
  Tweens::Value(0.f, 1.f, 0.1f, [&](float v) { restart.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  app.StepFrames(15);
  // Index 4 was the end of the first loop, and index 5 is the first step of the second, again at
  // 0.2.
  EXPECT_NEAR(restart[5], 0.2f, 1e-4f);
  EXPECT_NEAR(restart.back(), 1.f, 1e-4f);
  EXPECT_EQ(steps, 3);
}

TEST_F(TweenTest, SequenceTimingAppendJoinInsertAndCallbacks) {
  std::vector<std::string> events;
  auto* other = GameObject::Create("other");
  auto seq = Tweens::NewSequence();
  // On the timeline the x move takes 0 to 0.1 and the joined scale 0 to 0.2. The y move is
  // appended after the longer of the two, from 0.2 to 0.3, and the appended callback sits at 0.3.
  // InsertCallback takes an absolute time and leaves the duration alone.
  seq.Append(Tweens::MoveLocalX(tf, 10.f, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
       events.push_back("a");
     }))
      .Join(Tweens::Scale(other->GetTransform(), 2.f, 0.2f).SetEase(Ease::Linear))
      .Append(Tweens::MoveLocalY(tf, 10.f, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([&] { events.push_back("cb@0.3"); })
      .InsertCallback(0.04f, [&] { events.push_back("cb@0.04"); });
  seq.OnComplete([&] { events.push_back("seq"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.3f);
  app.StepFrames(2);  // 0.04
  EXPECT_NEAR(tf.LocalPosition().x, 4.f, 1e-4f);
  EXPECT_EQ(events, (std::vector<std::string>{"cb@0.04"}));
  app.StepFrames(3);  // 0.10
  EXPECT_NEAR(tf.LocalPosition().x, 10.f, 1e-4f);
  EXPECT_FLOAT_EQ(tf.LocalPosition().y, 0.f) << "appended tween waits for the joined one";
  app.StepFrames(6);  // 0.22
  // At 0.22 the y move is 0.02 into its 0.1 seconds, a fifth of 10.
  EXPECT_NEAR(tf.LocalPosition().y, 2.f, 1e-3f);
  EXPECT_NEAR(other->GetTransform().LocalScale().x, 2.f, 1e-4f);
  app.StepFrames(4);  // 0.30
  EXPECT_NEAR(tf.LocalPosition().y, 10.f, 1e-4f);
  EXPECT_EQ(events, (std::vector<std::string>{"cb@0.04", "a", "cb@0.3", "seq"}));
  EXPECT_FALSE(seq);
}

TEST_F(TweenTest, SequenceEasedAsAWhole) {
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::MoveLocalX(tf, 1.f, 0.1f).SetEase(Ease::Linear));
  seq.Append(Tweens::MoveLocalX(tf, 2.f, 0.1f).SetEase(Ease::Linear));
  seq.SetEase(Ease::InQuad);
  // Time 0.1 of 0.2 is one half, which InQuad turns into a quarter, or 0.05 on the timeline. That
  // is the middle of the first child, so x is 0.5.
  app.StepFrames(5);  // half way in time, a quarter along the eased timeline
  EXPECT_NEAR(tf.LocalPosition().x, 0.5f, 1e-3f);
  app.StepFrames(5);
  EXPECT_NEAR(tf.LocalPosition().x, 2.f, 1e-4f);
}

TEST_F(TweenTest, SequenceRestartLoopRewindsChildren) {
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::MoveLocalX(tf, 1.f, 0.1f).SetEase(Ease::Linear));
  seq.Append(Tweens::MoveLocalX(tf, 3.f, 0.1f).SetEase(Ease::Linear));
  seq.SetLoops(2);
  app.StepFrames(10);
  EXPECT_NEAR(tf.LocalPosition().x, 3.f, 1e-4f);
  app.StepFrames(1);
  // The first child goes from 0 to 1 again, giving 0.2. Without rewinding it would start at 3 and
  // give 2.6.
  EXPECT_NEAR(tf.LocalPosition().x, 0.2f, 1e-4f) << "second loop starts over from the first child";
  app.StepFrames(9);
  EXPECT_NEAR(tf.LocalPosition().x, 3.f, 1e-4f);
  EXPECT_FALSE(seq);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensWithoutCallbacks) {
  int done = 0;
  Tweens::Move(tf, {10, 0, 0}, 1.f).OnComplete([&] { ++done; });
  platform::Destroy(go);
  // Sixty frames are 1.2 seconds, past the tween's natural end, so a late OnComplete would be
  // noticed.
  app.StepFrames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KillByHandleAndByTarget) {
  int done = 0;
  auto a = Tweens::MoveLocalX(tf, 10.f, 1.f).OnComplete([&] { ++done; });
  auto b = Tweens::Scale(tf, 2.f, 1.f);
  auto* other = GameObject::Create("o");
  auto c = Tweens::Scale(other->GetTransform(), 2.f, 1.f);
  a.Kill();
  EXPECT_FALSE(a);
  EXPECT_EQ(done, 0);
  // The count is 1 because a is already gone, and c belongs to another object, so only b is
  // killed.
  EXPECT_EQ(Tweens::Kill(go, true), 1);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(tf.LocalScale().x, 2.f) << "kill with complete jumps to the end";
  EXPECT_TRUE(c);
  EXPECT_TRUE(Tweens::IsTweening(other));
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
  Tweens::MoveLocal(tf, {10, 5, 0}, 0.3f).SetEase(Ease::Linear).SetSnapping();
  app.StepFrames(1);
  const Vec3 p = tf.LocalPosition();
  EXPECT_EQ(p.x, std::round(p.x));
  // The move takes 15 frames, so the first step is 0.67 in x and 0.33 in y, rounded to 1 and 0.
  EXPECT_FLOAT_EQ(p.x, 1.f);
  EXPECT_FLOAT_EQ(p.y, 0.f);
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyStarted) {
  tf.SetLocalPosition({3, 4, 0});
  tf.SetLocalScale({1, 1, 1});
  auto punch = Tweens::PunchScale(tf, {0.3f, 0.3f, 0}, 0.5f, 6, 0.5f);
  Tweens::ShakePosition(tf, 0.5f, 20.f, 10, 90.f);
  bool moved = false;
  // Half a second is 25 frames. Both effects are still running after 24, and the 25th must restore
  // position and scale exactly, without drift.
  for (int i = 0; i < 24; ++i) {
    app.StepFrames(1);
    moved |= tf.Position() != Vec3{3, 4, 0};
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(punch);
  app.StepFrames(1);
  EXPECT_FALSE(punch);
  EXPECT_EQ(tf.Position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(tf.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
  platform::Time::SetTimeScale(0.f);
  auto scaled = Tweens::MoveLocalX(tf, 1.f, 0.1f);
  auto* other = GameObject::Create("o");
  Tweens::MoveLocalX(other->GetTransform(), 1.f, 0.1f).SetUnscaled();
  app.StepFrames(5);
  EXPECT_FLOAT_EQ(tf.LocalPosition().x, 0.f);
  EXPECT_TRUE(scaled);
  EXPECT_FLOAT_EQ(other->GetTransform().LocalPosition().x, 1.f);
}

TEST_F(TweenTest, RoutineCanAwaitATweenAndDelayedCallFires) {
  std::vector<std::string> events;
  // The transform and the list are passed as parameters and not captured: the lambda is a
  // temporary that is gone by the time the coroutine resumes, while its parameters live on in the
  // coroutine's own frame.
  platform::RoutineRunner::Start(
      [](platform::Transform& t, std::vector<std::string>& ev) -> platform::Routine {
        co_await Tweens::Scale(t, 2.f, 0.1f);
        ev.push_back("tween done");
      }(tf, events));
  Tweens::DelayedCall(0.06f, [&] { events.push_back("delayed"); });
  // Three frames reach 0.06, enough for the delayed call but not for the 0.1 second tween.
  app.StepFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"delayed"}));
  app.StepFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"delayed", "tween done"}));
}

TEST_F(TweenTest, RelativeAndIncremental) {
  tf.SetLocalPosition({1, 0, 0});
  Tweens::MoveLocalX(tf, 2.f, 0.1f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Incremental);
  app.StepFrames(10);
  // Each loop adds 2 to where the last one ended: 1 to 3, then 3 to 5.
  EXPECT_NEAR(tf.LocalPosition().x, 5.f, 1e-4f);
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// Stand-ins for a sprite and a layout element.
struct FakeSprite : platform::Component, platform::AlphaTarget {
  float alpha = 1.f;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};
struct FakeLayout : platform::Component, platform::MinSizeTarget {
  platform::Vec2 size{10, 10};
  platform::Vec2 GetMinSize() const override { return size; }
  void SetMinSize(platform::Vec2 s) override { size = s; }
};

class TargetTweenTest : public AppTest {};

TEST_F(TargetTweenTest, FadeAndMinSizeDriveTheirTargetsAndStopWithThem) {
  auto* go = GameObject::Create("s");
  auto* sprite = go->AddComponent<FakeSprite>();
  auto* layout = go->AddComponent<FakeLayout>();
  Tweens::Fade(sprite, 0.f, 0.1f).SetEase(Ease::Linear);
  Tweens::MinSize(layout, {20, 30}, 0.1f).SetEase(Ease::Linear);
  app.StepFrames(1);
  // One frame is a fifth of the way: alpha goes from 1 to 0.8, and the height from 10 towards 30
  // reaches 14.
  EXPECT_NEAR(sprite->alpha, 0.8f, 1e-4f);
  EXPECT_NEAR(layout->size.y, 14.f, 1e-4f);
  EXPECT_EQ(Tweens::Kill(go), 2) << "killing by object reaches its components' tweens";
  auto fade = Tweens::Fade(sprite, 1.f, 0.1f);
  // Destroys the component alone, not its object, and that is enough to end the fade.
  platform::Destroy(sprite);
  app.StepFrames(2);
  EXPECT_FALSE(fade);
}

TEST_F(TargetTweenTest, ColorAndGenericValues) {
  platform::Color c = platform::Color::Black();
  // The getter supplies the start value and the setter takes each step, so a plain local variable
  // can be tweened.
  Tweens::To([&] { return c; }, [&](platform::Color v) { c = v; }, platform::Color::White(), 0.1f)
      .SetEase(Ease::Linear);
  app.StepFrames(5);
  EXPECT_EQ(c, platform::Color::White());
}

}  // namespace
}  // namespace plumvale::test
