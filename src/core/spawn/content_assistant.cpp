/*
 * Maps template names to templates and hands out fresh copies, placed and rotated on request.
 * Lookups need Rebuild to have run, which Awake sees to; the longer GetItem overloads build on the
 * shorter ones.
 */
#include "core/spawn/content_assistant.h"

#include <string>

#include "platform/runtime/log.h"

namespace plumvale {

ContentAssistant* ContentAssistant::main = nullptr;

void ContentAssistant::Awake() {
  main = this;
  Rebuild();
}

void ContentAssistant::OnDestroy() {
  // A newer instance may already have taken over main, and the old one's end must not clear it.
  if (main == this) main = nullptr;
}

void ContentAssistant::Rebuild() {
  content.clear();
  for (const ContentAssistantItem& entry : cItems) {
    // On a duplicate name the later entry wins.
    if (entry.item != nullptr) content[entry.item->GetName()] = entry.item;
  }
}

platform::GameObject* ContentAssistant::GetItem(std::string_view key) {
  auto it = content.find(key);
  if (it == content.end()) {
    platform::Log::Error("ContentAssistant: no template named " + std::string(key));
    return nullptr;
  }
  return it->second->Instantiate();
}

platform::GameObject* ContentAssistant::GetItem(std::string_view key, platform::Vec3 position) {
  platform::GameObject* go = GetItem(key);
  if (go != nullptr) go->GetTransform().SetPosition(position);
  // Also stored on failure, so zObj becomes null rather than keeping the previous copy.
  zObj = go;
  return go;
}

platform::GameObject* ContentAssistant::GetItem(std::string_view key, platform::Vec3 position,
                                                float rotation) {
  platform::GameObject* go = GetItem(key, position);
  if (go != nullptr) go->GetTransform().SetRotation(rotation);
  return go;
}

}  // namespace plumvale
