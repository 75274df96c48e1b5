#pragma once

#include <memory>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/runtime/vec.h"

namespace platform {

// A strip through points, its width and colour running from start to end.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  BlendMode blend = BlendMode::Alpha;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? n : 0); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
  }
  Vec3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
  }

 protected:
  void DrawContent(RenderContext& ctx) override;
};

// Draws a strip through world points with per-point width and colour (lines and trails share it).
void DrawStrip(RenderBackend& backend, const Affine2D& toScreen, const std::vector<Vec2>& points,
               const std::vector<float>& widths, const std::vector<Color32>& colors,
               BlendMode blend);

// A fading strip behind a moving object: points older than `time` seconds drop off.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;
  float minVertexDistance = 0.05f;
  float startWidth = 0.2f, endWidth = 0;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  bool emitting = true;
  BlendMode blend = BlendMode::Alpha;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

 protected:
  void LateUpdate() override;
  void DrawContent(RenderContext& ctx) override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };
  std::vector<Point> points_;
};

}  // namespace platform
