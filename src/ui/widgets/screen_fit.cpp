/*
 * Fits particles, canvas matching and the camera to the screen. The particle scale is set on each
 * enable and the canvas match once at Start, while the camera follows the device's orientation
 * from frame to frame.
 */
#include "ui/widgets/screen_fit.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas_scaler.h"

namespace plumvale {

float UIEffectScaler::ScaleFor(int screenWidth, int screenHeight) {
  const float longer = static_cast<float>(std::max(screenWidth, screenHeight));
  const float shorter = static_cast<float>(std::min(screenWidth, screenHeight));
  // Avoids dividing by zero. Otherwise 1080 x 1920, turned either way, gives 1080 * 960 / (1920 *
  // 640), about 0.84.
  if (longer <= 0.0f) return 1.0f;
  return shorter * 960.0f / (longer * 640.0f);
}

void UIEffectScaler::OnEnable() {
  const float s = ScaleFor(platform::Screen::width(), platform::Screen::height());
  for (platform::ParticleSystem* particles :
       GetGameObject()->GetComponentsInChildren<platform::ParticleSystem>(true))
    particles->GetTransform().SetLocalScale({s, s, s});
}

void SupportNotchScreenCanvasScaler::Start() {
  auto* scaler = GetComponent<platform::CanvasScaler>();
  if (scaler == nullptr) return;
  // The scaler's own value is kept here before it may be replaced below.
  orgMathWidthOrHeight = scaler->matchWidthOrHeight;
  const int w = platform::Screen::width();
  // 1080 x 2160 is exactly 2 and switches; 1080 x 1920, about 1.78, does not.
  if (w > 0 && static_cast<float>(platform::Screen::height()) / static_cast<float>(w) >= 2.0f)
    scaler->matchWidthOrHeight = matchWidthOrHeight;
}

void RotationCheckGameCamera::Update() {
  platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;
  using O = platform::DeviceOrientation;
  const O o = platform::Screen::deviceOrientation();
  // FaceUp counts as upright. An orientation in neither group leaves the size as it is.
  const bool upright = o == O::Portrait || o == O::PortraitUpsideDown || o == O::FaceUp;
  const bool lying = o == O::LandscapeLeft || o == O::LandscapeRight;
  if (camera->orthographicSize != PORTRAIT_SIZE && upright)
    camera->orthographicSize = PORTRAIT_SIZE;
  else if (camera->orthographicSize == PORTRAIT_SIZE && lying)
    camera->orthographicSize = LANDSCAPE_SIZE;
}

}  // namespace plumvale
