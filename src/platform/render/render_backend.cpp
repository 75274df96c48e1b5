/*
 * Keeps the draw statistics for concrete backends and decides whether a postponed clear must
 * really happen. CountClip records the clip that both CountQuad and ClearNeeded consult, so it has
 * to follow each clip change before the next draw is counted.
 */
#include "platform/render/render_backend.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RenderBackend::CountClip(const RectInt* clip) {
  countClipped_ = clip != nullptr;
  if (clip) countClip_ = *clip;
}

void RenderBackend::CountQuad(const QuadCommand& q) {
  stats_.drawCalls++;
  stats_.quads++;
  // A rotated quad counts its full area, with no clipping; only unrotated ones are cut to the clip
  // or screen.
  if (std::fabs(q.angle) >= 0.01f) {
    stats_.pixels += static_cast<double>(std::fabs(q.dst.width * q.dst.height));
    return;
  }
  const RectInt area = countClipped_ ? countClip_ : RectInt{0, 0, ScreenWidth(), ScreenHeight()};
  const float x0 = std::max(q.dst.x, static_cast<float>(area.x));
  const float y0 = std::max(q.dst.y, static_cast<float>(area.y));
  const float x1 = std::min(q.dst.x + q.dst.width, static_cast<float>(area.x + area.width));
  const float y1 = std::min(q.dst.y + q.dst.height, static_cast<float>(area.y + area.height));
  if (x1 > x0 && y1 > y0) stats_.pixels += static_cast<double>((x1 - x0) * (y1 - y0));
}

void RenderBackend::CountTriangles(const Vertex2D* v, int vertexCount, const int* indices,
                                   int indexCount) {
  stats_.drawCalls++;
  const int corners = indices ? indexCount : vertexCount;
  stats_.triangles += corners / 3;
  double area = 0;
  // Half the cross product of two edges is the area: (0,0), (4,0), (0,3) gives 12 / 2 = 6. The
  // clip is not applied.
  for (int i = 0; i + 2 < corners; i += 3) {
    const Vertex2D& a = v[indices ? indices[i] : i];
    const Vertex2D& b = v[indices ? indices[i + 1] : i + 1];
    const Vertex2D& c = v[indices ? indices[i + 2] : i + 2];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  stats_.pixels += area;
}

void RenderBackend::CountClear(int width, int height) {
  stats_.clears++;
  stats_.pixels += static_cast<double>(width) * height;
}

bool RenderBackend::ClearNeeded(const QuadCommand* next) {
  if (!clearPending_) return false;
  // Lowered before the decision, so each deferred clear is settled by one draw only.
  clearPending_ = false;
  const RectInt screen{0, 0, ScreenWidth(), ScreenHeight()};
  // Every screen pixel must be overwritten for the clear to be skipped, hence the demands on
  // blend, rotation, tint alpha, extent and clip. A clip larger than the screen still passes, as
  // it is intersected first.
  const bool covers = next != nullptr && next->blend == BlendMode::Opaque &&
                      std::fabs(next->angle) < 0.01f && next->tint.a == 255 && next->dst.x <= 0 &&
                      next->dst.y <= 0 &&
                      next->dst.x + next->dst.width >= static_cast<float>(screen.width) &&
                      next->dst.y + next->dst.height >= static_cast<float>(screen.height) &&
                      (!countClipped_ || countClip_.Intersect(screen) == screen);
  if (covers) return false;
  CountClear(screen.width, screen.height);
  return true;
}

}  // namespace platform
