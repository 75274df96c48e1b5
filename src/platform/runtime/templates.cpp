/*
 * Stores named builder functions per engine and runs them to make object trees. The free
 * Instantiate functions look a template up by name and pass on to Build, which holds a build scope
 * open around building, parenting and placing. An unknown name or an empty result is logged and
 * gives null.
 */
#include "platform/runtime/templates.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

GameObject* Template::Instantiate(Transform* parent) const { return Build(parent, nullptr, 0.f); }

GameObject* Template::Instantiate(Vec3 worldPosition, float rotation, Transform* parent) const {
  return Build(parent, &worldPosition, rotation);
}

GameObject* Template::Build(Transform* parent, const Vec3* worldPosition, float rotation) const {
  Engine& e = Engine::Current();
  auto builder = builder_;  // the builder may re-register this template
  e.BeginBuild();
  GameObject* root = builder ? builder() : nullptr;
  // Parenting and placement happen inside the scope, so Awake sees the final parent and position.
  // The position is set last, with the parent already in place.
  if (root && parent) root->GetTransform().SetParent(parent, false);
  if (root && worldPosition) {
    root->GetTransform().SetPosition(*worldPosition);
    root->GetTransform().SetRotation(rotation);
  }
  // Reached even when the builder returned null, which keeps Begin and End balanced.
  e.EndBuild();
  if (!root) Log::Error("template '" + name_ + "' built nothing");
  return root;
}

const Template* Templates::Register(std::string name, TemplateBuilder builder) {
  auto& map = Engine::Current().templates_;
  // The key is a copy, so name can still be moved into a new template below.
  auto& slot = map[name];
  if (!slot) {
    slot = std::make_unique<Template>();
    slot->name_ = std::move(name);
  }
  // Registering again swaps only the builder, so Template pointers handed out earlier stay valid
  // and use the new one.
  slot->builder_ = std::move(builder);
  return slot.get();
}

const Template* Templates::Get(std::string_view name) {
  auto& map = Engine::Current().templates_;
  auto it = map.find(std::string(name));
  return it == map.end() ? nullptr : it->second.get();
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  const Template* t = Templates::Get(templateName);
  if (!t) {
    Log::Error("no template named '" + std::string(templateName) + "'");
    return nullptr;
  }
  return t->Instantiate(parent);
}

GameObject* Instantiate(std::string_view templateName, Vec3 worldPosition, float rotation,
                        Transform* parent) {
  const Template* t = Templates::Get(templateName);
  if (!t) {
    Log::Error("no template named '" + std::string(templateName) + "'");
    return nullptr;
  }
  return t->Instantiate(worldPosition, rotation, parent);
}

}  // namespace platform
