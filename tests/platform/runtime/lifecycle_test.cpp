/*
 * Checks when component hooks run, when destruction takes effect and how lookups treat inactive
 * objects, on a headless engine stepped by hand. A typical test attaches a Recorder that writes
 * into the fixture's shared log, toggles or destroys something, steps a chosen number of frames
 * and compares the joined log. Awake, enable and disable appear inside the call that causes them,
 * while start, updates and deferred destruction need a frame step. Small components declared
 * inside a test cover behaviour that the log alone can't show.
 */
#include <gtest/gtest.h>

#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "support/headless_app.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace plumvale::test {
namespace {

using platform::GameObject;
using platform::Ref;

// The log must outlive the app: teardown still calls OnDisable/OnDestroy.
struct LogHolder {
  HookLog log;
};
// Bases are built left to right and torn down in reverse, so LogHolder has to be named first. With
// the two swapped, recorders would write to a dead log during teardown.
class LifecycleTest : protected LogHolder, public AppTest {};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&log);
  // No frame has run yet: adding a component to an active object calls Awake and OnEnable before
  // AddComponent returns.
  EXPECT_EQ(log.Joined(), "awake enable");
  EXPECT_EQ(r->updates, 0);
  app.StepFrames(1);
  EXPECT_EQ(log.Joined(), "awake enable start");
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(r->lateUpdates, 1);
  // Two more frames bring the count from 1 to 3.
  app.StepFrames(2);
  EXPECT_EQ(r->updates, 3);
  go->SetActive(false);
  app.StepFrames(1);
  EXPECT_EQ(r->updates, 3) << "no updates while inactive";
  go->SetActive(true);
  // Destroy only marks the object, so the log checked next ends with the enable from the
  // reactivation. Disable and destroy follow when the next frame ends.
  platform::Destroy(go);
  EXPECT_EQ(log.Joined(), "awake enable start disable enable");
  app.StepFrames(1);
  EXPECT_EQ(log.Joined(), "awake enable start disable enable disable destroy");
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>(&log);
  EXPECT_TRUE(log.lines.empty());
  // ActiveSelf is the child's own flag, which nobody cleared. ActiveInHierarchy also depends on
  // the ancestors, so the inactive parent turns it off and holds back Awake.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log.Joined(), "awake enable");
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log.Joined(), "awake enable disable enable") << "awake runs once";
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoDestroyHook) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>(&log);
  // Awake never ran here, so the removal must log neither disable nor destroy.
  platform::Destroy(go);
  app.StepFrames(1);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&log);
  // Disabling before the first frame logs disable at once and leaves Start pending, however many
  // frames pass.
  r->SetEnabled(false);
  app.StepFrames(2);
  EXPECT_EQ(log.Joined(), "awake enable disable");
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  // Start and the first Update both fall in this frame, hence one update right after the late
  // start.
  app.StepFrames(1);
  EXPECT_EQ(log.Joined(), "awake enable disable enable start");
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  auto* go = GameObject::Create("gone");
  auto* r = go->AddComponent<Recorder>(&log);
  // A Ref turns false once its object is gone, which a raw pointer can't show. After the frame
  // step below, go and r dangle and only the Refs may be tested.
  Ref<GameObject> ref(go);
  Ref<Recorder> cref(r);
  platform::Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_TRUE(go->IsDestroyPending());
  EXPECT_EQ(GameObject::Find("gone"), go) << "still found until the frame ends";
  EXPECT_EQ(go->GetComponent<Recorder>(), r);
  app.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(GameObject::Find("gone"), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringFrameStillUsableUntilItsEnd) {
  // A component destroying another object in Update: the object keeps updating this frame.
  struct Killer : platform::Component {
    Ref<GameObject> target;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      // Keeps Destroy from being called through an empty Ref on any frame after the target has
      // gone.
      if (!target) return;
      platform::Destroy(target.Get());
      sawAliveAfterDestroy = static_cast<bool>(target);
    }
  };
  auto* victim = GameObject::Create("victim");
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = victim;
  app.StepFrames(1);
  EXPECT_TRUE(killer->sawAliveAfterDestroy);
  EXPECT_FALSE(killer->target);
}

TEST_F(LifecycleTest, DelayedDestroyAndChildrenGoTogether) {
  auto* go = GameObject::Create("a");
  auto* child = GameObject::Create("b", go);
  child->AddComponent<Recorder>(&log, "child");
  Ref<GameObject> childRef(child);
  platform::Destroy(go, 0.1f);  // 5 frames of 0.02 s
  // 4 x 0.02 s = 0.08 s is still short of the 0.1 s delay; the fifth frame reaches it.
  app.StepFrames(4);
  EXPECT_TRUE(childRef);
  app.StepFrames(1);
  EXPECT_FALSE(childRef);
  // The child was never destroyed directly, yet it gets the full disable and destroy pair through
  // its parent. The label given to the Recorder prefixes each entry.
  EXPECT_EQ(log.Joined(), "child:awake child:enable child:start child:disable child:destroy");
}

