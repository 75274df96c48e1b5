/*
 * Draws a text as one textured quad, rasterizing it again only when the cache key changes or no
 * texture is held. The image is made at about the resolution it covers on screen, then placed by
 * its anchor and tinted while drawing.
 */
#include "platform/render/text_mesh.h"

#include <cmath>
#include <sstream>

#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/gradient.h"

namespace platform {

void TextMesh::DrawContent(RenderContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  Affine2D m = ctx.worldToScreen * GetTransform().LocalToWorld();
  // Text units here are world units; draw at the pixels they cover, in steps.
  float ppu = std::sqrt(m.c * m.c + m.d * m.d);
  // Rounding to quarter steps, with a minimum of 1, lets small scale changes reuse the texture:
  // 37.4 pixels per unit becomes 37.5.
  ppu = std::max(1.0f, std::round(ppu * 4) / 4);
  TextStyle s;
  s.fontSize = characterSize;
  s.bold = bold;
  s.richText = richText;
  s.alignment = anchor;
  s.pixelsPerUnit = ppu;
  s.outlineWidth = outlineWidth;
  s.outlineColor = Color32(outlineColor);
  if (Gradient* g = GetComponent<Gradient>(); g && g->IsEnabled()) s.gradient = g->ToTextGradient();
  // `color` is left out of the key because it is applied as a tint, so fading the text does not
  // rasterize it again.
  std::ostringstream key;
  key << text << '|' << characterSize << '|' << bold << richText << static_cast<int>(anchor) << '|'
      << ppu << '|' << outlineWidth << '|' << s.gradient.enabled << int(s.gradient.topColor.r)
      << int(s.gradient.topColor.g) << int(s.gradient.topColor.b) << int(s.gradient.bottomColor.r)
      << int(s.gradient.bottomColor.g) << int(s.gradient.bottomColor.b) << s.gradient.offset;
  if (key.str() != key_ || !texture_) {
    key_ = key.str();
    texture_.reset();
    TextImage img = TextRasterizer::Render(Graphics::Fonts(), text, s);
    width_ = img.width;
    height_ = img.height;
    if (!img.image.Empty()) {
      TextureId id =
          ctx.backend->CreateTexture(img.image.width, img.image.height, img.image.pixels.data());
      texture_ = Texture2D::Adopt(id, img.image.width, img.image.height);
    }
  }
  if (!texture_) return;
  int h = HorizontalOf(anchor), v = VerticalOf(anchor);
  // Places the box around the origin: a width of 4 starts at 0, -2 or -4. Vertically, v == 0 hangs
  // the text below the origin, 1 centres it and other values stand it on top.
  float x = h == 0 ? 0 : h == 1 ? -width_ * 0.5f : -width_;
  float y = v == 0 ? -height_ : v == 1 ? -height_ * 0.5f : 0;
  DrawTextureRect(*ctx.backend, m, {x, y, width_, height_}, texture_->id(), texture_->width(),
                  texture_->height(), {0, 0, texture_->width(), texture_->height()}, Color32(color),
                  false, false, BlendMode::Alpha);
}

}  // namespace platform
