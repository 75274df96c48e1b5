/*
 * Runs the game frame by frame and carries objects from attachment to deletion. RunFrame()
 * advances the clock, then interleaves phase hooks with starts, updates, routines and late
 * updates, and deletes queued objects just before the Render hooks. Attaching, enabling and
 * activating meet in MakeLive() and MakeNotLive(), which keep the update lists in step with the
 * slot index stored in each component. Slots are emptied at once, but the lists are compacted only
 * after their loops, so hooks may change them in mid-frame.
 */
#include "platform/runtime/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

namespace {
Engine* currentEngine = nullptr;
std::uint64_t lastSerial = 0;

// Same tolerance as the routine waits: a delay of n frames lands on frame n.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

// Engines nest: the new one becomes current and the destructor puts the previous one back, so they
// must be destroyed in reverse order of creation.
Engine::Engine(Options options) : options_(options), serial_(++lastSerial) {
  previous_ = currentEngine;
  currentEngine = this;
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "DontDestroyOnLoad";
}

Engine::~Engine() {
  // Every object goes first (their OnDestroy may still use services), then routines, then services.
  routines_.StopEverything();
  // Looks at the root list afresh on each turn, so roots that an OnDestroy adds to this scene go
  // as well.
  auto destroyScene = [this](Scene* s) {
    while (!s->roots_.empty()) DestroyGameObjectNow(s->roots_.back());
  };
  // Scenes go last to first and the persistent one after them, so its objects are still there
  // while scene objects are torn down.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) destroyScene(it->get());
  destroyScene(persistent_.get());
  // OnDestroy hooks may have started new runner routines; they end here, while services still
  // exist.
  routines_.StopEverything();
  startQueue_.clear();
  buildQueue_.clear();
  destroyQueue_.clear();
  delayed_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
  routines_.StopEverything();
  currentEngine = previous_;
}

Engine& Engine::Current() {
  if (!currentEngine) {
    Log::Error("no engine: create a platform::Engine first");
    std::abort();
  }
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  const HookId id = nextHook_++;
  hooks_[static_cast<int>(phase)].push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemovePhaseHook(HookId id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h.id == id) h.fn = nullptr;  // dropped from the list outside the frame loop
}

void Engine::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  // The size is read on each turn, so a hook added to this phase by another hook already runs in
  // this pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].fn) continue;
    auto fn = list[i].fn;  // the hook may add hooks (and so move the list)
    fn();
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return !h.fn; }),
             list.end());
}

// --- frame loop ---------------------------------------------------------------------------------

void Engine::StepFrame() {
  // A fixed step taken from the target rate, whatever time has really passed: 50 gives 0.02
  // seconds, and zero or less falls back to 1/60.
  const int fps = time_.targetFrameRate;
  RunFrame(static_cast<float>(fps > 0 ? 1.0 / fps : 1.0 / 60.0));
}

// Negative time counts as zero, and a long stall is cut to maximumDeltaTime so that game time does
// not leap.
void Engine::StepFrame(double realSeconds) {
  RunFrame(static_cast<float>(
      std::clamp(realSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime))));
}

void Engine::RunPaced(const std::function<bool()>& keepRunning) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (keepRunning()) {
    const int fps = time_.targetFrameRate > 0 ? time_.targetFrameRate : 60;
    const auto frameLength = std::chrono::duration<double>(1.0 / fps);
    auto now = Clock::now();
    const auto elapsed = now - last;
    // Sleeps only for what is left of the frame: at 50 frames a second with 12 ms already used,
    // that is 8 ms.
    if (elapsed < frameLength) {
      std::this_thread::sleep_for(frameLength - elapsed);
      now = Clock::now();
    }
    StepFrame(std::chrono::duration<double>(now - last).count());
    // This is the time before StepFrame() ran, so the frame's own work counts towards the next
    // interval.
    last = now;
  }
}

