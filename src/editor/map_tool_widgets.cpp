#include "editor/map_tool_widgets.h"

#include <algorithm>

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

float MapToolScrollView::ContentHeight() const {
  if (!content) return 0;
  // Rows as tall as their tallest child.
  float height = 0, row = 0;
  int inRow = 0, rows = 0;
  for (platform::Transform* child : content->GetTransform().Children()) {
    if (!child->GetGameObject()->ActiveSelf()) continue;
    if (auto* rt = platform::RectOf(child->GetGameObject())) row = std::max(row, rt->size().y);
    if (++inRow == std::max(1, columns)) {
      height += row;
      ++rows;
      row = 0;
      inRow = 0;
    }
  }
  if (inRow > 0) {
    height += row;
    ++rows;
  }
  return rows > 1 ? height + spacing * static_cast<float>(rows - 1) : height;
}

void MapToolScrollView::OnScroll(platform::PointerEventData& e) {
  // A wheel turned away from the user brings the earlier rows back.
  Apply(offset_ - e.scrollDelta.y * step);
}

void MapToolScrollView::Update() {
  // Rows go when their generator is removed: the window never stays below the last one.
  Apply(offset_);
}

void MapToolScrollView::Apply(float offset) {
  auto* view = platform::RectOf(GetGameObject());
  auto* list = content ? platform::RectOf(content.Get()) : nullptr;
  if (view == nullptr || list == nullptr) return;
  const float most = std::max(0.0f, ContentHeight() - view->size().y);
  offset = std::clamp(offset, 0.0f, most);
  if (offset == offset_ && list->anchoredPosition().y == offset) return;
  offset_ = offset;
  list->SetAnchoredPosition({list->anchoredPosition().x, offset});
}

}  // namespace quillon::gw::maptool
