// Named object pools. A pool is a component on a scene object; the object's name (or
// `poolName`) is the pool's name in PoolManager's registry while the component lives.
//
//   auto* pool = platform::PoolManager::Create("Blocks");        // or place an ObjectPool
//   GameObject* chip = pool->Spawn("ChipRed", slotTransform);     // reuses a free one if any
//   pool->Despawn(chip);             // at once: OnDespawned, back under the pool, inactive
//   pool->Despawn(chip, 1.2f);       // later; ignored if despawned and respawned meanwhile
//   platform::PoolManager::Get("GameEffect")->DespawnAll();
//
// Templates come from the pool's own templates first, then the engine's template registry.
// An unknown template name logs an error and gives nullptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/vec.h"

namespace platform {

class GameObject;
class Transform;

class ObjectPool : public Component {
 public:
  // Registry name; empty means the object's name (read when the pool wakes).
  std::string poolName;

  const std::string& Name() const { return registeredName_; }

  // Templates only this pool knows, looked up before the engine's registry.
  void AddTemplate(std::string name, TemplateBuilder builder);

  // An active instance of the template: under `parent` when given, else under the pool.
  // Components (the whole tree, inactive parts included) get OnSpawned before this returns.
  GameObject* Spawn(std::string_view templateName, Transform* parent = nullptr);
  GameObject* Spawn(std::string_view templateName, Vec3 worldPosition, float rotation,
                    Transform* parent = nullptr);
  template <class T>
  T* Spawn(std::string_view templateName, Transform* parent = nullptr) {
    GameObject* go = Spawn(templateName, parent);
    return go ? go->template GetComponent<T>() : nullptr;
  }

  // Back to the pool at once. An object that is not a spawned instance of this pool is left
  // alone (logged).
  void Despawn(GameObject* instance);
  void Despawn(GameObject* instance, float delaySeconds);
  void DespawnAll();
  bool IsSpawned(const GameObject* instance) const;
  // Takes an existing object in as an instance of `templateName`. With despawn it goes back
  // at once (as a free instance); with parent it is placed under the pool.
  void Add(GameObject* instance, std::string_view templateName, bool despawn, bool parent);
  // Makes free instances ahead of need.
  void Preload(std::string_view templateName, int count);

  int SpawnedCount() const;
  int FreeCount(std::string_view templateName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Instance {
    Ref<GameObject> object;
    std::string templateName;
    bool spawned = false;
    std::uint32_t serial = 0;  // changes at each spawn and despawn
  };
  Instance* Find(const GameObject* go);
  const Instance* Find(const GameObject* go) const;
  GameObject* Create(std::string_view templateName, Transform* parent, const Vec3* position,
                     float rotation);
  GameObject* SpawnImpl(std::string_view templateName, Transform* parent, const Vec3* position,
                        float rotation);
  Routine DespawnLater(Ref<GameObject> instance, std::uint32_t serial, float delay);
  void Prune();

  std::string registeredName_;
  std::unordered_map<std::string, std::unique_ptr<Template>> ownTemplates_;
  Instance& Record(GameObject* go);
  std::vector<Instance> instances_;  // in order of first appearance, so DespawnAll is repeatable
  std::unordered_map<const GameObject*, std::size_t> index_;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> free_;
};

class PoolManager {
 public:
  static ObjectPool* Get(std::string_view name);
  static bool Has(std::string_view name) { return Get(name) != nullptr; }
  static int Count();
  // A new root object named `name` carrying a pool, in the active scene.
  static ObjectPool* Create(std::string_view name);

 private:
  friend class ObjectPool;
  static void Register(ObjectPool* pool);
  static void Unregister(ObjectPool* pool);
};

}  // namespace platform