void Engine::RunFrame(float unscaledDelta) {
  if (inFrame_) {
    Log::Error("StepFrame called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  // Raised before any game code runs, so a routine wait set in the last frame already sees a later
  // frame number in this one.
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  // Only the scaled clock follows timeScale: at 0.5 a step of 0.02 adds 0.01 to time and 0.02 to
  // unscaledTime.
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.unscaledTime += unscaledDelta;
  time_.time += time_.deltaTime;

  RunHooks(FramePhase::Input);
  RunUpdates();
  RunHooks(FramePhase::Update);
  routines_.Step();
  RunHooks(FramePhase::Routines);
  RunHooks(FramePhase::Tweens);
  RunLateUpdates();
  RunHooks(FramePhase::LateUpdate);
  routines_.StepEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroys();
  RunHooks(FramePhase::Render);
  inFrame_ = false;
}

void Engine::RunUpdates() {
  // Starts first; a Start may add components whose Start also runs now.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared even if Start is skipped below, so a component disabled before its Start is queued
    // again when it next goes live.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->destroyed_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    // A component that went live during this loop has not had its Start yet and waits for the next
    // frame.
    if (!c || !c->started_) continue;
    c->Update();
    // The slot is compared before c is read, because Update may have removed the component and
    // emptied its slot.
    if (i < updaters_.size() && updaters_[i] == c && c->noUpdate_) {
      updaters_[i] = nullptr;
      c->updateSlot_ = -1;
      updatersDirty_ = true;
    }
  }
  // Closes the gaps now that no loop relies on the indexes, and renumbers each slot: A, null, C
  // becomes A, C, and C moves from slot 2 to 1.
  if (updatersDirty_) {
    updatersDirty_ = false;
    std::size_t w = 0;
    for (Component* c : updaters_)
      if (c) {
        c->updateSlot_ = static_cast<std::int32_t>(w);
        updaters_[w++] = c;
      }
    updaters_.resize(w);
  }
}

void Engine::RunLateUpdates() {
  for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (!c || !c->started_) continue;
    c->LateUpdate();
    // The same slot test as in RunUpdates(): c is read only if it still holds its place.
    if (i < lateUpdaters_.size() && lateUpdaters_[i] == c && c->noLateUpdate_) {
      lateUpdaters_[i] = nullptr;
      c->lateUpdateSlot_ = -1;
      lateUpdatersDirty_ = true;
    }
  }
  if (lateUpdatersDirty_) {
    lateUpdatersDirty_ = false;
    std::size_t w = 0;
    for (Component* c : lateUpdaters_)
      if (c) {
        c->lateUpdateSlot_ = static_cast<std::int32_t>(w);
        lateUpdaters_[w++] = c;
      }
    lateUpdaters_.resize(w);
  }
}

void Engine::ProcessDestroys() {
  if (!delayed_.empty()) {
    std::vector<Delayed> keep;
    for (auto& d : delayed_) {
      if (!d.target) continue;
      // The tolerance absorbs rounding in the summed clock: a due time of 2.0 is met at 1.9999995.
      if (time_.time + TIME_EPSILON >= d.due)
        QueueDestroy(d.target.Get());
      else
        keep.push_back(std::move(d));
    }
    delayed_.swap(keep);
  }
  // Destroy hooks may queue more objects; those form the next batch and still go in this frame.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (auto& r : batch)
      if (Object* o = r.Get()) DestroyNow(o);
  }
  for (std::size_t i = 0; i < pendingUnloads_.size(); ++i) {
    auto& u = pendingUnloads_[i];
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == u.scene; });
    if (it != scenes_.end()) {
      // Objects parented into the scene after the unload began go now as well.
      while (!(*it)->roots_.empty()) DestroyGameObjectNow((*it)->roots_.back());
      if (activeScene_ == it->get()) activeScene_ = nullptr;
      scenes_.erase(it);
    }
    // Marked done even if the scene was no longer in the list, so whoever waits on the operation
    // is released.
    u.op->done = true;
    u.op->scene = nullptr;
  }
  pendingUnloads_.clear();
}

