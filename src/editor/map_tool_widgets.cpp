#include "editor/map_tool_widgets.h"

#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace quillon::gw::maptool {

platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w, float h,
                          float x, float y) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::RectTransform* rt = platform::RectOf(go);
  rt->sizeDelta = {w, h};
  rt->SetAnchoredPosition({x, y});
  return go;
}

platform::Image* Fill(platform::GameObject* go, platform::Color colour, bool hit) {
  auto* image = go->AddComponent<platform::Image>();
  image->sprite = platform::Graphics::Sprites().White();
  image->color = colour;
  image->raycastTarget = hit;
  return image;
}

platform::Text* Label(platform::GameObject* go, const std::string& text, int size,
                      platform::Color colour, platform::TextAnchor anchor) {
  auto* label = go->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = colour;
  label->alignment = anchor;
  label->horizontalOverflow = platform::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  return label;
}

std::shared_ptr<platform::Sprite> SpriteOr(const std::string& path) {
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  return sprites.Exists(path) ? sprites.Get(path) : sprites.White();
}

platform::Image* Picture(platform::GameObject* go, std::shared_ptr<platform::Sprite> sprite) {
  auto* image = go->AddComponent<platform::Image>();
  image->sprite = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

}  // namespace quillon::gw::maptool
