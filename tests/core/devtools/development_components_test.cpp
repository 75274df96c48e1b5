/*
 * Runs the development helper components inside a headless app and checks what they do to
 * animators, a label and the log. Key presses go through Tap, which feeds the platform's input and
 * steps frames so that the components see them; the tests then read the state left behind. The
 * input is shared by the whole process, so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/debug/debug.h"
#include "core/devtools/check_missing_audio.h"
#include "core/devtools/check_pool_data.h"
#include "core/devtools/save_local_table.h"
#include "core/devtools/test_animator.h"
#include "core/devtools/test_performance.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "support/headless_app.h"
#include "support/log_capture.h"

namespace plumvale {
namespace {

using platform::AnimatorController;
using platform::KeyCode;

class DevelopmentComponentsTest : public test::AppTest {
 protected:
  void TearDown() override { platform::Input::Reset(); }

  // Headless frames read no input by themselves: each key frame begins by hand.
  void Tap(KeyCode key) {
    // The press and the release each get a frame of their own. BeginFrame has to come after Feed
    // and before the step, so that the components read the new key state when they update.
    for (bool down : {true, false}) {
      platform::Input::Feed(platform::InputEvent::Key(key, down));
      platform::Input::BeginFrame();
      app.StepFrames(1);
    }
    // One more frame without an event follows the release before the caller looks at the result.
    platform::Input::BeginFrame();
    app.StepFrames(1);
  }
};

// Builds a controller with three looping states that starts in Idle. The two transitions name no
// source state and wait for a trigger. None leads back to Idle, so the return that key 5 brings
// about does not come from a transition set up here.
std::shared_ptr<AnimatorController> ChipController() {
  auto ctl = std::make_shared<AnimatorController>();
  for (const char* state : {"Idle", "Click", "Bounce"}) {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = state;
    clip->loop = true;
    ctl->AddState(state, clip);
  }
  ctl->defaultState = "Idle";
  for (auto [trigger, to] : {std::pair{"setClick", "Click"}, std::pair{"setBounce", "Bounce"}}) {
    auto& t = ctl->AddTransition("", to);
    t.conditions = {{AnimatorController::Condition::Mode::Trigger, trigger}};
    // Without a blend time the target state is already the current one when a test reads it after
    // Tap.
    t.duration = 0;
  }
  return ctl;
}

TEST_F(DevelopmentComponentsTest, NumberKeysDriveEveryListedAnimator) {
  platform::GameObject* go = platform::GameObject::Create("AnimatorTest");
  auto* driver = go->AddComponent<TestAnimator>();
  platform::Animator* chips[2];
  for (platform::Animator*& chip : chips) {
    chip = platform::GameObject::Create("Chip", go)->AddComponent<platform::Animator>();
    chip->controller = ChipController();
    driver->animators.emplace_back(chip);
  }
  // The animators need a frame to enter their default state before it can be checked.
  app.StepFrames(1);
  ASSERT_EQ(chips[0]->CurrentState(), "Idle");

  struct Case {
    KeyCode key;
    const char* state;
    bool hint;
  };
  // The order matters, since each case starts from the state the last one left. After key 3 the
  // chips are in Bounce; key 2 turns isHint on and key 4 turns it off, both without leaving
  // Bounce.
  const Case cases[] = {
      {KeyCode::Alpha1, "Click", false},  {KeyCode::Alpha5, "Idle", false},
      {KeyCode::Alpha3, "Bounce", false}, {KeyCode::Alpha2, "Bounce", true},
      {KeyCode::Alpha4, "Bounce", false}, {KeyCode::Alpha5, "Idle", false},
  };
  for (const Case& c : cases) {
    Tap(c.key);
    for (platform::Animator* chip : chips) {
      EXPECT_EQ(chip->CurrentState(), c.state) << static_cast<int>(c.key);
      EXPECT_EQ(chip->GetBool("isHint"), c.hint) << static_cast<int>(c.key);
    }
  }

  // A listed animator that is gone is passed over.
  platform::DestroyImmediate(chips[1]->GetGameObject());
  // The destroyed chip is still in the driver's list, so this press has to get past its entry and
  // still reach the other chip.
  Tap(KeyCode::Alpha1);
  EXPECT_EQ(chips[0]->CurrentState(), "Click");
}

TEST_F(DevelopmentComponentsTest, KeysOneAndTwoSwitchTheLabelFont) {
  platform::GameObject* go = platform::GameObject::Create("PerformanceTest");
  auto* label = go->AddComponent<platform::Text>();
  auto* test = go->AddComponent<TestPerformance>();
  test->text = label;
  test->font1 = std::make_shared<platform::FontAsset>(platform::FontAsset{"DejaVuSans", "en"});
  test->font2 = std::make_shared<platform::FontAsset>(platform::FontAsset{"NotoSansCJK", "ja"});
  app.StepFrames(1);
  EXPECT_EQ(label->font, nullptr) << "no key, no change";
  Tap(KeyCode::Alpha2);
  EXPECT_EQ(label->font, test->font2);
  Tap(KeyCode::Alpha1);
  EXPECT_EQ(label->font, test->font1);
  // Key 3 has no font, so the one chosen by key 1 stays.
  Tap(KeyCode::Alpha3);
  EXPECT_EQ(label->font, test->font1);
}

TEST_F(DevelopmentComponentsTest, TestSceneHooksStartQuietly) {
  test::LogCapture log;
  platform::GameObject* go = platform::GameObject::Create("DevelopmentScene");
  go->AddComponent<CheckMissingAudio>();
  go->AddComponent<CheckPoolData>();
  go->AddComponent<SaveLocalTable>();
  app.StepFrames(2);
  EXPECT_TRUE(log.errors.empty());
  // The message is expected exactly in a development build; in a Release build the logging
  // wrappers write nothing, so finding it there would also fail the test.
  EXPECT_EQ(log.Contains("sound catalogue ready: 86 clips"), Debug::isDebugBuild());
}

}  // namespace
}  // namespace plumvale