// --- lifecycle ----------------------------------------------------------------------------------

void Engine::BeginBuild() { ++buildDepth_; }

// Only the outermost EndBuild() wakes components. The queue is swapped out first, so a build begun
// by one of the hooks collects its own.
void Engine::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<Ref<Component>> queue;
  queue.swap(buildQueue_);
  for (auto& r : queue) {
    Component* c = r.Get();
    if (!c) continue;
    // All flags are cleared before the first Awake, so that a hook can enable or disable any other
    // component of the build with full effect.
    c->building_ = false;
  }
  for (auto& r : queue) {
    Component* c = r.Get();
    if (!c || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
    Activate(c);
  }
}

void Engine::OnComponentAttached(Component* c) {
  if (buildDepth_ > 0) {
    c->building_ = true;
    buildQueue_.emplace_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy_) Activate(c);
}

// Awake runs once, on the first activation. It may destroy the component or deactivate its object,
// in which case OnEnable must not follow. It may also have called SetEnabled() and gone live
// already, hence the live_ test.
void Engine::Activate(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->live_) MakeLive(c);
}

// Lists and flags are settled before OnEnable, so the hook may disable the component again and
// MakeNotLive() will find it live and undo everything.
void Engine::MakeLive(Component* c) {
  c->live_ = true;
  if (!c->noUpdate_ && c->updateSlot_ < 0) {
    c->updateSlot_ = static_cast<std::int32_t>(updaters_.size());
    updaters_.push_back(c);
  }
  if (!c->noLateUpdate_ && c->lateUpdateSlot_ < 0) {
    c->lateUpdateSlot_ = static_cast<std::int32_t>(lateUpdaters_.size());
    lateUpdaters_.push_back(c);
  }
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
  }
  c->OnEnable();
}

void Engine::MakeNotLive(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  if (c->updateSlot_ >= 0) {
    // Emptied, not erased: erasing would shift the slots of later components and disturb a running
    // update loop.
    updaters_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    updatersDirty_ = true;
  }
  if (c->lateUpdateSlot_ >= 0) {
    lateUpdaters_[static_cast<std::size_t>(c->lateUpdateSlot_)] = nullptr;
    c->lateUpdateSlot_ = -1;
    lateUpdatersDirty_ = true;
  }
  c->OnDisable();
}

void Engine::PropagateActive(GameObject* go, bool active) {
  if (go->destroyed_ || go->activeInHierarchy_ == active) return;
  go->activeInHierarchy_ = active;
  Ref<GameObject> self(go);
  // Hooks may change the hierarchy: walk snapshots and re-check before each step.
  std::vector<Ref<Component>> comps(go->components_.begin(), go->components_.end());
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c || c->destroyed_ || c->building_) continue;
    // A hook switched the object back, and that nested call has already dealt with the new state,
    // so this outdated pass ends.
    if (go->activeInHierarchy_ != active) return;
    if (active) {
      Activate(c);
    } else {
      MakeNotLive(c);
      // Called for components that were not live too, since a disabled one keeps its routines
      // until its object is deactivated.
      c->StopAllRoutines();
    }
  }
  if (!self || go->activeInHierarchy_ != active) return;
  std::vector<Ref<GameObject>> kids;
  kids.reserve(go->transform_.children_.size());
  for (Transform* t : go->transform_.children_) kids.emplace_back(t->gameObject_);
  for (auto& k : kids) {
    GameObject* child = k.Get();
    // A child switched off by itself stays inactive whatever its parent does.
    if (!child || child->Parent() != go || !child->activeSelf_) continue;
    if (!self || go->activeInHierarchy_ != active) return;
    PropagateActive(child, active);
  }
}

