#pragma once

#include "platform/render/render_backend.h"
#include "platform/render/sprite.h"
#include "platform/runtime/transform.h"

namespace platform {

// Draws part of a texture as the local rectangle `local` (y up) mapped to screen pixels (y down) by
// `toScreen`. Unskewed mappings go out as one backend quad (a plain blit when not rotated);
// skewed ones as two triangles.
void DrawTextureRect(RenderBackend& backend, const Affine2D& toScreen, const Rect& local,
                     TextureId texture, int textureWidth, int textureHeight, const RectInt& region,
                     Color32 tint, bool flipX, bool flipY, BlendMode blend);

// A sprite at its own size (pixelsPerUnit applies), or stretched to `local`, or nine-sliced into
// `local` with the border scaled by `borderScale` local units per art pixel.
void DrawSprite(RenderBackend& backend, const Affine2D& toScreen, const Sprite& sprite,
                const Rect& local, Color32 tint, bool flipX, bool flipY, BlendMode blend);
void DrawSlicedSprite(RenderBackend& backend, const Affine2D& toScreen, const Sprite& sprite,
                      const Rect& local, float borderScale, Color32 tint, BlendMode blend);
// Horizontal or vertical fill (gauges): only `amount` (0..1) of the sprite from its start edge.
void DrawFilledSprite(RenderBackend& backend, const Affine2D& toScreen, const Sprite& sprite,
                      const Rect& local, float amount, bool vertical, bool fromEnd, Color32 tint,
                      BlendMode blend);

// The local rectangle a sprite covers at its own size about its pivot, in world units.
Rect SpriteLocalRect(const Sprite& sprite);

}  // namespace platform
