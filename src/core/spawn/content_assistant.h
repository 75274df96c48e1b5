#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/vec.h"

namespace plumvale {

// The game scene's registry of templates that are copied, not pooled (slots, walls,
// blockers, markers, decorations made once per board).
class ContentAssistant : public platform::Component {
 public:
  struct ContentAssistantItem {
    const platform::Template* item = nullptr;
    std::string category;
  };

  static ContentAssistant* main;

  std::vector<ContentAssistantItem> cItems;
  std::map<std::string, const platform::Template*, std::less<>> content;
  platform::Ref<platform::GameObject> zObj;

  // Registers cItems by their own names; called at creation and again after cItems changed.
  void Rebuild();

  // A new copy of the template; null (with a log line) for a name no template bears.
  platform::GameObject* GetItem(std::string_view key);
  platform::GameObject* GetItem(std::string_view key, platform::Vec3 position);
  platform::GameObject* GetItem(std::string_view key, platform::Vec3 position, float rotation);
  template <typename T>
  T* GetItem(std::string_view key) {
    platform::GameObject* go = GetItem(key);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
  }
  template <typename T>
  T* GetItem(std::string_view key, platform::Vec3 position) {
    platform::GameObject* go = GetItem(key, position);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace plumvale
