#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace platform {

// A picture to draw: a region of a texture with its size in art pixels, pivot and slicing border.
class Sprite {
 public:
  std::string name;  // resource path for registry sprites
  std::shared_ptr<Texture2D> texture;
  RectInt textureRect;                 // region in texture pixels (top-left origin)
  float width = 0, height = 0;         // size in art pixels
  float pivotX = 0.5f, pivotY = 0.5f;  // 0..1 from the bottom-left corner
  float pixelsPerUnit = 100;
  // Slicing border in art pixels: left, bottom, right, top.
  float border[4] = {0, 0, 0, 0};
  // Alpha-cutoff outline as rectangles in art pixels (bottom-left origin), for masks.
  std::vector<Rect> opaqueRects;
  // Every pixel of the texture region is fully opaque: drawn 1:1 at full alpha it may be copied
  // without blending.
  bool opaque = false;

  Rect rect() const { return {0, 0, width, height}; }
  bool HasBorder() const {
    return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
  }
  // Size in world units at scale 1.
  float WorldWidth() const { return width / pixelsPerUnit; }
  float WorldHeight() const { return height / pixelsPerUnit; }

  // A sprite of a whole texture region (pixels, bottom-left origin) the game made itself.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        float pivotX, float pivotY, float pixelsPerUnit);
};

// Splits the pixels whose alpha reaches `cutoff` into a few rectangles (rows merged downward).
std::vector<Rect> OpaqueRectangles(const Texture2D& texture, const Rect& area, uint8_t cutoff);

}  // namespace platform
