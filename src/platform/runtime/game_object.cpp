/*
 * Creates game objects, attaches components, and handles lookups, messages and destruction
 * requests. The tree hangs on transforms: a parentless object is listed as a root of a scene,
 * while a child finds its scene by climbing to its root. Searches take the scenes in load order
 * and the persistent one last. Activation changes and teardown are handed to the current engine,
 * which keeps the queues and the object count.
 */
#include "platform/runtime/game_object.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // AddComponent allocated these with new, and this object owns them.
  for (Component* c : components_) delete c;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  auto* go = new GameObject(std::move(name));
  ++e.objectCount_;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    // A child made under an inactive parent starts inactive in the hierarchy, though its own flag
    // stays true.
    go->activeInHierarchy_ = parent->GetGameObject()->activeInHierarchy_;
  } else {
    e.AddRoot(go, e.DefaultSceneForNewRoots());
  }
  return go;
}

GameObject* GameObject::Parent() const {
  return transform_.Parent() ? transform_.Parent()->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // An object counts as active only if its parent does too. Under an inactive parent,
  // SetActive(true) records the flag but yields false here, which matches the current state, so
  // nothing is propagated.
  const bool inHierarchy = active && (!Parent() || Parent()->activeInHierarchy_);
  if (inHierarchy != activeInHierarchy_) Engine::Current().PropagateActive(this, inHierarchy);
}

void GameObject::Attach(Component* c) {
  // Taken after construction, when typeid gives the most derived type; Cast relies on this index.
  // It and the owner must be set before the engine is told, since hooks run from there may look up
  // components.
  c->typeIndex_ = detail::ComponentCasts::IndexOf(typeid(*c));
  c->gameObject_ = this;
  components_.push_back(c);
  Engine::Current().OnComponentAttached(c);
}

bool GameObject::SendMessage(std::string_view name) {
  bool answered = false;
  // Handlers may add components; visit only those present when the message was sent.
  std::vector<Ref<Component>> targets(components_.begin(), components_.end());
  for (auto& r : targets)
    if (Component* c = r.Get()) answered |= c->HandleMessage(name);
  return answered;
}

Scene* GameObject::GetScene() const {
  const GameObject* go = this;
  while (go->Parent()) go = go->Parent();
  return go->scene_;
}

namespace {
// Tries the roots first, so a root wins over a deeper object of the same name. With a path such as
// "Lobby/Panel/Title", head is "Lobby" and the root's transform searches for "Panel/Title".
GameObject* FindIn(Scene* scene, std::string_view name) {
  if (!scene || !scene->IsLoaded()) return nullptr;
  const auto slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (GameObject* root : scene->GetRootGameObjects()) {
    if (!root->ActiveInHierarchy()) continue;
    if (slash != std::string_view::npos) {
      if (root->GetName() != head) continue;
      if (Transform* t = root->GetTransform().Find(name.substr(slash + 1)))
        if (t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
      // Another root may share this name and hold the path, so the search goes on.
      continue;
    }
    if (root->GetName() == name) return root;
  }
  // A path must start at a root; the deeper search compares single names only.
  if (slash != std::string_view::npos) return nullptr;
  // Deeper objects: breadth by root, depth-first within each root, active ones only.
  struct Walk {
    static GameObject* Go(GameObject* go, std::string_view n) {
      for (Transform* c : go->GetTransform().Children()) {
        GameObject* child = c->GetGameObject();
        if (!child->ActiveInHierarchy()) continue;
        if (child->GetName() == n) return child;
        if (GameObject* f = Go(child, n)) return f;
      }
      return nullptr;
    }
  };
  for (GameObject* root : scene->GetRootGameObjects())
    if (root->ActiveInHierarchy())
      if (GameObject* f = Walk::Go(root, name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (GameObject* go = FindIn(SceneManager::GetSceneAt(i), name)) return go;
  return FindIn(SceneManager::PersistentScene(), name);
}

namespace {
// False means the visitor asked to stop and is passed up through every level; a skipped inactive
// branch returns true so its siblings are still visited.
bool Visit(GameObject* go, const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  if (!includeInactive && !go->ActiveInHierarchy()) return true;
  if (!visit(go)) return false;
  // Children may change while visiting: walk a snapshot of live handles.
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : go->GetTransform().Children()) kids.emplace_back(t->GetGameObject());
  for (auto& k : kids)
    if (GameObject* child = k.Get())
      if (!Visit(child, visit, includeInactive)) return false;
  return true;
}
bool VisitScene(Scene* scene, const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  if (!scene || !scene->IsLoaded()) return true;
  std::vector<Ref<GameObject>> roots(scene->GetRootGameObjects().begin(),
                                     scene->GetRootGameObjects().end());
  for (auto& r : roots)
    if (GameObject* go = r.Get())
      if (!Visit(go, visit, includeInactive)) return false;
  return true;
}
}  // namespace

void GameObject::ForEach(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  // The count is read again on each pass, so a scene appended by the visitor is reached as well.
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (!VisitScene(SceneManager::GetSceneAt(i), visit, includeInactive)) return;
  VisitScene(SceneManager::PersistentScene(), visit, includeInactive);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->Parent()) {
    Log::Warning("DontDestroyOnLoad works on root objects only: '" + go->GetName() + "'");
    return;
  }
  Scene* persistent = SceneManager::PersistentScene();
  if (go->scene_ == persistent) return;
  // Leaves the old root list before joining the new one, so the object is never listed in two
  // scenes. Its children follow, since they find their scene through this root.
  if (go->scene_) go->scene_->RemoveRoot(go);
  Engine::Current().AddRoot(go, persistent);
}

void Destroy(Object* object) {
  if (object) Engine::Current().QueueDestroy(object);
}

void Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay <= 0.f) {
    Destroy(object);
    return;
  }
  Engine& e = Engine::Current();
  // Stores a due time rather than a countdown: at time 10 with a delay of 2.5, it is 12.5. The Ref
  // reads null if the object dies sooner.
  e.delayed_.push_back({e.time_.time + delay, Ref<Object>(object)});
}

void DestroyImmediate(Object* object) {
  if (object) Engine::Current().DestroyNow(object);
}

}  // namespace platform
