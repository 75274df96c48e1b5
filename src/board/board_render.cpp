#include "board/board_render.h"

#include <string>

#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

platform::SpriteRenderer* FindSlotRenderer(platform::GameObject& go) {
  return go.GetComponentInChildren<platform::SpriteRenderer>(true);
}

void SetRendererEnabled(platform::SpriteRenderer* renderer, bool enabled) {
  if (renderer != nullptr) renderer->SetEnabled(enabled);
}

void SetRendererSprite(platform::SpriteRenderer* renderer, std::string_view spritePath) {
  // Without a backend there is nothing to draw into: headless runs keep no textures.
  if (renderer == nullptr || spritePath.empty() || platform::Graphics::Backend() == nullptr) return;
  renderer->SetSprite(std::string(spritePath));
}

platform::SpriteRenderer* AddSpriteChild(platform::GameObject* parent, std::string_view sprite,
                                         float size, int order, const char* name) {
  auto* go = platform::GameObject::Create(name, parent);
  go->GetTransform().SetLocalScale({size, size, 1.0f});
  auto* renderer = go->AddComponent<platform::SpriteRenderer>();
  renderer->sortingOrder = order;
  SetRendererSprite(renderer, sprite);
  return renderer;
}

void SetRenderersEnabledUnder(platform::GameObject& go, bool enabled, bool includeInactive) {
  // Without includeInactive the walk already skips inactive objects; the renderers it meets are
  // switched whatever their current state, so a hidden chip can be shown again.
  for (platform::SpriteRenderer* r :
       go.GetComponentsInChildren<platform::SpriteRenderer>(includeInactive)) {
    r->SetEnabled(enabled);
  }
}

}  // namespace plumvale
