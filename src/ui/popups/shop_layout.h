#pragma once
// Building blocks of the shop and wheel layouts: boxes, labels, images and buttons on the cream
// panels of the common popups, and the panel fit that rearranges a popup for the screen's
// orientation and keeps it inside the screen.

#include <functional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace plumvale::shop_layout {

inline constexpr platform::Color TITLE_COLOR{0.36f, 0.15f, 0.42f, 1.0f};
inline constexpr platform::Color TEXT_COLOR{0.27f, 0.2f, 0.3f, 1.0f};
inline constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w, float h,
                          float x, float y);
// A label; a non-empty key localises it.
platform::Text* Label(platform::GameObject* parent, const std::string& name, float w, float h,
                      float x, float y, int size, const std::string& text,
                      platform::Color color = TEXT_COLOR, const std::string& key = "");
platform::Image* Picture(platform::GameObject* parent, const std::string& name,
                         const std::string& sprite, float w, float h, float x, float y);
// A button with its sprite; the click runs `onClick`.
platform::Button* PushButton(platform::GameObject* parent, const std::string& name,
                             const std::string& sprite, float w, float h, float x, float y,
                             std::function<void()> onClick);
// The popup's panel: a cream frame with a title ribbon.
platform::GameObject* Panel(platform::GameObject* root, float w, float h, const std::string& title,
                            const std::string& titleKey);
// The round close button at the panel's top right corner.
platform::Button* CloseButton(platform::GameObject* panel, std::function<void()> onClick);
// The sprite of a reward item ("UI/Item/Coin", "UI/Item/Hammer" ...).
std::string ItemSprite(int serverItemIndex);
// Shows a reward item's icon: the hub's when it has one, else ours.
void SetItemIcon(platform::Image* image, int serverItemIndex);
// The sprite of a booster by its type index.
std::string BoosterSprite(int boosterType);

// Beside a popup's panel: when the screen turns, `arrange` lays the panel out for the new
// orientation (landscape when wider than tall); every frame the panel is scaled down to fit the
// popup layer, never up.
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
};

}  // namespace plumvale::shop_layout
