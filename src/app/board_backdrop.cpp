#include "app/board_backdrop.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"

namespace plumvale::app {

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
  if (r->sprite && r->sprite->WorldWidth() > 0.0f && r->sprite->WorldHeight() > 0.0f) {
    background->GetTransform().SetLocalScale(
        {platform::Screen::REFERENCE_WIDTH / r->sprite->WorldWidth(),
         platform::Screen::REFERENCE_HEIGHT / r->sprite->WorldHeight(), 1.0f});
  }
}

}  // namespace plumvale::app
