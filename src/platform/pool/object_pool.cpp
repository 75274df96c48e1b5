/*
 * Reuses game objects by template name instead of building a new one for each spawn. Spawning
 * takes an object from free_ or builds one, and despawning deactivates it and puts it back.
 * instances_ holds a record per object and index_ maps its address to a position there, so the two
 * must change together. Each spawn or despawn raises the record's serial, which lets a delayed
 * despawn notice that it is out of date. Pools are found by name through a registry held by the
 * engine.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

namespace {
struct PoolRegistry {
  std::vector<std::pair<std::string, Ref<ObjectPool>>> pools;
};

void TellSpawned(GameObject* go) {
  for (Component* c : go->GetComponentsInChildren<Component>(true)) {
    Ref<Component> alive(c);
    c->OnSpawned();
    (void)alive;
  }
}

// Takes references to all components before the first callback, so one that a callback destroys is
// skipped rather than called.
void TellDespawned(GameObject* go) {
  std::vector<Ref<Component>> comps;
  for (Component* c : go->GetComponentsInChildren<Component>(true)) comps.emplace_back(c);
  for (auto& r : comps)
    if (Component* c = r.Get()) c->OnDespawned();
}
}  // namespace

// --- registry -----------------------------------------------------------------------------------

ObjectPool* PoolManager::Get(std::string_view name) {
  auto& reg = Engine::Current().Service<PoolRegistry>();
  for (auto& [n, pool] : reg.pools)
    if (n == name && pool) return pool.Get();
  return nullptr;
}

int PoolManager::Count() {
  auto& reg = Engine::Current().Service<PoolRegistry>();
  int n = 0;
  for (auto& [name, pool] : reg.pools)
    if (pool) ++n;
  return n;
}

ObjectPool* PoolManager::Create(std::string_view name) {
  auto* go = GameObject::Create(std::string(name));
  return go->AddComponent<ObjectPool>();
}

void PoolManager::Register(ObjectPool* pool) {
  auto& reg = Engine::Current().Service<PoolRegistry>();
  // Dead entries go first, so a new pool that takes the name of a destroyed one causes no warning.
  std::erase_if(reg.pools, [](auto& e) { return !e.second; });
  for (auto& [n, p] : reg.pools)
    if (n == pool->Name()) {
      Log::Warning("a second pool named '" + n + "' replaces the first");
      p = pool;
      return;
    }
  reg.pools.emplace_back(pool->Name(), Ref<ObjectPool>(pool));
}

// Uses FindService so that teardown does not create a registry. Matching by pointer, not name,
// means a pool that was replaced does not remove its successor.
void PoolManager::Unregister(ObjectPool* pool) {
  auto* reg = Engine::Current().FindService<PoolRegistry>();
  if (!reg) return;
  std::erase_if(reg->pools, [pool](auto& e) { return !e.second || e.second.Get() == pool; });
}

// --- pool ---------------------------------------------------------------------------------------

void ObjectPool::Awake() {
  registeredName_ = poolName.empty() ? GetName() : poolName;
  PoolManager::Register(this);
}

void ObjectPool::OnDestroy() { PoolManager::Unregister(this); }

// A repeated name replaces the earlier template, but objects already in free_ under that name are
// still handed out first.
void ObjectPool::AddTemplate(std::string name, TemplateBuilder builder) {
  auto t = std::make_unique<Template>(name, std::move(builder));
  ownTemplates_[std::move(name)] = std::move(t);
}

// A matching address is not enough, since a new object can reuse a destroyed one's memory; the
// stored reference must still lead to this object. The result points into instances_, so it is
// good only until that vector grows or is pruned.
ObjectPool::Instance* ObjectPool::Find(const GameObject* go) {
  auto it = index_.find(go);
  if (it == index_.end()) return nullptr;
  Instance& inst = instances_[it->second];
  return inst.object.Get() == go ? &inst : nullptr;
}

const ObjectPool::Instance* ObjectPool::Find(const GameObject* go) const {
  auto it = index_.find(go);
  if (it == index_.end()) return nullptr;
  const Instance& inst = instances_[it->second];
  return inst.object.Get() == go ? &inst : nullptr;
}

ObjectPool::Instance& ObjectPool::Record(GameObject* go) {
  if (Instance* inst = Find(go)) return *inst;
  // A dead entry may still sit under this address (memory reused): replace it.
  if (auto it = index_.find(go); it != index_.end()) {
    instances_[it->second] = Instance{};
    instances_[it->second].object = go;
    return instances_[it->second];
  }
  // The size before the push is the new record's position: with 5 records, the new one gets index
  // 5.
  index_[go] = instances_.size();
  instances_.push_back(Instance{});
  instances_.back().object = go;
  return instances_.back();
}

// Erasing shifts later records down, so the index is rebuilt from scratch. If the second of three
// records is dead, the third moves from position 2 to 1.
void ObjectPool::Prune() {
  std::erase_if(instances_, [](auto& inst) { return !inst.object; });
  index_.clear();
  for (std::size_t i = 0; i < instances_.size(); ++i) index_[instances_[i].object.Get()] = i;
  for (auto& [name, list] : free_) std::erase_if(list, [](auto& r) { return !r; });
}

// The pool's own templates win over the shared ones. This neither records nor activates the
// object; callers do that.
GameObject* ObjectPool::Create(std::string_view templateName, Transform* parent,
                               const Vec3* position, float rotation) {
  const Template* t = nullptr;
  if (auto it = ownTemplates_.find(std::string(templateName)); it != ownTemplates_.end())
    t = it->second.get();
  if (!t) t = Templates::Get(templateName);
  if (!t) {
    Log::Error("pool '" + registeredName_ + "': no template named '" + std::string(templateName) +
               "'");
    return nullptr;
  }
  Transform* under = parent ? parent : &GetTransform();
  return position ? t->Instantiate(*position, rotation, under) : t->Instantiate(under);
}

GameObject* ObjectPool::Spawn(std::string_view templateName, Transform* parent) {
  return SpawnImpl(templateName, parent, nullptr, 0.f);
}

GameObject* ObjectPool::Spawn(std::string_view templateName, Vec3 worldPosition, float rotation,
                              Transform* parent) {
  return SpawnImpl(templateName, parent, &worldPosition, rotation);
}

GameObject* ObjectPool::SpawnImpl(std::string_view templateName, Transform* parent,
                                  const Vec3* position, float rotation) {
  GameObject* go = nullptr;
  if (auto it = free_.find(std::string(templateName)); it != free_.end()) {
    auto& list = it->second;
    // Takes the most recently freed object first and drops entries that are destroyed or about to
    // be.
    while (!list.empty() && !go) {
      GameObject* candidate = list.back().Get();
      list.pop_back();
      if (candidate && !candidate->IsDestroyPending()) go = candidate;
    }
  }
  if (go) {
    Transform& t = go->GetTransform();
    t.SetParent(parent ? parent : &GetTransform(), false);
    if (position) {
      t.SetPosition(*position);
      t.SetRotation(rotation);
    }
    go->SetActive(true);
  } else {
    // Runs only when a new object is needed and the record count is a multiple of 64, such as 64
    // or 128, which keeps the full sweep rare.
    if (instances_.size() >= 64 && instances_.size() % 64 == 0) Prune();
    go = Create(templateName, parent, position, rotation);
    if (!go) return nullptr;
    go->SetActive(true);
  }
  // The record is complete before the callbacks run, so a callback may despawn the object at once.
  // The reference is not used after them, because a callback that spawns can reallocate
  // instances_.
  Instance& inst = Record(go);
  inst.templateName = std::string(templateName);
  inst.spawned = true;
  ++inst.serial;
  TellSpawned(go);
  return go;
}

void ObjectPool::Despawn(GameObject* instance) {
  if (!instance) return;
  Instance* inst = Find(instance);
  if (!inst) {
    Log::Warning("pool '" + registeredName_ + "': '" + instance->GetName() +
                 "' is not one of its instances");
    return;
  }
  if (!inst->spawned) return;
  // Cleared before deactivation and the callbacks, so a nested Despawn of the same object returns
  // early instead of freeing it twice.
  inst->spawned = false;
  ++inst->serial;
  // Copied because the callbacks below can spawn, reallocate instances_ and leave inst dangling.
  const std::string name = inst->templateName;
  Ref<GameObject> ref(instance);
  instance->SetActive(false);
  TellDespawned(instance);
  // An object that a callback destroyed must not enter free_.
  if (!ref || ref->IsDestroyPending()) return;
  // A despawn callback may have spawned it again.
  if (Instance* again = Find(instance); !again || again->spawned) return;
  instance->GetTransform().SetParent(&GetTransform(), false);
  free_[name].emplace_back(instance);
}

void ObjectPool::Despawn(GameObject* instance, float delaySeconds) {
  if (!instance) return;
  Instance* inst = Find(instance);
  if (!inst || !inst->spawned) {
    Log::Warning("pool '" + registeredName_ +
                 "': delayed despawn of an object that is not spawned from it");
    return;
  }
  if (delaySeconds <= 0.f) {
    Despawn(instance);
    return;
  }
  StartRoutine(DespawnLater(Ref<GameObject>(instance), inst->serial, delaySeconds));
}

// The serial ties the request to one spawn. If it was made at serial 3, a despawn and a new spawn
// raise the record to 5, and the object's new use is not cut short.
Routine ObjectPool::DespawnLater(Ref<GameObject> instance, std::uint32_t serial, float delay) {
  co_await Seconds(delay);
  GameObject* go = instance.Get();
  if (!go) co_return;
  const Instance* inst = Find(go);
  // Despawned (and maybe spawned again) in the meantime: this request is stale.
  if (!inst || !inst->spawned || inst->serial != serial) co_return;
  Despawn(go);
}

// Collects the objects first, because callbacks run by Despawn can add records and invalidate the
// loop over instances_. Objects spawned by those callbacks are left alone.
void ObjectPool::DespawnAll() {
  std::vector<Ref<GameObject>> spawned;
  for (auto& inst : instances_)
    if (inst.object && inst.spawned) spawned.push_back(inst.object);
  for (auto& r : spawned)
    if (GameObject* go = r.Get()) Despawn(go);
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
  const Instance* inst = Find(instance);
  return inst && inst->spawned;
}

// Adopts an object built elsewhere. It is marked spawned first because Despawn ignores anything
// that is not. The name only selects a free list, so later spawns can reuse the object even when
// no template has that name.
void ObjectPool::Add(GameObject* instance, std::string_view templateName, bool despawn,
                     bool parent) {
  if (!instance) return;
  Instance& inst = Record(instance);
  inst.templateName = std::string(templateName);
  inst.spawned = true;
  ++inst.serial;
  if (despawn && parent) {
    Despawn(instance);
    return;
  }
  if (parent) instance->GetTransform().SetParent(&GetTransform(), false);
  if (despawn) {
    inst.spawned = false;
    ++inst.serial;
    instance->SetActive(false);
    TellDespawned(instance);
    free_[inst.templateName].emplace_back(instance);
  }
}

// Adds count objects on top of those already free, so two calls with 5 make 10. They go straight
// to free_, with no spawn or despawn callbacks from the pool.
void ObjectPool::Preload(std::string_view templateName, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* go = Create(templateName, nullptr, nullptr, 0.f);
    if (!go) return;
    Instance& inst = Record(go);
    inst.templateName = std::string(templateName);
    go->SetActive(false);
    free_[inst.templateName].emplace_back(go);
  }
}

// An object destroyed without a despawn keeps its spawned flag until its record is pruned, hence
// the check that it still exists.
int ObjectPool::SpawnedCount() const {
  int n = 0;
  for (auto& inst : instances_)
    if (inst.object && inst.spawned) ++n;
  return n;
}

// Skips references to destroyed objects, which stay in the list until a spawn or Prune removes
// them.
int ObjectPool::FreeCount(std::string_view templateName) const {
  auto it = free_.find(std::string(templateName));
  if (it == free_.end()) return 0;
  int n = 0;
  for (auto& r : it->second)
    if (r) ++n;
  return n;
}

}  // namespace platform
