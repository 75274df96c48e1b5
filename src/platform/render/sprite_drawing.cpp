/*
 * Turns a rectangle in local units plus a texture region into backend draw calls. DrawSprite,
 * DrawSlicedSprite and DrawFilledSprite choose the rectangles and regions, then hand them to
 * DrawTextureRect, which sends one quad where PlaceQuad can place it and two triangles otherwise.
 * Local y runs up while screen and texture y run down, so several steps swap top and bottom.
 */
#include "platform/render/sprite_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"

namespace platform {

namespace {

// Where an unskewed mapping puts the local rectangle on screen: false for a skewed one, which
// is drawn as triangles.
bool PlaceQuad(const Affine2D& m, const Rect& local, QuadCommand& q, bool& mirrored) {
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (sx < 1e-6f || sy < 1e-6f) return false;
  // Cosine of the angle between the mapped axes: below 0.001 they count as perpendicular, so small
  // rounding errors in a rotation do not force the triangle path.
  float dot = (m.a * m.c + m.b * m.d) / (sx * sy);
  if (std::fabs(dot) >= 1e-3f) return false;
  // The determinant's sign tells a mirroring from a turn. With a = -1 and d = -1 (x mirrored, y
  // up) the angle is 180 degrees and the determinant 1: a half turn plus a vertical flip, which
  // together equal the horizontal mirror.
  mirrored = m.a * m.d - m.b * m.c > 0;  // local y runs down the screen
  float angle = std::atan2(m.b, m.a) * 57.29578f;
  // dst is the rectangle before rotation, laid out around the mapped local origin; centerX and
  // centerY hold that origin relative to dst's corner, as the point to turn about.
  q.dst.x = m.tx + local.x * sx;
  q.dst.y = mirrored ? m.ty + local.y * sy : m.ty - local.yMax() * sy;
  q.dst.width = local.width * sx;
  q.dst.height = local.height * sy;
  q.centerX = m.tx - q.dst.x;
  q.centerY = m.ty - q.dst.y;
  q.angle = std::fabs(angle) < 0.01f ? 0 : angle;
  // Snap unrotated blits to whole pixels: no shimmer between neighbouring tiles.
  if (q.angle == 0) {
    // Edges are rounded, not position and size, so rectangles sharing an edge still meet: x 10.4
    // with width 10.4 becomes 10 to 21, and a neighbour starting at 20.8 also starts at 21.
    float x0 = std::round(q.dst.x), y0 = std::round(q.dst.y);
    float x1 = std::round(q.dst.x + q.dst.width), y1 = std::round(q.dst.y + q.dst.height);
    q.dst = {x0, y0, x1 - x0, y1 - y0};
  }
  return true;
}

}  // namespace

void DrawTextureRect(RenderBackend& backend, const Affine2D& m, const Rect& local,
                     TextureId texture, int texW, int texH, const RectInt& region, Color32 tint,
                     bool flipX, bool flipY, BlendMode blend) {
  if (local.width == 0 || local.height == 0 || tint.a == 0) return;
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  // PlaceQuad also returns false for a collapsed mapping; leaving here keeps that case off the
  // triangle path, which is for skewed ones.
  if (sx < 1e-6f || sy < 1e-6f) return;
  QuadCommand q;
  bool mirrored = false;
  if (PlaceQuad(m, local, q, mirrored)) {
    q.texture = texture;
    q.src = region;
    q.flipX = flipX;
    // A mirrored mapping already needs one vertical flip, so a requested flip on top of it cancels
    // out.
    q.flipY = flipY != mirrored;
    q.tint = tint;
    // Only a 1:1 blit copies exactly the opaque pixels: a scaled or turned one filters in the
    // transparent edge around them.
    const bool oneToOne = q.angle == 0 && q.dst.width == static_cast<float>(region.width) &&
                          q.dst.height == static_cast<float>(region.height);
    q.blend = blend == BlendMode::Opaque && !oneToOne ? BlendMode::Alpha : blend;
    backend.DrawQuad(q);
    return;
  }
  if (blend == BlendMode::Opaque) blend = BlendMode::Alpha;
  float u0 = texW ? static_cast<float>(region.x) / texW : 0,
        u1 = texW ? static_cast<float>(region.x + region.width) / texW : 1;
  float v0 = texH ? static_cast<float>(region.y) / texH : 0,
        v1 = texH ? static_cast<float>(region.y + region.height) / texH : 1;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // Corners go top left, top right, bottom right, bottom left; yMax pairs with v0 because a
  // region's first row is the top of the picture.
  Vec2 p[4] = {m.Apply({local.x, local.yMax()}), m.Apply({local.xMax(), local.yMax()}),
               m.Apply({local.xMax(), local.y}), m.Apply({local.x, local.y})};
  Vertex2D v[4] = {{p[0].x, p[0].y, tint, u0, v0},
                   {p[1].x, p[1].y, tint, u1, v0},
                   {p[2].x, p[2].y, tint, u1, v1},
                   {p[3].x, p[3].y, tint, u0, v1}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  backend.DrawTriangles(texture, v, 4, idx, 6, blend);
}

Rect SpriteLocalRect(const Sprite& s) {
  float w = s.WorldWidth(), h = s.WorldHeight();
  return {-s.pivotX * w, -s.pivotY * h, w, h};
}

namespace {

int TexW(const Sprite& s) { return s.texture ? s.texture->width() : 0; }
int TexH(const Sprite& s) { return s.texture ? s.texture->height() : 0; }

}  // namespace

void DrawSprite(RenderBackend& backend, const Affine2D& m, const Sprite& s, const Rect& local,
                Color32 tint, bool flipX, bool flipY, BlendMode blend) {
  if (!s.texture) return;
  const Sprite* drawn = &s;
  QuadCommand q;
  bool mirrored = false;
  // Placed ahead of time to learn the final pixel size. DrawTextureRect repeats this with the same
  // inputs, so a copy made at w x h is then drawn 1:1; while AtSize returns null, the original is
  // drawn scaled.
  if (local.width != 0 && local.height != 0 && PlaceQuad(m, local, q, mirrored) && q.angle == 0) {
    const int w = static_cast<int>(q.dst.width), h = static_cast<int>(q.dst.height);
    if (w != s.textureRect.width || h != s.textureRect.height) {
      if (const Sprite* sized = Graphics::Sprites().AtSize(s, w, h)) drawn = sized;
    }
  }
  // A tint alpha below 255 has to mix with the background, so it stays blended. DrawTextureRect
  // takes the upgrade back when the blit is not 1:1.
  if (blend == BlendMode::Alpha && drawn->opaque && tint.a == 255) blend = BlendMode::Opaque;
  DrawTextureRect(backend, m, local, drawn->texture->id(), TexW(*drawn), TexH(*drawn),
                  drawn->textureRect, tint, flipX, flipY, blend);
}

void DrawSlicedSprite(RenderBackend& backend, const Affine2D& m, const Sprite& s, const Rect& local,
                      float borderScale, Color32 tint, BlendMode blend) {
  if (!s.texture) return;
  if (!s.HasBorder() || s.width <= 0 || s.height <= 0) {
    DrawSprite(backend, m, s, local, tint, false, false, blend);
    return;
  }
  TextureId tex = s.texture->id();
  float kx = s.textureRect.width / s.width,
        ky = s.textureRect.height / s.height;  // texture px per art px
  // Local widths of the border, shrunk together when the rectangle is smaller than both borders.
  float l = s.border[0] * borderScale, b = s.border[1] * borderScale;
  float r = s.border[2] * borderScale, t = s.border[3] * borderScale;
  // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, leaving no room for the
  // middle column.
  if (l + r > local.width && l + r > 0) {
    float f = local.width / (l + r);
    l *= f;
    r *= f;
  }
  if (b + t > local.height && b + t > 0) {
    float f = local.height / (b + t);
    b *= f;
    t *= f;
  }
  float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
  float ys[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
  // Texture columns and rows (top-left origin): left border, middle, right border.
  int tx[4] = {
      s.textureRect.x, s.textureRect.x + static_cast<int>(std::lround(s.border[0] * kx)),
      s.textureRect.x + s.textureRect.width - static_cast<int>(std::lround(s.border[2] * kx)),
      s.textureRect.x + s.textureRect.width};
  // Runs bottom to top to match ys, so the values fall: a region at y 0 of height 80 with borders
  // of 20 texels below and 10 above gives 80, 60, 10, 0. That makes ty[j + 1] the top row of a
  // cell.
  int ty[4] = {
      s.textureRect.y + s.textureRect.height,
      s.textureRect.y + s.textureRect.height - static_cast<int>(std::lround(s.border[1] * ky)),
      s.textureRect.y + static_cast<int>(std::lround(s.border[3] * ky)), s.textureRect.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      RectInt region{tx[i], ty[j + 1], tx[i + 1] - tx[i], ty[j] - ty[j + 1]};
      if (cell.width <= 0 || cell.height <= 0 || region.width <= 0 || region.height <= 0) continue;
      DrawTextureRect(backend, m, cell, tex, TexW(s), TexH(s), region, tint, false, false, blend);
    }
  }
}

void DrawFilledSprite(RenderBackend& backend, const Affine2D& m, const Sprite& s, const Rect& local,
                      float amount, bool vertical, bool fromEnd, Color32 tint, BlendMode blend) {
  if (!s.texture) return;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  Rect cell = local;
  RectInt region = s.textureRect;
  // At least one texel of a share that is drawn: a sprite only a few texels wide would round a
  // small share away (a fifth of two texels) although its rectangle has room for it.
  if (!vertical) {
    // Rectangle and region shrink by the same share, so the picture is cut off, not squeezed. With
    // 100 texels and amount 0.3 from the end, w is 30 and the region starts 70 texels in.
    cell.width = local.width * amount;
    int w = std::max(1, static_cast<int>(std::lround(region.width * amount)));
    if (fromEnd) {
      cell.x = local.xMax() - cell.width;
      region.x += region.width - w;
    }
    region.width = w;
  } else {
    cell.height = local.height * amount;
    int h = std::max(1, static_cast<int>(std::lround(region.height * amount)));
    // From the end, the cell moves up and the region keeps its top rows. From the bottom, the cell
    // stays and the region moves down: 80 rows at 0.25 use the 20 rows from 60 on.
    if (fromEnd)
      cell.y = local.yMax() - cell.height;
    else
      region.y += region.height - h;
    region.height = h;
  }
  if (region.width <= 0 || region.height <= 0) return;
  DrawTextureRect(backend, m, cell, s.texture->id(), TexW(s), TexH(s), region, tint, false, false,
                  blend);
}

}  // namespace platform
