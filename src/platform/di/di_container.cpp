/*
 * Finds a binding by type and hands back its stored object, or runs its factory on first demand
 * and keeps the result, so later requests get the same pointer.
 */
#include "platform/di/di_container.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

void* DiContainer::ResolveRaw(const std::type_info& type) {
  auto it = bindings_.find(std::type_index(type));
  if (it == bindings_.end()) {
    Log::Error(std::string("nothing is bound for ") + type.name());
    return nullptr;
  }
  Binding& b = it->second;
  if (b.instance || !b.make) return b.instance;
  // When making A asks for B and B asks for A, the inner request for A stops here instead of
  // recursing without end.
  if (b.resolving) {
    Log::Error(std::string("circular binding for ") + type.name());
    return nullptr;
  }
  b.resolving = true;
  auto make = b.make;  // the factory may bind more types (and so move this slot)
  void* made = make();
  Binding& again = bindings_[std::type_index(type)];
  again.resolving = false;
  // A null result is not stored, so the next request runs the factory again.
  if (again.cacheResult && made) {
    again.instance = made;
    again.make = nullptr;
  }
  return made;
}

void DiContainer::InjectGameObject(GameObject* go) {
  if (!go) return;
  for (Component* c : go->GetComponentsInChildren<Component>(true))
    if (auto* inj = dynamic_cast<Injectable*>(c)) Inject(*inj);
}

SignalBus& DiContainer::InstallSignalBus() {
  if (!signalBus_) signalBus_ = std::make_unique<SignalBus>();
  BindInstance<SignalBus>(signalBus_.get());
  return *signalBus_;
}

}  // namespace platform
