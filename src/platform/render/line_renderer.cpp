/*
 * Turns lines and trails into triangle strips. Each renderer builds matching lists of points,
 * widths and colours, and a shared routine widens them into screen triangles. A trail gathers its
 * points in LateUpdate and derives width and colour from their age, while a line derives them from
 * the position in the list.
 */
#include "platform/render/line_renderer.h"

#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace platform {

// Widths and colours need at least one entry per point. Points are widened before the transform,
// so widths are in the units of the points.
void DrawStrip(RenderBackend& backend, const Affine2D& m, const std::vector<Vec2>& pts,
               const std::vector<float>& widths, const std::vector<Color32>& colors,
               BlendMode blend) {
  size_t n = pts.size();
  if (n < 2) return;
  std::vector<Vertex2D> v;
  std::vector<int> idx;
  v.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // An end point stands in for its missing neighbour, so its direction comes from its one
    // segment; inner points use the line between both neighbours.
    Vec2 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < n ? i + 1 : i];
    Vec2 d = next - prev;
    float len = d.Length();
    // Coinciding neighbours have no direction, and the fixed normal avoids a division by zero.
    Vec2 normal = len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
    float half = widths[i] * 0.5f;
    Vec2 a = m.Apply(pts[i] + normal * half), b = m.Apply(pts[i] - normal * half);
    v.push_back({a.x, a.y, colors[i], 0, 0});
    v.push_back({b.x, b.y, colors[i], 0, 1});
    if (i > 0) {
      int k = static_cast<int>(i) * 2;
      // For i = 1 this gives triangles 0,1,2 and 1,3,2, which share the edge between corners 1 and
      // 2.
      idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
  }
  backend.DrawTriangles(0, v.data(), static_cast<int>(v.size()), idx.data(),
                        static_cast<int>(idx.size()), blend);
}

void LineRenderer::DrawContent(RenderContext& ctx) {
  size_t n = positions.size();
  if (n < 2) return;
  Affine2D m =
      useWorldSpace ? ctx.worldToScreen : ctx.worldToScreen * GetTransform().LocalToWorld();
  std::vector<Vec2> pts;
  for (const Vec3& p : positions) pts.push_back(p.XY());
  if (loop) pts.push_back(pts.front());
  std::vector<float> widths;
  std::vector<Color32> colors;
  for (size_t i = 0; i < pts.size(); ++i) {
    float t = pts.size() > 1 ? static_cast<float>(i) / (pts.size() - 1) : 0;
    widths.push_back(startWidth + (endWidth - startWidth) * t);
    colors.push_back(Color32(Color::Lerp(startColor, endColor, t)));
  }
  DrawStrip(*ctx.backend, m, pts, widths, colors, blend);
}

void TrailRenderer::LateUpdate() {
  double now = Time::Elapsed();
  // Expiry runs before the emitting check, so a trail that stopped emitting still fades out.
  std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
  if (!emitting || time <= 0) return;
  Vec2 here = GetTransform().Position().XY();
  if (points_.empty() || (points_.back().position - here).Length() >= minVertexDistance)
    points_.push_back({here, now});
  else
    points_.back().time = now;
}

void TrailRenderer::DrawContent(RenderContext& ctx) {
  if (points_.size() < 2 || time <= 0) return;
  double now = Time::Elapsed();
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color32> colors;
  // Newest point first: it is the trail's start.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // At time 0.5 a point 0.25 seconds old gets t = 0.5, so a width running from 0.2 to 0 is 0.1
    // there.
    float t = static_cast<float>(std::clamp((now - it->time) / time, 0.0, 1.0));
    pts.push_back(it->position);
    widths.push_back(startWidth + (endWidth - startWidth) * t);
    colors.push_back(Color32(Color::Lerp(startColor, endColor, t)));
  }
  DrawStrip(*ctx.backend, ctx.worldToScreen, pts, widths, colors, blend);
}

}  // namespace platform
