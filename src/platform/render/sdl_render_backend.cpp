#include "platform/render/sdl_render_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool present)
    : renderer_(renderer), surface_(surface), present_(present) {
  int w = 0, h = 0;
  OutputSize(w, h);
  viewport_ = {0, 0, w, h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "[render] cannot make a %dx%d surface: %s\n", width, height,
                 SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::fprintf(stderr, "[render] no software renderer: %s\n", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, false));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window,
                                                                    bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "[render] no renderer for the window: %s\n", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, true));
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::OutputSize(int& width, int& height) const {
  if (surface_) {
    width = surface_->w;
    height = surface_->h;
    return;
  }
  SDL_GetRendererOutputSize(renderer_, &width, &height);
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!tex) {
    std::fprintf(stderr, "[render] cannot make a %dx%d texture: %s\n", width, height,
                 SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (rgba) {
    SDL_UpdateTexture(tex, nullptr, rgba, width * 4);
  } else if (!software_) {
    // A device texture starts undefined. Cleared a band of rows at a time: an atlas page is
    // 16 MiB, and a page-sized buffer of zeroes would be most of the start-up's memory.
    const int rows = std::max(1, std::min(height, (256 * 1024) / std::max(1, width * 4)));
    std::vector<uint8_t> zero(static_cast<size_t>(width) * rows * 4, 0);
    for (int y = 0; y < height; y += rows) {
      SDL_Rect band{0, y, width, std::min(rows, height - y)};
      SDL_UpdateTexture(tex, &band, zero.data(), width * 4);
    }
  }  // the software renderer's textures are surfaces, which start cleared
  TextureId id = next_++;
  textures_[id] = tex;
  return id;
}

void SdlRenderBackend::UpdateTexture(TextureId texture, const RectInt& area, const uint8_t* rgba,
                                     int pitch) {
  SDL_Texture* tex = Find(texture);
  if (!tex || area.Empty()) return;
  SDL_Rect r{area.x, area.y, area.width, area.height};
  SDL_UpdateTexture(tex, &r, rgba, pitch);
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

bool SdlRenderBackend::TextureSize(TextureId texture, int& width, int& height) const {
  SDL_Texture* tex = Find(texture);
  if (!tex) return false;
  return SDL_QueryTexture(tex, nullptr, nullptr, &width, &height) == 0;
}

SDL_Texture* SdlRenderBackend::Find(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second;
}

void SdlRenderBackend::BeginFrame(Color32 clear) {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  bool letterbox =
      viewport_.x != 0 || viewport_.y != 0 || viewport_.width != ow || viewport_.height != oh;
  // The bars round a letterboxed screen are black; a screen that fills the output is cleared once.
  Color32 c = letterbox ? Color32(0, 0, 0, 255) : clear;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(renderer_, &vp);
  if (letterbox) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_Rect all{0, 0, viewport_.width, viewport_.height};
    SDL_RenderFillRect(renderer_, &all);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::SetClip(const RectInt* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::DrawQuad(const QuadCommand& q) {
  stats_.drawCalls++;
  stats_.quads++;
  SDL_FRect dst{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
  if (!q.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(q.blend));
    SDL_SetRenderDrawColor(renderer_, q.tint.r, q.tint.g, q.tint.b, q.tint.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_Texture* tex = Find(q.texture);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, q.tint.r, q.tint.g, q.tint.b);
  SDL_SetTextureAlphaMod(tex, q.tint.a);
  SDL_SetTextureBlendMode(tex, ToSdl(q.blend));
  // SDL's software renderer cuts a clipped, magnified copy in whole texels and can lose it
  // altogether; cut it here with exact texture coordinates instead.
  if (clipped_ && std::fabs(q.angle) < 0.01f &&
      (q.dst.x < clip_.x || q.dst.y < clip_.y || q.dst.x + q.dst.width > clip_.x + clip_.width ||
       q.dst.y + q.dst.height > clip_.y + clip_.height)) {
    DrawClippedQuad(tex, q);
    return;
  }
  SDL_Rect src{q.src.x, q.src.y, q.src.width, q.src.height};
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  if (std::fabs(q.angle) < 0.01f && flip == 0) {
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  } else {
    SDL_FPoint c{q.centerX, q.centerY};
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, &c, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderBackend::DrawClippedQuad(SDL_Texture* tex, const QuadCommand& q) {
  float x0 = std::max(q.dst.x, static_cast<float>(clip_.x));
  float y0 = std::max(q.dst.y, static_cast<float>(clip_.y));
  float x1 = std::min(q.dst.x + q.dst.width, static_cast<float>(clip_.x + clip_.width));
  float y1 = std::min(q.dst.y + q.dst.height, static_cast<float>(clip_.y + clip_.height));
  if (x1 <= x0 || y1 <= y0 || q.dst.width <= 0 || q.dst.height <= 0) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  auto u = [&](float x) {
    float f = (x - q.dst.x) / q.dst.width;
    if (q.flipX) f = 1 - f;
    return (q.src.x + f * q.src.width) / tw;
  };
  auto v = [&](float y) {
    float f = (y - q.dst.y) / q.dst.height;
    if (q.flipY) f = 1 - f;
    return (q.src.y + f * q.src.height) / th;
  };
  SDL_Color c{q.tint.r, q.tint.g, q.tint.b, q.tint.a};
  SDL_Vertex vert[4] = {{{x0, y0}, c, {u(x0), v(y0)}},
                        {{x1, y0}, c, {u(x1), v(y0)}},
                        {{x1, y1}, c, {u(x1), v(y1)}},
                        {{x0, y1}, c, {u(x0), v(y1)}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, vert, 4, idx, 6);
}

void SdlRenderBackend::DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendMode blend) {
  if (vertexCount <= 0) return;
  stats_.drawCalls++;
  stats_.triangles += (indices ? indexCount : vertexCount) / 3;
  SDL_Texture* tex = texture ? Find(texture) : nullptr;
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, ToSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  static_assert(sizeof(Vertex2D) == sizeof(SDL_Vertex));
  SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                     indices, indices ? indexCount : 0);
}

void SdlRenderBackend::EndFrame() {
  stats_.frames++;
  if (captureNext_) {
    captured_ = ReadCurrent();
    captureNext_ = false;
  }
  if (present_) SDL_RenderPresent(renderer_);
}

Bitmap SdlRenderBackend::ReadCurrent() {
  Bitmap img(viewport_.width, viewport_.height);
  if (surface_) {
    // The software renderer writes straight into the surface once its queued commands ran.
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    for (int y = 0; y < viewport_.height; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) +
                           static_cast<size_t>(y + viewport_.y) * surface_->pitch + viewport_.x * 4;
      std::copy(row, row + viewport_.width * 4,
                img.pixels.begin() + static_cast<size_t>(y) * viewport_.width * 4);
    }
    SDL_UnlockSurface(surface_);
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(),
                                  viewport_.width * 4) != 0) {
    std::fprintf(stderr, "[render] cannot read the frame: %s\n", SDL_GetError());
    return Bitmap();
  }
  // What reaches the screen is opaque.
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

Bitmap SdlRenderBackend::ReadPixels() {
  if (surface_) return ReadCurrent();
  return captured_;
}

}  // namespace platform