TEST_F(LifecycleTest, DestroyImmediateClearsRefsAtOnce) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  platform::DestroyImmediate(go);
  EXPECT_FALSE(ref);
  // No frame was stepped, so the count of zero shows the removal happened inside the call.
  EXPECT_EQ(app.Engine().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroySingleComponentKeepsObject) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&log);
  platform::Destroy(r);
  app.StepFrames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  // Start is in the log because the component, though already marked, lives through the whole
  // frame that ends with its removal.
  EXPECT_EQ(log.Joined(), "awake enable start disable destroy");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Adder : platform::Component {
    HookLog* log = nullptr;
    bool added = false;
    void Update() override {
      // Limits the test to one Recorder; without it the second frame would add another and the log
      // would hold two sets of hooks.
      if (added) return;
      added = true;
      GetGameObject()->AddComponent<Recorder>(log);
    }
  };
  auto* go = GameObject::Create("a");
  // Setting the pointer after attaching is early enough, as only Update reads it and no frame has
  // run.
  go->AddComponent<Adder>()->log = &log;
  app.StepFrames(1);
  // Awake and enable ran inside the AddComponent call in Update, but Start and Update wait for the
  // next frame, so the newcomer has no updates yet.
  EXPECT_EQ(log.Joined(), "awake enable");
  EXPECT_EQ(go->GetComponent<Recorder>()->updates, 0);
  app.StepFrames(1);
  EXPECT_EQ(log.Joined(), "awake enable start");
  EXPECT_EQ(go->GetComponent<Recorder>()->updates, 1);
}

TEST_F(LifecycleTest, TemplateHooksRunOnceTreeIsWhole) {
  // The root's Awake must see the child that the template adds after the root component.
  struct Root : platform::Component {
    bool sawChild = false;
    // Find gives null if Awake runs as soon as Root is attached, since the builder creates Child
    // one line later. The flag therefore proves that hooks are held until the builder returns.
    void Awake() override { sawChild = GetTransform().Find("Child") != nullptr; }
  };
  platform::Templates::Register("Tree", [] {
    auto* root = GameObject::Create("Tree");
    root->AddComponent<Root>();
    GameObject::Create("Child", root);
    return root;
  });
  auto* parent = GameObject::Create("holder");
  auto* copy = platform::Instantiate("Tree", &parent->GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetComponent<Root>()->sawChild);
  EXPECT_EQ(copy->Parent(), parent);
  auto* second = platform::Instantiate("Tree");
  EXPECT_NE(second, copy) << "each call makes a new copy";
}

TEST_F(LifecycleTest, UnknownTemplateLogsAndGivesNull) {
  LogCapture logs;
  EXPECT_EQ(platform::Instantiate("Nope"), nullptr);
  // ASSERT rather than EXPECT would matter if an element were indexed; here it also pins the
  // failure to a single error entry.
  ASSERT_EQ(logs.errors.size(), 1u);
  EXPECT_TRUE(logs.Contains("Nope"));
}

TEST_F(LifecycleTest, SendMessageWithAndWithoutReceiver) {
  struct Answer : platform::Component {
    int hits = 0;
    void Awake() override {
      // The object is active, so Awake registers the handler before AddComponent returns and the
      // message can be sent without stepping a frame.
      AddMessageHandler("Ping", [this] { ++hits; });
    }
  };
  struct Other : platform::Component {};
  auto* go = GameObject::Create("a");
  auto* a1 = go->AddComponent<Answer>();
  go->AddComponent<Other>();
  auto* a2 = go->AddComponent<Answer>();
  // One send reaches both Answer components, each counting its own hit, and passes over Other,
  // which has no handler.
  EXPECT_TRUE(go->SendMessage("Ping"));
  EXPECT_EQ(a1->hits, 1);
  EXPECT_EQ(a2->hits, 1);
  EXPECT_FALSE(go->SendMessage("Pong")) << "no receiver is no error";
  auto* silent = GameObject::Create("b");
  EXPECT_FALSE(silent->SendMessage("Ping"));
}

