#pragma once
// The builders every screen is laid out with: a sized box, a flat fill, a picture, a label and a
// button, and the colours of the cream panels. The popups, the lobby, the in-game display, the
// booster bar and the editor are all made of these, so a box or a label means the same in each.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/color.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/ui/text.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace platform

namespace plumvale::ui_layout {

inline constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// Dark plum on the cream panels: the titles, and the words under them.
inline constexpr platform::Color TITLE_COLOR{0.36f, 0.15f, 0.42f, 1.0f};
inline constexpr platform::Color TEXT_COLOR{0.27f, 0.2f, 0.3f, 1.0f};
// The rim of the labels drawn straight over the map and the board, with no panel behind them.
inline constexpr platform::Color OUTLINE_COLOR{0.25f, 0.08f, 0.25f, 0.9f};

// A w x h box centred at (x, y) from its parent's centre.
platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w, float h,
                          float x, float y);
// A box of `size` at `pos` from the anchor point of its parent; pivot is the box's own point
// that sits at `pos`.
platform::GameObject* Box(const std::string& name, platform::GameObject* parent,
                          platform::Vec2 anchor, platform::Vec2 size, platform::Vec2 pos,
                          platform::Vec2 pivot = {0.5f, 0.5f});
// A box over the whole of its parent.
platform::GameObject* Stretched(const std::string& name, platform::GameObject* parent);

// A flat colour over the whole box; hit: it takes pointer presses.
platform::Image* Fill(platform::GameObject* go, platform::Color colour, bool hit = true);
// The sprite at `sprite` over the whole box (no art for an empty name); hit: it takes presses.
platform::Image* Picture(platform::GameObject* go, const std::string& sprite, bool hit = true);
platform::Image* Picture(platform::GameObject* go, std::shared_ptr<platform::Sprite> sprite,
                         bool hit = true);
// A picture that keeps its art's proportions inside the box and lets presses through.
platform::Image* Icon(platform::GameObject* go, const std::string& sprite);
platform::Image* Icon(platform::GameObject* go, std::shared_ptr<platform::Sprite> sprite);

// A label in the game's font, centred in its box. With a key it follows the player's language;
// `text` is what it shows without one, or where the key has no words.
platform::Text* Label(platform::GameObject* go, int size, const std::string& key = {},
                      platform::Color color = WHITE, const std::string& text = {});
// A dark rim round the label's letters.
platform::Text* Outlined(platform::Text* label, platform::Color rim = OUTLINE_COLOR);

// A press on the box runs `press`.
platform::Button* OnClick(platform::GameObject* go, std::function<void()> press);
// A box showing `sprite` that runs `press` when pressed.
platform::GameObject* ButtonBox(const std::string& name, platform::GameObject* parent, float w,
                                float h, float x, float y, const std::string& sprite,
                                std::function<void()> press);

// The round close button of a popup at (x, y) on `parent`.
template <typename Popup>
platform::GameObject* CloseButton(platform::GameObject* parent, Popup* popup, float x, float y) {
  platform::Ref<Popup> self(popup);
  return ButtonBox("ButtonClose", parent, 70, 70, x, y, "UI/ButtonClose", [self] {
    if (self) self->OnEventClose();
  });
}

}  // namespace plumvale::ui_layout
