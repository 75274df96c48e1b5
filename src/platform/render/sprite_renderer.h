#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/runtime/vec.h"
#include "platform/tween/tween_targets.h"

namespace platform {

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite at the object's transform, tinted by `color` (its alpha fades it).
class SpriteRenderer : public Renderer, public AlphaTarget {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for Sliced
  BlendMode blend = BlendMode::Alpha;

  // Sets the sprite by resource path ("Chip/Red"); an unknown path leaves no sprite.
  void SetSprite(const std::string& path);
  // World-space box of what it draws (axis-aligned), for culling and tests.
  Rect WorldBounds() const;
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

 protected:
  void DrawContent(RenderContext& ctx) override;
};

}  // namespace platform
