/*
 * Connects a component to its engine: enabling, routines, named messages and type numbers. State
 * changes are recorded here, while the engine's MakeLive and MakeNotLive do the list work and call
 * the hooks.
 */
#include "platform/runtime/component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::GetName() const { return gameObject_->GetName(); }

// Reached only when a subclass does not override Update. The flag makes the engine drop the
// component from its update list after this one call.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Only the flag changes in these cases; Engine::Activate() reads it once the build ends or the
  // object becomes active.
  if (building_ || !awoken_ || !gameObject_->ActiveInHierarchy()) return;
  Engine& e = Engine::Current();
  if (enabled)
    e.MakeLive(this);
  else
    e.MakeNotLive(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !gameObject_->ActiveInHierarchy()) {
    Log::Error("routine not started: object '" + gameObject_->GetName() + "' is inactive");
    return {};
  }
  return Engine::Current().Routines().Start(std::move(routine), this, 1);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() {
  // The list head is tested first, so a component without routines needs no current engine.
  if (ownedRoutines_) Engine::Current().Routines().StopOwnedBy(this);
}

void Component::AddMessageHandler(std::string name, std::function<void()> handler) {
  if (!messages_)
    messages_ = std::make_unique<std::vector<std::pair<std::string, std::function<void()>>>>();
  for (auto& [n, h] : *messages_)
    if (n == name) {
      h = std::move(handler);
      return;
    }
  messages_->emplace_back(std::move(name), std::move(handler));
}

bool Component::HandleMessage(std::string_view name) {
  if (!messages_ || destroyed_) return false;
  for (auto& [n, h] : *messages_)
    if (n == name) {
      auto copy = h;  // the handler may replace itself
      copy();
      return true;
    }
  return false;
}

namespace detail {

std::uint32_t ComponentCasts::IndexOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> indices;
  // The size is read before insertion, so the first type gets 0, the second 1, and a known type
  // keeps its number. Dense numbers let ComponentCasts index a vector with them.
  return indices.try_emplace(type, static_cast<std::uint32_t>(indices.size())).first->second;
}

}  // namespace detail

}  // namespace platform
