#include "app/board_backdrop.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"

namespace plumvale::app {

namespace {

// Keeps the picture over the whole of its camera's view, whatever the screen's shape and however
// far the display has zoomed the camera: a lying screen shows no bars beside the board.
class BackdropCover : public platform::Component {
 public:
  platform::Ref<platform::Camera> camera;
  platform::Ref<platform::SpriteRenderer> picture;

 protected:
  void LateUpdate() override { Cover(); }

 public:
  void Cover() {
    if (!camera || !picture || !picture->sprite) return;
    const float w = picture->sprite->WorldWidth(), h = picture->sprite->WorldHeight();
    if (w <= 0.0f || h <= 0.0f) return;
    const float viewH = 2.0f * camera->orthographicSize;
    const float viewW = viewH * camera->aspect();
    // Evenly, so the sky and the hills keep their shape; the longer way is cut.
    const float s = std::max(viewW / w, viewH / h);
    GetTransform().SetLocalScale({s, s, 1.0f});
  }
};

}  // namespace

void CreateBoardCameraAndBackdrop() {
  auto* cameraObject = platform::GameObject::Create("UIGameCamera");
  cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<platform::Camera>();
  camera->orthographicSize = platform::Screen::REFERENCE_HEIGHT / 2.0f;
  camera->clearFlags = platform::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0.16f, 0.1f, 0.24f, 1.0f};
  camera->isMainCamera = true;
  // The backdrop rides with the camera: the road's sub-board change slides the view away.
  auto* background = platform::GameObject::Create("Background", cameraObject);
  background->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
  auto* r = background->AddComponent<platform::SpriteRenderer>();
  r->sortingOrder = -100;
  r->SetSprite("UI/BG_Game");
  auto* cover = background->AddComponent<BackdropCover>();
  cover->camera = platform::Ref<platform::Camera>(camera);
  cover->picture = platform::Ref<platform::SpriteRenderer>(r);
  cover->Cover();
}

}  // namespace plumvale::app
