// The frame recorder draws a frame only when it differs from the one on screen, and the
// backends count what a frame paints: its draw calls, its pixels and its clear.
#include "platform/render/frame_recorder.h"

#include <gtest/gtest.h>

#include "platform/render/null_render_backend.h"

namespace plumvale::test {
namespace {

using namespace platform;

// Texture and source are fixed, so two quads differ only in place, size and blend mode.
QuadCommand Quad(float x, float y, float w, float h, BlendMode blend = BlendMode::Alpha) {
  QuadCommand q;
  q.texture = 1;
  q.src = {0, 0, 4, 4};
  q.dst = {x, y, w, h};
  q.blend = blend;
  return q;
}

// Sends one whole frame to a backend: backdrop, chip, then triangle. Only chipX and the clip vary,
// so with equal arguments two calls make identical frames. It takes the base type so that the
// recorder and a plain backend can both be drawn into.
void DrawFrame(RenderBackend& b, float chipX, const RectInt* clip = nullptr) {
  b.BeginFrame(Color32(0, 0, 0, 255));
  b.SetClip(clip);
  b.DrawQuad(Quad(0, 0, 100, 200, BlendMode::Opaque));
  b.DrawQuad(Quad(chipX, 50, 10, 10));
  const Vertex2D v[3] = {{0, 0, {}, 0, 0}, {20, 0, {}, 1, 0}, {0, 20, {}, 0, 1}};
  b.DrawTriangles(1, v, 3, nullptr, 0, BlendMode::Alpha);
  b.EndFrame();
}

TEST(FrameRecorder, DrawsAFrameOnlyWhenItDiffersFromTheOneOnScreen) {
  NullRenderBackend screen(100, 200);
  FrameRecorder recorder(screen);
  const TextureId atlas = screen.CreateTexture(4, 4, nullptr);
  // The steps share one recorder and each is judged against what the earlier ones left on screen,
  // so their order matters.
  struct Step {
    const char* what;
    std::function<void()> before;
    float chipX;
    bool drawn;
  };
  const Step steps[] = {
      {"the first frame", [] {}, 10, true},
      {"the same frame again", [] {}, 10, false},
      {"and again", [] {}, 10, false},
      {"a chip moved", [] {}, 11, true},
      {"still there", [] {}, 11, false},
      {"a texture was written",
       [&] {
         // The write goes straight to the screen, past the recorder, and the draws stay the same;
         // the recorder still has to notice that the picture would change.
         screen.UpdateTexture(atlas, {0, 0, 1, 1}, nullptr, 4);
       },
       11, true},
      {"the window asked for a redraw", [&] { recorder.Invalidate(); }, 11, true},
      {"nothing since", [] {}, 11, false},
  };
  long drawn = 0;
  for (const Step& step : steps) {
    step.before();
    DrawFrame(recorder, step.chipX);
    EXPECT_EQ(recorder.LastFrameDrawn(), step.drawn) << step.what;
    drawn += step.drawn ? 1 : 0;
    // The screen's own count shows that a skipped frame never reached it.
    EXPECT_EQ(screen.Stats().frames, drawn) << step.what;
  }
  EXPECT_EQ(recorder.FramesRecorded(), 8);
  // Four of the eight: the first frame, the moved chip, the texture write and the requested
  // redraw.
  EXPECT_EQ(recorder.FramesDrawn(), drawn);
  // What reached the screen is the last frame drawn, draw for draw.
  ASSERT_EQ(screen.LastFrameQuads().size(), 2u);
  // Index 0 is the backdrop and 1 the chip.
  EXPECT_EQ(screen.LastFrameQuads()[1].dst.x, 11);
}

TEST(FrameRecorder, AClipThatChangedIsAnotherFrame) {
  NullRenderBackend screen(100, 200);
  FrameRecorder recorder(screen);
  // The two clips differ in height alone, and the draws under them are the same, so the clip must
  // be part of the comparison.
  const RectInt board{10, 10, 80, 80}, smaller{10, 10, 80, 70};
  DrawFrame(recorder, 10, &board);
  DrawFrame(recorder, 10, &board);
  EXPECT_FALSE(recorder.LastFrameDrawn());
  DrawFrame(recorder, 10, &smaller);
  EXPECT_TRUE(recorder.LastFrameDrawn());
}

// Checks when the clear is paid for. A clear costs the whole screen, 100 x 200 = 20000 pixels, and
// is saved only if an opaque quad covers everything. A see-through backdrop needs it, giving 20000
// + 20000 + 300 = 40300; an opaque one clipped to half needs it too but paints only 100 x 100
// itself, giving 30300.
TEST(RenderStats, AFrameCountsItsPixelsAndClearsOnlyWhatNoOpaqueBackdropCovers) {
  const RectInt half{0, 0, 100, 100};
  struct Case {
    const char* what;
    BlendMode backdrop;
    const RectInt* clip;
    int clears;
    double pixels;
  };
  // The frame: a 100 x 200 backdrop, a 10 x 10 chip and a triangle of 200 pixels.
  const Case cases[] = {
      {"an opaque backdrop over the whole screen", BlendMode::Opaque, nullptr, 0,
       20000 + 100 + 200},
      {"a backdrop that lets the clear show through", BlendMode::Alpha, nullptr, 1,
       20000 + 20000 + 100 + 200},
      {"an opaque backdrop clipped to half the screen", BlendMode::Opaque, &half, 1,
       20000 + 10000 + 100 + 200},
  };
  for (const Case& c : cases) {
    // A new backend for each case starts its counts from zero.
    NullRenderBackend screen(100, 200);
    screen.BeginFrame(Color32(0, 0, 0, 255));
    screen.SetClip(c.clip);
    screen.DrawQuad(Quad(0, 0, 100, 200, c.backdrop));
    screen.DrawQuad(Quad(10, 50, 10, 10));
    // Legs of 20 give 20 x 20 / 2 = 200 pixels. Triangle and chip both lie inside the half-screen
    // clip, so their share is the same in every case.
    const Vertex2D v[3] = {{0, 0, {}, 0, 0}, {20, 0, {}, 1, 0}, {0, 20, {}, 0, 1}};
    screen.DrawTriangles(1, v, 3, nullptr, 0, BlendMode::Alpha);
    screen.EndFrame();
    EXPECT_EQ(screen.Stats().clears, c.clears) << c.what;
    EXPECT_DOUBLE_EQ(screen.Stats().pixels, c.pixels) << c.what;
    EXPECT_EQ(screen.Stats().drawCalls, 3) << c.what;
  }
}

TEST(RenderStats, AnEmptyFrameIsStillCleared) {
  NullRenderBackend screen(100, 200);
  screen.BeginFrame(Color32(0, 0, 0, 255));
  screen.EndFrame();
  // With no draw to cover the screen the clear cannot be saved, so it must be counted by the end
  // of the frame.
  EXPECT_EQ(screen.Stats().clears, 1);
  EXPECT_DOUBLE_EQ(screen.Stats().pixels, 20000);
}

}  // namespace
}  // namespace plumvale::test
