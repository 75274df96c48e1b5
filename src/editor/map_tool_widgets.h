#pragma once
// The editor's panels are made of the game's layout builders (boxes, fills, icons) and a few
// editor widgets built on them: one-line captions, the buttons, number fields and drop-down lists
// in the two sizes the editor uses, and a list window that scrolls.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_layout.h"

namespace platform {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Sprite;
}  // namespace platform

namespace quillon::gw::maptool {

using plumvale::ui_layout::Box;
using plumvale::ui_layout::Fill;
using plumvale::ui_layout::Icon;

// Dark ink on the light buttons and fields.
inline constexpr platform::Color INK{0.12f, 0.08f, 0.2f, 1.0f};
inline constexpr platform::Color FIELD_COLOUR{0.95f, 0.93f, 0.98f, 1.0f};
inline constexpr platform::Color BUTTON_COLOUR{0.55f, 0.35f, 0.75f, 1.0f};

// A caption as written, on one line, that lets presses through to the widget under it.
platform::Text* Label(platform::GameObject* go, const std::string& text, int size,
                      platform::Color colour,
                      platform::TextAnchor anchor = platform::TextAnchor::MiddleCenter);
// The sprite at path, or plain white when there is no such art.
std::shared_ptr<platform::Sprite> SpriteOr(const std::string& path);

// The two sizes of the editor's controls: the top bar's, and the smaller ones on the panels.
struct MapToolControls {
  float height;         // of a field or a drop-down list
  float captionHeight;  // of the text inside one
  int fontSize;
  float fieldInset;  // a field's text is this much narrower than the field
  float listInset;   // a list's caption is this much narrower than the list
  float itemHeight;  // of an open list's rows
  int visibleItems;  // rows an open list shows before it scrolls
};
inline constexpr MapToolControls TOP_BAR_CONTROLS{40, 36, 20, 12, 16, 36, 10};
inline constexpr MapToolControls PANEL_CONTROLS{28, 26, 16, 6, 8, 30, 9};

// A w x h button at (x, y) with its caption (none for empty text).
platform::Button* MakeButton(const std::string& name, platform::GameObject* parent,
                             const std::string& text, float w, float h, float x, float y,
                             const MapToolControls& look = PANEL_CONTROLS);
// A field for a whole number.
platform::InputField* MakeField(const std::string& name, platform::GameObject* parent, float w,
                                float x, float y, const MapToolControls& look = PANEL_CONTROLS);
// A drop-down list showing `entries`, when given.
platform::Dropdown* MakeDropdown(const std::string& name, platform::GameObject* parent, float w,
                                 float x, float y, const std::vector<std::string>& entries = {},
                                 const MapToolControls& look = PANEL_CONTROLS);

// A clipped window over a list that can grow taller than it: the mouse wheel over the window
// moves the list a step at a time, never past its first or last row.
class MapToolScrollView : public platform::Component, public platform::IScrollHandler {
 public:
  platform::Ref<platform::GameObject> content;  // laid out from its top, child of this object
  float step = 60;
  float spacing = 0;  // the content's layout spacing between rows
  int columns = 1;    // children side by side in one row of the content

  float Offset() const { return offset_; }
  // How far the content reaches below its top: its active children and the gaps between them.
  float ContentHeight() const;
  void OnScroll(platform::PointerEventData& e) override;
  void Update() override;

 private:
  float offset_ = 0;
  void Apply(float offset);
};

}  // namespace quillon::gw::maptool
