/*
 * Draws quads and triangle lists through one SDL renderer, whose output is either a surface in
 * memory or a window. A frame is BeginFrame, then SetClip and draw calls, then EndFrame.
 * BeginFrame only notes the clear colour; a later draw or EndFrame carries the clear out if it is
 * still needed. Textures are kept in a map from ids to SDL textures, so callers hold numbers
 * rather than SDL pointers. Drawing and clip coordinates count from the viewport's corner, so a
 * new viewport takes effect at the next BeginFrame.
 */
#include "platform/render/sdl_render_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

namespace {

// Alpha leaves the switch and shares the last return, so a value outside the enum blends by alpha
// too.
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

// Takes ownership of the renderer and, offscreen, of the surface. The viewport starts as the whole
// output, so there are no bars until SetViewport asks for them.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool present)
    : renderer_(renderer), surface_(surface), present_(present) {
  int w = 0, h = 0;
  OutputSize(w, h);
  viewport_ = {0, 0, w, h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // If the query fails this stays false, and CreateTexture then clears new textures itself, which
  // is right for either kind of renderer.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
  // SDL reads this hint when a texture is made, so it must be set before the first CreateTexture.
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
    // The backend that would own the surface does not exist yet, so it is freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, false));
}

namespace {

// The GL driver's own name for what draws: Mesa's software rasterisers name themselves.
bool GlRasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  const std::string name = info.name;
  // A prefix test: "opengl" and "opengles2" pass, while a renderer that is not GL leaves before
  // any GL function is looked up.
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // The lookup needs a current GL context, which SDL made current when it created this renderer.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const unsigned char* text = getString(GL_RENDERER_NAME);
  if (text == nullptr) return false;
  const std::string rendererName = reinterpret_cast<const char*>(text);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (rendererName.find(software) != std::string::npos) return true;
  return false;
}

// A GPU shows itself as a DRM render node; without one GL can only rasterise in software.
bool HasRenderNode() {
  // Tries renderD128 to renderD135. Where /dev/dri does not exist the answer is false, which turns
  // Auto into Software.
  for (int i = 128; i < 136; ++i)
    if (std::filesystem::exists("/dev/dri/renderD" + std::to_string(i))) return true;
  return false;
}

SDL_Renderer* CreateSoftwareForWindow(SDL_Window* window) {
  // Without framebuffer acceleration SDL puts the frame straight onto the window; with it, the
  // frame goes through a GL texture again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// The match is exact and minds case, so "GL" gives Auto.
WindowRenderer WindowRendererFromName(const std::string& name) {
  if (name == "gl" || name == "accelerated") return WindowRenderer::Accelerated;
  if (name == "software") return WindowRenderer::Software;
  return WindowRenderer::Auto;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, bool vsync,
                                                                    WindowRenderer choice) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Settles Auto before any GL renderer is made. An explicit Accelerated skips this test and the
  // driver check below, so GL can be forced even where it rasterises in software.
  if (choice == WindowRenderer::Auto && !HasRenderNode()) choice = WindowRenderer::Software;
  SDL_Renderer* renderer = nullptr;
  if (choice != WindowRenderer::Software) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, flags);
    // A render node does not prove that GL uses it, so the driver is asked as well. A window takes
    // one renderer at a time, hence the GL one is destroyed before the software one is made.
    if (renderer && choice == WindowRenderer::Auto && GlRasterisesInSoftware(renderer)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) renderer = CreateSoftwareForWindow(window);
  if (!renderer) {
    std::fprintf(stderr, "[render] no renderer for the window: %s\n", SDL_GetError());
    return nullptr;
  }
  // The null surface marks a window backend: OutputSize then asks the renderer, and ReadPixels
  // returns the captured frame.
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, true));
}

std::string SdlRenderBackend::RendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return {};
  return info.name;
}

SdlRenderBackend::~SdlRenderBackend() {
  // Textures go before the renderer, because destroying a renderer frees its textures and these
  // pointers would then dangle. The surface goes last, since the renderer draws into it.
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
    // Ids start at 1, so 0 can stand for failure here and for "no texture" in the draw calls.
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
      // The last band may be shorter: with 32 rows a height of 100 ends in a band of 4.
      SDL_Rect band{0, y, width, std::min(rows, height - y)};
      SDL_UpdateTexture(tex, &band, zero.data(), width * 4);
    }
  }  // the software renderer's textures are surfaces, which start cleared
  // Ids count up and are not given out again after DestroyTexture, so a stale id finds nothing
  // instead of another texture.
  TextureId id = next_++;
  textures_[id] = tex;
  stats_.textureChanges++;
  return id;
}

// The pitch is the number of bytes from one source row to the next, so a part of a wider image can
// be sent without copying it first. An unknown id or an empty area changes nothing and is not
// counted.
void SdlRenderBackend::UpdateTexture(TextureId texture, const RectInt& area, const uint8_t* rgba,
                                     int pitch) {
  SDL_Texture* tex = Find(texture);
  if (!tex || area.Empty()) return;
  SDL_Rect r{area.x, area.y, area.width, area.height};
  SDL_UpdateTexture(tex, &r, rgba, pitch);
  stats_.textureChanges++;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
  stats_.textureChanges++;
}

