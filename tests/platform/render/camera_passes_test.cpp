// What a frame costs with several cameras: a camera whose solid clear covers the screen hides
// the passes before it, which are not drawn at all; the picture is the same.
#include "support/render_fixture.h"

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"

namespace plumvale::test {
namespace {

using namespace platform;

Camera* MakeCamera(Color bg, float depth, Rect viewport = {0, 0, 1, 1}) {
  GameObject* go = GameObject::Create("Camera");
  go->GetTransform().SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 3;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = bg;
  cam->depth = depth;
  cam->rect = viewport;
  return cam;
}

void RedSquare() {
  GameObject* go = GameObject::Create("Square");
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Graphics::Sprites().White();
  r->color = {1, 0, 0, 1};
}

class CameraPassesTest : public RenderTest {};

TEST_F(CameraPassesTest, ACameraThatClearsTheWholeScreenHidesThePassesBeforeIt) {
  struct Case {
    const char* what;
    Rect secondViewport;
    int drawCalls;  // the square once per pass drawn, and the second camera's clear if partial
    Color32 corner;
  };
  const Case cases[] = {
      {"the second camera covers the screen", {0, 0, 1, 1}, 1, Color32(0, 0, 255)},
      {"the second camera covers the left half", {0, 0, 0.5f, 1}, 3, Color32(0, 0, 255)},
  };
  for (const Case& c : cases) {
    SetUpBackend(true);
    MakeCamera({0, 1, 0, 1}, 0);
    MakeCamera({0, 0, 1, 1}, 1, c.secondViewport);
    RedSquare();
    App().StepFrames(1);
    backend_->ResetStats();
    App().StepFrames(1);
    EXPECT_EQ(backend_->Stats().drawCalls, c.drawCalls) << c.what;
    const Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.At(2, 2), c.corner)) << c.what;
    EXPECT_TRUE(Near(frame.At(110, 150), Color32(255, 0, 0))) << c.what;
    if (c.secondViewport.width < 1) {
      EXPECT_TRUE(Near(frame.At(195, 2), Color32(0, 255, 0))) << c.what;
    }
    TearDown();
  }
}

}  // namespace
}  // namespace plumvale::test
