/*
 * Runs the scene helpers on real game objects in a headless app, where time moves only when a test
 * steps frames. The fixture builds a scene, makes an object that hosts routines and steps one
 * frame, so later frames last 0.02 s and frame counts can be predicted. The tests cover waiting,
 * turning along a motion, walks over child objects, shuffling, tween and particle restarts, and
 * transform setters. Tests that change the global time scale set it back to 1 at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "core/util/transform_extension.h"
#include "core/util/util_manager.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/tween/ui_tweener.h"
#include "support/headless_app.h"

namespace plumvale {
namespace {

using platform::GameObject;
using platform::Vec3;

// Has no behaviour of its own; it gives the tests a component on which routines can be started.
class Driver : public platform::Component {};

// Moves its object by a fixed step per frame, without using the time step, so it keeps moving at
// time scale 0.
class Mover : public platform::Component {
 public:
  Vec3 step{};

 protected:
  void Update() override { GetTransform().SetPosition(GetTransform().Position() + step); }
};

class UtilSceneTest : public test::AppTest {
 protected:
  void SetUp() override {
    app.BuildScene("First", [](platform::Scene&) {});
    driver = GameObject::Create("driver")->AddComponent<Driver>();
    app.StepFrames(1);  // a frame has passed, so the time step is the fixed 1/50 s
  }

  // Frames stepped until WaitFor ends, starting it now.
  int FramesUntilDone(std::function<bool()> condition, float delay) {
    bool done = false;
    // The lambda captures nothing and takes its state as parameters. Parameters are kept in the
    // coroutine frame, while captures would be gone with the temporary lambda at the first
    // suspension.
    driver->StartRoutine([](std::function<bool()> c, float d, bool& flag) -> platform::Routine {
      co_await UtilManager::WaitFor(std::move(c), d);
      flag = true;
    }(std::move(condition), delay, done));
    int frames = 0;
    // The limit ends the loop for a condition that never holds; a result of 1000 therefore means
    // the wait did not finish.
    while (!done && frames < 1000) {
      app.StepFrames(1);
      ++frames;
    }
    return frames;
  }

  Driver* driver = nullptr;
};

TEST_F(UtilSceneTest, WaitForCountsConsecutiveRealTime) {
  // delay 0 with a condition that always holds ends on the second step.
  EXPECT_EQ(FramesUntilDone([] { return true; }, 0.0f), 1);
  // 0.02 s per frame: the fifth evaluation brings the timer to 0.10 > 0.09.
  EXPECT_EQ(FramesUntilDone([] { return true; }, 0.09f), 5);
  // False on the third evaluation: the count starts again after it.
  int evaluations = 0;
  // Evaluations 1 and 2 count, the third sets the timer back to zero, and 4 to 8 bring it to 0.10:
  // eight frames.
  EXPECT_EQ(FramesUntilDone([&] { return ++evaluations != 3; }, 0.09f), 8);
  // Never true: never ends.
  EXPECT_EQ(FramesUntilDone([] { return false; }, 0.0f), 1000);
}

TEST_F(UtilSceneTest, WaitForIgnoresTheTimeScale) {
  // With scaled time the wait would never end at scale 0 and would end early at scale 3. Five
  // frames in both cases show that unscaled time is counted.
  platform::Time::SetTimeScale(0.0f);
  EXPECT_EQ(FramesUntilDone([] { return true; }, 0.09f), 5);
  platform::Time::SetTimeScale(3.0f);
  EXPECT_EQ(FramesUntilDone([] { return true; }, 0.09f), 5);
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(UtilSceneTest, LookAtTargetTurnsUpAlongTheMotionAndSkipsPausedFrames) {
  GameObject* flyer = GameObject::Create("flyer");
  Mover* mover = flyer->AddComponent<Mover>();
  mover->step = {2.0f, 0.0f, 0.0f};
  driver->StartRoutine(UtilManager::LookAtTarget(flyer, 1.0f));
  app.StepFrames(1);
  // Rotation 0 points up, so facing right is a quarter turn clockwise, or -90 degrees.
  EXPECT_NEAR(flyer->GetTransform().Rotation(), -90.0f, 1e-3f);
  app.StepFrames(3);  // already facing its motion: no further turn
  EXPECT_NEAR(flyer->GetTransform().Rotation(), -90.0f, 1e-3f);
  mover->step = {0.0f, 2.0f, 0.0f};
  app.StepFrames(1);
  // The remainder folds full turns away, so 360 passes as well as 0.
  EXPECT_NEAR(std::remainder(flyer->GetTransform().Rotation(), 360.0f), 0.0f, 1e-3f);

  platform::Time::SetTimeScale(0.0f);
  // The object still moves left while time stands still. Facing that way would be 90 degrees, so
  // an angle near 0 shows that paused frames do not turn it.
  mover->step = {-2.0f, 0.0f, 0.0f};
  app.StepFrames(3);
  EXPECT_TRUE(std::isfinite(flyer->GetTransform().Rotation()));
  EXPECT_NEAR(std::remainder(flyer->GetTransform().Rotation(), 360.0f), 0.0f, 1e-3f);
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(UtilSceneTest, LookAtTargetEndsWhenTheObjectGoes) {
  GameObject* flyer = GameObject::Create("flyer");
  bool done = false;
  // The outer routine sets the flag only once the awaited one returns, which makes its end visible
  // to the test.
  driver->StartRoutine([](platform::Ref<GameObject> f, bool& flag) -> platform::Routine {
    co_await UtilManager::LookAtTarget(f, 10.0f);
    flag = true;
  }(flyer, done));
  platform::Destroy(flyer);
  // Three frames are 0.06 s, far short of the 10 s asked for, so only the loss of the object can
  // have ended the routine.
  app.StepFrames(3);
  EXPECT_TRUE(done);
}

TEST_F(UtilSceneTest, SetLayersSkipsInactiveChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* on = GameObject::Create("on", parent);
  GameObject* off = GameObject::Create("off", parent);
  GameObject* grandchild = GameObject::Create("grand", on);
  off->SetActive(false);
  UtilManager::SetLayers(parent, 5);
  EXPECT_EQ(parent->layer, 5);
  EXPECT_EQ(on->layer, 5);
  // The layer goes down through active children to any depth the test builds, not just one level.
  EXPECT_EQ(grandchild->layer, 5);
  // The inactive child keeps the default layer 0.
  EXPECT_EQ(off->layer, 0);
}

TEST_F(UtilSceneTest, ShuffleUsesTheSeededSourceAndKeepsTheElements) {
  std::vector<int> base(20);
  std::iota(base.begin(), base.end(), 0);
  platform::Random::SetSeed(99);
  std::vector<int> a = base, b = base;
  UtilManager::Shuffle(a);
  UtilManager::Shuffle(b);
  EXPECT_NE(a, b);  // one source: the second call does not repeat the first
  EXPECT_NE(a, base);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Equal after sorting means that no element was lost or doubled.
  EXPECT_EQ(sorted, base);

  platform::Random::SetSeed(99);
  std::vector<int> again = base;
  // The pointer overload must draw from the random source in the same way as the reference one.
  UtilManager::Shuffle(&again);
  EXPECT_EQ(again, a);  // the seed replays the order

  std::vector<int> empty, one{5};
  UtilManager::Shuffle(empty);
  UtilManager::Shuffle(one);
  // A null pointer is accepted and does nothing. The element type is written out because nullptr
  // gives nothing to deduce it from.
  UtilManager::Shuffle<int>(nullptr);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{5});
}

// The two switches reach different objects: disabling skips inactive children, enabling includes
// them. A disable followed by an enable can therefore turn on a renderer that the disable never
// touched.
TEST_F(UtilSceneTest, SpriteRendererSwitchesAndInactiveChildren) {
  GameObject* parent = GameObject::Create("parent");
  auto* own = parent->AddComponent<platform::SpriteRenderer>();
  GameObject* on = GameObject::Create("on", parent);
  auto* active = on->AddComponent<platform::SpriteRenderer>();
  GameObject* off = GameObject::Create("off", parent);
  auto* hidden = off->AddComponent<platform::SpriteRenderer>();
  off->SetActive(false);

  UtilManager::DisableAllSpriteRenderer(parent);
  EXPECT_FALSE(own->IsEnabled());
  EXPECT_FALSE(active->IsEnabled());
  EXPECT_TRUE(hidden->IsEnabled());  // under an inactive child: left as it was

  // Switched off by hand, as the call above left it on; otherwise the check after enabling would
  // prove nothing.
  hidden->SetEnabled(false);
  UtilManager::EnableAllSpriteRenderer(parent);
  EXPECT_TRUE(own->IsEnabled());
  EXPECT_TRUE(active->IsEnabled());
  EXPECT_TRUE(hidden->IsEnabled());  // reached under the inactive child
  UtilManager::EnableAllSpriteRenderer(nullptr);
  UtilManager::DisableAllSpriteRenderer(nullptr);
}

// Smallest usable tween: it changes nothing in the scene, and the test follows its progress
// through Fraction.
class CountingTween : public platform::UITweener {
 public:
  float last = -1.0f;
  void OnUpdate(float factor, bool) override { last = factor; }
};

TEST_F(UtilSceneTest, ResetTweenerRewindsAndEnablesTheObjectsOwnTweens) {
  GameObject* go = GameObject::Create("panel");
  auto* tween = go->AddComponent<CountingTween>();
  tween->duration = 0.1f;
  // Ten frames are 0.2 s, twice the duration, so the tween has surely reached its end.
  app.StepFrames(10);
  EXPECT_FLOAT_EQ(tween->Fraction(), 1.0f);
  // Disabled by hand, so that being enabled later can only come from ResetTweener.
  tween->SetEnabled(false);
  // The child's tween is brought to the same finished, disabled state, which makes it a fair
  // control for the reset.
  GameObject* child = GameObject::Create("child", go);
  auto* childTween = child->AddComponent<CountingTween>();
  childTween->duration = 0.1f;
  app.StepFrames(10);
  childTween->SetEnabled(false);

  UtilManager::ResetTweener(go);
  EXPECT_TRUE(tween->IsEnabled());
  EXPECT_FLOAT_EQ(tween->Fraction(), 0.0f);
  EXPECT_FALSE(childTween->IsEnabled());  // only the object itself
}

TEST_F(UtilSceneTest, ParticleSystemsOfActiveChildrenPlay) {
  GameObject* go = GameObject::Create("fx");
  auto* own = go->AddComponent<platform::ParticleSystem>();
  GameObject* off = GameObject::Create("off", go);
  auto* hidden = off->AddComponent<platform::ParticleSystem>();
  off->SetActive(false);
  UtilManager::PlayChildrenParticleSystem(go);
  EXPECT_TRUE(own->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  // Gives the restart live particles to deal with; the system must be playing afterwards.
  own->Emit(5);
  UtilManager::RestartChildrenParticleSystem(go);
  EXPECT_TRUE(own->isPlaying());
}

// World and local setters are checked on a child whose parent is moved and later rotated, so the
// two spaces give different numbers. The steps build on each other: each expected value starts
// from the result of the one before, so they cannot be reordered.
TEST_F(UtilSceneTest, TransformSettersKeepTheOtherComponentsInTheirSpace) {
  using quillon::TransformExtension;
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({10.0f, 20.0f, 0.0f});
  GameObject* child = GameObject::Create("child", parent);
  child->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  platform::Transform& t = child->GetTransform();

  TransformExtension::SetPositionX(t, 0.0f);
  // The child starts at world (11, 22, 3). Setting world x to 0 leaves y and z alone, and local x
  // becomes 0 - 10 = -10.
  EXPECT_EQ(t.Position(), (Vec3{0.0f, 22.0f, 3.0f}));
  EXPECT_EQ(t.LocalPosition(), (Vec3{-10.0f, 2.0f, 3.0f}));
  TransformExtension::AddLocalPosition(t, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(t.LocalPosition(), (Vec3{-9.0f, 3.0f, 4.0f}));
  TransformExtension::SetLocalPositionY(t, 7.0f);
  EXPECT_EQ(t.LocalPosition(), (Vec3{-9.0f, 7.0f, 4.0f}));
  TransformExtension::AddPositionZ(t, -4.0f);
  EXPECT_FLOAT_EQ(t.Position().z, 0.0f);

  TransformExtension::SetLocalScale(t, 2.0f, 3.0f, 1.0f);
  TransformExtension::AddLocalScaleX(t, 0.5f);
  EXPECT_EQ(t.LocalScale(), (Vec3{2.5f, 3.0f, 1.0f}));

  // The parent is rotated only after the position checks, whose plain sums of offsets would no
  // longer hold.
  parent->GetTransform().SetLocalRotation(30.0f);
  TransformExtension::SetLocalEulerAnglesZ(t, 15.0f);
  // World angle is parent plus local, 30 + 15 = 45; setting world 90 below leaves 90 - 30 = 60 as
  // the local angle.
  EXPECT_FLOAT_EQ(t.Rotation(), 45.0f);
  TransformExtension::SetEulerAnglesZ(t, 90.0f);
  EXPECT_FLOAT_EQ(t.LocalRotation(), 60.0f);
  TransformExtension::AddEulerAngles(t, 10.0f, 20.0f, 5.0f);  // only z turns
  EXPECT_FLOAT_EQ(t.Rotation(), 95.0f);
  // An x angle has no effect on the single stored rotation: local stays at 95 - 30 = 65.
  TransformExtension::SetLocalEulerAnglesX(t, 45.0f);
  EXPECT_FLOAT_EQ(t.LocalRotation(), 65.0f);
}

}  // namespace
}  // namespace plumvale
