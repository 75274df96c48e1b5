#pragma once

#include <functional>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/drawable.h"

namespace platform {

class Camera;
class SpriteMask;

// Everything that draws, per engine: cameras, renderers and canvases register while enabled.
// Render() runs once a frame in the engine's render phase.
class RenderWorld {
 public:
  // The world of the current engine (made on first use); Find() does not make one.
  static RenderWorld& Get();
  static RenderWorld* Find();

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  std::vector<Camera*> Cameras() const;  // by depth, then by enabling order
  void AddDrawable(Drawable* drawable);
  void RemoveDrawable(Drawable* drawable);
  void AddMask(SpriteMask* mask);
  void RemoveMask(SpriteMask* mask);
  const std::vector<Drawable*>& Drawables() const { return drawables_; }

  // Work that must run before anything draws or is hit-tested (canvas layout).
  void AddPrepareStep(std::function<void()> step) { prepare_.push_back(std::move(step)); }
  void Prepare();

  // Draws every camera in depth order, then the screen overlays, into the backend.
  void Render(RenderBackend& backend);
  // Colour behind everything (what shows where no camera clears).
  Color32 backgroundColor{0, 0, 0, 255};

 private:
  std::vector<Camera*> cameras_;
  std::vector<Drawable*> drawables_;
  std::vector<SpriteMask*> masks_;
  std::vector<std::function<void()>> prepare_;
  uint64_t nextSequence_ = 1;
};

}  // namespace platform