// For an unknown id it returns false and leaves width and height as they were.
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
  // Decides how ClearIfNeeded works: clearing the whole output would paint over the bars.
  letterbox_ =
      viewport_.x != 0 || viewport_.y != 0 || viewport_.width != ow || viewport_.height != oh;
  // The bars round a letterboxed screen are black.
  if (letterbox_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  // From here SDL measures from the viewport's corner, so 0,0 is the top left of the game screen
  // and not of the window.
  SDL_RenderSetViewport(renderer_, &vp);
  clear_ = clear;
  // The clear waits for the first draw, so that ClearNeeded can decide with that quad in hand.
  DeferClear();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Runs ahead of the drawing in each draw call and once more in EndFrame. Null means that no single
// quad comes next: triangles follow, or the frame ends.
void SdlRenderBackend::ClearIfNeeded(const QuadCommand* next) {
  if (!ClearNeeded(next)) return;
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
  // SDL clears the whole output whatever the clip; a letterboxed screen keeps its bars.
  if (!letterbox_) {
    SDL_RenderClear(renderer_);
    return;
  }
  // SetClip may have run before the delayed clear, so its clip is lifted for the fill and put back
  // afterwards; otherwise only the clipped part would be cleared.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Without blending the clear colour replaces the old pixels even when its alpha is below 255.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Rect all{0, 0, viewport_.width, viewport_.height};
  SDL_RenderFillRect(renderer_, &all);
  if (clipped_) {
    SDL_Rect r{clip_.x, clip_.y, std::max(0, clip_.width), std::max(0, clip_.height)};
    SDL_RenderSetClipRect(renderer_, &r);
  }
}

void SdlRenderBackend::SetClip(const RectInt* clip) {
  CountClip(clip);
  clipped_ = clip != nullptr;
  // Keeps a copy, because DrawQuad and ClearIfNeeded need the clip after this call has returned.
  if (clip) clip_ = *clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::DrawQuad(const QuadCommand& q) {
  ClearIfNeeded(&q);
  CountQuad(q);
  SDL_FRect dst{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
  // Without a texture the quad is an upright rectangle filled with the tint.
  if (!q.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(q.blend));
    SDL_SetRenderDrawColor(renderer_, q.tint.r, q.tint.g, q.tint.b, q.tint.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_Texture* tex = Find(q.texture);
  if (!tex) return;
  // Tint and blend mode stay on the SDL texture from one draw to the next, so they are set anew
  // for each quad.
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
    // The centre of rotation is measured from the top left of dst, not from the screen's corner.
    SDL_FPoint c{q.centerX, q.centerY};
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, &c, static_cast<SDL_RendererFlip>(flip));
  }
}

// Cuts the quad to the clip and gives each new corner the texture coordinate that point had in the
// whole quad, so the picture neither shifts nor stretches.
void SdlRenderBackend::DrawClippedQuad(SDL_Texture* tex, const QuadCommand& q) {
  float x0 = std::max(q.dst.x, static_cast<float>(clip_.x));
  float y0 = std::max(q.dst.y, static_cast<float>(clip_.y));
  float x1 = std::min(q.dst.x + q.dst.width, static_cast<float>(clip_.x + clip_.width));
  float y1 = std::min(q.dst.y + q.dst.height, static_cast<float>(clip_.y + clip_.height));
  // Leaves when nothing remains inside the clip, and keeps a zero size out of the divisions below.
  if (x1 <= x0 || y1 <= y0 || q.dst.width <= 0 || q.dst.height <= 0) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  // Maps a screen x to a texture coordinate from 0 to 1. With dst from 0 to 100, src from 0 to 64
  // and a texture 128 wide, x = 25 gives f = 0.25, texel 16 and u = 0.125; flipped, f = 0.75 gives
  // texel 48 and u = 0.375.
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
  // The tint travels in the vertex colours here, so the texture's own tint goes back to neutral.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, vert, 4, idx, 6);
}

void SdlRenderBackend::DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendMode blend) {
  // An empty mesh returns before the clear, which stays pending for the next draw.
  if (vertexCount <= 0) return;
  ClearIfNeeded(nullptr);
  CountTriangles(vertices, vertexCount, indices, indexCount);
  // Texture 0 and an unknown id both end as null, and the triangles are then filled with their
  // vertex colours alone.
  SDL_Texture* tex = texture ? Find(texture) : nullptr;
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, ToSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  // The cast below reads Vertex2D as SDL_Vertex. Only the size is checked here, so the fields must
  // also keep SDL's order: position, colour, texture coordinates.
  static_assert(sizeof(Vertex2D) == sizeof(SDL_Vertex));
  SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                     indices, indices ? indexCount : 0);
}

void SdlRenderBackend::EndFrame() {
  // A frame in which nothing was drawn still gets its clear here.
  ClearIfNeeded(nullptr);
  stats_.frames++;
  if (captureNext_) {
    // Must come before the present, after which the contents of the back buffer are undefined.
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
      // Steps by the surface's pitch, which may exceed width times 4, and skips the left bar: a
      // viewport at x = 20 starts 80 bytes into the row.
      const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) +
                           static_cast<size_t>(y + viewport_.y) * surface_->pitch + viewport_.x * 4;
      std::copy(row, row + viewport_.width * 4,
                img.pixels.begin() + static_cast<size_t>(y) * viewport_.width * 4);
    }
    // With no rectangle SDL reads the current viewport, which BeginFrame set, so the rows fit the
    // bitmap's width.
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

// An offscreen surface keeps its picture and can be read at any time. A window gives the frame
// kept by the last requested capture, which is empty until an EndFrame has followed
// RequestCapture.
Bitmap SdlRenderBackend::ReadPixels() {
  if (surface_) return ReadCurrent();
  return captured_;
}

}  // namespace platform