TEST_F(LifecycleTest, GetComponentsInChildrenIsStableAndFiltersInactive) {
  auto* root = GameObject::Create("r");
  root->AddComponent<Recorder>(&log, "r");
  auto* a = GameObject::Create("a", root);
  a->AddComponent<Recorder>(&log, "a");
  auto* a1 = GameObject::Create("a1", a);
  a1->AddComponent<Recorder>(&log, "a1");
  auto* b = GameObject::Create("b", root);
  b->AddComponent<Recorder>(&log, "b");
  a->SetActive(false);
  // Passing true includes inactive objects. The order is depth first with parents before children:
  // r, a, a1, b.
  auto all = root->GetComponentsInChildren<Recorder>(true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->GetGameObject(), root);
  EXPECT_EQ(all[1]->GetGameObject(), a);
  EXPECT_EQ(all[2]->GetGameObject(), a1);
  EXPECT_EQ(all[3]->GetGameObject(), b);
  // Switching off a also hides a1, whose own flag is still on, so only r and b remain.
  auto active = root->GetComponentsInChildren<Recorder>();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[1]->GetGameObject(), b);
  // The upward search begins at the object itself, so a1 gets its own Recorder and not the one on
  // a.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->GetGameObject(), a1);
}

TEST_F(LifecycleTest, FindObjectOfTypeSearchesLoadedScenesInOrder) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* rb = b->AddComponent<Recorder>(&log, "b");
  auto* hidden = GameObject::Create("hidden", a);
  auto* rh = hidden->AddComponent<Recorder>(&log, "h");
  hidden->SetActive(false);
  EXPECT_EQ(platform::FindObjectOfType<Recorder>(), rb);
  EXPECT_EQ(platform::FindObjectOfType<Recorder>(true), rh)
      << "a comes first when inactive ones count";
  EXPECT_EQ(platform::FindObjectsOfType<Recorder>(true).size(), 2u);
  // A disabled component is skipped just like one on an inactive object. With rh still hidden,
  // nothing is left to find.
  rb->SetEnabled(false);
  EXPECT_EQ(platform::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseReachesAwakeComponents) {
  struct Listener : platform::Component {
    std::vector<std::string>* out;
    explicit Listener(std::vector<std::string>* o) : out(o) {}
    void OnApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { out->push_back("quit"); }
  };
  std::vector<std::string> heard;
  GameObject::Create("l")->AddComponent<Listener>(&heard);
  auto* sleeping = GameObject::Create("s");
  sleeping->SetActive(false);
  sleeping->AddComponent<Listener>(&heard);  // never awake: hears nothing
  platform::Application::NotifyPause(true);
  // A repeated pause changes nothing, so the listener hears it once.
  platform::Application::NotifyPause(true);
  platform::Application::NotifyPause(false);
  platform::Application::NotifyQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "quit"}));
  // NotifyQuit delivers the quit hook but doesn't raise the request flag; only the Quit call below
  // does.
  EXPECT_FALSE(platform::Application::IsQuitRequested());
  platform::Application::Quit();
  EXPECT_TRUE(platform::Application::IsQuitRequested());
}

TEST(FrameLoopTest, FixedStepAndPacedLoop) {
  HeadlessApp app({.targetFrameRate = 30});
  // Three frames at 30 per second make 3 / 30 = 0.1 s.
  app.StepFrames(3);
  EXPECT_NEAR(platform::Time::Elapsed(), 0.1, 1e-6);
  EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), 1.f / 30.f);
  platform::Time::SetTimeScale(0.5f);
  app.Engine().StepFrame(5.0);  // a stall counts as the maximum frame time
  EXPECT_FLOAT_EQ(platform::Time::UnscaledDeltaTime(), platform::Time::MaximumDeltaTime());
  EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), platform::Time::MaximumDeltaTime() * 0.5f);
  platform::Time::SetTargetFrameRate(200);
  int frames = 0;
  // The callback returns true for counts 0 to 3 and false on the fifth call, so four frames run.
  // With the 3 stepped and 1 stalled before, that makes 8.
  app.Engine().RunPaced([&] { return frames++ < 4; });
  EXPECT_EQ(platform::Time::FrameCount(), 8u);
}

TEST_F(LifecycleTest, EngineTeardownDestroysEverythingAndClearsRefs) {
  Ref<GameObject> survivor;
  // Declared outside the block, as the inner app still writes disable and destroy here while it is
  // torn down.
  HookLog local;
  {
    HeadlessApp other;
    auto* go = GameObject::Create("x");
    go->AddComponent<Recorder>(&local);
    survivor = go;
    EXPECT_TRUE(survivor);
  }
  EXPECT_FALSE(survivor);
  // No start entry, because the inner app never stepped a frame.
  EXPECT_EQ(local.Joined(), "awake enable disable destroy");
}

}  // namespace
}  // namespace plumvale::test
