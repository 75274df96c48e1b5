#pragma once
// Building blocks of the shop and wheel layouts on the cream panels of the common popups: labels
// and icons in boxes of their own, the sliced buttons, the panel with its title ribbon; and the
// panel fit that rearranges a popup for the screen's orientation and keeps it inside the screen.

#include <functional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale::shop_layout {

// A label in a w x h box of its own at (x, y) that lets presses through; a non-empty key
// localises it.
platform::Text* BoxLabel(platform::GameObject* parent, const std::string& name, float w, float h,
                         float x, float y, int size, const std::string& text,
                         platform::Color color = ui_layout::TEXT_COLOR,
                         const std::string& key = "");
// An icon in a w x h box of its own at (x, y).
platform::Image* BoxIcon(platform::GameObject* parent, const std::string& name,
                         const std::string& sprite, float w, float h, float x, float y);
// A button with its sprite; the click runs `onClick`.
platform::Button* PushButton(platform::GameObject* parent, const std::string& name,
                             const std::string& sprite, float w, float h, float x, float y,
                             std::function<void()> onClick);
// The popup's panel: a cream frame with a title ribbon.
platform::GameObject* Panel(platform::GameObject* root, float w, float h, const std::string& title,
                            const std::string& titleKey);
// The round close button at the panel's top right corner.
platform::Button* CornerCloseButton(platform::GameObject* panel, std::function<void()> onClick);
// The sprite of a reward item ("UI/Item/Coin", "UI/Item/Hammer" ...).
std::string ItemSprite(int serverItemIndex);
// Shows a reward item's icon: the hub's when it has one, else ours.
void SetItemIcon(platform::Image* image, int serverItemIndex);
// The sprite of a booster by its type index.
std::string BoosterSprite(int boosterType);

// Beside a popup's panel: when the screen turns, `arrange` lays the panel out for the new
// orientation (landscape when wider than tall); every frame the panel, with all it holds, is
// scaled down to fit the popup layer below the coin counter's band, never up.
class PanelFit : public platform::Component {
 public:
  platform::Vec2 portraitSize{640, 1000};
  platform::Vec2 landscapeSize{900, 640};
  std::function<void(bool landscape)> arrange;
  bool landscape = false;

  void Refit();

 protected:
  void Start() override { Refit(); }
  void LateUpdate() override;

 private:
  bool arranged_ = false;
  platform::Vec2 reach_{};
};

}  // namespace plumvale::shop_layout
