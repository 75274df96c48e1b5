/*
 * Checks that an object pool hands out, takes back and reuses instances, and that it drops
 * destroyed ones. Each Chip from the registered template carries a Recorder that writes its
 * lifecycle hooks into a shared log, so a test can compare the exact order of calls. Time passes
 * when a test steps frames of the headless app, which delayed despawns, destruction and routines
 * depend on.
 */
#include <gtest/gtest.h>

#include "platform/pool/object_pool.h"
#include "platform/routine/routine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "support/headless_app.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace plumvale::test {
namespace {

using platform::GameObject;
using platform::ObjectPool;
using platform::PoolManager;
using platform::Ref;

// Listed as the first base of PoolTest, so the log is built before the app fixture and destroyed
// after it; the Recorders are given its address and must not outlive it.
struct LogHolder {
  HookLog log;
};

class PoolTest : protected LogHolder, public AppTest {
 protected:
  void SetUp() override {
    platform::Templates::Register("Chip", [this] {
      auto* go = GameObject::Create("Chip");
      go->AddComponent<Recorder>(&log);
      return go;
    });
    pool = PoolManager::Create("Blocks");
  }
  ObjectPool* pool = nullptr;
};

TEST_F(PoolTest, RegistryFindsPoolsByName) {
  EXPECT_EQ(PoolManager::Get("Blocks"), pool);
  EXPECT_EQ(PoolManager::Get("GameEffect"), nullptr);
  EXPECT_EQ(PoolManager::Count(), 1);
  platform::Destroy(pool->GetGameObject());
  app.StepFrames(1);
  EXPECT_FALSE(PoolManager::Has("Blocks"));
}

TEST_F(PoolTest, SpawnCallsBackSynchronouslyAndReusesFreeInstances) {
  auto* slot = GameObject::Create("slot");
  GameObject* a = pool->Spawn("Chip", &slot->GetTransform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(log.Joined(), "awake enable spawn");
  EXPECT_EQ(a->Parent(), slot);
  EXPECT_TRUE(pool->IsSpawned(a));
  log.Clear();
  pool->Despawn(a);
  EXPECT_EQ(log.Joined(), "disable despawn");
  EXPECT_FALSE(a->ActiveSelf()) << "deactivated at once";
  EXPECT_EQ(a->Parent(), pool->GetGameObject()) << "back under the pool";
  EXPECT_FALSE(pool->IsSpawned(a));
  EXPECT_EQ(pool->FreeCount("Chip"), 1);
  log.Clear();
  GameObject* b = pool->Spawn("Chip", platform::Vec3{5, 6, 0}, 0.f);
  EXPECT_EQ(b, a) << "reused";
  // No awake this time: the instance was deactivated, not rebuilt.
  EXPECT_EQ(log.Joined(), "enable spawn");
  EXPECT_EQ(b->GetTransform().Position(), (platform::Vec3{5, 6, 0}));
  EXPECT_EQ(b->Parent(), pool->GetGameObject());
}

TEST_F(PoolTest, DelayedDespawnIsIgnoredAfterRespawn) {
  GameObject* a = pool->Spawn("Chip");
  pool->Despawn(a, 0.1f);
  app.StepFrames(2);
  // Despawned by hand and spawned again before the 0.1 s ran out, so the pending despawn belongs
  // to an earlier use.
  pool->Despawn(a);
  GameObject* again = pool->Spawn("Chip");
  ASSERT_EQ(again, a);
  app.StepFrames(10);
  EXPECT_TRUE(pool->IsSpawned(a)) << "the old delayed despawn is stale";
  pool->Despawn(a, 0.1f);
  app.StepFrames(5);
  EXPECT_FALSE(pool->IsSpawned(a));
}

TEST_F(PoolTest, DespawnStopsTheInstancesRoutines) {
  GameObject* a = pool->Spawn("Chip");
  int n = 0;
  // The counter is a parameter, not a capture: the lambda is a temporary that dies after this
  // statement, while the coroutine runs on and would read a dead capture.
  a->GetComponent<Recorder>()->StartRoutine([](int& count) -> platform::Routine {
    for (;;) {
      ++count;
      co_await platform::NextFrame();
    }
  }(n));
  app.StepFrames(2);
  pool->Despawn(a);
  app.StepFrames(3);
  // One count at the start and one for each of the two frames; the three frames after the despawn
  // add none.
  EXPECT_EQ(n, 3);
}

TEST_F(PoolTest, DespawnAllAndAddExisting) {
  GameObject* a = pool->Spawn("Chip");
  GameObject* b = pool->Spawn("Chip");
  auto* loose = GameObject::Create("Crush");
  pool->Add(loose, "Crush", true, true);
  EXPECT_FALSE(pool->IsSpawned(loose));
  EXPECT_EQ(loose->Parent(), pool->GetGameObject());
  EXPECT_FALSE(loose->ActiveSelf());
  EXPECT_EQ(pool->Spawn("Crush"), loose) << "an added object is reused for its template name";
  // Two chips and the added object.
  EXPECT_EQ(pool->SpawnedCount(), 3);
  pool->DespawnAll();
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(PoolTest, UnknownTemplateLogsAndGivesNothing) {
  LogCapture logs;
  EXPECT_EQ(pool->Spawn("NoSuchThing"), nullptr);
  EXPECT_EQ(logs.errors.size(), 1u);
  EXPECT_TRUE(logs.Contains("NoSuchThing"));
  auto* stranger = GameObject::Create("stranger");
  pool->Despawn(stranger);
  EXPECT_TRUE(stranger->ActiveSelf()) << "not its instance: left alone";
}

TEST_F(PoolTest, PoolTemplatesComeFirstAndDestroyedInstancesAreDropped) {
  pool->AddTemplate("Chip", [] { return GameObject::Create("PoolOwnChip"); });
  GameObject* a = pool->Spawn("Chip");
  EXPECT_EQ(a->GetName(), "PoolOwnChip");
  pool->Despawn(a);
  // Destroyed while free in the pool, so the next spawn has to pass over it and build a new one.
  platform::Destroy(a);
  app.StepFrames(1);
  GameObject* b = pool->Spawn("Chip");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->ActiveInHierarchy());
}

}  // namespace
}  // namespace plumvale::test
