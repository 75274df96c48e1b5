// Templates: named factories that build an object tree with its component settings.
// `Instantiate` makes a fresh copy each call; hooks run once the whole tree exists.
//
//   platform::Templates::Register("ChipRed", [] {
//     auto* go = platform::GameObject::Create("ChipRed");
//     go->AddComponent<SimpleChip>()->id = 0;
//     return go;
//   });
//   auto* copy = platform::Instantiate("ChipRed", parentTransform);
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/vec.h"

namespace platform {

class GameObject;
class Transform;

using TemplateBuilder = std::function<GameObject*()>;

// A registered template, stable for the engine's life; game code may keep pointers to it.
class Template {
 public:
  Template() = default;
  Template(std::string name, TemplateBuilder builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}
  const std::string& GetName() const { return name_; }
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // Placed at a world position and rotation before any of its hooks run.
  GameObject* Instantiate(Vec3 worldPosition, float rotation, Transform* parent = nullptr) const;

 private:
  friend class Templates;
  GameObject* Build(Transform* parent, const Vec3* worldPosition, float rotation) const;
  std::string name_;
  TemplateBuilder builder_;
};

class Templates {
 public:
  // Registering a name again replaces its builder.
  static const Template* Register(std::string name, TemplateBuilder builder);
  static const Template* Get(std::string_view name);
  static bool Has(std::string_view name) { return Get(name) != nullptr; }
};

// Unknown names log an error and give nullptr.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Vec3 worldPosition, float rotation = 0.f,
                        Transform* parent = nullptr);

}  // namespace platform
