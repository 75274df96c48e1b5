#pragma once
// The few interface pieces every editor panel is made of: a sized box, a flat fill, a label and
// a picture, all on the editor's 720 x 1280 canvas.

#include <memory>
#include <string>

#include "platform/runtime/vec.h"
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

}  // namespace quillon::gw::maptool
