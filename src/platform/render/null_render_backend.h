/*
 * Stands in for a real backend by remembering sizes and counts instead of drawing. Creating,
 * updating or destroying a texture raises the change count, though pixel data is ignored. Quads
 * collect from BeginFrame on and stay readable after EndFrame until the next frame begins.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/render/render_backend.h"

namespace platform {

// Draws nothing and keeps only what tests ask about: texture sizes, the last frame's quads.
class NullRenderBackend : public RenderBackend {
 public:
  NullRenderBackend(int width, int height) : width_(width), height_(height) {}

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  bool IsNull() const override { return true; }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureId, const RectInt&, const uint8_t*, int) override {
    stats_.textureChanges++;
  }
  // An unknown id erases nothing but still counts as a change.
  void DestroyTexture(TextureId texture) override {
    textures_.erase(texture);
    stats_.textureChanges++;
  }
  bool TextureSize(TextureId texture, int& width, int& height) const override;

  void BeginFrame(Color32) override {
    lastFrame_.clear();
    DeferClear();
  }
  void SetClip(const RectInt* clip) override { CountClip(clip); }
  void DrawQuad(const QuadCommand& quad) override;
  void DrawTriangles(TextureId, const Vertex2D*, int, const int*, int indexCount,
                     BlendMode) override;
  void EndFrame() override {
    // Called here as well as in the draw calls, so a frame without any draws also goes through it.
    ClearNeeded(nullptr);
    stats_.frames++;
  }
  Bitmap ReadPixels() override { return Bitmap(width_, height_); }

  const std::vector<QuadCommand>& LastFrameQuads() const { return lastFrame_; }
  size_t LiveTextures() const { return textures_.size(); }

 private:
  int width_, height_;
  // Ids only count up, so a destroyed texture's id is not handed out again.
  TextureId next_ = 1;
  std::unordered_map<TextureId, std::pair<int, int>> textures_;
  std::vector<QuadCommand> lastFrame_;
};

}  // namespace platform
