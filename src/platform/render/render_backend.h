#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/bitmap.h"
#include "platform/render/color.h"
#include "platform/render/rect.h"

namespace platform {

// Opaque copies the source over what is there: the same picture as Alpha for a source without
// transparency, and much cheaper in the software renderer.
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

using TextureId = uint32_t;  // 0 is "no texture"

// One vertex of a triangle list, in screen pixels (top-left origin); u, v from 0 to 1.
struct Vertex2D {
  float x = 0, y = 0;
  Color32 color;
  float u = 0, v = 0;
};

// An axis-aligned textured quad, optionally rotated about a centre given relative to dst.
struct QuadCommand {
  TextureId texture = 0;  // 0 fills dst with tint
  RectInt src;
  Rect dst;         // screen pixels, top-left origin
  float angle = 0;  // degrees, clockwise on screen
  float centerX = 0, centerY = 0;
  bool flipX = false, flipY = false;
  Color32 tint;
  BlendMode blend = BlendMode::Alpha;
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int quads = 0;
  int frames = 0;
  int clears = 0;
  // Textures made, written or destroyed: the same draws may show other pixels after one.
  uint64_t textureChanges = 0;
  // Screen pixels the draws and clears covered, overdraw included: a frame that paints each
  // pixel once covers one screen's worth.
  double pixels = 0;
};

// The one drawing path: the window, the offscreen surface and the null backend all take these
// calls.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual bool IsNull() const { return false; }

  // Texture pixels are bytes r, g, b, a; `rgba` may be null for a transparent texture.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void UpdateTexture(TextureId texture, const RectInt& area, const uint8_t* rgba,
                             int pitch) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual bool TextureSize(TextureId texture, int& width, int& height) const = 0;

  virtual void BeginFrame(Color32 clear) = 0;
  // Null turns clipping off; the rectangle is in screen pixels.
  virtual void SetClip(const RectInt* clip) = 0;
  virtual void DrawQuad(const QuadCommand& quad) = 0;
  virtual void DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendMode blend) = 0;
  virtual void EndFrame() = 0;
  // The last finished frame, as the player saw it.
  virtual Bitmap ReadPixels() = 0;

  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 protected:
  RenderStats stats_;
  // What the draws below count against: the clip, else the whole screen.
  void CountClip(const RectInt* clip);
  void CountQuad(const QuadCommand& quad);
  void CountTriangles(const Vertex2D* vertices, int vertexCount, const int* indices,
                      int indexCount);
  void CountClear(int width, int height);
  // The frame's clear waits for its first draw: one that paints the whole screen opaquely (the
  // backdrop) makes it needless. Call before each draw (triangles pass null) and before the
  // frame ends (null); true when the screen must be cleared now.
  void DeferClear() { clearPending_ = true; }
  bool ClearNeeded(const QuadCommand* next);

 private:
  bool countClipped_ = false;
  RectInt countClip_;
  bool clearPending_ = false;
};

}  // namespace platform
