/*
 * Builds the editor's controls as small trees of boxes, fills and captions, and scrolls a list
 * inside a window. MakeButton, MakeField and MakeDropdown share one path: a box under the parent,
 * a fill, the widget component, then a caption in a child box. In MapToolScrollView the wheel and
 * the regular update both go through Apply, which clamps the wanted offset against ContentHeight
 * and moves the content.
 */
#include "editor/map_tool_widgets.h"

#include <algorithm>

#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace quillon::gw::maptool {

platform::Text* Label(platform::GameObject* go, const std::string& text, int size,
                      platform::Color colour, platform::TextAnchor anchor) {
  // The qualified name reaches the layout builder of the same name; alignment and overflow are
  // then set on the text it returns.
  platform::Text* label = plumvale::ui_layout::Label(go, size, {}, colour, text);
  label->alignment = anchor;
  label->horizontalOverflow = platform::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  return label;
}

std::shared_ptr<platform::Sprite> SpriteOr(const std::string& path) {
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  return sprites.Exists(path) ? sprites.Get(path) : sprites.White();
}

platform::Button* MakeButton(const std::string& name, platform::GameObject* parent,
                             const std::string& text, float w, float h, float x, float y,
                             const MapToolControls& look) {
  platform::GameObject* go = Box(name, parent, w, h, x, y);
  Fill(go, BUTTON_COLOUR);
  auto* button = go->AddComponent<platform::Button>();
  if (!text.empty()) Label(Box("Text", go, w, h, 0, 0), text, look.fontSize, INK);
  return button;
}

platform::InputField* MakeField(const std::string& name, platform::GameObject* parent, float w,
                                float x, float y, const MapToolControls& look) {
  platform::GameObject* go = Box(name, parent, w, look.height, x, y);
  Fill(go, FIELD_COLOUR);
  auto* field = go->AddComponent<platform::InputField>();
  field->contentType = platform::InputField::ContentType::IntegerNumber;
  // In the panel size a field 60 wide gets a text box 60 - 6 = 54 wide and 26 high, inside a fill
  // 28 high.
  field->textComponent =
      Label(Box("Text", go, w - look.fieldInset, look.captionHeight, 0, 0), "", look.fontSize, INK);
  return field;
}

platform::Dropdown* MakeDropdown(const std::string& name, platform::GameObject* parent, float w,
                                 float x, float y, const std::vector<std::string>& entries,
                                 const MapToolControls& look) {
  platform::GameObject* go = Box(name, parent, w, look.height, x, y);
  Fill(go, FIELD_COLOUR);
  auto* dropdown = go->AddComponent<platform::Dropdown>();
  // Set before the entries go in, so the caption is there when RefreshShownValue runs. Without
  // entries it stays empty.
  dropdown->captionText =
      Label(Box("Label", go, w - look.listInset, look.captionHeight, 0, 0), "", look.fontSize, INK);
  dropdown->itemHeight = look.itemHeight;
  dropdown->maxVisibleItems = look.visibleItems;
  if (!entries.empty()) {
    dropdown->AddOptions(entries);
    dropdown->RefreshShownValue();
  }
  return dropdown;
}

float MapToolScrollView::ContentHeight() const {
  if (!content) return 0;
  // Rows as tall as their tallest child.
  float height = 0, row = 0;
  int inRow = 0, rows = 0;
  for (platform::Transform* child : content->GetTransform().Children()) {
    // A hidden child takes no place in its row, so the ones after it close up.
    if (!child->GetGameObject()->ActiveSelf()) continue;
    if (auto* rt = platform::RectOf(child->GetGameObject())) row = std::max(row, rt->size().y);
    // Columns below 1 count as 1, as inRow is at least 1 here and would never match them. With 2
    // columns, spacing 4 and children 30, 40 and 20 tall, the rows are 40 and 20, and the result
    // is 60 + 4 = 64.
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
  // The lower bound of 0 keeps the range valid for clamp when the content is shorter than the
  // window. Content of 500 in a window of 300 gives 200, so a wanted offset of 260 becomes 200.
  const float most = std::max(0.0f, ContentHeight() - view->size().y);
  offset = std::clamp(offset, 0.0f, most);
  // Nothing is written when nothing changed. The list's real position is compared too, so a list
  // moved from elsewhere is put back.
  if (offset == offset_ && list->anchoredPosition().y == offset) return;
  offset_ = offset;
  list->SetAnchoredPosition({list->anchoredPosition().x, offset});
}

}  // namespace quillon::gw::maptool
