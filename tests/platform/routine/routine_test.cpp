/*
 * Checks when coroutine routines run, wait, nest and stop. A test starts a routine on a Host
 * component, or through RoutineRunner without an owner, then steps a headless app frame by frame.
 * The routines write to a trace, a counter or a frame number that the test owns, and the
 * expectations compare these with the number of frames stepped. The first step already runs inside
 * the start call, so a counter is one ahead of the frames. The parameterised tests build their own
 * app instead of using the RoutineTest fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "support/headless_app.h"
#include "support/log_capture.h"

namespace plumvale::test {
namespace {

using platform::GameObject;
using platform::Routine;

// Adds nothing to Component; it is there to own routines.
struct Host : platform::Component {};

class RoutineTest : public AppTest {
 protected:
  // Members are initialised after the AppTest base, so the base is complete before this object is
  // created.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> trace;
  std::uint64_t Frame() const { return platform::Time::FrameCount(); }
};

// The coroutine keeps a reference to the vector across its waits, so the vector must outlive the
// routine.
Routine Steps(std::vector<std::string>& trace) {
  trace.push_back("a");
  co_await platform::NextFrame();
  trace.push_back("b");
  co_await platform::NextFrame();
  trace.push_back("c");
}

// Two waits split Steps into three parts: one runs in the start call and one in each of the next
// two frames. The handle turns false once the last part has returned.
TEST_F(RoutineTest, StartRunsSynchronouslyToFirstWait) {
  auto h = host->StartRoutine(Steps(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(h.IsRunning());
  app.StepFrames(1);
  EXPECT_EQ(trace.size(), 2u);
  app.StepFrames(1);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_FALSE(h.IsRunning());
}

// The co_return is what makes this function a coroutine, as it has no co_await.
Routine NoWait(int& n) {
  ++n;
  co_return;
}

TEST_F(RoutineTest, RoutineWithoutWaitEndsInsideStart) {
  int n = 0;
  auto h = host->StartRoutine(NoWait(n));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(h);
  EXPECT_EQ(app.Engine().Routines().LiveCount(), 0u);
}

// The frame number is written only after the wait, so a result of 0 means the routine has not
// resumed.
Routine WaitSeconds(float s, std::uint64_t& resumedAt) {
  co_await platform::Seconds(s);
  resumedAt = platform::Time::FrameCount();
}

struct SecondsCase {
  float seconds;
  int fps;
  std::uint64_t frame;  // frame on which it resumes, started at frame 0
};

class SecondsWaitTest : public ::testing::TestWithParam<SecondsCase> {};

// The resume frame is seconds times frame rate, rounded up, and at least 1. For example 0.31 s at
// 50 frames a second is 15.5, so frame 16.
TEST_P(SecondsWaitTest, ResumesOnFirstFrameAtOrPastItsTime) {
  const auto& tc = GetParam();
  // Each case needs its own frame rate, so the app is built here, before any object is created.
  HeadlessApp app({.targetFrameRate = tc.fps});
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  std::uint64_t at = 0;
  h->StartRoutine(WaitSeconds(tc.seconds, at));
  // 200 frames are far more than the slowest case needs, which is 30.
  app.StepFrames(200);
  EXPECT_EQ(at, tc.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondsWaitTest,
                         ::testing::Values(SecondsCase{0.3f, 50, 15},   // exactly on a frame
                                           SecondsCase{0.31f, 50, 16},  // just past one
                                           SecondsCase{0.f, 50, 1},     // zero still yields a frame
                                           SecondsCase{1.f, 30, 30}, SecondsCase{0.1f, 30, 3}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Both routines wait 0.1 s. The expected 5 real-time frames fit a frame of 0.02 s; at half scale
// each frame adds only 0.01 s of scaled time, which gives 10.
TEST_F(RoutineTest, ScaledAndRealtimeSeconds) {
  std::uint64_t scaledAt = 0, realAt = 0;
  host->StartRoutine(WaitSeconds(0.1f, scaledAt));
  // The lambda takes its state as a parameter, not a capture. Parameters are kept in the coroutine
  // frame, while captures would die with the temporary lambda at the end of this statement.
  host->StartRoutine([](std::uint64_t& at) -> Routine {
    co_await platform::SecondsRealtime(0.1f);
    at = platform::Time::FrameCount();
  }(realAt));
  platform::Time::SetTimeScale(0.5f);
  app.StepFrames(20);
  EXPECT_EQ(realAt, 5u);
  EXPECT_EQ(scaledAt, 10u);
}

TEST_F(RoutineTest, UntilAndWhileCheckFromNextFrame) {
  bool flag = true;
  std::uint64_t untilAt = 0, whileAt = 0;
  host->StartRoutine([](bool& f, std::uint64_t& at) -> Routine {
    co_await platform::Until([&] { return f; });
    at = platform::Time::FrameCount();
  }(flag, untilAt));
  host->StartRoutine([](bool& f, std::uint64_t& at) -> Routine {
    co_await platform::While([&] { return f; });
    at = platform::Time::FrameCount();
  }(flag, whileAt));
  EXPECT_EQ(untilAt, 0u) << "a condition already true still waits for the next frame";
  app.StepFrames(1);
  EXPECT_EQ(untilAt, 1u);
  app.StepFrames(2);
  // Frames 1 to 3 passed with the flag true, so While is still waiting. It sees the change on
  // frame 4.
  flag = false;
  app.StepFrames(1);
  EXPECT_EQ(whileAt, 4u);
}

Routine Child(std::vector<std::string>& t) {
  t.push_back("child-start");
  co_await platform::NextFrame();
  t.push_back("child-end");
}

// Awaiting a Child runs its first part at once, within the same step of the parent.
Routine Parent(std::vector<std::string>& t) {
  t.push_back("parent-start");
  co_await Child(t);
  t.push_back("parent-after");
  co_await Child(t);
  t.push_back("parent-end");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItNested) {
  auto h = host->StartRoutine(Parent(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
  app.StepFrames(1);
  // A single frame ends the first child, resumes the parent and runs the second child up to its
  // wait. No frame is lost between them.
  EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start", "child-end",
                                             "parent-after", "child-start"}));
  app.StepFrames(1);
  EXPECT_EQ(trace.back(), "parent-end");
  EXPECT_FALSE(h);
}

// The wait ends on the fifth frame, and the waiter resumes in that same frame, right after the
// routine it waits for.
TEST_F(RoutineTest, AwaitingAHandleWaitsUntilItEnds) {
  auto other = platform::RoutineRunner::Start([](std::vector<std::string>& t) -> Routine {
    co_await platform::Seconds(0.1f);
    t.push_back("other");
  }(trace));
  host->StartRoutine([](platform::RoutineHandle o, std::vector<std::string>& t) -> Routine {
    co_await o;
    t.push_back("waiter");
  }(other, trace));
  app.StepFrames(4);
  EXPECT_TRUE(trace.empty());
  app.StepFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"other", "waiter"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateSameFrame) {
  struct Late : platform::Component {
    std::vector<std::string>* t = nullptr;
    void LateUpdate() override { t->push_back("late"); }
  };
  // The pointer must be set before the first frame, because LateUpdate uses it without a check.
  host->GetGameObject()->AddComponent<Late>()->t = &trace;
  host->StartRoutine([](std::vector<std::string>& t) -> Routine {
    co_await platform::NextFrame();
    t.push_back("routine");
    co_await platform::EndOfFrame();
    t.push_back("eof");
    co_await platform::EndOfFrame();
    t.push_back("eof2");
  }(trace));
  app.StepFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"routine", "late", "eof"}));
  app.StepFrames(1);
  // The second EndOfFrame is awaited while the first frame is ending, yet it resumes only at the
  // end of the next frame, after another LateUpdate.
  EXPECT_EQ(trace, (std::vector<std::string>{"routine", "late", "eof", "late", "eof2"}));
}

// Never ends by itself, so only a stop from outside halts it. After n frames the count is n + 1.
Routine Counter(int& n) {
  for (;;) {
    ++n;
    co_await platform::NextFrame();
  }
}

struct OwnerCase {
  const char* name;
  // A plain function pointer, so the table can hold only lambdas without captures.
  void (*act)(Host*);
  bool stops;
  int stepsAfter;  // steps the routine still takes after act (destroy waits for the frame end)
};

class OwnerStopTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerStopTest, OwnedRoutinesStopWithTheirOwner) {
  HeadlessApp app;
  auto* parent = GameObject::Create("parent");
  auto* h = GameObject::Create("h", parent)->AddComponent<Host>();
  int n = 0;
  auto handle = h->StartRoutine(Counter(n));
  app.StepFrames(2);
  // One step in the start call plus two frames.
  ASSERT_EQ(n, 3);
  GetParam().act(h);
  app.StepFrames(3);
  if (GetParam().stops) {
    // Destroying takes effect at the end of the frame, so those cases get one more step and end at
    // 4. The others stay at 3. After a destroy h must not be used, so only n and the handle are
    // read.
    EXPECT_EQ(n, 3 + GetParam().stepsAfter) << "no further code runs";
    EXPECT_FALSE(handle);
  } else {
    EXPECT_EQ(n, 6);
    EXPECT_TRUE(handle);
  }
}

// Disabling the component is the one case that leaves the routine running; deactivating a parent
// stops it just like deactivating the object itself. The names become test name suffixes, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerStopTest,
    ::testing::Values(
        OwnerCase{"deactivate", [](Host* h) { h->GetGameObject()->SetActive(false); }, true, 0},
        OwnerCase{"deactivateParent",
                  [](Host* h) { h->GetGameObject()->Parent()->SetActive(false); }, true, 0},
        OwnerCase{"destroy", [](Host* h) { platform::Destroy(h->GetGameObject()); }, true, 1},
        OwnerCase{"destroyComponent", [](Host* h) { platform::Destroy(h); }, true, 1},
        OwnerCase{"destroyImmediate",
                  [](Host* h) { platform::DestroyImmediate(h->GetGameObject()); }, true, 0},
        OwnerCase{"disableOnly", [](Host* h) { h->SetEnabled(false); }, false, 0},
        OwnerCase{"stopAll", [](Host* h) { h->StopAllRoutines(); }, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->GetGameObject()->SetActive(false);
  int n = 0;
  // Capturing starts just before the refused call, so the one error counted comes from it.
  LogCapture logs;
  auto h = host->StartRoutine(Counter(n));
  EXPECT_EQ(logs.errors.size(), 1u);
  EXPECT_FALSE(h);
  // Not even the first step ran.
  EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, RoutineStoppingItsOwnerRunsNoFurtherCode) {
  host->StartRoutine([](Host* self, std::vector<std::string>& t) -> Routine {
    co_await platform::NextFrame();
    // Stops the routine from inside its own step. A coroutine can be left only where it suspends,
    // so the next line still runs and the one after the wait does not.
    self->GetGameObject()->SetActive(false);
    t.push_back("same step still runs");
    co_await platform::NextFrame();
    t.push_back("never");
  }(host, trace));
  app.StepFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"same step still runs"}));
  EXPECT_EQ(app.Engine().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineByHandleStopsOnlyThatOne) {
  int a = 0, b = 0;
  auto ha = host->StartRoutine(Counter(a));
  // Dropping the returned handle does not stop the routine.
  host->StartRoutine(Counter(b));
  host->StopRoutine(ha);
  app.StepFrames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, SchedulerTwoSurvivesSceneUnloadUntilStopAll) {
  app.BuildScene("First", [](platform::Scene&) {});
  // Both counters are captured by reference in the registered scene builder and used by the
  // routines, so they live in the test body.
  int owned = 0, free = 0;
  platform::SceneManager::Register("Level", [&](platform::Scene&) {
    auto* h = GameObject::Create("levelHost")->AddComponent<Host>();
    h->StartRoutine(Counter(owned));
    platform::RoutineRunner::Start(Counter(free));
  });
  platform::SceneManager::LoadSceneAdditive("Level");
  app.StepFrames(1);
  auto op = platform::SceneManager::UnloadScene("Level");
  EXPECT_FALSE(op.IsDone());
  app.StepFrames(1);
  EXPECT_TRUE(op.IsDone());
  // Taken after the unload is done, so the check doesn't depend on how many steps the owned
  // routine got before it.
  const int ownedAtUnload = owned;
  app.StepFrames(3);
  EXPECT_EQ(owned, ownedAtUnload);
  // One step at the start, two frames around the unload and three after it make 6.
  EXPECT_EQ(free, 6);
  EXPECT_EQ(platform::RoutineRunner::Count(), 1u);
  platform::RoutineRunner::StopAll();
  app.StepFrames(2);
  EXPECT_EQ(free, 6);
  EXPECT_EQ(platform::RoutineRunner::Count(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  int n = 0;
  LogCapture logs;
  auto h = host->StartRoutine([]() -> Routine {
    co_await platform::NextFrame();
    throw std::runtime_error("boom");
  }());
  // Started after the throwing routine, and it still gets its step in both frames: 1 + 2 = 3.
  host->StartRoutine(Counter(n));
  app.StepFrames(2);
  EXPECT_TRUE(logs.Contains("boom"));
  EXPECT_FALSE(h);
  EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, SceneOperationsCanBeAwaited) {
  app.BuildScene("First", [](platform::Scene&) {});
  platform::SceneManager::Register("Other",
                                   [](platform::Scene&) { GameObject::Create("otherRoot"); });
  platform::RoutineRunner::Start([](std::vector<std::string>& t) -> Routine {
    co_await platform::SceneManager::LoadSceneAdditive("Other");
    t.push_back(GameObject::Find("otherRoot") ? "loaded" : "missing");
    co_await platform::SceneManager::UnloadScene("Other");
    t.push_back(GameObject::Find("otherRoot") ? "still" : "unloaded");
  }(trace));
  // The additive load finishes without a frame step, so the routine has already passed its first
  // await when Start returns. The unload needs frames.
  EXPECT_EQ(trace, (std::vector<std::string>{"loaded"}));
  app.StepFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "unloaded"}));
}

}  // namespace
}  // namespace plumvale::test
