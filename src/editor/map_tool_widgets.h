#pragma once
// The few interface pieces every editor panel is made of: a sized box, a flat fill, a label and
// a picture, all on the editor's 720 x 1280 canvas.

#include <memory>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

namespace quillon::gw::maptool {

platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w, float h,
                          float x, float y);
// A flat colour over the whole box; hit: it takes pointer presses.
platform::Image* Fill(platform::GameObject* go, platform::Color colour, bool hit = true);
platform::Text* Label(platform::GameObject* go, const std::string& text, int size,
                      platform::Color colour,
                      platform::TextAnchor anchor = platform::TextAnchor::MiddleCenter);
// The sprite at path, or plain white when there is no such art.
std::shared_ptr<platform::Sprite> SpriteOr(const std::string& path);
platform::Image* Picture(platform::GameObject* go, std::shared_ptr<platform::Sprite> sprite);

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
