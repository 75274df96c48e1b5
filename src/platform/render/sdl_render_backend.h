#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

// Which of SDL's renderers draws a window. Auto keeps GL where a GPU drives it and takes SDL's
// software renderer where GL itself would rasterise in software (no GPU, as under Xvfb): that
// pair is the slowest of all, a software rasteriser behind a GL pipeline.
enum class WindowRenderer { Auto, Accelerated, Software };

// "auto", "gl" (or "accelerated") and "software"; anything else is Auto.
WindowRenderer WindowRendererFromName(const std::string& name);

// SDL's 2D renderer, either on a window or on an offscreen surface (the software renderer, which
// needs no display). Both take the same drawing calls, so a screenshot shows what the window shows.
class SdlRenderBackend : public RenderBackend {
 public:
  // Offscreen: a software renderer drawing into a surface of the given size.
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
  // On a window, by `choice`; an accelerated renderer that cannot start falls back to software.
  static std::unique_ptr<SdlRenderBackend> CreateForWindow(
      SDL_Window* window, bool vsync, WindowRenderer choice = WindowRenderer::Auto);
  // SDL's name of the renderer in use ("software", "opengl", ...).
  std::string RendererName() const;
  ~SdlRenderBackend() override;

  int ScreenWidth() const override { return viewport_.width; }
  int ScreenHeight() const override { return viewport_.height; }

  // The part of the output that is the game screen (the letterbox inside the window).
  void SetViewport(const RectInt& viewport) { viewport_ = viewport; }
  const RectInt& Viewport() const { return viewport_; }
  void OutputSize(int& width, int& height) const;

  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureId texture, const RectInt& area, const uint8_t* rgba,
                     int pitch) override;
  void DestroyTexture(TextureId texture) override;
  bool TextureSize(TextureId texture, int& width, int& height) const override;

  void BeginFrame(Color32 clear) override;
  void SetClip(const RectInt* clip) override;
  void DrawQuad(const QuadCommand& quad) override;
  void DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                     const int* indices, int indexCount, BlendMode blend) override;
  void EndFrame() override;
  Bitmap ReadPixels() override;

  // A window frame can only be read before it is presented: ask, and the next EndFrame keeps it.
  void RequestCapture() { captureNext_ = true; }

 private:
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool present);
  SDL_Texture* Find(TextureId id) const;
  Bitmap ReadCurrent();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target, owned
  bool present_ = false;
  bool software_ = false;  // SDL's software renderer
  RectInt viewport_;
  TextureId next_ = 1;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  bool captureNext_ = false;
  bool clipped_ = false;
  RectInt clip_;
  bool letterbox_ = false;
  Color32 clear_;
  void ClearIfNeeded(const QuadCommand* next);
  void DrawClippedQuad(SDL_Texture* tex, const QuadCommand& q);
  Bitmap captured_;
};

}  // namespace platform
