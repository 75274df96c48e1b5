#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/render_backend.h"

namespace platform {

// Stands between the render world and the backend that really draws (the window, or the
// offscreen surface of a frame-stats run). A frame is recorded; when it holds exactly the draws
// of the frame before and no texture changed since, the backend draws and presents nothing and
// the picture on screen stays as it is. An idle screen then costs the layout and the recording
// only, not a rasterised frame.
//
//   FrameRecorder recorder(window.Backend());
//   Presentation::Install(engine, &recorder);
//   recorder.Invalidate();  // the window was uncovered, or a capture is wanted: draw anew
class FrameRecorder : public RenderBackend {
 public:
  explicit FrameRecorder(RenderBackend& target) : target_(target) {}

  // The next frame is drawn whatever it holds.
  void Invalidate() { invalid_ = true; }
  // Frames recorded and frames the backend drew.
  long FramesRecorded() const { return recorded_; }
  long FramesDrawn() const { return drawn_; }
  bool LastFrameDrawn() const { return lastDrawn_; }

  int ScreenWidth() const override { return target_.ScreenWidth(); }
  int ScreenHeight() const override { return target_.ScreenHeight(); }
  bool IsNull() const override { return target_.IsNull(); }
  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override {
    return target_.CreateTexture(width, height, rgba);
  }
  void UpdateTexture(TextureId texture, const RectInt& area, const uint8_t* rgba,
                     int pitch) override {
    target_.UpdateTexture(texture, area, rgba, pitch);
  }
  void DestroyTexture(TextureId texture) override { target_.DestroyTexture(texture); }
  bool TextureSize(TextureId texture, int& width, int& height) const override {
    return target_.TextureSize(texture, width, height);
  }

  void BeginFrame(Color32 clear) override;
  void SetClip(const RectInt* clip) override;
  void DrawQuad(const QuadCommand& quad) override;
  void DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                     const int* indices, int indexCount, BlendMode blend) override;
  void EndFrame() override;
  Bitmap ReadPixels() override { return target_.ReadPixels(); }

 private:
  enum class Op : uint8_t { Clip, NoClip, Quad, Triangles };
  struct Command {
    Op op;
    BlendMode blend = BlendMode::Alpha;
    TextureId texture = 0;
    int first = 0, count = 0;  // vertices, or indices when indexed
    int firstIndex = 0, indexCount = 0;
    QuadCommand quad{};
    RectInt clip{};
  };
  struct Frame {
    Color32 clear;
    std::vector<Command> commands;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    void Clear();
    bool operator==(const Frame& other) const;
  };

  void Replay(const Frame& frame);

  RenderBackend& target_;
  Frame frame_, last_;
  bool invalid_ = true;
  bool lastDrawn_ = false;
  uint64_t uploadsSeen_ = 0;
  long recorded_ = 0;
  long drawn_ = 0;
};

}  // namespace platform