void Engine::QueueDestroy(Object* o) {
  // The pending flag keeps an object from entering the queue twice.
  if (o->destroyPending_) return;
  if (auto* go = dynamic_cast<GameObject*>(o); go && go->destroyed_) return;
  if (auto* c = dynamic_cast<Component*>(o); c && c->destroyed_) return;
  o->destroyPending_ = true;
  destroyQueue_.emplace_back(o);
}

void Engine::DestroyNow(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o))
    DestroyGameObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(o))
    DestroyComponentNow(c);
}

// Runs hooks without deleting anything: the object's own components first, then its children,
// depth first. Setting destroyed_ beforehand stops a component from being enabled or starting
// routines from its own last hooks.
void Engine::RunDestroyHooks(GameObject* go) {
  std::vector<Ref<Component>> comps(go->components_.begin(), go->components_.end());
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c || c->destroyed_) continue;
    c->destroyed_ = true;
    // Its Awake never ran, so it gets no closing hooks.
    if (c->building_) continue;
    MakeNotLive(c);
    c->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : go->transform_.children_) kids.emplace_back(t->gameObject_);
  for (auto& k : kids)
    if (GameObject* child = k.Get(); child && !child->destroyed_) {
      child->destroyed_ = true;
      RunDestroyHooks(child);
    }
}

// Hooks run for the whole tree before any of it is deleted, so an OnDestroy can still reach its
// parent and children. The early return also covers a hook that destroys the same object again.
void Engine::DestroyGameObjectNow(GameObject* go) {
  if (go->destroyed_) return;
  go->destroyed_ = true;
  RunDestroyHooks(go);
  go->transform_.DetachFromParent();
  DeleteTree(go);
}

void Engine::DeleteTree(GameObject* go) {
  for (Transform* t : go->transform_.children_) {
    t->parent_ = nullptr;
    DeleteTree(t->gameObject_);
  }
  go->transform_.children_.clear();
  for (Component* c : go->components_) {
    // Hooks that ran during teardown may have left routines owned by it.
    c->destroyed_ = true;
    // Empties slots still held here, such as those of components that never went through
    // MakeNotLive(), so no update list points at freed memory.
    if (c->updateSlot_ >= 0)
      updaters_[static_cast<std::size_t>(c->updateSlot_)] = nullptr, updatersDirty_ = true;
    if (c->lateUpdateSlot_ >= 0)
      lateUpdaters_[static_cast<std::size_t>(c->lateUpdateSlot_)] = nullptr,
      lateUpdatersDirty_ = true;
    c->updateSlot_ = c->lateUpdateSlot_ = -1;
    c->StopAllRoutines();
  }
  --objectCount_;
  delete go;
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  c->destroyed_ = true;
  if (!c->building_) {
    MakeNotLive(c);
    c->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
  }
  // Needed for components still being built, for which the block above was skipped.
  c->StopAllRoutines();
  if (c->updateSlot_ >= 0)
    updaters_[static_cast<std::size_t>(c->updateSlot_)] = nullptr, updatersDirty_ = true;
  if (c->lateUpdateSlot_ >= 0)
    lateUpdaters_[static_cast<std::size_t>(c->lateUpdateSlot_)] = nullptr,
    lateUpdatersDirty_ = true;
  auto& list = c->gameObject_->components_;
  // The object must forget the component before it is deleted, or its list would hold a dangling
  // pointer.
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  delete c;
}

void Engine::AddRoot(GameObject* go, Scene* scene) {
  // A null scene means the persistent one.
  if (!scene) scene = persistent_.get();
  go->scene_ = scene;
  scene->roots_.push_back(go);
}

// Picks the scene being built, then the active one, then the first loaded one, and the persistent
// scene only when no other exists.
Scene* Engine::DefaultSceneForNewRoots() {
  if (buildingScene_) return buildingScene_;
  if (activeScene_) return activeScene_;
  if (!scenes_.empty()) return scenes_.front().get();
  return persistent_.get();
}

}  // namespace platform
