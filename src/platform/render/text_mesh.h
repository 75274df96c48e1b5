#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/text_rasterizer.h"
#include "platform/render/texture.h"

namespace platform {

// A text label in the world (floating scores and the like): sorted with the sprites, sized in world
// units, with the same fonts, colour tags, Outline and Gradient as the interface label.
class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 0.4f;  // line height of the font size in world units
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool bold = false;
  bool richText = true;
  float outlineWidth = 0;  // world units
  Color outlineColor = Color::Black();

 protected:
  void DrawContent(RenderContext& ctx) override;
  void OnDestroy() override { texture_.reset(); }

 private:
  std::shared_ptr<Texture2D> texture_;
  std::string key_;
  float width_ = 0, height_ = 0;
};

}  // namespace platform
