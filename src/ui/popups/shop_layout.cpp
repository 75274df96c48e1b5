/*
 * Builds the labels, icons, buttons and panels that the shop popups are made of, and keeps a
 * finished panel inside the screen. The builders stack up: a box is made under the given parent, a
 * component is put on it, and the panel and its close button reuse the label and button builders.
 * The sprite lookups turn item and booster numbers into paths and give the sparkle for a number
 * they do not know. The fit component then works every frame: it rearranges on a turn of the
 * screen, measures once, and scales.
 */
#include "ui/popups/shop_layout.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_manager.h"
#include "ui/widgets/popup_fit.h"

namespace plumvale::shop_layout {

using namespace ui_layout;

platform::Text* BoxLabel(platform::GameObject* parent, const std::string& name, float w, float h,
                         float x, float y, int size, const std::string& text, platform::Color color,
                         const std::string& key) {
  platform::Text* label = Label(Box(name, parent, w, h, x, y), size, key, color, text);
  label->raycastTarget = false;
  return label;
}

platform::Image* BoxIcon(platform::GameObject* parent, const std::string& name,
                         const std::string& sprite, float w, float h, float x, float y) {
  return Icon(Box(name, parent, w, h, x, y), sprite);
}

platform::Button* PushButton(platform::GameObject* parent, const std::string& name,
                             const std::string& sprite, float w, float h, float x, float y,
                             std::function<void()> onClick) {
  platform::GameObject* go = ButtonBox(name, parent, w, h, x, y, sprite, std::move(onClick));
  go->GetComponent<platform::Image>()->type = platform::Image::Type::Sliced;
  return go->GetComponent<platform::Button>();
}

platform::GameObject* Panel(platform::GameObject* root, float w, float h, const std::string& title,
                            const std::string& titleKey) {
  platform::GameObject* panel = Box("Panel", root, w, h, 0, 0);
  Picture(panel, "UI/Panel")->type = platform::Image::Type::Sliced;
  // Hung from the middle of the panel's top edge, so it keeps its place when PanelFit changes the
  // height. Its width is settled here from the starting `w`: a 500 panel gives 460, a 640 one
  // stops at 520.
  platform::GameObject* ribbon =
      Box("TitleRibbon", panel, {0.5f, 1.0f}, {std::min(w - 40.0f, 520.0f), 96}, {0.0f, -10.0f});
  Picture(ribbon, "UI/Shop/TitleRibbon")->type = platform::Image::Type::Sliced;
  BoxLabel(ribbon, "TextTitle", std::min(w - 120.0f, 440.0f), 70, 0, 8, 40, title, WHITE, titleKey);
  return panel;
}

platform::Button* CornerCloseButton(platform::GameObject* panel, std::function<void()> onClick) {
  platform::Button* close =
      PushButton(panel, "ButtonClose", "UI/ButtonClose", 72, 72, 0, 0, std::move(onClick));
  platform::RectTransform* rt = platform::RectOf(close->GetGameObject());
  // The anchors move to the corner before the position is set, so the offset counts from that
  // corner and holds when the panel is resized.
  rt->anchorMin = rt->anchorMax = {1.0f, 1.0f};
  rt->SetAnchoredPosition({-26.0f, -26.0f});
  return close;
}

// Item numbers have gaps: 7, 8 and 16 to 21 name the same boosters, in the same order, as types 0
// to 7 in BoosterSprite.
std::string ItemSprite(int serverItemIndex) {
  switch (serverItemIndex) {
    case 1:
      return "UI/Coin";
    case 7:
      return "UI/Booster/Hammer";
    case 8:
      return "UI/Booster/CandyPack";
    case 16:
      return "UI/Booster/Shuffle";
    case 17:
      return "UI/Booster/HBomb";
    case 18:
      return "UI/Booster/VBomb";
    case 19:
      return "UI/Booster/PrePlusMove";
    case 20:
      return "UI/Booster/PreHBomb";
    case 21:
      return "UI/Booster/PreSimpleBomb";
    default:
      return "UI/Sparkle";
  }
}

void SetItemIcon(platform::Image* image, int serverItemIndex) {
  if (image == nullptr) return;
  const auto& icons = UIManager::Instance().SpriteRewardItemType;
  // Items count from 1 and the hub's icons from 0, so item 7 looks in slot 6. An index out of
  // range or an empty slot falls through to ItemSprite.
  const int slot = serverItemIndex - 1;
  if (slot >= 0 && slot < static_cast<int>(icons.size()) && icons[static_cast<std::size_t>(slot)]) {
    image->sprite = icons[static_cast<std::size_t>(slot)];
    return;
  }
  image->SetSprite(ItemSprite(serverItemIndex));
}

std::string BoosterSprite(int boosterType) {
  static const char* const NAMES[] = {"Hammer", "CandyPack",   "Shuffle",  "HBomb",
                                      "VBomb",  "PrePlusMove", "PreHBomb", "PreSimpleBomb"};
  if (boosterType < 0 || boosterType >= 8) return "UI/Sparkle";
  return std::string("UI/Booster/") + NAMES[boosterType];
}

void PanelFit::Refit() {
  platform::RectTransform* self = platform::RectOf(GetGameObject());
  const popup_fit::Room room = popup_fit::RoomOf(GetGameObject());
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  // The screen's size decides once it is known, before that the room's; a square counts as
  // portrait.
  const bool wide = w > 0 && h > 0 ? w > h : room.size.x > room.size.y;
  // `landscape` starts false, so without `arranged_` a popup opened in portrait would never be
  // arranged at all.
  if (wide != landscape || !arranged_) {
    arranged_ = true;
    landscape = wide;
    self->sizeDelta = landscape ? landscapeSize : portraitSize;
    if (arrange) arrange(landscape);
    reach_ = {};
  }
  // With no room to fit into, the scale stays as it is and the next frame tries again.
  if (room.size.x <= 0.0f) return;
  // What the panel holds (its title ribbon and close button reach past its edges) is measured
  // once for each arrangement, at rest: a spinning wheel or a child popping in does not count.
  if (reach_.x <= 0.0f && reach_.y <= 0.0f) {
    if (auto* canvas = GetGameObject()->GetComponentInParent<platform::Canvas>())
      canvas->rootCanvas()->UpdateLayout();
    reach_ = popup_fit::ContentReach(GetGameObject(), room.size);
  }
  const float fit = popup_fit::FitScale(reach_, room);
  GetGameObject()->GetTransform().SetLocalScale({fit, fit, 1.0f});
}

void PanelFit::LateUpdate() { Refit(); }

}  // namespace plumvale::shop_layout
